#include "library/model_name_affixes.h"

#include <gtest/gtest.h>

#include "shell/settings.h"

namespace {

struct AffixCase {
  const char* prefix;
  const char* suffix;
  const char* bare;     // the name without affixes
  const char* affixed;  // the name as the library's files carry it
};

TEST(ModelNameAffixesTest, AddAndStripAreInverseWithoutRegardToCase) {
  const AffixCase cases[] = {
      {"P_", "_3D", "R0805", "P_R0805_3D"},
      {"", "", "R0805", "R0805"},
      {"LIB_", "", "C1206", "LIB_C1206"},
      {"", "_m", "SOT23", "SOT23_m"},
      // Pattern characters in an affix are plain characters.
      {"[#]", "*", "X1", "[#]X1*"},
  };
  for (const AffixCase& c : cases) {
    SCOPED_TRACE(c.affixed);
    EXPECT_EQ(AddModelNameAffixes(c.bare, c.prefix, c.suffix), c.affixed);
    EXPECT_EQ(AddModelNameAffixes(c.affixed, c.prefix, c.suffix), c.affixed);
    EXPECT_EQ(StripModelNameAffixes(c.affixed, c.prefix, c.suffix), c.bare);
    EXPECT_EQ(StripModelNameAffixes(c.bare, c.prefix, c.suffix), c.bare);
  }
}

TEST(ModelNameAffixesTest, AffixesInTheOtherLetterCaseCountAsPresent) {
  EXPECT_EQ(AddModelNameAffixes("p_r0805_3d", "P_", "_3D"), "p_r0805_3d");
  EXPECT_EQ(StripModelNameAffixes("p_r0805_3d", "P_", "_3D"), "r0805");
  EXPECT_EQ(StripModelNameAffixes("P_R0805_3D", "p_", "_3d"), "R0805");
  EXPECT_EQ(StripModelNameAffixes("R0805_M", "", "_m"), "R0805");
}

TEST(ModelNameAffixesTest, AnAffixAloneIsAName) {
  // Only a name longer than the affix carries it.
  EXPECT_EQ(StripModelNameAffixes("PCB_", "pcb_", ""), "PCB_");
  EXPECT_EQ(AddModelNameAffixes("P_", "P_", ""), "P_P_");
  EXPECT_EQ(StripModelNameAffixes("pcb_R0805_m", "PCB_", "_M"), "R0805");
}

TEST(ModelNameAffixesTest, ConfiguredAffixesAreUsed) {
  Settings().ModelNamePrefix = "P_";
  Settings().ModelNameSuffix = "_3D";
  EXPECT_EQ(AddModelNameAffixes("R0805"), "P_R0805_3D");
  EXPECT_EQ(StripModelNameAffixes("p_r0805_3d"), "r0805");
}

}  // namespace
