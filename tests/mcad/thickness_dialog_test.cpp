// What the layer-thickness dialog decides: the predefined values per element class, the history
// text while typing and the number OK takes, under both decimal signs.

#include "mcad/thickness_dialog.h"

#include <gtest/gtest.h>

#include "shell/app_state.h"

namespace {

TEST(ThicknessPresetsTest, EachElementClassHasItsOwnList) {
  struct Case {
    int element;
    int count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {{0, 9, "0,200", "2,000"},  {1, 5, "0,017", "0,050"},
                        {6, 5, "0,017", "0,050"},  {7, 7, "0,017", "0,050"},
                        {14, 7, "0,017", "0,050"}, {17, 12, "0,000", "0,050"},
                        {19, 12, "0,000", "0,050"}};
  for (const Case& c : cases) {
    const QStringList list = ThicknessPresets(c.element);
    ASSERT_EQ(list.size(), c.count) << c.element;
    EXPECT_EQ(list.first(), c.first) << c.element;
    EXPECT_EQ(list.last(), c.last) << c.element;
  }
  EXPECT_TRUE(ThicknessPresets(15).isEmpty());
  EXPECT_TRUE(ThicknessPresets(16).isEmpty());
  EXPECT_TRUE(ThicknessPresets(20).isEmpty());
  EXPECT_EQ(ThicknessPresets(9).at(4), "0,040");
}

struct StoreCase {
  const char* sign;
  int element;
  const char* text;
  const char* stored;  // nullptr: nothing stored, the dialog stays
};

class ThicknessToStoreTest : public ::testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override { App().DecimalSign = QString::fromLatin1(GetParam().sign); }
};

TEST_P(ThicknessToStoreTest, OkTakesAValidNumberAndPlatingMayBeZeroButNotNegative) {
  const StoreCase& c = GetParam();
  const auto stored = ThicknessToStore(c.element, QString::fromUtf8(c.text));
  if (!c.stored) {
    EXPECT_FALSE(stored.has_value())
        << c.element << " " << c.text << " -> " << stored->toStdString();
  } else {
    ASSERT_TRUE(stored.has_value()) << c.element << " " << c.text;
    EXPECT_EQ(*stored, QString::fromUtf8(c.stored));
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothSigns, ThicknessToStoreTest,
    ::testing::Values(StoreCase{",", 0, "1,6", "1,600"}, StoreCase{",", 0, "1.6", "1,600"},
                      StoreCase{".", 0, "1,6", "1.600"}, StoreCase{",", 0, "0", nullptr},
                      StoreCase{",", 5, "0,02 мм", nullptr}, StoreCase{",", 5, "", nullptr},
                      StoreCase{",", 5, "-0,035", nullptr}, StoreCase{",", 18, "0", "0,000"},
                      StoreCase{".", 18, "0", "0.000"}, StoreCase{",", 17, "0,02 мм", "0,020"},
                      StoreCase{".", 19, "0,02 мм", "0.020"}, StoreCase{",", 19, "мм", nullptr},
                      StoreCase{",", 18, "-0,01", nullptr}, StoreCase{",", 18, "-0", "0,000"},
                      StoreCase{",", 15, "2", "2,000"}));

TEST(ThicknessHistoryTextTest, ValidTextsAndEveryPlatingTextGoToTheHistoryBox) {
  App().DecimalSign = QStringLiteral(",");
  EXPECT_EQ(ThicknessHistoryText(0, QStringLiteral("1,6")), QStringLiteral("1,600"));
  EXPECT_FALSE(ThicknessHistoryText(0, QStringLiteral("0")).has_value());
  EXPECT_FALSE(ThicknessHistoryText(3, QStringLiteral("x")).has_value());
  EXPECT_EQ(ThicknessHistoryText(17, QStringLiteral("0")), QStringLiteral("0,000"));
  // Not a number: shown as typed.
  EXPECT_EQ(ThicknessHistoryText(17, QStringLiteral("0,02 мм")), QStringLiteral("0,02 мм"));
}

}  // namespace
