#include "model/pour_clearance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/test_support.h"
#include "model/board_model.h"
#include "model/entity_builders.h"

namespace {

PolygonPtr Pour(double x0, double y0, double x1, double y1, const QString& net, double width = 0) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(RectangleOutline(x0, y0, x1, y1));
  p->NetName = net;
  p->LineWidth = width;
  return p;
}

// A component whose placed box is (x0, y0) .. (x1, y1).
ComponentPtr Component(double x0, double y0, double x1, double y1, double side,
                       const QString& net) {
  auto c = std::make_shared<clsComponentPCB>();
  c->X1 = x0, c->Y1 = y1, c->X2 = x1, c->Y2 = y1, c->X3 = x1, c->Y3 = y0, c->X4 = x0, c->Y4 = y0;
  c->SignSide = side;
  c->NetName = net;
  return c;
}

class PourClearanceTest : public ::testing::Test {
 protected:
};

}  // namespace

TEST_F(PourClearanceTest, ComponentNearAPourOfItsSide) {
  Board().PoursTop.push_back(Pour(10, 0, 20, 10, "GND", 0.2));
  struct Case {
    const char* what;
    double x1;  // right edge of the component box (0 .. x1, 2 .. 4)
    double side;
    const char* net;
    double clearance;
    bool hit;
  };
  // The pour box grown by clearance 0.5 + half width 0.1 starts at X = 9.4.
  const Case cases[] = {
      {"overlaps the grown pour", 9.5, 1, "", 0.5, true},
      {"touches the grown pour only", 9.4, 1, "", 0.5, false},
      {"stays away", 9, 1, "", 0.5, false},
      {"same net however close", 15, 1, "GND", 0.5, false},
      {"other net", 9.5, 1, "VCC", 0.5, true},
      {"other side", 15, -1, "", 0.5, false},
      {"no side", 15, 0, "", 0.5, false},
  };
  for (const Case& c : cases) {
    ComponentPtr comp = Component(0, 2, c.x1, 4, c.side, c.net);
    EXPECT_EQ(IntersectionWithPour(c.clearance, comp.get(), nullptr, nullptr), c.hit) << c.what;
  }
  EXPECT_FALSE(IntersectionWithPour(0.5, nullptr, nullptr, nullptr));
}

TEST_F(PourClearanceTest, UncheckedPoursAndEmptyPlacesAreSkipped) {
  Board().PoursBot.push_back(nullptr);
  Board().PoursBot.push_back(Pour(0, 0, 10, 10, ""));
  Board().PoursBot[1]->Checked = false;
  ComponentPtr comp = Component(2, 2, 4, 4, -1, "");
  EXPECT_FALSE(IntersectionWithPour(0, comp.get(), nullptr, nullptr));
  Board().PoursBot[1]->Checked = true;
  EXPECT_TRUE(IntersectionWithPour(0, comp.get(), nullptr, nullptr));
}

TEST_F(PourClearanceTest, TrackIsMeasuredByItsSlotOutline) {
  Board().PoursTop.push_back(Pour(10, 0, 20, 10, "GND"));
  // A 1 mm wide track ending at X = 9.2: its round end reaches 9.7.
  EntityPtr track = LineEntity(0, 5, 9.2, 5);
  track->SetLineWidth(1);
  track->SignSide = 1;
  EXPECT_FALSE(IntersectionWithPour(0.2, nullptr, track.get(), nullptr));
  EXPECT_TRUE(IntersectionWithPour(0.4, nullptr, track.get(), nullptr));
  // An entity without a net reads "No net", which is a net of its own.
  Board().PoursTop[0]->NetName = "No net";
  EXPECT_FALSE(IntersectionWithPour(0.4, nullptr, track.get(), nullptr));
}

TEST_F(PourClearanceTest, PolygonAgainstAPour) {
  Board().PoursBot.push_back(Pour(10, 0, 20, 10, "GND"));
  PolygonPtr poly = Pour(0, 0, 10.5, 5, "SIG");
  poly->SignSide = -1;
  EXPECT_TRUE(IntersectionWithPour(0, nullptr, nullptr, poly.get()));
  poly->NetName = "GND";
  EXPECT_FALSE(IntersectionWithPour(0, nullptr, nullptr, poly.get()));
}

// While the boxes are kept, the answers are those without: a pour given a longer outline is
// measured again, and once the scope ends every pour is measured afresh.
TEST_F(PourClearanceTest, KeptPourBoxesGiveTheAnswersOfMeasuredOnes) {
  Board().PoursTop.push_back(Pour(10, 0, 20, 10, "GND"));
  clsPolygon& pour = *Board().PoursTop[0];
  ComponentPtr near = Component(0, 2, 9.9, 4, 1, "");
  ComponentPtr far = Component(0, 2, 5, 4, 1, "");
  {
    const PourBoxesKept kept;
    const PourBoxesKept inner;
    EXPECT_TRUE(IntersectionWithPour(0.5, near.get(), nullptr, nullptr));
    EXPECT_FALSE(IntersectionWithPour(0.5, far.get(), nullptr, nullptr));
    EntityArray twoLoops = RectangleOutline(10, 0, 20, 10);
    for (const EntityPtr& e : RectangleOutline(3, 0, 4, 1)) twoLoops.push_back(e);
    pour.SetPolyLAC(twoLoops);
    EXPECT_TRUE(IntersectionWithPour(0.5, far.get(), nullptr, nullptr));
  }
  pour.SetPolyLAC(RectangleOutline(30, 0, 40, 10));
  EXPECT_FALSE(IntersectionWithPour(0.5, near.get(), nullptr, nullptr));
  EXPECT_FALSE(IntersectionWithPour(0.5, far.get(), nullptr, nullptr));
}

TEST_F(PourClearanceTest, CutoutOverlapsOnlyCheckedFilledPolygons) {
  PolygonArray polygons = {nullptr, Pour(0, 0, 10, 10, ""), Pour(20, 0, 30, 10, "")};
  PolygonPtr cut = Pour(8, 2, 12, 4, "");
  cut->IsCoutout = true;
  EXPECT_TRUE(IntersectionCutPolyWithPolys(polygons, cut.get()));
  polygons[1]->Checked = false;
  EXPECT_FALSE(IntersectionCutPolyWithPolys(polygons, cut.get()));
  polygons[1]->Checked = true;
  polygons[1]->IsCoutout = true;
  EXPECT_FALSE(IntersectionCutPolyWithPolys(polygons, cut.get()));
  PolygonPtr touching = Pour(30, 2, 32, 4, "");
  EXPECT_FALSE(IntersectionCutPolyWithPolys(polygons, touching.get()));
  EXPECT_FALSE(IntersectionCutPolyWithPolys(polygons, nullptr));
  EXPECT_FALSE(IntersectionCutPolyWithPolys({}, cut.get()));
}

TEST(EntitiesExtentsInFrameTest, TellsACircleFromARectangle) {
  const double pi = std::acos(-1.0);
  struct Case {
    const char* what;
    EntityArray items;
    double radius, width, height;
    bool round;
  };
  auto circle = std::make_shared<clsEntity>();
  circle->Xc = 5, circle->Yc = 5, circle->Rc = 2;
  circle->Xs = circle->Xe = 7, circle->Ys = circle->Ye = 5;
  const Case cases[] = {
      {"one circle", {circle}, 2, 4, 4, true},
      {"two half circles",
       {ArcEntity(5, 5, 2, 0, pi), ArcEntity(5, 5, 2, pi, 2 * pi)},
       2,
       4,
       4,
       true},
      {"4 x 3 rectangle", RectangleOutline(3, 3, 7, 6), 0, 4, 3, false},
      {"slot of two arcs and lines",
       {LineEntity(4, 3, 6, 3), ArcEntity(6, 4, 1, -pi / 2, pi / 2), LineEntity(6, 5, 4, 5),
        ArcEntity(4, 4, 1, pi / 2, 3 * pi / 2)},
       0,
       4,
       2,
       false},
  };
  for (const Case& c : cases) {
    double radius, minX, minY, maxX, maxY, width, height;
    bool round = false;
    EntitiesExtentsInFrame(c.items, 5, 5, 0, radius, minX, minY, maxX, maxY, round, width, height);
    EXPECT_DOUBLE_EQ(radius, c.radius) << c.what;
    EXPECT_DOUBLE_EQ(width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(height, c.height) << c.what;
    EXPECT_EQ(round, c.round) << c.what;
  }
  // Turned a quarter turn, the rectangle's frame extents swap width and height.
  double radius, minX, minY, maxX, maxY, width, height;
  bool round = true;  // left as passed: no arc or circle
  EntitiesExtentsInFrame(RectangleOutline(3, 3, 7, 6), 5, 4.5, pi / 2, radius, minX, minY, maxX,
                         maxY, round, width, height);
  EXPECT_DOUBLE_EQ(width, 3);
  EXPECT_DOUBLE_EQ(height, 4);
  EXPECT_TRUE(round);
  EXPECT_EQ(radius, 0);
}

TEST(EntitiesMidPointTest, HalfwayFromTheStartOfOneToTheEndOfTheOther) {
  EntityPtr a = LineEntity(0, 0, 5, 5);
  EntityPtr b = LineEntity(7, 7, 10, 4);
  double x, y;
  EntitiesMidPoint(*a, *b, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 2);
}
