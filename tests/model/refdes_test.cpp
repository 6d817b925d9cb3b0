#include "model/refdes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <vector>

#include "common/test_support.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kEnDash(QChar(0x2013));
const QString kEmDash(QChar(0x2014));

TEST(IsRefDesTest, AcceptsDigitsLettersDigitsWithTrailingMarks) {
  for (const char* valid : {"R1", "C12", "VD1234", "2R5", "1234AB1234", "R1*", "R1**", "0R0"})
    EXPECT_TRUE(oRefDes().IsRefDes(U(valid))) << valid;
  for (const char* invalid : {"", "R", "12", "R12345", "12345R1", "ABC1", "RRR1", "r1", "R1A",
                              "R 1", "*R1", "R1*R", "ДА1", "*"})
    EXPECT_FALSE(oRefDes().IsRefDes(U(invalid))) << invalid;
}

TEST(RefDesPartsTest, SplitsLettersAndNumbers) {
  struct Case {
    const char* text;
    const char* chr;
    const char* left;
    const char* right;
    const char* rightLeft;  // "untouched" keeps the caller's value
  } cases[] = {
      {"R15", "R", "", "15", "R"},
      {"R15*", "R", "", "15", "R"},
      {"1R5", "R", "1", "5", "1R"},
      {"12AB3", "AB", "12", "3", "12AB"},
      {"1.5R", "1.5R", "5", "", "untouched"},
      {"R1A5", "R", "", "5", "R1A"},
      {"123", "No", "", "123", "untouched"},
      {"1234", "No", "", "", "untouched"},
      {"R1A", "R", "", "", "untouched"},
      {"VD3", "VD", "", "3", "VD"},
      {"AB-C1", "AB", "", "1", "AB-C"},
      {"R", "R", "", "", "untouched"},
      {"X-", "X-", "", "", "untouched"},
      {"", "", "", "", "untouched"},
      {"12", "No", "", "12", "untouched"},
      {"r7", "r", "", "7", "r"},
  };
  for (const Case& c : cases) {
    const QString t = U(c.text);
    EXPECT_EQ(oRefDes().Char(t), U(c.chr)) << c.text;
    EXPECT_EQ(oRefDes().NumLeft(t), U(c.left)) << c.text;
    QString left = "untouched";
    EXPECT_EQ(oRefDes().NumRight(t, &left), U(c.right)) << c.text;
    EXPECT_EQ(left, U(c.rightLeft)) << c.text;
  }
}

TEST(RefDesPartsTest, SplitsTypeAndNumberAndMarks) {
  struct Case {
    const char* text;
    const char* type;
    const char* number;
    const char* marks;
  } cases[] = {{"R12*", "R", "12", "*"},  {"2R5", "2R", "5", ""}, {"123", "", "123", ""},
               {"R", "R", "0", ""},       {"R*", "R*", "0", "*"}, {"", "", "0", ""},
               {"C3***", "C", "3", "***"}};
  for (const Case& c : cases) {
    QString type, number, marks;
    oRefDes().RefDesTypeNumber(U(c.text), type, number);
    EXPECT_EQ(type, U(c.type)) << c.text;
    EXPECT_EQ(number, U(c.number)) << c.text;
    EXPECT_EQ(oRefDes().WithoutAsterics(U(c.text), &marks) + marks, U(c.text));
    EXPECT_EQ(marks, U(c.marks)) << c.text;
    EXPECT_EQ(oRefDes().RefDesAsterics(U(c.text)), U(c.marks)) << c.text;
  }
}

TEST(RefDesForSortTest, PutsLettersFirstAndSinglesBeforeRanges) {
  EXPECT_EQ(oRefDes().RefDesForSort("R15"), "00000R0000000015");
  EXPECT_EQ(oRefDes().RefDesForSort("1R5"), "00000R0000100005");
  EXPECT_EQ(oRefDes().RefDesForSort("12"), "00000No0000000012");
  EXPECT_EQ(oRefDes().RefDesForSort("1234"), "00000No0000000000");
  EXPECT_EQ(oRefDes().RefDesForSort("R1-R5"), "R0000000001R0000000005");
  EXPECT_EQ(oRefDes().RefDesForSort("R123456"), "00000R00000123456");  // not cut
  EXPECT_EQ(oRefDes().RefDesForSort(""), "");
  EXPECT_LT(oRefDes().RefDesForSort("R2"), oRefDes().RefDesForSort("R10"));
  EXPECT_LT(oRefDes().RefDesForSort("Z9999"), oRefDes().RefDesForSort("A1-A2"));
  EXPECT_LT(oRefDes().RefDesForSort("2C1"), oRefDes().RefDesForSort("1R1"));
  EXPECT_LT(oRefDes().RefDesForSort("R1A"), oRefDes().RefDesForSort("R1"));
}

TEST(SortByRefDesTest, SortsARangeByNaturalKey) {
  QStringList list = {"R10", "C2", "R2", "R1*", "R1", "", "VD3", "C10"};
  oRefDes().SortByRefDes(list, 0, static_cast<int>(list.size()) - 1);
  EXPECT_EQ(list, QStringList({"C2", "C10", "R1", "R1*", "R2", "R10", "VD3", ""}));

  QStringList part = {"R3", "R2", "R1", "R0"};
  oRefDes().SortByRefDes(part, 1, 2);
  EXPECT_EQ(part, QStringList({"R3", "R1", "R2", "R0"}));
  oRefDes().SortByRefDes(part, 3, 3);
  EXPECT_EQ(part, QStringList({"R3", "R1", "R2", "R0"}));
}

TEST(SortByRefDesTest, ThrowsForARangeOutsideTheList) {
  QStringList list = {"R2", "R1"};
  EXPECT_THROW(oRefDes().SortByRefDes(list, 0, 2), std::out_of_range);
  EXPECT_EQ(list, QStringList({"R2", "R1"}));
}

TEST(SortByRefDesTest, ReportsAnOverlongNumberOnceAndStillSorts) {
  QStringList list;
  for (int i = 30; i > 0; --i) list << QStringLiteral("R%1").arg(i);
  list << "R123456789012345678901"
       << "R99999999999999999999";
  oRefDes().SortByRefDes(list, 0, static_cast<int>(list.size()) - 1);
  EXPECT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("StringForNumericSort:"));
  EXPECT_EQ(list.indexOf("R1") + 1, list.indexOf("R2"));
}

struct GroupCase {
  const char* input;
  const char* delim;
  const char* result;
};

TEST(SingleToGroupTest, FoldsRunsOfThreeOrMore) {
  const GroupCase cases[] = {
      {"R5, R1, R2, R3, C2", "...", "C2, R1...R3, R5"},
      {"R1,R2", "...", "R1, R2"},
      {"R2,R1", "...", "R1, R2"},
      {"R1,R3,R4,R5,R7", "...", "R1, R3...R5, R7"},
      {"R1,R2,R3,R4", "-", "R1-R4"},
      {"R1,R1,R2", "...", "R1...R2"},
      {"1R1,1R2,1R3,R4", "...", "1R1...1R3, R4"},
      {"R1,R2,R3*,R4,R5", "...", "R1, R2, R3*, R4, R5"},
      {"R1", "...", "R1"},
      {" R1 R2 ", "...", " R1 R2 "},
      {"", "...", ""},
      {"R1,,R2", "...", "R1, R2, "},
      {"DA01,DA02,DA3", "–", "DA01–DA3"},
      {"VD9,VD10,VD11,V1,V2", "...", "V1, V2, VD9...VD11"},
      {"AB12,AB13,AB14,AB15", "—", "AB12—AB15"},
  };
  for (const GroupCase& c : cases)
    EXPECT_EQ(oRefDes().SingleToGroup(U(c.input), U(c.delim)), U(c.result)) << c.input;
  EXPECT_EQ(oRefDes().SingleToGroup("R3,R1,R2"), "R1...R3");  // default delimiter
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(SingleToGroupTest, HandlesListsBeyondSixteenThousandEntries) {
  QStringList list;
  for (int k = 20000; k >= 1; --k) list << QStringLiteral("R%1").arg(k);
  list << "C1";
  EXPECT_EQ(oRefDes().SingleToGroup(list.join(',')), "C1, R1...R20000");
  EXPECT_EQ(oRefDes().GroupToSingle("R20000-R1").count(','), 19999);
}

TEST(SingleToGroupTest, ReportsANumberBeyond32BitsAndReturnsTheInput) {
  const QString input = "R4294967296,R4294967297";
  EXPECT_EQ(oRefDes().SingleToGroup(input), input);
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("clsRefDes.SingleToGroup:\r\r"));
  // A number of a megabyte (a damaged board file) is quoted by its beginning only.
  Doubles().messages->shown.clear();
  const QString huge = "R" + QString(1 << 20, '9');
  EXPECT_EQ(oRefDes().SingleToGroup("R1," + huge), "R1," + huge);
  // Its sort key is reported too.
  ASSERT_EQ(Doubles().messages->shown.size(), 2);
  for (const RecordedMessage& m : Doubles().messages->shown) EXPECT_LT(m.text.size(), 300);
}

TEST(GroupToSingleTest, UnfoldsRangesWithEveryDelimiter) {
  const GroupCase cases[] = {
      {"R1...R3, C5", "", "R1,R2,R3,C5"},
      {"R1-R3\r\nR5", "", "R1,R2,R3,R5"},
      {"2R1–2R3", "", "2R1,2R2,2R3"},
      {"DA1—DA3", "", "DA1,DA2,DA3"},
      {"R01-R03", "", "R1,R2,R3"},
      {"R1-C3", "", "R1,R2,R3"},
      {"R1-5", "", "R1,R2,R3,R4,R5"},
      {"R1,2R1-R3", "", "R1,2R1,2R2,2R3"},
      {"1-R5", "", "1,2,3,4,5"},
      {"R1-R3,5-7", "", "R1,R2,R3,R5,R6,R7"},
      {"1-3", "", "1,2,3"},
      {"R1,,R2", "", "R1,,R2"},
      {",R1", "", "R1"},
      {"R1000-R1002", "", "R1000,R1001,R1002"},
      {"R1*...R3*", "", "R1,R2,R3"},
      {"R5-R1", "", "R1,R2,R3,R4,R5"},
      {"R3...R3", "", "R3"},
      {"", "", ""},
  };
  for (const GroupCase& c : cases)
    EXPECT_EQ(oRefDes().GroupToSingle(U(c.input)), U(c.result)) << c.input;
  EXPECT_EQ(oRefDes().GroupToSingle("R5-R1"), oRefDes().GroupToSingle("R1-R5"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(GroupToSingleTest, ReportsAMalformedRangeAndGivesNothing) {
  for (const char* bad : {"R1-R", "R-R5", "R1-1000", "R1-R99999999999", "R1-R2000000000"}) {
    Doubles().messages->shown.clear();
    EXPECT_EQ(oRefDes().GroupToSingle(U(bad)), "") << bad;
    ASSERT_EQ(Doubles().messages->shown.size(), 1) << bad;
    EXPECT_TRUE(Doubles().messages->shown[0].text.startsWith("clsRefDes.GroupToSingle:\r\r"))
        << bad;
  }
}

TEST(GroupToSingleTest, EachEntryUnfoldsOnItsOwn) {
  // U5-1D and RET-DUMMY are designators with a hyphen, not ranges: they cannot be unfolded, and
  // the entries around them are. The bare 5-6 takes the letters of the last range unfolded.
  const std::vector<clsRefDes::UnfoldedEntry> entries =
      oRefDes().UnfoldEntries("R1-R3, U5-1D, 5-6,RET-DUMMY\r\nC7,,");
  const struct {
    QString entry;
    QStringList designators;
    bool unfolded;
  } expected[] = {
      {"R1-R3", {"R1", "R2", "R3"}, true},
      {"U5-1D", {}, false},
      {"5-6", {"R5", "R6"}, true},
      {"RET-DUMMY", {}, false},
      {"C7", {"C7"}, true},
      {"", {""}, true},
      {"", {""}, true},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].entry, expected[i].entry) << i;
    EXPECT_EQ(entries[i].designators, expected[i].designators) << i;
    EXPECT_EQ(entries[i].error.isEmpty(), expected[i].unfolded) << i;
  }
  EXPECT_TRUE(entries[1].error.contains("U5-1D"));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
  EXPECT_TRUE(oRefDes().UnfoldEntries("").empty());
}

TEST(GroupToSingleTest, RoundTripsAGroupedList) {
  const QString list = "C1,C2,C3,R7,R8,R10,R11,R12,R13,VD1";
  const QString grouped = oRefDes().SingleToGroup(list);
  EXPECT_EQ(grouped, "C1...C3, R7, R8, R10...R13, VD1");
  EXPECT_EQ(oRefDes().GroupToSingle(grouped), list);
}

TEST(GroupToSingleTest, QuotesALineWorthOfAHugeRange) {
  // A range too long to unfold whose designators carry a megabyte of letters.
  const QString letters(1 << 20, 'R');
  oRefDes().GroupToSingle(letters + "1-" + letters + "99999999");
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  EXPECT_LT(Doubles().messages->shown[0].text.size(), 300);
}

TEST(RefDesByRowsTest, CutsIntoRowsOfOneRangeOrTwoSingles) {
  EXPECT_EQ(oRefDes().RefDesByRows("R1,R2,R3,R5,R7,R9,C1"),
            QStringList({"C1,", "R1...R3,", "R5, R7,", "R9"}));
  EXPECT_EQ(oRefDes().RefDesByRows("R1,R2,R3,R5,R7,R9,C1", false),
            QStringList({"C1,", "R1...R3,", "R5,R7,", "R9"}));
  EXPECT_EQ(oRefDes().RefDesByRows("R5,R1,R2,R3,C1,C2,C3", true, "-"),
            QStringList({"C1-C3,", "R1-R3,", "R5"}));
  EXPECT_EQ(oRefDes().RefDesByRows("R1,R5,R7,R8,R9"), QStringList({"R1, R5,", "R7...R9"}));
  EXPECT_EQ(oRefDes().RefDesByRows("R1,R5,R6"), QStringList({"R1, R5,", "R6"}));
  EXPECT_EQ(oRefDes().RefDesByRows("R1,R2"), QStringList({"R1, R2"}));
  EXPECT_EQ(oRefDes().RefDesByRows("R1"), QStringList({"R1"}));
  EXPECT_EQ(oRefDes().RefDesByRows(""), QStringList({""}));
  EXPECT_EQ(oRefDes().RefDesByRows(","), QStringList({""}));
  EXPECT_EQ(oRefDes().RefDesByRows("R1,,R2"), QStringList({"R1, R2,"}));
}

TEST(StartsWithRefDesTest, TestsTheTextBeforeTheFirstSeparator) {
  for (const char* yes : {"R1, R2", "R1-R5", "R1*...R3", "R1—R5", "R1", "2R5–2R7"})
    EXPECT_TRUE(oRefDes().StartsWithRefDes(U(yes))) << yes;
  for (const char* no : {"", "XYZ, R1", "R1 R2", "-R1", "r1,R2"})
    EXPECT_FALSE(oRefDes().StartsWithRefDes(U(no))) << no;
}

}  // namespace
