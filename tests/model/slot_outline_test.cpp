#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/entity.h"
#include "model/entity_array.h"
#include "shell/angles.h"

namespace {

clsEntity Line(double xs, double ys, double xe, double ye, double width, int endStyle) {
  clsEntity e;
  e.Xs = xs;
  e.Ys = ys;
  e.Xe = xe;
  e.Ye = ye;
  e.SetLineWidth(width);
  e.EndStyle = endStyle;
  e.SignSide = -1;
  return e;
}

clsEntity Circle(double rc, double width) {
  clsEntity e;
  e.Xc = 2;
  e.Yc = 3;
  e.Rc = rc;
  e.SetLineWidth(width);
  return e;
}

void ExpectPoint(double x, double y, double wx, double wy, const char* what) {
  EXPECT_NEAR(x, wx, 1e-9) << what;
  EXPECT_NEAR(y, wy, 1e-9) << what;
}

void ExpectSegment(const EntityPtr& e, double xs, double ys, double xe, double ye) {
  ASSERT_TRUE(e);
  ExpectPoint(e->Xs, e->Ys, xs, ys, "start");
  ExpectPoint(e->Xe, e->Ye, xe, ye, "end");
}

// Distance of a point from the centre line of an arc (centre, radius, counter-clockwise from
// `as` over `sweep`): radial within the sweep, else to the nearer end.
double DistanceFromArc(double x, double y, double xc, double yc, double r, double as,
                       double sweep) {
  double a = std::fmod(std::atan2(y - yc, x - xc) - as + 2 * TwoPi, TwoPi);
  if (a <= sweep + 1e-12) return std::fabs(std::hypot(x - xc, y - yc) - r);
  const double d1 = std::hypot(x - (xc + r * std::cos(as)), y - (yc + r * std::sin(as)));
  const double d2 =
      std::hypot(x - (xc + r * std::cos(as + sweep)), y - (yc + r * std::sin(as + sweep)));
  return std::min(d1, d2);
}

// The split slot of an arc is one closed chain of lines, each point at half the width from the
// arc's centre line.
void ExpectClosedSlotChain(const EntityArray& out, double xc, double yc, double r, double as,
                           double sweep, double hw) {
  ASSERT_GT(out.size(), 8u);
  for (size_t i = 0; i < out.size(); ++i) {
    ASSERT_TRUE(out[i]);
    EXPECT_TRUE(out[i]->IsLine());
    const EntityPtr& next = out[(i + 1) % out.size()];
    EXPECT_NEAR(out[i]->Xe, next->Xs, 1e-9) << i;
    EXPECT_NEAR(out[i]->Ye, next->Ys, 1e-9) << i;
    EXPECT_NEAR(DistanceFromArc(out[i]->Xs, out[i]->Ys, xc, yc, r, as, sweep), hw, 1e-9) << i;
  }
}

// Every piece of the outline starts where the one before it ends, and an arc's stored ends lie
// where its centre, radius and angles put them (in either order: the inner arc of a strip runs
// against its angles): the outline is closed whichever way a program draws an arc.
void ExpectJointsMeet(const EntityArray& out) {
  EntityArray pieces;
  for (const EntityPtr& p : out)
    if (p) pieces.push_back(p);
  ASSERT_GE(pieces.size(), 2u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const clsEntity& p = *pieces[i];
    const clsEntity& next = *pieces[(i + 1) % pieces.size()];
    EXPECT_NEAR(p.Xe, next.Xs, 1e-12) << i;
    EXPECT_NEAR(p.Ye, next.Ys, 1e-12) << i;
    if (!p.IsArc()) continue;
    const double ax = p.Xc + p.Rc * std::cos(p.As_rad), ay = p.Yc + p.Rc * std::sin(p.As_rad);
    const double bx = p.Xc + p.Rc * std::cos(p.Ae_rad), by = p.Yc + p.Rc * std::sin(p.Ae_rad);
    const bool along = std::hypot(ax - p.Xs, ay - p.Ys) < std::hypot(ax - p.Xe, ay - p.Ye);
    ExpectPoint(ax, ay, along ? p.Xs : p.Xe, along ? p.Ys : p.Ye, "arc start");
    ExpectPoint(bx, by, along ? p.Xe : p.Xs, along ? p.Ye : p.Ys, "arc end");
  }
}

// An Altium arc as the reader makes it: centre, radius and angles in degrees, width in mm.
EntityPtr AltiumArc(double xc, double yc, double r, double startDeg, double endDeg, double width) {
  EntityArray arr;
  AddArcToArray(arr, xc, yc, r, startDeg * Pi / 180, endDeg * Pi / 180, 1, width, "", 0);
  arr[0]->EndStyle = clsEntity::END_ROUND;
  return arr[0];
}

}  // namespace

// A track a few hundredths of a degree off the horizontal (cut from a real board: 847.49 mil
// long, 1.02 mil of rise, 78.74 mil wide) and lines at other slopes: the sides and the round
// caps come from one direction, so each cap meets its sides exactly.
TEST(SlotLACTest, SidesAndCapsOfASlopedStripMeetExactly) {
  const double mil = 0.0254;
  const struct {
    double xs, ys, xe, ye, width;
  } lines[] = {
      {4352.1932 * mil, 5997.8068 * mil, 3504.7075 * mil, 5998.8299 * mil, 78.7402 * mil},
      {0, 0, 10, 0.0001, 2},
      {0, 1, 1, 0, 0.5},
      {3, 2, 3.0001, 12, 1},
      {0, 0, 7, 3, 0.25},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.ys);
    clsEntity e = Line(l.xs, l.ys, l.xe, l.ye, l.width, clsEntity::END_ROUND);
    const EntityArray out = e.SlotLAC();
    ExpectJointsMeet(out);
    // The sides run parallel to the centre line at half the width.
    const double len = std::hypot(l.xe - l.xs, l.ye - l.ys);
    const double cross = (out[0]->Xs - l.xs) * (l.ye - l.ys) - (out[0]->Ys - l.ys) * (l.xe - l.xs);
    EXPECT_NEAR(std::fabs(cross) / len, l.width / 2, 1e-9);
    EXPECT_NEAR(std::hypot(out[0]->Xe - out[0]->Xs, out[0]->Ye - out[0]->Ys), len, 1e-9);
  }
}

// A stroke whose inner edge shrinks below the shortest length to its centre is a disc, or a
// closed sector for a part of a turn, never a ring with an inner arc of no length (which reads
// as a circle without ends). The dot is cut from a real board's silkscreen (radius 5.906 mil,
// width 11.811 mil, 90.4851 to 449.5149 degrees).
TEST(SlotLACTest, AStrokeWithNoInnerEdgeIsADiscOrASector) {
  const double mil = 0.0254;
  const EntityPtr dot = AltiumArc(10, 20, 5.906 * mil, 90.4851, 449.5149, 11.811 * mil);
  EntityArray out = dot->SlotLAC();
  ASSERT_EQ(out.size(), 4u);
  ASSERT_TRUE(out[0]);
  EXPECT_TRUE(out[0]->IsCircle());
  ExpectPoint(out[0]->Xc, out[0]->Yc, 10, 20, "disc centre");
  EXPECT_NEAR(out[0]->Rc, (5.906 + 11.811 / 2) * mil, 1e-9);
  EXPECT_EQ(std::count(out.begin(), out.end(), nullptr), 3);

  // Parts of a turn, round and flat ended, less and more than half of it.
  const struct {
    double startDeg, endDeg;
    int ends;
  } sectors[] = {{0, 90, clsEntity::END_ROUND},
                 {30, 300, clsEntity::END_ROUND},
                 {350, 80, clsEntity::END_ROUND},
                 {0, 90, clsEntity::END_SQUARE},
                 {30, 300, clsEntity::END_NONE}};
  for (const auto& c : sectors) {
    SCOPED_TRACE(c.endDeg);
    // Half the width 0.0002 short of the radius.
    const EntityPtr arc = AltiumArc(1, 2, 0.1, c.startDeg, c.endDeg, 0.1996);
    arc->EndStyle = c.ends;
    out = arc->SlotLAC();
    ExpectJointsMeet(out);
    EXPECT_EQ(std::count(out.begin(), out.end(), nullptr), 1);
    for (const EntityPtr& p : out) {
      if (!p) continue;
      EXPECT_TRUE(p->IsLine() || p->IsArc());
      EXPECT_FALSE(p->IsArc() && p->Rc < kShortestLineMm);
    }
    // The outer edge is the stroke's at the full outer radius.
    const EntityPtr outer = out[1];
    EXPECT_NEAR(outer->Rc, 0.1998, 1e-12);
    ExpectPoint(outer->Xc, outer->Yc, 1, 2, "outer centre");
  }
}

TEST(SlotLACTest, OutlinesAHorizontalLineWithRoundEnds) {
  for (bool reversed : {false, true}) {
    clsEntity e = reversed ? Line(10, 0, 0, 0, 1, clsEntity::END_ROUND)
                           : Line(0, 0, 10, 0, 1, clsEntity::END_ROUND);
    const EntityArray out = e.SlotLAC();
    ASSERT_EQ(out.size(), 4u);
    ExpectSegment(out[0], 0, -0.5, 10, -0.5);
    ExpectSegment(out[1], 10, -0.5, 10, 0.5);
    EXPECT_TRUE(out[1]->IsArc());
    ExpectPoint(out[1]->Xc, out[1]->Yc, 10, 0, "end cap centre");
    EXPECT_EQ(out[1]->Rc, 0.5);
    EXPECT_NEAR(out[1]->As_rad, OneAndHalfPi, 1e-12);
    EXPECT_NEAR(out[1]->Ae_rad, HalfPi, 1e-12);
    ExpectPoint(out[1]->Xm, out[1]->Ym, 10.5, 0, "end cap middle");
    ExpectSegment(out[2], 10, 0.5, 0, 0.5);
    ExpectSegment(out[3], 0, 0.5, 0, -0.5);
    ExpectPoint(out[3]->Xc, out[3]->Yc, 0, 0, "start cap centre");
    EXPECT_NEAR(out[3]->As_rad, HalfPi, 1e-12);
    EXPECT_NEAR(out[3]->Ae_rad, OneAndHalfPi, 1e-12);
    ExpectPoint(out[3]->Xm, out[3]->Ym, -0.5, 0, "start cap middle");
    for (const EntityPtr& p : out) {
      EXPECT_EQ(p->SignSide, -1);
      EXPECT_EQ(p->LineWidth(), 0);
      EXPECT_EQ(p->LoopNumber, 0);
    }
  }
}

TEST(SlotLACTest, NormalisesAVerticalLineToRunUpwards) {
  clsEntity e = Line(0, 5, 0, 0, 1, clsEntity::END_ROUND);
  const EntityArray out = e.SlotLAC();
  ExpectSegment(out[0], 0.5, 0, 0.5, 5);
  EXPECT_NEAR(out[1]->As_rad, 0, 1e-12);  // 2Pi reduced to 0
  EXPECT_NEAR(out[1]->Ae_rad, Pi, 1e-12);
  EXPECT_NEAR(out[3]->As_rad, Pi, 1e-12);
  EXPECT_NEAR(out[3]->Ae_rad, TwoPi, 1e-12);
}

TEST(SlotLACTest, RunsCounterClockwiseAroundADescendingLine) {
  clsEntity e = Line(0, 1, 1, 0, std::sqrt(2.0), clsEntity::END_SQUARE);
  const EntityArray out = e.SlotLAC();
  const double h = 0.5;                         // half width times the sine of 45 degrees
  ExpectSegment(out[0], -h, 1 - h, 1 - h, -h);  // right of the direction (1, -1)
  ExpectSegment(out[2], 1 + h, h, h, 1 + h);
}

TEST(SlotLACTest, FlatEndsAreTheSameAndOnlyNoneCarriesTheHole) {
  clsEntity square = Line(0, 0, 4, 0, 2, clsEntity::END_SQUARE);
  clsEntity none = Line(0, 0, 4, 0, 2, clsEntity::END_NONE);
  none.HoleDiam = 0.8;
  none.Xc = 2;
  none.Yc = 0.25;
  square.HoleDiam = 0.8;
  const EntityArray a = square.SlotLAC();
  const EntityArray b = none.SlotLAC();
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(a[i]->IsLine());
    ExpectSegment(b[i], a[i]->Xs, a[i]->Ys, a[i]->Xe, a[i]->Ye);
  }
  ExpectSegment(a[1], 4, -1, 4, 1);  // cut flat at the end point, not lengthened
  EXPECT_TRUE(b[4]->IsCircle());
  EXPECT_EQ(b[4]->Rc, 0.4);
  ExpectPoint(b[4]->Xc, b[4]->Yc, 2, 0.25, "hole");
}

TEST(SlotLACTest, WidensZeroAndSplitWidths) {
  clsEntity zero = Line(0, 0, 10, 0, 0, clsEntity::END_SQUARE);
  EXPECT_NEAR(zero.SlotLAC()[0]->Ys, -0.05, 1e-12);
  clsEntity one = Line(0, 0, 10, 0, 1, clsEntity::END_SQUARE);
  const EntityArray split = one.SlotLAC(true);
  ASSERT_EQ(split.size(), 4u);  // lines pass unchanged
  EXPECT_NEAR(split[0]->Ys, -0.525, 1e-12);
}

TEST(SlotLACTest, OutlinesRingsAndDiscs) {
  const struct {
    double rc, width, outer, inner;  // inner 0: a disc
  } cases[] = {{1, 0.5, 1.25, 0.75}, {1, 2, 1.9, 0.1}, {1, 1.98, 1.99, 0.01}, {0.005, 0, 0.055, 0}};
  for (const auto& c : cases) {
    clsEntity e = Circle(c.rc, c.width);
    const EntityArray out = e.SlotLAC();
    ASSERT_EQ(out.size(), 4u);
    ASSERT_TRUE(out[0] && out[0]->IsCircle());
    EXPECT_NEAR(out[0]->Rc, c.outer, 1e-12) << c.rc << "/" << c.width;
    ExpectPoint(out[0]->Xc, out[0]->Yc, 2, 3, "centre");
    if (c.inner > 0) {
      ASSERT_TRUE(out[1]);
      EXPECT_NEAR(out[1]->Rc, c.inner, 1e-12) << c.rc << "/" << c.width;
    } else {
      EXPECT_FALSE(out[1]);
    }
    EXPECT_FALSE(out[2]);
    EXPECT_FALSE(out[3]);
  }
}

TEST(SlotLACTest, WritesTheReferencePointAndBox) {
  clsEntity c = Circle(1, 0.5);
  c.SlotLAC();
  EXPECT_EQ(c.Xpic, 2);
  EXPECT_EQ(c.Ypic, 4);
  EXPECT_EQ(c.Xul, 1.5);
  EXPECT_EQ(c.Yul, 3 + 2.5);
  EXPECT_EQ(c.Xlr, 2.5);
  EXPECT_EQ(c.Ylr, 3 + 1.5);
  clsEntity l = Line(10, 0, 0, 0, 1, clsEntity::END_ROUND);  // normalised start (0, 0)
  l.SlotLAC();
  EXPECT_EQ(l.Xpic, 0);
  EXPECT_NEAR(l.Ypic, 0.45, 1e-12);
  EXPECT_NEAR(l.Xul, -0.7, 1e-12);
  EXPECT_NEAR(l.Ylr, -0.7, 1e-12);
  clsEntity t;
  t.Text = "X";
  t.Xs = 3;
  const EntityArray out = t.SlotLAC();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](const EntityPtr& p) { return !p; }));
  EXPECT_EQ(t.Xpic, 3);
  EXPECT_TRUE(t.SlotLAC(true).empty());
}

TEST(SlotLACTest, OutlinesAnArcWithItsCapsAtTheEnds) {
  EntityArray arr;
  double w = 1;
  AddArcToArray(arr, 0, 0, 5, 0, HalfPi, 1, w, "", 0);
  clsEntity& a = *arr[0];
  const EntityArray out = a.SlotLAC();
  ASSERT_EQ(out.size(), 4u);
  ExpectSegment(out[0], 0, 4.5, 4.5, 0);  // inner arc from its end to its start
  EXPECT_EQ(out[0]->Rc, 4.5);
  EXPECT_EQ(out[0]->DirectionArc(), -1);
  ExpectSegment(out[1], 4.5, 0, 5.5, 0);
  ExpectPoint(out[1]->Xc, out[1]->Yc, 5, 0, "start cap centre");
  EXPECT_NEAR(out[1]->As_rad, Pi, 1e-12);
  EXPECT_NEAR(out[1]->Ae_rad, 0, 1e-12);
  ExpectSegment(out[2], 5.5, 0, 0, 5.5);
  ExpectSegment(out[3], 0, 5.5, 0, 4.5);
  ExpectPoint(out[3]->Xc, out[3]->Yc, 0, 5, "end cap centre");
  // The reference point is the arc's own start point.
  EXPECT_NEAR(a.Xpic, 5, 1e-12);
  EXPECT_NEAR(a.Ypic, 0.45, 1e-12);
}

TEST(SlotLACTest, SplitArcSlotIsAClosedChainOnTheSlotBoundary) {
  EntityArray arr;
  double w = 1;
  AddArcToArray(arr, 1, 2, 5, 0.3, 2.0, 1, w, "", 0);
  const EntityArray out = arr[0]->SlotLAC(true);
  ExpectClosedSlotChain(out, 1, 2, 5, 0.3, 1.7, 0.525);

  // The same arc through angle 0, and listed backwards as chaining leaves it.
  EntityArray arr2;
  AddArcToArray(arr2, 0, 0, 3, 5.5, 0.5, 1, w, "", 0);
  std::swap(arr2[0]->Xs, arr2[0]->Xe);
  std::swap(arr2[0]->Ys, arr2[0]->Ye);
  ExpectClosedSlotChain(arr2[0]->SlotLAC(true), 0, 0, 3, 5.5, 0.5 + TwoPi - 5.5, 0.525);

  // A chord arc with a negative sweep (its start point lies at Ae_rad).
  clsEntity chord;
  AddArcToEntity(chord, 0, 1, -1, 0, -90, 0, 0, 0, 0, 0, 0.4);
  ExpectClosedSlotChain(chord.SlotLAC(true), -1, 1, 1, OneAndHalfPi, HalfPi, 0.225);
}

// The centre line is the stroke itself, carrying the stored width and end style: an arc stays
// its arc and a circle its circle (not the chord, nor a line of no length), so that the strip
// grown of it is the stroke's own, and nothing is written into the stroke.
TEST(SlotLAC2Test, IsTheStrokeItselfWhoseStripIsTheStrokes) {
  EntityArray arcs;
  double w = 3;  // read back as 1.8 through the arc limit, but the stored width travels
  AddArcToArray(arcs, 0, 0, 1, 0, Pi, 1, w, "", 0);
  w = 0.4;
  AddArcToArray(arcs, 5, 5, 2, 5.5, 0.5, 1, w, "", 0);  // through angle 0
  arcs[1]->EndStyle = clsEntity::END_SQUARE;
  const clsEntity cases[] = {*arcs[0], *arcs[1], Circle(1, 0.5), Circle(0.005, 0),
                             Line(1, 2, 7.3, 5.1, 0.4, clsEntity::END_NONE)};
  for (const clsEntity& stroke : cases) {
    SCOPED_TRACE(stroke.Rc);
    clsEntity source = stroke;
    const double xpic = source.Xpic;
    const EntityArray out = source.SlotLAC2();
    EXPECT_EQ(source.Xpic, xpic);  // nothing written
    ASSERT_EQ(out.size(), 1u);
    const clsEntity& c = *out[0];
    EXPECT_EQ(c.IsArc(), stroke.IsArc());
    EXPECT_EQ(c.IsCircle(), stroke.IsCircle());
    EXPECT_EQ(c.IsLine(), stroke.IsLine());
    EXPECT_EQ(c.SignSide, stroke.SignSide);
    EXPECT_EQ(c.EndStyle, stroke.EndStyle);
    for (auto field : {&clsEntity::Xs, &clsEntity::Ys, &clsEntity::Xe, &clsEntity::Ye,
                       &clsEntity::Xm, &clsEntity::Ym, &clsEntity::Xc, &clsEntity::Yc,
                       &clsEntity::Rc, &clsEntity::As_rad, &clsEntity::Ae_rad})
      EXPECT_DOUBLE_EQ(c.*field, stroke.*field);
    // The width as stored, read without the arc limit.
    clsEntity storedOut = c, storedIn = stroke;
    storedOut.Rc = storedIn.Rc = 0;
    EXPECT_EQ(storedOut.LineWidth(), storedIn.LineWidth());
    // The outline of the centre line's strip is the stroke's own, piece by piece.
    clsEntity own = stroke;
    const EntityArray want = own.SlotLAC();
    const EntityArray got = out[0]->SlotLAC();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(bool(got[i]), bool(want[i]));
      if (!want[i]) continue;
      for (auto field : {&clsEntity::Xs, &clsEntity::Ys, &clsEntity::Xe, &clsEntity::Ye,
                         &clsEntity::Xm, &clsEntity::Ym, &clsEntity::Xc, &clsEntity::Yc,
                         &clsEntity::Rc, &clsEntity::As_rad, &clsEntity::Ae_rad})
        EXPECT_DOUBLE_EQ((*got[i]).*field, (*want[i]).*field);
    }
  }
}

// The points alone stand for the outline: the start points of SlotLAC's entities in order, the
// same reference point and box written, the object counter at the same place; values whose
// outline would fail leave everything as it was, for SlotLAC to report.
TEST(SlotLACPointsTest, GiveTheStartPointsCounterAndReferenceOfTheOutline) {
  std::vector<clsEntity> cases;
  for (int style : {clsEntity::END_ROUND, clsEntity::END_SQUARE, clsEntity::END_NONE}) {
    cases.push_back(Line(1, 2, 7.3, 5.1, 0.4, style));
    cases.push_back(Line(3, 3, 3, -2, 0.25, style));
  }
  cases.push_back(Line(0, 0, 4, 0, 0, clsEntity::END_ROUND));          // widened to 0.1
  cases.push_back(Line(0, 0, 4, 0, -0.05, clsEntity::END_ROUND));      // split width 0
  cases.push_back(Line(2, 2, 2, 2, 0.3, clsEntity::END_ROUND));        // no length
  cases.push_back(Line(0, 0, 0.1, 0.05, 0.01, clsEntity::END_ROUND));  // caps below six pieces
  clsEntity holed = Line(0, 0, 5, 1, 0.6, clsEntity::END_NONE);
  holed.HoleDiam = 0.3;
  holed.Xc = 2.5;
  holed.Yc = 0.5;
  cases.push_back(holed);
  cases.push_back(Circle(3, 0.5));
  cases.push_back(Circle(0.2, 0.5));  // a ring thinner than its width
  EntityArray arcs;
  double wide = 1, narrow = 0.2;
  AddArcToArray(arcs, 1, 2, 5, 0.3, 2.0, 1, wide, "", 0);
  AddArcToArray(arcs, 0, 0, 3, 5.5, 0.5, 1, narrow, "", 0);
  for (const EntityPtr& a : arcs) cases.push_back(*a);
  clsEntity reversed = *arcs[1];
  std::swap(reversed.Xs, reversed.Xe);
  std::swap(reversed.Ys, reversed.Ye);
  cases.push_back(reversed);

  for (bool split : {true, false}) {
    for (size_t c = 0; c < cases.size(); ++c) {
      clsEntity made = cases[c], plain = cases[c];
      ObjectIds().ObjectIdCounter = 100;
      const EntityArray outline = made.SlotLAC(split);
      const int madeCounter = ObjectIds().ObjectIdCounter;
      ObjectIds().ObjectIdCounter = 100;
      std::vector<double> x{-1}, y{-1};  // points already there stay
      ASSERT_TRUE(plain.SlotLACPoints(split, x, y)) << c;
      EXPECT_EQ(ObjectIds().ObjectIdCounter, madeCounter) << c;
      std::vector<double> wx{-1}, wy{-1};
      for (const EntityPtr& e : outline)
        if (e) wx.push_back(e->Xs), wy.push_back(e->Ys);
      EXPECT_EQ(x, wx) << c << (split ? " split" : "");
      EXPECT_EQ(y, wy) << c << (split ? " split" : "");
      EXPECT_EQ(
          std::vector<double>({plain.Xpic, plain.Ypic, plain.Xul, plain.Yul, plain.Xlr, plain.Ylr}),
          std::vector<double>({made.Xpic, made.Ypic, made.Xul, made.Yul, made.Xlr, made.Ylr}))
          << c;
    }
  }

  clsEntity broken = Line(0, 0, std::nan(""), 1, 0.3, clsEntity::END_ROUND);
  ObjectIds().ObjectIdCounter = 7;
  std::vector<double> x, y;
  EXPECT_FALSE(broken.SlotLACPoints(true, x, y));
  EXPECT_TRUE(x.empty());
  EXPECT_EQ(ObjectIds().ObjectIdCounter, 7);
  EXPECT_EQ(broken.Xpic, 0);
}
