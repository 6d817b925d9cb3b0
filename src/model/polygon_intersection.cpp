#include "model/polygon_intersection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/messages.h"
#include "shell/vb.h"

VertexPtr C_Polygone::AddVertex(double x, double y) {
  auto v = std::make_shared<C_Vertex>();
  v->x = x;
  v->y = y;
  mVertices.push_back(v);
  if (mLastVertex) {
    if (!mClosingEdge) {
      mClosingEdge = std::make_shared<C_Edge>();
      mClosingEdge->EndVertex = mLastVertex;
      mEdges.push_back(mClosingEdge);
    }
    mClosingEdge->StartVertex = v;
    auto edge = std::make_shared<C_Edge>();
    edge->StartVertex = mLastVertex;
    edge->EndVertex = v;
    mEdges.insert(mEdges.end() - 1, edge);
  }
  mLastVertex = v;
  return v;
}

void C_Polygone::Render(
    const std::function<void(double, double, double, double, int)>& drawLine) const {
  for (const EdgePtr& e : mEdges)
    drawLine(e->StartVertex->x, e->StartVertex->y, e->EndVertex->x, e->EndVertex->y, Color);
}

bool C_Edge::TestPointIsInEdgeBoundingRect(double x, double y) const {
  return IsBetween(y, StartVertex->y, EndVertex->y) && IsBetween(x, StartVertex->x, EndVertex->x);
}

bool IsBetween(double v, double a, double b) {
  v = Round(v, 7);
  a = Round(a, 7);
  b = Round(b, 7);
  return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
}

static double RoundSignificant(double v) {
  for (int k = 1; k <= 8; ++k)
    if (Round(std::fabs(v), k) > 0) return Round(v, k + 1);
  return Round(v, 10);
}

bool RoundedEqual(double a, double b) { return RoundSignificant(a) == RoundSignificant(b); }

bool RectsOverlap(const BoundingRect& a, const BoundingRect& b) {
  return a.MinX <= b.MaxX && b.MinX <= a.MaxX && a.MinY <= b.MaxY && b.MinY <= a.MaxY;
}

namespace {

bool SegmentCrossesRect(double x1, double y1, double x2, double y2, const BoundingRect& rect) {
  // One side: constant coordinate c, span [lo, hi] on the other axis; t are the edge's
  // coordinates on the side's constant axis, u those on the other axis.
  auto crossesSide = [](double c, double lo, double hi, double t1, double t2, double u1,
                        double u2) {
    if (!IsBetween(c, t1, t2)) return false;
    if (t1 != t2) {
      const double w = u1 + (u2 - u1) / (t2 - t1) * (c - t1);
      return IsBetween(w, lo, hi);
    }
    return IsBetween(u1, lo, hi) && IsBetween(u2, lo, hi);
  };
  return crossesSide(rect.MinX, rect.MinY, rect.MaxY, x1, x2, y1, y2) ||
         crossesSide(rect.MaxX, rect.MinY, rect.MaxY, x1, x2, y1, y2) ||
         crossesSide(rect.MinY, rect.MinX, rect.MaxX, y1, y2, x1, x2) ||
         crossesSide(rect.MaxY, rect.MinX, rect.MaxX, y1, y2, x1, x2);
}

// SegmentCrossesRay once the ray's height is known to lie between the segment's ends.
bool RayMeetsSegmentAtItsHeight(double x1, double y1, double x2, double y2, double px, double py) {
  if (y1 != y2) return px <= x1 + (x2 - x1) / (y2 - y1) * (py - y1);
  return (px > x1 && px < x2) || (px > x2 && px < x1);
}

bool SegmentCrossesRay(double x1, double y1, double x2, double y2, double px, double py) {
  if (!IsBetween(py, y1, y2)) return false;
  return RayMeetsSegmentAtItsHeight(x1, y1, x2, y2, px, py);
}

}  // namespace

bool EdgeCrossesRect(const C_Edge& edge, const BoundingRect& rect) {
  return SegmentCrossesRect(edge.StartVertex->x, edge.StartVertex->y, edge.EndVertex->x,
                            edge.EndVertex->y, rect);
}

bool EdgeCrossesRay(const C_Edge& edge, double px, double py) {
  return SegmentCrossesRay(edge.StartVertex->x, edge.StartVertex->y, edge.EndVertex->x,
                           edge.EndVertex->y, px, py);
}

namespace {

// The edges of a polygon of points: edge e runs from vertex e to vertex e + 1, the last one back
// to vertex 0.
size_t EdgeCount(const PolygonView& p) { return p.size() < 2 ? 0 : p.size(); }
size_t EdgeEnd(const PolygonView& p, size_t e) { return e + 1 == p.size() ? 0 : e + 1; }

BoundingRect RectOf(const PolygonView& p) {
  BoundingRect r{3.402823E+38, 3.402823E+38, -3.402823E+38, -3.402823E+38};
  for (size_t i = 0; i < p.size(); ++i) {
    if (p.x[i] > r.MaxX) r.MaxX = p.x[i];
    if (p.x[i] < r.MinX) r.MinX = p.x[i];
    if (p.y[i] > r.MaxY) r.MaxY = p.y[i];
    if (p.y[i] < r.MinY) r.MinY = p.y[i];
  }
  return r;
}

bool InRect(double x, double y, const BoundingRect& r) {
  return r.MinX <= x && x <= r.MaxX && r.MinY <= y && y <= r.MaxY;
}

// The tests below take many values at 7 decimals, each of them many times (a vertex in two edges,
// an edge against every side of a rectangle and every edge of the other polygon): each is rounded
// once, and compared as IsBetween compares.
double Round7(double v) { return Round(v, 7); }

// IsBetween of values already rounded.
bool BetweenRounded(double v, double a, double b) {
  return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
}

// The closed interval between two rounded values, as BetweenRounded takes it (NaN included: no
// value lies in it).
struct RoundedSpan {
  double lo = 0, hi = 0;
  RoundedSpan() = default;
  RoundedSpan(double a, double b) : lo(a <= b ? a : b), hi(a <= b ? b : a) {}
  bool Holds(double v) const { return v >= lo && v <= hi; }
};

struct RoundedRect {
  double minX, minY, maxX, maxY;
};

// SegmentCrossesRect with the rectangle's sides and the segment's ends (r...) already rounded.
bool RoundedSegmentCrossesRect(double x1, double y1, double x2, double y2, double rx1, double ry1,
                               double rx2, double ry2, const BoundingRect& rect,
                               const RoundedRect& rounded) {
  auto crossesSide = [](double c, double rc, double rlo, double rhi, double t1, double t2,
                        double rt1, double rt2, double u1, double u2, double ru1, double ru2) {
    if (!BetweenRounded(rc, rt1, rt2)) return false;
    if (t1 != t2) {
      const double w = u1 + (u2 - u1) / (t2 - t1) * (c - t1);
      return BetweenRounded(Round7(w), rlo, rhi);
    }
    return BetweenRounded(ru1, rlo, rhi) && BetweenRounded(ru2, rlo, rhi);
  };
  return crossesSide(rect.MinX, rounded.minX, rounded.minY, rounded.maxY, x1, x2, rx1, rx2, y1, y2,
                     ry1, ry2) ||
         crossesSide(rect.MaxX, rounded.maxX, rounded.minY, rounded.maxY, x1, x2, rx1, rx2, y1, y2,
                     ry1, ry2) ||
         crossesSide(rect.MinY, rounded.minY, rounded.minX, rounded.maxX, y1, y2, ry1, ry2, x1, x2,
                     rx1, rx2) ||
         crossesSide(rect.MaxY, rounded.maxY, rounded.minX, rounded.maxX, y1, y2, ry1, ry2, x1, x2,
                     rx1, rx2);
}

// An edge near the other polygon, with the spans its ends cover at 7 decimals.
struct NearEdge : EdgeLine {
  RoundedSpan xs, ys;
};

void NearEdges(const PolygonView& p, const BoundingRect& other, std::vector<NearEdge>& lines) {
  lines.clear();
  const size_t n = EdgeCount(p);
  if (n == 0) return;
  thread_local std::vector<double> rx, ry;
  rx.resize(p.size());
  ry.resize(p.size());
  for (size_t v = 0; v < p.size(); ++v) {
    rx[v] = Round7(p.x[v]);
    ry[v] = Round7(p.y[v]);
  }
  const RoundedRect rounded{Round7(other.MinX), Round7(other.MinY), Round7(other.MaxX),
                            Round7(other.MaxY)};
  for (size_t e = 0; e < n; ++e) {
    const size_t f = EdgeEnd(p, e);
    const double x1 = p.x[e], y1 = p.y[e], x2 = p.x[f], y2 = p.y[f];
    if (InRect(x1, y1, other) || InRect(x2, y2, other) ||
        RoundedSegmentCrossesRect(x1, y1, x2, y2, rx[e], ry[e], rx[f], ry[f], other, rounded)) {
      NearEdge l;
      l.X1 = x1;
      l.Y1 = y1;
      l.X2 = x2;
      l.Y2 = y2;
      l.A = l.Y1 - l.Y2;
      l.B = l.X2 - l.X1;
      l.C = l.X1 * l.Y2 - l.X2 * l.Y1;
      l.xs = RoundedSpan(rx[e], rx[f]);
      l.ys = RoundedSpan(ry[e], ry[f]);
      lines.push_back(l);
    }
  }
}

// Whether a point at 7 decimals lies within the edge's bounding rectangle.
bool InEdgeRect(const NearEdge& l, double rx, double ry) {
  return l.ys.Holds(ry) && l.xs.Holds(rx);
}

// Fractions along an edge tried for the test point, in a fixed order: the midpoint first, then
// ever finer halves (0.25, 0.75, 0.125, ...).
double CandidateFraction(int i) {
  double f = 0, scale = 0.5;
  for (int n = i + 1; n > 0; n >>= 1, scale *= 0.5)
    if (n & 1) f += scale;
  return f;
}

// Upper bound of test points tried on the inner polygon; a degenerate polygon (all its points on
// vertices of the outer one) must not keep the test looking for ever.
constexpr int kMaxTestPoints = 4096;

// A point of the inner polygon's boundary from which the ray toward +X counts the outer edges
// unambiguously: not at the height of any outer vertex (a ray through a vertex would meet both
// edges there, and a horizontal edge at its height would count by its span). Failing that, any
// point that is not an outer vertex. Returns false when there is none. Leaves the heights of the
// outer vertices at 7 decimals in outerHeights.
bool PickTestPoint(const PolygonView& inner, const PolygonView& outer, double& px, double& py,
                   std::vector<double>& outerHeights) {
  const size_t edges = EdgeCount(inner);
  if (edges == 0) throw std::runtime_error("у многоугольника нет сторон");
  // The heights of the outer vertices, worked out once.
  outerHeights.resize(outer.size());
  for (size_t v = 0; v < outer.size(); ++v) outerHeights[v] = Round(outer.y[v], 7);
  bool haveFallback = false;
  double fx = 0, fy = 0;
  const int perEdge = std::max(1, kMaxTestPoints / static_cast<int>(edges));
  for (int i = 0; i < perEdge; ++i) {
    const double t = CandidateFraction(i);
    for (size_t e = 0; e < edges; ++e) {
      const size_t f = EdgeEnd(inner, e);
      const double x = inner.x[e] + t * (inner.x[f] - inner.x[e]);
      const double y = inner.y[e] + t * (inner.y[f] - inner.y[e]);
      const double height = Round(y, 7);
      bool onVertex = false, atVertexHeight = false;
      for (size_t v = 0; v < outer.size(); ++v) {
        if (outer.x[v] == x && outer.y[v] == y) onVertex = true;
        if (outerHeights[v] == height) atVertexHeight = true;
      }
      if (onVertex) continue;
      if (!atVertexHeight) {
        px = x;
        py = y;
        return true;
      }
      if (!haveFallback) {
        haveFallback = true;
        fx = x;
        fy = y;
      }
    }
  }
  if (!haveFallback) return false;
  px = fx;
  py = fy;
  return true;
}

PolygonPoints PointsOf(const C_Polygone& p) {
  PolygonPoints points;
  points.x.reserve(p.GetVertecies().size());
  points.y.reserve(p.GetVertecies().size());
  for (const VertexPtr& v : p.GetVertecies()) points.Add(v->x, v->y);
  return points;
}

}  // namespace

int TestIntersection(const PolygonPoints& first, const PolygonPoints& second) {
  return TestIntersection(PolygonView{first.x.data(), first.y.data(), first.size()},
                          PolygonView{second.x.data(), second.y.data(), second.size()});
}

int TestIntersection(const PolygonView& first, const PolygonView& second) {
  try {
    const BoundingRect r1 = RectOf(first);
    const BoundingRect r2 = RectOf(second);
    if (!RectsOverlap(r1, r2)) return kPolygonsApart;

    // Buffers kept for the next test, as the check of conductors asks this thousands of times.
    thread_local std::vector<NearEdge> near1, near2;
    NearEdges(first, r2, near1);
    NearEdges(second, r1, near2);
    if (!near1.empty() && !near2.empty()) {
      for (const NearEdge& i : near1) {
        for (const NearEdge& j : near2) {
          const double det = i.A * j.B - j.A * i.B;
          if (det == 0) continue;
          const double x = (i.B * j.C - j.B * i.C) / det;
          const double y = (j.A * i.C - i.A * j.C) / det;
          const double rx = Round7(x), ry = Round7(y);
          if (InEdgeRect(i, rx, ry) && InEdgeRect(j, rx, ry)) return kEdgesCross;
        }
      }
    }

    const PolygonView* inner;
    const PolygonView* outer;
    int candidate;
    if (r1.MinY > r2.MinY && r1.MaxY < r2.MaxY && r1.MinX > r2.MinX && r1.MaxX < r2.MaxX) {
      inner = &first;
      outer = &second;
      candidate = kFirstInsideSecond;
    } else if (r2.MinY > r1.MinY && r2.MaxY < r1.MaxY && r2.MinX > r1.MinX && r2.MaxX < r1.MaxX) {
      inner = &second;
      outer = &first;
      candidate = kSecondInsideFirst;
    } else {
      return kPolygonsApart;
    }

    double px, py;
    thread_local std::vector<double> heights;  // of the outer vertices at 7 decimals
    if (!PickTestPoint(*inner, *outer, px, py, heights)) return kPolygonsApart;
    // SegmentCrossesRay of each outer edge, the heights rounded once.
    const double rpy = Round7(py);
    int count = 0;
    for (size_t e = 0, n = EdgeCount(*outer); e < n; ++e) {
      const size_t f = EdgeEnd(*outer, e);
      if (!BetweenRounded(rpy, heights[e], heights[f])) continue;
      if (RayMeetsSegmentAtItsHeight(outer->x[e], outer->y[e], outer->x[f], outer->y[f], px, py))
        ++count;
    }
    return count % 2 == 1 ? candidate : kPolygonsApart;
  } catch (const std::exception& e) {
    ReportError("TestIntersection", e);
    return kPolygonsApart;
  }
}

int TestIntersection(const C_Polygone& first, const C_Polygone& second) {
  return TestIntersection(PointsOf(first), PointsOf(second));
}

int ContoursIntersect(const EntityArray& outlineA, const EntityArray& outlineB) {
  if (IsEmptyEntityArray(outlineA) || IsEmptyEntityArray(outlineB)) return 0;
  PolygonPoints a, b;
  for (const EntityPtr& e : outlineA)
    if (e) a.Add(e->Xs, e->Ys);
  for (const EntityPtr& e : outlineB)
    if (e) b.Add(e->Xs, e->Ys);
  return TestIntersection(a, b);
}
