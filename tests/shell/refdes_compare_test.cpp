#include "shell/refdes_compare.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
  const char* a;
  const char* b;
  // Components of a: leading number, letters, number (as written).
  const char* lead;
  const char* letters;
  const char* number;
  int expected;
};

const CompareCase kCases[] = {
    {"R9", "R10", "", "R", "9", -1},
    {"C5", "R1", "", "C", "5", -1},
    {"V2", "VD1", "", "V", "2", -1},
    {"2C1", "1R1", "2", "C", "1", 1},
    {"R1", "R01", "", "R", "1", 0},
    {"R1*", "R1", "", "R", "1", 0},
    {"R1A", "R1", "1", "R", "1", 1},
    {"r1", "R1", "", "", "", -1},
    {"12", "R1", "", "", "12", -1},
    {"R1C2", "R3", "1", "R", "2", 1},
    {"", "", "", "", "", 0},
    {"", "R1", "", "", "", -1},
    {"AB", "ABC", "", "AB", "", -1},
    {"AZ", "AZA", "", "AZ", "", -1},
    {"  R5 ", "R5", "", "R", "5", 0},
    {"R1C", "R1", "1", "R", "1", 1},
    {"DA12", "DA012", "", "DA", "12", 0},
    {"R001", "R2", "", "R", "001", -1},
    {"ДА1", "R1", "", "", "", -1},
    {"X 1", "X1", "", "X", "", -1},
};

TEST(CompareRefDesTest, OrdersByLeadingNumberThenLettersThenNumber) {
  for (const CompareCase& c : kCases) {
    const QString a = QString::fromUtf8(c.a);
    const QString b = QString::fromUtf8(c.b);
    EXPECT_EQ(RefDesLeadingNumber(a), QString::fromUtf8(c.lead)) << c.a;
    EXPECT_EQ(RefDesLetters(a), QString::fromUtf8(c.letters)) << c.a;
    EXPECT_EQ(RefDesNumber(a), QString::fromUtf8(c.number)) << c.a;
    EXPECT_EQ(CompareRefDes(a, b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareRefDes(b, a), -c.expected) << c.b << " vs " << c.a << " (antisymmetry)";
  }
}

TEST(CompareRefDesTest, ComparesDigitRunsBeyond32BitsByValue) {
  // Numbers that do not fit 32 (or 64) bits are compared by value, without converting them.
  EXPECT_EQ(CompareRefDes("R99999999999", "R100000000000"), -1);
  EXPECT_EQ(CompareRefDes("R123456789012345678901234567890", "R9"), 1);
  EXPECT_EQ(CompareRefDes("R0000000000000000000007", "R7"), 0);
  EXPECT_EQ(CompareRefDes("99999999999999999999R1", "1R1"), 1);
  EXPECT_EQ(CompareRefDes("4294967296", "4294967295"), 1);
}

TEST(CompareDigitStringsTest, IgnoresLeadingZerosAndCountsEmptyAsZero) {
  EXPECT_EQ(CompareDigitStrings("", "0"), 0);
  EXPECT_EQ(CompareDigitStrings("", "1"), -1);
  EXPECT_EQ(CompareDigitStrings("010", "9"), 1);
  EXPECT_EQ(CompareDigitStrings("19", "91"), -1);
}

}  // namespace

TEST(TrimBlanksTest, RemovesBlanksAtBothEndsOnly) {
  EXPECT_EQ(TrimBlanks("  R1 C2  "), "R1 C2");
  EXPECT_EQ(TrimBlanks(" \tR1\r\n "), "\tR1\r\n");
  EXPECT_EQ(TrimBlanks("   "), "");
}
