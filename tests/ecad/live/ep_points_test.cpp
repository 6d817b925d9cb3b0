// Points arrays into lines, arcs and circles, and pads of pins and vias.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ecad/live/ep_fixture.h"
#include "shell/angles.h"

namespace {

constexpr double kPi = std::numbers::pi;

EntityArray Convert(const EpPointsArray& pts, double originX = 0, double originY = 0) {
  EntityArray out;
  LinArcFromPointsArray(pts, out, 1, 0.2, "R1", "N1", 3, originX, originY);
  return out;
}

}  // namespace

TEST(ExpeditionPoints, LinesArcsAndCirclesFromTheThreeRows) {
  struct Case {
    const char* what;
    EpPointsArray points;
    int entities;
    bool isArc, isCircle;
    double as, ae;  // stored angles of the first entity (arcs)
  } cases[] = {
      {"two points give a line", {{0, 0, 0}, {10, 0, 0}}, 1, false, false, 0, 0},
      {"clockwise arc: As is the end point's angle",
       {{10, 0, 0}, {0, 0, 10}, {0, 10, 0}},
       1,
       true,
       false,
       kPi / 2,
       0},
      {"counter-clockwise arc: As is the start point's angle",
       {{0, 10, 0}, {0, 0, -10}, {-10, 0, 0}},
       1,
       true,
       false,
       kPi / 2,
       kPi},
      {"start at angle 0, counter-clockwise",
       {{10, 0, 0}, {0, 0, -10}, {0, 10, 0}},
       1,
       true,
       false,
       0,
       kPi / 2},
      {"same start and end give a circle",
       {{10, 0, 0}, {0, 0, 10}, {10, 0, 0}},
       1,
       false,
       true,
       0,
       0},
      {"arc then line",
       {{10, 0, 0}, {0, 0, -10}, {0, 10, 0}, {0, 20, 0}},
       2,
       true,
       false,
       0,
       kPi / 2},
      {"one point gives nothing", {{1, 1, 0}}, 0, false, false, 0, 0},
      {"a repeated point gives no line of length 0",
       {{1, 1, 0}, {1, 1, 0}, {5, 1, 0}},
       1,
       false,
       false,
       0,
       0},
  };
  for (const Case& c : cases) {
    const EntityArray e = Convert(c.points);
    ASSERT_EQ(static_cast<int>(e.size()), c.entities) << c.what;
    if (!c.entities) continue;
    const clsEntity& first = *e[0];
    EXPECT_EQ(first.IsArc(), c.isArc) << c.what;
    EXPECT_EQ(first.IsCircle(), c.isCircle) << c.what;
    EXPECT_EQ(first.SignSide, 1) << c.what;
    EXPECT_EQ(first.RefDes, "R1") << c.what;
    EXPECT_EQ(first.NetName(), "N1") << c.what;
    EXPECT_EQ(first.LoopNumber, 3) << c.what;
    EXPECT_EQ(first.LineWidth(), 0.2) << c.what;
    if (c.isArc) {
      EXPECT_NEAR(first.As_rad, c.as, 1e-12) << c.what;
      EXPECT_NEAR(first.Ae_rad, c.ae, 1e-12) << c.what;
      // Start and end as they stand in the array, never swapped.
      EXPECT_EQ(first.Xs, c.points[0].x) << c.what;
      EXPECT_EQ(first.Ye, c.points[2].y) << c.what;
      // The middle point lies on the arc halfway between its angles.
      double ae = first.Ae_rad;
      if (ae == 0) ae = 2 * kPi;
      if (first.As_rad > ae) ae += 2 * kPi;
      const double m = (first.As_rad + ae) / 2;
      EXPECT_NEAR(first.Xm, first.Xc + first.Rc * std::cos(m), 1e-9) << c.what;
      EXPECT_NEAR(first.Ym, first.Yc + first.Rc * std::sin(m), 1e-9) << c.what;
    }
    if (c.isCircle) {
      EXPECT_EQ(first.Xs, 0);
      EXPECT_EQ(first.Xe, 0);
      EXPECT_EQ(first.Rc, 10);
    }
    if (c.entities == 2) {
      EXPECT_EQ(e[1]->Xs, 0) << c.what;  // the line starts at the arc's end
      EXPECT_EQ(e[1]->Ys, 10) << c.what;
      EXPECT_EQ(e[1]->Ye, 20) << c.what;
    }
  }
  // The origin is subtracted from every point, centre included.
  const EntityArray shifted = Convert({{110, 50, 0}, {100, 50, 10}, {100, 60, 0}}, 100, 50);
  EXPECT_EQ(shifted[0]->Xc, 0);
  EXPECT_EQ(shifted[0]->Xs, 10);
  EXPECT_EQ(shifted[0]->Ye, 10);
}

TEST(ExpeditionPoints, AnArcCentreAsTheLastPointIsReportedWithoutReadingPastTheEnd) {
  EntityArray e;
  e.push_back(nullptr);  // an empty place is filled first
  LinArcFromPointsArray({{0, 0, 0}, {10, 0, 0}, {10, 5, 5}}, e, 0, 0, "", "", 0, 0, 0);
  ASSERT_EQ(e.size(), 1u);  // the line; the unfinished arc is dropped
  EXPECT_TRUE(e[0]->IsLine());
  ASSERT_EQ(ShownMessages().size(), 1);
  EXPECT_TRUE(ShownMessages()[0].startsWith("LinArcFromPointsArray:\r\r"));
}

TEST(ExpeditionPads, PadsOfTheOuterLayersWithTheirShapes) {
  EpFixture f;
  f.Open(R"EP(design layers=4
board-outline points="0 0 0; 100 0 0; 100 100 0; 0 100 0; 0 0 0"
via x=10 y=10 net=V
  pad layer=1 rotation=0 circle="10 10 0.25"
  pad layer=2 rotation=0 circle="10 10 0.25"
  pad layer=4 rotation=0 circle="10 10 0.25"
via x=20 y=10 net=V
  pad layer=1 rotation=0 circle="20 10 0"
component refdes=J1 part=P cell=C id=1 side=1 x=50 y=50 rotation=0
  placement height=1 under=0 rect="40 40 60 60"
  pin name=1 x=45 y=50 net=A
    hole diameter=1
    pad layer=1 rotation=0 circle="45.5 50.5 1"
    pad layer=3 rotation=0 rect="44 49 46 51"
    pad layer=4 rotation=0.5 rect="44 49 48 51"
  pin name=2 x=55 y=50 net=B
    pad layer=1 rotation=0 rect="54 49 56 52"
  pin name=3 x=58 y=50 net=C
    pad layer=1 rotation=0 rect="58 50 58 52"
)EP");
  f.Read();
  const BoardModel& b = f.board;
  // Via pads: top and last layer, a zero circle passed over.
  ASSERT_EQ(b.VPadsTop.size(), 1u);
  ASSERT_EQ(b.VPadsBot.size(), 1u);
  EXPECT_TRUE(b.VPadsTop[0]->IsCircle);
  EXPECT_EQ(b.VPadsTop[0]->PadLenX0, 0.5);
  EXPECT_EQ(b.VPadsTop[0]->RefDes, "Board Via Pads");
  EXPECT_EQ(b.VPadsTop[0]->NetName, "V");
  // Pin 1: a round top pad moves the pin's position to the circle's centre, and the bottom pad
  // that follows is measured about that position; the inner pad is left out.
  ASSERT_EQ(b.CPadsTop.size(), 2u);  // pins 1 and 2; pin 3 has zero width
  ASSERT_EQ(b.CPadsBot.size(), 1u);
  ComponentPtr pin1, pin2;
  for (const ComponentPtr& p : b.CPadsTop) (p->PinNumber == u"1" ? pin1 : pin2) = p;
  ASSERT_TRUE(pin1 && pin2);
  EXPECT_TRUE(pin1->IsCompPad());
  EXPECT_EQ(pin1->PadLenX0, 2);
  EXPECT_EQ(pin1->PadHoleDiam, 1);
  EXPECT_EQ(pin1->NetName, "A");
  EXPECT_EQ(pin1->RefDes, "J1");
  const ComponentPtr bottom = b.CPadsBot[0];
  EXPECT_EQ(bottom->Xc, 45.5);
  EXPECT_EQ(bottom->Yc, 50.5);
  EXPECT_EQ(bottom->RotationAng, 0.5);
  EXPECT_FALSE(bottom->IsCircle);
  EXPECT_EQ(bottom->PadHoleDiam, 1);
  // A single-layer pad: top only, at the centre of its pin's extents, without hole.
  EXPECT_EQ(pin2->Xc, 55);
  EXPECT_EQ(pin2->Yc, 50.5);
  EXPECT_EQ(pin2->PadLenX0, 2);
  EXPECT_EQ(pin2->PadLenY0, 3);
  EXPECT_EQ(pin2->PadHoleDiam, 0);
}
