#include "model/func.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/test_support.h"

namespace {

QString Pad(const char* digits) {
  const QString d = QString::fromLatin1(digits);
  return QString(16 - d.size(), QLatin1Char('0')) + d;
}

TEST(ExtractNaturalNumberTest, SplitsAtTheFirstDigitRun) {
  struct Case {
    const char* text;
    const char* number;
    const char* prefix;
    const char* suffix;
  } cases[] = {
      {"AB12CD", "12", "AB", "CD"}, {"0012", "12", "00", ""}, {"00AB12", "12", "AB", ""},
      {"ABC", "", "ABC", "ABC"},    {"000", "", "000", ""},   {"", "", "", ""},
      {"7", "7", "", ""},           {"R1.5", "1", "R", ".5"}, {"0A", "", "A", "A"},
      {"Ж٣5", "5", "Ж٣", ""},  // only ASCII digits count
  };
  for (const Case& c : cases) {
    QString prefix = "old";
    QString suffix = "old";
    EXPECT_EQ(oFunc().ExtractNaturalNumber(QString::fromUtf8(c.text), &prefix, &suffix),
              QString::fromUtf8(c.number))
        << c.text;
    EXPECT_EQ(prefix, QString::fromUtf8(c.prefix)) << c.text;
    EXPECT_EQ(suffix, QString::fromUtf8(c.suffix)) << c.text;
  }
}

TEST(ExtractNaturalNumberTest, CutsTheDigitRunAt512) {
  const QString digits(600, QLatin1Char('7'));
  QString suffix;
  EXPECT_EQ(oFunc().ExtractNaturalNumber(digits + "X", nullptr, &suffix).size(), 512);
  EXPECT_EQ(suffix, "X");
}

TEST(StringForNumericSortTest, PadsEveryNumberTo16Digits) {
  struct Case {
    const char* text;
    QString key;
  } cases[] = {
      {"R2", "R" + Pad("2")},
      {"R10", "R" + Pad("10")},
      {"A1B", "A" + Pad("1") + "B"},
      {"A1B22", "A" + Pad("1") + "B" + Pad("22")},
      {"R1.5", "R" + Pad("1") + "." + Pad("5")},
      {"-3", "-" + Pad("3")},
      {"ABC", "ABC"},
      {"007", "00" + Pad("7")},
      {"000", "000"},
      {"R01", "R" + Pad("1")},
      {"0A", "A"},
      {"", QString(16, QChar(0x044F))},
      {"1234567890123456", Pad("1234567890123456")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(oFunc().StringForNumericSort(QString::fromUtf8(c.text)), c.key) << c.text;
  EXPECT_LT(oFunc().StringForNumericSort("R2"), oFunc().StringForNumericSort("R10"));
  EXPECT_LT(oFunc().StringForNumericSort(QString::fromUtf8("Яю9")),
            oFunc().StringForNumericSort(""));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(StringForNumericSortTest, ReportsANumberOfMoreThan16DigitsInAPlainBox) {
  EXPECT_EQ(oFunc().StringForNumericSort("A1B12345678901234567C"), "A" + Pad("1"));
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  const RecordedMessage& m = Doubles().messages->shown[0];
  EXPECT_TRUE(m.text.startsWith("StringForNumericSort:"));
  EXPECT_FALSE(m.text.contains('\r'));  // not the message routine
  EXPECT_TRUE(m.text.contains("12345678901234567"));
  EXPECT_EQ(m.title, "tavrix");
  EXPECT_EQ(m.style, MsgStyle::Exclamation);

  // A designator of a megabyte (a damaged board file) is quoted by its beginning only.
  Doubles().messages->shown.clear();
  oFunc().StringForNumericSort("A" + QString(1 << 20, QLatin1Char('9')));
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  const QString& text = Doubles().messages->shown[0].text;
  EXPECT_LT(text.size(), 300);
  EXPECT_TRUE(text.contains(QString::fromUtf8("«A") + QString(78, QLatin1Char('9')) +
                            QString::fromUtf8("…»")))
      << text.toStdString();
}

using Rows = std::vector<std::array<QString, 2>>;

QStringList Column(const Rows& rows, int field) {
  QStringList out;
  for (const auto& r : rows) out << r[field];
  return out;
}

TEST(SortTwoDimArrayTest, SortsRowsByTextOrByNaturalKey) {
  const Rows table = {{"R10", "a"}, {"R2", "b"}, {"R1", "c"}, {"", "d"}, {"C5", "e"}};
  Rows natural = table;
  oFunc().SortTwoDimArray(natural, 0, 0, 4, true);
  EXPECT_EQ(Column(natural, 0), QStringList({"C5", "R1", "R2", "R10", ""}));
  EXPECT_EQ(Column(natural, 1), QStringList({"e", "c", "b", "a", "d"}));  // rows move whole

  Rows plain = table;
  oFunc().SortTwoDimArray(plain, 0, 0, 4);
  EXPECT_EQ(Column(plain, 0), QStringList({"", "C5", "R1", "R10", "R2"}));

  Rows part = table;  // only rows 1..2
  oFunc().SortTwoDimArray(part, 0, 1, 2, true);
  EXPECT_EQ(Column(part, 0), QStringList({"R10", "R1", "R2", "", "C5"}));
}

TEST(SortTwoDimArrayTest, LeavesASingleRowAloneAndKeepsTheQuicksortOrderOfEqualKeys) {
  Rows one = {{"B", "1"}, {"A", "2"}};
  oFunc().SortTwoDimArray(one, 0, 1, 1);
  EXPECT_EQ(Column(one, 0), QStringList({"B", "A"}));

  // Two rows with equal keys: the middle row is the pivot and the scans stop on both, so they
  // change places.
  Rows equal = {{"R1", "first"}, {"R01", "second"}};
  oFunc().SortTwoDimArray(equal, 0, 0, 1, true);
  EXPECT_EQ(Column(equal, 1), QStringList({"second", "first"}));
}

TEST(SortTwoDimArrayTest, ReportsAMissingFieldAndLeavesTheTableUnchanged) {
  std::vector<QStringList> table = {{"B", "x"}, {"A"}};
  oFunc().SortTwoDimArray(table, 1, 0, 1);
  EXPECT_EQ(table[0][0], "B");
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("SortTwoDimArray:"));
}

TEST(SortTwoDimArrayTest, ReportsALongNumberOncePerSort) {
  Rows table;
  for (int i = 0; i < 50; ++i)
    table.push_back({QStringLiteral("R%1").arg(i) + QString(20, QLatin1Char('9')), "x"});
  oFunc().SortTwoDimArray(table, 0, 0, 49, true);
  EXPECT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("StringForNumericSort:"));
}

TEST(SortTwoDimArrayRangeTest, SortsRecordsStoredOneContainerPerField) {
  std::vector<QStringList> fields = {{"x", "y", "z"}, {"R10", "R2", "R1"}};
  oFunc().SortTwoDimArrayRange(fields, 1, 0, 2, true);
  EXPECT_EQ(fields[1], QStringList({"R1", "R2", "R10"}));
  EXPECT_EQ(fields[0], QStringList({"z", "y", "x"}));
  oFunc().SortTwoDimArrayRange(fields, 5, 0, 2);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("SortTwoDimArrayRange:"));
}

TEST(RearrangementTest, ExchangesRowsOrRecords) {
  Rows rows = {{"a", "b"}, {"c", "d"}};
  clsFunc::RearrangementArrayItems(rows, 0, 1);
  EXPECT_EQ(rows[0][1], "d");
  std::vector<QStringList> fields = {{"a", "b"}, {"c", "d"}};
  clsFunc::RearrangementRangeArrayItems(fields, 0, 1);
  EXPECT_EQ(fields[0], QStringList({"b", "a"}));
  EXPECT_EQ(fields[1], QStringList({"d", "c"}));
}

}  // namespace
