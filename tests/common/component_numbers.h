#pragma once

#include <vector>

#include "model/component_pcb.h"

// Every number a component holds, in one fixed order, for the canonical dumps of the model that
// tests compare byte for byte: a field added here shows in every dump at once.
inline std::vector<double> ComponentNumbers(const clsComponentPCB& c) {
  return {c.RefDesA, c.RefDesFontSize, c.HeightTotal, c.Area, c.AreaDef, c.Mass, c.Offset,
          c.SignSide, c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4, c.Pad1X, c.Pad1Y,
          c.PadHoleDiam, c.PadLenX0, c.PadLenY0, c.Xc, c.Yc, c.RotationAng, c.CylinderXc,
          c.CylinderYc, c.LibrMinX0, c.LibrMinY0, c.LibrMaxX0, c.LibrMaxY0,
          // The library box by pads, which the record no longer has: it was never set, and its
          // places keep the dumps of earlier builds comparable.
          0.0, 0.0, 0.0, 0.0, c.Radius, c.MinX0, c.MinY0, c.MaxX0, c.MaxY0, c.MoveX, c.MoveY,
          c.Rotate, c.Height(), c.RefDesX(), c.RefDesY()};
}
