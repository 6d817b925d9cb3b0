#include "library/library_window.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "library/library_fixture.h"
#include "library/library_scan.h"
#include "library/versioned_files.h"
#include "shell/load_state.h"
#include "shell/sinks.h"

namespace {

// The main window's side as the library reaches it, every call recorded.
class RecordingHost : public ModelLibraryHost {
 public:
  void SetMcadItemEnabled(int index, bool enabled) override { items[index] = enabled; }
  QString McadItemCaption(int index) const override {
    static const char* const captions[] = {"&Autodesk Inventor", "&CATIA", "&SolidWorks"};
    return QString::fromLatin1(captions[index]);
  }
  void SetMcadToEcadCaption(const QString& caption) override { mcadToEcad = caption; }
  void SetTransferToolTips(const QString& toMcad, const QString& toEcad) override {
    tips = toMcad + " | " + toEcad;
  }
  void UpdateFoundModels() override { calls << "UpdateFoundModels"; }
  void UpdateComponentModelName(const QString& name, int slot) override {
    calls << QStringLiteral("UpdateComponentModelName %1 %2").arg(name).arg(slot);
  }
  int AltiumSlot() const override { return 0; }
  bool ClickElementNode(const QString& key) override {
    calls << "Click " + key;
    return true;
  }
  void SetElementNodeBold(const QString& key, bool bold) override {
    calls << QStringLiteral("Bold %1 %2").arg(key).arg(bold);
  }
  void RunPatternItem(int item) override { calls << QStringLiteral("Pattern %1").arg(item); }
  std::array<bool, 3> items{true, true, true};
  QString mcadToEcad, tips;
  QStringList calls;
};

class LibraryWindowTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    Load().SourceName = "AD";
    Library().Host = &host_;
  }
  void TearDown() override {
    Library().Host = nullptr;
    LibraryTest::TearDown();
  }
  LibraryRescan Rescan(const QString& mcad) {
    Settings().McadIndex = mcad;
    return RescanLibrary(Library());
  }
  RecordingHost host_;
};

TEST_F(LibraryWindowTest, RescanTakesTheMasksOfEachMcadIndex) {
  for (const char* f : {"lib/R1.sldprt", "lib/C1.SLDASM", "lib/R1.ipt", "lib/C1.iam",
                        "lib/R1.CATPart", "lib/C1.CATProduct", "lib/D1.step", "lib/D1.sldprt.3"})
    Touch(f);
  Settings().LibriaryPath0 = Path("lib");
  struct Case {
    const char* index;
    const char* pattern;
    const char* part;
    QStringList entries;
    const char* name;
    std::array<bool, 3> selected;
  };
  const Case cases[] = {
      {"0", "*.ipt;*.iam", "*.ipt", {"C1.iam", "R1.ipt"}, "&Autodesk Inventor", {1, 0, 0}},
      {"1",
       "*.CATPart;*.CATProduct",
       "*.CATPart",
       {"C1.CATProduct", "R1.CATPart"},
       "&CATIA",
       {0, 1, 0}},
      {"2", "*.sldprt;*.sldasm", "*.sldprt", {"C1.SLDASM", "R1.sldprt"}, "&SolidWorks", {0, 0, 1}},
      {"5", "*", "", {}, "MCAD", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Library().McadSelected = {true, true, true};
    const LibraryRescan r = Rescan(c.index);
    EXPECT_EQ(r.pattern, c.pattern);
    EXPECT_EQ(Library().ModelPartMask, c.part);
    EXPECT_EQ(r.entries, c.entries);
    EXPECT_EQ(r.modelCount, c.entries.size());
    EXPECT_EQ(r.mcadName, c.name);
    // One system chosen, the one of the index; none outside 0 to 2.
    EXPECT_EQ(Library().McadSelected, c.selected);
    EXPECT_EQ(host_.items, c.selected);
    EXPECT_EQ(host_.mcadToEcad, QString(c.name) + " -> ");
    EXPECT_EQ(host_.tips, QString("AD -> %1 | %1 -> AD").arg(c.name));
  }
}

TEST_F(LibraryWindowTest, RescanWithStepListsStepFilesAndWidensThePattern) {
  Touch("lib/R1.sldprt");
  Touch("lib/D1.step");
  Touch("lib/E1.stp");
  Settings().LibriaryPath0 = Path("lib");
  Settings().ViewSTEP = true;
  const LibraryRescan r = Rescan("2");
  EXPECT_EQ(r.pattern, "*.sldprt;*.sldasm;*.stp;*.step");
  EXPECT_EQ(r.entries, QStringList({"D1.step", "E1.stp", "R1.sldprt"}));
  Settings().ViewSTEP = false;
  EXPECT_EQ(Rescan("2").entries, QStringList({"R1.sldprt"}));
}

TEST_F(LibraryWindowTest, RescanSortsByCharacterCodeAndCountsBothModelFolders) {
  Touch("central/abc.sldprt");
  Touch("local/ABC.sldprt");
  Touch("local/Zed.sldprt");
  Settings().LibriaryPath0 = Path("central");
  Settings().LibriaryPath1 = Path("local");
  const LibraryRescan r = Rescan("2");
  EXPECT_EQ(r.entries, QStringList({"ABC.sldprt", "Zed.sldprt", "abc.sldprt"}));
  EXPECT_EQ(r.modelCount, 3);
  EXPECT_EQ(Library().Models[0][6], Path("local"));
}

TEST_F(LibraryWindowTest, AnEmptyLibraryShowsNothingAndAnUnsetFolderIsNeverTheWorkingFolder) {
  Touch("R1.sldprt");
  Touch("drawings/R1/R1.slddrw");
  Touch("TYPE/x.sldprt");
  const QString before = QDir::currentPath();
  QDir::setCurrent(root_.path());
  const LibraryRescan r = Rescan("2");
  EXPECT_TRUE(r.entries.isEmpty());
  EXPECT_EQ(r.modelCount, 0);
  EXPECT_EQ(Library().Models.size(), 1);
  // Unset drawing folders: the drawing beside the working folder is not taken.
  EXPECT_EQ(FindVersionedFile("R1"), "");
  QDir::setCurrent(Path("drawings"));
  EXPECT_EQ(FindVersionedFile("R1"), "");
  QDir::setCurrent(before);
  Settings().LibriaryPath2 = Path("drawings");
  EXPECT_EQ(FindVersionedFile("R1"), Path("drawings/R1/R1.slddrw"));
}

TEST_F(LibraryWindowTest, ChoosingTheMcadStoresItUnlessTheWindowIsActivating) {
  EXPECT_EQ(ChooseLibraryMcad(Library(), 1, "&CATIA", true), "Модели CATIA");
  EXPECT_EQ(Library().McadSelected, (std::array<bool, 3>{false, true, false}));
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_EQ(Settings().McadIndex, "0");
  EXPECT_EQ(ChooseLibraryMcad(Library(), 2, "&SolidWorks", false), "Модели SolidWorks");
  EXPECT_EQ(Settings().McadIndex, "2");
  EXPECT_EQ(GetSetting("LastMCAD"), "2");
  EXPECT_EQ(host_.items, (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(host_.mcadToEcad, "&SolidWorks -> ");
}

TEST_F(LibraryWindowTest, FoldersAreNormalisedStoredAndClearedToEmpty) {
  App().AppPath = "/program";
  EXPECT_EQ(StoreLibraryFolder(1, "C:\\Models\\"), "C:\\Models");
  EXPECT_EQ(GetSetting("LibriaryPath1"), "C:\\Models");
  EXPECT_EQ(Settings().LibriaryPath1, "C:\\Models");
  // Cleared, the folder stays empty instead of the program folder.
  EXPECT_EQ(ClearLibraryFolder(1), "");
  EXPECT_EQ(Settings().LibriaryPath1, "");
  EXPECT_EQ(GetSetting("LibriaryPath1", "default"), "");
}

TEST_F(LibraryWindowTest, AnEntryShowsItsModelAndNewestDrawingWithTheirFoldersInBlue) {
  Touch("models/R1.sldprt");
  Touch("drawings/R1.slddrw");
  Touch("drawings/R1.slddrw.2");
  Settings().LibriaryPath0 = Path("models");
  Settings().LibriaryPath1 = Path("other");
  Settings().LibriaryPath2 = Path("drawings");
  Rescan("2");
  const LibraryEntryView v = LibraryEntry(Library().Models, 0);
  EXPECT_EQ(v.modelPath, Path("models/R1.sldprt"));
  EXPECT_EQ(v.drawingPath, Path("drawings/R1.slddrw.2"));
  EXPECT_EQ(v.pathColor, (std::array<int, 4>{kLibraryPathBlue, kSystemWindowTextColor,
                                             kLibraryPathBlue, kSystemWindowTextColor}));
  // No entry, or a row without a model name: nothing.
  for (int row : {-1, 5}) {
    const LibraryEntryView none = LibraryEntry(Library().Models, row);
    EXPECT_TRUE(none.modelPath.isEmpty() && none.drawingPath.isEmpty());
  }
}

TEST_F(LibraryWindowTest, FilesAreLookedUpByPathIgnoringCaseButNotOlderVersions) {
  ModelLibraryTable& t = Library().Models;
  AddModelFileMatch(t, "/lib", "R1.sldprt");
  AddModelFileMatch(t, "/lib", "R1.sldprt.3");
  AddModelFileMatch(t, "/lib/sub", "C1.sldprt");
  EXPECT_EQ(LibraryRowOfFile(t, "/LIB/sub", "c1.SLDPRT"), 1);
  EXPECT_EQ(LibraryRowOfFile(t, "\\lib", "R1.sldprt.3"), 0);
  EXPECT_EQ(LibraryRowOfFile(t, "/lib", "R1.sldprt"), -1);
  EXPECT_EQ(LibraryRowOfFile(t, "/lib", ""), -1);
}

TEST_F(LibraryWindowTest, ModelNamesComeFromFileNamesOfTheLibrarySystem) {
  UseSolidWorks();
  const std::pair<const char*, const char*> cases[] = {
      {"R1.sldprt", "R1"}, {"C1.SLDASM", "C1"}, {"a.sldprt.sldprt", "a"}, {"D1.step", ""}, {"", ""},
      {"R1.ipt", ""}};
  for (const auto& [file, name] : cases) EXPECT_EQ(ModelNameFromFileName(file), name) << file;
  Settings().ModelNamePrefix = "LIB_";
  ModelLibraryTable& t = Library().Models;
  AddModelFileMatch(t, "/lib", "LIB_R1.sldprt");
  EXPECT_EQ(AppliedModelName(t, 0), "R1");
}

TEST_F(LibraryWindowTest, PatternButtonCyclesThroughTheModes) {
  struct Case {
    const char* before;
    bool pcad;
    const char* after;
    QStringList items;
  };
  const Case cases[] = {
      {"&Габарит", false, "&Asse", {"Pattern 0"}},
      {"&Asse", false, "&Silk", {"Pattern 1"}},
      {"&Silk", false, "&Контур", {"Pattern 3", "Pattern 2"}},
      {"&Silk", true, "&Габарит", {"Pattern 3"}},
      {"&Контур", true, "&Габарит", {"Pattern 3"}},
  };
  for (const Case& c : cases) {
    host_.calls.clear();
    QString next;
    EXPECT_TRUE(NextPatternMode(c.before, c.pcad, &host_, next));
    EXPECT_EQ(next, c.after);
    EXPECT_EQ(host_.calls, c.items) << c.before;
  }
  QString next = "kept";
  host_.calls.clear();
  EXPECT_FALSE(NextPatternMode("Другое", false, &host_, next));
  EXPECT_EQ(next, "kept");
  EXPECT_TRUE(host_.calls.isEmpty());
  EXPECT_EQ(PatternModeCaption(false, false, false), "&Габарит");
  EXPECT_EQ(PatternModeCaption(false, true, false), "&Silk");
}

TEST_F(LibraryWindowTest, TypeNamesAndGroupedDesignators) {
  EXPECT_EQ(TypeNameOfNode("П  RES 10k"), "RES 10k");
  EXPECT_EQ(TypeNameOfNode("   CAP"), "CAP");
  EXPECT_EQ(GroupedRefDes({"R5", "R2", "R1", "R3"}), "R1-R3, R5");
  EXPECT_EQ(GroupedRefDes({"C1"}), "C1");
}

TEST_F(LibraryWindowTest, ModelFoldersOpenOnlyWhenTheyExist) {
  const QString model = Touch("lib/R1.sldprt");
  const QString what = QStringLiteral("папку с моделью компонента");
  EXPECT_TRUE(OpenModelFolder(model, what));
  EXPECT_FALSE(OpenModelFolder(Path("gone/R1.sldprt"), what));
  EXPECT_FALSE(OpenModelFolder("", what));
  EXPECT_EQ(Doubles().shell->folders, QStringList({Path("lib")}));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

}  // namespace
