#include "model/outline_crossing.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <tuple>
#include <vector>

#include "model/arc_tessellation.h"

namespace {

// Two places this close (mm) are one: far below any drawn gap, far above rounding.
constexpr double kTouch = 1e-6;

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// The point of the segment a-b nearest p.
QPointF Nearest(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0;
  return a + t * ab;
}

double Cross(QPointF o, QPointF a, QPointF b) {
  return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Where the segments a-b and c-d cross or come within kTouch of each other.
std::optional<QPointF> Meeting(QPointF a, QPointF b, QPointF c, QPointF d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return a + d1 / (d1 - d2) * (b - a);
  for (const auto& [p, s, e] :
       {std::tuple{a, c, d}, std::tuple{b, c, d}, std::tuple{c, a, b}, std::tuple{d, a, b}})
    if (Distance(p, Nearest(p, s, e)) <= kTouch) return p;
  return std::nullopt;
}

// The points of a line or arc from its start to its end.
QVector<QPointF> PointsOf(const clsEntity& e) {
  QVector<QPointF> points;
  if (e.IsArc()) {
    std::vector<double> x, y;
    ArcToLineStarts(e, x, y);
    for (size_t i = 0; i < x.size(); ++i) points << QPointF(x[i], y[i]);
  } else {
    points << QPointF(e.Xs, e.Ys);
  }
  points << QPointF(e.Xe, e.Ye);
  return points;
}

// The loop walked end to end as a closed polygon (first point not repeated); none when its
// entities do not meet within the gap.
std::optional<QVector<QPointF>> LoopPolygon(const std::vector<const clsEntity*>& loop, double gap) {
  QVector<QPointF> polygon;
  for (size_t k = 0; k < loop.size(); ++k) {
    QVector<QPointF> points = PointsOf(*loop[k]);
    if (k == 0 && loop.size() > 1) {
      // The first runs towards the end of the second it meets.
      const clsEntity& next = *loop[1];
      const auto to = [&](QPointF p) {
        return std::min(Distance(p, {next.Xs, next.Ys}), Distance(p, {next.Xe, next.Ye}));
      };
      if (to(points.front()) < to(points.back())) std::reverse(points.begin(), points.end());
    } else if (k > 0) {
      const QPointF at = polygon.back();
      if (Distance(points.back(), at) < Distance(points.front(), at))
        std::reverse(points.begin(), points.end());
      if (Distance(points.front(), at) > gap) return std::nullopt;
    }
    // Ends that meet within the gap are one corner: two corners a hair apart would make an edge
    // between them that both its neighbours' neighbours touch.
    for (QPointF p : points)
      if (polygon.isEmpty() || Distance(polygon.back(), p) > gap) polygon << p;
  }
  if (polygon.size() < 2 || Distance(polygon.back(), polygon.front()) > gap) return std::nullopt;
  polygon.removeLast();
  return polygon;
}

// Where two edges of the closed polygon that do not follow each other meet. Edges are taken in
// order of their left ends, so that an outline of thousands of arc segments is not compared edge
// by edge.
std::optional<QPointF> PolygonSelfCrossing(const QVector<QPointF>& polygon) {
  const int n = int(polygon.size());
  if (n < 4) return std::nullopt;
  const auto from = [&](int i) { return polygon[i]; };
  const auto to = [&](int i) { return polygon[(i + 1) % n]; };
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  const auto left = [&](int i) { return std::min(from(i).x(), to(i).x()); };
  const auto right = [&](int i) { return std::max(from(i).x(), to(i).x()); };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return left(a) < left(b); });
  for (size_t m = 0; m < order.size(); ++m)
    for (size_t k = m + 1; k < order.size(); ++k) {
      const int i = order[m], j = order[k];
      if (left(j) > right(i) + kTouch) break;
      const int apart = std::abs(i - j);
      if (apart == 1 || apart == n - 1) continue;
      if (std::min(from(i).y(), to(i).y()) > std::max(from(j).y(), to(j).y()) + kTouch ||
          std::min(from(j).y(), to(j).y()) > std::max(from(i).y(), to(i).y()) + kTouch)
        continue;
      if (const auto at = Meeting(from(i), to(i), from(j), to(j))) return at;
    }
  return std::nullopt;
}

}  // namespace

std::optional<QPointF> OutlineSelfCrossing(const EntityArray& outline, double gap) {
  std::vector<const clsEntity*> loop;
  std::optional<QPointF> found;
  const auto look = [&] {
    if (!found && loop.size() > 1) {
      try {
        if (const auto polygon = LoopPolygon(loop, gap)) found = PolygonSelfCrossing(*polygon);
      } catch (const std::exception&) {
        // An arc of no shape: drawing it fails and says so.
      }
    }
    loop.clear();
  };
  for (const EntityPtr& e : outline) {
    if (!e || !e->Checked || e->IsText() || e->IsCircle()) continue;
    if (!loop.empty() && loop.back()->LoopNumber != e->LoopNumber) look();
    loop.push_back(e.get());
  }
  look();
  return found;
}
