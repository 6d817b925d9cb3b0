#include "platform/cad_standin/text_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "platform/held_files.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TextDocument Sample() {
  TextDocument doc;
  doc.format = "part";
  doc.Add("document").Set("title", "Деталь1\tс табом\\и\r\nстроками").Set("type", 1);
  doc.Add("plane").Set("name", "Плоскость1").Set("offset", -0.0015).Set("hidden", true);
  doc.Add("sketch").SetNumbers("points", {0.1, 1e-7, -3.25}).Set("empty", "");
  return doc;
}

}  // namespace

TEST(TextDocument, RoundTripKeepsEveryRecordAndValue) {
  const TextDocument doc = Sample();
  const QByteArray bytes = FormatTextDocument(doc);
  EXPECT_TRUE(bytes.startsWith("velmora-standin part\n"));
  EXPECT_EQ(bytes.count('\n'), 4) << "one line per record: escapes keep values on their line";
  const auto back = ParseTextDocument(bytes, "part");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->records.size(), 3);
  EXPECT_EQ(back->records[0].Text("title"), doc.records[0].Text("title"));
  EXPECT_EQ(back->records[0].Integer("type"), 1);
  EXPECT_DOUBLE_EQ(back->records[1].Number("offset"), -0.0015);
  EXPECT_TRUE(back->records[1].Flag("hidden"));
  EXPECT_EQ(back->records[2].Numbers("points"), (QVector<double>{0.1, 1e-7, -3.25}));
  EXPECT_EQ(back->records[2].Text("empty"), QString());
  EXPECT_EQ(back->OfKind("plane").size(), 1);
}

TEST(TextDocument, MangledBytesDoNotReadAsADocument) {
  const QByteArray good = FormatTextDocument(Sample());
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"another format", QByteArray(good).replace("standin part", "standin assembly")},
      {"no header", good.mid(good.indexOf('\n') + 1)},
      {"field without '='", good + "plane\tname\n"},
      {"unknown escape", good + "plane\tname=a\\qb\n"},
      {"escape at the end", good + "plane\tname=a\\\n"},
      {"record without kind", good + "\tname=a\n"},
      {"not UTF-8", good + "plane\tname=\xcf\xeb\xee\xf1\n"},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseTextDocument(c.bytes, "part")) << c.what;
  EXPECT_TRUE(ParseTextDocument(good + "\r\n\n", "part")) << "blank lines and CR LF are fine";
}

TEST(TextDocument, RecordReadersRefuseMissingOrMistypedFields) {
  TextRecord r("plane");
  r.Set("offset", "abc").Set("hidden", "yes").Set("n", "1.5");
  EXPECT_THROW(r.Number("offset"), TextDocumentError);
  EXPECT_THROW(r.Flag("hidden"), TextDocumentError);
  EXPECT_THROW(r.Integer("n"), TextDocumentError);
  EXPECT_THROW(r.Text("name"), TextDocumentError);
  EXPECT_THROW(r.NumberOr("offset", 1), TextDocumentError) << "present but wrong still refuses";
  EXPECT_EQ(r.NumberOr("depth", 2.5), 2.5);
  EXPECT_EQ(r.TextOr("name", "x"), "x");
}

TEST(TextDocument, MissingOrMangledFileCountsAsMissing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.txt");
  EXPECT_FALSE(ReadTextDocument(path, "part"));
  WriteAll(path, "velmora-standin part\nplane\tbroken\n");
  EXPECT_FALSE(ReadTextDocument(path, "part"));
  ASSERT_TRUE(WriteTextDocument(path, Sample()));
  EXPECT_TRUE(ReadTextDocument(path, "part"));
}

TEST(SaveFileKeepingOld, ReplacesTheFileAndLeavesNothingAside) {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.txt");
  WriteAll(path, "old");
  QString error;
  ASSERT_TRUE(SaveFileKeepingOld(path, "new", &error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), "new");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.txt"});
}

TEST(SaveFileKeepingOld, AFailedSaveLosesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.txt");
  QString error;
  // The write fails after the old file went aside: the old file comes back.
  WriteAll(path, "old");
  EXPECT_FALSE(SaveFileKeepingOld(path, "new", &error, [] { return true; }));
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_FALSE(error.isEmpty());
  // The old file cannot be removed: it stays as it was.
  Doubles().files->protectedPaths.insert(path);
  EXPECT_FALSE(SaveFileKeepingOld(path, "new", &error));
  EXPECT_EQ(ReadAll(path), "old");
  Doubles().files->protectedPaths.clear();
  // Nor when it is write-protected.
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  EXPECT_FALSE(SaveFileKeepingOld(path, "new", &error));
  EXPECT_EQ(ReadAll(path), "old");
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Nor when another program holds it open.
  HoldFile(path);
  EXPECT_FALSE(SaveFileKeepingOld(path, "new", &error));
  EXPECT_EQ(ReadAll(path), "old");
  ReleaseFile(path);
  // An automation error on the way puts the old file back too.
  EXPECT_THROW(
      SaveFileKeepingOld(path, "new", &error, []() -> bool { throw std::runtime_error("x"); }),
      std::runtime_error);
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.txt"});
  // With no old file a failed write leaves no file at all.
  const QString fresh = dir.filePath("fresh.txt");
  EXPECT_FALSE(SaveFileKeepingOld(fresh, "new", &error, [] { return true; }));
  EXPECT_FALSE(QFile::exists(fresh));
}
