#include "library/library_scan.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "common/test_support.h"
#include "library/library_fixture.h"

namespace {

class LibraryScanTest : public LibraryTest {
 protected:
  // Scans the folder with the SolidWorks masks and gives column 3 of every row, with the
  // folder relative to the library root, in table order.
  QStringList Scan(const QString& folder) {
    UseSolidWorks();
    const ModelLibrary& lib = Library();
    ListFile(folder, Library().Models, lib.ModelAsmMask, lib.ModelPartMask, lib.ModelAsmExt,
             lib.ModelPartExt);
    QStringList found;
    for (const ModelLibraryRow& row : Library().Models.rows())
      found << QString(row[6]).remove(0, root_.path().size()) + '/' + row[3];
    return found;
  }
};

TEST_F(LibraryScanTest, ListsAssembliesThenPartsThenSubfolders) {
  Touch("b.sldprt");
  Touch("a.sldprt");
  Touch("z.SLDASM");
  Touch("notes.txt");
  Touch("sub/c.sldprt");
  Touch("OldVersions/old.sldprt");
  Touch("oldversions/kept.sldprt");
  Touch("x.stp");
  Touch("y.step");
  EXPECT_EQ(Scan(root_.path()), (QStringList{"/z.SLDASM", "/a.sldprt", "/b.sldprt",
                                             "/oldversions/kept.sldprt", "/sub/c.sldprt"}));
  Library().Models.clear();
  Settings().ViewSTEP = true;
  EXPECT_EQ(Scan(root_.path()),
            (QStringList{"/z.SLDASM", "/a.sldprt", "/b.sldprt", "/x.stp", "/y.step",
                         "/oldversions/kept.sldprt", "/sub/c.sldprt"}));
}

TEST_F(LibraryScanTest, EveryFolderOfADeepTreeIsScannedInNameOrder) {
  Touch("a/x/1.sldprt");
  Touch("a/y/2.sldprt");
  Touch("a/y/z/3.sldprt");
  Touch("b/x/4.sldprt");
  Touch("b/y/5.sldprt");
  EXPECT_EQ(Scan(root_.path()), (QStringList{"/a/x/1.sldprt", "/a/y/2.sldprt", "/a/y/z/3.sldprt",
                                             "/b/x/4.sldprt", "/b/y/5.sldprt"}));
}

TEST_F(LibraryScanTest, AffixesFilterTheFilesAndStayInTheModelName) {
  Touch("LIB_R1_3d.sldprt");
  Touch("lib_C1_3D.sldprt");
  Touch("R2_3d.sldprt");
  Touch("LIB_R3.sldprt");
  Settings().ModelNamePrefix = "LIB_";
  Settings().ModelNameSuffix = "_3D";
  EXPECT_EQ(Scan(root_.path()), (QStringList{"/LIB_R1_3d.sldprt", "/lib_C1_3D.sldprt"}));
  EXPECT_EQ(Library().Models[0][0], "LIB_R1_3d");
}

TEST_F(LibraryScanTest, NumberedVersionsAreNotListed) {
  Touch("R1.sldprt");
  Touch("R1.sldprt.3");
  Touch("R2.sldprt.1");
  EXPECT_EQ(Scan(root_.path()), QStringList{"/R1.sldprt"});
  EXPECT_EQ(Library().Models[0][2], "");
}

TEST_F(LibraryScanTest, FillsEveryColumnAndKeepsOneRowPerFolderAndName) {
  const QString a = Path("a"), b = Path("b");
  Touch("a/R0805.sldprt");
  Touch("b/R0805.sldprt");
  Scan(a + "//");
  Scan(b);
  Scan(a);  // the same folder again adds nothing
  const ModelLibraryTable& t = Library().Models;
  ASSERT_EQ(t.size(), 2);
  EXPECT_EQ(t[0], (ModelLibraryRow{"R0805", "R0805.sldprt", "", "R0805.sldprt", a + "/R0805.sldprt",
                                   a + "/R0805.sldprt", a}));
  EXPECT_EQ(t[1][6], b);
}

TEST_F(LibraryScanTest, MissingFolderAddsNothingAndSaysNothing) {
  EXPECT_TRUE(Scan(Path("none")).isEmpty());
  EXPECT_TRUE(Scan("").isEmpty());
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST_F(LibraryScanTest, AFolderLinkedBackIntoItselfIsScannedOnce) {
  Touch("lib/R1.sldprt");
  ASSERT_TRUE(QFile::link(Path("lib"), Path("lib/loop")));
  EXPECT_EQ(Scan(Path("lib")), QStringList{"/lib/R1.sldprt"});
}

TEST_F(LibraryScanTest, NumberedVersionsKeepTheHighestInOneRow) {
  ModelLibraryTable t;
  AddModelFileMatch(t, "/lib", "R0805.sldprt");
  AddModelFileMatch(t, "/lib", "R0805.sldprt.3");
  AddModelFileMatch(t, "/lib", "r0805.SLDPRT.2");
  AddModelFileMatch(t, "/lib", "R0805.sldprt");
  AddModelFileMatch(t, "/LIB", "R0805.sldprt");
  ASSERT_EQ(t.size(), 1);
  EXPECT_EQ(t[0], (ModelLibraryRow{"R0805", "R0805.sldprt", "3", "R0805.sldprt.3",
                                   "/lib/R0805.sldprt", "/lib/R0805.sldprt.3", "/lib"}));
  // A version first makes the row of its plain name; versions compare as numbers.
  AddModelFileMatch(t, "/lib", "C1.sldprt.9");
  AddModelFileMatch(t, "/lib", "C1.sldprt.10");
  AddModelFileMatch(t, "/lib", "C1.sldprt");
  ASSERT_EQ(t.size(), 2);
  EXPECT_EQ(t[1][1], "C1.sldprt");
  EXPECT_EQ(t[1][2], "10");
  EXPECT_EQ(t[1][5], "/lib/C1.sldprt.10");
}

TEST_F(LibraryScanTest, AnUnusedRowIsFilledFirst) {
  ModelLibraryTable t;
  t.append(ModelLibraryRow{});
  AddModelFileMatch(t, "/lib", "R1.sldprt");
  ASSERT_EQ(t.size(), 1);
  EXPECT_EQ(t[0][0], "R1");
  EXPECT_EQ(t.RowsNamed("r1"), std::vector<int>{0});
}

}  // namespace
