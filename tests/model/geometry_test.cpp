#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "shell/angles.h"
#include "shell/app_state.h"

TEST(RotatePointTest, TurnsCounterClockwiseAboutTheCentre) {
  double x = 1, y = 0;
  RotatePoint(0, 0, HalfPi, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  x = 3, y = 4;
  RotatePoint(3, 4, 1.0, x, y);  // the centre itself stays
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 4);
  x = 12, y = 20;
  RotatePoint(10, 20, Pi, x, y);
  EXPECT_NEAR(x, 8, 1e-12);
  EXPECT_NEAR(y, 20, 1e-12);
}

TEST(RotatedRectCornersTest, RunsClockwiseFromTheTopLeft) {
  double c[8];
  RotatedRectCorners(0, 0, 2, 1, 0, 5, 7, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  const double want[8] = {0, 1, 2, 1, 2, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(c[i], want[i], 1e-12) << i;
  RotatedRectCorners(0, 0, 2, 1, HalfPi, 0, 0, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  const double turned[8] = {-1, 0, -1, 2, 0, 2, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(c[i], turned[i], 1e-12) << i;
}

TEST(RotatedRectCornersTest, LeavesTheCornersExactlyInPlaceWithoutATurn) {
  // Coordinates finer than 6 decimals: turning them by 0 through the direction angle would move
  // them by its rounding.
  double c[8];
  RotatedRectCorners(0.12345678, 1.98765432, 3.33333333, 4.44444444, 0, 5, 7, c[0], c[1], c[2],
                     c[3], c[4], c[5], c[6], c[7]);
  const double want[8] = {0.12345678, 4.44444444, 3.33333333, 4.44444444,
                          3.33333333, 1.98765432, 0.12345678, 1.98765432};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c[i], want[i]) << i;
}

TEST(DegreeConversionTest, RoundsDegreesToOneDecimal) {
  EXPECT_DOUBLE_EQ(RadToDeg(Pi / 4), 45.0);
  EXPECT_DOUBLE_EQ(RadToDeg(1), 57.3);
  EXPECT_DOUBLE_EQ(DegToRad(180), Pi);
}

TEST(ArcEndPointsTest, TakesAnEndAngleOfZeroAsAFullTurn) {
  double xs, ys, xe, ye, xm, ym, am;
  ArcEndPoints(0, 0, 1, OneAndHalfPi, 0, xs, ys, xe, ye, xm, ym, am);
  EXPECT_NEAR(am, 7 * Pi / 4, 1e-12);
  EXPECT_NEAR(xs, 0, 1e-12);
  EXPECT_NEAR(ys, -1, 1e-12);
  EXPECT_NEAR(xe, 1, 1e-12);
  EXPECT_NEAR(ye, 0, 1e-12);
  EXPECT_NEAR(xm, std::cos(7 * Pi / 4), 1e-12);
  ArcEndPoints(0, 0, 1, HalfPi, Pi / 4, xs, ys, xe, ye, xm, ym, am);
  EXPECT_NEAR(am, 11 * Pi / 8, 1e-12);
}

TEST(VectorAngleTest, IsThePolarAnglePlusAQuarterUnreduced) {
  EXPECT_NEAR(VectorAngle(1, 0, 0, 1), 9 * Pi / 4, 1e-12);
  EXPECT_EQ(VectorAngle(0, 1, 0, 0), Pi);
  EXPECT_EQ(VectorAngle(0, -1, 0, 0), 0);
  EXPECT_EQ(VectorAngle(0, 0, 0, 0), 0);
  EXPECT_EQ(VectorAngle(1, 0, 0, 0), HalfPi);
  EXPECT_EQ(VectorAngle(-1, 0, 0, 0), OneAndHalfPi);
  EXPECT_NEAR(VectorAngle(-1, 1, 0, 0), Pi + Pi / 4, 1e-12);
  EXPECT_NEAR(VectorAngle(-1, -1, 0, 0), OneAndHalfPi + Pi / 4, 1e-12);
}

struct ChordArc {
  double xc, yc, r, as, ae, am;
};

static ChordArc Chord(double x1, double y1, double x2, double y2, double sweep, double dir) {
  ChordArc a{};
  ArcFromChord(x1, y1, x2, y2, sweep, dir, a.xc, a.yc, a.r, a.as, a.ae, a.am);
  return a;
}

TEST(ArcFromChordTest, GivesTheCounterClockwiseArcInBothSenses) {
  const ChordArc ccw = Chord(0, 1, -1, 0, HalfPi, 1);
  EXPECT_NEAR(ccw.xc, 0, 1e-12);
  EXPECT_NEAR(ccw.yc, 0, 1e-12);
  EXPECT_NEAR(ccw.r, 1, 1e-12);
  EXPECT_NEAR(ccw.as, HalfPi, 1e-12);
  EXPECT_NEAR(ccw.ae, Pi, 1e-12);
  EXPECT_NEAR(ccw.am, 3 * Pi / 4, 1e-12);
  // Clockwise: the counter-clockwise arc from (-1, 0) to (0, 1).
  const ChordArc cw = Chord(0, 1, -1, 0, HalfPi, -1);
  EXPECT_NEAR(cw.xc, -1, 1e-12);
  EXPECT_NEAR(cw.yc, 1, 1e-12);
  EXPECT_NEAR(cw.r, 1, 1e-12);
  EXPECT_NEAR(cw.as, OneAndHalfPi, 1e-12);
  EXPECT_NEAR(cw.ae, 0, 1e-12);
  EXPECT_NEAR(cw.am, 7 * Pi / 4, 1e-12);
}

TEST(ArcFromChordTest, RefusesASweepOfZeroOrAFullTurn) {
  EXPECT_THROW(Chord(0, 0, 1, 0, 0, 1), std::domain_error);
  EXPECT_THROW(Chord(0, 0, 1, 0, TwoPi, 1), std::domain_error);
  EXPECT_THROW(Chord(0, 0, 1, 0, 2 * TwoPi, -1), std::domain_error);
  EXPECT_NO_THROW(Chord(0, 0, 1, 0, Pi, 1));
}

TEST(AngleBetweenVectorsTest, GivesTheSweepThroughThreePoints) {
  EXPECT_NEAR(AngleBetweenVectors(1, 0, 0, 1, -1, 0), Pi, 1e-12);
  EXPECT_NEAR(AngleBetweenVectors(-1, 0, 0, 1, 1, 0), Pi, 1e-12);
  // Three consecutive corners of a regular twelve-gon: the arc through them sweeps 60 degrees.
  const double a = TwoPi / 12;
  EXPECT_NEAR(AngleBetweenVectors(1, 0, std::cos(a), std::sin(a), std::cos(2 * a), std::sin(2 * a)),
              2 * a, 1e-9);
  EXPECT_EQ(AngleBetweenVectors(0, 0, 1, 1, 2, 2), 0);  // collinear
}

TEST(PointsOrientationTest, TellsTheTurningSense) {
  EXPECT_EQ(PointsOrientation(1, 0, -1, 0, 0, 1), 1);
  EXPECT_EQ(PointsOrientation(1, 0, -1, 0, 0, -1), -1);
  EXPECT_EQ(PointsOrientation(1, 0, 1, 0, 0, -1), 0);
  EXPECT_EQ(PointsOrientation(0, -1, 0, 1, 1, 0), 1);
  EXPECT_EQ(PointsOrientation(0, -1, 0, 1, -1, 0), -1);
  EXPECT_EQ(PointsOrientation(0, 1, 0, -1, -1, 0), 1);
  EXPECT_EQ(PointsOrientation(-1, 0, 1, 0, 0, -1), 1);
}

struct Extents {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

static Extents ArcBox(double as, double ae, double frameAngle = 0, double cx = 0, double cy = 0) {
  Extents x;
  const double r = 1;
  ArcExtentsInFrame(cx + r * std::cos(as), cy + r * std::sin(as), cx + r * std::cos(ae),
                    cy + r * std::sin(ae), 0, 0, frameAngle, cx, cy, r, x.minX, x.minY, x.maxX,
                    x.maxY);
  return x;
}

TEST(ArcExtentsInFrameTest, TakesTheCircleExtremesTheSweepPasses) {
  const double d = DegToRad(1);
  struct Case {
    double as, ae;
    Extents want;
  } cases[] = {
      // From 350 to 10 degrees: through 0, so max X is the circle's.
      {350 * d, 10 * d, {std::cos(10 * d), -std::sin(10 * d), 1, std::sin(10 * d)}},
      // 10 to 80: no extreme.
      {10 * d, 80 * d, {std::cos(80 * d), std::sin(10 * d), std::cos(10 * d), std::sin(80 * d)}},
      // Quadrant 1 to 2, 2 to 3, 3 to 4 and 4 to 1.
      {Pi / 4, 3 * Pi / 4, {-std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5), 1}},
      {3 * Pi / 4, 5 * Pi / 4, {-1, -std::sqrt(0.5), -std::sqrt(0.5), std::sqrt(0.5)}},
      {5 * Pi / 4, 7 * Pi / 4, {-std::sqrt(0.5), -1, std::sqrt(0.5), -std::sqrt(0.5)}},
      {7 * Pi / 4, Pi / 4, {std::sqrt(0.5), -std::sqrt(0.5), 1, std::sqrt(0.5)}},
      // Quadrant 1 to 4 passes three extremes.
      {Pi / 4, 7 * Pi / 4, {-1, -1, std::sqrt(0.5), 1}},
      // Quadrant 2 to 1 passes three extremes the other way round.
      {3 * Pi / 4, Pi / 4, {-1, -1, 1, std::sqrt(0.5)}},
  };
  for (const Case& c : cases) {
    const Extents x = ArcBox(c.as, c.ae);
    // Points are taken into the frame through directions at 6 decimals.
    EXPECT_NEAR(x.minX, c.want.minX, 1e-6) << c.as << ".." << c.ae;
    EXPECT_NEAR(x.minY, c.want.minY, 1e-6) << c.as << ".." << c.ae;
    EXPECT_NEAR(x.maxX, c.want.maxX, 1e-6) << c.as << ".." << c.ae;
    EXPECT_NEAR(x.maxY, c.want.maxY, 1e-6) << c.as << ".." << c.ae;
  }
}

TEST(ArcExtentsInFrameTest, GivesAnArcOfMoreThanThreeQuartersInOneQuadrantTheWholeCircle) {
  // From 80 to 10 degrees counter-clockwise: everything but the first quadrant's middle.
  const double d = DegToRad(1);
  const Extents x = ArcBox(80 * d, 10 * d, 0, 5, 5);
  EXPECT_NEAR(x.minX, 4, 1e-9);
  EXPECT_NEAR(x.minY, 4, 1e-9);
  EXPECT_NEAR(x.maxX, 6, 1e-9);
  EXPECT_NEAR(x.maxY, 6, 1e-9);
}

TEST(ArcExtentsInFrameTest, MeasuresInTheTurnedFrameAndWidensRunningExtents) {
  // Full circle of radius 1 at (2, 0); in a frame turned by a quarter its centre is at (0, -2).
  Extents x;
  ArcExtentsInFrame(3, 0, 3, 0, 0, 0, HalfPi, 2, 0, 1, x.minX, x.minY, x.maxX, x.maxY);
  EXPECT_NEAR(x.minX, -1, 1e-9);
  EXPECT_NEAR(x.maxX, 1, 1e-9);
  EXPECT_NEAR(x.minY, -3, 1e-9);
  EXPECT_NEAR(x.maxY, -1, 1e-9);
  // A circle centred at the frame centre with all coordinates 0 still is a circle of the frame.
  Extents z;
  ArcExtentsInFrame(0, 0, 0, 0, 0, 0, 0.3, 0, 0, 2, z.minX, z.minY, z.maxX, z.maxY);
  EXPECT_NEAR(z.minX, -2, 1e-12);
  EXPECT_NEAR(z.maxY, 2, 1e-12);
  // A later line only widens.
  LineExtentsInFrame(0, 0, 0, 10, 0, 0, 0, z.minX, z.minY, z.maxX, z.maxY);
  EXPECT_NEAR(z.minX, -2, 1e-12);
  EXPECT_NEAR(z.maxY, 10, 1e-12);
}

TEST(LineExtentsInFrameTest, SetsEmptyExtentsFromTheLineInEitherDirection) {
  Extents x;
  LineExtentsInFrame(5, 1, 2, 4, 0, 0, 0, x.minX, x.minY, x.maxX, x.maxY);
  EXPECT_DOUBLE_EQ(x.minX, 2);
  EXPECT_DOUBLE_EQ(x.maxX, 5);
  EXPECT_DOUBLE_EQ(x.minY, 1);
  EXPECT_DOUBLE_EQ(x.maxY, 4);
  // In a frame centred at (1, 1) turned by a quarter, (1, 3) lies at (2, 0).
  Extents f;
  LineExtentsInFrame(1, 1, 1, 3, 1, 1, HalfPi, f.minX, f.minY, f.maxX, f.maxY);
  EXPECT_NEAR(f.minX, 0, 1e-12);
  EXPECT_NEAR(f.maxX, 2, 1e-12);
  EXPECT_NEAR(f.minY, 0, 1e-12);
  EXPECT_NEAR(f.maxY, 0, 1e-12);
}

TEST(AngleBetweenVectorsTest, ReadsNumberTextsWithEitherDecimalSign) {
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    EXPECT_NEAR(AngleBetweenVectors("1", "0", "0", "1", "-1", "0"), Pi, 1e-12) << sign;
    EXPECT_NEAR(AngleBetweenVectors("0,5", "0", "0", "0.5", "-0.5", "0"), Pi, 1e-12) << sign;
  }
  App().DecimalSign = ".";
}
