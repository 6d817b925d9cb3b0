#include "ui/main/main_layout.h"

#include <gtest/gtest.h>

namespace {

// A window of 15000 x 11000 twips with a 120-twip frame left and right and 400 twips of title
// and menu above its inner area.
MainLayoutInput Window(double y, const char* mode) {
  MainLayoutInput in;
  in.outerWidth = 15000;
  in.outerHeight = 11000;
  in.innerWidth = 14760;
  in.innerHeight = 10600;
  in.y = y;
  in.mode = QString::fromLatin1(mode);
  return in;
}

struct ModeCase {
  const char* mode;
  QRectF pic0, pic1;
};

class LayoutByMode : public ::testing::TestWithParam<ModeCase> {};

// W = 15000 - 3900 - 180 = 10920; the pictures span 915 down to the splitter at 5000.
TEST_P(LayoutByMode, PicturesFillTheAreaAboveTheSplitter) {
  const ModeCase& c = GetParam();
  const MainLayout l = ComputeMainLayout(Window(5000, c.mode));
  EXPECT_EQ(l.pic0, c.pic0);
  EXPECT_EQ(l.pic1, c.pic1);
  EXPECT_EQ(l.splitter, QRectF(3900, 5000, 10920, 40));
  // List, gap and frame fill W below the splitter, down to the status bar.
  const double loaded = MainDesign::LoadedWidth;
  EXPECT_EQ(l.lvComps, QRectF(3900, 5040, 10920 - loaded - 60, l.stBarTop - 5040));
  EXPECT_EQ(l.fraLoaded, QRectF(3900 + 10920 - loaded, 4980, loaded, l.lvComps.height() + 60));
  EXPECT_DOUBLE_EQ(l.lvLoadedHeight, l.fraLoaded.height() - MainDesign::LoadedListTop - 60);
  EXPECT_DOUBLE_EQ(l.panel1Width, 3900);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LayoutByMode,
    ::testing::Values(
        ModeCase{"Top", QRectF(3900, 915, 10920, 4085), QRectF(3900, 915, 10920, 4085)},
        ModeCase{"Bottom", QRectF(3900, 915, 10920, 4085), QRectF(3900, 915, 10920, 4085)},
        ModeCase{"TopBottomVer", QRectF(3900, 915, 5460, 4085), QRectF(9360, 915, 5460, 4085)},
        ModeCase{"TopBottomHor", QRectF(3900, 915, 10920, 2042.5),
                 QRectF(3900, 2957.5, 10920, 2042.5)}));

TEST(MainLayout, ColumnReachesDownToTheTabsAboveTheStatusBar) {
  const MainLayout l = ComputeMainLayout(Window(5000, "Top"));
  EXPECT_DOUBLE_EQ(l.stBarTop, 10600 - 315);
  EXPECT_DOUBLE_EQ(l.tbsAttrTop, 10600 - 315 - 2355);
  EXPECT_DOUBLE_EQ(l.tvPCBHeight, l.tbsAttrTop - 1260);
  EXPECT_DOUBLE_EQ(l.pagesTop, l.tbsAttrTop + 360);
}

TEST(MainLayout, SplitterBelowTheTabsStopsAtTheirTop) {
  const MainLayout l = ComputeMainLayout(Window(9900, "Top"));
  EXPECT_DOUBLE_EQ(l.y, l.tbsAttrTop);
  // The list keeps the tab strip's height minus the splitter.
  EXPECT_DOUBLE_EQ(l.lvComps.height(), 2355 - 40);
}

TEST(MainLayout, SmallWindowGrowsToItsMinimumFirst) {
  MainLayoutInput in = Window(5000, "Top");
  in.outerWidth = 9000;
  in.innerWidth = 8760;
  in.outerHeight = 7000;
  in.innerHeight = 6600;
  const MainLayout l = ComputeMainLayout(in);
  EXPECT_DOUBLE_EQ(l.outerWidth, 13000);
  EXPECT_DOUBLE_EQ(l.outerHeight, 10000);
  EXPECT_DOUBLE_EQ(l.innerHeight, 9600);
  EXPECT_DOUBLE_EQ(l.pic0.width(), 13000 - 3900 - 180);
}

}  // namespace
