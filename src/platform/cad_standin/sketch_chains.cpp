#include "platform/cad_standin/sketch_chains.h"

#include <algorithm>
#include <cmath>

namespace {

double Dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Sweep of an arc from start to end in its own direction, radians in (0, 2π].
double Sweep(const ProfileCurve& c) {
  const double as = std::atan2(c.start.y() - c.centre.y(), c.start.x() - c.centre.x());
  const double ae = std::atan2(c.end.y() - c.centre.y(), c.end.x() - c.centre.x());
  double sweep = c.clockwise ? as - ae : ae - as;
  while (sweep <= 0) sweep += 2 * M_PI;
  return sweep;
}

}  // namespace

ProfileCurve ArcThrough(QPointF a, QPointF b, QPointF m) {
  const double d =
      2 * (a.x() * (m.y() - b.y()) + m.x() * (b.y() - a.y()) + b.x() * (a.y() - m.y()));
  if (std::abs(d) < 1e-18) return ProfileCurve::Line(a, b);
  const double a2 = a.x() * a.x() + a.y() * a.y();
  const double m2 = m.x() * m.x() + m.y() * m.y();
  const double b2 = b.x() * b.x() + b.y() * b.y();
  const QPointF c((a2 * (m.y() - b.y()) + m2 * (b.y() - a.y()) + b2 * (a.y() - m.y())) / d,
                  (a2 * (b.x() - m.x()) + m2 * (a.x() - b.x()) + b2 * (m.x() - a.x())) / d);
  // Turning left from a through m to b is counter-clockwise.
  const double cross = (m.x() - a.x()) * (b.y() - a.y()) - (m.y() - a.y()) * (b.x() - a.x());
  return ProfileCurve::Arc(c, a, b, cross < 0);
}

QPointF ArcMiddle(const ProfileCurve& c) {
  const double as = std::atan2(c.start.y() - c.centre.y(), c.start.x() - c.centre.x());
  const double sweep = Sweep(c);
  const double am = as + (c.clockwise ? -sweep : sweep) / 2;
  return c.centre + QPointF(std::cos(am), std::sin(am)) * c.radius;
}

double CurveLength(const ProfileCurve& c) {
  switch (c.kind) {
    case ProfileCurve::Kind::Line:
      return Dist(c.start, c.end);
    case ProfileCurve::Kind::Arc:
      return c.radius * Sweep(c);
    case ProfileCurve::Kind::Circle:
      return 2 * M_PI * c.radius;
  }
  return 0;
}

QVector<WalkedCurve> WalkChain(const QVector<ProfileCurve>& curves, bool keepFirst) {
  QVector<WalkedCurve> walk;
  for (const ProfileCurve& c : curves) walk << WalkedCurve{c, false};
  if (walk.size() > 1) {
    const WalkedCurve& second = walk[1];
    if (!keepFirst)
      walk[0].reversed = !(Dist(walk[0].curve.end, second.curve.start) < 1e-7 ||
                           Dist(walk[0].curve.end, second.curve.end) < 1e-7);
    for (int i = 1; i < walk.size(); ++i)
      walk[i].reversed =
          Dist(walk[i].curve.end, walk[i - 1].to()) < Dist(walk[i].curve.start, walk[i - 1].to());
  }
  return walk;
}

double WalkedArea(const QVector<WalkedCurve>& walk) {
  double area = 0;
  for (const WalkedCurve& c : walk) {
    QVector<QPointF> pts = CurvePoints(c.curve);
    if (c.reversed) std::reverse(pts.begin(), pts.end());
    for (int i = 0; i + 1 < pts.size(); ++i)
      area += pts[i].x() * pts[i + 1].y() - pts[i + 1].x() * pts[i].y();
  }
  return area;
}

QVector<ProfileCurve> OffsetClosedChain(QVector<WalkedCurve> w, double d, double samePoint) {
  QVector<ProfileCurve> out;
  if (w.size() == 1 && w[0].curve.kind == ProfileCurve::Kind::Circle) {
    if (w[0].curve.radius + d > 0)
      out << ProfileCurve::Circle(w[0].curve.centre, w[0].curve.radius + d);
    return out;
  }
  // Outward is to the right of a counter-clockwise walk.
  const double side = WalkedArea(w) > 0 ? 1 : -1;
  QVector<WalkedCurve> moved;
  for (const WalkedCurve& c : w) {
    WalkedCurve m = c;
    if (c.curve.kind == ProfileCurve::Kind::Line) {
      const QPointF t = c.to() - c.from();
      const double len = std::hypot(t.x(), t.y());
      if (len <= 0) continue;
      const QPointF shift = QPointF(t.y(), -t.x()) / len * (side * d);
      m.curve = ProfileCurve::Line(c.curve.start + shift, c.curve.end + shift);
    } else {
      const bool ccw = c.curve.clockwise == c.reversed;
      const double r = c.curve.radius + (ccw ? side * d : -side * d);
      if (r <= 0 || c.curve.radius <= 0) continue;
      const double k = r / c.curve.radius;
      m.curve =
          ProfileCurve::Arc(c.curve.centre, c.curve.centre + (c.curve.start - c.curve.centre) * k,
                            c.curve.centre + (c.curve.end - c.curve.centre) * k, c.curve.clockwise);
    }
    moved << m;
  }
  const int k = moved.size();
  QVector<ProfileCurve> joins;
  for (int i = 0; i < k; ++i) {
    WalkedCurve& a = moved[i];
    WalkedCurve& b = moved[(i + 1) % k];
    if (Dist(a.to(), b.from()) < samePoint) continue;
    if (a.curve.kind == ProfileCurve::Kind::Line && b.curve.kind == ProfileCurve::Kind::Line) {
      const QPointF p = a.from(), r = a.to() - a.from();
      const QPointF q = b.from(), s = b.to() - b.from();
      const double den = r.x() * s.y() - r.y() * s.x();
      if (std::abs(den) > 1e-18) {
        const double t = ((q.x() - p.x()) * s.y() - (q.y() - p.y()) * s.x()) / den;
        const QPointF x = p + r * t;
        (a.reversed ? a.curve.start : a.curve.end) = x;
        (b.reversed ? b.curve.end : b.curve.start) = x;
        continue;
      }
    }
    joins << ProfileCurve::Line(a.to(), b.from());
  }
  for (const WalkedCurve& m : moved) out << m.curve;
  out += joins;
  return out;
}
