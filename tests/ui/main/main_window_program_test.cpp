// The program's own path from the load dialog to the main window and back, as a user takes it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "app/program_startup.h"
#include "common/test_support.h"
#include "common/written_files.h"
#include "model/board_model.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/shell/program_end.h"

namespace {

// Starts the program and loads the Altium board through the load dialog, as a user does; the
// main window it opened (null when none).
QPointer<frmMain> StartAndLoadAltiumBoard(const QString& board) {
  Doubles().settings->values[QStringLiteral("tavrix/Settings/LastLoadECAD")] = QStringLiteral("1");
  InstallProgramStartup();
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  if (!dlg) return nullptr;
  dlg->chkFileLoad[0]->setChecked(true);
  dlg->txtPath[0]->setText(board);
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  return Forms().MainWindow();
}

TEST(MainWindowProgram, LoadDialogOpensTheBoardAndTheLoadCommandComesBack) {
  StartupSandbox box;
  QTemporaryDir tmp;
  const QString board = tmp.filePath("demo_board.PcbDoc");
  QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), board);
  for (const char* name : {"demo_board_idf.emn", "demo_board_idf.emp"})
    QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/") + name, tmp.filePath(name));
  const std::function<void()> savedEnd = EndProgramAction();
  int ended = 0;
  EndProgramAction() = [&] { ++ended; };
  QPointer<frmMain> w = StartAndLoadAltiumBoard(board);
  frmLoad* dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(w->windowTitle().endsWith("   [demo_board.PcbDoc]"));
  EXPECT_EQ(w->Statistics().Stat("compscount"),
            QString::number(Board().CompsTop.size() + Board().CompsBot.size()));
  EXPECT_GT(w->tvPCB->topLevelItemCount(), 0);

  // File -> Экспорт IDF writes the pair beside the board.
  w->mnuFileExportIDF[0]->trigger();
  EXPECT_TRUE(QFile::exists(tmp.filePath("DEMO_BOARD.emn")));
  EXPECT_TRUE(QFile::exists(tmp.filePath("DEMO_BOARD.emp")));

  // File -> Загрузить: the dialog comes back as it was left, the program goes on.
  w->mnuFileLoad->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(ended, 0);

  // The examples' IDF pair shows both names.
  dlg->tsLoad->setCurrentIndex(3);
  dlg->txtPath[4]->setText(tmp.filePath("demo_board_idf.emn"));
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  w = Forms().MainWindow();
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->windowTitle().endsWith("   [demo_board_idf.emn, demo_board_idf.emp]"))
      << w->windowTitle().toStdString();

  // Closing the main window ends the program.
  w->close();
  EXPECT_EQ(ended, 1);
  for (QWidget* window : LoadedWindows()) delete window;
  EndProgramAction() = savedEnd;
}

// The IDF pair in examples is what the program writes for the demo board, so that it never shows
// a user an export of an older program: the demo board under the pair's name, loaded and exported
// through the program's own windows, gives the very same files but for the date of the header.
TEST(MainWindowProgram, TheExamplesIdfPairIsTheProgramsExportOfTheDemoBoard) {
  StartupSandbox box;
  QTemporaryDir tmp;
  const QString board = tmp.filePath("demo_board_idf.PcbDoc");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"), board));
  const std::function<void()> savedEnd = EndProgramAction();
  EndProgramAction() = [] {};
  QPointer<frmMain> w = StartAndLoadAltiumBoard(board);
  ASSERT_FALSE(w.isNull());
  w->mnuFileExportIDF[0]->trigger();
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();

  // The header's date, the only field a later export writes otherwise.
  const QRegularExpression date(QStringLiteral(" \\d{4}/\\d\\d/\\d\\d\\.\\d\\d:\\d\\d:\\d\\d "));
  auto withoutDate = [&](QByteArray bytes) {
    const qsizetype header = bytes.indexOf("\r\n") + 2;
    const qsizetype end = bytes.indexOf("\r\n", header);
    QString record = QString::fromLatin1(bytes.mid(header, end - header));
    record.replace(date, QStringLiteral(" <date> "));
    return bytes.left(header) + record.toLatin1() + bytes.mid(end);
  };
  bool same = true;
  for (const char* extension : {".emn", ".emp"}) {
    SCOPED_TRACE(extension);
    const QByteArray shipped =
        ReadBytes(QStringLiteral(VELMORA_EXAMPLES "/demo_board_idf") + extension);
    const QByteArray fresh = ReadBytes(tmp.filePath(QStringLiteral("DEMO_BOARD_IDF") + extension));
    ASSERT_FALSE(fresh.isEmpty());
    EXPECT_NE(withoutDate(fresh), fresh);  // the date was found
    same = same && withoutDate(fresh) == withoutDate(shipped);
  }
  if (!same) tmp.setAutoRemove(false);
  EXPECT_TRUE(same) << "examples/demo_board_idf.emn and .emp are not the program's export of the "
                       "demo board: copy the fresh pair from "
                    << tmp.path().toStdString() << " (DEMO_BOARD_IDF.emn and .emp)";

  w->close();
  for (QWidget* window : LoadedWindows()) delete window;
  EndProgramAction() = savedEnd;
}

}  // namespace
