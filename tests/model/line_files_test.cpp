#include "model/line_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <stdexcept>

#include "common/test_support.h"
#include "common/written_files.h"
#include "shell/app_state.h"
#include "shell/settings.h"

TEST(LineFilesTest, SplitsEveryLineEndAndCollapsesBlanks) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"crlf", "A  B\r\n  C \r\n", {"A B", "C"}},
      {"lone cr", "A  B\r  C \r", {"A B", "C"}},
      {"lone lf", "A  B\n  C \nD", {"A B", "C", "D"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"no line end", "  one   line ", {"one line"}},
      {"empty lines kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"only a line end", "\r\n", {""}},
      {"one blank at either end", " a b \r\n \r\nx ", {"a b", "", "x"}},
      {"runs in non-ASCII text", "\xD0\x96  \xD0\x96 \n", {QString::fromUtf8("\xD0\x96 \xD0\x96")}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadFileLines(path), c.lines) << c.name;
  }
}

// Lines of megabytes of blanks, as big pours leave in real files: each run becomes one blank.
TEST(LineFilesTest, CollapsesLinesOfMegabytesOfBlanks) {
  const QByteArray blanks(8 << 20, ' ');
  const QByteArray run(3 << 20, ' ');
  QTemporaryDir dir;
  const QString path = dir.filePath("blanks");
  WriteBytes(path, "first\r\n" + blanks + "\r\n" + run + "a" + run + "b" + run + "\r\nlast");
  EXPECT_EQ(ReadFileLines(path), QStringList({"first", "", "a b", "last"}));
}

TEST(LineFilesTest, EmptyFileGivesNoLinesAndNoError) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath("empty.txt"), QByteArray());
  EXPECT_TRUE(ReadFileLines(dir.filePath("empty.txt")).isEmpty());
}

TEST(LineFilesTest, ReadsUtf8AndWindows1251) {
  QTemporaryDir dir;
  const QString word = QStringLiteral("Резистор");
  WriteBytes(dir.filePath("utf8"), word.toUtf8() + "\r\n");
  // "Резистор" in Windows-1251.
  WriteBytes(dir.filePath("cp1251"), QByteArray("\xD0\xE5\xE7\xE8\xF1\xF2\xEE\xF0\r\n"));
  TextEncoding enc = TextEncoding::Utf8;
  EXPECT_EQ(ReadFileLines(dir.filePath("utf8"), &enc), QStringList{word});
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_EQ(ReadFileLines(dir.filePath("cp1251"), &enc), QStringList{word});
  EXPECT_EQ(enc, TextEncoding::Windows1251);
}

TEST(LineFilesTest, MissingFileThrows) {
  EXPECT_THROW(ReadFileLines("/nonexistent/dir/file.txt"), std::runtime_error);
}

TEST(LineFilesTest, WritesCrLfLinesInTheGivenEncodingAndReplacesTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.txt");
  WriteBytes(path, "old content that is longer than the new one");
  EXPECT_TRUE(WriteFileLines(path, {QStringLiteral("Плата"), QString(), "x"}));
  EXPECT_EQ(ReadBytes(path), QStringLiteral("Плата\r\n\r\nx\r\n").toUtf8());
  EXPECT_TRUE(WriteFileLines(path, {QStringLiteral("Плата")}, TextEncoding::Windows1251));
  EXPECT_EQ(ReadBytes(path), QByteArray("\xCF\xEB\xE0\xF2\xE0\r\n"));
}

TEST(LineFilesTest, WriteIntoMissingFolderFailsSayingWhy) {
  const FileWriteResult written = WriteFileLines("/nonexistent/dir/out.txt", {"a"});
  EXPECT_FALSE(written);
  EXPECT_EQ(written.reason, SystemReason(ENOENT));
}

TEST(LineFilesTest, AWriteTheDiskCannotHoldFailsAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.txt");
  const QByteArray old("old content\r\n");
  WriteBytes(path, old);
  {
    FileSizeLimit limit(old.size());
    const FileWriteResult written = WriteFileLines(path, {"old content", "and one line more"});
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, SystemReason(EFBIG));
  }
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(FolderEntries(dir.path()), QStringList{"out.txt"});
}

TEST(LineFilesTest, FileNameHelpers) {
  EXPECT_EQ(FileNameFromPath("C:\\Lib\\R0805.sldprt.3"), "R0805.sldprt.3");
  EXPECT_EQ(FileNameFromPath("/lib/part.sldprt"), "part.sldprt");
  EXPECT_EQ(FileNameFromPath("plain"), "plain");
  EXPECT_EQ(FileBaseName("C:\\Lib\\R0805.sldprt.3"), "R0805");
  EXPECT_EQ(FileBaseName("C:\\Lib\\R0805.sldprt"), "R0805");
  EXPECT_EQ(FileBaseName("C:\\Lib\\A.B.C"), "A.B");
  EXPECT_EQ(FileBaseName("/lib/x.step.12"), "x");
  EXPECT_THROW(FileBaseName("C:\\Lib\\README"), std::invalid_argument);
}

TEST(LineFilesTest, NormalizesStoredFolders) {
  struct Case {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"C:\\Lib\\", "C:\\Lib"},
      {"C:\\Lib\\\\", "C:\\Lib"},
      {"/lib/", "/lib"},
      {"C:\\Lib/\\", "C:\\Lib"},
      // A "\" left after the "/" are gone is doubled.
      {"C:\\Lib\\/", "C:\\Lib\\\\"},
      {"\\\\", ""},
      {"/", ""},
      {"\\/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeFolder(c.in), c.out) << c.in.toStdString();
}

TEST(LineFilesTest, FontLookupIgnoresCase) {
  Doubles().fonts->families = {"DejaVu Sans", "Arial"};
  EXPECT_TRUE(FontIsInstalled("arial"));
  EXPECT_TRUE(FontIsInstalled("DEJAVU SANS"));
  EXPECT_FALSE(FontIsInstalled("Courier"));
}

TEST(LineFilesTest, ReadsHarvelFilesList) {
  QTemporaryDir dir;
  EXPECT_EQ(ReadHarvelFilesList(dir.path()), QStringList{QString()});
  QDir(dir.path()).mkdir("DATA");
  WriteBytes(dir.path() + "/DATA/HarvelFileList.txt", "b.txt\r\n");
  // Two pieces: the final empty one stays.
  EXPECT_EQ(ReadHarvelFilesList(dir.path()), (QStringList{"b.txt", ""}));
  WriteBytes(dir.path() + "/DATA/HarvelFilesList.txt", "a.txt\r\nc.txt\r\n");
  EXPECT_EQ(ReadHarvelFilesList(dir.path()), (QStringList{"a.txt", "c.txt"}));
  WriteBytes(dir.path() + "/DATA/HarvelFilesList.txt", "");
  EXPECT_EQ(ReadHarvelFilesList(dir.path()), QStringList{QString()});
}
