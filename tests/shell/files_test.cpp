#include "shell/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "shell/app_state.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath("Dir/Sub");
    Touch("Dir/File.txt");
    Touch("Dir/.hidden");
  }
  void Touch(const QString& rel) {
    QFile f(root.filePath(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir root;
};

TEST_F(FilesTest, FindsAFileWithoutRegardToCaseAndReturnsTheOnDiskSpelling) {
  QString path = root.path() + "\\dir\\file.TXT", name;
  EXPECT_TRUE(FileExists(path, name));
  EXPECT_EQ(name, "File.txt");
  EXPECT_EQ(path, root.path() + "/Dir/File.txt");
  path = root.path() + "/Dir/F*.t?t";
  EXPECT_TRUE(FileFound(path, name));
  EXPECT_EQ(name, "File.txt");
  path = root.path() + "/Dir/.HIDDEN";
  EXPECT_TRUE(FileExists(path, name));
  EXPECT_EQ(name, ".hidden");
}

TEST_F(FilesTest, FoldersMissingFilesAndEmptyPathsAreNoFiles) {
  for (const QString& p : {root.path() + "/Dir", root.path() + "/Dir/Sub", root.path() + "/x.txt",
                           root.path() + "/nodir/File.txt", QString(), root.path() + "/Dir/"}) {
    QString path = p, name = "stale";
    EXPECT_FALSE(FileExists(path, name)) << p.toStdString();
    EXPECT_EQ(name, "");
    EXPECT_EQ(path, p) << "the path is rewritten only on a match";
  }
}

TEST_F(FilesTest, BracketsInANameAreNoPattern) {
  Touch("Dir/R[1].txt");
  QString path = root.path() + "/Dir/r[1].TXT", name;
  EXPECT_TRUE(FileExists(path, name));
  EXPECT_EQ(name, "R[1].txt");
}

TEST_F(FilesTest, FolderExistsForFoldersOnly) {
  QString name;
  EXPECT_TRUE(FolderExists(root.path() + "\\DIR\\sub", name));
  EXPECT_EQ(name, "Sub");
  EXPECT_TRUE(FolderExists(root.path() + "/Dir/", name));
  EXPECT_EQ(name, "Dir");
  EXPECT_FALSE(FolderExists(root.path() + "/Dir/File.txt", name));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(FolderExists(root.path() + "/missing", name));
  EXPECT_FALSE(FolderExists("", name));
}

TEST_F(FilesTest, OpensTheUserManualOfThisVersionOrSaysWhyNot) {
  App().AppPath = root.path();
  App().VersionMajor = 3;
  App().VersionMinor = 7;
  OpenUserManual();
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_EQ(Doubles().messages->shown[0].text, "Файл с Руководством пользоваеля не найден.");
  EXPECT_EQ(Doubles().messages->shown[0].style, 48);
  EXPECT_TRUE(Doubles().shell->opened.isEmpty());

  Touch("Velmora 3.70.pdf");  // another minor version
  Touch("Velmora 3.7.chm");
  OpenUserManual();
  ASSERT_EQ(Doubles().shell->opened.size(), 1);
  EXPECT_EQ(Doubles().shell->opened[0], root.path() + "/Velmora 3.7.chm");
  EXPECT_EQ(Doubles().messages->shown.size(), 1);

  // No program opens the file: the user is told which file and why, whether no launcher starts
  // or the launcher that started ends with an error later.
  const QString noViewer = "Не удалось открыть файл с Руководством пользователя\r\n" + root.path() +
                           "/Velmora 3.7.chm\r\n\r\n"
                           "На этом компьютере нет программы, которая открывает файлы CHM.";
  Doubles().shell->succeed = false;
  OpenUserManual();
  ASSERT_EQ(Doubles().messages->shown.size(), 2);
  EXPECT_EQ(Doubles().messages->shown[1].text, noViewer);
  EXPECT_EQ(Doubles().messages->shown[1].style, 48);
  Doubles().shell->succeed = true;
  Doubles().shell->failLater = true;
  OpenUserManual();
  EXPECT_EQ(Doubles().messages->shown.size(), 2);
  Doubles().shell->FailHeldLaunches();
  ASSERT_EQ(Doubles().messages->shown.size(), 3);
  EXPECT_EQ(Doubles().messages->shown[2].text, noViewer);
}

TEST(NoProgramOpensTextTest, NamesFoldersOrTheFilesType) {
  const QString lead = "На этом компьютере нет программы, которая открывает ";
  EXPECT_EQ(NoProgramOpensText("C:\\Tavrix\\Velmora 2.77.html", false), lead + "файлы HTML.");
  EXPECT_EQ(NoProgramOpensText("/opt/tavrix/manual", false), lead + "файлы этого типа.");
  EXPECT_EQ(NoProgramOpensText("/home/user/models.lib", true), lead + "папки.");
}

}  // namespace
