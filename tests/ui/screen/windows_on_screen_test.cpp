// The program's windows on a real X server whose screen (1280 x 720, xvfb-run with the xcb
// platform) is narrower and lower than the main window stored by an earlier run and than the
// load dialog with both Altium layer frames shown, framed by a window manager (openbox) as on a
// desktop: each opens within the screen, its frame included, with every field of the load dialog
// reachable. Also the keys the window system's line fields take for their own editing on X11
// (Ctrl+E to the line's end) run the main window's commands from its find box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "common/test_support.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/startup_sandbox.h"
#include "ui/demo_board_program.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/job_windows.h"
#include "ui/main/program_forms.h"

namespace {

class WindowsOnScreenTest : public DemoBoardProgramTest {
 protected:
  static QRect Screen() { return QApplication::primaryScreen()->availableGeometry(); }
};

// Stored by a run on a larger screen: 1402 x 925 at +368+187 pixels (in twips), partly off this
// screen before and higher than it. It opens within the screen, as large as the screen allows,
// and is stored so.
TEST_F(WindowsOnScreenTest, TheMainWindowOpensWithinAScreenSmallerThanItsStoredRectangle) {
  Store(QStringLiteral("FormPosition"), QStringLiteral("5520,2805,21030,13875"));
  frmMain& main = OpenBoard();
  const QRect frame = main.frameGeometry();
  EXPECT_TRUE(Screen().contains(frame))
      << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
  EXPECT_EQ(frame.width(), std::min(1402, Screen().width()));
  EXPECT_EQ(frame.height(), std::min(925, Screen().height()));
  const QStringList stored =
      Doubles().settings->values.value(QStringLiteral("tavrix/Settings/FormPosition")).split(',');
  ASSERT_EQ(stored.size(), 4);
  EXPECT_TRUE(Screen().contains(QRect(stored[0].toInt() / 15, stored[1].toInt() / 15,
                                      stored[2].toInt() / 15, stored[3].toInt() / 15)));
}

// The main window moved to (100, 40), its frame's corner where the window manager places it (the
// whole frame on this low screen), comes back there at the size it had after the program is quit
// by its close box and started anew, under openbox and under metacity (which tells the frame only
// after it has sized the window), where it came back where it first opened: a move was never
// stored.
TEST_F(WindowsOnScreenTest, TheMainWindowComesBackWhereItWasLeft) {
  frmMain* main = &OpenBoard();
  const QSize size = main->frameGeometry().size();
  const QPoint left(100, 40);
  main->move(left);
  const auto placed = [&] { return main->frameGeometry().topLeft() == left; };
  ASSERT_TRUE(QTest::qWaitFor(placed, 5000))
      << main->frameGeometry().x() << ',' << main->frameGeometry().y();
  main->close();
  QApplication::processEvents();
  main = &OpenBoard();
  // Framed anew: the manager may place the window before it tells the frame.
  const bool back = QTest::qWaitFor(placed, 5000);
  const QRect frame = main->frameGeometry();
  EXPECT_TRUE(back);
  EXPECT_EQ(frame.topLeft(), left)
      << frame.x() << ',' << frame.y() << " stored "
      << Doubles()
             .settings->values.value(QStringLiteral("tavrix/Settings/FormPosition"))
             .toStdString();
  EXPECT_EQ(frame.size(), size) << frame.width() << 'x' << frame.height();
}

// A job hides the main window and shows it again when it ends. Three jobs in turn leave it where
// the user left it, to the pixel, and its stored place with it, under openbox and under metacity,
// where it came back higher by its title bar after every job until it reached the screen's top.
TEST_F(WindowsOnScreenTest, TheMainWindowStaysWhereItWasAfterEachJob) {
  frmMain* main = &OpenBoard();
  const QPoint left(100, 40);
  main->move(left);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->frameGeometry().topLeft() == left; }, 5000))
      << main->frameGeometry().x() << ',' << main->frameGeometry().y();
  // Whatever the manager does after the move has been done.
  QTest::qWait(300);
  const QRect placed = main->frameGeometry();
  const QString key = QStringLiteral("tavrix/Settings/FormPosition");
  const QString stored = Doubles().settings->values.value(key);
  // A job that takes a while, as the progress window's does, while the main window is hidden.
  struct Job : JobWindows {
    void ShowExportDialog() override { ExportCancelled = false; }
    void ProcStart() override {
      QTest::qWait(300);
      JobWindows::ProcStart();
    }
  };
  InstallJobWindows(std::make_unique<Job>());
  for (int job = 1; job <= 3; ++job) {
    SCOPED_TRACE(job);
    main->mnuFileExec_Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // The manager frames the window anew and may move it after it is shown.
    QTest::qWait(500);
    const QRect frame = main->frameGeometry();
    EXPECT_EQ(frame, placed) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                             << frame.height();
    EXPECT_EQ(Doubles().settings->values.value(key), stored);
  }
  InstallJobWindows(nullptr);
}

// With both layer frames the load dialog needs more than the screen's height: it opens within the
// screen, its buttons and status bar shown, and every field can be scrolled into view; so it is
// when the user makes it lower.
TEST_F(WindowsOnScreenTest, EveryFieldOfTheLoadDialogCanBeSeenOnALowScreen) {
  frmLoad& load = Start();
  for (QCheckBox* layers : load.chkLayers) layers->setChecked(true);
  QApplication::processEvents();
  auto* scroll = load.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  const std::vector<QWidget*> fields{
      load.cbPath[0],          load.txtPath[0], load.cboBoardLayer[0], load.txtPath[1],
      load.cboBotAssyLayer[1], load.chkLoad[1], load.chkLoad[19],      load.lblWarning};
  auto expectReachable = [&](const char* when) {
    EXPECT_TRUE(Screen().contains(load.frameGeometry())) << when;
    // The buttons and the status bar below the scrolling part always show.
    for (QWidget* always : std::initializer_list<QWidget*>{load.cmdLoad, load.cmdCancel,
                                                           load.findChild<QStatusBar*>()}) {
      const QRect r(always->mapTo(&load, QPoint(0, 0)), always->size());
      EXPECT_TRUE(load.rect().contains(r)) << when << ' ' << always->metaObject()->className();
    }
    for (QWidget* field : fields) {
      // Scrolled as far as the field's middle needs, with half its height around it.
      const QPoint at = field->mapTo(scroll->widget(), QPoint(0, 0));
      scroll->ensureVisible(at.x(), at.y() + field->height() / 2, 0, field->height() / 2 + 1);
      const QRect r(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(r))
          << when << ' ' << field->metaObject()->className() << " at " << r.y() << " of "
          << scroll->viewport()->height();
    }
  };
  expectReachable("as opened");
  load.resize(load.width(), 300);
  QApplication::processEvents();
  expectReachable("made lower");
}

// The frame the window manager puts around the load dialog takes its share of the screen: on
// every tab, as opened and after the change of tab, the dialog fits within the screen frame
// included, and its status bar with "Текущая конфигурация:" shows whole on the screen.
TEST_F(WindowsOnScreenTest, TheFramedLoadDialogAndItsStatusBarStayOnTheScreenOnEveryTab) {
  frmLoad& load = Start();
  const QStatusBar* status = load.findChild<QStatusBar*>();
  ASSERT_NE(status, nullptr);
  auto onScreen = [&] {
    const QRect bar(status->mapToGlobal(QPoint(0, 0)), status->size());
    return Screen().contains(load.frameGeometry()) && Screen().contains(bar);
  };
  for (int tab = 0; tab < load.tsLoad->count(); ++tab) {
    load.tsLoad->setCurrentIndex(tab);
    // A new window is fitted again once the manager has framed it, after it is exposed.
    const bool shown = QTest::qWaitFor(onScreen, 5000);
    const QRect frame = load.frameGeometry();
    EXPECT_TRUE(shown) << "tab " << tab + 1 << ": frame at " << frame.y() << '+' << frame.height()
                       << ", status bar at " << status->mapToGlobal(QPoint(0, 0)).y() << '+'
                       << status->height() << " on a screen of " << Screen().height();
  }
}

// On X11 a line field takes Ctrl+E (to the line's end) for itself: from the find box the main
// window's "Выполнить..." runs instead.
TEST_F(WindowsOnScreenTest, CtrlEInTheFindBoxRunsTheWindowsCommand) {
  frmMain& main = OpenBoard();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  // The export dialog, which would wait for the user, is seen to be asked for and closes as
  // cancelled.
  struct AskedJobs : JobWindows {
    void ShowExportDialog() override {
      ++asked;
      ExportCancelled = true;
    }
    int asked = 0;
  };
  auto jobs = std::make_unique<AskedJobs>();
  AskedJobs* asked = jobs.get();
  InstallJobWindows(std::move(jobs));
  main.mnuCompFind->trigger();
  QTest::keyClicks(main.txtFind, QStringLiteral("R1"));
  QTest::keyClick(main.txtFind, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(asked->asked, 1);
  InstallJobWindows(nullptr);
}

}  // namespace
