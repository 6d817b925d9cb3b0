#include "model/arc_tessellation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/entity_array.h"
#include "shell/angles.h"

namespace {

EntityPtr ArcEntity(double xc, double yc, double r, double as, double ae) {
  EntityArray a;
  double w = 0.2;
  AddArcToArray(a, xc, yc, r, as, ae, 1, w, "N1", 3);
  return a.back();
}

// Every segment starts where the previous one ended; the chain runs from (xs, ys) to (xe, ye).
void ExpectChain(const EntityArray& segs, double xs, double ys, double xe, double ye) {
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs.front()->Xs, xs);
  EXPECT_EQ(segs.front()->Ys, ys);
  EXPECT_EQ(segs.back()->Xe, xe);
  EXPECT_EQ(segs.back()->Ye, ye);
  for (size_t i = 1; i < segs.size(); ++i) {
    EXPECT_EQ(segs[i]->Xs, segs[i - 1]->Xe) << i;
    EXPECT_EQ(segs[i]->Ys, segs[i - 1]->Ye) << i;
  }
}

// Every point of the chain lies on the circle and within the counter-clockwise sweep from
// angle `from` over `sweep`.
void ExpectOnArc(const EntityArray& segs, double xc, double yc, double r, double from,
                 double sweep) {
  for (const EntityPtr& s : segs) {
    for (auto [x, y] : {std::pair{s->Xs, s->Ys}, std::pair{s->Xe, s->Ye}}) {
      EXPECT_NEAR(std::hypot(x - xc, y - yc), r, 1e-9);
      double a = std::atan2(y - yc, x - xc) - from;
      a = std::fmod(a + 2 * TwoPi, TwoPi);
      if (a > TwoPi - 1e-9) a = 0;
      EXPECT_LE(a, sweep + 1e-9) << x << "," << y;
    }
  }
}

}  // namespace

TEST(ArcToLinesTest, SplitsACircleOfRadiusOneIntoTenSegments) {
  clsEntity c;
  c.Xc = 5;
  c.Yc = 5;
  c.Rc = 1;
  const EntityArray segs = ArcToLines(c);
  ASSERT_EQ(segs.size(), 10u);
  ExpectChain(segs, 6, 5, 6, 5);
  ExpectOnArc(segs, 5, 5, 1, 0, TwoPi);
  EXPECT_NEAR(segs[3]->DistBetweenEnds(), 2 * std::sin(TwoPi / 20), 1e-9);
}

TEST(ArcToLinesTest, StepsDownToSixSegmentsOnAQuarterArc) {
  const EntityPtr a = ArcEntity(0, 0, 2, 0, HalfPi);
  const EntityArray segs = ArcToLines(*a);
  ASSERT_EQ(segs.size(), 6u);
  ExpectChain(segs, a->Xs, a->Ys, a->Xe, a->Ye);
  ExpectOnArc(segs, 0, 0, 2, 0, HalfPi);
  for (const EntityPtr& s : segs) {
    EXPECT_EQ(s->Rc, 0);
    EXPECT_EQ(s->SignSide, 1);
    EXPECT_EQ(s->LoopNumber, 3);
    EXPECT_EQ(s->LineWidth(), 0.2);
    EXPECT_EQ(s->NetName(), "N1");
    EXPECT_TRUE(s->Checked);
    EXPECT_NE(s->ItemId, a->ItemId);
  }
}

TEST(ArcToLinesTest, GivesTheChordOfAnArcTooShortForSixSegments) {
  const EntityPtr a = ArcEntity(0, 0, 1, 0, 0.25);  // 0.25 mm long
  const EntityArray segs = ArcToLines(*a);
  ASSERT_EQ(segs.size(), 1u);
  ExpectChain(segs, a->Xs, a->Ys, a->Xe, a->Ye);
}

TEST(ArcToLinesTest, SplitsAClockwiseArcFromItsStartPoint) {
  // The chord form with a negative sweep keeps the given start point, which lies at Ae_rad of
  // the counter-clockwise arc.
  clsEntity a;
  AddArcToEntity(a, 0, 1, -1, 0, -90, 0, 0, 0, 0, 0, 0.1);
  EXPECT_EQ(a.DirectionArc(), -1);
  const EntityArray segs = ArcToLines(a);
  ASSERT_GE(segs.size(), 6u);
  ExpectChain(segs, 0, 1, -1, 0);
  // Centre (-1, 1): the quarter from (-1, 0) counter-clockwise to (0, 1).
  ExpectOnArc(segs, -1, 1, 1, OneAndHalfPi, HalfPi);
}

TEST(ArcToLinesTest, SplitsAReversedArcAlongItself) {
  // An arc through angle 0 whose ends were exchanged (as chaining does).
  EntityPtr a = ArcEntity(0, 0, 3, 5.5, 0.5);
  std::swap(a->Xs, a->Xe);
  std::swap(a->Ys, a->Ye);
  const EntityArray segs = ArcToLines(*a);
  ExpectChain(segs, a->Xs, a->Ys, a->Xe, a->Ye);
  ExpectOnArc(segs, 0, 0, 3, 5.5, 0.5 + TwoPi - 5.5);
  EXPECT_EQ(segs.size(), static_cast<size_t>(std::lround(3 * (0.5 + TwoPi - 5.5) / 0.6)));
}

TEST(ArcsToLinesTest, KeepsLinesDropsTextsAndSplitsArcsInPlace) {
  EntityArray in;
  AddLineToArray(in, 0, 0, 1, 0, 1, 0, "", 0, false);
  double w = 0;
  AddArcToArray(in, 1, 1, 1, OneAndHalfPi, TwoPi, 1, w, "", 0);
  auto text = std::make_shared<clsEntity>();
  text->Text = "T";
  in.push_back(text);
  AddLineToArray(in, 2, 1, 2, 5, 1, 0, "", 0, false);
  in.insert(in.begin() + 3, nullptr);  // an empty place is skipped
  const EntityArray out = ArcsToLines(in);
  ASSERT_EQ(out.size(), 2u + ArcToLines(*in[1]).size());
  EXPECT_EQ(out.front(), in[0]);  // the same object
  EXPECT_EQ(out.back(), in[4]);
  for (const EntityPtr& e : out) EXPECT_TRUE(e->IsLine());

  EntityArray texts{text};
  EXPECT_TRUE(ArcsToLines(texts).empty());
}

TEST(ArcToLinesTest, BoundsTheSegmentCountOfAnAbsurdRadius) {
  clsEntity c;
  c.Rc = 1e5;  // a corrupt file: 628 m of circumference
  const EntityArray segs = ArcToLines(c);
  EXPECT_EQ(segs.size(), 100000u);
  ExpectChain(segs, 1e5, 0, 1e5, 0);
}
