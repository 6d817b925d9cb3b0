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

bool EdgeCrossesRect(const C_Edge& edge, const BoundingRect& rect) {
  const double x1 = edge.StartVertex->x, y1 = edge.StartVertex->y;
  const double x2 = edge.EndVertex->x, y2 = edge.EndVertex->y;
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

bool EdgeCrossesRay(const C_Edge& edge, double px, double py) {
  const double x1 = edge.StartVertex->x, y1 = edge.StartVertex->y;
  const double x2 = edge.EndVertex->x, y2 = edge.EndVertex->y;
  if (!IsBetween(py, y1, y2)) return false;
  if (y1 != y2) return px <= x1 + (x2 - x1) / (y2 - y1) * (py - y1);
  return (px > x1 && px < x2) || (px > x2 && px < x1);
}

namespace {

BoundingRect RectOf(const C_Polygone& p) {
  BoundingRect r{3.402823E+38, 3.402823E+38, -3.402823E+38, -3.402823E+38};
  for (const VertexPtr& v : p.GetVertecies()) {
    if (v->x > r.MaxX) r.MaxX = v->x;
    if (v->x < r.MinX) r.MinX = v->x;
    if (v->y > r.MaxY) r.MaxY = v->y;
    if (v->y < r.MinY) r.MinY = v->y;
  }
  return r;
}

bool InRect(const C_Vertex& v, const BoundingRect& r) {
  return r.MinX <= v.x && v.x <= r.MaxX && r.MinY <= v.y && v.y <= r.MaxY;
}

std::vector<EdgeLine> NearEdges(const C_Polygone& p, const BoundingRect& other) {
  std::vector<EdgeLine> lines;
  for (const EdgePtr& e : p.GetEdges()) {
    if (InRect(*e->StartVertex, other) || InRect(*e->EndVertex, other) ||
        EdgeCrossesRect(*e, other)) {
      EdgeLine l;
      l.X1 = e->StartVertex->x;
      l.Y1 = e->StartVertex->y;
      l.X2 = e->EndVertex->x;
      l.Y2 = e->EndVertex->y;
      l.A = l.Y1 - l.Y2;
      l.B = l.X2 - l.X1;
      l.C = l.X1 * l.Y2 - l.X2 * l.Y1;
      lines.push_back(l);
    }
  }
  return lines;
}

bool InEdgeRect(const EdgeLine& l, double x, double y) {
  return IsBetween(y, l.Y1, l.Y2) && IsBetween(x, l.X1, l.X2);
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
// point that is not an outer vertex. Returns false when there is none.
bool PickTestPoint(const C_Polygone& inner, const C_Polygone& outer, double& px, double& py) {
  const auto& edges = inner.GetEdges();
  if (edges.empty()) throw std::runtime_error("у многоугольника нет сторон");
  const auto& outerVertices = outer.GetVertecies();
  bool haveFallback = false;
  double fx = 0, fy = 0;
  const int perEdge = std::max(1, kMaxTestPoints / static_cast<int>(edges.size()));
  for (int i = 0; i < perEdge; ++i) {
    const double t = CandidateFraction(i);
    for (const EdgePtr& e : edges) {
      const double x = e->StartVertex->x + t * (e->EndVertex->x - e->StartVertex->x);
      const double y = e->StartVertex->y + t * (e->EndVertex->y - e->StartVertex->y);
      bool onVertex = false, atVertexHeight = false;
      for (const VertexPtr& v : outerVertices) {
        if (v->x == x && v->y == y) onVertex = true;
        if (Round(v->y, 7) == Round(y, 7)) atVertexHeight = true;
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

}  // namespace

int TestIntersection(const C_Polygone& first, const C_Polygone& second) {
  try {
    const BoundingRect r1 = RectOf(first);
    const BoundingRect r2 = RectOf(second);
    if (!RectsOverlap(r1, r2)) return kPolygonsApart;

    const std::vector<EdgeLine> near1 = NearEdges(first, r2);
    const std::vector<EdgeLine> near2 = NearEdges(second, r1);
    if (!near1.empty() && !near2.empty()) {
      for (const EdgeLine& i : near1) {
        for (const EdgeLine& j : near2) {
          const double det = i.A * j.B - j.A * i.B;
          if (det == 0) continue;
          const double x = (i.B * j.C - j.B * i.C) / det;
          const double y = (j.A * i.C - i.A * j.C) / det;
          if (InEdgeRect(i, x, y) && InEdgeRect(j, x, y)) return kEdgesCross;
        }
      }
    }

    const C_Polygone* inner;
    const C_Polygone* outer;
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
    if (!PickTestPoint(*inner, *outer, px, py)) return kPolygonsApart;
    int count = 0;
    for (const EdgePtr& e : outer->GetEdges())
      if (EdgeCrossesRay(*e, px, py)) ++count;
    return count % 2 == 1 ? candidate : kPolygonsApart;
  } catch (const std::exception& e) {
    ReportError("TestIntersection", e);
    return kPolygonsApart;
  }
}

int ContoursIntersect(const EntityArray& outlineA, const EntityArray& outlineB) {
  if (IsEmptyEntityArray(outlineA) || IsEmptyEntityArray(outlineB)) return 0;
  C_Polygone a, b;
  for (const EntityPtr& e : outlineA)
    if (e) a.AddVertex(e->Xs, e->Ys);
  for (const EntityPtr& e : outlineB)
    if (e) b.AddVertex(e->Xs, e->Ys);
  return TestIntersection(a, b);
}
