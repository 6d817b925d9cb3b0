#include "model/line_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/settings.h"

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Touch(const QString& path) { WriteBytes(path, "x"); }

}  // namespace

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
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadFileLines(path), c.lines) << c.name;
  }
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
  WriteFileLines(path, {QStringLiteral("Плата"), QString(), "x"});
  EXPECT_EQ(ReadBytes(path), QStringLiteral("Плата\r\n\r\nx\r\n").toUtf8());
  WriteFileLines(path, {QStringLiteral("Плата")}, TextEncoding::Windows1251);
  EXPECT_EQ(ReadBytes(path), QByteArray("\xCF\xEB\xE0\xF2\xE0\r\n"));
}

TEST(LineFilesTest, WriteIntoMissingFolderThrows) {
  EXPECT_THROW(WriteFileLines("/nonexistent/dir/out.txt", {"a"}), std::runtime_error);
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

TEST(LineFilesTest, StripsModelNameAffixes) {
  EXPECT_EQ(StripModelNameAffixes("pcb_R0805_m", "PCB_", "_m"), "R0805");
  EXPECT_EQ(StripModelNameAffixes("PCB_", "pcb_", ""), "PCB_");      // not longer than the prefix
  EXPECT_EQ(StripModelNameAffixes("R0805_M", "", "_m"), "R0805_M");  // suffix matches by case
  EXPECT_EQ(StripModelNameAffixes("R0805", "", ""), "R0805");
}

TEST(LineFilesTest, FindsTheHighestNumberedVersion) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  Touch(folder + "/part.sldprt");
  Touch(folder + "/part.sldprt.2");
  Touch(folder + "/part.sldprt.10");
  Touch(folder + "/part.sldprt.9.bak");
  Touch(folder + "/part.sldprt.x");
  EXPECT_EQ(FindLatestFileVersion(folder, "part", ".sldprt"), folder + "/part.sldprt.10");
  EXPECT_EQ(FindLatestFileVersion(folder + "/", "PART", ".SLDPRT"), folder + "/part.sldprt.10");
}

TEST(LineFilesTest, FallsBackToPlainFileThenModelSubfolder) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  Touch(folder + "/Part.SLDPRT");
  Touch(folder + "/part.sldprt.x");
  EXPECT_EQ(FindLatestFileVersion(folder, "part", ".sldprt"), folder + "/Part.SLDPRT");
  QDir(folder).mkdir("R0805");
  Touch(folder + "/R0805/pre_R0805.slddrw.3");
  Settings().ModelNamePrefix = "PRE_";
  EXPECT_EQ(FindLatestFileVersion(folder, "pre_R0805", ".slddrw"),
            folder + "/R0805/pre_R0805.slddrw.3");
  EXPECT_EQ(FindLatestFileVersion(folder, "none", ".slddrw"), "");
  EXPECT_EQ(FindLatestFileVersion("/nonexistent/folder", "part", ".sldprt"), "");
  Settings().reset();
}

TEST(LineFilesTest, MatchesNamesLiterallyNotAsPatterns) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  Touch(folder + "/R1.sldprt.4");
  Touch(folder + "/Rx.sldprt");
  // "*" and "?" in a model name are characters, not wildcards.
  EXPECT_EQ(FindLatestFileVersion(folder, "R?", ".sldprt"), "");
  EXPECT_EQ(FindLatestFileVersion(folder, "R*", ".sldprt"), "");
  Touch(folder + "/R[1].sldprt.2");
  EXPECT_EQ(FindLatestFileVersion(folder, "R[1]", ".sldprt"), folder + "/R[1].sldprt.2");
}

TEST(LineFilesTest, FindsMountingDrawingInCentralThenLocalFolder) {
  QTemporaryDir central, local;
  Settings().LibriaryPath2 = central.path();
  Settings().LibriaryPath3 = local.path();
  App().McadDrawingExtension = ".slddrw";
  Touch(local.path() + "/R0805.slddrw.1");
  EXPECT_EQ(FindVersionedFile("R0805"), local.path() + "/R0805.slddrw.1");
  Touch(central.path() + "/R0805.slddrw");
  EXPECT_EQ(FindVersionedFile("R0805"), central.path() + "/R0805.slddrw");
  App().McadDrawingExtension = ".idw";
  EXPECT_EQ(FindVersionedFile("R0805"), "");
  Settings().reset();
  App().reset();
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
