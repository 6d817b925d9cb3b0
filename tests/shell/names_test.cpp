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

TEST(TextLinesTest, EveryLineBreakBecomesCrLfAndNoOtherControlCharacterStays) {
  const struct {
    const char* in;
    const char* lines;
    const char* oneLine;
  } cases[] = {
      {"GND\n\r\x01SCL\n\r\x01SDA", "GND\r\nSCL\r\nSDA", "GND SCL SDA"},  // Altium's
      {"V1\nV2", "V1\r\nV2", "V1 V2"},
      {"V1\rV2", "V1\r\nV2", "V1 V2"},
      {"V1\r\nV2", "V1\r\nV2", "V1 V2"},
      {"V1\n\rV2", "V1\r\nV2", "V1 V2"},
      {"V1\n\nV2", "V1\r\n\r\nV2", "V1  V2"},  // an empty line stays a line
      {"a\tb\x01"
       "c\x1f",
       "a bc", "a bc"},
      {"R1 <10k>", "R1 <10k>", "R1 <10k>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextLinesCrLf(QString::fromUtf8(c.in)), QString::fromUtf8(c.lines)) << c.in;
    EXPECT_EQ(TextOnOneLine(QString::fromUtf8(c.in)), QString::fromUtf8(c.oneLine)) << c.in;
  }
}

}  // namespace
