#pragma once
// The program on a display as a user starts it with the demo board: the Qt seams of a real
// desktop, a copy of the demo board in a folder of the test's own, and Altium as the last source.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"
#include "ui/started_program.h"

class DemoBoardProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform().events = MakeQtEventPump();
    Platform().dialogs = MakeQtDialogs();
    Platform().screen = MakeQtScreen();
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), Board()));
    Store(QStringLiteral("LastLoadECAD"), QStringLiteral("1"));
  }

  QString Board() const { return tmp.filePath(QStringLiteral("demo_board.PcbDoc")); }
  static void Store(const QString& key, const QString& value) {
    Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key] = value;
  }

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
    // The window is fitted again once framed, after the exposure.
    QApplication::processEvents();
    return *main;
  }

  QTemporaryDir tmp;
  StartupSandbox box;
};
