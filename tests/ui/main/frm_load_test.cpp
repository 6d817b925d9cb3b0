#include "ui/main/frm_load.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVector>
#include <algorithm>

#include "app/program_startup.h"
#include "common/counting_settings_store.h"
#include "mcad/catia/ca_link.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/settings_file.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/startup_sandbox.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/shell/combo_drop.h"
#include "ui/shell/frm_end.h"
#include "ui/shell/frm_setts.h"
#include "ui/shell/program_end.h"

namespace {

class FrmLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramStartup();
    saved = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
  }
  void TearDown() override {
    for (QWidget* w : LoadedWindows()) delete w;
    EndProgramAction() = saved;
  }
  void SetStored(const char* key, const char* value) {
    Doubles().settings->values[QStringLiteral("tavrix/Settings/") + QLatin1String(key)] =
        QString::fromLatin1(value);
  }
  QStringList LogEnding(const char* text) const {
    return box.LogLinesEndingWith(QString::fromUtf8(text));
  }
  int LoadDialogs() const {
    int n = 0;
    for (QWidget* w : LoadedWindows()) n += qobject_cast<frmLoad*>(w) != nullptr;
    return n;
  }

  StartupSandbox box;
  std::function<void()> saved;
  int ended = 0;
};

TEST_F(FrmLoadTest, StartShowsTheLoadDialogAndLoadsTheHiddenEndWindow) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->isModal());
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Загрузить"));
  EXPECT_EQ(dlg->width(), 584);  // 8760 twips
  EXPECT_EQ(dlg->sbLoad->currentMessage(),
            QStringLiteral("Текущая конфигурация: /settings/tavrix"));
  EXPECT_EQ(dlg->sbLoad->toolTip(), dlg->sbLoad->currentMessage());
  ASSERT_NE(Forms().EndWindow(), nullptr);
  EXPECT_FALSE(Forms().EndWindow()->isVisible());
  EXPECT_TRUE(Forms().EndWindow()->tmrEnd->isActive());
  EXPECT_TRUE(Links().SWLink && Links().AILink && Links().CALink);
  EXPECT_EQ(LogEnding("открыто Velmora 3.07").size(), 1);
}

TEST_F(FrmLoadTest, ReRunKeepsOneDialogAndOneEndWindowAndRenewsTheLinks) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  frmEnd* end = Forms().EndWindow();
  const auto sw = Links().SWLink;
  const auto ai = Links().AILink;
  const auto ca = Links().CALink;
  Main();
  EXPECT_EQ(Forms().LoadDialog(), dlg);
  EXPECT_EQ(Forms().EndWindow(), end);
  EXPECT_EQ(LoadDialogs(), 1);
  EXPECT_NE(Links().SWLink, sw);
  EXPECT_NE(Links().AILink, ai);
  EXPECT_NE(Links().CALink, ca);
  EXPECT_TRUE(Links().SWLink);
  EXPECT_EQ(LogEnding("открыто Velmora 3.07").size(), 2);
}

TEST_F(FrmLoadTest, RefreshRunsTheEntryRoutineAgainAndListsTheRunningPcadWindows) {
  SetStored("LastLoadECAD", "3");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  // With no P-CAD running the list holds one empty line.
  ASSERT_EQ(dlg->lstFiles->count(), 1);
  EXPECT_EQ(dlg->lstFiles->item(0)->text(), QString());

  Doubles().windows->Publish(QStringLiteral("P-CAD 2006 PCB - [main.pcb]"),
                             QStringLiteral("/p/PCB.EXE"));
  QTest::mouseClick(dlg->cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(LogEnding("открыто Velmora 3.07").size(), 2);
  ASSERT_EQ(dlg->lstFiles->count(), 1);
  EXPECT_EQ(dlg->lstFiles->item(0)->text(), QStringLiteral("P-CAD 2006 PCB - [main.pcb]"));
  EXPECT_FALSE(Doubles().events->hourglass);
  EXPECT_EQ(LoadDialogs(), 1);
}

TEST_F(FrmLoadTest, FirstOpeningSelectsTheTabOfTheLastSourceWithoutRefreshing) {
  SetStored("LastLoadECAD", "4");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  EXPECT_EQ(dlg->SelectedTab(), 4);
  EXPECT_EQ(dlg->fraStack->currentWidget(), dlg->fraLoad[4]);
  EXPECT_TRUE(dlg->fraLoad[4]->isVisible());
  EXPECT_FALSE(dlg->fraLoad[3]->isVisible());
  EXPECT_FALSE(dlg->chkMoveOnly->isEnabled());
  EXPECT_EQ(LogEnding("открыто Velmora 3.07").size(), 1);
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

// A start with the settings file a user has: the file is read once, the load dialog's own keys
// (its lists of recent files, its switches) included, and the dialog shows what it holds.
TEST_F(FrmLoadTest, AStartReadsTheSettingsFileOnce) {
  auto store = std::make_unique<CountingSettingsStore>(box.tmp.filePath(QStringLiteral("config")));
  CountingSettingsStore& counting = *store;
  const QString app = QStringLiteral("tavrix"), section = QStringLiteral("Settings");
  for (const auto& [key, value] :
       {std::pair{"LastLoadECAD", "4"}, std::pair{"ColorSchema", "3"}, std::pair{"LastMCAD", "2"},
        std::pair{"ElemLoad5", "0"}, std::pair{"LastThickness0", "2 1,5"}})
    ASSERT_TRUE(store->Save(app, section, QLatin1String(key), QLatin1String(value)));
  Platform().settings = std::move(store);
  counting.reads = 0;
  Main();
  EXPECT_EQ(counting.reads, 1);
  EXPECT_EQ(Forms().LoadDialog()->SelectedTab(), 4);
  EXPECT_EQ(Settings().ColorSchema, 3);
  EXPECT_FALSE(Load().ElemLoaded[5]);
}

// "Текущая конфигурация:" is followed by the settings file the dialog reads and keeps its choices
// in, within the status bar however long its path: shortened in the middle where the bar is too
// narrow, its beginning and the file's name shown, the whole text in the tool tip. The bar
// showed the label with nothing after it.
TEST_F(FrmLoadTest, TheStatusBarNamesTheSettingsFileWithinTheDialog) {
  const QString folder =
      box.tmp.filePath(QStringLiteral("a very long folder of the users own configuration") +
                       QStringLiteral("/and one more folder below it named at length/config"));
  Platform().settings = std::make_unique<IniSettingsStore>(folder);
  const QString file = QDir::toNativeSeparators(Platform().settings->Location("tavrix"));
  ASSERT_TRUE(file.endsWith(QStringLiteral("tavrix.ini")));
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  const QString whole = QStringLiteral("Текущая конфигурация: ") + file;
  EXPECT_EQ(dlg->sbLoad->toolTip(), whole);
  const QString shown = dlg->sbLoad->currentMessage();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Текущая конфигурация: "))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("tavrix.ini"))) << shown.toStdString();
  EXPECT_LT(shown.size(), whole.size());
  EXPECT_LE(dlg->sbLoad->fontMetrics().horizontalAdvance(shown), dlg->sbLoad->width() - 12);
  // Made narrower, the text is shortened again to the new width.
  dlg->setMinimumWidth(0);
  dlg->setMaximumWidth(QWIDGETSIZE_MAX);
  dlg->resize(360, dlg->height());
  QCoreApplication::processEvents();
  const QString narrow = dlg->sbLoad->currentMessage();
  EXPECT_LT(narrow.size(), shown.size());
  EXPECT_LE(dlg->sbLoad->fontMetrics().horizontalAdvance(narrow), dlg->sbLoad->width() - 12);
}

TEST_F(FrmLoadTest, TabChangeStoresTheSourceAndRunsTheEntryRoutineAgain) {
  SetStored("LastLoadECAD", "1");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_EQ(dlg->SelectedTab(), 1);
  EXPECT_EQ(dlg->tsLoad->tabText(0), QStringLiteral("&AD"));
  EXPECT_EQ(dlg->tsLoad->tabToolTip(0), QStringLiteral("Altium Designer PCB ASCII"));

  Doubles().windows->Publish(QStringLiteral("P-CAD 2002 PCB"), QStringLiteral("/p/PCB.EXE"));
  dlg->tsLoad->setCurrentIndex(2);  // P-CAD
  EXPECT_EQ(Settings().SourceKind, QStringLiteral("3"));
  EXPECT_EQ(Doubles().settings->values.value(QStringLiteral("tavrix/Settings/LastLoadECAD")),
            QStringLiteral("3"));
  EXPECT_EQ(LogEnding("открыто Velmora 3.07").size(), 2);
  EXPECT_TRUE(dlg->chkMoveOnly->isEnabled());
  // The detection ran for P-CAD, since the source kind was stored first.
  EXPECT_EQ(dlg->lstFiles->item(0)->text(), QStringLiteral("P-CAD 2002 PCB"));
  EXPECT_EQ(EcadWin().DbxVersion, 16000);
}

TEST_F(FrmLoadTest, CancelLogsTheClosingLineAndEndsTheProgram) {
  Main();
  QPointer<frmLoad> dlg = Forms().LoadDialog();
  QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
  EXPECT_EQ(ended, 1);
  const QStringList closed = LogEnding("закрыто Velmora 3.07");
  ASSERT_EQ(closed.size(), 1);
  EXPECT_TRUE(closed[0].contains(QStringLiteral("Пользователем tester  закрыто")));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dlg.isNull());
}

TEST_F(FrmLoadTest, EscapeIsTheCancelButton) {
  Main();
  QTest::keyClick(Forms().LoadDialog(), Qt::Key_Escape);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(LogEnding("закрыто Velmora 3.07").size(), 1);
}

TEST_F(FrmLoadTest, ClosingByCodeDoesNotEndTheProgram) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  dlg->Form_QueryUnload(1);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(UnloadWindow(dlg));
  EXPECT_EQ(Forms().LoadDialog(), nullptr);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(LogEnding("закрыто Velmora 3.07").isEmpty());
}

TEST_F(FrmLoadTest, TheUsersCloseBoxEndsTheProgramOnce) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  dlg->close();
  dlg->Form_QueryUnload(0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(LogEnding("закрыто Velmora 3.07").size(), 1);
}

TEST_F(FrmLoadTest, PathListDropDownArmsItsTimerWhichFitsTheListOnce) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  for (int i = 0; i < 12; ++i) dlg->cbPath[0]->addItem(QStringLiteral("/boards/b%1.PcbDoc").arg(i));
  QComboBox* combo = dlg->cbPath[0];
  dlg->cbPath_DropDown(0);
  EXPECT_TRUE(dlg->tmrLoad[0]->isActive());
  EXPECT_EQ(dlg->tmrLoad[0]->interval(), 30);
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i)
    widest = std::max(widest, QFontMetrics(dlg->font()).horizontalAdvance(combo->itemText(i)));
  EXPECT_EQ(combo->view()->minimumWidth(), widest + 50);
  ASSERT_TRUE(QTest::qWaitFor([dlg] { return !dlg->tmrLoad[0]->isActive(); }, 2000));
  // The tick lengthened the list of twelve entries as far as the screen lets it.
  const QScreen* screen = combo->screen();
  ASSERT_NE(screen, nullptr);
  const int top = combo->mapToGlobal(QPoint(0, 0)).y() - screen->geometry().top();
  const int height = ComboDropHeight(12, screen->geometry().height(), top, combo->height());
  ASSERT_GT(height, 0);
  EXPECT_EQ(combo->view()->window()->height(), height);
}

}  // namespace

TEST_F(FrmLoadTest, SettingsOpenModallyForTheSelectedTabsSource) {
  const auto saved = SettingsDialogRunner();
  struct Seen {
    bool insertionPoint;
    bool loadReport;
    bool applyEnabled;
  };
  QVector<Seen> seen;
  SettingsDialogRunner() = [&](frmSetts& d) {
    seen.push_back(
        {!d.chkCompLocAsAD->isHidden(), !d.chkLogFile->isHidden(), d.cmdApply->isEnabled()});
  };
  SetStored("LastLoadECAD", "3");
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  QTest::mouseClick(dlg->cmdSetts, Qt::LeftButton);
  EXPECT_TRUE(Load().SourcePCAD);
  dlg->tsLoad->setCurrentIndex(1);  // Expedition
  QTest::mouseClick(dlg->cmdSetts, Qt::LeftButton);
  EXPECT_TRUE(Load().SourceEPCB);
  EXPECT_FALSE(Load().SourcePCAD);
  SettingsDialogRunner() = saved;
  ASSERT_EQ(seen.size(), 2);
  EXPECT_FALSE(seen[0].insertionPoint);
  EXPECT_TRUE(seen[0].loadReport);
  EXPECT_FALSE(seen[1].insertionPoint);
  EXPECT_FALSE(seen[1].loadReport);
  EXPECT_FALSE(seen[0].applyEnabled || seen[1].applyEnabled);
}

TEST_F(FrmLoadTest, SettingsOpenedFromAWindowThatShowsThemRefreshItOnApply) {
  // A window standing in for the main window: it shows the settings and is the active window.
  struct ShowingWindow : QWidget, RecordingSettingsViews {};
  ShowingWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const auto saved = SettingsDialogRunner();
  int color = 0x404040;
  SettingsDialogRunner() = [&](frmSetts& d) {
    EXPECT_EQ(d.parentWidget(), &window);
    Doubles().dialogs->colors = {color};
    d.cmdBackColor->click();
    d.cmdApply->click();
  };
  Openers().ShowSettings(true);
  EXPECT_EQ(window.calls,
            (QStringList{"UpdateFoundModels", "SetPictureBackColor 4210752", "DrawPCB"}));
  // Opened from the load dialog: applied, nothing refreshed.
  window.calls.clear();
  color = 0x505050;
  Openers().ShowSettings(false);
  SettingsDialogRunner() = saved;
  EXPECT_TRUE(window.calls.isEmpty());
  EXPECT_EQ(Settings().GraphicalWindowBackColor, 0x505050);
}
