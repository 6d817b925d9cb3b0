#include "platform/file_write.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <functional>

#include "common/written_files.h"
#include "platform/held_files.h"

namespace {

// A file replaced while the disk has no room for the new content: the old one must stay.
TEST(ReplaceFileContentTest, AWriteCutShortKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
  struct Case {
    const char* what;
    int oldSize, newSize;
  } cases[] = {
      // Held in Qt's write buffer until the commit: the cut shows only when it is flushed.
      {"a small file", 8192, 15072},
      {"a file beyond the write buffer", 40000, 90000},
      // The first write gets nothing at all: Qt gives the system's reason in English then.
      {"no room for the first byte", 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.PcbDoc");
    const QByteArray old(c.oldSize, 'o');
    WriteBytes(path, old);
    FileWriteResult result;
    {
      FileSizeLimit limit(c.oldSize);
      result = ReplaceFileContent(path, QByteArray(c.newSize, 'n'));
    }
    EXPECT_FALSE(result);
    // The system's own reason, as for any other failed write.
    EXPECT_EQ(result.reason, SystemReason(EFBIG));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"board.PcbDoc"});
  }
}

TEST(ReplaceFileContentTest, WritesWhatFitsAndRefusesAMissingFolder) {
  QTemporaryDir dir;
  const QString path = dir.filePath("board.PcbDoc");
  WriteBytes(path, QByteArray(100, 'o'));
  {
    FileSizeLimit limit(100);
    EXPECT_TRUE(ReplaceFileContent(path, QByteArray(100, 'n')));
  }
  EXPECT_EQ(ReadBytes(path), QByteArray(100, 'n'));
  // A new file is made too.
  EXPECT_TRUE(ReplaceFileContent(dir.filePath("new.txt"), "x"));
  EXPECT_EQ(ReadBytes(dir.filePath("new.txt")), "x");
  const FileWriteResult missing = ReplaceFileContent(dir.filePath("no/such.txt"), "x");
  EXPECT_FALSE(missing);
  EXPECT_FALSE(missing.reason.isEmpty());
  EXPECT_EQ(FolderEntries(dir.path()), (QStringList{"board.PcbDoc", "new.txt"}));
}

// Two files replaced as one, the second made impossible to replace after the first was written:
// neither changes, whichever step finds it, and nothing is left beside them.
TEST(FileGroupReplacementTest, WhenOneFileCannotBeReplacedNeitherIs) {
  struct Case {
    const char* what;
    std::function<bool(const QString& path)> spoil;  // false when it cannot be done here
    std::function<void(const QString& path)> mend;
    bool beforeSecondStaged;  // spoiled after the first file is staged, else after both
  } cases[] = {
      {"held by another program",
       [](const QString& path) {
         HoldFile(path);
         return true;
       },
       [](const QString& path) { ReleaseFile(path); }, false},
      {"write-protected",
       [](const QString& path) { return QFile::setPermissions(path, QFileDevice::ReadOwner); },
       [](const QString& path) {
         QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
       },
       false},
      {"a folder in its place",
       [](const QString& path) { return QFile::remove(path) && QDir().mkpath(path + "/inside"); },
       [](const QString&) {}, true},
      // Found only when its turn comes, after the first file took its new content: that one
      // gets its old content back.
      {"refused by the system when its turn comes",
       [](const QString& path) {
         return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
       },
       [](const QString& path) {
         QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString board = dir.filePath("board.emn"), library = dir.filePath("board.emp");
    WriteBytes(board, "old board");
    WriteBytes(library, "old library");
    const QStringList entries = FolderEntries(dir.path());
    FileWriteResult result;
    bool spoiled = false;
    {
      FileGroupReplacement pair;
      ASSERT_TRUE(pair.Stage(board, "new board"));
      if (c.beforeSecondStaged) {
        spoiled = c.spoil(library);
        result = pair.Stage(library, "new library");
      } else {
        ASSERT_TRUE(pair.Stage(library, "new library"));
        spoiled = c.spoil(library);
      }
      if (result.reason.isEmpty() && spoiled) result = pair.Commit();
      if (spoiled) {
        EXPECT_EQ(pair.failedPath(), library);
      }
    }
    c.mend(library);
    if (!spoiled) {
      std::printf("[  SKIPPED ] %s: cannot be made here\n", c.what);
      continue;
    }
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(ReadBytes(board), "old board");
    if (!c.beforeSecondStaged) {
      EXPECT_EQ(ReadBytes(library), "old library");
    }
    EXPECT_EQ(FolderEntries(dir.path()), entries);
  }
}

TEST(FileGroupReplacementTest, ReplacesEveryFileAndMakesTheMissingOnes) {
  QTemporaryDir dir;
  const QString board = dir.filePath("board.emn"), library = dir.filePath("board.emp");
  WriteBytes(board, "old board");
  FileGroupReplacement pair;
  ASSERT_TRUE(pair.Stage(board, "new board"));
  ASSERT_TRUE(pair.Stage(library, "new library"));
  // Nothing is replaced before the commit.
  EXPECT_EQ(ReadBytes(board), "old board");
  EXPECT_FALSE(QFile::exists(library));
  EXPECT_TRUE(pair.Commit());
  EXPECT_EQ(ReadBytes(board), "new board");
  EXPECT_EQ(ReadBytes(library), "new library");
  EXPECT_EQ(FolderEntries(dir.path()), (QStringList{"board.emn", "board.emp"}));
}

// The system's reason in the user's language where Qt's catalogue has it, in every way a write
// can fail: the temporary file not made, or a write cut short (a full disk).
TEST(ReplaceFileContentTest, TheReasonSpeaksTheUsersLanguageWhereQtHasIt) {
  QTranslator russian;
  if (!russian.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    GTEST_SKIP() << "Qt's Russian catalogue is not installed";
  QCoreApplication::installTranslator(&russian);
  const QString full = SystemReason(ENOSPC);
  const QString noSpace = QCoreApplication::translate("QIODevice", "No space left on device");
  const QString noFile = QCoreApplication::translate("QIODevice", "No such file or directory");
  QTemporaryDir dir;
  const FileWriteResult missing = ReplaceFileContent(dir.filePath("no/such.txt"), "x");
  QCoreApplication::removeTranslator(&russian);
  EXPECT_NE(noSpace, QStringLiteral("No space left on device"));
  EXPECT_EQ(full, noSpace);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.reason, noFile);
}

// A file or a folder the system refuses to write (no permission; for the superuser an immutable
// one) is named with the system's reason in Russian, not with Qt's own English "Existing file ...
// is not writable" or the system's untranslated text; the file keeps its bytes. The reasons of a
// read-only file system and of the rest of the refusals speak Russian too.
TEST(ReplaceFileContentTest, ARefusalNamesTheSystemsReasonInRussian) {
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  for (int error : {EACCES, EPERM, EROFS, ENOSPC, EFBIG, ENOENT, EDQUOT})
    EXPECT_FALSE(SystemReason(error).contains(latin)) << SystemReason(error).toStdString();
  QTemporaryDir dir;
  const QString path = dir.filePath("board.PcbDoc");
  WriteBytes(path, "old");
  {
    const UnwritableFile locked(path);
    if (!locked.Locked()) GTEST_SKIP() << "no way to make a file unwritable here";
    const FileWriteResult written = ReplaceFileContent(path, "new");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, locked.Reason());
  }
  EXPECT_EQ(ReadBytes(path), "old");
  {
    const UnwritableFolder locked(dir.path());
    if (!locked.Locked()) GTEST_SKIP() << "no way to make a folder unwritable here";
    const FileWriteResult written = ReplaceFileContent(path, "new");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, locked.Reason());
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(FolderEntries(dir.path()), QStringList{"board.PcbDoc"});
}

}  // namespace
