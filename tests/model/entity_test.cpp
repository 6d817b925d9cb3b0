#include "model/entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "model/entity_builders.h"
#include "model/pour_clearance.h"
#include "shell/angles.h"
#include "shell/app_state.h"

class EntityTest : public ::testing::Test {
 protected:
};

TEST_F(EntityTest, TakesIdentifiersFromOneRunningCounter) {
  clsEntity a;
  clsEntity b;
  EXPECT_EQ(a.ItemId, "0");
  EXPECT_EQ(b.ItemId, "1");
  EXPECT_EQ(NextObjectID(), "2");
  ObjectIds().reset();
  EXPECT_EQ(clsEntity().ItemId, "0");
}

TEST_F(EntityTest, CounterRefusesToPassTheLargest32BitValue) {
  ObjectIds().ObjectIdCounter = 2147483646;
  EXPECT_EQ(NextObjectID(), "2147483646");
  EXPECT_THROW(NextObjectID(), std::overflow_error);
}

TEST_F(EntityTest, StartsWithTheCreationDefaults) {
  clsEntity e;
  EXPECT_TRUE(e.Checked);
  EXPECT_EQ(e.TagLong, -1);
  EXPECT_EQ(e.LoopNumber, 0);
  EXPECT_EQ(e.EndStyle, clsEntity::END_ROUND);
  EXPECT_EQ(e.HoleDiam, 0);
  EXPECT_FALSE(e.IsCrcleOutline);
  EXPECT_EQ(e.LineWidth(), 0);
  EXPECT_FALSE(e.IsLine() || e.IsArc() || e.IsCircle() || e.IsText());
}

// Value copies of the shared builders: these tests change fields of their own entity.
static clsEntity Line(double xs, double ys, double xe, double ye) {
  return *LineEntity(xs, ys, xe, ye);
}
static clsEntity Arc(double xc, double yc, double r, double as, double ae) {
  return *ArcEntity(xc, yc, r, as, ae);
}

TEST_F(EntityTest, KindFollowsRadiusEndsAndText) {
  clsEntity tiny = Line(0, 0, 0.0000004, 0);
  EXPECT_FALSE(tiny.IsLine());  // ends equal at 6 decimals
  tiny.Rc = 2;
  EXPECT_TRUE(tiny.IsCircle());
  EXPECT_FALSE(tiny.IsArc());
  clsEntity line = Line(0, 0, 1, 0);
  EXPECT_TRUE(line.IsLine());
  EXPECT_FALSE(line.IsArc() || line.IsCircle() || line.IsText());
  clsEntity text = Line(0, 0, 1, 0);
  text.Text = "R1";
  EXPECT_TRUE(text.IsText());
  EXPECT_FALSE(text.IsLine());
  text.Rc = 1;
  EXPECT_TRUE(text.IsText() && text.IsArc());
}

TEST_F(EntityTest, NetNameFallsBackByKind) {
  clsEntity e = Line(0, 0, 1, 0);
  EXPECT_EQ(e.NetName(), "No net");
  e.Text = "X";
  EXPECT_EQ(e.NetName(), "Текст");
  e.SetNetName("GND");
  EXPECT_EQ(e.NetName(), "GND");
  EXPECT_EQ(e.mNetName, "GND");
}

TEST_F(EntityTest, LineWidthOfAThickArcIsLimited) {
  clsEntity e;
  e.Rc = 1;
  const struct { double stored, read; } cases[] = {{2, 1.8}, {1.9, 1.9}, {2.4, 1.8}, {0.5, 0.5}};
  for (const auto& c : cases) {
    e.SetLineWidth(c.stored);
    EXPECT_DOUBLE_EQ(e.LineWidth(), c.read) << c.stored;
  }
  e.Rc = 0;
  e.SetLineWidth(5);
  EXPECT_EQ(e.LineWidth(), 5);
}

TEST_F(EntityTest, MeasuresLinesArcsAndCircles) {
  EXPECT_DOUBLE_EQ(Line(-1, 0, 1, 0).LenghtDbl(), 2);
  EXPECT_DOUBLE_EQ(Line(0, 0, 3, 4).DistBetweenEnds(), 5);
  clsEntity quarter = Arc(0, 0, 2, 0, HalfPi);
  EXPECT_NEAR(quarter.LenghtDbl(), Pi, 1e-12);
  EXPECT_EQ(quarter.DirectionArc(), 1);
  EXPECT_NEAR(quarter.DistBetweenEnds(), 2 * std::sqrt(2.0), 1e-12);
  clsEntity circle;
  circle.Rc = 1;
  EXPECT_DOUBLE_EQ(circle.LenghtDbl(), TwoPi);
  EXPECT_EQ(circle.DistBetweenEnds(), 0);
  clsEntity text;
  text.Text = "A";
  EXPECT_EQ(text.LenghtDbl(), 0);
}

TEST_F(EntityTest, MeasuresAnArcThroughAngleZeroByItsTrueSweep) {
  // From 6 rad counter-clockwise through 0 to 1 rad: a sweep of 1 + 2Pi - 6.
  clsEntity a = Arc(0, 0, 1, 6, 1);
  EXPECT_NEAR(a.LenghtDbl(), 1 + TwoPi - 6, 1e-12);
  // The same arc listed from its end (a reversed arc) has the same length.
  std::swap(a.Xs, a.Xe);
  std::swap(a.Ys, a.Ye);
  EXPECT_EQ(a.DirectionArc(), -1);
  EXPECT_NEAR(a.LenghtDbl(), 1 + TwoPi - 6, 1e-12);
}

TEST_F(EntityTest, SignedSweepFollowsTheListedDirection) {
  clsEntity a = Arc(0, 0, 1, 1, 2);
  EXPECT_DOUBLE_EQ(a.Ac_rad(), 1);
  std::swap(a.Xs, a.Xe);
  std::swap(a.Ys, a.Ye);
  EXPECT_DOUBLE_EQ(a.Ac_rad(), -1);
}

TEST_F(EntityTest, LineCoefficientsDescribeTheLine) {
  const clsEntity e = Line(1, 2, 4, 6);
  for (double t : {0.0, 0.5, 2.0}) {
    const double x = 1 + 3 * t, y = 2 + 4 * t;
    EXPECT_NEAR(e.CoefA() * x + e.CoefB() * y + e.CoefC(), 0, 1e-12);
  }
}

TEST_F(EntityTest, MiddleAngleAllowsForAnArcThroughZero) {
  clsEntity e;
  e.As_rad = 6;
  e.Ae_rad = 1;
  EXPECT_DOUBLE_EQ(e.Am_rad(), (7 - TwoPi) / 2);
  e.As_rad = 1;
  e.Ae_rad = 2;
  EXPECT_DOUBLE_EQ(e.Am_rad(), 1.5);
}

TEST_F(EntityTest, DiameterAndLengthTextsUseTheFewestDecimals) {
  App().DecimalSign = ".";
  clsEntity e;
  const struct {
    double rc;
    const char* text;
  } diam[] = {{0, ""},
              {-1, ""},
              {0.004, "  D = 0.01 мм"},
              {1.25, "  D = 2.5 мм"},
              {0.4, "  D = 0.8 мм"},
              {0.02, "  D = 0.04 мм"},
              {5, "  D = 10.0 мм"}};
  for (const auto& c : diam) {
    e.Rc = c.rc;
    EXPECT_EQ(e.DiamStr(), QString::fromUtf8(c.text)) << c.rc;
  }
  EXPECT_EQ(Line(0, 0, 10, 0).LenghtStr(), QString::fromUtf8("  L = 10.00 мм"));
  EXPECT_EQ(Line(0, 0, 0.001, 0).LenghtStr(), QString::fromUtf8("  L = 0.001 мм"));
  clsEntity text;
  text.Text = "A";
  EXPECT_EQ(text.LenghtStr(), "");
  App().DecimalSign = ",";
  e.Rc = 1.25;
  EXPECT_EQ(e.DiamStr(), QString::fromUtf8("  D = 2,5 мм"));
  App().DecimalSign = ".";
}

TEST_F(EntityTest, DiameterTextOfAVanishingRadiusEnds) {
  clsEntity e;
  e.Rc = 1e-30;
  EXPECT_EQ(e.DiamStr(), QString::fromUtf8("  D = 0.0000000000 мм"));
  e.Rc = 4e-10;  // 8e-10 is not 0 at 9 decimals
  EXPECT_EQ(e.DiamStr(), QString::fromUtf8("  D = 0.000000001 мм"));
}

TEST_F(EntityTest, TextForExtrNameCollapsesLinesAndBlanks) {
  clsEntity e;
  e.Text = "A\r\n  B ";
  e.ItemId = "17";
  EXPECT_EQ(e.TextForExtrName(), "\"A B\" id 17");
  e.Text = "  x\r\n\r\ny  ";
  EXPECT_EQ(e.TextForExtrName(), "\"x y\" id 17");
}

TEST_F(EntityTest, AngleQuadrantPutsBoundariesAsRounded) {
  const struct {
    double a;
    int q;
  } cases[] = {{0, 1}, {HalfPi, 1}, {Pi, 3}, {OneAndHalfPi, 4}, {TwoPi, 4}, {-0.1, 0}, {7, 0},
               {2, 2}, {4, 3},      {5, 4}};
  for (const auto& c : cases) EXPECT_EQ(clsEntity::AngleQuadrant(c.a), c.q) << c.a;
}

struct Box {
  double minX, minY, maxX, maxY;
};

static Box BoxOf(const clsEntity& e) {
  Box b{};
  e.BoundRect(b.minX, b.minY, b.maxX, b.maxY);
  return b;
}

TEST_F(EntityTest, BoundRectOfArcsTakesThePassedExtremes) {
  const double h = std::sqrt(0.5);
  const struct {
    double as, ae;
    Box want;
  } cases[] = {
      {0, HalfPi, {0, 0, 1, 1}},
      {Pi / 4, 3 * Pi / 4, {-h, h, h, 1}},
      {3 * Pi / 4, Pi / 4, {-1, -1, 1, h}},  // quadrant 2 to 1
      {7 * Pi / 4, Pi / 4, {h, -h, 1, h}},   // quadrant 4 to 1
      {Pi / 4, 7 * Pi / 4, {-1, -1, h, 1}},  // quadrant 1 to 4
      {1.0, 0.5, {-1, -1, 1, 1}},            // one quadrant, more than three quarters
      {0.5, 1.0, {std::cos(1.0), std::sin(0.5), std::cos(0.5), std::sin(1.0)}},
  };
  for (const auto& c : cases) {
    const Box b = BoxOf(Arc(0, 0, 1, c.as, c.ae));
    EXPECT_NEAR(b.minX, c.want.minX, 1e-12) << c.as << ".." << c.ae;
    EXPECT_NEAR(b.minY, c.want.minY, 1e-12) << c.as << ".." << c.ae;
    EXPECT_NEAR(b.maxX, c.want.maxX, 1e-12) << c.as << ".." << c.ae;
    EXPECT_NEAR(b.maxY, c.want.maxY, 1e-12) << c.as << ".." << c.ae;
  }
}

TEST_F(EntityTest, BoundRectOfCircles) {
  clsEntity c;
  c.Xc = 2;
  c.Yc = 3;
  c.Rc = 1;
  const Box full = BoxOf(c);  // As = Ae
  EXPECT_EQ(full.minX, 1);
  EXPECT_EQ(full.maxY, 4);
  // Stored with 0 and 2Pi and both ends at one point (here the default 0, 0): a circle, as its
  // own circle test says, and measured as the whole circle.
  c.Ae_rad = TwoPi;
  const Box stored = BoxOf(c);
  EXPECT_EQ(stored.minX, 1);
  EXPECT_EQ(stored.maxX, 3);
  EXPECT_EQ(stored.minY, 2);
  EXPECT_EQ(stored.maxY, 4);
}

// An arc of a whole turn ends where it starts only to the last floating-point steps, and wherever
// the angles come out of a reduction (2Pi, past 2Pi): it is the circle it draws, as the entity's
// own circle test takes it (its ends agree to six decimals), wherever its extents are measured,
// in the board's frame and in a component's turned frame.
TEST_F(EntityTest, AnArcOfAWholeTurnMeasuresAsItsCircle) {
  const struct {
    double as, ae;
  } cases[] = {{0, TwoPi}, {HalfPi, HalfPi + TwoPi}, {1, 1 + TwoPi}, {4, 4 - TwoPi}, {1, 1 + 1e-9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.as << ".." << c.ae);
    const EntityPtr arc = ArcEntity(5, 6, 2, c.as, c.ae);
    ASSERT_TRUE(arc->IsCircle());
    const Box b = BoxOf(*arc);
    EXPECT_NEAR(b.minX, 3, 1e-12);
    EXPECT_NEAR(b.minY, 4, 1e-12);
    EXPECT_NEAR(b.maxX, 7, 1e-12);
    EXPECT_NEAR(b.maxY, 8, 1e-12);
    double radius = 0, minX = 0, minY = 0, maxX = 0, maxY = 0, width = 0, height = 0;
    bool round = false;
    // About (5, 4), a quarter turned back: the centre stands at (2, 0) of the frame.
    EntitiesExtentsInFrame({arc}, 5, 4, HalfPi, radius, minX, minY, maxX, maxY, round, width,
                           height);
    EXPECT_TRUE(round);
    EXPECT_EQ(radius, 2);
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(maxX, 4, 1e-6);
    EXPECT_NEAR(minY, -2, 1e-6);
    EXPECT_NEAR(maxY, 2, 1e-6);
  }
}
