// The program on running stand-in P-CAD PCBs: the load dialog lists their windows and the pick
// reads the design of the chosen one; the main window's thickness and density boxes, attribute
// writes, Save and closing reach the design and its file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/program_startup.h"
#include "common/test_support.h"
#include "ecad/live/work_with_pc.h"
#include "height_box_rows.h"
#include "model/board_model.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/frm_move.h"
#include "ui/main/program_forms.h"
#include "ui/shell/control_helpers.h"
#include "ui/shell/program_end.h"
#include "ui/view/element_tree.h"

namespace {

const QString kDemoDesign = QStringLiteral(VELMORA_EXAMPLES "/pcad/demo_board.pcb");

class PcadLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedEnd_ = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
    Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = "3";
    Doubles().settings->values[QStringLiteral("tavrix/Settings/CreateLogFile")] = "0";
    InstallProgramStartup();
    auto link = std::make_unique<WorkWithPC>();
    live = link.get();
    InstallLiveLink(std::move(link));
  }
  void TearDown() override {
    for (QWidget* w : LoadedWindows()) delete w;
    EndProgramAction() = savedEnd_;
    StandinPcad::StopAll();
  }
  // R1 and R2 of the board, of one type, and a click on their type's node.
  static void ClickTypeNodeOfR1AndR2(frmMain& w, ComponentPtr& r1, ComponentPtr& r2) {
    for (const ComponentPtr& c : Board().CompsTop) {
      if (c && c->RefDes == "R1") r1 = c;
      if (c && c->RefDes == "R2") r2 = c;
    }
    ASSERT_TRUE(r1 && r2 && r1->CompType == r2->CompType);
    QTreeWidgetItem* node = w.Tree()->Node(r1->TreeNodeKey);
    ASSERT_NE(node, nullptr);
    w.tvPCB->setCurrentItem(node->parent());
    w.tvPCB_NodeClick(node->parent());
  }
  // A copy of the demo design under a name of its own, opened in a stand-in of that year.
  std::shared_ptr<StandinPcad> Run(int year, const QString& name) {
    const QString path = tmp.filePath(name);
    EXPECT_TRUE(QFile::copy(kDemoDesign, path));
    return StandinPcad::Start(year, path, tmp.path());
  }
  // The program started and the first design of its load dialog loaded with the button; the main
  // window that opens (null when none does).
  QPointer<frmMain> LoadFirstDesign() {
    Main();
    frmLoad* dlg = Forms().LoadDialog();
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return nullptr;
    dlg->lstFiles->setCurrentRow(0);
    QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
    return Forms().MainWindow();
  }

  StartupSandbox box;
  QTemporaryDir tmp;
  WorkWithPC* live = nullptr;
  int ended = 0;

 private:
  std::function<void()> savedEnd_;
};

TEST_F(PcadLiveTest, TheListShowsEveryRunningPcadAndThePickReadsTheChosenDesign) {
  auto first = Run(2006, "first.pcb");
  auto second = Run(2002, "second.pcb");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(dlg->lstFiles->count(), 2);
  EXPECT_EQ(dlg->lstFiles->item(0)->text(), "P-CAD 2006 PCB - first.pcb");
  EXPECT_EQ(dlg->lstFiles->item(1)->text(), "P-CAD 2002 PCB - second.pcb");

  dlg->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
  const QImage picture = dlg->grab().toImage();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS)));
  EXPECT_TRUE(
      picture.save(QStringLiteral(VELMORA_SCREENSHOTS "/load_dialog_pcad_two_standins.png")));

  // The window found first is not the last one found at start-up: its own design is read.
  dlg->lstFiles->setCurrentRow(0);
  EXPECT_EQ(EcadWin().PcadWindowHandle, first->Window());
  EXPECT_EQ(EcadWin().DbxVersion, 18000);
  EXPECT_EQ(Load().EcadFileName, "first.pcb");
  EXPECT_EQ(live->Dbx(), first.get());
  dlg->lstFiles->setCurrentRow(1);
  EXPECT_EQ(EcadWin().PcadWindowHandle, second->Window());
  EXPECT_EQ(EcadWin().DbxVersion, 16000);
  EXPECT_EQ(Load().EcadFileName, "second.pcb");
  EXPECT_EQ(live->Dbx(), second.get());
  // The first check gave the design its density and thickness attributes.
  EXPECT_TRUE(second->DesignAttribute("PlateDensity"));
  EXPECT_TRUE(second->DesignAttribute("PlateThickness"));
  EXPECT_FALSE(first->ConversationOpen() || second->ConversationOpen());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

TEST_F(PcadLiveTest, LoadNewThicknessSaveAndCloseReachTheDesignFile) {
  auto pcad = Run(2004, "board.pcb");
  const QString path = pcad->Design().path;
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(live->PcadFileName, "board.pcb");

  // A new board thickness goes into the design at once.
  w->txtPlateThick->setText("2,5");
  int enter = 13;
  w->txtPlateThick_KeyPress(enter);
  const QString thickness = Elements().ElemThickness[1][0];
  EXPECT_TRUE(thickness.startsWith("2")) << thickness.toStdString();
  EXPECT_EQ(pcad->DesignAttribute("PlateThickness"), thickness);
  EXPECT_TRUE(pcad->Design().modified);

  // Save: the box, the count, the file with the attributes.
  Doubles().messages->shown.clear();
  w->mnuFileSave_Click();
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, "Файл сохранен!" + QString(16, ' '));
  EXPECT_FALSE(live->DesignModified);
  std::optional<PcadDesign> saved = ReadPcadDesignFile(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->saveCount, 1);
  QStringList names;
  for (const PcadAttribute& a : saved->attributes) names << a.name + "=" + a.value;
  EXPECT_TRUE(names.contains("PlateThickness=" + thickness)) << names.join("; ").toStdString();
  EXPECT_EQ(names.filter("PlateDensity=").size(), 1);

  // A component attribute written afterwards makes closing ask; Yes saves again.
  EXPECT_EQ(SetAttributeForComponents("ComponentMass", "3,2", {"U1"}), 1);
  EXPECT_TRUE(pcad->Design().modified);
  Doubles().messages->shown.clear();
  Doubles().messages->answers = {MsgAnswer::Yes};
  w->close();
  ASSERT_GE(Doubles().messages->shown.size(), 2);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("В файле были сделаны изменения."));
  EXPECT_EQ(ReadPcadDesignFile(path)->saveCount, 2);
  EXPECT_EQ(pcad->ComponentAttribute("U1", "ComponentMass"), "3,2");
  // The library is released when the main window closes.
  EXPECT_EQ(live->DbxLibHandle, 0);
  EXPECT_FALSE(pcad->ConversationOpen());
  EXPECT_EQ(ended, 1);
}

// What the README tells a user of the P-CAD demo: a new thickness and density leave Save off,
// and closing the main window asks to save the changed design, which then holds them.
TEST_F(PcadLiveTest, ThicknessAndDensityLeaveSaveOffAndClosingOffersToSaveThem) {
  auto pcad = Run(2006, "board.pcb");
  const QString path = pcad->Design().path;
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  w->txtPlateThick->setText("2");
  QTest::keyClick(w->txtPlateThick, Qt::Key_Return);
  w->txtDens->setText("1,85");
  QTest::keyClick(w->txtDens, Qt::Key_Return);
  EXPECT_TRUE(pcad->Design().modified);
  EXPECT_FALSE(w->mnuFileSave->isEnabled());
  EXPECT_FALSE(w->Button(QStringLiteral("save"))->isEnabled());
  EXPECT_EQ(ReadPcadDesignFile(path)->saveCount, 0);

  Doubles().messages->shown.clear();
  Doubles().messages->answers = {MsgAnswer::Yes};
  w->close();
  ASSERT_FALSE(Doubles().messages->shown.isEmpty());
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("В файле были сделаны изменения."));
  std::optional<PcadDesign> saved = ReadPcadDesignFile(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->saveCount, 1);
  QStringList names;
  for (const PcadAttribute& a : saved->attributes) names << a.name + "=" + a.value;
  EXPECT_TRUE(names.contains("PlateThickness=2,000") || names.contains("PlateThickness=2.000"))
      << names.join("; ").toStdString();
  EXPECT_EQ(names.filter(QRegularExpression("^PlateDensity=1[.,]850$")).size(), 1)
      << names.join("; ").toStdString();
}

// P-CAD refuses to close the conversation of the height write: the user is told, and the total
// height written next still reaches every component of the type, which is not left half-written.
TEST_F(PcadLiveTest, ARefusedCloseLeavesNoHalfWrittenHeight) {
  auto pcad = Run(2006, "board.pcb");
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  QString type;
  for (const ComponentPtr& c : Board().CompsTop)
    if (c && c->RefDes == "R1") type = c->CompType;
  ASSERT_FALSE(type.isEmpty());
  QTreeWidgetItem* node = nullptr;
  for (QTreeWidgetItemIterator it(w->tvPCB); *it; ++it)
    if ((*it)->text(0).endsWith("   " + type) && (*it)->parent() &&
        (*it)->parent()->text(0).startsWith("Top"))
      node = *it;
  ASSERT_NE(node, nullptr);
  w->Tree()->mCompNode = node;
  Doubles().messages->shown.clear();
  pcad->FailNext("TCloseDesign", 32002);
  w->txtHeightTotal->setText("4,000");
  w->txtHeight->setText("1,5");
  QTest::keyClick(w->txtHeight, Qt::Key_Return);
  EXPECT_EQ(ShownMessages(),
            QStringList{MessageText("Связь с P-CAD PCB не закрыта.\r\n"
                                    "SetAttributeForComponents:Disconnect Error")});
  for (const char* r : {"R1", "R2"}) {
    EXPECT_EQ(pcad->ComponentAttribute(r, "ComponentHeight"), "1.500") << r;
    EXPECT_EQ(pcad->ComponentAttribute(r, "ComponentHeightTotal"), "4.000") << r;
  }
  EXPECT_FALSE(pcad->ConversationOpen());
}

// P-CAD does not take the new height of R2, one of its type: R2 keeps its height in the design
// and in the board and is named; R1 takes it. The total, which P-CAD took for both, is new in
// both.
TEST_F(PcadLiveTest, AComponentPcadDidNotTakeKeepsItsHeightAndIsNamed) {
  auto pcad = Run(2006, "board.pcb");
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  ComponentPtr r1, r2;
  ASSERT_NO_FATAL_FAILURE(ClickTypeNodeOfR1AndR2(*w, r1, r2));
  const std::optional<QString> designHeight = pcad->ComponentAttribute("R2", "ComponentHeight");
  const double height = r2->Height();
  Doubles().messages->shown.clear();
  pcad->FailNext("TGetFirstCompAttribute:R2", 32014);
  w->txtHeightTotal->clear();
  QTest::keyClicks(w->txtHeightTotal, "4,000");
  w->txtHeight->clear();
  QTest::keyClicks(w->txtHeight, "1,5");
  QTest::keyClick(w->txtHeight, Qt::Key_Return);
  EXPECT_EQ(ShownMessages().value(ShownMessages().size() - 1),
            MessageText("Высота не изменена у компонентов:R2"))
      << ShownMessages().join(" | ").toStdString();
  EXPECT_EQ(pcad->ComponentAttribute("R1", "ComponentHeight"), "1.500");
  EXPECT_EQ(pcad->ComponentAttribute("R2", "ComponentHeight"), designHeight);
  EXPECT_DOUBLE_EQ(r1->Height(), 1.5);
  EXPECT_DOUBLE_EQ(r2->Height(), height);
  EXPECT_EQ(pcad->ComponentAttribute("R2", "ComponentHeightTotal"), "4.000");
  EXPECT_DOUBLE_EQ(r2->HeightTotal, 4);
}

// A model name given to a type whose R2 P-CAD does not take: R2 is named, keeps its model name,
// and its node keeps its weight, where R1's goes bold with the model it now has.
TEST_F(PcadLiveTest, AModelNamePcadDidNotTakeLeavesItsComponentAndItsNodeAsTheyWere) {
  auto pcad = Run(2006, "board.pcb");
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  ComponentPtr r1, r2;
  ASSERT_NO_FATAL_FAILURE(ClickTypeNodeOfR1AndR2(*w, r1, r2));
  QTreeWidgetItem* n1 = w->Tree()->Node(r1->TreeNodeKey);
  QTreeWidgetItem* n2 = w->Tree()->Node(r2->TreeNodeKey);
  ASSERT_TRUE(r2->ModelName.isEmpty());
  ASSERT_FALSE(n2->font(0).bold());
  Doubles().messages->shown.clear();
  pcad->FailNext("TGetFirstCompAttribute:R2", 32014);
  w->UpdateComponentModelName(QStringLiteral("RES.ipt"), 0);
  EXPECT_EQ(ShownMessages().value(ShownMessages().size() - 1),
            MessageText("Не изменено 3D-имя у компонентов:R2"))
      << ShownMessages().join(" | ").toStdString();
  EXPECT_EQ(r1->ModelName, "RES.ipt");
  EXPECT_TRUE(r2->ModelName.isEmpty());
  EXPECT_TRUE(n1->font(0).bold());
  EXPECT_FALSE(n2->font(0).bold());
}

// A height the boxes show red, in either box, never reaches the design or the board.
TEST_F(PcadLiveTest, RedHeightBoxesWriteNothingIntoTheDesign) {
  auto pcad = Run(2006, "board.pcb");
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  Doubles().messages->shown.clear();
  ExpectRedHeightBoxesWriteNothing(*w, FirstTopTypeNode(w->tvPCB), [&] {
    QString state = pcad->Design().modified ? "modified: " : "saved: ";
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        for (const char* name : {"ComponentHeight", "ComponentHeightTotal"})
          state += pcad->ComponentAttribute(c->RefDes, name).value_or("none") + ' ';
    return state;
  });
}

TEST_F(PcadLiveTest, TheDemoBoardLoadsAndTheMoveWindowMovesItsHighlightedParts) {
  auto pcad = Run(2006, "board.pcb");
  QPointer<frmMain> w = LoadFirstDesign();
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(Board().BoardLAC.empty());
  EXPECT_FALSE(Board().CompsTop.empty());
  EXPECT_FALSE(Board().CompsBot.empty());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS)));
  EXPECT_TRUE(
      w->grab().toImage().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_window_pcad_demo.png")));

  // Move: the main window hides, the move window lists the three highlighted parts.
  w->mnuMove_Click();
  frmMove* move = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<frmMove*>(top)) move = m;
  ASSERT_NE(move, nullptr);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(move->lstMove->count(), 3);
  EXPECT_EQ(move->lblCount->text(), "3");
  EXPECT_FALSE(move->chkMoveAll->isHidden());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(move));
  EXPECT_TRUE(move->grab().toImage().save(QStringLiteral(VELMORA_SCREENSHOTS "/frm_move.png")));
  // A press of "right" moves the two movable parts by the 2,5 mm step; the fixed one stays.
  const qint32 r2 = pcad->Component("R2")->refX, u1 = pcad->Component("U1")->refX;
  auto modelX = [](const QString& refDes) {
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side)
        if (c && c->RefDes == refDes) return c->Xc;
    return -1e9;
  };
  const double r2Shown = modelX("R2"), u1Shown = modelX("U1");
  Doubles().events->onPump = [move] { move->Mover()->MoveButtonHeld = false; };
  move->cmdArrow_MouseDown(2);
  EXPECT_EQ(pcad->Component("R2")->refX, r2 + 250000);
  EXPECT_EQ(pcad->Component("U1")->refX, u1);
  // Closing brings the main window back.
  QPointer<frmMove> gone = move;
  move->cmdCMD_Click(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(w->isVisible());
  // The main window has read the design again: it draws the parts where they are now.
  EXPECT_NEAR(modelX("R2"), r2Shown + 2.5, 1e-6);
  EXPECT_NEAR(modelX("U1"), u1Shown, 1e-6);
  // The moves are a write into the design: Save is offered and writes them into its file.
  ASSERT_TRUE(w->mnuFileSave->isEnabled());
  w->mnuFileSave_Click();
  std::optional<PcadDesign> saved = ReadPcadDesignFile(pcad->Design().path);
  ASSERT_TRUE(saved);
  qint32 savedR2 = 0;
  for (const PcadComponent& c : saved->components)
    if (c.refDes == "R2") savedR2 = c.refX;
  EXPECT_EQ(savedR2, r2 + 250000);
  EXPECT_FALSE(w->mnuFileSave->isEnabled());
}

TEST_F(PcadLiveTest, TheMoveOnlySwitchOpensTheMoveWindowAloneAndClosingItBringsNoMainWindow) {
  auto pcad = Run(2004, "board.pcb");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  dlg->lstFiles->setCurrentRow(0);
  ASSERT_TRUE(dlg->chkMoveOnly->isEnabled());
  dlg->chkMoveOnly->setChecked(true);
  pcad->journal.clear();
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  EXPECT_TRUE(Load().MoveHighlightedOnly);
  // No board is read and no main window opens: only the move window, over the chosen design.
  EXPECT_EQ(Forms().MainWindow(), nullptr);
  EXPECT_TRUE(Board().BoardLAC.empty());
  EXPECT_FALSE(pcad->CallNames().contains("TGetFirstLayerItem"));
  EXPECT_FALSE(dlg->isVisible());
  frmMove* move = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<frmMove*>(top)) move = m;
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->isVisible());
  EXPECT_EQ(move->lstMove->count(), 3);
  // An arrow moves the highlighted parts in the design.
  const qint32 c1 = pcad->Component("C1")->refY;
  Doubles().events->onPump = [move] { move->Mover()->MoveButtonHeld = false; };
  move->cmdArrow_MouseDown(0);
  EXPECT_EQ(pcad->Component("C1")->refY, c1 + 250000);
  // Closed, it leaves no window: neither a main window nor the load dialog comes back.
  QPointer<frmMove> gone = move;
  move->cmdCMD_Click(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(Forms().MainWindow(), nullptr);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
}

// A step the box shows red (zero, empty, not a number, beyond what the database holds) stops an
// arrow press before any call to P-CAD: the message, the focus back in the step box, and nothing
// moved.
TEST_F(PcadLiveTest, ARedStepStopsTheArrowPressBeforeAnyCallToPcad) {
  auto pcad = Run(2006, "board.pcb");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  dlg->lstFiles->setCurrentRow(0);
  dlg->chkMoveOnly->setChecked(true);
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  frmMove* move = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<frmMove*>(top)) move = m;
  ASSERT_NE(move, nullptr);
  ASSERT_EQ(move->lstMove->count(), 3);
  const qint32 r2 = pcad->Component("R2")->refX;
  Doubles().events->onPump = [move] { move->Mover()->MoveButtonHeld = false; };
  for (const char* step : {"0", "", "шаг", "-2,5", "21474,84", "30000", "1e12"}) {
    SCOPED_TRACE(step);
    Doubles().messages->shown.clear();
    pcad->journal.clear();
    move->txtMoveStep->setText(QStringLiteral("1"));
    move->txtMoveStep->setText(QString::fromUtf8(step));
    ASSERT_TRUE(IsRedNumberBox(move->txtMoveStep));
    move->cmdArrow[2]->setFocus();
    QTest::mousePress(move->cmdArrow[2], Qt::LeftButton);
    QTest::mouseRelease(move->cmdArrow[2], Qt::LeftButton);
    EXPECT_EQ(ShownMessages(), QStringList{"Не задан шаг перемещения"});
    EXPECT_EQ(move->focusWidget(), move->txtMoveStep);
    EXPECT_TRUE(pcad->CallNames().isEmpty()) << pcad->CallNames().join(' ').toStdString();
    EXPECT_EQ(pcad->Component("R2")->refX, r2);
  }
  // The largest step the database holds is not red.
  move->txtMoveStep->setText(QStringLiteral("21474,83"));
  EXPECT_FALSE(IsRedNumberBox(move->txtMoveStep));
  // A valid step moves again.
  Doubles().messages->shown.clear();
  move->txtMoveStep->setText(QStringLiteral("2,5"));
  QTest::mousePress(move->cmdArrow[2], Qt::LeftButton);
  EXPECT_EQ(pcad->Component("R2")->refX, r2 + 250000);
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" | ").toStdString();
  move->cmdCMD_Click(0);
}

}  // namespace
