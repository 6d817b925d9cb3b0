#include "shell/edited_text_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/written_files.h"

namespace {

TEST(EditedTextFile, ChangesOnlyTheEditedLinesAndKeepsEveryOtherByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.txt"));
  // Mixed line ends, a blank-run line, an empty line and a last line without an end.
  const QString text = QStringLiteral("первая  строка\r\nвторая\nтретья\r\r\n  последняя ");
  const struct {
    TextEncoding encoding;
    bool bom;
  } cases[] = {
      {TextEncoding::Utf8, false}, {TextEncoding::Utf8, true}, {TextEncoding::Windows1251, false}};
  for (const auto& c : cases) {
    WriteBytes(path, EncodeText(text, c.encoding, c.bom));
    EditedTextFile file;
    ASSERT_TRUE(file.Read(path));
    EXPECT_EQ(file.Encoding(), c.encoding);
    ASSERT_EQ(file.LineCount(), 5);
    EXPECT_EQ(file.Line(0), QStringLiteral("первая  строка"));
    EXPECT_EQ(file.Line(3), QString());
    EXPECT_EQ(file.Line(4), QStringLiteral("  последняя "));

    file.SetLine(1, QStringLiteral("вторая"));  // the same text is no change
    EXPECT_EQ(file.Write(), EditedTextFile::WriteResult::Unchanged);
    file.SetLine(1, QStringLiteral("2-я"));
    file.SetLine(4, QStringLiteral("конец"));
    EXPECT_EQ(file.Line(1), QStringLiteral("2-я"));
    EXPECT_EQ(file.Write(), EditedTextFile::WriteResult::Written);
    EXPECT_EQ(
        ReadBytes(path),
        EncodeText(QStringLiteral("первая  строка\r\n2-я\nтретья\r\r\nконец"), c.encoding, c.bom));
  }
}

TEST(EditedTextFile, RefusesALineItsEncodingCannotHoldAndAFileItCannotRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.txt"));
  const QByteArray bytes = EncodeText(QStringLiteral("один\r\nдва\r\n"), TextEncoding::Windows1251);
  WriteBytes(path, bytes);
  EditedTextFile file;
  ASSERT_TRUE(file.Read(path));
  file.SetLine(1, QStringLiteral("二"));
  EXPECT_EQ(file.Write(), EditedTextFile::WriteResult::NotEncodable);
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_FALSE(file.Read(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST(EditedTextFile, AWriteTheDiskCannotHoldLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board.PcbDoc"));
  const QByteArray bytes("|RECORD=Component|HEIGHT=40mil\r\n");
  WriteBytes(path, bytes);
  EditedTextFile file;
  ASSERT_TRUE(file.Read(path));
  file.SetLine(0, QStringLiteral("|RECORD=Component|HEIGHT=400mil"));
  {
    FileSizeLimit limit(bytes.size());
    EXPECT_EQ(file.Write(), EditedTextFile::WriteResult::NotWritten);
  }
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("board.PcbDoc")});
}

}  // namespace
