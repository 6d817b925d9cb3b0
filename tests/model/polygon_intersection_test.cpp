#include "model/polygon_intersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "common/test_support.h"
#include "model/entity_array.h"
#include "model/entity_builders.h"
#include "shell/vb.h"

namespace {

using Points = std::initializer_list<std::pair<double, double>>;

C_Polygone Poly(Points pts) {
  C_Polygone p;
  for (auto [x, y] : pts) p.AddVertex(x, y);
  return p;
}

C_Polygone Square(double x0, double y0, double x1, double y1) {
  return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace

TEST(C_PolygoneTest, KeepsTheClosingEdgeLast) {
  C_Polygone p;
  const VertexPtr v1 = p.AddVertex(0, 0);
  EXPECT_TRUE(p.GetEdges().empty());
  const VertexPtr v2 = p.AddVertex(1, 0);
  ASSERT_EQ(p.GetEdges().size(), 2u);  // one edge each way
  const VertexPtr v3 = p.AddVertex(1, 1);
  const auto& e = p.GetEdges();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0]->StartVertex, v1);
  EXPECT_EQ(e[0]->EndVertex, v2);
  EXPECT_EQ(e[1]->StartVertex, v2);
  EXPECT_EQ(e[1]->EndVertex, v3);
  EXPECT_EQ(e[2]->StartVertex, v3);
  EXPECT_EQ(e[2]->EndVertex, v1);
  int lines = 0;
  p.Color = 255;
  p.Render([&](double, double, double, double, int c) {
    EXPECT_EQ(c, 255);
    ++lines;
  });
  EXPECT_EQ(lines, 3);
}

TEST(PolygonHelpersTest, CompareAtTheirRoundings) {
  EXPECT_TRUE(IsBetween(1.00000001, 0, 1));
  EXPECT_TRUE(IsBetween(0.5, 1, 0));
  EXPECT_FALSE(IsBetween(1.0000002, 0, 1));
  EXPECT_TRUE(RoundedEqual(0.0123, 0.0124));
  EXPECT_TRUE(RoundedEqual(5.678, 5.684));
  EXPECT_FALSE(RoundedEqual(5.674, 5.686));
  EXPECT_TRUE(RoundedEqual(0, 0.00000000001));
  EXPECT_FALSE(RoundedEqual(0.0123, 0.0126));
  EXPECT_FALSE(RectsOverlap({0, 0, 1, 1}, {0, 2, 1, 3}));
  EXPECT_TRUE(RectsOverlap({0, 0, 1, 1}, {1, 1, 2, 2}));  // touching corners overlap
}

TEST(PolygonHelpersTest, EdgesMeetRectanglesAndRays) {
  C_Polygone p = Poly({{-1, 0.5}, {3, 0.5}});
  const C_Edge& across = *p.GetEdges()[0];
  EXPECT_TRUE(EdgeCrossesRect(across, {0, 0, 1, 1}));
  EXPECT_FALSE(EdgeCrossesRect(across, {0, 1, 1, 2}));
  C_Polygone q = Poly({{0, 0}, {0, 1}});
  EXPECT_TRUE(EdgeCrossesRect(*q.GetEdges()[0], {0, 0, 1, 1}));  // along the left side
  EXPECT_TRUE(EdgeCrossesRay(*q.GetEdges()[0], -1, 0.5));
  EXPECT_FALSE(EdgeCrossesRay(*q.GetEdges()[0], 1, 0.5));  // behind the ray's start
  EXPECT_TRUE(EdgeCrossesRay(*q.GetEdges()[0], -1, 1));    // at the end's height
  EXPECT_TRUE(EdgeCrossesRay(across, 0, 0.5));             // horizontal, start strictly inside
  EXPECT_FALSE(EdgeCrossesRay(across, 3, 0.5));
}

struct IntersectionCase {
  const char* name;
  C_Polygone a, b;
  int code;
};

TEST(TestIntersectionTest, TellsHowTwoPolygonsLie) {
  // An L whose bounding rectangle holds a small square in its notch.
  const C_Polygone ell = Poly({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
  const IntersectionCase cases[] = {
      {"apart", Square(0, 0, 1, 1), Square(2, 0, 3, 1), 0},
      {"crossing", Square(0, 0, 2, 2), Square(1, 1, 3, 3), 3},
      {"touching along x = 2", Square(0, 0, 2, 2), Square(2, 0, 4, 2), 3},
      {"first inside", Square(1, 1, 2, 2), Square(0, 0, 3, 3), 1},
      {"second inside", Square(0, 0, 3, 3), Square(1, 1, 2, 2), 2},
      {"in the notch", Square(5, 5, 6, 6), ell, 0},
      {"in the foot", Square(5, 0.5, 6, 1.5), ell, 1},
      {"bottoms on one line", Square(1, 0, 2, 1), Square(0, 0, 3, 3), 3},
      // A diamond inside a square whose vertices share the test heights of the outer corners.
      {"diamond", Poly({{2, 1}, {3, 2}, {2, 3}, {1, 2}}), Square(0, 1.5, 4, 2.5), 3},
      {"nested diamond", Poly({{2, 1}, {3, 2}, {2, 3}, {1, 2}}),
       Poly({{2, 0}, {4, 2}, {2, 4}, {0, 2}}), 1},
  };
  for (const IntersectionCase& c : cases) EXPECT_EQ(TestIntersection(c.a, c.b), c.code) << c.name;
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(TestIntersectionTest, GivesOneAnswerOnEveryRun) {
  // The outer polygon turns at (3, 1), the height of the inner square's bottom edge: a ray from
  // a test point on that edge would pass through the vertex and meet both edges there.
  const C_Polygone inner = Square(1, 1, 2, 2);
  const C_Polygone outer = Poly({{0, 0}, {3, 0}, {3, 1}, {3.5, 2}, {3, 3}, {0, 3}});
  const C_Polygone ell = Poly({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(TestIntersection(inner, outer), 1) << i;
    ASSERT_EQ(TestIntersection(outer, inner), 2) << i;
    ASSERT_EQ(TestIntersection(Square(5, 5, 6, 6), ell), 0) << i;
    ASSERT_EQ(TestIntersection(Square(0, 0, 2, 2), Square(1, 1, 3, 3)), 3) << i;
    ASSERT_EQ(TestIntersection(Square(0, 0, 2, 2), Square(2, 0, 4, 2)), 3) << i;
    ASSERT_EQ(TestIntersection(Square(0, 0, 1, 1), Square(2, 0, 3, 1)), 0) << i;
  }
}

TEST(TestIntersectionTest, EndsOnADegenerateInnerPolygon) {
  // Every point of the inner "polygon" is a vertex of the outer one: no test point exists.
  const C_Polygone outer = Poly({{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}});
  const C_Polygone inner = Poly({{2, 2}, {2, 2}});
  EXPECT_EQ(TestIntersection(inner, outer), 0);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(TestIntersectionTest, ReportsAnInnerPolygonWithoutEdges) {
  const C_Polygone point = Poly({{1, 1}});
  EXPECT_EQ(TestIntersection(point, Square(0, 0, 3, 3)), 0);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("TestIntersection:\r\r"));
}

TEST(ContoursIntersectTest, TakesTheStartPointsOfTwoOutlines) {
  const auto outline = RectangleOutline;
  EXPECT_EQ(ContoursIntersect(outline(1, 1, 2, 2), outline(0, 0, 3, 3)), 1);
  EXPECT_EQ(ContoursIntersect(outline(0, 0, 3, 3), outline(1, 1, 2, 2)), 2);
  EXPECT_EQ(ContoursIntersect(outline(0, 0, 2, 2), outline(1, 1, 3, 3)), 3);
  EXPECT_EQ(ContoursIntersect(outline(0, 0, 1, 1), outline(5, 5, 6, 6)), 0);
  EXPECT_EQ(ContoursIntersect(EntityArray(1), outline(0, 0, 3, 3)), 0);
  EXPECT_EQ(ContoursIntersect(outline(0, 0, 3, 3), {}), 0);
}

namespace {

BoundingRect RectOf(const C_Polygone& p) {
  BoundingRect r{3.402823E+38, 3.402823E+38, -3.402823E+38, -3.402823E+38};
  for (const VertexPtr& v : p.GetVertecies()) {
    r.MaxX = std::max(r.MaxX, v->x), r.MinX = std::min(r.MinX, v->x);
    r.MaxY = std::max(r.MaxY, v->y), r.MinY = std::min(r.MinY, v->y);
  }
  return r;
}

bool StrictlyWithin(const BoundingRect& a, const BoundingRect& b) {
  return a.MinY > b.MinY && a.MaxY < b.MaxY && a.MinX > b.MinX && a.MaxX < b.MaxX;
}

// TestIntersection written plainly from the polygon's edges and the public helpers, every value
// rounded where it is compared: what the tuned one must answer.
int ReferenceIntersection(const C_Polygone& first, const C_Polygone& second) {
  const BoundingRect r1 = RectOf(first), r2 = RectOf(second);
  if (!RectsOverlap(r1, r2)) return 0;
  const auto nearEdges = [](const C_Polygone& p, const BoundingRect& other) {
    const auto in = [&](const VertexPtr& v) {
      return other.MinX <= v->x && v->x <= other.MaxX && other.MinY <= v->y && v->y <= other.MaxY;
    };
    std::vector<const C_Edge*> edges;
    for (const EdgePtr& e : p.GetEdges())
      if (in(e->StartVertex) || in(e->EndVertex) || EdgeCrossesRect(*e, other))
        edges.push_back(e.get());
    return edges;
  };
  for (const C_Edge* i : nearEdges(first, r2))
    for (const C_Edge* j : nearEdges(second, r1)) {
      const double ax = i->StartVertex->x, ay = i->StartVertex->y, bx = i->EndVertex->x,
                   by = i->EndVertex->y, cx = j->StartVertex->x, cy = j->StartVertex->y,
                   dx = j->EndVertex->x, dy = j->EndVertex->y;
      const double a1 = ay - by, b1 = bx - ax, c1 = ax * by - bx * ay;
      const double a2 = cy - dy, b2 = dx - cx, c2 = cx * dy - dx * cy;
      const double det = a1 * b2 - a2 * b1;
      if (det == 0) continue;
      const double x = (b1 * c2 - b2 * c1) / det, y = (a2 * c1 - a1 * c2) / det;
      if (i->TestPointIsInEdgeBoundingRect(x, y) && j->TestPointIsInEdgeBoundingRect(x, y))
        return 3;
    }
  const bool firstInside = StrictlyWithin(r1, r2);
  if (!firstInside && !StrictlyWithin(r2, r1)) return 0;
  const C_Polygone& inner = firstInside ? first : second;
  const C_Polygone& outer = firstInside ? second : first;
  // The test point: the first point along the edges, at fractions 1/2, 1/4, 3/4, 1/8, ..., at no
  // outer vertex's height; else the first that is no outer vertex.
  const auto& edges = inner.GetEdges();
  bool found = false, fallback = false;
  double px = 0, py = 0, fx = 0, fy = 0;
  const int perEdge = std::max(1, 4096 / static_cast<int>(edges.size()));
  for (int i = 0; i < perEdge && !found; ++i) {
    double t = 0, scale = 0.5;
    for (int n = i + 1; n > 0; n >>= 1, scale *= 0.5)
      if (n & 1) t += scale;
    for (size_t e = 0; e < edges.size() && !found; ++e) {
      const C_Vertex &s = *edges[e]->StartVertex, &f = *edges[e]->EndVertex;
      const double x = s.x + t * (f.x - s.x), y = s.y + t * (f.y - s.y);
      bool onVertex = false, atHeight = false;
      for (const VertexPtr& v : outer.GetVertecies()) {
        onVertex |= v->x == x && v->y == y;
        atHeight |= Round(v->y, 7) == Round(y, 7);
      }
      if (onVertex) continue;
      if (!atHeight) {
        found = true, px = x, py = y;
      } else if (!fallback) {
        fallback = true, fx = x, fy = y;
      }
    }
  }
  if (!found && !fallback) return 0;
  if (!found) px = fx, py = fy;
  int count = 0;
  for (const EdgePtr& e : outer.GetEdges()) count += EdgeCrossesRay(*e, px, py) ? 1 : 0;
  return count % 2 == 1 ? (firstInside ? 1 : 2) : 0;
}

}  // namespace

TEST(TestIntersectionTest, AnswersAsThePlainReferenceOnRandomPolygons) {
  // Polygons near one another whose coordinates sit on, or a hair beside, the halves of the
  // seventh decimal and the same few heights, where the rounding of every comparison decides.
  std::mt19937 rng(61);
  std::uniform_real_distribution<double> unit(0, 1);
  const double hairs[] = {0, 0.5e-7, -0.5e-7, 1e-9, 0.25};
  const auto coordinate = [&](double v) {
    return std::round(v * 4) / 4 + hairs[rng() % 5] * (rng() % 3 == 0 ? 1 : 0);
  };
  const auto polygon = [&](double cx, double cy, double radius) {
    C_Polygone p;
    const int corners = 3 + static_cast<int>(rng() % 6);
    for (int k = 0; k < corners; ++k) {
      const double a = 2 * M_PI * (k + 0.8 * unit(rng)) / corners;
      p.AddVertex(coordinate(cx + radius * std::cos(a)), coordinate(cy + radius * std::sin(a)));
    }
    return p;
  };
  int codes[4] = {0, 0, 0, 0};
  for (int run = 0; run < 20000; ++run) {
    const double cx = 4 * unit(rng), cy = 4 * unit(rng), radius = 0.5 + 2 * unit(rng);
    const C_Polygone a = polygon(cx, cy, radius);
    const C_Polygone b =
        polygon(cx + unit(rng) - 0.5, cy + unit(rng) - 0.5, radius * (0.2 + 1.2 * unit(rng)));
    const int expected = ReferenceIntersection(a, b);
    ASSERT_EQ(TestIntersection(a, b), expected) << run;
    ++codes[expected];
  }
  for (int code = 0; code < 4; ++code) EXPECT_GT(codes[code], 50) << code;
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}
