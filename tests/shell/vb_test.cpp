#include "shell/vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "shell/app_state.h"

struct LikeCase {
  const char* text;
  const char* pattern;
  bool match;
};

void PrintTo(const LikeCase& c, std::ostream* os) { *os << c.text << " Like " << c.pattern; }

class LikeTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeTest, MatchesAsTheLanguageDoes) {
  const LikeCase& c = GetParam();
  EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
      << c.text << " Like " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, LikeTest,
    ::testing::Values(LikeCase{"R12", "R#*", true}, LikeCase{"R", "R#*", false},
                      LikeCase{"R12", "R##", true}, LikeCase{"r12", "R##", false},
                      LikeCase{"VD1", "[A-Z]*#", true}, LikeCase{"1VD", "[!0-9]*", false},
                      LikeCase{"abc", "a?c", true}, LikeCase{"ac", "a?c", false},
                      LikeCase{"", "*", true}, LikeCase{"", "?", false},
                      LikeCase{"file.EMN", "*.EMN", true}, LikeCase{"a*b", "a[*]b", true},
                      LikeCase{"DA1", "[А-Я]*", false}, LikeCase{"ДА1", "[А-Я]*", true},
                      LikeCase{"x[y", "x[y", true}, LikeCase{"a-b", "a[-]b", true}));

// The patterns the settings, names and readers rely on.
INSTANTIATE_TEST_SUITE_P(
    ProgramPatterns, LikeTest,
    ::testing::Values(LikeCase{"5", "[12345]", true}, LikeCase{"12", "[12345]", false},
                      LikeCase{"", "[12345]", false}, LikeCase{"6", "[0-6]", true},
                      LikeCase{"7", "[0-6]", false}, LikeCase{"abc", "*[0-9]*", false},
                      LikeCase{"12abc", "*[0-9]*", true}, LikeCase{"-1", "*[0-9]*", true},
                      LikeCase{"", "*[0-9]*", false}, LikeCase{"R12-1", "*[A-Z]#*", true},
                      LikeCase{"r12-1", "*[A-Z]#*", false}, LikeCase{"DA3", "*[A-Z]#*", true},
                      LikeCase{"DA", "*[A-Z]#*", false}, LikeCase{"board.pcbdoc", "*.pcbdoc", true},
                      LikeCase{"board.pcb", "*.pcbdoc", false},
                      LikeCase{"board.pcb", "*.pcb", true}));

TEST(RoundTest, OnlyTrueHalvesOfLargeValuesAreTies) {
  EXPECT_DOUBLE_EQ(Round(123456.7894, 3), 123456.789);
  EXPECT_DOUBLE_EQ(Round(123456.7896, 3), 123456.790);
  EXPECT_DOUBLE_EQ(Round(10.000000056, 7), 10.0000001);
  EXPECT_DOUBLE_EQ(Round(123456.7885, 3), 123456.788);
  EXPECT_DOUBLE_EQ(Round(2.675, 2), 2.68);
}

TEST(RoundTest, HalvesGoToTheEvenDigit) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(-3.5), -4);
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Round(0.135, 2), 0.14);
  EXPECT_DOUBLE_EQ(Round(1.00005, 4), 1.0);
  EXPECT_DOUBLE_EQ(Round(1.00006, 4), 1.0001);
  EXPECT_DOUBLE_EQ(Round(1.23456, 3), 1.235);
  EXPECT_DOUBLE_EQ(Round(-1.23456, 3), -1.235);
  EXPECT_EQ(Round(9.5), 10);
  EXPECT_EQ(Round(10.5), 10);
  EXPECT_EQ(Round(10.4), 10);
  EXPECT_EQ(Round(0.5), 0);
  EXPECT_EQ(Round(1.5), 2);
  EXPECT_DOUBLE_EQ(Round(1.00015, 4), 1.0002);
  EXPECT_DOUBLE_EQ(Round(-0.00005, 4), 0.0);
}

class FormatTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { App().DecimalSign = QString::fromLatin1(GetParam()); }
  QString D(const char* s) {
    QString t = QString::fromLatin1(s);
    return t.replace('.', App().DecimalSign);
  }
};

TEST_P(FormatTest, FixedAndOptionalDecimals) {
  EXPECT_EQ(Format(1.5, "0.000"), D("1.500"));
  EXPECT_EQ(Format(0.0005, "0.000"), D("0.001"));
  EXPECT_EQ(Format(-0.0004, "0.000"), D("0.000"));
  EXPECT_EQ(Format(1.5, "0.0##"), D("1.5"));
  EXPECT_EQ(Format(1.23456, "0.0##"), D("1.235"));
  EXPECT_EQ(Format(2, "0.0##"), D("2.0"));
  EXPECT_EQ(Format(7, "00"), "07");
  EXPECT_EQ(Format(123, "00"), "123");
  EXPECT_EQ(Format(2.5, "0"), "3");
  EXPECT_EQ(Format(0.25, "#.##"), D(".25"));
  EXPECT_EQ(Format(-12.5, "0.00"), D("-12.50"));
  EXPECT_EQ(Format(1.25, "General Number"), D("1.25"));
  // Only a true half rounds away from zero: a digit just below it in a large value does not.
  EXPECT_EQ(Format(472.44094488188978, "0.0####"), D("472.44094"));
  EXPECT_EQ(Format(2.675, "0.00"), D("2.68"));
  EXPECT_EQ(Format(1500, "0.0##"), D("1500.0"));
  EXPECT_EQ(Format(35.000000000000004, "0.0##"), D("35.0"));
  EXPECT_EQ(Format(0.0035, "0.0###"), D("0.0035"));
  EXPECT_EQ(Format(3.5e-5, "0.0#####"), D("0.000035"));
  EXPECT_EQ(Format(59.05511811, "0.0#"), D("59.06"));
  EXPECT_EQ(Format(1.1, "General Number"), D("1.1"));
}

// The fixed formatter the tree uses gives Format's text for every all-zero pattern: halves as
// written and up to binary noise, values that round to zero, negatives, large and tiny values,
// values met on boards (lengths in mm) and random ones.
TEST_P(FormatTest, FixedFormatterWritesFormatsText) {
  std::vector<double> values{0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             0.125,
                             2.675,
                             1.005,
                             -0.0004,
                             0.0005,
                             -0.0005,
                             12.345,
                             1e-12,
                             1e15,
                             123456789.123456,
                             472.44094488188978,
                             35.000000000000004,
                             0.1 + 0.2,
                             1.0 / 3,
                             25.4,
                             0.254,
                             518.16,
                             7.98,
                             1e20,
                             -1e-7};
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> mm(-600, 600);
  for (int i = 0; i < 2000; ++i) {
    const double v = mm(rng);
    values.push_back(v);
    values.push_back(Round(v, 1 + i % 5) + (i % 3 - 1) * 5e-7);
  }
  // Around a half of the last decimal, on both sides of where the text is no longer made from
  // the rounded integer (within 1e-5 of the half), and far from zero.
  for (int i = 0; i < 400; ++i) {
    const int d = i % 6;
    const double half = (std::floor(mm(rng) * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
    for (double off : {0.0, 1e-15, 1e-12, 9e-6, 1.1e-5, 1e-4})
      for (double sign : {-1.0, 1.0})
        values.push_back(half + sign * off * std::pow(10.0, -d) * std::fabs(half));
    values.push_back(half * 1e6);
    values.push_back(-half * 1e3 + 0.5);
  }
  for (int d = 0; d <= 8; ++d) {
    const QString pattern = d == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, '0');
    for (double v : values) {
      ASSERT_EQ(FormatFixed(v, d), Format(v, pattern)) << v << ' ' << d;
      QString appended = QStringLiteral("x");
      AppendFormatFixed(appended, v, d);
      ASSERT_EQ(appended, u'x' + Format(v, pattern)) << v << ' ' << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDecimalSigns, FormatTest, ::testing::Values(".", ","));

TEST(NumTextTest, WritesShortestTextWithoutExponent) {
  App().DecimalSign = ",";
  EXPECT_EQ(NumText(0.1 + 0.2), "0,3");
  EXPECT_EQ(NumTextDot(0.1 + 0.2), "0.3");
  EXPECT_EQ(NumTextDot(-1e-5), "-0.00001");
  EXPECT_EQ(NumTextDot(1234567), "1234567");
}

// The text the language writes for a number, from printf: 15 significant digits, and for the
// small magnitudes printf writes with an exponent, 15 decimals without their trailing zeros.
std::string PrintfNumText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  const double a = std::fabs(value);
  if (s.find('e') == std::string::npos || value == 0) return s;
  if (a >= 1e-10 && a < 1e15) {
    std::snprintf(buf, sizeof buf, "%.15f", value);
    s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }
  s[s.find('e')] = 'E';
  return s;
}

// Short decimals take a path of their own: every kind of value, on either side of its bounds
// (8 decimals, 15 digits, the small magnitudes) and values a few units in the last place away
// from a short decimal, gives printf's text.
TEST(NumTextTest, WritesWhatPrintfWritesForShortDecimalsAndTheRest) {
  std::vector<double> values = {1,
                                -1,
                                0.5,
                                12.1212,
                                -7.5,
                                0.3,
                                0.1 + 0.2,
                                1.0 / 3,
                                2.4242 * 25.4,
                                1e-4,
                                1.5e-5,
                                -0.00001,
                                1e-8,
                                1.2345e-8,
                                1e-9,
                                3e-11,
                                12345678.12345678,
                                1234567.123456789,
                                123456789012345,
                                999999999999999,
                                999999999999999.9,
                                1e15,
                                1e15 + 2,
                                123456789.123456,
                                100,
                                1000000,
                                0.000123456789,
                                472.44094488188978,
                                35.000000000000004};
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> mm(-600, 600);
  std::uniform_int_distribution<int> decimals(0, 10);
  for (int i = 0; i < 20000; ++i) {
    const double v = mm(rng);
    const double shortDecimal = Round(v, decimals(rng));
    values.push_back(v);
    values.push_back(shortDecimal);
    values.push_back(std::nextafter(shortDecimal, 1e300));
    values.push_back(std::nextafter(shortDecimal, -1e300));
    values.push_back(shortDecimal * 1e-6);
    values.push_back(shortDecimal * 1e9);
  }
  for (double v : values) ASSERT_EQ(NumTextDot(v).toStdString(), PrintfNumText(v)) << v;
}

TEST(ValTest, ReadsTheLeadingNumberWithADot) {
  EXPECT_EQ(Val("  12.5mm"), 12.5);
  EXPECT_EQ(Val("1,5"), 1);
  EXPECT_EQ(Val("abc"), 0);
  EXPECT_EQ(Val("-3e2x"), -300);
  EXPECT_EQ(Val("1e"), 1);
  EXPECT_EQ(Val(""), 0);
}
