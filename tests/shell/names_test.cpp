#include <gtest/gtest.h>

#include "shell/app_state.h"
#include "shell/decimal_sign_test.h"
#include "shell/load_state.h"
#include "shell/model_names.h"
#include "shell/text_helpers.h"

namespace {

// Names must not depend on the decimal sign: the file-name rule turns either sign into "_".
class NamesTest : public DecimalSignTest {
 protected:
};

TEST_P(NamesTest, EscapeFileNameReplacesTheNineCharacters) {
  EXPECT_EQ(EscapeFileName("R1/2:A"), "R1SLASH2COLONA");
  EXPECT_EQ(EscapeFileName("a\\b*c?d|e\"f<g>h"), "aBSLASHbASTERcQUESTdVLINEe''fLTHENgGTHENh");
  EXPECT_EQ(EscapeFileName("C0805 0,1uF"), "C0805 0,1uF");
  EXPECT_EQ(EscapeFileName("0.25"), "0.25");
}

TEST_P(NamesTest, ToModelFileNameTransliteratesAndKeepsOnlySafeCharacters) {
  EXPECT_EQ(ToModelFileName("Резистор 0,25 Вт"), "REZISTOR_0_25_VT");
  EXPECT_EQ(ToModelFileName("Резистор 0.25 Вт"), "REZISTOR_0_25_VT");
  EXPECT_EQ(ToModelFileName("abc-x"), "ABC-X");
  EXPECT_EQ(ToModelFileName("0123456789012345678901234567890123"),
            "0123456789012345678901234567890");
  EXPECT_EQ(ToModelFileName("Щётка"), "WYOTKA");
  EXPECT_EQ(ToModelFileName("No Net"), "NO_NET");
  EXPECT_EQ(ToModelFileName(""), "");
}

TEST_P(NamesTest, TranslitCyrillicIgnoresLetterCase) {
  EXPECT_EQ(TranslitCyrillic("щ"), "W");
  EXPECT_EQ(TranslitCyrillic("ё"), "YO");
  EXPECT_EQ(TranslitCyrillic("Объём"), "OB_YOM");
  EXPECT_EQ(TranslitCyrillic("ДА1 q"), "DA1 q");
}

TEST_P(NamesTest, ElementPartNameJoinsTheDocumentNameAndTheElement) {
  const struct {
    const char* doc;
    const char* element;
    const char* name;
  } cases[] = {
      {"Board.PcbDoc", "T_CPad", "BOARD_T_CPAD"},
      {"Board.PcbDoc", "T_Wire", "BOARD_T_WIRE"},
      {"Board", "T_CPad", "CPCB_T_CPad"},
      {"Very__Long__Board__Name_2023.PcbDoc", "Holes", "VERY_LONG_BOARD_NAME_2023_HOLES"},
      {"my.board.pcb", "Holes", "MY_BOARD_HOLES"},
      {"Плата 1,5.PcbDoc", "Substrate", "PLATA_1_5_SUBSTRATE"},
      {"Плата 1.5.PcbDoc", "Substrate", "PLATA_1_5_SUBSTRATE"},
      // 40 characters without "__": cut so that the joined name has 31.
      {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ.pcb", "T_Silk", "ABCDEFGHIJABCDEFGHIJABCD_T_SILK"},
      {"a__b.pcb", "Holes", "A_B_HOLES"},
  };
  for (const auto& c : cases) {
    Load().EcadFileName = QString::fromUtf8(c.doc);
    EXPECT_EQ(ElementPartName(c.element), QString::fromUtf8(c.name)) << c.doc;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDecimalSigns, NamesTest, ::testing::Values(",", "."));

TEST(CollapseSpacesTest, LeavesSingleBlanksAndTabs) {
  EXPECT_EQ(CollapseSpaces("  a    b  c  "), "a b c");
  EXPECT_EQ(CollapseSpaces("a\t\tb"), "a\t\tb");
  EXPECT_EQ(CollapseSpaces("   "), "");
  EXPECT_EQ(CollapseSpaces(""), "");
}

}  // namespace
