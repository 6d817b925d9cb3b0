// The comparison window driven through its controls: opened by the load dialog, its list, labels
// and headers, its context menu, its size, its failures and its closing.

#include "ui/main/frm_compare.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

#include "app/program_startup.h"
#include "common/demo_board_edits.h"
#include "common/test_support.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/shell/program_end.h"

namespace {

const QColor kRed(255, 0, 0);

QColor TextColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

QStringList Headers(const QTreeWidget* list) {
  QStringList out;
  for (int c = 0; c < list->columnCount(); ++c) out << list->headerItem()->text(c);
  return out;
}

frmCompare* OpenCompareWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<frmCompare*>(w)) return c;
  return nullptr;
}

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class CompareWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().DecimalSign = QStringLiteral(".");
    Settings().CreateLogFile = false;
    Load().SetSourceKind(QStringLiteral("1"));
    for (bool& e : Load().ElemLoaded) e = true;
    QString text = ReadWholeText(DemoBoardPath());
    text = MoveComponent(text, 1, 100, 0);                 // R1 moved
    text = SetComponentField(text, 3, "ROTATION", "180");  // J1 turned
    text = RemoveComponent(text, 4);                       // D1 missing
    edited = tmp.filePath(QStringLiteral("boards/v2/edited.PcbDoc"));
    QDir().mkpath(tmp.filePath(QStringLiteral("boards/v2")));
    EXPECT_TRUE(WriteWholeText(edited, text));
  }
  void TearDown() override {
    for (QWidget* w : LoadedWindows()) delete w;
  }

  // A comparison window on the two files, loaded as the load dialog loads it.
  frmCompare* Open(const QString& path1, const QString& path2) {
    Load().AdFilePaths = {path1, path2};
    Openers().ShowCompare();
    return OpenCompareWindow();
  }

  QTemporaryDir tmp;
  QString edited;
};

TEST_F(CompareWindowTest, AFileComparedWithItselfShowsNoRedRowAndZeroCounts) {
  frmCompare* w = Open(DemoBoardPath(), DemoBoardPath());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Сравнение");
  for (int pass = 0; pass < 3; ++pass) {
    if (pass > 0) QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(w->lblDifferencesCount->text(), "Несовпадающих записей — 0  ");
    EXPECT_EQ(Headers(w->lvCompare),
              (QStringList{"БПО", "demo_board.PcbDoc    (5)", "demo_board.PcbDoc    (5)",
                           "Различия   (0)", "Sort", "Type (0)", "Layer (0)", "Xc, мм (0)",
                           "Yc, мм (0)", "A, град (0)"}))
        << "pass " << pass;
  }
  EXPECT_EQ(w->lvCompare->topLevelItemCount(), 5);
  // The legend of the records' fields, in the program's language.
  EXPECT_EQ(w->txtLegend->text(), "Тип • Слой • X центра • Y центра • Угол поворота");
  EXPECT_NE(TextColor(w->lblPcbName[0]), kRed);
  EXPECT_FALSE(w->lblPcbName[0]->font().bold());
  EXPECT_EQ(w->lblPcbName[0]->text(), ".../examples/demo_board.PcbDoc");
  EXPECT_TRUE(w->lvCompare->isColumnHidden(frmCompare::colSort));
  EXPECT_EQ(w->ColumnKey(frmCompare::colFirstField + 4), "arot");
  EXPECT_TRUE(w->stPanel[0]->text().isEmpty());
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join(" / ").toStdString();
  // The drawing lock and the hourglass are released.
  EXPECT_EQ(Doubles().events->locked, nullptr);
  EXPECT_FALSE(Doubles().events->hourglass);
}

TEST_F(CompareWindowTest, DifferencesAreRedAndCountedPerField) {
  frmCompare* w = Open(DemoBoardPath(), edited);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lblDifferencesCount->text(), "Несовпадающих записей — 3  (D1, J1, R1)");
  EXPECT_EQ(w->lblDifferencesCount->toolTip(), "(D1, J1, R1)");
  for (QLabel* l : {w->lblPcbName[0], w->lblPcbName[1], w->lblDifferencesCount}) {
    EXPECT_EQ(TextColor(l), kRed);
    EXPECT_TRUE(l->font().bold());
  }
  EXPECT_EQ(w->lblPcbName[1]->text(), ".../v2/edited.PcbDoc");
  EXPECT_EQ(
      Headers(w->lvCompare).mid(1),
      (QStringList{"demo_board.PcbDoc    (5)", "edited.PcbDoc    (4)", "Различия   (3)", "Sort",
                   "Type (0)", "Layer (0)", "Xc, мм (1)", "Yc, мм (0)", "A, град (1)"}));
  QStringList rows;
  for (int i = 0; i < w->lvCompare->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = w->lvCompare->topLevelItem(i);
    rows << item->text(0) + "|" + item->text(frmCompare::colDiff) + "|" +
                (item->foreground(0).color() == kRed ? "red" : "plain") +
                (item->font(0).bold() ? " bold" : "");
  }
  EXPECT_EQ(rows, (QStringList{"C1||plain", "D1|T • L • X • Y • A|red bold", "J1|A|red bold",
                               "R1|X|red bold", "U1||plain"}));
  const QTreeWidgetItem* r1 = w->lvCompare->topLevelItem(3);
  EXPECT_EQ(r1->text(frmCompare::colFirstField + 2), "27.940 <> 30.480");
}

TEST_F(CompareWindowTest, TheContextMenuCopiesTheDesignatorOrAFilledRecord) {
  frmCompare* w = Open(DemoBoardPath(), edited);
  ASSERT_NE(w, nullptr);
  // No row selected: no menu.
  w->lvCompare->clearSelection();
  w->lvCompare_MouseUp(Qt::RightButton);
  EXPECT_FALSE(w->mnuPopUp->isVisible());
  EXPECT_FALSE(w->IsCompareItemSelected());

  // D1 is in file 1 only: the designator item and the first record's item.
  QTreeWidgetItem* d1 = w->lvCompare->topLevelItem(1);
  ASSERT_EQ(d1->text(0), "D1");
  d1->setSelected(true);
  w->lvCompare_MouseUp(Qt::LeftButton);
  EXPECT_FALSE(w->mnuPopUp->isVisible());
  w->lvCompare_MouseUp(Qt::RightButton);
  EXPECT_TRUE(w->mnuPopUp->isVisible());
  EXPECT_EQ(w->mnuCopyRefDes->text(), "Копировать  'D1'");
  EXPECT_TRUE(w->mnuCopy1->isVisible());
  EXPECT_EQ(w->mnuCopy1->text(), "Копировать  '" + d1->text(frmCompare::colPcb1) + "'");
  EXPECT_FALSE(w->mnuCopy2->isVisible());
  w->mnuPopUp->hide();

  w->mnuCopyRefDes->trigger();
  EXPECT_EQ(Doubles().clipboard->text, "D1");
  w->mnuCopy1->trigger();
  EXPECT_EQ(Doubles().clipboard->text, d1->text(frmCompare::colPcb1));

  // An empty list shows no menu either.
  w->lvCompare->clear();
  w->lvCompare_MouseUp(Qt::RightButton);
  EXPECT_FALSE(w->mnuPopUp->isVisible());
}

TEST_F(CompareWindowTest, TheWindowKeepsItsMinimumSizeAndLaysOutItsControls) {
  frmCompare* w = Open(DemoBoardPath(), DemoBoardPath());
  ASSERT_NE(w, nullptr);
  w->resize(300, 200);
  QApplication::processEvents();
  EXPECT_GE(w->width(), frmCompare::kMinWidthTwips / 15);
  EXPECT_GE(w->height(), frmCompare::kMinHeightTwips / 15);
  w->resize(1200, 800);
  QApplication::processEvents();
  const QWidget* c = w->centralWidget();
  const QRect list = w->lvCompare->geometry();
  EXPECT_EQ(w->lblPcbName[0]->width(), c->width() - 2 * w->lblPcbName[0]->x());
  EXPECT_EQ(list.width(), c->width() - (w->lvCompare->x() * 5) / 2);
  // The button strip stands under the list's right end, the legend beside it.
  EXPECT_EQ(w->picButtons->geometry().right(), list.right());
  EXPECT_EQ(w->picButtons->y(), list.bottom() + 1);
  EXPECT_EQ(w->picButtons->geometry().bottom(), c->height() - 1);
  EXPECT_EQ(w->txtLegend->y(), w->picButtons->y() + w->cmdUpdate->y());
}

TEST_F(CompareWindowTest, AnErrorReleasesTheLockAndTheCursorAndIsReported) {
  bool thrown = false;
  Doubles().events->onPump = [&] {
    const frmCompare* open = OpenCompareWindow();
    if (thrown || !open || !open->IsComparing()) return;
    thrown = true;
    throw std::runtime_error("no window events");
  };
  frmCompare* w = Open(DemoBoardPath(), DemoBoardPath());
  ASSERT_NE(w, nullptr);
  Doubles().events->onPump = nullptr;
  EXPECT_EQ(ShownMessages(), QStringList{"UpdateCompare:\r\rno window events"});
  EXPECT_EQ(Doubles().events->locked, nullptr);
  EXPECT_FALSE(Doubles().events->hourglass);
  EXPECT_FALSE(w->IsComparing());
  // The window works again afterwards.
  QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(w->lvCompare->topLevelItemCount(), 5);
}

TEST_F(CompareWindowTest, ARefreshAskedForDuringAComparisonFollowsItWithoutReentering) {
  frmCompare* w = nullptr;
  QStringList panelTexts;
  bool clicked = false;
  bool stillComparing = false;
  Doubles().events->onPump = [&] {
    w = OpenCompareWindow();
    if (!w) return;
    const QString t = w->stPanel[0]->text();
    if (panelTexts.isEmpty() || panelTexts.last() != t) panelTexts << t;
    if (!clicked && w->IsComparing() && t == w->lblPcbName[1]->text()) {
      clicked = true;
      QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
      stillComparing = w->IsComparing();
    }
  };
  Open(DemoBoardPath(), edited);
  Doubles().events->onPump = nullptr;
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(stillComparing);
  // Two whole comparisons, one after the other.
  EXPECT_EQ(panelTexts.count(w->lblPcbName[0]->text()), 2) << panelTexts.join(" / ").toStdString();
  EXPECT_EQ(w->lblDifferencesCount->text(), "Несовпадающих записей — 3  (D1, J1, R1)");
}

TEST_F(CompareWindowTest, ACloseAskedForDuringAComparisonWaitsForItsEndThenGoesThrough) {
  for (bool byCloseBox : {false, true}) {
    frmLoad* dlg = Forms().LoadDialogOrNew();
    dlg->hide();
    bool asked = false;
    bool visibleAfterAsking = false;
    Doubles().events->onPump = [&] {
      frmCompare* w = OpenCompareWindow();
      if (asked || !w || !w->IsComparing()) return;
      asked = true;
      if (byCloseBox)
        w->close();
      else
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
      visibleAfterAsking = w->isVisible();
    };
    frmCompare* w = Open(DemoBoardPath(), edited);
    Doubles().events->onPump = nullptr;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(visibleAfterAsking) << byCloseBox;
    if (w) {
      // The comparison ended before the window left.
      EXPECT_EQ(w->lblDifferencesCount->text(), "Несовпадающих записей — 3  (D1, J1, R1)");
      EXPECT_FALSE(w->isVisible());
    }
    EXPECT_TRUE(dlg->isVisible());
    RunDeferredDeletes();
    EXPECT_EQ(OpenCompareWindow(), nullptr);
  }
}

// The load dialog opens the window for two ticked Altium files; closing it shows the dialog.
class CompareFromLoadDialogTest : public CompareWindowTest {
 protected:
  void SetUp() override {
    CompareWindowTest::SetUp();
    InstallProgramStartup();
    savedEnd_ = EndProgramAction();
    EndProgramAction() = [] {};
    Doubles().settings->values["tavrix/Settings/CreateLogFile"] = "0";
    Doubles().settings->values["tavrix/Settings/LastLoadECAD"] = "1";
  }
  void TearDown() override {
    CompareWindowTest::TearDown();
    EndProgramAction() = savedEnd_;
  }
  StartupSandbox box;

 private:
  std::function<void()> savedEnd_;
};

TEST_F(CompareFromLoadDialogTest, BothTickedFilesOpenTheComparisonAndClosingReturns) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  dlg->txtPath[0]->setText(DemoBoardPath());
  dlg->txtPath[1]->setText(edited);
  dlg->chkFileLoad[0]->setChecked(true);
  dlg->chkFileLoad[1]->setChecked(true);
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  frmCompare* w = OpenCompareWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(w->lblDifferencesCount->text(), "Несовпадающих записей — 3  (D1, J1, R1)");
  QTest::mouseClick(w->cmdExit, Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(dlg->isVisible());
  RunDeferredDeletes();
  EXPECT_EQ(OpenCompareWindow(), nullptr);
}

}  // namespace
