// The program's windows as a new user meets them on a desktop: a window manager (openbox) frames
// and activates them on an X server (xvfb-run, the xcb platform). The frame takes its share of the
// screen, and a window shown again is activated by the manager, not by the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include "common/test_support.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/job_windows.h"
#include "ui/main/program_forms.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/progress_jobs.h"
#include "ui/started_program.h"

namespace {

class FramedWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The manager starts beside the tests: wait until it frames a window.
    QWidget probe;
    probe.resize(120, 80);
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return probe.windowHandle()->frameMargins().top() > 0; }, 30000))
        << "no window manager frames the windows";
  }
  void SetUp() override {
    Platform().events = MakeQtEventPump();
    Platform().dialogs = MakeQtDialogs();
    Platform().screen = MakeQtScreen();
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), Board()));
    Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] =
        QStringLiteral("1");
  }

  QString Board() const { return tmp.filePath(QStringLiteral("demo_board.PcbDoc")); }

  // The program started as the user starts it: the load dialog shown, the demo board chosen.
  frmLoad& Start() {
    frmLoad& load = StartProgramShown();
    load.chkFileLoad[0]->setChecked(true);
    load.txtPath[0]->setText(Board());
    return load;
  }

  frmMain& OpenBoard() {
    frmLoad& load = Start();
    load.cmdLoad->click();
    frmMain* main = Forms().MainWindow();
    if (!main) throw std::runtime_error("no main window");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
    QApplication::processEvents();
    return *main;
  }

  QTemporaryDir tmp;
  StartupSandbox box;
};

// The program's own job windows and export dialog, with an export that makes nothing: the dialog
// is hidden as its execute command hides it as soon as it is active, and counted.
class QuickExports : public ProgressJobWindows {
 public:
  void ShowExportDialog() override {
    ++asked;
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog && QTest::qWaitForWindowActive(dialog)) dialog->hide();
    });
    ProgressJobWindows::ShowExportDialog();
    ExportCancelled = false;
    executeExport = [](StatusLabel*, StatusLabel*) {};
  }
  int asked = 0;
};

// The message boxes as the program shows them, each answered once it is active.
class AnsweredBoxes : public IMessageSink {
 public:
  int Show(const QString& text, const QString& title, int) override {
    shown << text;
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    QTimer::singleShot(0, &box, [&box] {
      if (QTest::qWaitForWindowActive(&box)) box.accept();
    });
    box.exec();
    return MsgAnswer::Ok;
  }
  QStringList shown;
};

// The load dialog made as high as a user drags it: its buttons and the status bar with its
// "Текущая конфигурация:" show whole above its lower edge.
TEST_F(FramedWindowsTest, TheLoadDialogsStatusBarShowsWholeAtEveryHeight) {
  frmLoad& load = Start();
  QStatusBar* status = load.findChild<QStatusBar*>();
  ASSERT_NE(status, nullptr);
  for (const int height : {749, 780, 900, 640}) {
    load.resize(load.width(), height);
    // A manager may keep the window lower than asked; what it shows must fit all the same.
    (void)QTest::qWaitFor([&] { return load.height() == height; }, 2000);
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{load.cmdLoad, load.cmdCancel, status}) {
      const QRect r(w->mapTo(&load, QPoint(0, 0)), w->size());
      EXPECT_TRUE(load.rect().contains(r))
          << height << " asked, " << load.height() << " shown: " << w->metaObject()->className()
          << " at " << r.y() << '+' << r.height();
    }
    EXPECT_GE(status->height(), status->sizeHint().height()) << height;
  }
}

// After a job the main window, hidden for it and shown and activated again by the manager, has the
// focus where the user left it, in the element tree: a stray key changes no height field and
// Ctrl+E opens the export again.
TEST_F(FramedWindowsTest, AfterAJobTheFocusIsWhereItWasBefore) {
  frmMain& main = OpenBoard();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  main.tvPCB->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == main.tvPCB; }));
  const QString height = main.txtHeight->text();
  Platform().messages = std::make_unique<AnsweredBoxes>();
  auto jobs = std::make_unique<QuickExports>();
  QuickExports* exports = jobs.get();
  InstallJobWindows(std::move(jobs));

  QTest::keyClick(main.tvPCB, Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(exports->asked, 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  EXPECT_EQ(QApplication::focusWidget(), main.tvPCB)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("no focus"));
  EXPECT_FALSE(main.txtHeight->hasSelectedText());
  QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
  QTest::keyClick(focused, Qt::Key_7);
  EXPECT_EQ(main.txtHeight->text(), height);
  QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(exports->asked, 2);
  InstallJobWindows(nullptr);
}

}  // namespace
