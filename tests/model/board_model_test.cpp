#include "model/board_model.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "model/record_block.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/sinks.h"
#include "shell/vb.h"

class BoardModelTest : public ::testing::Test {
 protected:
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
  ObjectIds().ObjectIdCounter = 42;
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
  // Kept: the IDF library records, the object counter, the joining gap, the tree's counts, the
  // drawing's values.
  EXPECT_EQ(b.IdfLibComps.size(), 4u);
  EXPECT_EQ(b.OutlineGap, 0.5);
  EXPECT_EQ(ObjectIds().ObjectIdCounter, 42);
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

namespace {

// A pad added as the program's own loads add it: counted in Board(), its count shown while the
// main window loads.
void AddTestPad(ComponentArray& pads, double side, bool seenFromTop = true) {
  AddPad(Board(), ProgramLoadContext(nullptr), seenFromTop, pads, side, false, false, false, 2, 1,
         10, 5, 0, true, false, 0.5, "DD1", "3", "GND", "c7", false);
}

}  // namespace

TEST_F(BoardModelTest, FirstPadFillsAnEmptyArrayAndLaterOnesAppendInOrder) {
  ComponentArray& pads = Board().CPadsTop;
  AddTestPad(pads, 1);
  ASSERT_EQ(UBoundComps(pads), 0);
  AddPad(Board(), ProgramLoadContext(nullptr), true, pads, 1, false, true, true, 3, 4, 1, 2, 0.5,
         false, true, 0.3, "", "", "N1", "", true);
  ASSERT_EQ(UBoundComps(pads), 1);
  const clsComponentPCB& a = *pads[0];
  EXPECT_TRUE(a.IsCompPad());
  EXPECT_FALSE(a.IsViaPad());
  EXPECT_EQ(a.RefDes, "DD1");
  EXPECT_EQ(a.PinNumber, "3");
  EXPECT_EQ(a.NetName, "GND");
  EXPECT_EQ(a.CompID, "c7");
  EXPECT_EQ(a.PadHoleDiam, 0.5);
  EXPECT_EQ(a.Pad1X, 10);
  EXPECT_EQ(a.Xc, 10);
  EXPECT_EQ(a.Pad1Y, 5);
  EXPECT_EQ(a.Yc, 5);
  EXPECT_EQ(a.PadLenX0, 2);
  EXPECT_EQ(a.PadLenY0, 1);
  const clsComponentPCB& b = *pads[1];
  EXPECT_TRUE(b.IsViaPad());
  EXPECT_FALSE(b.IsCompPad());
  EXPECT_TRUE(b.IsSlot);
  EXPECT_TRUE(b.IsOctagonal);
  EXPECT_TRUE(b.IsDeadHole);
  EXPECT_EQ(b.RotationAng, 0.5);
  EXPECT_NE(a.ItemId, b.ItemId);
  EXPECT_EQ(Board().PadCount, 2);
}

// Pads made in a reader's block while it has room, then on their own: the same pads either way,
// each counted.
TEST_F(BoardModelTest, PadsAreMadeInTheGivenBlockWhileItHasRoom) {
  RecordBlock<clsComponentPCB> block(2);
  ComponentArray& pads = Board().CPadsTop;
  for (int k = 0; k < 3; ++k)
    AddPad(Board(), ProgramLoadContext(nullptr), true, pads, 1, false, false, false, 2, 1, k, 5,
           0.5, true, false, 0.5, "DD1", QString::number(k + 1), "GND", "c7", false, &block);
  EXPECT_EQ(block.Left(), 0u);
  ASSERT_EQ(pads.size(), 3u);
  EXPECT_EQ(pads[1].get(), pads[0].get() + 1);  // side by side in the block
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(pads[k]->PinNumber, QString::number(k + 1));
    EXPECT_EQ(pads[k]->Pad1X, k);
    EXPECT_NE(pads[k]->X1, 0);  // the corners of its turned rectangle
  }
  EXPECT_EQ(pads[2]->ItemId.Number(), pads[0]->ItemId.Number() + 2);
  EXPECT_EQ(Board().PadCount, 3);
}

TEST_F(BoardModelTest, RoundPadGetsItsRadiusAndNoCorners) {
  AddPad(Board(), ProgramLoadContext(nullptr), true, Board().CPadsTop, 1, true, false, false, 3,
         1.6, 10, 5, 0.7, true, false, 0.8, "R1", "1", "", "", false);
  const clsComponentPCB& p = *Board().CPadsTop[0];
  EXPECT_EQ(p.Radius, 0.8);
  EXPECT_EQ(p.RotationAng, 0);
  EXPECT_EQ(p.X1, 0);
  EXPECT_EQ(p.Y3, 0);
}

TEST_F(BoardModelTest, BottomPadIsMirroredWhenTheSourceGivesItAsSeenFromTheTop) {
  struct Case {
    bool seenFromTop;  // the live designs and IDF; not an Altium file
    double side;
    double x1, x2, x3, x4;
  };
  // A 2 x 1 pad at (10, 5): corners (11, 4.5), (11, 5.5), (9, 5.5), (9, 4.5).
  const Case cases[] = {
      {true, -1, 9, 9, 11, 11},
      {false, -1, 11, 11, 9, 9},
      {true, 1, 11, 11, 9, 9},
      {false, 1, 11, 11, 9, 9},
  };
  for (const Case& c : cases) {
    ComponentArray pads;
    AddTestPad(pads, c.side, c.seenFromTop);
    const clsComponentPCB& p = *pads[0];
    SCOPED_TRACE(std::string("seen from the top ") + (c.seenFromTop ? "yes" : "no") + " side " +
                 std::to_string(c.side));
    EXPECT_NEAR(p.X1, c.x1, 1e-12);
    EXPECT_NEAR(p.X2, c.x2, 1e-12);
    EXPECT_NEAR(p.X3, c.x3, 1e-12);
    EXPECT_NEAR(p.X4, c.x4, 1e-12);
    EXPECT_NEAR(p.Y1, 4.5, 1e-12);
    EXPECT_NEAR(p.Y2, 5.5, 1e-12);
    EXPECT_NEAR(p.Y3, 5.5, 1e-12);
    EXPECT_NEAR(p.Y4, 4.5, 1e-12);
  }
}

TEST_F(BoardModelTest, PadCountReachesTheStatisticsEveryTenthPadOnlyWhileTheMainWindowLoads) {
  RecordingStatistics stats;
  for (int i = 0; i < 10; ++i) AddTestPad(Board().CPadsTop, 1);
  EXPECT_TRUE(stats.writes.isEmpty());  // the main window's load has not begun
  EXPECT_EQ(Doubles().events->pumped, 0);

  ProgramLoad().statistics = &stats;
  for (int i = 0; i < 15; ++i) AddTestPad(Board().CPadsBot, -1);
  ASSERT_EQ(stats.writes.size(), 1);
  EXPECT_EQ(stats.writes[0].first, "padscount");
  EXPECT_EQ(stats.writes[0].second, "20");
  EXPECT_EQ(Doubles().events->pumped, 1);
  for (int i = 0; i < 5; ++i) AddTestPad(Board().VPadsTop, 1);
  ASSERT_EQ(stats.writes.size(), 2);
  EXPECT_EQ(stats.writes[1].second, "30");
  EXPECT_EQ(Board().PadCount, 30);
}

TEST_F(BoardModelTest, StopRequestedDuringAPadIsSeenAfterThePadIsComplete) {
  RecordingStatistics stats;
  ProgramLoad().statistics = &stats;
  const clsComponentPCB* seen = nullptr;
  Doubles().events->onPump = [&] { seen = Board().CPadsTop.back().get(); };
  for (int i = 0; i < 10; ++i) AddTestPad(Board().CPadsTop, 1);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->PadLenY0, 1);  // the record was complete when events ran
  EXPECT_EQ(Board().CPadsTop.size(), 10u);
}

TEST_F(BoardModelTest, HoleFillsAFreshTableThenAppendsRowsWithLocaleNumbers) {
  App().DecimalSign = ",";
  ObjectIds().reset();
  HoleTable& t = Board().PinHoles;
  AddHole(Board(), ProgramLoadContext(nullptr), t, "DD1", HOLE_TYPE_PIN, 1.5, 2.25, 0.8, "Top", "");
  ASSERT_EQ(UBoundTableRows(t), 0);
  AddHole(Board(), ProgramLoadContext(nullptr), t, "Крепёжные", HOLE_TYPE_MTG, 10, -3.125, 3);
  ASSERT_EQ(UBoundTableRows(t), 1);
  const HoleRow& r = t[0];
  EXPECT_EQ(r[HoleField::ItemId], "0");
  EXPECT_TRUE(r[1].isEmpty());
  EXPECT_EQ(r[HoleField::Owner], "DD1");
  EXPECT_EQ(r[HoleField::Kind], "PIN");
  EXPECT_EQ(r[HoleField::X], "1,5");
  EXPECT_EQ(r[HoleField::Y], "2,25");
  EXPECT_EQ(r[HoleField::Diameter], "0,8");
  EXPECT_EQ(r[HoleField::Side], "Top");
  for (int f = 9; f <= 13; ++f) EXPECT_TRUE(r[f].isEmpty()) << f;
  EXPECT_EQ(t[1][HoleField::ItemId], "1");
  EXPECT_EQ(t[1][HoleField::Owner], QString::fromUtf8("Крепёжные"));
  EXPECT_EQ(t[1][HoleField::Y], "-3,125");
  EXPECT_EQ(t[1][HoleField::Diameter], "3");
  App().DecimalSign = ".";
  AddHole(Board(), ProgramLoadContext(nullptr), Board().ViaHoles, "", HOLE_TYPE_VIA, 0.1, 0.2, 0.3);
  EXPECT_EQ(Board().ViaHoles[0][HoleField::Diameter], "0.3");
  EXPECT_EQ(Board().HoleCount, 3);
}

TEST_F(BoardModelTest, HoleReusesALastRowThatIsNotInUse) {
  HoleTable& t = Board().MountHoles;
  t.push_back(HoleRow{});
  AddHole(Board(), ProgramLoadContext(nullptr), t, "", HOLE_TYPE_TOOL, 1, 1, 2);
  EXPECT_EQ(UBoundTableRows(t), 0);
  EXPECT_EQ(t[0][HoleField::Kind], "TOOL");
}

TEST_F(BoardModelTest, HoleCountReachesTheStatisticsAfterEveryHoleOnlyWhileTheMainWindowLoads) {
  RecordingStatistics stats;
  AddHole(Board(), ProgramLoadContext(nullptr), Board().ViaHoles, "", HOLE_TYPE_VIA, 1, 1, 0.3);
  EXPECT_TRUE(stats.writes.isEmpty());
  EXPECT_EQ(Doubles().events->pumped, 0);
  ProgramLoad().statistics = &stats;
  // When window events run, the row is complete and the list already shows it.
  QStringList seen;
  Doubles().events->onPump = [&] {
    const HoleRow& last = Board().ViaHoles.back();
    seen << last[HoleField::X] + " " + last[HoleField::Diameter] + " " +
                (stats.writes.isEmpty() ? QString() : stats.writes.back().second);
  };
  AddHole(Board(), ProgramLoadContext(nullptr), Board().ViaHoles, "", HOLE_TYPE_VIA, 2, 1, 0.3);
  Doubles().events->onPump = nullptr;
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0], QString("2 ") + NumText(0.3) + " 2");
  AddHole(Board(), ProgramLoadContext(nullptr), Board().PinHoles, "R1", HOLE_TYPE_PIN, 3, 1, 0.9);
  ASSERT_EQ(stats.writes.size(), 2);
  EXPECT_EQ(stats.writes[0], qMakePair(QString("holescount"), QString("2")));
  EXPECT_EQ(stats.writes[1], qMakePair(QString("holescount"), QString("3")));
  EXPECT_EQ(Doubles().events->pumped, 2);
  // A load no window follows (no statistics list) runs no window events.
  ProgramLoad().statistics = nullptr;
  AddHole(Board(), ProgramLoadContext(nullptr), Board().PinHoles, "R1", HOLE_TYPE_PIN, 3, 2, 0.9);
  EXPECT_EQ(Doubles().events->pumped, 2);
  EXPECT_EQ(Board().HoleCount, 4);
}

TEST_F(BoardModelTest, PolygonTakesItsContourSideWidthNetAndCutoutFlag) {
  EntityArray contour;
  const double pts[][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  for (int i = 0; i < 4; ++i) {
    auto e = std::make_shared<clsEntity>();
    e->Xs = pts[i][0];
    e->Ys = pts[i][1];
    e->Xe = pts[(i + 1) % 4][0];
    e->Ye = pts[(i + 1) % 4][1];
    contour.push_back(e);
  }
  AddPolygon(Board().PoursBot, contour, -1, 0.25, "GND", false);
  AddPolygon(Board().PoursBot, contour, -1, 0, "", true);
  ASSERT_EQ(UBoundPolys(Board().PoursBot), 1);
  const clsPolygon& p = *Board().PoursBot[0];
  EXPECT_EQ(p.SignSide, -1);
  EXPECT_EQ(p.LineWidth, 0.25);
  EXPECT_EQ(p.NetName, "GND");
  EXPECT_FALSE(p.IsCoutout);
  EXPECT_TRUE(p.Checked);
  EXPECT_EQ(p.PolyLAC().size(), 4u);
  EXPECT_EQ(p.PolyLAC()[2].get(), contour[2].get());
  EXPECT_TRUE(Board().PoursBot[1]->IsCoutout);
}
