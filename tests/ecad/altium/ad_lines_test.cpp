// The Altium reader's own reading of a file in blocks: the same lines, in the same text, as the
// program's text-file rule gives them, wherever the blocks happen to cut the file.

#include "ecad/altium/ad_lines.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "model/line_files.h"

namespace {

struct Read {
  qsizetype count = 0;
  TextEncoding encoding = TextEncoding::Utf8;
  QStringList texts;
  QStringList utf8;  // ADTextRule::Utf8, decoded back
};

Read ReadInBlocks(const QString& path, qsizetype block) {
  Read r;
  ADFileStream file(path, block);
  std::vector<QByteArray> lines;
  ADTextRule rule;
  r.count = file.ForEachLine([&](qsizetype i, QByteArrayView bytes) {
    EXPECT_EQ(i, static_cast<qsizetype>(lines.size()));
    rule.Look(i, bytes);
    lines.push_back(bytes.toByteArray());
  });
  r.encoding = rule.encoding();
  QByteArray scratch;
  for (size_t i = 0; i < lines.size(); ++i) {
    r.texts << rule.Text(static_cast<qsizetype>(i), lines[i]);
    r.utf8 << QString::fromUtf8(rule.Utf8(static_cast<qsizetype>(i), lines[i], scratch));
  }
  return r;
}

TEST(ADLinesTest, BlocksGiveTheLinesOfTheTextFileRule) {
  const QByteArray longLine = "|RECORD=Region|" + QByteArray(300, 'x') + "|KIND0=0";
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"every line end", "a\r\nb\rc\nd\n\re"},
      {"a line end at the end opens no line", "|A=1\r\n|B=2\r\n"},
      {"empty lines", "\r\n\r\n\n\r"},
      {"no line end at all", "|RECORD=Net|ID=1"},
      {"runs of blanks and blanks at the ends", " |A=1  2 |TEXT=a   b \r\n  x  \r\n"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF|KIND=x\r\n|TEXT=\xD0\x9F\xD1\x80\xD0\xB8  \xD0\xB2\r\n"},
      {"Windows-1251", "|TEXT=\xCF\xF0\xE8\xE2\xE5\xF2 \r\n|NAME=\xC0  \xC1\r\n"},
      {"a mark before Windows-1251 text stays in it", "\xEF\xBB\xBF|A=1\r\n|T=\xCF\xF0\r\n"},
      {"a line longer than many blocks", longLine + "\r\n" + longLine + "\n|END=1"},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.PcbDoc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    TextEncoding encoding;
    const QStringList expected = ReadFileLines(path, &encoding);
    // Blocks of one byte up: a CR LF, a mark and a multi-byte character cut at every place.
    for (const qsizetype block : {1, 2, 3, 5, 8, 64, 1 << 20}) {
      const Read got = ReadInBlocks(path, block);
      const std::string label = std::string(c.what) + ", block " + std::to_string(block);
      EXPECT_EQ(got.count, expected.size()) << label;
      EXPECT_EQ(got.encoding, encoding) << label;
      EXPECT_EQ(got.texts, expected) << label;
      EXPECT_EQ(got.utf8, expected) << label;
    }
  }
}

TEST(ADLinesTest, AFileThatIsOnlyTheMarkHasAnEmptyFirstLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.PcbDoc"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xEF\xBB\xBF");
  f.close();
  const Read got = ReadInBlocks(path, 2);
  // The text-file rule gives no line at all: either way the header is empty and refused.
  EXPECT_TRUE(ReadFileLines(path).isEmpty());
  EXPECT_EQ(got.texts, QStringList{QString()});
}

TEST(ADLinesTest, AMissingFileIsAnErrorInRussian) {
  QTemporaryDir dir;
  try {
    ADFileStream file(dir.filePath(QStringLiteral("missing.PcbDoc")));
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Не удалось открыть файл")));
  }
}

}  // namespace
