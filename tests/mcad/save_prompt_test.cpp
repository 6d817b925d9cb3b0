#include "mcad/save_prompt.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/mcad_fixture.h"
#include "shell/show_status.h"

namespace {

class SavePromptTest : public McadTest {};

TEST_F(SavePromptTest, PromptTurnsTheLabelBoldBlueAndBringsItsWindowForward) {
  RecordingStatusLabel label;
  label.windowCaption = "Выполнение";
  label.color = 0x123456;
  EXPECT_EQ(PromptSaveBoardFile(ProgramExportContext(), &label), 0x123456);
  EXPECT_EQ(label.Text(), "Для продолжения сохраните файл печатной платы.");
  EXPECT_TRUE(label.bold);
  EXPECT_EQ(label.color, kStatusBlue);
  EXPECT_EQ(Doubles().sound->beeps.size(), 1);
  EXPECT_EQ(Doubles().events->activated, QStringList{"Выполнение"});
  EXPECT_GE(Doubles().events->pumped, 1);
}

TEST_F(SavePromptTest, SaveDialogTakesTheFilterAndTitleOfTheSystem) {
  FillingArrays();
  Doubles().dialogs->files = {"/work/board.CATProduct", ""};
  EXPECT_EQ(PickSaveFileName(ProgramExportContext(), "board", 1, 1, 6, nullptr),
            "/work/board.CATProduct");
  const auto& call = Doubles().dialogs->fileCalls.back();
  EXPECT_EQ(call.title, "Сохранение файла печатной платы CATIA");
  EXPECT_EQ(call.filter, Elements().McadTemplateFilter[1][1]);
  EXPECT_EQ(call.initialPath, "board");
  // A cancelled dialog gives no name, not the initial one.
  EXPECT_EQ(PickSaveFileName(ProgramExportContext(), "board", 2, 0, 6, nullptr), "");
  // Kinds outside the table ask nothing.
  EXPECT_EQ(PickSaveFileName(ProgramExportContext(), "board", 3, 0, 6, nullptr), "");
  EXPECT_EQ(PickSaveFileName(ProgramExportContext(), "board", 0, 9, 6, nullptr), "");
  EXPECT_EQ(Doubles().dialogs->fileCalls.size(), 2);
}

}  // namespace
