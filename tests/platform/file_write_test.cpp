#include "platform/file_write.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/written_files.h"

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
    EXPECT_FALSE(result.reason.isEmpty());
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

// Left to the system's write-back, a replacement is still whole or not made at all, for every
// kind of target: the checks above and those a new temporary file needs (permissions, links).
TEST(ReplaceFileContentTest, AReplacementLeftToTheCacheIsWholeOrNotMade) {
  const FileDurability cache = FileDurability::InCache;
  struct Case {
    const char* what;
    int oldSize, newSize;
  } cases[] = {{"a small file", 8192, 15072}, {"a file beyond the write buffer", 40000, 90000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath("board.emn");
    const QByteArray old(c.oldSize, 'o');
    WriteBytes(path, old);
    FileWriteResult result;
    {
      FileSizeLimit limit(c.oldSize);
      result = ReplaceFileContent(path, QByteArray(c.newSize, 'n'), cache);
    }
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"board.emn"});
  }

  QTemporaryDir dir;
  const QString path = dir.filePath("board.emn");
  WriteBytes(path, "old");
  // Closed to others, unlike a new file.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  const QFileDevice::Permissions kept = QFile::permissions(path);
  ASSERT_TRUE(ReplaceFileContent(path, "new", cache));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(QFile::permissions(path), kept);
  // A new file gets what any new file gets.
  const QString fresh = dir.filePath("new.emp");
  ASSERT_TRUE(ReplaceFileContent(fresh, "x", cache));
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_EQ(ReadBytes(fresh), "x");
  EXPECT_EQ(QFile::permissions(fresh), QFile::permissions(plain.fileName()));
  EXPECT_NE(QFile::permissions(fresh), kept);
  // Through a link the file it names is replaced; the link stays a link.
  const QString link = dir.filePath("link.emn");
  ASSERT_TRUE(QFile::link(path, link));
  ASSERT_TRUE(ReplaceFileContent(link, "linked", cache));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadBytes(path), "linked");

  const FileWriteResult missing = ReplaceFileContent(dir.filePath("no/such.emn"), "x", cache);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(missing.reason.isEmpty());
  EXPECT_EQ(FolderEntries(dir.path()), (QStringList{"board.emn", "link.emn", "new.emp", "plain"}));
}

}  // namespace
