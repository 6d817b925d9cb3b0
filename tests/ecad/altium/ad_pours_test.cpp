#include "ecad/altium/ad_pours.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ad_test_support.h"
#include "model/polygon.h"

namespace {

class ADPoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshLoadState();
    ReadFixture(AltiumFixture("pours.PcbDoc"));
  }
  static void Box(const EntityArray& items, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 1e9;
    x1 = y1 = -1e9;
    for (const EntityPtr& e : items) {
      x0 = std::min({x0, e->Xs, e->Xe});
      x1 = std::max({x1, e->Xs, e->Xe});
      y0 = std::min({y0, e->Ys, e->Ye});
      y1 = std::max({y1, e->Ys, e->Ye});
    }
  }
};

TEST_F(ADPoursTest, SolidRegionsBecomePoursWithTheirHolesAsFurtherContours) {
  const BoardModel& B = Board();
  // Only the KIND=0 regions of the copper layers, each on its own side.
  ASSERT_EQ(B.PoursTop.size(), 1u);
  ASSERT_EQ(B.PoursBot.size(), 1u);
  const clsPolygon& top = *B.PoursTop[0];
  EXPECT_EQ(top.SignSide, 1);
  EXPECT_EQ(top.NetName, "GND");
  EXPECT_EQ(top.LineWidth, 0);
  EXPECT_FALSE(top.IsCoutout);
  const EntityArray contour = top.PolyLAC();
  int outline = 0, hole = 0;
  for (const EntityPtr& e : contour) (e->LoopNumber == 0 ? outline : hole)++;
  EXPECT_EQ(outline, 4);
  EXPECT_EQ(hole, 4);
  EXPECT_TRUE(ContoursClosed(contour));
  double x0, y0, x1, y1;
  Box(contour, x0, y0, x1, y1);
  EXPECT_NEAR(x0, 0, 1e-9);
  EXPECT_NEAR(x1, 50.8, 1e-9);
  EXPECT_NEAR(y1, 25.4, 1e-9);
  EXPECT_NEAR(contour[0]->LineWidth(), 0.0508, 1e-12);  // TRACKWIDTH

  const clsPolygon& bottom = *B.PoursBot[0];
  EXPECT_EQ(bottom.SignSide, -1);
  EXPECT_EQ(bottom.NetName, "No Net");
  EXPECT_EQ(bottom.PolyLAC().size(), 3u);
}

TEST_F(ADPoursTest, FillsBecomeTurnedRectanglesAndDegenerateOnesAreSkipped) {
  const BoardModel& B = Board();
  // A fill without width is skipped, one on a layer written "top" is not taken.
  ASSERT_EQ(B.PolysTop.size(), 2u);
  ASSERT_EQ(B.PolysBot.size(), 1u);
  EXPECT_EQ(B.PolysBot[0]->NetName, "No Net");
  const struct {
    double w, h;
  } sizes[] = {{2, 1}, {1, 2}};  // 2 x 1 mm; the same turned by 90 degrees about its centre
  for (int i = 0; i < 2; ++i) {
    const clsPolygon& p = *B.PolysTop[i];
    EXPECT_EQ(p.NetName, "VCC");
    EXPECT_EQ(p.SignSide, 1);
    const EntityArray c = p.PolyLAC();
    ASSERT_EQ(c.size(), 4u) << i;
    EXPECT_TRUE(ContoursClosed(c)) << i;
    double x0, y0, x1, y1;
    Box(c, x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, sizes[i].w, 1e-6) << i;
    EXPECT_NEAR(y1 - y0, sizes[i].h, 1e-6) << i;
    EXPECT_NEAR((x0 + x1) / 2, 26.4, 1e-6) << i;  // centre kept
  }
}

}  // namespace
