#include "platform/cad_standin/text_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>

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

// The bytes of a document without comments, in every plain layout: records of ASCII and of other
// text side by side, escapes, a value's last blank, an empty value, characters of each length in
// UTF-8, and surrogates that are not half of a pair (written as "?", as QString::toUtf8 does).
TEST(TextDocument, WritesTheExactBytesOfEveryRecordInEachPlainLayout) {
  TextDocument doc;
  doc.format = "part";
  doc.Add("segment").Set("kind", "line").SetNumbers("start", {0.1, -2}).Set("empty", "");
  doc.records.back().Set("path", "C:\\a\tb\r\n").Set("a b", "x ");
  doc.Add("plane").Set("name", "Плоскость 1 ").Set("path", "C:\\a\tb\r\n");
  const auto units = [](std::initializer_list<char16_t> u) {
    return QString(reinterpret_cast<const QChar*>(u.begin()), static_cast<qsizetype>(u.size()));
  };
  doc.Add("text")
      .Set("odd", units({0xD800, 'z'}))
      .Set("low", units({0xDC00}))
      .Set("end", units({'x', 0xD800}))
      .Set("twice", units({0xD800, 0xD800, 0xDC00}))
      .Set("pair", units({0xD83D, 0xDE00, 0xFFFE, 0x7FF, 0x800}));
  doc.Add("k");
  const QByteArray records =
      "segment\tkind=line\tstart=0.10000000000000001 -2\tempty=\tpath=C:\\\\a\\tb\\r\\n"
      "\ta b=x\\s|plane\tname=Плоскость 1\\s\tpath=C:\\\\a\\tb\\r\\n"
      "|text\todd=?z\tlow=?\tend=x?\ttwice=?\xF0\x90\x80\x80\tpair=\xF0\x9F\x98\x80\xEF\xBF\xBE"
      "\xDF\xBF\xE0\xA0\x80|k|";
  struct Case {
    const char* what;
    QString lineEnd;
    bool mark, lastLineEnds;
  };
  const Case cases[] = {{"LF", "\n", false, true},
                        {"CR LF with a mark", "\r\n", true, true},
                        {"without a last line end", "\n", false, false}};
  for (const Case& c : cases) {
    doc.layout.lineEnd = c.lineEnd;
    doc.layout.byteOrderMark = c.mark;
    doc.layout.lastLineEnds = c.lastLineEnds;
    QByteArray expected =
        (c.mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + "velmora-standin part|" + records;
    expected.replace('|', c.lineEnd.toUtf8());
    if (!c.lastLineEnds) expected.chop(c.lineEnd.size());
    EXPECT_EQ(FormatTextDocument(doc), expected) << c.what;
    const auto back = ParseTextDocument(FormatTextDocument(doc), "part");
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(back->records[0].Text("a b"), "x ") << c.what;
    for (int r : {0, 1}) EXPECT_EQ(back->records[r].Text("path"), "C:\\a\tb\r\n") << c.what;
    EXPECT_EQ(back->records[1].Text("name"), "Плоскость 1 ") << c.what;
  }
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
      {"record without kind", good + "\tname=a\n"},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseTextDocument(c.bytes, "part")) << c.what;
  EXPECT_TRUE(ParseTextDocument(good + "\r\n\n", "part")) << "blank lines and CR LF are fine";
  // The reader says which line broke the rules.
  QString error;
  EXPECT_FALSE(ParseTextDocument(good + "\n# note\nplane\tname\n", "part", &error));
  EXPECT_EQ(error, "line 7: field without \"=\": name");
  // A field of a megabyte is quoted by its beginning only.
  EXPECT_FALSE(
      ParseTextDocument(good + "plane\t" + QByteArray(1 << 20, 'x') + "\n", "part", &error));
  EXPECT_EQ(error, "line 5: field without \"=\": " + QString(79, 'x') + QChar(0x2026));
}

// What a person editing the file in a text editor writes reads as meant. Each case is one flaw
// in a one-record document; "value" is what the field must read as.
TEST(TextDocument, ReadsWhatAPersonEditingTheFileWrites) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString value;
  };
  const QByteArray head = "velmora-standin part\n";
  const Case cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + head + "plane\tname=a\n", "a"},
      {"CR LF", "velmora-standin part\r\nplane\tname=a\r\n", "a"},
      {"lone CR", "velmora-standin part\rplane\tname=a\r", "a"},
      {"a tab at the end", head + "plane\tname=a\t\n", "a"},
      {"blanks at the end", head + "plane\tname=a   \n", "a"},
      {"blanks and tabs around", head + "  plane \t\tname=a\t \n", "a"},
      {"the header indented", "  velmora-standin\tpart \nplane\tname=a\n", "a"},
      {"a Windows path", head + "plane\tname=C:\\Users\\me\\new\\r1.pcb\n",
       "C:\\Users\\me\\new\\r1.pcb"},
      {"a network path", head + "plane\tname=\\\\srv\\temp\\a\n", "\\\\srv\\temp\\a"},
      {"a backslash that escapes nothing", head + "plane\tname=lib\\Models\n", "lib\\Models"},
      {"a backslash at the end", head + "plane\tname=lib\\\n", "lib\\"},
      {"the writer's escapes", head + "plane\tname=C:\\\\x\\ty\\s\n", "C:\\x\ty "},
      // A value's last blank right after a drive or a server name, escaped by the writer, is no
      // path: "C:\s" and "\\x\s" read back as "C: " and "\x ".
      {"a drive and a blank before the next field", head + "plane\tname=C: \tx=1\n", "C: "},
      {"a backslash, a name and a blank", head + "plane\tname=\\x \tx=1\n", "\\x "},
      {"the writer's last blank after a drive", head + "plane\tname=C:\\s\n", "C: "},
      {"Windows-1251", head + "plane\tname=\xcf\xeb\xe0\xf2\xe0\n", QStringLiteral("Плата")},
      {"comments and blank lines", "# made by hand\n\n" + head + "\n  # R1\nplane\tname=a\n\n",
       "a"},
  };
  for (const Case& c : cases) {
    QString error;
    const auto doc = ParseTextDocument(c.bytes, "part", &error);
    ASSERT_TRUE(doc) << c.what << ": " << error.toStdString();
    ASSERT_EQ(doc->records.size(), 1) << c.what;
    EXPECT_EQ(doc->records[0].Text("name"), c.value) << c.what;
    // What was read is written so that it reads back the same.
    const auto again = ParseTextDocument(FormatTextDocument(*doc), "part");
    ASSERT_TRUE(again) << c.what;
    EXPECT_EQ(again->records[0].Text("name"), c.value) << c.what;
  }
}

// A save writes the records anew in the file's own way: its encoding, byte-order mark, line end,
// comments and blank lines stay, each comment before the record it stood before.
TEST(TextDocument, ASaveKeepsTheFilesEncodingLineEndsAndComments) {
  struct Case {
    const char* what;
    QByteArray before;
    QString name;  // the first record's new name
    QByteArray after;
  };
  const Case cases[] = {
      {"UTF-8 with a mark and CR LF",
       "\xEF\xBB\xBF# Плата\r\nvelmora-standin part\r\n\r\nplane\tname=a\t\r\n"
       "# the second\r\nplane\tname=b\r\n",
       QStringLiteral("Ян"),
       "\xEF\xBB\xBF# Плата\r\nvelmora-standin part\r\n\r\nplane\tname=Ян\r\n"
       "# the second\r\nplane\tname=b\r\n"},
      {"Windows-1251 without a last line end",
       "# \xcf\xeb\xe0\xf2\xe0\nvelmora-standin part\nplane\tname=a\nplane\tname=b",
       QStringLiteral("Ян"),
       "# \xcf\xeb\xe0\xf2\xe0\nvelmora-standin part\nplane\tname=\xdf\xed\nplane\tname=b"},
      {"Windows-1251 turns UTF-8 rather than lose a character",
       "velmora-standin part\nplane\tname=\xcf\nplane\tname=b\n", QStringLiteral("日本"),
       "velmora-standin part\nplane\tname=日本\nplane\tname=b\n"},
  };
  for (const Case& c : cases) {
    auto doc = ParseTextDocument(c.before, "part");
    ASSERT_TRUE(doc) << c.what;
    doc->records[0].Set("name", c.name);
    EXPECT_EQ(FormatTextDocument(*doc), c.after) << c.what;
  }
}

// Comments keep their places when records come and go: before the record they stood before (found
// by its kind and first field when it changed), or before the next one when it went.
TEST(TextDocument, CommentsFollowTheirRecordsWhenRecordsAreAddedOrRemoved) {
  auto doc = ParseTextDocument(
      "velmora-standin part\n# one\nplane\tid=1\tname=a\n# two\nplane\tid=2\tname=b\n"
      "# three\nplane\tid=3\tname=c\n# end\n",
      "part");
  ASSERT_TRUE(doc);
  doc->records.removeAt(1);                     // 2 goes: its comment stays before 3
  doc->records[0].Set("name", "one");           // 1 changes in place
  doc->records.insert(0, TextRecord("first"));  // a record before all
  doc->records.push_back(TextRecord("last"));
  EXPECT_EQ(FormatTextDocument(*doc),
            "velmora-standin part\nfirst\n# one\nplane\tid=1\tname=one\n# two\n# three\n"
            "plane\tid=3\tname=c\nlast\n# end\n");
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

// A number becomes an integer only when it fits: a value out of range, infinite or NaN is refused
// with the record's line, never converted.
TEST(TextDocument, NumbersAreRangeCheckedBeforeTheyBecomeIntegers) {
  const auto doc = ParseTextDocument(
      "velmora-standin part\n\nplane\tbig=1e10\tnan=nan\tinf=-inf\tok=-12.7\tlist=1 2 1e300\n",
      "part");
  ASSERT_TRUE(doc);
  const TextRecord& r = doc->records[0];
  struct Case {
    const char* what;
    std::function<void()> read;
    const char* error;
  };
  const Case refused[] = {
      {"beyond the range", [&] { r.WholeOr("big", 0, -1000, 1000); },
       "line 3: plane: big is out of range"},
      {"NaN", [&] { r.WholeOr("nan", 0, -1000, 1000); }, "line 3: plane: nan is not a number"},
      {"infinite", [&] { r.Number("inf"); }, "line 3: plane: inf is not a number"},
      {"a list beyond int", [&] { r.Integers("list"); },
       "line 3: plane: list is not a list of whole numbers"},
  };
  for (const Case& c : refused) {
    try {
      c.read();
      ADD_FAILURE() << c.what << " was read";
    } catch (const TextDocumentError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.what;
    }
  }
  EXPECT_EQ(r.WholeOr("ok", 0, -1000, 1000), -12);
  EXPECT_EQ(r.WholeOr("none", 7, -1000, 1000), 7);
}

// The old file stays whole at its path until the new one is whole: there is no moment in which a
// save cut short (the program ended, a full disk) leaves a part of a file or no file there.
TEST(SaveFileKeepingOld, TheOldFileStaysWholeAtItsPathUntilTheNewOneIsWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.txt");
  WriteAll(path, "old content");
  QByteArray atTheWrite;
  ASSERT_TRUE(SaveFileKeepingOld(path, "new content", nullptr, [&] {
    atTheWrite = ReadAll(path);
    return false;
  }));
  EXPECT_EQ(atTheWrite, "old content");
  EXPECT_EQ(ReadAll(path), "new content");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});
}
