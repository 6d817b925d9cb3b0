#pragma once
// How two closed polygons lie to each other: apart, crossing, or one inside the other. Used by
// the export's overlap checks (through ContoursIntersect) and by the post-load check for tracks
// inside tracks.

#include <functional>
#include <memory>
#include <vector>

#include "model/entity.h"

class C_Vertex {
 public:
  double x = 0;
  double y = 0;
};
using VertexPtr = std::shared_ptr<C_Vertex>;

class C_Edge {
 public:
  // Shared with the polygon's vertex list, not copies.
  VertexPtr StartVertex;
  VertexPtr EndVertex;
  // (x, y) within the edge's bounding rectangle, compared at 7 decimals.
  bool TestPointIsInEdgeBoundingRect(double x, double y) const;
};
using EdgePtr = std::shared_ptr<C_Edge>;

class C_Polygone {
 public:
  int Color = 0;
  // Appends a vertex. After n >= 2 vertices there are n edges: vertex k to k + 1 in order, and
  // last the closing edge from the last vertex back to the first.
  VertexPtr AddVertex(double x, double y);
  const std::vector<VertexPtr>& GetVertecies() const { return mVertices; }
  const std::vector<EdgePtr>& GetEdges() const { return mEdges; }
  // Draws every edge from its start to its end vertex in Color through the given line drawer
  // (x1, y1, x2, y2, colour), so that the core needs no drawing surface of its own.
  void Render(const std::function<void(double, double, double, double, int)>& drawLine) const;

 private:
  std::vector<VertexPtr> mVertices;
  std::vector<EdgePtr> mEdges;
  VertexPtr mLastVertex;
  EdgePtr mClosingEdge;
};

struct BoundingRect {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// The line A*x + B*y + C = 0 through an edge.
struct EdgeLine {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double A = 0, B = 0, C = 0;
};

// Result codes of TestIntersection.
enum : int {
  kPolygonsApart = 0,
  kFirstInsideSecond = 1,
  kSecondInsideFirst = 2,
  kEdgesCross = 3,
};

// 0 apart, 1 the first inside the second, 2 the second inside the first, 3 edges cross or touch.
// The same input always gives the same answer. On a failure (an inner polygon without edges) it
// reports "TestIntersection:" and returns 0.
int TestIntersection(const C_Polygone& first, const C_Polygone& second);

// A polygon as its vertices in order, without objects of its own: its edges are those a
// C_Polygone of the same vertices has (each vertex to the next, the last back to the first;
// none below two vertices). For tests made by the thousand.
struct PolygonPoints {
  std::vector<double> x, y;
  void Add(double px, double py) {
    x.push_back(px);
    y.push_back(py);
  }
  size_t size() const { return x.size(); }
};
// The points of a polygon kept elsewhere (x[i], y[i] for i < count), read as PolygonPoints are.
struct PolygonView {
  const double* x = nullptr;
  const double* y = nullptr;
  size_t count = 0;
  size_t size() const { return count; }
};
// TestIntersection of the two polygons, with the same answer a C_Polygone of each gives.
int TestIntersection(const PolygonPoints& first, const PolygonPoints& second);
int TestIntersection(const PolygonView& first, const PolygonView& second);

bool RectsOverlap(const BoundingRect& a, const BoundingRect& b);
bool EdgeCrossesRect(const C_Edge& edge, const BoundingRect& rect);
// Whether the horizontal ray from (px, py) toward +X meets the edge.
bool EdgeCrossesRay(const C_Edge& edge, double px, double py);
// v within the closed interval between a and b, all three rounded to 7 decimals.
bool IsBetween(double v, double a, double b);
// Equal after rounding each value to one decimal more than its first non-zero decimal place
// (2 decimals for magnitudes of 0.05 or more; 10 decimals for values that round to 0 at 8).
bool RoundedEqual(double a, double b);

// Code of TestIntersection for two outlines (arcs already split into lines), each taken as the
// polygon through the start points of its entities in order; 0 when either outline is empty.
int ContoursIntersect(const EntityArray& outlineA, const EntityArray& outlineB);
