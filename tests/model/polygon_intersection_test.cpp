#include "model/polygon_intersection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "common/test_support.h"
#include "model/entity_array.h"
#include "model/entity_builders.h"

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
