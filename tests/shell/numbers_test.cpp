#include "shell/numbers.h"

#include <gtest/gtest.h>

#include <random>

#include "shell/app_state.h"
#include "shell/decimal_sign_test.h"

namespace {

// Runs every case under both decimal signs; "," in the texts of a case stands for the sign
// under test unless the case says it is literal.
class NumbersTest : public DecimalSignTest {};

TEST_P(NumbersTest, StrToDoubleReadsEitherDecimalSign) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0},        {"abc", 0},       {"1.5", 1.5}, {"1,5", 1.5}, {"-2,25", -2.25},
               {" 3,5 ", 3.5}, {"1,2.5", 0},     {"1.2.5", 0}, {"12", 12},   {"+,5", 0.5},
               {"1e3", 1000},  {"1,5e-1", 0.15}, {"1 000", 0}, {"-", 0},     {"0,035", 0.035}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(StrToDouble(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_P(NumbersTest, StrToDoubleOfPlainDecimalsEqualsTheLocaleReadingOrItsSwap) {
  // Plain decimal texts are read without the locale; the value must be the one the locale
  // reading (or the reading with the other sign) gives.
  std::mt19937 random(7);
  const char pool[] = "0123456789";
  for (int n = 0; n < 3000; ++n) {
    QString t = random() % 4 == 0 ? QStringLiteral("-") : QString();
    const int before = random() % 8, after = random() % 18;
    for (int d = 0; d < before; ++d) t += QLatin1Char(pool[random() % 10]);
    if (random() % 3) t += QLatin1Char(random() % 2 ? '.' : ',');
    for (int d = 0; d < after; ++d) t += QLatin1Char(pool[random() % 10]);
    QString swapped = t;
    swapped.replace(QLatin1Char(','), QLatin1Char('#'))
        .replace(QLatin1Char('.'), QLatin1Char(','))
        .replace(QLatin1Char('#'), QLatin1Char('.'));
    const double expected = LocaleToDouble(t).value_or(LocaleToDouble(swapped).value_or(0));
    EXPECT_EQ(StrToDouble(t), expected) << t.toStdString();
  }
}

TEST_P(NumbersTest, IsNumberUsesOnlyTheLocaleSign) {
  EXPECT_TRUE(IsNumber(L("1,5")));
  EXPECT_FALSE(IsNumber(Comma() ? "1.5" : "1,5"));
  EXPECT_FALSE(IsNumber(""));
  EXPECT_FALSE(IsNumber(" "));
  EXPECT_TRUE(IsNumber("-7"));
  EXPECT_FALSE(IsNumber("7 мм"));
}

TEST_P(NumbersTest, NumberFromTextTakesTheFirstNumberWithACommaSign) {
  const struct {
    const char* text;
    const char* number;
  } cases[] = {{"R12,5 мм", "12,5"},
               {"R12.5 мм", "12,5"},
               {"-3.25.7", "-3,25"},
               {".5", "0,5"},
               {"ab-", "0"},
               {"x1,", "1"},
               {"", ""},
               {"abc", ""},
               {",25", "0,25"},
               {"--5", "0"},
               {"12-5", "12"},
               {"-.5", "-,5"},
               {"h=1,6mm", "1,6"}};
  for (const auto& c : cases)
    EXPECT_EQ(NumberFromText(QString::fromUtf8(c.text)), QString::fromUtf8(c.number)) << c.text;
}

TEST_P(NumbersTest, FormatNumberLocalWritesTheLocaleSign) {
  EXPECT_EQ(FormatNumberLocal("1.5"), L("1,5"));
  EXPECT_EQ(FormatNumberLocal("1,5"), L("1,5"));
  EXPECT_EQ(FormatNumberLocal("1.5", "0.000"), L("1,500"));
  EXPECT_EQ(FormatNumberLocal("2", "0.00"), L("2,00"));
  EXPECT_EQ(FormatNumberLocal("abc", "0.000"), "abc");
  EXPECT_EQ(FormatNumberLocal("a.b", "0.000"), L("a,b"));
}

TEST_P(NumbersTest, NumericBoxIsValidWhenPositiveOrAnyNumberInTheOffsetBox) {
  const struct {
    const char* text;
    const char* box;
    bool valid;
  } cases[] = {{"0", "txtPlateThick", false},
               {"0", "txtOffset", true},
               {"-2,5", "txtOffset", true},
               {"-2,5", "txtHeight", false},
               {"-", "txtOffset", false},
               {"-", "txtHeight", false},
               {"1,6", "txtPlateThick", true},
               {"--5", "txtOffset", false},
               {"", "txtHeight", false},
               {"1,6x", "txtHeight", false},
               // A number no file field can write: it would turn into "inf" or lose digits.
               {"1e308", "txtHeight", false},
               {"1e308", "txtHeightTotal", false},
               {"-1e308", "txtOffset", false},
               {"1e20", "txtPlateThick", false},
               {"1e10", "txtDens", false},
               {"1e9", "txtMass", true},
               {"-1e9", "txtOffset", true},
               {"1e309", "txtArea", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CheckNumberText(L(c.text), c.box).valid, c.valid) << c.text << " in " << c.box;
  // The other sign is rewritten to the locale sign and then valid.
  EXPECT_EQ(CheckNumberText(Comma() ? "1.6" : "1,6", "txtHeight").text, L("1,6"));
  EXPECT_TRUE(CheckNumberText(Comma() ? "1.6" : "1,6", "txtHeight").valid);
}

TEST_P(NumbersTest, FormatBoxTextTurnsAnEmptyBoxIntoZero) {
  EXPECT_EQ(FormatBoxText("", "0.000"), L("0,000"));
  EXPECT_EQ(FormatBoxText("   ", "0.000"), L("0,000"));
  EXPECT_EQ(FormatBoxText(" 1.25 ", "0.0"), L("1,3"));
}

INSTANTIATE_TEST_SUITE_P(BothDecimalSigns, NumbersTest, ::testing::Values(",", "."));

TEST(LocaleConversionTest, RoundsHalvesToEvenAndRejectsOutOfRange) {
  EXPECT_EQ(LocaleToInt32("2.5"), 2);
  EXPECT_EQ(LocaleToInt32("3.5"), 4);
  EXPECT_EQ(LocaleToInt32("-1"), -1);
  EXPECT_FALSE(LocaleToInt32("2147483648").has_value());
  EXPECT_FALSE(LocaleToInt32("12abc").has_value());
}

}  // namespace
