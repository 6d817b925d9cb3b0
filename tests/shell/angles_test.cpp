#include "shell/angles.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AngleConstantsTest, AreDerivedFromFourArctanOne) {
  EXPECT_EQ(Pi, 4 * std::atan(1.0));
  EXPECT_EQ(HalfPi, Pi * 0.5);
  EXPECT_EQ(QuarterPi, Pi * 0.25);
  EXPECT_EQ(PiOver13, Pi / 13);
  EXPECT_EQ(OneAndHalfPi, Pi * 1.5);
  EXPECT_EQ(TwoPi, Pi + Pi);
  EXPECT_EQ(ThreePi, Pi * 3);
  EXPECT_EQ(RadToDegFactor, 180 / Pi);
  EXPECT_EQ(DegToRadFactor, Pi / 180);
}

struct AngleCase {
  double in;
  double out;
};

TEST(MirrorAngleTest, MirrorsAcrossTheVerticalAxis) {
  const AngleCase cases[] = {
      {0, Pi},
      {Pi, 0},
      {TwoPi, Pi},
      {HalfPi, HalfPi},
      {0.25, Pi - 0.25},
      {4.0, ThreePi - 4.0},
      {7.0, Pi - (7.0 - TwoPi)},  // above one turn: reduced once first
      {3.14159, 0},               // within 0.00005 of Pi
      {0.00004, Pi},              // within 0.00005 of 0
      {TwoPi - 0.00001, Pi},
      {OneAndHalfPi, OneAndHalfPi},
  };
  for (const AngleCase& c : cases) EXPECT_NEAR(MirrorAngle(c.in), c.out, 1e-12) << c.in;
}

TEST(MirrorAngleTest, BringsNegativeAndVeryLargeAnglesIntoOneTurn) {
  // -0.25 is the direction 2Pi - 0.25; mirrored it points to Pi + 0.25.
  EXPECT_NEAR(MirrorAngle(-0.25), Pi + 0.25, 1e-12);
  EXPECT_NEAR(MirrorAngle(-HalfPi), OneAndHalfPi, 1e-12);
  EXPECT_NEAR(MirrorAngle(-Pi), 0, 1e-12);
  // Above 4Pi: the same direction as 0.5.
  EXPECT_NEAR(MirrorAngle(0.5 + 3 * TwoPi), Pi - 0.5, 1e-9);
  for (double a = -20; a < 20; a += 0.37) {
    const double m = MirrorAngle(a);
    EXPECT_GE(m, 0) << a;
    EXPECT_LE(m, TwoPi) << a;
    // x becomes -x, y stays.
    EXPECT_NEAR(std::cos(m), -std::cos(a), 1e-9) << a;
    EXPECT_NEAR(std::sin(m), std::sin(a), 1e-9) << a;
  }
}

TEST(ReverseAngleTest, MirrorsAcrossTheHorizontalAxis) {
  EXPECT_DOUBLE_EQ(ReverseAngle(HalfPi), OneAndHalfPi);
  EXPECT_DOUBLE_EQ(ReverseAngle(0), TwoPi);
  EXPECT_DOUBLE_EQ(ReverseAngle(TwoPi), 0);
}

struct Corners {
  double x[4];
  double y[4];
};

static Corners CornersOf(double w, double h, double rot, double xc, double yc) {
  Corners c{};
  RectCorners(w, h, rot, xc, yc, c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[3], c.y[3]);
  return c;
}

static void ExpectCorners(const Corners& c, const Corners& want) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c.x[i], want.x[i], 1e-12) << "corner " << i + 1;
    EXPECT_NEAR(c.y[i], want.y[i], 1e-12) << "corner " << i + 1;
  }
}

TEST(RectCornersTest, RunsCounterClockwiseFromTheLowerRight) {
  ExpectCorners(CornersOf(2, 1, 0, 0, 0), {{1, 1, -1, -1}, {-0.5, 0.5, 0.5, -0.5}});
  ExpectCorners(CornersOf(2, 1, 0, 10, 20), {{11, 11, 9, 9}, {19.5, 20.5, 20.5, 19.5}});
  // A quarter turn: lower right goes to upper right, and so on.
  ExpectCorners(CornersOf(2, 1, HalfPi, 0, 0), {{0.5, -0.5, -0.5, 0.5}, {1, 1, -1, -1}});
}

TEST(RectCornersTest, ZeroSizesGiveZerosOrASegment) {
  ExpectCorners(CornersOf(0, 0, 1.0, 5, 5), {{0, 0, 0, 0}, {0, 0, 0, 0}});
  // A zero width is the vertical segment through the centre, corners in the usual order.
  ExpectCorners(CornersOf(0, 2, 0, 3, 4), {{3, 3, 3, 3}, {3, 5, 5, 3}});
  ExpectCorners(CornersOf(2, 0, 0, 3, 4), {{4, 4, 2, 2}, {4, 4, 4, 4}});
}

TEST(LineAngleTest, CoversAllNineCases) {
  const double t = std::atan(0.5);
  struct Case {
    double x, y, want;
  } cases[] = {
      {2, 0, 0},
      {2, 1, t},
      {2, -1, TwoPi - t},
      {0, 1, HalfPi},
      {0, -2, OneAndHalfPi},
      {-2, 1, Pi - t},
      {-2, 0, Pi},
      {-2, -1, Pi + t},
      {0, 0, 0},
      {1, 1, Pi / 4},
      {-1, -1, 5 * Pi / 4},
      {1, 0.0000004, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LineAngle(c.x, c.y, 0, 0), c.want, 1e-12) << c.x << "," << c.y;
  EXPECT_NEAR(LineAngle(11, 21, 10, 20), Pi / 4, 1e-12);
  EXPECT_EQ(LineAngle(0.0000004, 5, 0, 0), HalfPi);  // plumb after rounding
}

TEST(SnapAngleToRightAngleTest, SnapsToTheNearestQuarterWithBoundariesGoingUp) {
  const AngleCase cases[] = {
      {0, 0},
      {0.78, 0},
      {QuarterPi, HalfPi},
      {0.75 * Pi, Pi},
      {1.25 * Pi, OneAndHalfPi},
      {1.75 * Pi, 0},
      {5.6, 0},
      {TwoPi, 0},
      {-0.1, 0},
      {7.0, 0},
      {Pi, Pi},
      {HalfPi, HalfPi},
  };
  for (const AngleCase& c : cases) EXPECT_EQ(SnapAngleToRightAngle(c.in), c.out) << c.in;
}
