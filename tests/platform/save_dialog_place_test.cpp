// Where the MCAD programs' save dialogs open: in the folder last chosen in that program's dialog,
// else beside the board being saved, else under the name alone.

#include "platform/save_dialog_place.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(SaveDialogPlace, LastChosenFolderOfTheProgramThenTheBoardsFolder) {
  QTemporaryDir dir;
  const QString board = dir.filePath("board"), chosen = dir.filePath("chosen");
  QDir().mkpath(board);
  QDir().mkpath(chosen);
  // No board: the program's own untitled name, in the dialog's own folder.
  EXPECT_EQ(UntitledSaveName("Деталь1"), "Деталь1");
  EXPECT_EQ(SaveDialogStartPath("SolidWorks", "Деталь1.sldprt"), "Деталь1.sldprt");
  {
    const BoardSaveDialogScope scope(board, "demo");
    EXPECT_EQ(UntitledSaveName("Деталь1"), "demo");
    EXPECT_EQ(SaveDialogStartPath("SolidWorks", "demo.sldprt"), board + "/demo.sldprt");
    RememberSaveDialogFolder("SolidWorks", chosen + "/plate.sldprt");
    EXPECT_EQ(SaveDialogStartPath("SolidWorks", "demo.sldprt"), chosen + "/demo.sldprt");
    // Each program keeps its own folder.
    EXPECT_EQ(SaveDialogStartPath("CATIA", "Part1.CATPart"), board + "/Part1.CATPart");
    // A chosen folder removed since is passed over.
    QDir(chosen).removeRecursively();
    EXPECT_EQ(SaveDialogStartPath("SolidWorks", "demo.sldprt"), board + "/demo.sldprt");
  }
  EXPECT_EQ(UntitledSaveName("Деталь1"), "Деталь1");
}

}  // namespace
