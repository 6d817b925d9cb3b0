#include "ecad/altium/ad_pours.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ad_test_support.h"
#include "model/polygon.h"
#include "shell/messages.h"

namespace {

class ADPoursTest : public ::testing::Test {
 public:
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

// A region with a vertex far off (1e60 mil) whose contour cannot be built (two of its sides are
// taken for an arc of no sweep): the read stops there and names that pour, and the board holds
// only the pour made before it, never one half made (no side, no rebuilt contour) for the drawing
// and the exports.
TEST(ADPourNotBuilt, IsLeftOutWholeAndNamed) {
  FreshLoadState();
  ReadFixture(AltiumFixture("pour_far_vertex.PcbDoc"));
  EXPECT_EQ(ShownMessages(),
            QStringList{MessageText(QStringLiteral(
                "ReadADData:Заливка Top цепи GND с первой вершиной X 50.8, Y 25.4 мм не "
                "построена: угол дуги равен нулю или полному обороту"))});
  const BoardModel& B = Board();
  ASSERT_EQ(B.PoursTop.size(), 1u);
  EXPECT_EQ(B.PoursTop[0]->SignSide, 1);
  EXPECT_EQ(B.PoursTop[0]->PolyLAC().size(), 4u);
}

// Regions as Altium's own save writes them: main-contour and hole points without a unit, in the
// file's internal unit of 1/10000 mil, whole or with decimals, beside fields in mil; a pour with
// no KIND field; a region whose shape vertices are written bare the same way, with an arc; and a
// board cut-out written so too. Every piece lies on the 50.8 x 58.42 mm board, where the mil
// values of the points put it (the board's corner, 3500/3900 mil, is the origin; lines keep four
// decimals of a millimetre).
TEST(ADOwnSaveRegions, LieOnTheBoardWhereTheFilesInternalUnitPutsThem) {
  FreshLoadState();
  ReadFixture(AltiumFixture("own_save_regions.PcbDoc"));
  const BoardModel& B = Board();
  ASSERT_EQ(B.PoursTop.size(), 2u);
  ASSERT_EQ(B.PoursBot.size(), 1u);
  EXPECT_EQ(B.PoursTop[0]->NetName, "GND");
  EXPECT_EQ(B.PoursBot[0]->NetName, "No Net");
  const struct {
    const char* what;
    const EntityArray items;
    int contour;
    double x0, y0, x1, y1;
  } pieces[] = {
      {"outline", B.BoardLAC, 0, 0, 0, 50.8, 58.42},
      {"cut-out, shape vertices", B.BoardLAC, 1, 38.1, 27.94, 40.64, 30.48},
      // 3718.2210..4218.2210 x 4018.5114..4518.5114 mil, "37182210.000000"
      {"top pour", B.PoursTop[0]->PolyLAC(), 0, 5.5428, 3.0102, 18.2428, 15.7102},
      {"its hole, whole numbers", B.PoursTop[0]->PolyLAC(), 1, 7.62, 5.08, 10.16, 7.62},
      {"top pour, shape vertices", B.PoursTop[1]->PolyLAC(), 0, 22.86, 10.16, 25.4, 10.16},
      // "41392278.00000001", "48897638", "48897587.458404094", "60287040"
      {"bottom pour without KIND", B.PoursBot[0]->PolyLAC(), 0, 16.2364, 40.64, 35.3, 54.0691},
  };
  for (const auto& p : pieces) {
    EntityArray contour;
    for (const EntityPtr& e : p.items)
      if (e->LoopNumber == p.contour) contour.push_back(e);
    ASSERT_FALSE(contour.empty()) << p.what;
    double x0, y0, x1, y1;
    ADPoursTest::Box(contour, x0, y0, x1, y1);
    EXPECT_NEAR(x0, p.x0, 1e-6) << p.what;
    EXPECT_NEAR(y0, p.y0, 1e-6) << p.what;
    EXPECT_NEAR(x1, p.x1, 1e-6) << p.what;
    EXPECT_NEAR(y1, p.y1, 1e-6) << p.what;
  }
  // The arc vertex: centre 4450/4300 mil, radius "R1=500000", 50 mil.
  const EntityArray arcPour = B.PoursTop[1]->PolyLAC();
  const auto arc =
      std::find_if(arcPour.begin(), arcPour.end(), [](const EntityPtr& e) { return e->Rc > 0; });
  ASSERT_NE(arc, arcPour.end());
  EXPECT_NEAR((*arc)->Xc, 24.13, 1e-6);
  EXPECT_NEAR((*arc)->Yc, 10.16, 1e-6);
  EXPECT_NEAR((*arc)->Rc, 1.27, 1e-6);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
}

// A keepout marks where the design forbids copper: a region (with or without KIND), fill, track or
// arc with KEEPOUT=TRUE, in any case, is no pour, polygon or conductor; each beside one of its
// kind with KEEPOUT=FALSE, which is.
TEST(ADKeepouts, AreNeitherPoursNorPolygonsNorConductors) {
  FreshLoadState();
  ReadFixture(AltiumFixture("keepouts.PcbDoc"));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  const BoardModel& B = Board();
  double x0, y0, x1, y1;
  ASSERT_EQ(B.PoursTop.size(), 1u);
  EXPECT_EQ(B.PoursTop[0]->NetName, "GND");
  ADPoursTest::Box(B.PoursTop[0]->PolyLAC(), x0, y0, x1, y1);
  EXPECT_NEAR(x0, 2.54, 1e-6);  // 1100 mil, the board's corner at 1000
  ASSERT_EQ(B.PoursBot.size(), 1u);
  ADPoursTest::Box(B.PoursBot[0]->PolyLAC(), x0, y0, x1, y1);
  EXPECT_NEAR(x0, 76.2, 1e-6);  // 4000 mil
  ASSERT_EQ(B.PolysTop.size(), 1u);
  EXPECT_EQ(B.PolysTop[0]->NetName, "VCC");
  ASSERT_EQ(B.WiresTop.size(), 1u);
  EXPECT_NEAR(B.WiresTop[0]->Ys, 50.8, 1e-6);  // 3000 mil
  ASSERT_EQ(B.WiresBot.size(), 1u);
  EXPECT_NEAR(B.WiresBot[0]->Yc, 25.4, 1e-6);  // 2000 mil
}

// A LAYER field that ends its line names the region's layer, as it does for the other records:
// such a region of TOP or BOTTOM is a pour of its side; one of TOPOVERLAY is none.
TEST(ADRegionLayerLast, MakesAPourOfItsSide) {
  FreshLoadState();
  ReadFixture(AltiumFixture("region_layer_last.PcbDoc"));
  const BoardModel& B = Board();
  ASSERT_EQ(B.PoursTop.size(), 1u);
  EXPECT_EQ(B.PoursTop[0]->NetName, "GND");
  EXPECT_EQ(B.PoursTop[0]->PolyLAC().size(), 3u);
  ASSERT_EQ(B.PoursBot.size(), 1u);
  EXPECT_EQ(B.PoursBot[0]->SignSide, -1);
}

}  // namespace
