#pragma once
// Board entities made by hand for the tests of the links' sketches (millimetres).

#include <QPointF>
#include <cmath>
#include <memory>

#include "model/entity.h"

inline EntityPtr Line(double xs, double ys, double xe, double ye, int loop = 0) {
  EntityPtr e = NewLineEntity(1, xs, ys, xe, ye);
  e->LoopNumber = loop;
  return e;
}

// An arc from start to end through the middle point around the centre.
inline EntityPtr Arc(QPointF s, QPointF e, QPointF m, QPointF c, int loop = 0) {
  auto a = std::make_shared<clsEntity>();
  a->Xs = s.x();
  a->Ys = s.y();
  a->Xe = e.x();
  a->Ye = e.y();
  a->Xm = m.x();
  a->Ym = m.y();
  a->Xc = c.x();
  a->Yc = c.y();
  a->Rc = std::hypot(s.x() - c.x(), s.y() - c.y());
  a->LoopNumber = loop;
  return a;
}

inline EntityPtr Circle(double xc, double yc, double r, int loop) {
  EntityPtr e = NewCircleEntity(1, xc, yc, r);
  e->LoopNumber = loop;
  return e;
}
