// A picture of the comparison window on the demo board against a copy with moved and turned
// components, written to screenshots/ in the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/demo_board_edits.h"
#include "model/board_model.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/main/frm_compare.h"
#include "ui/main/load_openers.h"

namespace {

TEST(CompareWindowPicture, DemoBoardAgainstACopyWithMovedAndTurnedComponents) {
  Settings().CreateLogFile = false;
  App().DecimalSign = QStringLiteral(".");
  Load().SetSourceKind(QStringLiteral("1"));
  for (bool& e : Load().ElemLoaded) e = true;

  QTemporaryDir tmp;
  QString text = ReadWholeText(DemoBoardPath());
  text = MoveComponent(text, 1, 100, -50);               // R1
  text = MoveComponent(text, 2, 0, 40);                  // C1
  text = SetComponentField(text, 3, "ROTATION", "0");    // J1
  text = SetComponentField(text, 4, "ROTATION", "270");  // D1
  ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("edited")));
  const QString copy = tmp.filePath(QStringLiteral("edited/demo_board_moved.PcbDoc"));
  ASSERT_TRUE(WriteWholeText(copy, text));
  Load().AdFilePaths = {DemoBoardPath(), copy};

  frmCompare window;
  // Wide enough for every column of the list.
  window.resize(2460, 420);
  window.Form_Load();
  QApplication::processEvents();
  EXPECT_EQ(window.lblDifferencesCount->text(),
            QStringLiteral("Несовпадающих записей — 4  (C1, D1, J1, R1)"));
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/compare_window_demo_board.png")));
}

}  // namespace
