#include "model/outline_crossing.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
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

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The counter-clockwise sweep of an arc from its start angle to its end angle; a whole turn when
// they are one.
double SweepOf(const clsEntity& e) {
  const double sweep = std::fmod(std::fmod(e.Ae_rad - e.As_rad, kTurn) + kTurn, kTurn);
  return sweep == 0 ? kTurn : sweep;
}

// The point a fraction of the way along a line (start to end) or an arc (from its start angle).
QPointF PointAlong(const clsEntity& e, double fraction) {
  if (e.IsArc()) {
    const double a = e.As_rad + fraction * SweepOf(e);
    return {e.Xc + e.Rc * std::cos(a), e.Yc + e.Rc * std::sin(a)};
  }
  return {e.Xs + fraction * (e.Xe - e.Xs), e.Ys + fraction * (e.Ye - e.Ys)};
}

// How far a point lies from a line or an arc.
double DistanceTo(QPointF p, const clsEntity& e) {
  if (!e.IsArc()) return Distance(p, Nearest(p, {e.Xs, e.Ys}, {e.Xe, e.Ye}));
  const double a = std::atan2(p.y() - e.Yc, p.x() - e.Xc);
  const double from = std::fmod(std::fmod(a - e.As_rad, kTurn) + kTurn, kTurn);
  if (from <= SweepOf(e)) return std::fabs(Distance(p, {e.Xc, e.Yc}) - e.Rc);
  return std::min(Distance(p, PointAlong(e, 0)), Distance(p, PointAlong(e, 1)));
}

}  // namespace

bool LoopLiesOnItself(const std::vector<const clsEntity*>& loop, double tolerance) {
  if (loop.empty()) return false;
  // A loop of numbers that are none is measured by no point.
  for (const clsEntity* e : loop)
    for (double v : {e->Xs, e->Ys, e->Xe, e->Ye, e->Xc, e->Yc, e->Rc, e->As_rad, e->Ae_rad})
      if (!std::isfinite(v)) return false;
  double minX = loop.front()->Xs, maxX = minX, minY = loop.front()->Ys, maxY = minY;
  for (const clsEntity* e : loop)
    for (double f : {0.0, 0.5, 1.0}) {
      const QPointF p = PointAlong(*e, f);
      minX = std::min(minX, p.x()), maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y()), maxY = std::max(maxY, p.y());
    }
  if (std::hypot(maxX - minX, maxY - minY) <= tolerance) return true;
  // A loop with an inside has a piece whose middle lies on no other: nearly always the first
  // one looked at, so that a loop of thousands of pieces is not compared piece by piece.
  for (size_t i = 0; i < loop.size(); ++i)
    for (double f : {0.25, 0.5, 0.75}) {
      const QPointF p = PointAlong(*loop[i], f);
      bool covered = false;
      for (size_t j = 0; j < loop.size() && !covered; ++j)
        covered = j != i && DistanceTo(p, *loop[j]) <= tolerance;
      if (!covered) return false;
    }
  return true;
}

namespace {

// The signed area of a chain of lines and arcs run from each one's start to its end, positive
// counter-clockwise: the polygon of its ends plus, for each arc, the segment between it and its
// chord on the side it bulges to.
double SignedAreaOf(const EntityArray& loop) {
  double area = 0;
  for (const EntityPtr& e : loop) {
    area += (e->Xs * e->Ye - e->Xe * e->Ys) / 2;
    if (!e->IsArc()) continue;
    const double sweep = SweepOf(*e);
    const double segment = e->Rc * e->Rc / 2 * (sweep - std::sin(sweep));
    area += e->DirectionArc() < 0 ? -segment : segment;
  }
  return area;
}

// The loops a chain splits into at the vertices it passes twice; see LoopsOfTouchingContour.
std::vector<EntityArray> SplitAtTouchingVertices(const EntityArray& pieces) {
  constexpr double kMeet = 1e-5;
  const size_t n = pieces.size();
  for (size_t i = 0; i < n; ++i) {
    const QPointF vi(pieces[i]->Xs, pieces[i]->Ys);
    for (size_t j = i + 1; j < n; ++j) {
      if (Distance(vi, {pieces[j]->Xs, pieces[j]->Ys}) > kMeet) continue;
      // The pieces from the vertex to where the chain comes back to it are one loop, the others
      // (from there round to the vertex) another; each is split again.
      EntityArray inner(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                        pieces.begin() + static_cast<std::ptrdiff_t>(j));
      EntityArray outer(pieces.begin() + static_cast<std::ptrdiff_t>(j), pieces.end());
      outer.insert(outer.end(), pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(i));
      std::vector<EntityArray> loops = SplitAtTouchingVertices(inner);
      for (EntityArray& loop : SplitAtTouchingVertices(outer)) loops.push_back(std::move(loop));
      return loops;
    }
  }
  return {pieces};
}

}  // namespace

std::vector<EntityArray> LoopsOfTouchingContour(const EntityArray& contour) {
  constexpr double kMeet = 1e-5;
  std::vector<const EntityPtr*> pieces;
  for (const EntityPtr& e : contour) {
    if (!e) continue;
    if (!(e->IsLine() || e->IsArc()) ||
        (!pieces.empty() && (*pieces.front())->LoopNumber != e->LoopNumber))
      return {contour};
    pieces.push_back(&e);
  }
  const size_t n = pieces.size();
  if (n < 4) return {contour};
  for (size_t k = 0; k < n; ++k) {
    const clsEntity& a = **pieces[k];
    const clsEntity& b = **pieces[(k + 1) % n];
    if (Distance({a.Xe, a.Ye}, {b.Xs, b.Ys}) > kMeet) return {contour};
  }
  EntityArray chain;
  for (const EntityPtr* p : pieces) chain.push_back(*p);
  std::vector<EntityArray> loops = SplitAtTouchingVertices(chain);
  if (loops.size() < 2) return {contour};
  // Lobes side by side run the same way round, each with an inside. A loop that runs the other
  // way is a hole reached along a seam drawn there and back (a region of one loop with a
  // cut-out), which stays one contour.
  const double whole = SignedAreaOf(chain);
  for (const EntityArray& loop : loops) {
    const double area = SignedAreaOf(loop);
    if (loop.size() < 2 || area == 0 || (area > 0) != (whole > 0)) return {contour};
  }
  return loops;
}
