#pragma once
// Entities and outlines for the model tests: plain geometry with every other field at its
// creation value (no side, width, net or loop).

#include <cmath>
#include <memory>

#include "model/entity.h"

inline EntityPtr LineEntity(double xs, double ys, double xe, double ye) {
  return NewLineEntity(0, xs, ys, xe, ye);
}

// Counter-clockwise arc of radius r around (xc, yc) from angle a to angle b, with its end points
// and its middle point (at Am_rad, so an arc passing angle 0 gets a middle point on the arc).
inline EntityPtr ArcEntity(double xc, double yc, double r, double a, double b) {
  auto e = std::make_shared<clsEntity>();
  e->Xc = xc;
  e->Yc = yc;
  e->Rc = r;
  e->As_rad = a;
  e->Ae_rad = b;
  e->Xs = xc + r * std::cos(a);
  e->Ys = yc + r * std::sin(a);
  e->Xe = xc + r * std::cos(b);
  e->Ye = yc + r * std::sin(b);
  const double am = e->Am_rad();
  e->Xm = xc + r * std::cos(am);
  e->Ym = yc + r * std::sin(am);
  return e;
}

// A circle with both end points at its rightmost point.
inline EntityPtr CircleEntity(double xc, double yc, double r) {
  auto e = std::make_shared<clsEntity>();
  e->Xc = xc;
  e->Yc = yc;
  e->Rc = r;
  e->Xs = e->Xe = xc + r;
  e->Ys = e->Ye = yc;
  return e;
}

// Four lines counter-clockwise from (x0, y0) along the bottom edge.
inline EntityArray RectangleOutline(double x0, double y0, double x1, double y1) {
  return {LineEntity(x0, y0, x1, y0), LineEntity(x1, y0, x1, y1), LineEntity(x1, y1, x0, y1),
          LineEntity(x0, y1, x0, y0)};
}
