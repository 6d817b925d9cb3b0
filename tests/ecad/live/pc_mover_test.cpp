// The mover of highlighted P-CAD components on the stand-in: the list, a held press over several
// passes, fixed components, a refused step and a failing move.

#include "ecad/live/pc_mover.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/test_support.h"
#include "ecad/live/work_with_pc.h"
#include "platform/cad_standin/pcad_standin.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"

namespace {

PcadComponent Comp(const QString& refDes, qint32 x, qint32 highlighted, qint32 fixed) {
  PcadComponent c;
  c.refDes = refDes;
  c.refX = x;
  c.refY = 2000000;
  c.x1 = x - 100000;
  c.y1 = 1900000;
  c.x2 = x + 100000;
  c.y2 = 2100000;
  c.highlighted = highlighted;
  c.fixed = fixed;
  c.attributes = {{"RefDes", refDes}};
  return c;
}

class PcadMoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    PcadDesign d;
    d.path = dir.filePath("board.pcb");
    d.components = {Comp("R2", 1000000, 1, 0), Comp("R1", 2000000, 1, 0), Comp("U1", 3000000, 1, 1),
                    Comp("C1", 4000000, 0, 0), Comp("ДД1", 5000000, 1, 0)};
    ASSERT_TRUE(WritePcadDesignFile(d, d.path));
    pcad = StandinPcad::Start(2004, d.path, dir.path());
    EcadWin().PcadWindowHandle = pcad->Window();
    EcadWin().DbxVersion = pcad->Version();
    Settings().LoadRefDesByGOST = true;
    ASSERT_TRUE(link.InstalDBXDLL());
  }
  void TearDown() override {
    StandinPcad::StopAll();
    Reset();
  }
  static void Reset() {
    Load().reset();
    EcadWin().reset();
    App().reset();
    Settings().reset();
  }
  // The button is released at the given pump of the window events.
  void ReleaseAtPump(int n) {
    auto pumps = std::make_shared<int>(0);
    Doubles().events->onPump = [this, pumps, n] {
      if (++*pumps >= n) mover.MoveButtonHeld = false;
    };
  }
  qint32 X(const QString& refDes) const { return pcad->Component(refDes)->refX; }

  QTemporaryDir dir;
  std::shared_ptr<StandinPcad> pcad;
  WorkWithPC link;
  PcadMover mover{link, Platform(), Settings()};
};

TEST_F(PcadMoverTest, ListsTheHighlightedComponentsSortedWithTheFixedMarked) {
  bool fixed = false;
  EXPECT_EQ(mover.Refresh(fixed), 3);
  EXPECT_TRUE(fixed);
  EXPECT_EQ(mover.MoveList, QStringList({"R1", "R2", "U1 (Fixed)"}));
  EXPECT_FALSE(pcad->ConversationOpen());
  // Nothing highlighted: the list is one empty entry and the user is asked to highlight.
  for (PcadComponent& c : pcad->EditDesign().components) c.highlighted = 0;
  EXPECT_EQ(mover.Refresh(fixed), 0);
  EXPECT_FALSE(fixed);
  EXPECT_EQ(mover.MoveList, QStringList{QString()});
  EXPECT_EQ(
      ShownMessages(),
      QStringList{MessageText("Перемещаемые компоненты должны быть подсвечены (Highlighted)")});
  mover.MoveButtonHeld = true;
  EXPECT_EQ(mover.MoveHighlighted(2, "2,5", true, true), 0);
}

TEST_F(PcadMoverTest, AHeldPressMovesEveryPassUntilTheRelease) {
  bool fixed = false;
  mover.Refresh(fixed);
  ReleaseAtPump(3);
  mover.MoveButtonHeld = true;
  // Three passes of two components; the fixed one stays without "move all".
  EXPECT_EQ(mover.MoveHighlighted(6, "2,5", true, false), 6);
  EXPECT_EQ(X("R1"), 2000000 - 3 * 250000);
  EXPECT_EQ(X("R2"), 1000000 - 3 * 250000);
  EXPECT_EQ(X("U1"), 3000000);
  EXPECT_FALSE(mover.MoveButtonHeld);
  EXPECT_FALSE(pcad->ConversationOpen());
  EXPECT_EQ(Doubles().sound->slept, 3 * 250 + 300);
  // With "move all" the fixed one moves too; a step written with a point reads the same.
  ReleaseAtPump(1);
  mover.MoveButtonHeld = true;
  EXPECT_EQ(mover.MoveHighlighted(0, "2.5", true, true), 3);
  EXPECT_EQ(pcad->Component("U1")->refY, 2250000);
}

TEST_F(PcadMoverTest, DirectionsOfTheEightArrows) {
  const int expect[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  for (int i = 0; i < 8; ++i) {
    qint32 dx = 0, dy = 0;
    PcadMover::Direction(i, 10, dx, dy);
    EXPECT_EQ(dx, expect[i][0] * 10) << i;
    EXPECT_EQ(dy, expect[i][1] * 10) << i;
  }
}

TEST_F(PcadMoverTest, ARefusedStepMakesNoCallAndAFailureEndsThePress) {
  bool fixed = false;
  mover.Refresh(fixed);
  pcad->journal.clear();
  // A step the box refused, or one beyond what the database holds even if the box let it
  // through.
  const struct {
    const char* step;
    bool valid;
  } refused[] = {{"-1", false}, {"21474,84", true}, {"30000", true}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.step);
    Doubles().messages->shown.clear();
    mover.MoveButtonHeld = true;
    EXPECT_EQ(mover.MoveHighlighted(0, r.step, r.valid, true), 0);
    EXPECT_TRUE(pcad->journal.isEmpty());
    EXPECT_EQ(ShownMessages(), QStringList{MessageText("Не задан шаг перемещения")});
    EXPECT_FALSE(mover.MoveButtonHeld);
  }
  EXPECT_TRUE(PcadMover::StepFits(21474.83));
  EXPECT_FALSE(PcadMover::StepFits(21474.84));
  // The second component cannot be moved: the press ends with its message, the first stays
  // moved.
  pcad->FailNext("TMoveComponent:R2", DbxCode::MoveError);
  ReleaseAtPump(5);
  mover.MoveButtonHeld = true;
  EXPECT_EQ(mover.MoveHighlighted(2, "1", true, false), 0);
  EXPECT_EQ(X("R1"), 2100000);
  EXPECT_EQ(X("R2"), 1000000);
  EXPECT_EQ(ShownMessages().last(), MessageText("Не удалось переместить компонент R2"));
  EXPECT_FALSE(pcad->ConversationOpen());
}

// P-CAD refuses to end the conversation of a press: the user is told, and the next operation
// (an attribute write, the main window's read after the window closes) ends the conversation left
// open and starts its own instead of finding P-CAD "Already Connected".
TEST_F(PcadMoverTest, ARefusedCloseAfterAPressIsToldAndTheNextOperationStartsClean) {
  bool fixed = false;
  mover.Refresh(fixed);
  // Refused at the release, when the press ends its conversation.
  auto released = std::make_shared<bool>(false);
  Doubles().events->onPump = [this, released] {
    if (*released) return;
    *released = true;
    mover.MoveButtonHeld = false;
    pcad->FailNext("TCloseDesign", 32002);
  };
  Doubles().messages->shown.clear();
  mover.MoveButtonHeld = true;
  EXPECT_EQ(mover.MoveHighlighted(2, "1", true, false), 2);
  EXPECT_EQ(X("R1"), 2100000);
  EXPECT_EQ(ShownMessages(), QStringList{MessageText("Связь с P-CAD PCB не закрыта.\r\n"
                                                     "MoveComponentsStep:Disconnect Error")});
  Doubles().events->onPump = nullptr;
  EXPECT_EQ(link.SetAttributeForComponents("Mass", "1", {"R1"}), 1);
  EXPECT_EQ(pcad->ComponentAttribute("R1", "Mass"), "1");
  EXPECT_EQ(ShownMessages().size(), 1) << ShownMessages().join(" | ").toStdString();
  EXPECT_FALSE(pcad->ConversationOpen());
}

}  // namespace
