#include "shell/elements.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "shell/app_state.h"
#include "shell/decimal_sign_test.h"
#include "shell/load_state.h"

namespace {

class ElementsTest : public ::testing::Test {
 protected:
  void SetUp() override { FillingArrays(); }
};

TEST_F(ElementsTest, FillsTheConstantColumnsOfTheTwentyElements) {
  const ElementTables& t = Elements();
  EXPECT_EQ(t.ElemThicknessKey[0], "PlateThickness");
  EXPECT_EQ(t.ElemThicknessKey[14], "BotSilkThickness");
  EXPECT_EQ(t.ElemThicknessKey[19], "MHolesThickness");
  EXPECT_EQ(t.ElemThicknessBuiltIn[0], "1,500");
  EXPECT_EQ(t.ElemThicknessBuiltIn[3], "0,030");
  EXPECT_EQ(t.ElemViewKey[0], "");
  EXPECT_EQ(t.ElemViewKey[17], "ViewCHoles");
  EXPECT_EQ(t.ElemImageOff[1], "ViewTopCPad0");
  EXPECT_EQ(t.ElemImageOn[1], "ViewTopCPad1");
  EXPECT_EQ(t.ElemDefaultColor[0], "49152");
  EXPECT_EQ(t.ElemDefaultColor[7], "16711808");
  EXPECT_EQ(t.ElemDefaultColor[19], "9568145");
  // The component layers have no thickness and are coloured by height.
  for (int i : {15, 16}) {
    EXPECT_EQ(t.ElemThicknessKey[i], "");
    EXPECT_EQ(t.ElemThicknessBuiltIn[i], "");
    EXPECT_EQ(t.ElemDefaultColor[i], "-1");
  }
}

TEST_F(ElementsTest, BuildsSettingKeysFromTheNameAndTheElementNumber) {
  const ElementTables& t = Elements();
  EXPECT_EQ(t.ElemLoadSettingKey[0], "ElemLoad0");
  EXPECT_EQ(t.ElemLoadSettingKey[19], "ElemLoad19");
  EXPECT_EQ(t.ElemCheckedSettingKey[7], "ElemChecked7");
  EXPECT_EQ(t.ElemExtrudeColorSettingKey[12], "ElemExtrudeColor12");
  EXPECT_EQ(t.ElemColorSettingKey[3], "ElemInGraphicalWindowColor3");
  EXPECT_EQ(t.ElemViewSettingKey[18], "ElemInGraphicalWindowView18");
  EXPECT_EQ(t.ElemExtrudePlaceSettingKey[1], "ElemExtrudePlace1");
  EXPECT_EQ(t.ElemExtrudePlaceSettingKey[16], "ElemExtrudePlace16");
  for (int i : {0, 17, 18, 19}) EXPECT_EQ(t.ElemExtrudePlaceSettingKey[i], "") << i;
}

TEST_F(ElementsTest, FillsTemplateFiltersAndIdfExtensionPairs) {
  const ElementTables& t = Elements();
  EXPECT_EQ(t.McadTemplateFilter[0][0], "Шаблон детали Autodesk Inventor (*.ipt)|*.ipt");
  EXPECT_EQ(t.McadTemplateFilter[1][1], "Шаблон сборки CATIA (*.CATProduct)|*.CATProduct");
  EXPECT_EQ(t.McadTemplateFilter[2][4], "Шаблон чертежа SolidWorks (*.drwdot)|*.drwdot");
  EXPECT_EQ(t.McadTemplateFilter[1][5], "");
  EXPECT_EQ(t.McadTemplateFilter[2][6], "SolidWorks");
  const char* board[] = {".emn", ".brd", ".brd", ".bdf", ".idb", ".idf"};
  const char* lib[] = {".emp", ".lib", ".pro", ".ldf", ".idl", ".lib"};
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(t.IdfExtensionPairs[0][p], board[p]);
    EXPECT_EQ(t.IdfExtensionPairs[1][p], lib[p]);
  }
}

TEST_F(ElementsTest, BodyNamesFollowTheBoardDocument) {
  Load().EcadFileName = "Board.PcbDoc";
  FillLayerBodyNames();
  const ElementTables& t = Elements();
  EXPECT_EQ(t.ElemBodyName[0], "BOARD_SUBSTRATE");
  EXPECT_EQ(t.ElemBodyName[5], "BOARD_T_WIRE");
  EXPECT_EQ(t.ElemBodyName[8], "BOARD_B_POUR");
  EXPECT_EQ(t.ElemBodyName[16], "BOARD_B_COMP");
  EXPECT_EQ(t.ElemBodyName[17], "BOARD_HOLES");
  Load().EcadFileName = "Other.pcb";
  FillLayerBodyNames();
  EXPECT_EQ(t.ElemBodyName[9], "OTHER_T_POLY");
}

class ThicknessUnitsTest : public DecimalSignTest {};

TEST_P(ThicknessUnitsTest, DerivesMicrometresCentimetresMetresAndMil) {
  const struct {
    const char* mm;
    const char* um;
    const char* cm;
    const char* m;
    const char* mil;
  } cases[] = {{"1,5", "1500,0", "0,15", "0,0015", "59,06"},
               {"1.5", "1500,0", "0,15", "0,0015", "59,06"},
               {"0,035", "35,0", "0,0035", "0,000035", "1,38"},
               {"", "0,0", "0,0", "0,0", "0,0"},
               {"abc", "0,0", "0,0", "0,0", "0,0"}};
  for (const auto& c : cases) {
    ThicknessTable t;
    t[1][3] = QString::fromUtf8(c.mm);
    FillThicknessUnitsRow(t, 3);
    EXPECT_EQ(t[0][3], L(c.um)) << c.mm;
    EXPECT_EQ(t[1][3], QString::fromUtf8(c.mm)) << "the mm column is not rewritten";
    EXPECT_EQ(t[2][3], L(c.cm)) << c.mm;
    EXPECT_EQ(t[3][3], L(c.m)) << c.mm;
    EXPECT_EQ(t[4][3], L(c.mil)) << c.mm;
    EXPECT_EQ(t[0][2], "") << "other rows stay as they are";
  }
}

TEST_P(ThicknessUnitsTest, ARowOutsideTheTableIsAnErrorOfTheCaller) {
  ThicknessTable t;
  EXPECT_THROW(FillThicknessUnitsRow(t, 20), std::out_of_range);
  EXPECT_THROW(FillThicknessUnitsRow(t, -1), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(BothDecimalSigns, ThicknessUnitsTest, ::testing::Values(",", "."));

}  // namespace
