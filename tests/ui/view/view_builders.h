#pragma once
// Pads, components and hole rows for the board-drawing tests: plain geometry in millimetres,
// everything else at its creation value.

#include <memory>

#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity_builders.h"
#include "model/polygon.h"

enum class Kind { CompPad, ViaPad, Comp };

// An axis-parallel record from (x1, y1) to (x2, y2); corner 1 is (min X, max Y), then clockwise.
inline ComponentPtr RectItem(Kind kind, double side, double x1, double y1, double x2, double y2) {
  auto c = std::make_shared<clsComponentPCB>();
  if (kind == Kind::CompPad) c->SetIsCompPad(true);
  if (kind == Kind::ViaPad) c->SetIsViaPad(true);
  if (kind == Kind::Comp) c->SetIsComp(true);
  c->SignSide = side;
  c->X1 = x1, c->Y1 = y2;
  c->X2 = x2, c->Y2 = y2;
  c->X3 = x2, c->Y3 = y1;
  c->X4 = x1, c->Y4 = y1;
  c->Xc = (x1 + x2) / 2, c->Yc = (y1 + y2) / 2;
  return c;
}

inline ComponentPtr RoundItem(Kind kind, double side, double xc, double yc, double r) {
  ComponentPtr c = RectItem(kind, side, xc - r, yc - r, xc + r, yc + r);
  c->IsCircle = true;
  c->Radius = r;
  return c;
}

inline ComponentPtr Component(double side, const QString& refDes, double x1, double y1, double x2,
                              double y2) {
  ComponentPtr c = RectItem(Kind::Comp, side, x1, y1, x2, y2);
  c->RefDes = refDes;
  return c;
}

inline PolygonPtr Area(const EntityArray& contour) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(contour);
  return p;
}

// A hole row of a checked table at (x, y) with its diameter, side text and tree key.
inline HoleRow Hole(double x, double y, double diameter, const QString& side = QString(),
                    const QString& key = QString()) {
  HoleRow r;
  r[HoleField::ItemId] = QStringLiteral("h");
  r[HoleField::X] = QString::number(x);
  r[HoleField::Y] = QString::number(y);
  r[HoleField::Diameter] = QString::number(diameter);
  r[HoleField::Side] = side;
  r[HoleField::NodeKey] = key;
  return r;
}
