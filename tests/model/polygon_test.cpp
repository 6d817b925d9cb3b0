#include "model/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/entity_array.h"
#include "shell/angles.h"

namespace {

// Segments of a regular n-gon around (cx, cy) with radius r, from corner `from` over `count`
// sides, counter-clockwise (or clockwise), as a reader appends them.
void AddPolygonSides(EntityArray& a, int n, int from, int count, bool ccw = true, int loop = 0,
                     double cx = 10, double cy = 20, double r = 5) {
  const double step = (ccw ? 1 : -1) * TwoPi / n;
  for (int k = from; k < from + count; ++k) {
    const double a0 = k * step, a1 = (k + 1) * step;
    AddLineToArray(a, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                   cy + r * std::sin(a1), 1, 0.2, "NET", loop, false);
  }
}

EntityArray Rebuilt(const EntityArray& a) {
  clsPolygon p;
  p.SetPolyLAC(a);
  return p.PolyLAC();
}

}  // namespace

TEST(PolygonTest, StartsCheckedWithAnEmptyOutline) {
  clsPolygon p;
  EXPECT_TRUE(p.Checked);
  EXPECT_FALSE(p.IsCoutout || p.Flooded || p.Selected);
  EXPECT_FALSE(p.ItemId.isEmpty());
  EXPECT_TRUE(p.PolyLAC().empty());
  p.SetPolyLAC(EntityArray(1));
  EXPECT_TRUE(IsEmptyEntityArray(p.PolyLAC()));
}

TEST(PolygonTest, TurnsATwelveGonIntoOneCircle) {
  EntityArray a;
  AddPolygonSides(a, 12, 0, 12);
  a[0]->TreeNodeKey = "k0";
  a[0]->LoopNumber = 0;
  const EntityArray r = Rebuilt(a);
  ASSERT_EQ(r.size(), 1u);
  const clsEntity& c = *r[0];
  EXPECT_TRUE(c.IsCircle());
  EXPECT_NEAR(c.Xc, 10, 1e-3);
  EXPECT_NEAR(c.Yc, 20, 1e-3);
  EXPECT_NEAR(c.Rc, 5, 1e-3);
  EXPECT_EQ(c.LineWidth(), 0.2);
  EXPECT_EQ(c.NetName(), "NET");
  EXPECT_EQ(c.TreeNodeKey, "k0");
  EXPECT_EQ(c.SignSide, 0);
}

TEST(PolygonTest, TurnsAClockwiseTwelveGonIntoOneCircle) {
  EntityArray a;
  AddPolygonSides(a, 12, 0, 12, false);
  const EntityArray r = Rebuilt(a);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0]->IsCircle());
  EXPECT_NEAR(r[0]->Rc, 5, 1e-3);
}

TEST(PolygonTest, TurnsHalfATwelveGonIntoAnArcBesideItsLine) {
  for (bool ccw : {true, false}) {
    EntityArray a;
    AddPolygonSides(a, 12, 0, 6, ccw);
    AddLineToArray(a, a.back()->Xe, a.back()->Ye, 15, 20, 1, 0.2, "NET", 0, false);
    const EntityPtr line = a.back();
    const double xs = a[0]->Xs, ys = a[0]->Ys, xe = a[5]->Xe, ye = a[5]->Ye;
    const EntityArray r = Rebuilt(a);
    ASSERT_EQ(r.size(), 2u) << ccw;
    const clsEntity& arc = *r[0];
    ASSERT_TRUE(arc.IsArc()) << ccw;
    EXPECT_NEAR(arc.Rc, 5, 1e-3);
    EXPECT_NEAR(arc.LenghtDbl(), Pi * 5, 1e-2);
    // Listed in outline order: from the run's first point to its last.
    EXPECT_NEAR(arc.Xs, xs, 1e-3) << ccw;
    EXPECT_NEAR(arc.Ys, ys, 1e-3) << ccw;
    EXPECT_NEAR(arc.Xe, xe, 1e-3) << ccw;
    EXPECT_NEAR(arc.Ye, ye, 1e-3) << ccw;
    EXPECT_EQ(arc.DirectionArc(), ccw ? 1 : -1);
    EXPECT_EQ(r[1], line);  // the same object
  }
}

TEST(PolygonTest, AnArcOfARealPoursCornerEndsWhereItsNeighboursBegin) {
  // The first corners of a pour region of a real board (MVX/MVY, ten-thousandths of a mil): two
  // quarter circles of seven segments joined by a straight piece (its doubled vertices left out),
  // closed by a straight line.
  const double v[][2] = {
      {45759900, 30101000.000000004},           {45750999.16264175, 30102002.88351273},
      {45742544.65043529, 30104961.24528391},   {45734960.40792564, 30109726.74070128},
      {45728626.74070127, 30116060.407925658},  {45723861.245283894, 30123644.650435302},
      {45720902.88351273, 30132099.162641753},  {45719900, 30141000.000000004},
      {45719900, 30221995.282497346},           {45720902.88351273, 30230896.119855598},
      {45723861.245283894, 30239350.632062048}, {45728626.74070127, 30246934.874571692},
      {45734960.40792564, 30253268.54179607},   {45742544.65043529, 30258034.03721344},
      {45750999.16264175, 30260992.39898462},   {45759900, 30261995.282497346}};
  const double mm = 0.0254 / 10000;
  EntityArray a;
  const int n = int(std::size(v));
  for (int i = 0; i < n; ++i) {
    const auto& p = v[i];
    const auto& q = v[(i + 1) % n];
    AddLineToArray(a, p[0] * mm, p[1] * mm, q[0] * mm, q[1] * mm, 1, 0, "GND", 0, false);
  }
  const EntityArray r = Rebuilt(a);
  ASSERT_EQ(std::count_if(r.begin(), r.end(), [](const EntityPtr& e) { return e->IsArc(); }), 2);
  // Every joint meets to the nanometre, at the arcs' ends as their angles give them too.
  const auto end = [](const clsEntity& e, bool start) {
    if (!e.IsArc()) return start ? std::make_pair(e.Xs, e.Ys) : std::make_pair(e.Xe, e.Ye);
    const double angle = start == (e.DirectionArc() > 0) ? e.As_rad : e.Ae_rad;
    return std::make_pair(e.Xc + e.Rc * std::cos(angle), e.Yc + e.Rc * std::sin(angle));
  };
  for (size_t i = 0; i < r.size(); ++i) {
    const auto [x1, y1] = end(*r[i], false);
    const auto [x2, y2] = end(*r[(i + 1) % r.size()], true);
    EXPECT_LT(std::hypot(x1 - x2, y1 - y2), 1e-6) << i;
  }
}

TEST(PolygonTest, NeedsFourSegmentsForAnArc) {
  EntityArray three;
  AddPolygonSides(three, 12, 0, 3);
  const EntityArray r3 = Rebuilt(three);
  ASSERT_EQ(r3.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r3[i], three[i]);
  EntityArray four;
  AddPolygonSides(four, 12, 0, 4);
  const EntityArray r4 = Rebuilt(four);
  ASSERT_EQ(r4.size(), 1u);
  EXPECT_TRUE(r4[0]->IsArc());
  EXPECT_NEAR(r4[0]->As_rad, 0, 1e-3);
  EXPECT_NEAR(r4[0]->Ae_rad, 4 * TwoPi / 12, 1e-3);
}

TEST(PolygonTest, NeverMergesSegmentsOfTwoLoops) {
  EntityArray a;
  AddPolygonSides(a, 12, 0, 3, true, 0);
  AddPolygonSides(a, 12, 3, 3, true, 1);
  const EntityArray r = Rebuilt(a);
  EXPECT_EQ(r.size(), 6u);
}

TEST(PolygonTest, KeepsSquaresRectanglesAndOctagonsAsLines) {
  EntityArray square;
  AddPolygonSides(square, 4, 0, 4);
  EntityArray turned;  // a square listed from the corner at 45 degrees
  for (int k = 0; k < 4; ++k) {
    const double a0 = Pi / 4 + k * HalfPi, a1 = a0 + HalfPi;
    AddLineToArray(turned, 5 * std::cos(a0), 5 * std::sin(a0), 5 * std::cos(a1), 5 * std::sin(a1),
                   1, 0, "", 0, false);
  }
  EntityArray octagon;
  AddPolygonSides(octagon, 8, 0, 8);
  EntityArray rect;
  AddLineToArray(rect, 0, 0, 4, 0, 1, 0, "", 0, false);
  AddLineToArray(rect, 4, 0, 4, 2, 1, 0, "", 0, false);
  AddLineToArray(rect, 4, 2, 0, 2, 1, 0, "", 0, false);
  AddLineToArray(rect, 0, 2, 0, 0, 1, 0, "", 0, false);
  for (const EntityArray* a : {&square, &turned, &octagon, &rect}) {
    const EntityArray r = Rebuilt(*a);
    ASSERT_EQ(r.size(), a->size());
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], (*a)[i]) << a->size() << "/" << i;
  }
  // A nine-gon turns by 40 degrees a side: a tessellated circle.
  EntityArray nine;
  AddPolygonSides(nine, 9, 0, 9);
  ASSERT_EQ(Rebuilt(nine).size(), 1u);
}

TEST(PolygonTest, KeepsTheRingOfTwoPointsAsItsTwoLines) {
  // There and back again along one slanted line: no arc, and nothing thrown.
  EntityArray ring;
  AddLineToArray(ring, 20, 30, 30, 35, 1, 0, "", 0, false);
  AddLineToArray(ring, 30, 35, 20, 30, 1, 0, "", 0, false);
  EntityArray r;
  ASSERT_NO_THROW(r = Rebuilt(ring));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], ring[0]);
  EXPECT_EQ(r[1], ring[1]);
}

// Coordinates so large that the squares of their differences overflow give no centre or radius
// to carry: the segments stay what they are, in either direction, and nothing NaN is made.
TEST(PolygonTest, KeepsSegmentsWhoseArcHasNoFiniteCentreOrRadius) {
  for (bool ccw : {true, false})
    for (const double r : {1e155, 1e200, 1e300}) {
      EntityArray a;
      AddPolygonSides(a, 12, 0, 12, ccw, 0, r, -r, r);
      const EntityArray out = Rebuilt(a);
      ASSERT_EQ(out.size(), a.size()) << r;
      for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(out[i], a[i]) << r << " " << i;
    }
}

TEST(PolygonTest, KeepsSingleEntitiesAndDropsWhatFollowsAnEmptyPlace) {
  EntityArray one;
  AddCircleToArray(one, 0, 0, 1, 1, 0, "", 0);
  const EntityArray r1 = Rebuilt(one);
  ASSERT_EQ(r1.size(), 1u);
  EXPECT_EQ(r1[0], one[0]);
  EntityArray gap;
  AddLineToArray(gap, 0, 0, 1, 0, 1, 0, "", 0, false);
  AddLineToArray(gap, 1, 0, 1, 1, 1, 0, "", 0, false);
  gap.push_back(nullptr);
  auto after = std::make_shared<clsEntity>();
  gap.push_back(after);
  const EntityArray r2 = Rebuilt(gap);
  ASSERT_EQ(r2.size(), 2u);
  EXPECT_EQ(r2[1], gap[1]);
  EntityArray firstEmpty{nullptr, after};
  EXPECT_TRUE(Rebuilt(firstEmpty).empty());
}

TEST(PolygonTest, BoundRectCoversTheOutline) {
  clsPolygon p;
  EntityArray a;
  AddPolygonSides(a, 12, 0, 12);
  p.SetPolyLAC(a);
  double x0, y0, x1, y1;
  p.BoundRect(x0, y0, x1, y1);
  EXPECT_NEAR(x0, 5, 1e-3);
  EXPECT_NEAR(y1, 25, 1e-3);
}
