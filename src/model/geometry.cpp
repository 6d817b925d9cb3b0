#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "shell/angles.h"
#include "shell/numbers.h"
#include "shell/segments.h"
#include "shell/vb.h"

namespace {

// Takes a board point into the frame: the difference to the frame centre, turned by -angle.
void ToFrame(double px, double py, double fx, double fy, double fa, double& ox, double& oy) {
  const double dx = px - fx;
  const double dy = py - fy;
  const double r = std::sqrt(dx * dx + dy * dy);
  const double phi = LineAngle(dx, dy, 0, 0);
  ox = r * std::cos(phi - fa);
  oy = r * std::sin(phi - fa);
}

bool ExtentsEmpty(double minX, double minY, double maxX, double maxY) {
  return minX == 0 && minY == 0 && maxX == 0 && maxY == 0;
}

// Replaces empty running extents by the box, else widens them bound by bound.
void MergeBox(double bMinX, double bMinY, double bMaxX, double bMaxY, double& minX, double& minY,
              double& maxX, double& maxY) {
  if (ExtentsEmpty(minX, minY, maxX, maxY)) {
    minX = bMinX;
    minY = bMinY;
    maxX = bMaxX;
    maxY = bMaxY;
    return;
  }
  if (bMinX < minX) minX = bMinX;
  if (bMinY < minY) minY = bMinY;
  if (bMaxX > maxX) maxX = bMaxX;
  if (bMaxY > maxY) maxY = bMaxY;
}

}  // namespace

void RotatePoint(double cx, double cy, double angle, double& x, double& y) {
  const double r = std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
  const double theta = LineAngle(x, y, cx, cy) + angle;
  x = cx + r * std::cos(theta);
  y = cy + r * std::sin(theta);
}

void RotatedRectCorners(double minX, double minY, double maxX, double maxY, double angle, double cx,
                        double cy, double& X1, double& Y1, double& X2, double& Y2, double& X3,
                        double& Y3, double& X4, double& Y4) {
  X1 = minX;
  Y1 = maxY;
  X2 = maxX;
  Y2 = maxY;
  X3 = maxX;
  Y3 = minY;
  X4 = minX;
  Y4 = minY;
  // No turn leaves the corners exactly where they are (turning by 0 would still move them by the
  // 6-decimal rounding of the direction angle).
  if (angle == 0) return;
  RotatePoint(cx, cy, angle, X1, Y1);
  RotatePoint(cx, cy, angle, X2, Y2);
  RotatePoint(cx, cy, angle, X3, Y3);
  RotatePoint(cx, cy, angle, X4, Y4);
}

double RadToDeg(double rad) { return Round((360 / TwoPi) * rad, 1); }

double DegToRad(double deg) { return (TwoPi / 360) * deg; }

void ArcEndPoints(double cx, double cy, double r, double as, double ae, double& xs, double& ys,
                  double& xe, double& ye, double& xm, double& ym, double& am) {
  xs = cx + r * std::cos(as);
  ys = cy + r * std::sin(as);
  xe = cx + r * std::cos(ae);
  ye = cy + r * std::sin(ae);
  if (ae == 0) ae = TwoPi;
  if (as > ae) ae += TwoPi;
  am = (as + ae) / 2;
  xm = cx + r * std::cos(am);
  ym = cy + r * std::sin(am);
}

void LineExtentsInFrame(double xs, double ys, double xe, double ye, double frameX, double frameY,
                        double frameAngle, double& minX, double& minY, double& maxX, double& maxY) {
  double sx, sy, ex, ey;
  ToFrame(xs, ys, frameX, frameY, frameAngle, sx, sy);
  ToFrame(xe, ye, frameX, frameY, frameAngle, ex, ey);
  if (ExtentsEmpty(minX, minY, maxX, maxY)) {
    if (Round(sx, 6) < Round(ex, 6)) {
      minX = sx;
      maxX = ex;
    } else {
      minX = ex;
      maxX = sx;
    }
    if (Round(sy, 6) < Round(ey, 6)) {
      minY = sy;
      maxY = ey;
    } else {
      minY = ey;
      maxY = sy;
    }
    return;
  }
  auto widen = [](double v, double& lo, double& hi) {
    if (v < lo)
      lo = v;
    else if (v > hi)
      hi = v;
  };
  widen(sx, minX, maxX);
  widen(sy, minY, maxY);
  widen(ex, minX, maxX);
  widen(ey, minY, maxY);
}

void FramePointOnBoard(double frameX, double frameY, double frameAngle, double x, double y,
                       double& boardX, double& boardY) {
  const double c = std::cos(frameAngle), s = std::sin(frameAngle);
  boardX = frameX + x * c - y * s;
  boardY = frameY + x * s + y * c;
}

void ArcExtentsInFrame(double xs, double ys, double xe, double ye, double frameX, double frameY,
                       double frameAngle, double acx, double acy, double r, double& minX,
                       double& minY, double& maxX, double& maxY) {
  double cx, cy;
  // Ends that agree to 6 decimals make a circle, as the entity's own circle test has it: an arc
  // of a whole turn ends a floating-point step from its start, and taken for an arc its two
  // angles would fall together and measure it as a point.
  if (Round(xs, 6) == Round(xe, 6) && Round(ys, 6) == Round(ye, 6)) {
    // A full circle. Its centre is always taken into the frame, also when every coordinate
    // involved is 0, so that a turned frame gives the same box as an unturned one would.
    ToFrame(acx, acy, frameX, frameY, frameAngle, cx, cy);
    MergeBox(cx - r, cy - r, cx + r, cy + r, minX, minY, maxX, maxY);
    return;
  }
  double p1x, p1y, p2x, p2y;
  ToFrame(xs, ys, frameX, frameY, frameAngle, p1x, p1y);
  ToFrame(xe, ye, frameX, frameY, frameAngle, p2x, p2y);
  ToFrame(acx, acy, frameX, frameY, frameAngle, cx, cy);
  const double s = LineAngle(p1x, p1y, cx, cy);
  const double e = LineAngle(p2x, p2y, cx, cy);

  double bMinX = std::min(p1x, p2x), bMaxX = std::max(p1x, p2x);
  double bMinY = std::min(p1y, p2y), bMaxY = std::max(p1y, p2y);
  // Axis directions passed by the counter-clockwise sweep from s to e.
  bool d0 = false, d90 = false, d180 = false, d270 = false;
  bool sameQuadrant = false;  // s and e in one quadrant: nothing passed unless e is below s
  if (s < HalfPi) {
    if (e <= HalfPi) {
      sameQuadrant = true;
    } else if (e <= Pi) {
      d90 = true;
    } else if (e <= OneAndHalfPi) {
      d90 = d180 = true;
    } else {
      d90 = d180 = d270 = true;
    }
  } else if (s < Pi) {
    if (e < HalfPi) {
      d180 = d270 = d0 = true;
    } else if (e <= Pi) {
      sameQuadrant = true;
    } else if (e <= OneAndHalfPi) {
      d180 = true;
    } else {
      d180 = d270 = true;
    }
  } else if (s < OneAndHalfPi) {
    if (e <= HalfPi) {
      d270 = d0 = true;
    } else if (e < Pi) {
      d270 = d0 = d90 = true;
    } else if (e <= OneAndHalfPi) {
      sameQuadrant = true;
    } else {
      d270 = true;
    }
  } else {
    if (e <= HalfPi) {
      d0 = true;
    } else if (e <= Pi) {
      d0 = d90 = true;
    } else if (e < OneAndHalfPi) {
      d0 = d90 = d180 = true;
    } else {
      sameQuadrant = true;
    }
  }
  // An arc whose end angle lies below its start angle in the same quadrant sweeps more than three
  // quarters of a turn and passes every axis direction: it takes the whole circle's bounds (its
  // end points alone would not enclose it).
  if (sameQuadrant && e < s) d0 = d90 = d180 = d270 = true;
  if (d0) bMaxX = cx + r;
  if (d90) bMaxY = cy + r;
  if (d180) bMinX = cx - r;
  if (d270) bMinY = cy - r;
  MergeBox(bMinX, bMinY, bMaxX, bMaxY, minX, minY, maxX, maxY);
}

double VectorAngle(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  if (dx == 0) return dy > 0 ? Pi : 0;
  if (dy == 0) return dx > 0 ? HalfPi : OneAndHalfPi;
  const bool opposite = (dx < 0) != (dy < 0);
  const double m = opposite ? dx / dy : dy / dx;
  double result = HalfPi + std::fabs(std::atan(m));
  if (dx < 0 && dy > 0)
    result += HalfPi;
  else if (dx < 0 && dy < 0)
    result += Pi;
  else if (dx > 0 && dy < 0)
    result += OneAndHalfPi;
  else
    result += TwoPi;
  return result;
}

void ArcFromChord(double x1, double y1, double x2, double y2, double sweep, double dir, double& xc,
                  double& yc, double& r, double& as, double& ae, double& am) {
  if (dir < 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double halfSine = std::sin(sweep * 0.5);
  // A sweep of 0 or of whole turns has no arc through a chord (the radius would be infinite).
  if (!std::isfinite(sweep) || std::fabs(halfSine) < 1e-12)
    throw std::domain_error("угол дуги равен нулю или полному обороту");
  const double chord = Distance(x1, y1, x2, y2);
  r = (chord * 0.5) / halfSine;
  am = VectorAngle(x1, y1, x2, y2);
  as = am - sweep / 2;
  ae = am + sweep / 2;
  if (as < 0) as += TwoPi;
  if (ae < 0) ae += TwoPi;
  if (as >= TwoPi) as -= TwoPi;
  if (ae >= TwoPi) ae -= TwoPi;
  if (am >= TwoPi) am -= TwoPi;
  xc = x1 - r * std::cos(as);
  yc = y1 - r * std::sin(as);
}

double AngleBetweenVectors(double ax, double ay, double bx, double by, double cx, double cy) {
  const double d1 = VectorAngle(ax, ay, bx, by);
  double d2 = VectorAngle(bx, by, cx, cy);
  const double r1 = Round(d1, 7);
  const double r2 = Round(d2, 7);
  if (r1 == r2) return 0;
  if (r2 < r1) d2 += TwoPi;
  double result = std::fabs(2 * (d2 - d1));
  if (result > TwoPi) result -= TwoPi;
  return result;
}

double AngleBetweenVectors(const QString& ax, const QString& ay, const QString& bx,
                           const QString& by, const QString& cx, const QString& cy) {
  return AngleBetweenVectors(StrToDouble(ax), StrToDouble(ay), StrToDouble(bx), StrToDouble(by),
                             StrToDouble(cx), StrToDouble(cy));
}

double PointsOrientation(double xs, double ys, double xe, double ye, double xm, double ym) {
  xs = Round(xs, 6);
  ys = Round(ys, 6);
  xe = Round(xe, 6);
  ye = Round(ye, 6);
  xm = Round(xm, 6);
  ym = Round(ym, 6);
  const double mx = Round((xs + xe) / 2, 6);
  const double my = Round((ys + ye) / 2, 6);
  if (ys > ye) return mx >= xm ? 1 : -1;
  if (ys < ye) return mx < xm ? 1 : -1;
  if (xs < xe) return my >= ym ? 1 : -1;
  if (xs > xe) return my < ym ? 1 : -1;
  return 0;
}
