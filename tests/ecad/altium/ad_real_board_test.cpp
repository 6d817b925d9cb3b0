// Boards that nobody on this project wrote: the demo board in examples/ and a real file written
// by another tool (read from ../shared/realdata when it is there).

#include <gtest/gtest.h>

#include <algorithm>

#include "ad_test_support.h"
#include "model/component_pcb.h"
#include "model/polygon.h"

namespace {

class ADRealBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshLoadState(); }
  static QStringList Messages() {
    QStringList texts;
    for (const auto& m : Doubles().messages->shown) texts << m.text;
    return texts;
  }
  static int Texts(const EntityArray& items) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const EntityPtr& e) { return e->IsText(); }));
  }
};

TEST_F(ADRealBoardTest, DemoBoardLoadsWithoutFindings) {
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join("\n").toStdString();
  const BoardModel& B = Board();
  // Outline with a rounded corner (four lines and an arc) and a square cut-out.
  EXPECT_EQ(B.BoardLAC.size(), 9u);
  EXPECT_TRUE(ContoursClosed(B.BoardLAC));
  EXPECT_DOUBLE_EQ(B.BoardMinX, 254);
  EXPECT_DOUBLE_EQ(B.BoardMinY, 254);
  QStringList top, bottom;
  for (const auto& c : B.CompsTop) top << c->RefDes;
  for (const auto& c : B.CompsBot) bottom << c->RefDes;
  top.sort();
  bottom.sort();
  EXPECT_EQ(top, (QStringList{"J1", "R1", "U1"}));
  EXPECT_EQ(bottom, (QStringList{"C1", "D1"}));
  for (const auto& c : B.CompsTop) EXPECT_FALSE(c->ContourPcb().empty()) << c->RefDes.toStdString();
  // U1 8, R1 2, J1 3 and the three mounting pads on top; C1 2, D1 2, J1 3 and the mounting pads
  // below.
  EXPECT_EQ(B.CPadsTop.size(), 16u);
  EXPECT_EQ(B.CPadsBot.size(), 10u);
  // Three through vias and one blind from the top.
  EXPECT_EQ(B.VPadsTop.size(), 4u);
  EXPECT_EQ(B.VPadsBot.size(), 3u);
  EXPECT_EQ(B.ViaHoles.size(), 4u);
  EXPECT_EQ(B.PinHoles.size(), 3u);
  EXPECT_EQ(B.MountHoles.size(), 3u);
  // Ten tracks and a curved one on top, five below.
  EXPECT_EQ(B.WiresTop.size(), 11u);
  EXPECT_EQ(B.WiresBot.size(), 5u);
  // Free overlay: a line, a circle, the board's title and the shown designators and comments.
  EXPECT_EQ(B.SilkTop.size(), 9u);
  EXPECT_EQ(Texts(B.SilkTop), 7);
  EXPECT_EQ(B.SilkBot.size(), 5u);
  ASSERT_EQ(B.PoursTop.size(), 1u);
  EXPECT_EQ(B.PoursTop[0]->NetName, "GND");
  EXPECT_EQ(B.PoursBot.size(), 1u);
  ASSERT_EQ(B.PolysTop.size(), 1u);
  EXPECT_EQ(B.PolysTop[0]->NetName, "VCC");
}

TEST_F(ADRealBoardTest, RealBoardFromAnotherToolLoadsWhole) {
  const QString dir = RealDataDir();
  if (dir.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  ReadFixture(dir + QStringLiteral("/PCB1.pcbdoc"));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join("\n").toStdString();
  const BoardModel& B = Board();
  // Counted by hand from the file: 51 components, all on the top, each with its overlay
  // drawing; 147 pads (104 through-hole, 43 on the top layer); 38 through vias whose HOLESIZE
  // is written without unit (12.0078, a fraction, so mil: 0.304998 mm); 342 top and 185 bottom
  // tracks; no copper region and no fill. Of the 61 overlay texts shown (six free ones, 51
  // designators, the comments of the four components that show theirs) eight carry their text
  // only as WIDESTRING code points, without TEXT; they are drawn with that text, and the five
  // components whose designator text is one of them are named by it.
  EXPECT_EQ(B.CompsTop.size(), 51u);
  EXPECT_TRUE(B.CompsBot.empty());
  EXPECT_EQ(B.CPadsTop.size(), 147u);
  EXPECT_EQ(B.CPadsBot.size(), 104u);
  EXPECT_EQ(B.PinHoles.size(), 104u);
  EXPECT_EQ(B.VPadsTop.size(), 38u);
  EXPECT_EQ(B.VPadsBot.size(), 38u);
  EXPECT_EQ(B.ViaHoles.size(), 38u);
  for (const HoleRow& r : B.ViaHoles) EXPECT_EQ(r[HoleField::Diameter], "0.304998");
  EXPECT_TRUE(B.MountHoles.empty());
  EXPECT_EQ(B.WiresTop.size(), 342u);
  EXPECT_EQ(B.WiresBot.size(), 185u);
  EXPECT_EQ(Texts(B.SilkTop), 61);
  EXPECT_EQ(B.SilkTop.size(), 61u);
  EXPECT_TRUE(B.PoursTop.empty());
  EXPECT_TRUE(B.PoursBot.empty());
  EXPECT_TRUE(B.PolysTop.empty());
  EXPECT_EQ(LastRead()->records.ADNetRecords.Rows(), 45);
  // Every component got an outline from its overlay drawing.
  for (const auto& c : B.CompsTop) EXPECT_NE(c->X1, c->X3) << c->RefDes.toStdString();
  // Designators carry UTF-8 text as the file gives it.
  const auto u5 = std::find_if(B.CompsTop.begin(), B.CompsTop.end(),
                               [](const auto& c) { return c->RefDes == "U5-7D"; });
  EXPECT_NE(u5, B.CompsTop.end());
  // The designators held only as code points (this file's designers typed values into five of
  // them; two components share one).
  QStringList byCodePoints;
  for (const auto& c : B.CompsTop)
    if (QStringList{"23", "31", "32", "49", "50"}.contains(c->CompID))
      byCodePoints << c->CompID + "=" + c->RefDes;
  byCodePoints.sort();
  EXPECT_EQ(byCodePoints,
            (QStringList{QString::fromUtf8("23=330Ω"), QString::fromUtf8("31=all-330Ω"),
                         QString::fromUtf8("32=10kΩ"), QString::fromUtf8("49=5.1kΩ"),
                         QString::fromUtf8("50=5.1kΩ")}));
  for (const auto& c : B.CompsTop)
    EXPECT_FALSE(c->RefDes.startsWith("ID")) << c->RefDes.toStdString();
}

}  // namespace
