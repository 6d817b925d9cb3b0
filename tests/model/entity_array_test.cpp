#include "model/entity_array.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/test_support.h"
#include "model/record_block.h"
#include "shell/angles.h"
#include "shell/load_state.h"

TEST(AddLineToArrayTest, StoresCoordinatesAtFourDecimalsAndTheLineFields) {
  EntityArray a;
  EXPECT_TRUE(AddLineToArray(a, 1.23456, 0, 2.00005, 3.00015, -1, 0.25, "GND", 2, false));
  ASSERT_EQ(a.size(), 1u);
  const clsEntity& e = *a[0];
  EXPECT_DOUBLE_EQ(e.Xs, 1.2346);
  EXPECT_DOUBLE_EQ(e.Xe, 2.0);     // halves to even
  EXPECT_DOUBLE_EQ(e.Ye, 3.0002);  // halves to even
  EXPECT_EQ(e.SignSide, -1);
  EXPECT_EQ(e.LineWidth(), 0.25);
  EXPECT_EQ(e.NetName(), "GND");
  EXPECT_EQ(e.LoopNumber, 2);
  EXPECT_TRUE(e.Checked);
}

TEST(AddLineToArrayTest, DropsLinesOfNoLength) {
  EntityArray a;
  for (bool join : {false, true}) EXPECT_FALSE(AddLineToArray(a, 1, 1, 1, 1, 1, 0, "", 0, join));
  EXPECT_TRUE(a.empty());
  EXPECT_FALSE(AddLineToArray(a, 0, 0, 0.0005, 0, 1, 0, "", 0, false));  // short, not joined
  EXPECT_TRUE(a.empty());
}

TEST(AddLineToArrayTest, JoinsShortSegmentsOntoTheLastLineOfTheContour) {
  // The new end's Y equals the start's Y: the previous line keeps its end.
  EntityArray a;
  AddLineToArray(a, 0, 0, 10, 0, 1, 0, "", 0, false);
  EXPECT_FALSE(AddLineToArray(a, 10, 0, 10.0005, 0, 1, 0, "", 0, true));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0]->Xe, 10);
  // Both coordinates differ: the previous line now ends at the new end, unrounded.
  EntityArray b;
  AddLineToArray(b, 0, 0, 10, 10, 1, 0, "", 0, false);
  EXPECT_FALSE(AddLineToArray(b, 10, 10, 10.0005, 10.0005, 1, 0, "", 0, true));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->Xe, 10.0005);
  EXPECT_EQ(b[0]->Ye, 10.0005);
  // First line of another contour: appended like any other.
  EXPECT_TRUE(AddLineToArray(b, 10, 10, 10.0005, 10, 1, 0, "", 1, true));
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1]->LoopNumber, 1);
  EXPECT_DOUBLE_EQ(b[1]->Xe, 10.0005);  // 10.0005 holds at 4 decimals
  // Into an empty array: appended.
  EntityArray c;
  EXPECT_TRUE(AddLineToArray(c, 0, 0, 0.0005, 0, 1, 0, "", 0, true));
}

TEST(AddLineToArrayTest, FillsAnEmptyLastPlaceBeforeGrowing) {
  EntityArray a(1);  // one empty place, as arrays of the old form start
  AddLineToArray(a, 0, 0, 1, 0, 1, 0, "", 0, false);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_TRUE(a[0]);
  AddLineToArray(a, 1, 0, 2, 0, 1, 0, "", 0, false);
  EXPECT_EQ(a.size(), 2u);
}

// A reader's block gives the entities their room while it has any (a line that is not made takes
// none); then they are made on their own. Either way the same entities, numbered in the order made.
TEST(AddLineToArrayTest, MakesItsEntitiesInTheGivenBlockWhileItHasRoom) {
  auto fill = [](EntityArray& a, RecordBlock<clsEntity>* block) {
    double w = 0.1;
    EXPECT_FALSE(AddLineToArray(a, 1, 1, 1, 1, 1, 0, "", 0, false, block));
    EXPECT_TRUE(AddLineToArray(a, 0, 0, 1, 0, 1, 0.2, "GND", 0, false, block));
    EXPECT_TRUE(AddArcToArray(a, 1, 0, 1, 0, HalfPi, 1, w, "GND", 0, block));
    EXPECT_TRUE(AddLineToArray(a, 1, 1, 0, 1, 1, 0.2, "N2", 1, false, block));
  };
  RecordBlock<clsEntity> block(2);
  EntityArray made, alone;
  fill(made, &block);
  fill(alone, nullptr);
  EXPECT_EQ(block.Left(), 0u);
  ASSERT_EQ(made.size(), 3u);
  ASSERT_EQ(alone.size(), 3u);
  EXPECT_EQ(made[1].get(), made[0].get() + 1);  // side by side in the block
  for (size_t k = 0; k < made.size(); ++k) {
    SCOPED_TRACE(k);
    const clsEntity& a = *made[k];
    const clsEntity& b = *alone[k];
    EXPECT_EQ(a.IsLine(), b.IsLine());
    EXPECT_DOUBLE_EQ(a.Xe, b.Xe);
    EXPECT_DOUBLE_EQ(a.Ym, b.Ym);
    EXPECT_EQ(a.NetName(), b.NetName());
    EXPECT_EQ(a.LoopNumber, b.LoopNumber);
    EXPECT_TRUE(a.Checked);
    if (k > 0) {
      EXPECT_EQ(a.ItemId.Number(), made[k - 1]->ItemId.Number() + 1);
    }
  }
}

TEST(AddArcToArrayTest, AppendsAnArcFromCentreRadiusAndAngles) {
  EntityArray a;
  double w = 0.3;
  EXPECT_TRUE(AddArcToArray(a, 1, 2, 2, 0, HalfPi, 1, w, "N", 4));
  ASSERT_EQ(a.size(), 1u);
  const clsEntity& e = *a[0];
  EXPECT_TRUE(e.IsArc());
  EXPECT_NEAR(e.Xs, 3, 1e-12);
  EXPECT_NEAR(e.Ys, 2, 1e-12);
  EXPECT_NEAR(e.Xe, 1, 1e-12);
  EXPECT_NEAR(e.Ye, 4, 1e-12);
  EXPECT_NEAR(e.Xm, 1 + std::sqrt(2.0), 1e-12);
  EXPECT_EQ(e.DirectionArc(), 1);
  EXPECT_EQ(e.LineWidth(), 0.3);
  EXPECT_EQ(e.NetName(), "N");
  EXPECT_EQ(e.LoopNumber, 4);
  EXPECT_EQ(e.SignSide, 1);
}

TEST(AddArcToEntityTest, TakesAnEndAngleOfZeroAsAFullTurn) {
  clsEntity e;
  AddArcToEntity(e, 0, 0, 0, 0, 0, 0, 0, OneAndHalfPi, 0, 1, 0);
  EXPECT_EQ(e.Ae_rad, TwoPi);
  EXPECT_NEAR(e.Xm, std::cos(7 * Pi / 4), 1e-12);
  // Start above end: the middle lies on the arc through 0.
  AddArcToEntity(e, 0, 0, 0, 0, 0, 0, 0, 6, 1, 1, 0);
  EXPECT_NEAR(std::atan2(e.Ym, e.Xm), (7 - TwoPi) / 2, 1e-12);
  AddArcToEntity(e, 0, 0, 0, 0, 0, 0, 0, 1, 0.5, 1, 0);  // 2Pi - 0.5 > 1
  EXPECT_NEAR(std::atan2(e.Ym, e.Xm), (1.5 + TwoPi) / 2 - TwoPi, 1e-12);
}

TEST(AddArcToEntityTest, TakesAnArcFromItsChordUnlessTheSourceIsAltium) {
  clsEntity e;
  AddArcToEntity(e, 0, 1, -1, 0, 90, 7, 7, 0, 0, 0, 0.2);
  EXPECT_NEAR(e.Xc, 0, 1e-12);
  EXPECT_NEAR(e.Yc, 0, 1e-12);
  EXPECT_NEAR(e.Rc, 1, 1e-12);
  EXPECT_NEAR(e.As_rad, HalfPi, 1e-12);
  EXPECT_NEAR(e.Ae_rad, Pi, 1e-12);
  EXPECT_EQ(e.Xs, 0);  // the end points keep the values passed
  EXPECT_EQ(e.Ys, 1);
  EXPECT_NEAR(e.Xm, -std::sqrt(0.5), 1e-12);
  Load().SourceAD = true;
  clsEntity ad;
  AddArcToEntity(ad, 0, 1, -1, 0, 90, 7, 7, 0, HalfPi, 1, 0.2);
  EXPECT_EQ(ad.Xc, 7);
  EXPECT_NEAR(ad.Xs, 8, 1e-12);
}

TEST(AddArcToEntityTest, ReportsAChordWithoutAnArc) {
  clsEntity e;
  AddArcToEntity(e, 0, 0, 1, 0, 360, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("AddArcToEntity:\r\r"));
  EXPECT_EQ(e.Rc, 0);
}

TEST(AddCircleToArrayTest, AppendsACircle) {
  EntityArray a;
  EXPECT_TRUE(AddCircleToArray(a, 1, 2, 3, -1, 0.1, "N", 5));
  ASSERT_EQ(a.size(), 1u);
  EXPECT_TRUE(a[0]->IsCircle());
  EXPECT_EQ(a[0]->Rc, 3);
  EXPECT_EQ(a[0]->Xc, 1);
  EXPECT_EQ(a[0]->LoopNumber, 5);
  EXPECT_EQ(a[0]->SignSide, -1);
}

TEST(CopyArcEntityTest, CopiesOnlyTheArcFields) {
  EntityArray a;
  double w = 0.5;
  AddArcToArray(a, 1, 2, 3, 0.5, 2, 1, w, "N", 4);
  a[0]->Color = 7;
  const EntityPtr c = CopyArcEntity(*a[0]);
  EXPECT_NE(c, a[0]);
  EXPECT_NE(c->ItemId, a[0]->ItemId);
  for (auto [x, y] : {std::pair{c->Xs, a[0]->Xs},
                      {c->Ye, a[0]->Ye},
                      {c->Xm, a[0]->Xm},
                      {c->Ym, a[0]->Ym},
                      {c->Rc, a[0]->Rc},
                      {c->As_rad, a[0]->As_rad},
                      {c->Ae_rad, a[0]->Ae_rad},
                      {c->Yc, a[0]->Yc}})
    EXPECT_EQ(x, y);
  EXPECT_EQ(c->LineWidth(), 0);
  EXPECT_EQ(c->mNetName, "");
  EXPECT_EQ(c->LoopNumber, 0);
  EXPECT_EQ(c->Color, 0);
  EXPECT_EQ(c->SignSide, 0);
}

TEST(EntitiesBoundRectTest, CoversEveryEntityAndIsZeroWhenEmpty) {
  double x0, y0, x1, y1;
  EntityArray a(1);
  EntitiesBoundRect(a, x0, y0, x1, y1);
  EXPECT_TRUE(x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0);
  a.clear();
  AddLineToArray(a, 1, 1, 2, 3, 1, 0, "", 0, false);
  a.push_back(nullptr);
  AddCircleToArray(a, 5, 5, 1, 1, 0, "", 0);
  EntitiesBoundRect(a, x0, y0, x1, y1);
  EXPECT_EQ(x0, 1);
  EXPECT_EQ(y0, 1);
  EXPECT_EQ(x1, 6);
  EXPECT_EQ(y1, 6);
}
