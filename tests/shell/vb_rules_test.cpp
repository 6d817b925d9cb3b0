#include <gtest/gtest.h>

#include "shell/app_state.h"
#include "shell/vb.h"

// The wildcard patterns and rounding halves that the settings, names and readers rely on.
TEST(VbRulesTest, LikeOnTheProgramsOwnPatterns) {
  const struct {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"5", "[12345]", true},
      {"12", "[12345]", false},
      {"", "[12345]", false},
      {"6", "[0-6]", true},
      {"7", "[0-6]", false},
      {"abc", "*[0-9]*", false},
      {"12abc", "*[0-9]*", true},
      {"-1", "*[0-9]*", true},
      {"", "*[0-9]*", false},
      {"R12-1", "*[A-Z]#*", true},
      {"r12-1", "*[A-Z]#*", false},
      {"DA3", "*[A-Z]#*", true},
      {"DA", "*[A-Z]#*", false},
      {"board.pcbdoc", "*.pcbdoc", true},
      {"board.pcb", "*.pcbdoc", false},
      {"board.pcb", "*.pcb", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
        << c.text << " Like " << c.pattern;
}

TEST(VbRulesTest, RoundSendsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(Round(9.5), 10);
  EXPECT_EQ(Round(10.5), 10);
  EXPECT_EQ(Round(10.4), 10);
  EXPECT_EQ(Round(0.5), 0);
  EXPECT_EQ(Round(1.5), 2);
  EXPECT_DOUBLE_EQ(Round(1.00005, 4), 1.0);
  EXPECT_DOUBLE_EQ(Round(1.00015, 4), 1.0002);
  EXPECT_DOUBLE_EQ(Round(-0.00005, 4), 0.0);
}

TEST(VbRulesTest, FormatPatternsUnderBothDecimalSigns) {
  for (const char* sign : {",", "."}) {
    App().DecimalSign = QString::fromLatin1(sign);
    auto L = [&](const char* s) { return QString::fromLatin1(s).replace('.', App().DecimalSign); };
    EXPECT_EQ(Format(1500, "0.0##"), L("1500.0"));
    EXPECT_EQ(Format(35.000000000000004, "0.0##"), L("35.0"));
    EXPECT_EQ(Format(0.0035, "0.0###"), L("0.0035"));
    EXPECT_EQ(Format(3.5e-5, "0.0#####"), L("0.000035"));
    EXPECT_EQ(Format(59.05511811, "0.0#"), L("59.06"));
    EXPECT_EQ(Format(1.5, "0.000"), L("1.500"));
    EXPECT_EQ(Format(7, "00"), "07");
    EXPECT_EQ(Format(1.1, "General Number"), L("1.1"));
  }
  App().reset();
}
