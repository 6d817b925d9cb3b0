#include "library/model_search.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "library/library_fixture.h"
#include "library/library_scan.h"

namespace {

class ModelSearchTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    UseSolidWorks();
  }
  // Enters library files by full path ("/lib/R1.sldprt") without touching the disk.
  static void Enter(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
      const QString path = p;
      const qsizetype slash = path.lastIndexOf('/');
      AddModelFileMatch(Library().Models, path.left(slash), path.mid(slash + 1));
    }
  }
  static QString Found(const QString& name) {
    QString path = "unchanged";
    const int row = FindModelIndex(name, path);
    EXPECT_EQ(row < 0, path == "unchanged") << name.toStdString();
    return path;
  }
  static void CriteriaOn(bool byName, bool byType, bool byGraphic, bool byNumber) {
    Settings().ModelFindBy = {byName, byType, byGraphic, byNumber};
  }
};

TEST_F(ModelSearchTest, IndexPrefersAssemblyThenPartThenStepThenLastRow) {
  Enter({"/a/R1.sldprt", "/b/R1.SLDASM", "/c/R1.step",  //
         "/a/C1.stp", "/b/C1.step", "/c/c1.sldprt",     //
         "/a/D1.stp", "/b/D1.step",                     //
         "/a/E1.stp", "/b/E1.stp",                      //
         "/a/F1.sldasm.4", "/b/F1.sldprt"});
  EXPECT_EQ(Found("r1"), "/b/R1.SLDASM");
  EXPECT_EQ(Found("C1"), "/c/c1.sldprt");
  EXPECT_EQ(Found("D1"), "/b/D1.step");
  EXPECT_EQ(Found("E1"), "/b/E1.stp");
  // A numbered version of an assembly is an assembly.
  EXPECT_EQ(Found("F1"), "/a/F1.sldasm");
  EXPECT_EQ(Found("G1"), "unchanged");
  EXPECT_EQ(Found(""), "unchanged");
}

TEST_F(ModelSearchTest, IndexLooksTheNameUpAsAFileName) {
  Enter({"/a/R1SLASH2.sldprt"});
  EXPECT_EQ(Found("R1/2"), "/a/R1SLASH2.sldprt");
}

TEST_F(ModelSearchTest, CriteriaAreTriedInOrderThenTheCombinedName) {
  Enter({"/l/M.sldprt", "/l/T.sldprt", "/l/G.sldprt", "/l/T (G).sldprt", "/l/PN.sldprt",
         "/l/U (V).sldprt"});
  struct Case {
    std::array<bool, 4> by;
    const char* model;
    const char* type;
    const char* graphic;
    const char* path;
    bool ModelMatch::*flag;
  } cases[] = {
      {{true, true, true, true}, "M", "T", "G", "/l/M.sldprt", &ModelMatch::byModelName},
      {{false, true, true, true}, "M", "T", "G", "/l/T.sldprt", &ModelMatch::byType},
      {{false, false, true, true}, "M", "T", "G", "/l/G.sldprt", &ModelMatch::byGraphicName},
      {{false, false, false, true}, "M", "T", "G", "/l/PN.sldprt", &ModelMatch::byPartNumber},
      {{true, true, true, false}, "X", "T", "Y", "/l/T.sldprt", &ModelMatch::byType},
      {{false, true, true, false}, "X", "Y", "G", "/l/G.sldprt", &ModelMatch::byGraphicName},
      // Every criterion off: the combined name is still looked up.
      {{false, false, false, false}, "M", "T", "G", "/l/T (G).sldprt", &ModelMatch::byCombined},
      {{false, true, true, false}, "X", "U", "V", "/l/U (V).sldprt", &ModelMatch::byCombined},
  };
  for (const Case& c : cases) {
    Settings().ModelFindBy = c.by;
    const ModelMatch m = FindModel(c.model, c.type, c.graphic, "PN");
    EXPECT_EQ(m.path, c.path) << c.path;
    EXPECT_TRUE(m.*(c.flag)) << c.path;
    EXPECT_EQ(int(m.byModelName) + m.byType + m.byGraphicName + m.byCombined + m.byPartNumber, 1);
  }
  const ModelMatch none = FindModel("X", "Y", "Z", "W");
  EXPECT_EQ(none.row, -1);
  EXPECT_TRUE(none.path.isEmpty());
  EXPECT_FALSE(none.byCombined);
}

TEST_F(ModelSearchTest, AffixesWrapEveryNameButThePartNumber) {
  Enter({"/l/P_T_3D.sldprt", "/l/PN.sldprt", "/l/P_M_3D.sldprt"});
  Settings().ModelNamePrefix = "P_";
  Settings().ModelNameSuffix = "_3D";
  CriteriaOn(false, true, false, false);
  EXPECT_EQ(FindModel("M", "T", "G", "PN").path, "/l/P_T_3D.sldprt");
  CriteriaOn(false, false, false, true);
  EXPECT_EQ(FindModel("M", "T", "G", "PN").path, "/l/PN.sldprt");
  // The model-name attribute may carry the affixes already.
  CriteriaOn(true, false, false, false);
  EXPECT_EQ(FindModel("p_m_3d", "T", "G", "PN").path, "/l/P_M_3D.sldprt");
}

TEST_F(ModelSearchTest, FileByNameTriesTheExtensionsInOrderThenTheGeneratedPart) {
  Touch("f/R1.sldasm");
  Touch("f/R1.SLDPRT");
  Touch("f/R1.step");
  Touch("f/TOLMEN_R1.sldprt");
  const QString f = Path("f/");
  EXPECT_EQ(FindModelFileByName(f, "R1", ".sldasm", ".sldprt", ""), Path("f/R1.sldasm"));
  EXPECT_EQ(FindModelFileByName(f, "r1", "", ".sldprt", ""), Path("f/R1.SLDPRT"));
  QFile::remove(Path("f/R1.SLDPRT"));
  EXPECT_EQ(FindModelFileByName(f, "R1", "", ".sldprt", ""), Path("f/R1.step"));
  QFile::remove(Path("f/R1.step"));
  EXPECT_EQ(FindModelFileByName(f, "R1", "", ".sldprt", ""), "");
  EXPECT_EQ(FindModelFileByName(f, "R1", "", ".sldprt", "TOLMEN_"), Path("f/TOLMEN_R1.sldprt"));
  Touch("f/R1.stp");
  EXPECT_EQ(FindModelFileByName(f, "R1", "", ".sldprt", "TOLMEN_"), Path("f/R1.stp"));
}

TEST_F(ModelSearchTest, ComponentFileComesFromTheComponentsFolderWhenOneIsSet) {
  Enter({"/lib/T.sldprt"});
  EXPECT_EQ(FindComponentModelFile("", "T", "G", ""), "/lib/T.sldprt");
  Library().ComponentsPcbFolder = Path("ComponentsPCB");
  Touch("ComponentsPCB/TOLMEN_T (G).sldprt");
  // The folder's files come before the library's.
  EXPECT_EQ(FindComponentModelFile("", "T", "G", ""), Path("ComponentsPCB/TOLMEN_T (G).sldprt"));
  Touch("ComponentsPCB/G.sldasm");
  EXPECT_EQ(FindComponentModelFile("", "T", "G", ""), Path("ComponentsPCB/G.sldasm"));
  Touch("ComponentsPCB/T.sldprt");
  EXPECT_EQ(FindComponentModelFile("", "T", "G", ""), Path("ComponentsPCB/T.sldprt"));
  Touch("ComponentsPCB/M1.iam");
  EXPECT_EQ(FindComponentModelFile("M1", "T", "G", "", ".iam", ".ipt"),
            Path("ComponentsPCB/M1.iam"));
  // The model name counts only as a model, never as a generated part.
  Touch("ComponentsPCB/TOLMEN_M2.sldprt");
  CriteriaOn(true, false, false, false);
  EXPECT_EQ(FindComponentModelFile("M2", "X", "", ""), "");
  // Without a graphic name the combined name is the type alone.
  Touch("ComponentsPCB/TOLMEN_X.sldprt");
  EXPECT_EQ(FindComponentModelFile("M2", "X", "", ""), Path("ComponentsPCB/TOLMEN_X.sldprt"));
}

// Without copied models (an update right after a load) the folder beside the assembly holds
// only the models made there: the library's models are still placed from the library.
TEST_F(ModelSearchTest, AModelNeitherCopiedNorMadeComesFromTheLibrary) {
  Enter({"/lib/T.sldprt", "/lib/U.sldprt"});
  Library().ComponentsPcbFolder = Path("ComponentsPCB");
  Touch("ComponentsPCB/TOLMEN_N.sldprt");
  Touch("ComponentsPCB/U.sldprt");
  EXPECT_EQ(FindComponentModelFile("", "T", "", ""), "/lib/T.sldprt");
  EXPECT_EQ(FindComponentModelFile("", "U", "", ""), Path("ComponentsPCB/U.sldprt"));
  EXPECT_EQ(FindComponentModelFile("", "N", "", ""), Path("ComponentsPCB/TOLMEN_N.sldprt"));
  EXPECT_EQ(FindComponentModelFile("", "X", "", ""), "");
}

TEST_F(ModelSearchTest, ComponentFileNamesAreMadeSafe) {
  Enter({"/lib/AQUESTB.sldprt"});
  CriteriaOn(false, true, false, false);
  EXPECT_EQ(FindComponentModelFile("", "A?B", "", ""), "/lib/AQUESTB.sldprt");
  Library().ComponentsPcbFolder = Path("ComponentsPCB");
  Touch("ComponentsPCB/RSLASH1.sldprt");
  EXPECT_EQ(FindComponentModelFile("", "R/1", "", ""), Path("ComponentsPCB/RSLASH1.sldprt"));
}

TEST_F(ModelSearchTest, RowsShowWhatFoundTheModelInEachWindow) {
  Enter({"/lib/RES10K.sldprt", "/lib/R0603.sldprt", "/lib/CHIP.sldprt", "/lib/C0603 (SMD).sldprt",
         "/lib/PN-77.sldprt"});
  struct Case {
    const char* name;
    const char* type;
    const char* graphic;
    const char* number;
    std::array<bool, 4> mainBold, libraryBold;
    bool plus;
  };
  const Case cases[] = {
      {"RES10K", "R0603", "", "", {true, false, false, false}, {true, false, false, false}, false},
      {"", "R0603", "CHIP", "", {false, true, false, false}, {false, true, false, false}, false},
      {"", "X", "CHIP", "", {false, false, true, false}, {false, false, true, false}, false},
      // Type and graphic name together: no bold row in the main window, both rows and the "+"
      // in the library window.
      {"", "C0603", "SMD", "", {false, false, false, false}, {false, true, true, false}, true},
      {"", "X", "Y", "PN-77", {false, false, false, true}, {false, false, false, true}, false},
      {"NONE", "X", "Y", "Z", {}, {}, false},
  };
  for (const Case& c : cases) {
    const ModelMatch m = FindModel(c.name, c.type, c.graphic, c.number);
    const FoundModelRows main = MainWindowModelRows(m, c.name, c.type, c.graphic, c.number);
    const FoundModelRows lib = LibraryWindowModelRows(m, c.name, c.type, c.graphic, c.number);
    EXPECT_EQ(main.bold, c.mainBold) << c.name << c.type;
    EXPECT_EQ(lib.bold, c.libraryBold) << c.name << c.type;
    EXPECT_EQ(lib.plusVisible, c.plus) << c.name << c.type;
    EXPECT_FALSE(main.plusVisible);
    EXPECT_EQ(lib.captions, main.captions);
    EXPECT_EQ(lib.foundEnabled, main.foundEnabled);
    EXPECT_EQ(main.captions[1], c.type);
  }
  // An empty model name reads "(Не задано)" and is disabled; the criteria enable their rows.
  CriteriaOn(true, false, true, true);
  const FoundModelRows rows =
      MainWindowModelRows(FindModel("", "R0603", "", ""), "", "R0603", "", "");
  EXPECT_EQ(rows.captions[0], "(Не задано)");
  EXPECT_EQ(rows.foundEnabled, (std::array<bool, 4>{false, false, true, true}));
  EXPECT_EQ(rows.findByEnabled, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_EQ(rows.bold, (std::array<bool, 4>{}));
  EXPECT_TRUE(MainWindowModelRows(ModelMatch(), "RES", "", "", "").foundEnabled[0]);
}

}  // namespace
