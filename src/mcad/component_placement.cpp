#include "mcad/component_placement.h"

#include <cmath>
#include <exception>

#include "library/model_library.h"
#include "library/model_search.h"
#include "mcad/mcad_link.h"
#include "mcad/mcad_names.h"
#include "shell/angles.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"
#include "shell/turns.h"
#include "shell/vb.h"

McadLinkUnits LinkUnits(int mcadIndex) {
  switch (mcadIndex) {
    case kMcadInventor:
      return {0.1, QStringLiteral(".iam"), QStringLiteral(".ipt"), QStringLiteral(".idw")};
    case kMcadCatia:
      return {1, QStringLiteral(".CATProduct"), QStringLiteral(".CATPart"), QString()};
    case kMcadSolidWorks:
      return {0.001, QStringLiteral(".sldasm"), QStringLiteral(".sldprt"),
              QStringLiteral(".slddrw")};
    default:
      return {};
  }
}

namespace {

// The part number stored in a model, asked of the link of the chosen system: the flags are
// looked at in the order Inventor, CATIA, SolidWorks and the first one set decides.
QString McadPartNumber(const QString& path) {
  const std::array<bool, 3>& selected = Library().McadSelected;
  for (int index : {kMcadInventor, kMcadCatia, kMcadSolidWorks}) {
    if (!selected[size_t(index)]) continue;
    IMcadLink* link = McadLink(index);
    return link ? link->PartNumber(path) : QString();
  }
  return QString();
}

}  // namespace

QString ComponentModelPath(const SettingsMirror& settings, const clsComponentPCB& comp,
                           const QString& layerWord, QString& refDes, double& x, double& y,
                           double& rotation, double& offset, const McadLinkUnits& units,
                           QString& occurrenceName, StatusLabel* label) {
  const double factor = units.factor;
  if (!comp.Checked) return QString();
  QString path;
  try {
    ShowStatus(label, QStringLiteral("Поиск..."));
    refDes = comp.RefDes;
    x = comp.Pad1X * factor;
    y = comp.Pad1Y * factor;
    offset = comp.Offset * factor;
    rotation = comp.RotationAng;
    path = FindComponentModelFile(comp.ModelName, comp.CompType, comp.GraphicName, comp.PartNumber,
                                  units.asmExt, units.partExt);
    if (path.isEmpty()) return QString();
    const QString partNumber =
        settings.OccurenceName == QLatin1String("3") ? McadPartNumber(path) : QString();
    occurrenceName =
        ModelDisplayName(settings, comp.RefDes, layerWord, comp.CompType, comp.GraphicName,
                         partNumber, comp.PartNumber, comp.Naimenovanie);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ComponentModelPath"), e);
  } catch (...) {
    ReportError(QStringLiteral("ComponentModelPath"), QStringLiteral("неизвестная ошибка"));
  }
  return path;
}

namespace {

bool TurnedFromBelow(const LoadState& source, double signSide) {
  return signSide < 0 && source.SourceEPCB;
}

}  // namespace

double ModelTurn(const LoadState& source, double rotation, double signSide) {
  return TurnedFromBelow(source, signSide) ? -rotation : rotation;
}

double RotationOfModelTurn(const LoadState& source, double turn, double signSide) {
  return TurnedFromBelow(source, signSide) && turn != 0 ? TwoPi - turn : turn;
}

ComponentPlacement PlaceComponentModel(const ExportContext& context, double signSide, double x,
                                       double y, double rotation, double offset, double factor,
                                       double plateThick_mm) {
  ComponentPlacement p;
  const bool top = signSide >= 0;
  p.X = x;
  p.Y = y;
  p.Offset = offset;
  if (offset == 0 && context.settings.ComponentsPlaceOn != QLatin1String("0")) {
    const int padElement = top ? 1 : 2;
    p.Offset = context.ThicknessMm(padElement) * factor;
  }
  p.Z = top ? plateThick_mm * factor + p.Offset : -p.Offset;
  const LoadState& source = context.load;
  const double turn = ModelTurn(source, rotation, signSide);
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  if (top) {
    p.AxisX = {c, s, 0};
    p.AxisY = {-s, c, 0};
    p.AxisZ = {0, 0, 1};
  } else if (source.SourceAD || source.SourceEPCB) {
    p.AxisX = {c, s, 0};
    p.AxisY = {s, -c, 0};
    p.AxisZ = {0, 0, -1};
  } else {
    p.AxisX = {-c, s, 0};
    p.AxisY = {s, c, 0};
    p.AxisZ = {0, 0, -1};
  }
  return p;
}

bool StandsAtBoardPlace(const clsComponentPCB& comp, double x, double y, double rotation) {
  // The turn is taken between the angles as they are and rounded only here: rounding each angle
  // first would find a component whose rotation has more decimals (1.570796) turned, and a
  // negative rotation, read back within one turn, turned by a whole turn.
  return Round(x, 4) == Round(comp.Pad1X, 4) && Round(y, 4) == Round(comp.Pad1Y, 4) &&
         Round(TurnBetween(comp.RotationAng, rotation), 5) == 0;
}

int DetectMovedComponent(clsComponentPCB& comp, double x, double y, double rotation,
                         StatusLabel* label) {
  if (!StandsAtBoardPlace(comp, x, y, rotation)) {
    ShowStatus(label, comp.RefDes + QStringLiteral(" перемещать..."));
    comp.MoveX = x - comp.Pad1X;
    comp.MoveY = y - comp.Pad1Y;
    comp.Rotate = TurnBetween(comp.RotationAng, rotation);
    comp.ModelDisplacement = true;
    return 1;
  }
  comp.ModelDisplacement = false;
  return 0;
}

ComponentExtrudeOutline ComponentExtrudeGeometry(clsComponentPCB& comp, int mode, double factor) {
  ComponentExtrudeOutline o;
  o.IsRound = comp.IsCircle;
  if (comp.IsDeadHole) o.HoleRadius = comp.PadHoleDiam / 2 * factor;
  auto box = [&](double minX, double minY, double maxX, double maxY) {
    o.P1x = minX * factor;
    o.P1y = minY * factor;
    o.P2x = maxX * factor;
    o.P2y = minY * factor;
    o.P3x = maxX * factor;
    o.P3y = maxY * factor;
    o.P4x = minX * factor;
    o.P4y = maxY * factor;
  };
  auto round = [&](double xc, double yc) {
    o.Xc = xc * factor;
    o.Yc = yc * factor;
    o.Radius = comp.Radius * factor;
  };
  if (mode == -1) {
    if (comp.IsCircle)
      round(comp.CylinderXc, comp.CylinderYc);
    else
      box(comp.LibrMinX0, comp.LibrMinY0, comp.LibrMaxX0, comp.LibrMaxY0);
  } else if (mode == 0) {
    if (comp.IsCircle) {
      round(comp.Xc, comp.Yc);
    } else {
      o.Rotation = comp.RotationAng;
      if (o.Rotation == 0 && comp.IsRect()) {
        box(comp.MinX0, comp.MinY0, comp.MaxX0, comp.MaxY0);
      } else {
        o.P1x = comp.X1 * factor;
        o.P1y = comp.Y1 * factor;
        o.P2x = comp.X2 * factor;
        o.P2y = comp.Y2 * factor;
        o.P3x = comp.X3 * factor;
        o.P3y = comp.Y3 * factor;
        o.P4x = comp.X4 * factor;
        o.P4y = comp.Y4 * factor;
      }
    }
  }
  return o;
}

ComponentExtrudeOutline ComponentExtrudeGeometry(clsComponentPCB& comp, bool footprint,
                                                 double factor) {
  return ComponentExtrudeGeometry(comp, footprint ? -1 : 0, factor);
}
