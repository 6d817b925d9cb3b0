#include "ecad/idf/idf_format.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "ecad/idf/idf_lines.h"
#include "ecad/idf/idf_test_print.h"
#include "shell/app_state.h"
#include "shell/text_codec.h"
#include "shell/vb.h"

TEST(IdfFormat, QuotesOnlyTextsWithBlanksAndEmptyTexts) {
  EXPECT_EQ(IdfQuote("CAP 0805"), "\"CAP 0805\"");
  EXPECT_EQ(IdfQuote(""), "\"\"");
  EXPECT_EQ(IdfQuote("R1206"), "R1206");
  EXPECT_EQ(IdfQuote("a\"b"), "a\"b");
}

TEST(IdfFormat, ANameIsOneFieldCleanedFirstThenQuoted) {
  const struct {
    const char* name;
    const char* field;  // as the file holds it
    bool altered;
  } cases[] = {
      {"R1", "R1", false},
      {"U 2", "\"U 2\"", false},
      {"", "\"\"", false},
      {"T\tB\x01"
       "C\r\nD",
       "\"T BC D\"", true},  // the field gained no blank unquoted
      {"A\tB", "\"A B\"", true},
      {"5\"X", "5'X", true},
      {"#J1", "\"#J1\"", false},  // would begin a comment line
      {".X", "\".X\"", false},    // would begin a section keyword
      {"КОНД", "КОНД", false},
      {"10kΩ", "10k?", true},  // no letter of the code page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    const IdfNameField field(name);
    EXPECT_EQ(field.Written(), QString::fromUtf8(c.field));
    EXPECT_EQ(field.altered(), c.altered);
  }
}

TEST(IdfFormat, KnowsOnlyTheTwoUnitsExactly) {
  struct Case {
    const char* unit;
    int code;
    double toUnit;
    double toMm;
  } cases[] = {{"MM", 1, 1.0, 1.0},
               {"THOU", 4, 39.37007874015748, 0.0254},
               {"mm", 0, 0, 0},
               {"INCH", 0, 0, 0},
               {"", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(IdfUnitCode(c.unit), c.code);
    EXPECT_DOUBLE_EQ(MmToIdfUnit(c.unit), c.toUnit);
    EXPECT_DOUBLE_EQ(IdfUnitToMm(c.unit), c.toMm);
  }
  EXPECT_EQ(IdfExportUnit("thou"), "THOU");
  EXPECT_EQ(IdfExportUnit("INCH"), "MM");
  EXPECT_EQ(IdfExportUnit(""), "MM");
}

TEST(IdfFormat, WritesNumbersWithPointWhateverTheLocale) {
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    SCOPED_TRACE(sign);
    EXPECT_EQ(FormatIdfCoord(25.4, MmToIdfUnit("THOU")), "1000.0");
    EXPECT_EQ(FormatIdfCoord(12.000001, 1), "12.0");
    EXPECT_EQ(FormatIdfCoord(-3.123456, 1), "-3.12346");
    EXPECT_EQ(FormatIdfNumber(3.5, MmToIdfUnit("THOU")), "137.795");
    EXPECT_EQ(FormatIdfNumber(10, MmToIdfUnit("THOU")), "393.701");
    EXPECT_EQ(FormatIdfNumber(3.5, 1), "3.5");
    EXPECT_EQ(FormatIdfNumber(10, 1), "10.0");
    EXPECT_EQ(FormatIdfAngleDeg(-20), "-20.0");
    EXPECT_EQ(FormatIdfAngle(3.14159265358979 / 2), "90.0");
    EXPECT_EQ(FormatIdfAngle(-0.0000001), "0.0");
  }
}

// The three number formats are written without the general pattern routine; they must give its
// very digits: halves, values that print as halves only after cleaning to 15 digits, negative
// values that round to zero, large and tiny magnitudes, and a wide spread of ordinary ones.
TEST(IdfFormat, NumbersAreThoseOfTheGeneralFormatRoutine) {
  auto general = [](double v, const char* pattern) {
    return Format(v, QString::fromLatin1(pattern)).replace(',', '.');
  };
  std::vector<double> values{0,        -0.0,       0.5,          -0.5,       0.05,      0.15,
                             2.675,    1.000005,   -1.000005,    0.000004,   -0.000004, 0.00005,
                             -0.00005, 123.456785, 999999.99999, 1e-7,       -1e-7,     1e-300,
                             4.35,     1.0005,     -2.0005,      99999999.5, 5e14,      -9.99e14,
                             1e15,     -3e17,      1e300,        0.0254,     25.4 / 3,  1.45};
  std::mt19937_64 random(61);
  std::uniform_real_distribution<double> spread(-2000, 2000);
  for (int k = 0; k < 20000; ++k) {
    const double v = spread(random);
    values.push_back(v);
    values.push_back(Round(v, 1 + k % 6) + (k % 3 == 0 ? 5e-7 : 0));  // near the halves
  }
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (double v : values) {
      SCOPED_TRACE(QString::number(v, 'g', 17).toStdString() + " " + sign);
      ASSERT_EQ(FormatIdfCoord(v, 1), general(v, "0.0####"));
      ASSERT_EQ(FormatIdfNumber(v, 1), general(v, "0.0##"));
      ASSERT_EQ(FormatIdfAngleDeg(v), general(v, "0.0"));
    }
  }
}

// Most numbers are written from their whole number of rounding steps, the rest the long way: the
// two must meet without a seam at every magnitude the file can hold, in thou as in millimetres,
// for values on a half, a hair either side of one, and far from any.
TEST(IdfFormat, NumbersOfEveryMagnitudeAreThoseOfTheGeneralFormatRoutine) {
  auto general = [](double v, const char* pattern) {
    return Format(v, QString::fromLatin1(pattern)).replace(',', '.');
  };
  std::vector<double> values;
  std::mt19937_64 random(6161);
  std::uniform_real_distribution<double> mantissa(1, 10);
  for (int e = -7; e <= 14; ++e) {
    const double scale = std::pow(10.0, e);
    for (int k = 0; k < 100; ++k) {
      const double v = mantissa(random) * scale;
      values.push_back(v);
      for (int decimals : {1, 3, 5}) {
        const double half =
            (std::floor(v * std::pow(10.0, decimals)) + 0.5) / std::pow(10.0, decimals);
        for (double hair : {0.0, 1e-15, -1e-15, 1e-12, -1e-12, 1e-9, -1e-9})
          values.push_back(half * (1 + hair));
      }
    }
  }
  App().DecimalSign = ".";
  for (double factor : {1.0, MmToIdfUnit("THOU")}) {
    for (double v : values) {
      for (double signed_ : {v, -v}) {
        const double x = signed_ / factor;  // what the writer multiplies back
        SCOPED_TRACE(QString::number(x, 'g', 17).toStdString() + " x " +
                     QString::number(factor).toStdString());
        ASSERT_EQ(FormatIdfCoord(x, factor), general(x * factor, "0.0####"));
        ASSERT_EQ(FormatIdfNumber(x, factor), general(x * factor, "0.0##"));
        ASSERT_EQ(FormatIdfAngleDeg(x * factor), general(x * factor, "0.0"));
      }
    }
  }
}

TEST(IdfFormat, DateFieldUsesSlashesAndPoint) {
  EXPECT_EQ(IdfDateText(QDateTime(QDate(2023, 1, 19), QTime(14, 5, 9))), "2023/01/19.14:05:09");
}

TEST(IdfFields, SplitsHonouringQuotes) {
  struct Case {
    QString record;
    QStringList fields;
  } cases[] = {
      {"A \"\" B", {"A", "", "B"}},
      {"A \"B  C\" D", {"A", "B  C", "D"}},
      {"A \"B C\" D", {"A", "B C", "D"}},
      {"\" padded \"  X", {"padded", "X"}},
      {"  A   B  ", {"A", "B"}},
      {"", {""}},
      {"\"\"", {""}},
      {"BOARD_FILE 3.0 \"Velmora V2.77\" 2023/01/19.14:05:09 1",
       {"BOARD_FILE", "3.0", "Velmora V2.77", "2023/01/19.14:05:09", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.toStdString());
    bool unpaired = true;
    EXPECT_EQ(IdfSplitFields(c.record, &unpaired), c.fields);
    EXPECT_FALSE(unpaired);
  }
}

// The placements are taken apart into room on the stack: the same fields as the list, however
// many there are for the room, quotes against words included.
TEST(IdfFields, FieldsIntoRoomAreTheListsFields) {
  struct Case {
    QString record;
    QStringList fields;
    bool unpaired;
  } cases[] = {
      {"A\"B C\"D", {"A", "B C", "D"}, false},
      {"R1 \"C 0805\" 10.5 -3 90.0 TOP PLACED",
       {"R1", "C 0805", "10.5", "-3", "90.0", "TOP", "PLACED"},
       false},
      {"A\tB  C", {"A\tB", "C"}, false},
      {"\"\" \"  \"", {"", ""}, false},
      {"   ", {""}, false},
      {"", {""}, false},
      {"A \"B", {""}, true},
      {"X Y Z", {"X", "Y", "Z"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.toStdString());
    bool listUnpaired = !c.unpaired;
    const QList<QStringView> list = IdfSplitFieldViews(c.record, &listUnpaired);
    EXPECT_EQ(listUnpaired, c.unpaired);
    ASSERT_EQ(list.size(), c.fields.size());
    for (qsizetype k = 0; k < list.size(); ++k) EXPECT_EQ(list[k].toString(), c.fields[k]);
    for (int room : {1, 3, 8}) {
      QStringView fields[8];
      bool unpaired = !c.unpaired;
      const int count = IdfSplitFieldViews(c.record, fields, room, &unpaired);
      EXPECT_EQ(unpaired, c.unpaired);
      EXPECT_EQ(count, c.fields.size());
      for (int k = 0; k < std::min(count, room); ++k) EXPECT_EQ(fields[k].toString(), c.fields[k]);
      for (int k = std::min(count, room); k < 8; ++k) EXPECT_TRUE(fields[k].isNull()) << room;
    }
  }
}

TEST(IdfFields, UnpairedQuoteGivesOneEmptyFieldAndIsFlagged) {
  bool unpaired = false;
  EXPECT_EQ(IdfSplitFields("A \"B\" \"C", &unpaired), QStringList{""});
  EXPECT_TRUE(unpaired);
}

TEST(IdfFields, SectionKeywordIsTheDottedFirstWord) {
  EXPECT_EQ(IdfSectionKeyword(".BOARD_OUTLINE UNOWNED"), ".BOARD_OUTLINE");
  EXPECT_EQ(IdfSectionKeyword("  .HEADER  "), ".HEADER");
  EXPECT_EQ(IdfSectionKeyword("0 1.0 2.0 0.0"), "");
  EXPECT_EQ(IdfSectionKeyword(""), "");
}

TEST(IdfLinesTest, LineEndsBlanksTabsAndCommentsDoNotChangeTheRecords) {
  const QStringList expected = {".HEADER", "BOARD_FILE 3.0 \"A  B\" x 1", ".END_HEADER"};
  const QString variants[] = {
      ".HEADER\r\nBOARD_FILE 3.0 \"A  B\" x 1\r\n.END_HEADER\r\n",
      ".HEADER\nBOARD_FILE   3.0 \"A  B\" x 1\n.END_HEADER",
      ".HEADER\rBOARD_FILE\t3.0\t\"A  B\"  x\t 1\r.END_HEADER\r",
      "# written by a tool\r\n.HEADER\n\n  BOARD_FILE 3.0 \"A  B\" x 1  \r#c\r.END_HEADER\r\n\r\n",
  };
  for (const QString& v : variants) {
    SCOPED_TRACE(v.toStdString());
    EXPECT_EQ(SplitIdfText(v).text, expected);
  }
}

TEST(IdfLinesTest, KeepsTheFileLineNumberOfEveryRecord) {
  const IdfLines l = SplitIdfText("# c\r\n.HEADER\r\rX\nY\r\n");
  EXPECT_EQ(l.text, (QStringList{".HEADER", "X", "Y"}));
  EXPECT_EQ(l.fileLine, (QVector<int>{2, 4, 5}));
  EXPECT_EQ(l.FileLineOf(3), 6);
}

TEST(IdfLinesTest, ReadsWindows1251AndUtf8Files) {
  QTemporaryDir dir;
  const QString p1 = dir.filePath("a.emn"), p2 = dir.filePath("b.emn");
  QFile f1(p1);
  ASSERT_TRUE(f1.open(QIODevice::WriteOnly));
  f1.write("R1 \"\xcf\xee\xe4\xf1\xf2\xf0\" X\r\n");  // "Подстр" in Windows-1251
  f1.close();
  QFile f2(p2);
  ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
  f2.write(QString::fromUtf8("R1 \"Подстр\" X\r\n").toUtf8());
  f2.close();
  EXPECT_EQ(ReadIdfLines(p1).text, QStringList{QString::fromUtf8("R1 \"Подстр\" X")});
  EXPECT_EQ(ReadIdfLines(p2).text, QStringList{QString::fromUtf8("R1 \"Подстр\" X")});
  EXPECT_THROW(ReadIdfLines(dir.filePath("none.emn")), std::runtime_error);
}

// A large file is read in pieces: whatever its encoding and line ends, and wherever a piece
// ends, the records and their line numbers are those of the whole text split at once.
TEST(IdfLinesTest, ReadsALargeFileAsItsWholeTextSplits) {
  auto lines = [](const QByteArray& end, const QByteArray& word, int count) {
    QByteArray bytes;
    for (int k = 0; k < count; ++k) {
      // Lengths that wander, blank and comment lines, runs of blanks and tabs to collapse.
      if (k % 17 == 0) bytes += end;
      if (k % 23 == 0) bytes += "# note" + end;
      bytes += QByteArray::number(k) + "  " + word + "\t" + QByteArray(k % 97, 'x') + end;
    }
    return bytes;
  };
  const QByteArray cyrillic = "\xd0\x9f\xd0\xbe\xd0\xb4 \xe2\x82\xac";  // UTF-8 "Под €"
  const QByteArray cp1251 = "\xcf\xee\xe4";                             // "Под" in Windows-1251
  const QByteArray bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"LF", lines("\n", "R1", 4000)},
      {"CR LF", lines("\r\n", "R1", 4000)},
      {"CR", lines("\r", "R1", 4000)},
      {"mixed ends", lines("\r\n", "A", 1500) + lines("\r", "B", 1500) + lines("\n", "C", 1500)},
      {"UTF-8 late", lines("\r\n", "R1", 3000) + lines("\r\n", cyrillic, 2000)},
      {"UTF-8 with marks", bom + lines("\n", cyrillic, 3000) + bom + "X\n" + lines("\n", "R", 9)},
      {"Windows-1251", lines("\r\n", "R1", 3000) + lines("\r\n", cp1251, 2000)},
      // Text of a large page and more (2 MiB): read into memory of whole large pages.
      {"ASCII over 1 MiB", lines("\n", "R1", 24000)},
      {"Windows-1251 over 1 MiB", lines("\r\n", cp1251, 24000)},
      {"no last line end", lines("\n", "R1", 3000) + "LAST"},
      // A line end that straddles, begins or ends where a piece would end.
      {"CR LF at 32 KiB", QByteArray(32767, 'x') + "\r\nA\r\n" + QByteArray(32766, 'y') + "\r\nB"},
      {"CR at 32 KiB", QByteArray(32768, 'x') + "\rA\r" + QByteArray(32769, 'y') + "\rB\r"},
      {"empty", QByteArray()},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("large.emn");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    const IdfLines whole = SplitIdfText(DecodeText(c.bytes).text);
    const IdfLines read = ReadIdfLines(path);
    EXPECT_EQ(read.text, whole.text);
    EXPECT_EQ(read.fileLine, whole.fileLine);
    EXPECT_EQ(read.fileName, "large.emn");
  }
}
