// The slot outline of a wide line, arc or circle (members of clsEntity): the closed outline of
// the strip, ring or disc it stands for, or its centre line carrying the width (a line, an arc or
// a circle).

#include <cmath>

#include "model/arc_tessellation.h"
#include "model/entity.h"
#include "model/entity_array.h"
#include "shell/angles.h"
#include "shell/messages.h"
#include "shell/vb.h"

namespace {

double R6(double v) { return Round(v, 6); }

// A normal angle of the strip within one turn: from 2Pi on, one turn is taken off. The angle
// stays exact (an angle a few hundred-thousandths short of 2Pi is not made 0), so that a round
// cap drawn from it ends on the corners of the sides.
double ReduceNormal(double a) { return a >= TwoPi ? a - TwoPi : a; }

// The two long sides of a straight strip of half width hw: the ends ordered (the smaller X
// first, the smaller Y first when the X are the same at 6 decimals), the direction's angle
// within the first quadrant with its exact cosine and sine (the sine negated for a falling
// line), and the corners right and left of each end. The round caps are drawn from the same
// angle: a cosine rounded to 1 would lay the sides of a track a few hundredths of a degree off
// the horizontal flat while its caps keep the slope, and the outline would open at each joint
// by the half width times the sine (a micrometre on a wide track, which CAD programs refuse).
struct LineStrip {
  double x1, y1, x2, y2;
  double a, c, s;
  bool falling;
  double p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y;
};

LineStrip StripOf(const clsEntity& e, double hw) {
  LineStrip st;
  double x1 = e.Xs, y1 = e.Ys, x2 = e.Xe, y2 = e.Ye;
  const double rxs = R6(e.Xs), rxe = R6(e.Xe);
  if (rxs > rxe || (rxs == rxe && R6(e.Ys) > R6(e.Ye))) {
    x1 = e.Xe;
    y1 = e.Ye;
    x2 = e.Xs;
    y2 = e.Ys;
  }
  const double dx = R6(std::fabs(x2 - x1));
  const double dy = R6(std::fabs(y2 - y1));
  double a, c, s;
  if (dx == 0) {
    a = HalfPi;
    c = 0;
    s = 1;
  } else if (dy == 0) {
    a = 0;
    c = 1;
    s = 0;
  } else {
    a = std::atan(dy / dx);
    c = std::cos(a);
    s = std::sin(a);
  }
  st.falling = y1 > y2;
  if (st.falling) s = -s;
  st.x1 = x1, st.y1 = y1, st.x2 = x2, st.y2 = y2;
  st.a = a, st.c = c, st.s = s;
  st.p1x = x1 + s * hw, st.p1y = y1 - c * hw;  // right of the start
  st.p2x = x1 - s * hw, st.p2y = y1 + c * hw;  // left of the start
  st.p3x = x2 + s * hw, st.p3y = y2 - c * hw;  // right of the end
  st.p4x = x2 - s * hw, st.p4y = y2 + c * hw;  // left of the end
  return st;
}

// The reference point and box of a strip or arc outline that starts at (x1, y1).
void LineReference(double x1, double y1, double w, double hw, double& xpic, double& ypic,
                   double& xul, double& yul, double& xlr, double& ylr) {
  xpic = x1;
  ypic = y1 + 0.9 * hw;
  xul = x1 - 0.7 * w;
  yul = y1 + 0.7 * w;
  xlr = x1 + 0.7 * w;
  ylr = y1 - 0.7 * w;
}

EntityPtr NewArc(double side, double xs, double ys, double xe, double ye, double xm, double ym,
                 double xc, double yc, double r, double as, double ae) {
  EntityPtr e = NewLineEntity(side, xs, ys, xe, ye);
  e->Xm = xm;
  e->Ym = ym;
  e->Xc = xc;
  e->Yc = yc;
  e->Rc = r;
  e->As_rad = as;
  e->Ae_rad = ae;
  return e;
}

}  // namespace

EntityArray clsEntity::SlotLAC(bool bArcToLines) { return SlotEntity(bArcToLines, false, this); }

EntityArray clsEntity::SlotLAC2(bool bArcToLines) const {
  // The centre-line form writes nothing into the entity.
  return SlotEntity(bArcToLines, true, nullptr);
}

namespace {

SlotPiece LinePiece(double xs, double ys, double xe, double ye) {
  SlotPiece p;
  p.kind = SlotPiece::Line;
  p.xs = xs, p.ys = ys, p.xe = xe, p.ye = ye;
  return p;
}

SlotPiece ArcPiece(double xs, double ys, double xe, double ye, double xm, double ym, double xc,
                   double yc, double r, double as, double ae) {
  SlotPiece p = LinePiece(xs, ys, xe, ye);
  p.kind = SlotPiece::Arc;
  p.xm = xm, p.ym = ym, p.xc = xc, p.yc = yc, p.r = r, p.as = as, p.ae = ae;
  return p;
}

SlotPiece CirclePiece(double xc, double yc, double r) {
  SlotPiece p;
  p.kind = SlotPiece::Circle;
  p.xc = xc, p.yc = yc, p.r = r;
  return p;
}

EntityPtr PieceEntity(double side, const SlotPiece& p) {
  if (p.kind == SlotPiece::Circle) return NewCircleEntity(side, p.xc, p.yc, p.r);
  if (p.kind == SlotPiece::Line) return NewLineEntity(side, p.xs, p.ys, p.xe, p.ye);
  return NewArc(side, p.xs, p.ys, p.xe, p.ye, p.xm, p.ym, p.xc, p.yc, p.r, p.as, p.ae);
}

// The angle of (x, y) seen from (xc, yc), within one turn.
double AngleFrom(double xc, double yc, double x, double y) {
  const double a = std::atan2(y - yc, x - xc);
  return a < 0 ? a + TwoPi : a;
}

// The point half way along the counter-clockwise arc from angle `from` to angle `to`.
void MiddleOf(double xc, double yc, double r, double from, double to, double& x, double& y) {
  const double sweep = std::fmod(std::fmod(to - from, TwoPi) + TwoPi, TwoPi);
  x = xc + r * std::cos(from + sweep / 2);
  y = yc + r * std::sin(from + sweep / 2);
}

// The outline of an arc stroke whose inner edge has shrunk to its centre (inner radius below the
// shortest length, rOut its outer radius): the strip covers a disc, or a closed sector for a part
// of a turn. Drawn as a ring it would have an inner arc of no length, which CAD programs take for
// a circle without ends and cannot join. The round caps (half discs of radius rOut / 2 on the
// ends) pass through the centre; on an arc of more than half a turn they cross beyond it, and the
// outline runs from cap to cap through that crossing. A gap between the caps (or between the
// flat ends) narrower than the shortest length at the rim is no gap: the stroke is a disc.
void DotOrSector(const clsEntity& e, double rOut, SlotPiece* result) {
  const double xc = e.Xc, yc = e.Yc, as = e.As_rad, ae = e.Ae_rad;
  const double sweep = std::fmod(std::fmod(ae - as, TwoPi) + TwoPi, TwoPi);
  const double gap = TwoPi - sweep;  // the turn the arc leaves out
  const bool round = e.EndStyle == clsEntity::END_ROUND;
  const double opening =
      round ? rOut * (1 - std::cos(gap / 2)) : 2 * rOut * std::sin(std::min(gap, Pi) / 2);
  if (sweep == 0 || opening < kShortestLineMm) {
    result[0] = CirclePiece(xc, yc, rOut);
    return;
  }
  const double h = rOut / 2;
  const double sox = xc + rOut * std::cos(as), soy = yc + rOut * std::sin(as);
  const double eox = xc + rOut * std::cos(ae), eoy = yc + rOut * std::sin(ae);
  double mx, my;
  MiddleOf(xc, yc, rOut, as, ae, mx, my);
  const SlotPiece outer = ArcPiece(sox, soy, eox, eoy, mx, my, xc, yc, rOut, as, ae);
  // Where the two ends meet: the centre, or the caps' crossing on the middle of the gap.
  double kx = xc, ky = yc;
  if (round && gap < Pi) {
    const double reach = rOut * std::cos(gap / 2), at = ae + gap / 2;
    kx = xc + reach * std::cos(at);
    ky = yc + reach * std::sin(at);
  }
  if (!round) {
    result[0] = LinePiece(kx, ky, sox, soy);
    result[1] = outer;
    result[2] = LinePiece(eox, eoy, kx, ky);
    return;
  }
  const double psx = xc + h * std::cos(as), psy = yc + h * std::sin(as);
  const double pex = xc + h * std::cos(ae), pey = yc + h * std::sin(ae);
  // On a cap through the centre the meeting point lies on the cap's outer half.
  const double ks = gap < Pi ? AngleFrom(psx, psy, kx, ky) : as + Pi;
  const double ke = gap < Pi ? AngleFrom(pex, pey, kx, ky) : ae + Pi;
  MiddleOf(psx, psy, h, ks, as, mx, my);
  result[0] = ArcPiece(kx, ky, sox, soy, mx, my, psx, psy, h, ks, as);
  result[1] = outer;
  MiddleOf(pex, pey, h, ae, ke, mx, my);
  result[2] = ArcPiece(eox, eoy, kx, ky, mx, my, pex, pey, h, ae, ke);
}

}  // namespace

int SlotShape::Made() const {
  int n = 0;
  for (int i = 0; i < size; ++i)
    if (pieces[i].kind != SlotPiece::None) ++n;
  return n;
}

void SlotShape::BoundRect(double& minX, double& minY, double& maxX, double& maxY) const {
  minX = minY = maxX = maxY = 0;
  if (size == 0 || pieces[0].kind == SlotPiece::None) return;
  for (int i = 0; i < size; ++i) {
    const SlotPiece& p = pieces[i];
    if (p.kind == SlotPiece::None) continue;
    double a, b, c, d;
    clsEntity::BoundRectOf(p.xs, p.ys, p.xe, p.ye, p.xc, p.yc, p.r, p.as, p.ae, a, b, c, d);
    if (i == 0) {
      minX = a, minY = b, maxX = c, maxY = d;
      continue;
    }
    if (a < minX) minX = a;
    if (b < minY) minY = b;
    if (c > maxX) maxX = c;
    if (d > maxY) maxY = d;
  }
}

SlotShape clsEntity::SlotShapeLAC() {
  SlotShape shape;
  try {
    shape = SlotShapeOf(false, this);
    // The objects SlotLAC would make take their identifiers all the same.
    SkipObjectIDs(shape.Made());
  } catch (const std::exception& e) {
    ReportError("SlotEntity", e);
    return SlotShape();
  }
  WriteSlotReference(shape);
  return shape;
}

bool clsEntity::SlotStripLAC(SlotStrip& strip) {
  if (!IsLine()) return false;
  // As SlotShapeOf makes a line's outline (a line has no radius to limit its width).
  double w = LineWidth();
  if (w == 0) w = 0.1;
  const double hw = w * 0.5;
  const LineStrip st = StripOf(*this, hw);
  const int size = EndStyle == END_NONE && HoleDiam > 0 ? 5 : 4;
  try {
    SkipObjectIDs(size);
  } catch (const std::exception& e) {
    ReportError("SlotEntity", e);
    strip = SlotStrip();
    return true;
  }
  strip.size = size;
  strip.p1x = st.p1x, strip.p1y = st.p1y, strip.p2x = st.p2x, strip.p2y = st.p2y;
  strip.p3x = st.p3x, strip.p3y = st.p3y, strip.p4x = st.p4x, strip.p4y = st.p4y;
  strip.x1 = st.x1, strip.y1 = st.y1, strip.x2 = st.x2, strip.y2 = st.y2, strip.hw = hw;
  strip.roundEnds = EndStyle == END_ROUND;
  WriteLineReference(st.x1, st.y1, w, hw);
  return true;
}

EntityArray clsEntity::SectorLAC() const {
  if (!IsArc()) return {};
  double w = LineWidth();
  if (w == 0) w = 0.1;
  SlotPiece pieces[3];
  DotOrSector(*this, Rc + w * 0.5, pieces);
  EntityArray result;
  for (const SlotPiece& p : pieces)
    if (p.kind != SlotPiece::None) result.push_back(PieceEntity(SignSide, p));
  return result;
}

SlotShape clsEntity::SlotShapeOf(bool bArcToLines, clsEntity* reference) const {
  SlotShape shape;
  shape.side = SignSide;
  double w = LineWidth();
  if (bArcToLines) w += 0.05;
  if (w == 0) w = 0.1;
  double x1 = Xs, y1 = Ys, x2 = Xe, y2 = Ye;
  double r = Rc;

  double hw = w * 0.5;
  double rIn = R6(Rc - hw);
  const double rOut = Rc + hw;
  if (r > 0 && rIn < 0) {
    // A ring thinner than its own width: keep a hair of inner radius.
    hw = rIn + hw - 0.0001;
    rIn = 0.0001;
    r = (rOut + 0.0001) * 0.5;
  }
  shape.size = 4;
  SlotPiece* result = shape.pieces;

  if (IsLine()) {
    const LineStrip st = StripOf(*this, hw);
    x1 = st.x1, y1 = st.y1, x2 = st.x2, y2 = st.y2;
    const double c = st.c, s = st.s, a = st.a;
    double a2 = st.falling ? HalfPi - a : a + HalfPi;
    a2 = ReduceNormal(a2);
    const double a3 = ReduceNormal(a2 + Pi);

    const double p1x = st.p1x, p1y = st.p1y, p2x = st.p2x, p2y = st.p2y;
    const double p3x = st.p3x, p3y = st.p3y, p4x = st.p4x, p4y = st.p4y;
    const double m1x = x1 - c * hw, m1y = y1 - s * hw;  // behind the start
    const double m2x = x2 + c * hw, m2y = y2 + s * hw;  // beyond the end

    result[0] = LinePiece(p1x, p1y, p3x, p3y);
    if (EndStyle == END_ROUND) {
      double ae = a3 + Pi;
      if (ae > TwoPi) ae -= TwoPi;
      result[1] = ArcPiece(p3x, p3y, p4x, p4y, m2x, m2y, x2, y2, hw, a3, ae);
    } else {
      result[1] = LinePiece(p3x, p3y, p4x, p4y);
    }
    result[2] = LinePiece(p4x, p4y, p2x, p2y);
    if (EndStyle == END_ROUND)
      result[3] = ArcPiece(p2x, p2y, p1x, p1y, m1x, m1y, x1, y1, hw, a2, a2 + Pi);
    else
      result[3] = LinePiece(p2x, p2y, p1x, p1y);
    if (EndStyle == END_NONE && HoleDiam > 0) {
      result[4] = CirclePiece(Xc, Yc, HoleDiam / 2);
      shape.size = 5;
    }
  } else if (IsCircle()) {
    result[0] = CirclePiece(Xc, Yc, rOut);
    if (rIn >= 0.01) result[1] = CirclePiece(Xc, Yc, rIn);
  } else if (IsArc() && rIn < kShortestLineMm) {
    DotOrSector(*this, rOut, result);
  } else if (IsArc()) {
    const double as = As_rad, ae = Ae_rad, am = Am_rad();
    auto at = [&](double angle, double radius, double& x, double& y) {
      x = Xc + radius * std::cos(angle);
      y = Yc + radius * std::sin(angle);
    };
    double sox, soy, six, siy, eox, eoy, eix, eiy, mox, moy, mix, miy, csx, csy, cex, cey;
    at(as, rOut, sox, soy);
    at(as, rIn, six, siy);
    at(ae, rOut, eox, eoy);
    at(ae, rIn, eix, eiy);
    at(am, rOut, mox, moy);
    at(am, rIn, mix, miy);
    const double da = std::atan(hw / r);
    at(as - da, r, csx, csy);
    at(ae + da, r, cex, cey);
    // The caps are centred where the centre line meets the ends of the arc, at As_rad and
    // Ae_rad. For an arc listed from its start angle these are its start and end points; an
    // arc listed the other way round (reversed by chaining) still gets its caps at the right
    // ends.
    double c1x, c1y, c2x, c2y;
    at(as, Rc, c1x, c1y);
    at(ae, Rc, c2x, c2y);

    result[0] = ArcPiece(eix, eiy, six, siy, mix, miy, Xc, Yc, rIn, as, ae);
    if (EndStyle == END_ROUND)
      result[1] = ArcPiece(six, siy, sox, soy, csx, csy, c1x, c1y, hw, Pi + as, as);
    else
      result[1] = LinePiece(six, siy, sox, soy);
    result[2] = ArcPiece(sox, soy, eox, eoy, mox, moy, Xc, Yc, rOut, as, ae);
    if (EndStyle == END_ROUND)
      result[3] = ArcPiece(eox, eoy, eix, eiy, cex, cey, c2x, c2y, hw, ae, Pi + ae);
    else
      result[3] = LinePiece(eox, eoy, eix, eiy);
  }

  if (reference) {
    shape.reference = true;
    if (IsCircle()) {
      shape.refXpic = Xc;
      shape.refYpic = Yc + r;
      shape.refXul = Xc - w;
      shape.refYul = Yc + 2 * rOut;
      shape.refXlr = Xc + w;
      shape.refYlr = Yc + 2 * rIn;
    } else {
      LineReference(x1, y1, w, hw, shape.refXpic, shape.refYpic, shape.refXul, shape.refYul,
                    shape.refXlr, shape.refYlr);
    }
  }
  return shape;
}

bool clsEntity::SlotLACPoints(bool bArcToLines, std::vector<double>& x, std::vector<double>& y) {
  for (double v : {Xs, Ys, Xe, Ye, Xm, Ym, Xc, Yc, Rc, As_rad, Ae_rad, mLineWidth, HoleDiam})
    if (!std::isfinite(v)) return false;
  const int counter = ObjectIdCounterNow();
  const size_t points = x.size();
  try {
    const SlotShape shape = SlotShapeOf(bArcToLines, this);
    int made = shape.Made();
    // Each piece as the entity SlotLAC makes of it, asked what it is as that entity would be.
    // A copy takes no identifier.
    clsEntity piece(*this);
    piece.Text.clear();
    for (int i = 0; i < shape.size; ++i) {
      const SlotPiece& p = shape.pieces[i];
      if (p.kind == SlotPiece::None) continue;
      const bool circle = p.kind == SlotPiece::Circle, arc = p.kind == SlotPiece::Arc;
      piece.Xs = circle ? 0 : p.xs, piece.Ys = circle ? 0 : p.ys;
      piece.Xe = circle ? 0 : p.xe, piece.Ye = circle ? 0 : p.ye;
      piece.Xm = arc ? p.xm : 0, piece.Ym = arc ? p.ym : 0;
      piece.Xc = arc || circle ? p.xc : 0, piece.Yc = arc || circle ? p.yc : 0;
      piece.Rc = arc || circle ? p.r : 0;
      piece.As_rad = arc ? p.as : 0, piece.Ae_rad = arc ? p.ae : 0;
      if (!bArcToLines) {
        x.push_back(piece.Xs);
        y.push_back(piece.Ys);
      } else if (piece.IsArc() || piece.IsCircle()) {
        made += ArcToLineStarts(piece, x, y);
      } else if (piece.IsLine()) {
        x.push_back(piece.Xs);
        y.push_back(piece.Ys);
      }
    }
    SkipObjectIDs(made);
    WriteSlotReference(shape);
    return true;
  } catch (const std::exception&) {
    RewindObjectIDs(counter);
    x.resize(points);
    y.resize(points);
    return false;
  }
}

void clsEntity::WriteLineReference(double x1, double y1, double w, double hw) {
  LineReference(x1, y1, w, hw, Xpic, Ypic, Xul, Yul, Xlr, Ylr);
}

void clsEntity::WriteSlotReference(const SlotShape& shape) {
  if (!shape.reference) return;
  Xpic = shape.refXpic;
  Ypic = shape.refYpic;
  Xul = shape.refXul;
  Yul = shape.refYul;
  Xlr = shape.refXlr;
  Ylr = shape.refYlr;
}

EntityArray clsEntity::SlotEntity(bool bArcToLines, bool bCenterLine, clsEntity* reference) const {
  try {
    if (bCenterLine) {
      // An arc's centre line is the arc itself and a circle's the circle, so that what is grown
      // of them is an arc strip and a ring: the chord would straighten an arc and leave a circle
      // a slot of no length. The stored width travels, without the arc limit, the widening or
      // the minimum, and so do the ends' style.
      EntityPtr e;
      if (IsArc())
        e = NewArc(SignSide, Xs, Ys, Xe, Ye, Xm, Ym, Xc, Yc, Rc, As_rad, Ae_rad);
      else if (IsCircle())
        e = NewCircleEntity(SignSide, Xc, Yc, Rc);
      else
        e = NewLineEntity(SignSide, Xs, Ys, Xe, Ye);
      e->SetLineWidth(mLineWidth);
      e->EndStyle = EndStyle;
      return {e};
    }
    const SlotShape shape = SlotShapeOf(bArcToLines, reference);
    EntityArray result(static_cast<size_t>(shape.size));
    for (int i = 0; i < shape.size; ++i)
      if (shape.pieces[i].kind != SlotPiece::None)
        result[static_cast<size_t>(i)] = PieceEntity(SignSide, shape.pieces[i]);
    if (reference) reference->WriteSlotReference(shape);
    return bArcToLines ? ArcsToLines(result) : result;
  } catch (const std::exception& e) {
    ReportError("SlotEntity", e);
    return {};
  }
}
