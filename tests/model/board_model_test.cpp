#include "model/board_model.h"

#include <gtest/gtest.h>

#include "shell/load_state.h"
#include "shell/sinks.h"

class BoardModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Board().reset();
    Load().reset();
  }
  void TearDown() override {
    Board().reset();
    Load().reset();
  }
};

TEST_F(BoardModelTest, ClearEmptiesArraysTablesCountsAndExtentsButKeepsTheRest) {
  BoardModel& b = Board();
  for (EntityArray* a : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot}) {
    a->resize(2);
  }
  for (ComponentArray* a :
       {&b.CompsTop, &b.CompsBot, &b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot}) {
    a->resize(3);
  }
  for (PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    a->resize(1);
  }
  HoleRow row;
  row[HoleField::Diameter] = "1";
  row[HoleField::NodeKey] = "k";
  for (HoleTable* t : {&b.PinHoles, &b.PinHolesChecked, &b.ViaHoles, &b.ViaHolesChecked,
                       &b.MountHoles, &b.MountHolesChecked}) {
    t->push_back(row);
  }
  b.IdfLibComps.resize(4);
  b.PadCount = 7;
  b.HoleCount = 8;
  b.BoardMinX = 1;
  b.BoardMinY = 2;
  b.BoardMaxX = 3;
  b.BoardMaxY = 4;
  b.BoardWidth = 5;
  b.BoardHeight = 6;
  b.BoardCenterX = 7;
  b.BoardCenterY = 8;
  b.CheckedElemCount[15] = 9;
  b.OutlineGap = 0.5;
  Load().ADBoardLayer = {"Mechanical 1", "Mechanical 2"};

  ClearBoardModel();

  for (const EntityArray* a : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot}) {
    EXPECT_EQ(UBoundEntities(*a), -1);
  }
  for (const ComponentArray* a :
       {&b.CompsTop, &b.CompsBot, &b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot}) {
    EXPECT_EQ(UBoundComps(*a), -1);
  }
  for (const PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    EXPECT_EQ(UBoundPolys(*a), -1);
  }
  for (const HoleTable* t : {&b.PinHoles, &b.PinHolesChecked, &b.ViaHoles, &b.ViaHolesChecked,
                             &b.MountHoles, &b.MountHolesChecked}) {
    EXPECT_EQ(UBoundTableRows(*t), -1);
  }
  EXPECT_EQ(b.PadCount, 0);
  EXPECT_EQ(b.HoleCount, 0);
  EXPECT_EQ(b.BoardMinX, 0);
  EXPECT_EQ(b.BoardMinY, 0);
  EXPECT_EQ(b.BoardMaxX, 0);
  EXPECT_EQ(b.BoardMaxY, 0);
  EXPECT_TRUE(Load().ADBoardLayer[0].isEmpty());
  EXPECT_TRUE(Load().ADBoardLayer[1].isEmpty());
  // Kept: the IDF library records, the joining gap, the tree's counts, the drawing's values.
  EXPECT_EQ(b.IdfLibComps.size(), 4u);
  EXPECT_EQ(b.OutlineGap, 0.5);
  EXPECT_EQ(b.CheckedElemCount[15], 9);
  EXPECT_EQ(b.BoardWidth, 5);
  EXPECT_EQ(b.BoardHeight, 6);
  EXPECT_EQ(b.BoardCenterX, 7);
  EXPECT_EQ(b.BoardCenterY, 8);
}

TEST(ElementSideTest, OddAndEvenHoldForNegativeNumbers) {
  EXPECT_TRUE(IsOdd(-3));
  EXPECT_FALSE(IsEven(-3));
  EXPECT_TRUE(IsEven(0));
  EXPECT_FALSE(IsOdd(0));
  EXPECT_TRUE(IsOdd(15));
  EXPECT_TRUE(IsEven(16));
}

TEST(ShowLoadProgressTest, BuildsCountsAndSuffix) {
  struct Case {
    int n, m;
    const char* suffix;
    const char* shown;
  };
  const Case cases[] = {
      {3, 10, "", "Контактные площадки  3/10"}, {0, 10, "", "Контактные площадки  10"},
      {3, 0, "", "Контактные площадки 3"},      {0, 0, "", "Контактные площадки"},
      {-1, -5, "", "Контактные площадки"},      {3, 10, "Top", "Контактные площадки  3/10 Top"},
      {0, 0, "Top", "Контактные площадки Top"},
  };
  for (const Case& c : cases) {
    RecordingStatus panel;
    ShowLoadProgress(&panel, QString::fromUtf8("Контактные площадки"), c.n, c.m,
                     QString::fromUtf8(c.suffix));
    EXPECT_EQ(panel.Text(), QString::fromUtf8(c.shown)) << c.n << "/" << c.m << " " << c.suffix;
  }
  RecordingStatus panel;
  panel.SetText("old");
  ShowLoadProgress(&panel, QString(), 0, 0, QString());
  EXPECT_EQ(panel.Text(), QString());
}

TEST(ShowLoadProgressTest, DoesNothingWithoutAPanel) {
  ShowLoadProgress(nullptr, "x", 1, 2, "y");  // must not crash
}
