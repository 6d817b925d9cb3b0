#include "model/final_sorting.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "shell/app_state.h"

TEST(FinalSortingTest, FormatSignificantKeepsTheFirstNonZeroDecimal) {
  struct Case {
    double value;
    const char* dot;
  } cases[] = {{0, ""},
               {3, "3.0"},
               {12.345, "12.3"},
               {0.0004, "0.0004"},
               {-0.05, "-0.05"},
               {0.96, "1.0"},
               {1e-30, "0.000000000000000"}};
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (const Case& c : cases) {
      QString expected = c.dot;
      expected.replace('.', sign);
      EXPECT_EQ(FormatSignificant(c.value), expected) << c.value << " " << sign;
    }
  }
  App().reset();
}
