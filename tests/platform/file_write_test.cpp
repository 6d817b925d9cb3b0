#include "platform/file_write.h"

#include <gtest/gtest.h>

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

}  // namespace
