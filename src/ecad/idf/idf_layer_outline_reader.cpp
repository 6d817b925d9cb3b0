#include "ecad/idf/idf_layer_outline_reader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "ecad/idf/idf_format.h"
#include "ecad/idf/idf_read.h"
#include "ecad/idf/idf_records.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/geometry.h"
#include "model/pour_clearance.h"
#include "platform/text_excerpt.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/segments.h"
#include "shell/vb.h"

namespace {

// Layer codes and the element each feeds (top code, bottom code, top element).
struct LayerCode {
  const char* top;
  const char* bottom;
  int topElement;
};
constexpr LayerCode kCodes[] = {{"TCP", "BCP", 1}, {"TVP", "BVP", 3}, {"TWR", "BWR", 5},
                                {"TPR", "BPR", 7}, {"TPL", "BPL", 9}, {"TMS", "BMS", 11},
                                {"TSL", "BSL", 13}};

// The element of a layer code, 0 for any other text.
int CodeElement(const QString& code) {
  for (const LayerCode& c : kCodes) {
    if (code == QLatin1String(c.top)) return c.topElement;
    if (code == QLatin1String(c.bottom)) return c.topElement + 1;
  }
  return 0;
}

const QString& Part(const QStringList& parts, int k, const QString& id) {
  if (k >= parts.size())
    throw std::runtime_error(
        QStringLiteral("в идентификаторе %1 не хватает частей").arg(TextExcerpt(id)).toStdString());
  return parts[k];
}

const EntityPtr& Entity(const EntityArray& loop, int k) {
  if (k >= static_cast<int>(loop.size()) || !loop[k])
    throw std::runtime_error("контур слоя не соответствует его коду");
  return loop[k];
}

void AddComponentPad(IdfRead& read, const QStringList& parts, const QString& id, EntityArray& loop,
                     double side) {
  const QString refDes = Part(parts, 1, id);
  QString pin = Part(parts, 2, id);
  const double rotation = DegToRad(IdfIdNumber(Part(parts, 3, id), true, 1));
  const QString net = parts.size() == 5 ? IdfNetName(parts[4]) : QString();
  const EntityPtr& e1 = Entity(loop, 0);
  double cx = 0, cy = 0, lenX = 0, lenY = 0, hole = 0;
  switch (loop.size()) {
    case 1:
    case 2:
      cx = e1->Xc;
      cy = e1->Yc;
      lenX = lenY = 2 * e1->Rc;
      if (loop.size() == 2) hole = 2 * Entity(loop, 1)->Rc;
      break;
    case 4:
    case 5: {
      EntitiesMidPoint(*e1, *Entity(loop, 1), cx, cy);
      double minX = 0, minY = 0, maxX = 0, maxY = 0, maxR = 0;
      bool round = false;
      EntitiesExtentsInFrame(loop, cx, cy, rotation, maxR, minX, minY, maxX, maxY, round, lenX,
                             lenY);
      if (loop.size() == 5) hole = 2 * Entity(loop, 4)->Rc;
      break;
    }
    default:
      return;  // no shape the writer makes: no pad rather than one of size 0 at the origin
  }
  ComponentArray& target = side > 0 ? read.board.CPadsTop : read.board.CPadsBot;
  AddPad(read.board, read.ctx, true, target, side, e1->IsCircle(), false, false, lenX, lenY, cx, cy,
         rotation, true, false, hole, refDes, pin, net, QString(), false);
}

void AddViaPad(IdfRead& read, const QStringList& parts, EntityArray& loop, double side) {
  QString net = parts.size() > 1 ? parts[1] : QString();
  QString pin;
  const EntityPtr& e1 = Entity(loop, 0);
  const double hole = loop.size() > 1 ? 2 * Entity(loop, 1)->Rc : 0;
  ComponentArray& target = side > 0 ? read.board.VPadsTop : read.board.VPadsBot;
  AddPad(read.board, read.ctx, true, target, side, e1->IsCircle(), false, false, 2 * e1->Rc,
         2 * e1->Rc, e1->Xc, e1->Yc, 0, false, true, hole, QString(), pin, net, QString(), false);
}

// The angle of a point about a centre, in [0, 2 pi).
double AngleAbout(double x, double y, double xc, double yc) {
  const double a = std::atan2(y - yc, x - xc);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Two arcs in a row that are one arc: about one centre, of one radius and one sense, the second
// starting where the first ends and ending elsewhere than the first starts (two halves of a
// circle stay two), not over a turn together. The writer puts an arc of nearly a whole turn,
// which no count of decimals of its angle brings back from its short chord, into the file as two
// halves. Files written when angles had one decimal gave each half's sweep as a rounded tenth
// (two halves of 359.97 degrees read as 360.0), each half's centre, worked out from its chord and
// that sweep, off the true one by up to about half a thousandth of the radius.
bool OneArc(const clsEntity& a, const clsEntity& b) {
  if (!a.IsArc() || !b.IsArc() || a.DirectionArc() != b.DirectionArc()) return false;
  const double tolerance = 1e-3 * std::max(a.Rc, b.Rc) + 1e-4;
  constexpr double kTenthOfADegree = std::numbers::pi / 1800;
  // Ends told apart as the model tells an arc from a circle: at 6 decimals.
  const bool open = Round(a.Xs, 6) != Round(b.Xe, 6) || Round(a.Ys, 6) != Round(b.Ye, 6);
  return Distance(a.Xc, a.Yc, b.Xc, b.Yc) <= tolerance && std::fabs(a.Rc - b.Rc) <= tolerance &&
         Distance(a.Xe, a.Ye, b.Xs, b.Ys) <= tolerance && open &&
         a.LenghtDbl() / a.Rc + b.LenghtDbl() / b.Rc <= 2 * std::numbers::pi + kTenthOfADegree;
}

// The loop with every such pair joined into its one arc (about the middle of the two centres),
// so that a track or silkscreen strip is known again by its four sides.
void JoinArcHalves(EntityArray& loop) {
  for (size_t k = 0; k + 1 < loop.size();) {
    if (!loop[k] || !loop[k + 1] || !OneArc(*loop[k], *loop[k + 1])) {
      ++k;
      continue;
    }
    const clsEntity& a = *loop[k];
    const clsEntity& b = *loop[k + 1];
    auto arc = std::make_shared<clsEntity>(a);
    arc->Xc = (a.Xc + b.Xc) / 2;
    arc->Yc = (a.Yc + b.Yc) / 2;
    arc->Rc = (a.Rc + b.Rc) / 2;
    arc->Xe = b.Xe;
    arc->Ye = b.Ye;
    // The model keeps an arc as its counter-clockwise run from As_rad to Ae_rad.
    double from = AngleAbout(a.Xs, a.Ys, arc->Xc, arc->Yc);
    double to = AngleAbout(b.Xe, b.Ye, arc->Xc, arc->Yc);
    if (a.DirectionArc() < 0) std::swap(from, to);
    arc->As_rad = from;
    arc->Ae_rad = to;
    const double sweep = to > from ? to - from : to - from + 2 * std::numbers::pi;
    arc->Xm = arc->Xc + arc->Rc * std::cos(from + sweep / 2);
    arc->Ym = arc->Yc + arc->Rc * std::sin(from + sweep / 2);
    loop[k] = arc;
    loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
}

// The width a stroke's outline was drawn at: one of no width is outlined 0.1 mm wide, as the
// model draws it.
double OutlineWidth(double width) { return width == 0 ? 0.1 : width; }

// The centre line's radius of a stroke whose outline has its rim (outer edge) at radius `rim`:
// half the outline's width inside the rim. The width read is rounded (to a micrometre in
// millimetres), while a stroke the writer draws is never as wide as its diameter (the model caps
// its width below that): a width read as wide as the rim belongs to a disc whose rounding reached
// it. Its centre line is then put a hair beyond half the rim and its width made to reach the rim,
// which keeps the rim where it was written and the width clear of the model's cap.
double RadiusInsideRim(double rim, double& width) {
  const double outline = OutlineWidth(width);
  if (outline < rim) return rim - outline / 2;
  constexpr double kHair = 1e-6;  // mm, below what the file keeps
  width = rim - 2 * kHair;
  return rim / 2 + kHair;
}

// The rim of a sector (an arc stroke whose inner edge has shrunk to its centre, drawn as two
// ends that meet and the outer arc between them): the widest arc of the loop; null when it has
// none.
const clsEntity* SectorRim(const EntityArray& loop) {
  const clsEntity* rim = nullptr;
  for (const EntityPtr& e : loop)
    if (e && e->IsArc() && (!rim || e->Rc > rim->Rc)) rim = e.get();
  return rim;
}

// The angle about a centre nearer (round the turn) to `reference` of two angles: 0 for a, 1 for b.
int NearerAngle(double a, double b, double reference) {
  const double turn = 2 * std::numbers::pi;
  auto apart = [turn](double x, double y) {
    const double d = std::fmod(std::fabs(x - y), turn);
    return std::min(d, turn - d);
  };
  return apart(a, reference) <= apart(b, reference) ? 0 : 1;
}

// The centre line of an arc strip (inner arc, end, outer arc, end, in the loop's order) from what
// fixes it most exactly: the centre of its two rims, rebuilt each from a chord and an angle the
// writer gives as finely as they need; the centres of its ends, half way between the rim ends,
// which are points of the file. Those give the radius and the angles: the inner rim's radius plus
// half a width rounded in the identifier, or its angles rebuilt from a short chord, moved the
// stroke by micrometres. False when the loop is no such strip.
bool AddStripArc(EntityArray& target, const EntityArray& loop, double side, double& width,
                 const QString& net) {
  const clsEntity &inner = *loop[0], &start = *loop[1], &outer = *loop[2], &end = *loop[3];
  if (!inner.IsArc() || !outer.IsArc() || start.IsCircle() || end.IsCircle()) return false;
  const double xc = (inner.Xc + outer.Xc) / 2, yc = (inner.Yc + outer.Yc) / 2;
  const double x1 = (start.Xs + start.Xe) / 2, y1 = (start.Ys + start.Ye) / 2;
  const double x2 = (end.Xs + end.Xe) / 2, y2 = (end.Ys + end.Ye) / 2;
  const double r = (Distance(xc, yc, x1, y1) + Distance(xc, yc, x2, y2)) / 2;
  const double a1 = AngleAbout(x1, y1, xc, yc), a2 = AngleAbout(x2, y2, xc, yc);
  // The inner rim runs counter-clockwise from its start angle, as the centre line does.
  const bool firstStarts = NearerAngle(a1, a2, inner.As_rad) == 0;
  return AddArcToArray(target, xc, yc, r, firstStarts ? a1 : a2, firstStarts ? a2 : a1, side, width,
                       net, 0);
}

// The centre line of a sector (an arc stroke whose inner edge has shrunk to its centre: one end,
// the rim, the other end) from the points that fix it: where the ends meet, which is the centre
// itself for an arc of half a turn or less, else the rim's centre; and the rim's ends, which give
// the rim's radius and the angles. False when the loop has no rim.
bool AddSectorArc(EntityArray& target, const EntityArray& loop, double side, double& width,
                  const QString& net) {
  const clsEntity* rim = SectorRim(loop);
  if (!rim) return false;
  const double sweep = rim->LenghtDbl() / rim->Rc;
  double xc = rim->Xc, yc = rim->Yc;
  // Straight ends always meet at the centre; round ones beyond it on an arc of more than half a
  // turn.
  if (loop[0]->IsLine() || sweep <= std::numbers::pi) {
    xc = loop[0]->Xs;
    yc = loop[0]->Ys;
  }
  const double rimRadius =
      (Distance(xc, yc, rim->Xs, rim->Ys) + Distance(xc, yc, rim->Xe, rim->Ye)) / 2;
  double a1 = AngleAbout(rim->Xs, rim->Ys, xc, yc), a2 = AngleAbout(rim->Xe, rim->Ye, xc, yc);
  if (NearerAngle(a1, a2, rim->As_rad) != 0) std::swap(a1, a2);
  const double r = RadiusInsideRim(rimRadius, width);
  return AddArcToArray(target, xc, yc, r, a1, a2, side, width, net, 0);
}

}  // namespace

QString IdfNetName(const QString& text) {
  if (text.isEmpty() || text.compare(QLatin1String("No_Net"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("No Net");
  return text;
}

double IdfIdNumber(const QString& text, bool unscaled, double unitFactor) {
  if (text.isEmpty()) return 0;
  QString t = text;
  t.replace('_', '.');
  const double v = IdfToDouble(t);
  return unscaled ? v : Round(v * unitFactor, 4);
}

void SetElemThicknessIfEmpty(ThicknessTable& t, const QString& thicknessMm, int element) {
  if (!t[1][element].isEmpty()) return;  // the settings or an earlier outline win over the file
  t[1][element] = thicknessMm;
  FillThicknessUnitsRow(t, element);
}

void OtherOutlineToArray(IdfRead& read, const QString& record2, EntityArray& loop) {
  try {
    if (record2.isEmpty()) return;
    const QStringList f = record2.split(' ', Qt::SkipEmptyParts);
    if (f.size() != 3) return;
    const QString& id = f[0];
    const double unit = read.state.IdfUnitFactor;
    const QString thickness = NumText(Round(IdfToDouble(f[1]) * unit, 3));
    const QString& sideText = f[2];
    QStringList parts = id.split(QStringLiteral("---"));
    for (QString& part : parts) part = IdfIdentifierNameRead(part);
    const QString code = parts[0].left(3);
    const int element = CodeElement(code);
    if (element == 0 || !read.loaded[element]) return;
    double side = 0;
    if (sideText == QLatin1String("TOP"))
      side = 1;
    else if (sideText == QLatin1String("BOTTOM"))
      side = -1;
    const int top = element % 2 == 1 ? element : element - 1;  // the top element of the pair
    if (side != 0) {
      BoardModel& b = read.board;
      switch (top) {
        case 1:
          AddComponentPad(read, parts, id, loop, side);
          break;
        case 3:
          AddViaPad(read, parts, loop, side);
          break;
        case 5: {
          const double width = IdfIdNumber(Part(parts, 1, id), false, unit);
          const QString net = parts.size() > 2 ? IdfNetName(parts[2]) : QStringLiteral("No Net");
          AddIdfEntToArray(side > 0 ? b.WiresTop : b.WiresBot, loop, side, width, net);
          break;
        }
        case 7:
        case 9:
        case 11: {
          // The third field of the identifier, the flooded mark, does not change the polygon.
          const double width = IdfIdNumber(Part(parts, 1, id), false, unit);
          const QString net = parts.size() > 3 ? IdfNetName(parts[3]) : QStringLiteral("No Net");
          PolygonArray& target = top == 7   ? (side > 0 ? b.PoursTop : b.PoursBot)
                                 : top == 9 ? (side > 0 ? b.PolysTop : b.PolysBot)
                                            : (side > 0 ? b.MasksTop : b.MasksBot);
          AddIdfPolyToArray(target, loop, side, width, net);
          break;
        }
        case 13: {
          const double width = IdfIdNumber(Part(parts, 1, id), false, unit);
          AddIdfEntToArray(side > 0 ? b.SilkTop : b.SilkBot, loop, side, width, QString());
          break;
        }
      }
    }
    SetElemThicknessIfEmpty(read.thickness, thickness,
                            sideText == QLatin1String("TOP") ? top : top + 1);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("OtherOutlineToArray"), e);
  }
}

void AddIdfEntToArray(EntityArray& target, EntityArray& loop, double side, double width,
                      const QString& net) {
  try {
    const double pi = std::numbers::pi;
    JoinArcHalves(loop);
    const EntityPtr& e1 = Entity(loop, 0);
    double w = width;
    if ((loop.size() == 1 && e1->IsCircle()) ||
        (loop.size() == 2 && e1->IsCircle() && Entity(loop, 1)->IsCircle())) {
      // The rim comes first: of a ring, or of a disc (a circle, or an arc whose ends nearly meet,
      // whose width leaves no hole).
      const double r = RadiusInsideRim(e1->Rc, w);
      AddArcToArray(target, e1->Xc, e1->Yc, r, 0, pi, side, w, net, 0);
      AddArcToArray(target, e1->Xc, e1->Yc, r, pi, 2 * pi, side, w, net, 0);
    } else if (loop.size() == 3 && AddSectorArc(target, loop, side, w, net)) {
      // A sector: the arc about its centre, its width inside the rim.
    } else if (loop.size() == 4 && e1->IsArc() && AddStripArc(target, loop, side, w, net)) {
      // A strip: entity 1 is its inner edge.
    } else if (loop.size() == 4 && e1->IsArc()) {
      AddArcToArray(target, e1->Xc, e1->Yc, e1->Rc + OutlineWidth(width) / 2, e1->As_rad,
                    e1->Ae_rad, side, w, net, 0);
    } else if (loop.size() == 4 && e1->IsLine()) {
      // Between the centres of the two end caps.
      const EntityPtr& e2 = Entity(loop, 1);
      const EntityPtr& e4 = Entity(loop, 3);
      AddLineToArray(target, e4->Xc, e4->Yc, e2->Xc, e2->Yc, side, width, net, 0, false);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddIdfEntToArray"), e);
  }
}

void AddIdfPolyToArray(PolygonArray& target, EntityArray& loop, double side, double width,
                       const QString& net) {
  try {
    for (const EntityPtr& e : loop)
      if (e) e->SetLineWidth(width);
    AddPolygon(target, loop, side, 0, net, false);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddIdfPolyToArray"), e);
  }
}
