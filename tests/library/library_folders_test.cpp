#include "library/library_folders.h"

#include <gtest/gtest.h>

#include "common/test_support.h"

namespace {

TEST(LibraryFoldersTest, PickerTitleFollowsTheButtonAndCancelKeepsTheLabel) {
  struct Case {
    int index;
    const char* title;
  } cases[] = {
      {0, "Выбор папки с моделями библиотечных элементов"},
      {1, "Выбор папки с моделями библиотечных элементов"},
      {2, "Выбор папки с чертежами на установку элементов"},
      {3, "Выбор папки с чертежами на установку элементов"},
  };
  for (const Case& c : cases) {
    RecordingCheckBox chk(c.index, true);
    RecordingStatus lbl;
    lbl.SetText("/old");
    Doubles().dialogs->folders = {QString("/models") + QChar(0) + "junk"};
    BrowseLibraryFolder(chk, lbl, nullptr);
    EXPECT_EQ(Doubles().dialogs->fileCalls.back().title, c.title);
    EXPECT_EQ(lbl.Text(), "/models");
    EXPECT_FALSE(chk.Checked());
    chk.SetChecked(true);
    BrowseLibraryFolder(chk, lbl, nullptr);  // cancelled
    EXPECT_EQ(lbl.Text(), "/models");
    EXPECT_FALSE(chk.Checked());
  }
}

TEST(LibraryFoldersTest, UncheckedButtonAsksNothing) {
  RecordingCheckBox chk(0, false);
  RecordingStatus lbl;
  BrowseLibraryFolder(chk, lbl, nullptr);
  EXPECT_TRUE(Doubles().dialogs->fileCalls.isEmpty());
  EXPECT_TRUE(lbl.history.isEmpty());
}

}  // namespace
