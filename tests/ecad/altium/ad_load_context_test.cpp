#include <gtest/gtest.h>

#include <cmath>

#include "ad_test_support.h"
#include "shell/vb.h"

// A load with no window at all: the statistics rows a context receives are the counts of the
// model the load built.

namespace {

class ADLoadContextTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }
  void TearDown() override { FreshLoadState(); }
};

TEST_F(ADLoadContextTest, StatisticsRowsEqualTheModelsCounts) {
  // Via pads stay off: their pads count in the statistics only every tenth one.
  ElementSwitches elements;
  elements.fill(true);
  elements[Elem::ViasTop] = elements[Elem::ViasBot] = false;
  BoardModel board;
  RecordingStatistics stats;
  RecordingStatus status;
  LoadContext ctx;
  ctx.status = &status;
  ctx.statistics = &stats;
  ReadADFile(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), ADFileLayers{}, elements, board,
             ctx, Settings());
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());

  const size_t comps = board.CompsTop.size() + board.CompsBot.size();
  ASSERT_GT(comps, 0u);
  double area = 0;
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *side) area += c->BoundRectArea();
  const size_t holes = board.PinHoles.size() + board.ViaHoles.size() + board.MountHoles.size();
  ASSERT_GT(holes, 0u);
  EXPECT_EQ(stats.Stat("compscount"), QString::number(comps));
  EXPECT_EQ(stats.Stat("compsarea"), Format(area, "0"));
  EXPECT_EQ(stats.Stat("compsmass0"), QString::number(comps));  // the demo gives no masses
  EXPECT_EQ(stats.Stat("padscount"),
            QString::number(board.CPadsTop.size() + board.CPadsBot.size()));
  EXPECT_EQ(stats.Stat("holescount"), QString::number(holes));
  EXPECT_FALSE(status.history.isEmpty());
  // The program's board, its statistics and the platform's event pump were not touched.
  EXPECT_TRUE(Board().CompsTop.empty() && Board().PinHoles.empty());
  EXPECT_EQ(Doubles().events->pumped, 0);

  // A component that loses its outline leaves the count the model keeps.
  BoardModel other;
  RecordingStatistics otherStats;
  ctx.statistics = &otherStats;
  const ADFileLayers assembly{QString(), "MECHANICAL13", "MECHANICAL14"};
  ReadADFile(AltiumFixture("comps.PcbDoc"), assembly, elements, other, ctx, Settings());
  EXPECT_EQ(otherStats.Stat("compscount"),
            QString::number(other.CompsTop.size() + other.CompsBot.size()));
  EXPECT_EQ(stats.Stat("compscount"), QString::number(comps));
}

TEST_F(ADLoadContextTest, AReadFollowsTheSettingsItIsGivenNotTheProgramsOnes) {
  // The program places components at their first pad; the read given its own settings places
  // them where the file has them, and the program's settings and board stay as they were.
  ElementSwitches elements;
  elements.fill(true);
  SettingsMirror own = Settings();
  own.CompLocAsAD = true;
  BoardModel board;
  ReadADFile(AltiumFixture("comps.PcbDoc"), ADFileLayers{}, elements, board, LoadContext(), own);
  BoardModel programs;
  ReadADFile(AltiumFixture("comps.PcbDoc"), ADFileLayers{}, elements, programs, LoadContext(),
             Settings());
  const auto r1 = [](const BoardModel& b) {
    for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
      for (const ComponentPtr& c : *side)
        if (c && c->RefDes == "R1") return c;
    return ComponentPtr();
  };
  ASSERT_TRUE(r1(board) && r1(programs));
  EXPECT_NEAR(r1(board)->Pad1X, 25.4, 1e-9);
  EXPECT_NEAR(r1(board)->Pad1Y, 25.4, 1e-9);
  EXPECT_GT(std::abs(r1(programs)->Pad1X - 25.4) + std::abs(r1(programs)->Pad1Y - 25.4), 0.1);
  EXPECT_FALSE(Settings().CompLocAsAD);
  EXPECT_TRUE(Board().CompsTop.empty());
}

TEST_F(ADLoadContextTest, ProgramLoadReadsTheSlotIntoTheWindowsBoard) {
  RecordingStatistics stats;
  ProgramLoad().statistics = &stats;
  Load().AdFilePaths[1] = AltiumFixture("comps.PcbDoc");
  Load().ADTopAssyLayer[1] = "MECHANICAL13";
  Load().ADBotAssyLayer[1] = "MECHANICAL14";
  ReadADData(1, nullptr);
  EXPECT_EQ(stats.Stat("compscount"),
            QString::number(Board().CompsTop.size() + Board().CompsBot.size()));
  EXPECT_EQ(Board().CompsTop.size() + Board().CompsBot.size(), 9u);
  // Window events ran through the platform's pump while the main window followed the load.
  EXPECT_GT(Doubles().events->pumped, 0);
}

}  // namespace
