#include "shell/show_status.h"

#include <gtest/gtest.h>

#include "common/test_support.h"

namespace {

TEST(ShowStatusTest, WeightAndColourFollowTheMarkersOfTheText) {
  struct Case {
    const char* text;
    bool bold;
    int color;
  } cases[] = {
      {"Создание платы...", false, kSystemWindowTextColor},
      {"T_CPad (фиксация)...", true, kSystemWindowTextColor},
      {"T_CPad (выращивание)...", false, kStatusBlue},
      {"T_CPad (фиксация)... (выращивание)...", true, kStatusBlue},
      // The markers are matched exactly.
      {"T_CPad (Фиксация)...", false, kSystemWindowTextColor},
      {"T_CPad (выращивание)", false, kSystemWindowTextColor},
      {"", false, kSystemWindowTextColor},
  };
  RecordingStatusLabel label;
  for (const Case& c : cases) {
    label.SetBold(!c.bold);
    label.SetForeColor(1);
    const int pumped = Doubles().events->pumped;
    ShowStatus(&label, c.text);
    EXPECT_EQ(label.Text(), c.text);
    EXPECT_EQ(label.Bold(), c.bold) << c.text;
    EXPECT_EQ(label.ForeColor(), c.color) << c.text;
    // The label repaints during long steps.
    EXPECT_EQ(Doubles().events->pumped, pumped + 1);
  }
  ShowStatus(nullptr, "ничего");
  EXPECT_EQ(Doubles().events->pumped, int(std::size(cases)));
}

}  // namespace
