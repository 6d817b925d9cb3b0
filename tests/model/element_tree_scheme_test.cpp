#include "model/element_tree_scheme.h"

#include <gtest/gtest.h>

#include "model/entity_builders.h"
#include "shell/app_state.h"
#include "shell/color_by_height.h"
#include "shell/settings.h"

namespace {

struct IconCase {
  const char* refDes;
  const char* key;
};

class IconByRefDesTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconByRefDesTest, GivesTheFirstClassFollowedByADigit) {
  EXPECT_EQ(IconByRefDes(QString::fromUtf8(GetParam().refDes)), QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Designators, IconByRefDesTest,
                         ::testing::Values(IconCase{"R12", "R"}, IconCase{"VD3", "VD"},
                                           IconCase{"XS2", "XS"}, IconCase{"DA1", "DA"},
                                           IconCase{"DD1", "DD"}, IconCase{"A1R5", "A"},
                                           IconCase{"2R5", "R"}, IconCase{"X", "Empty"},
                                           IconCase{"", "Empty"}, IconCase{"r1", "Empty"},
                                           IconCase{"RK1", "Empty"}));

struct PadCase {
  const char *x, *y;
  bool circle, via, hole;
  const char* key;
};

class PadIconKeyTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadIconKeyTest, BuildsTheKeyFromKindShapeAspectAndHole) {
  const PadCase& c = GetParam();
  EXPECT_EQ(PadIconKey(QString::fromLatin1(c.x), QString::fromLatin1(c.y), c.circle, c.via, c.hole),
            QString::fromLatin1(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Pads, PadIconKeyTest,
    ::testing::Values(PadCase{"1.500", "0.800", false, false, true, "CPadRectHHole"},
                      PadCase{"0.800", "1.500", false, false, false, "CPadRectV"},
                      PadCase{"1.000", "1.000", false, false, false, "CPadRect"},
                      PadCase{"1.000", "1.000", true, false, false, "CPadCirc"},
                      PadCase{"0.600", "0.600", true, true, true, "VPadCircHole"},
                      PadCase{"1.000", "0.500", true, false, false, "CPadCircH"},
                      PadCase{"0.500", "1.000", false, true, true, "VPadRectVHole"},
                      // Equal in single precision: no aspect letter.
                      PadCase{"1.0000000001", "1", false, false, false, "CPadRect"}));

TEST(EntityNodeTextTest, RightAlignsTheNumberAndPicksThePictureByKind) {
  QString image = QStringLiteral("none");
  const auto line = LineEntity(0, 0, 1, 0);
  const auto arc = ArcEntity(0, 0, 1, 0, 1);
  const auto circle = CircleEntity(0, 0, 1);
  const QString a = QStringLiteral("A"), l = QStringLiteral("L"), c = QStringLiteral("C"),
                o = QStringLiteral("O");
  EXPECT_EQ(EntityNodeText(*line, 5, image, a, l, c), QStringLiteral("   5 "));
  EXPECT_EQ(image, l);
  EXPECT_EQ(EntityNodeText(*arc, 42, image, a, l, c), QStringLiteral("  42 "));
  EXPECT_EQ(image, a);
  EXPECT_EQ(EntityNodeText(*circle, 123, image, a, l, c, o), QStringLiteral(" 123 "));
  EXPECT_EQ(image, c);
  circle->LoopNumber = 2;  // a circle of a cut-out
  EXPECT_EQ(EntityNodeText(*circle, 1000, image, a, l, c, o), QStringLiteral("1000 "));
  EXPECT_EQ(image, o);
  auto text = LineEntity(0, 0, 1, 0);
  text->Text = QStringLiteral("T");
  image = QStringLiteral("kept");
  EXPECT_EQ(EntityNodeText(*text, 1, image, a, l, c), QString());
  EXPECT_EQ(image, QStringLiteral("kept"));
}

TEST(NodeTextsTest, QuoteTextsAndFormatPadsHolesAndCutouts) {
  EXPECT_EQ(QuotedText(QStringLiteral("  VCC\r\n  rail   5V ")), QStringLiteral("\"VCC rail 5V\""));
  // Lines as Altium separates them, or by a bare LF: one line in the tree as well.
  EXPECT_EQ(QuotedText(QStringLiteral("GND\n\r\x01SCL\nSDA")), QStringLiteral("\"GND SCL SDA\""));

  clsComponentPCB pad;
  pad.PadLenX0 = 1.5;
  pad.PadLenY0 = 0.8;
  EXPECT_EQ(PadNodeText(QStringLiteral("1"), pad), QStringLiteral("    1   1.500 x 0.800"));
  EXPECT_EQ(PadNodeText(QStringLiteral("1234"), pad), QStringLiteral(" 1234   1.500 x 0.800"));
  EXPECT_EQ(PadNodeText(QStringLiteral("A1234B"), pad), QStringLiteral("A1234B   1.500 x 0.800"));
  EXPECT_EQ(PadNodeText(QString(), pad), QStringLiteral("        1.500 x 0.800"));
  pad.IsCircle = true;
  pad.Radius = 0.4;
  EXPECT_EQ(PadNodeText(QStringLiteral("2"), pad), QStringLiteral("    2   ") + pad.DiamStr());

  HoleRow row;
  row[HoleField::Diameter] = QStringLiteral("0.8");
  row[HoleField::X] = QStringLiteral("12.345");
  row[HoleField::Y] = QStringLiteral("6.789");
  EXPECT_EQ(HoleNodeText(row), QStringLiteral("0.800  x:12.345  y:6.789"));

  EXPECT_EQ(CutoutContourText(7), QStringLiteral("Вырез  7"));
  EXPECT_EQ(CutoutContourText(12), QStringLiteral("Вырез 12"));
  EXPECT_EQ(GroupCaptionWithCount(QStringLiteral("Top КПК"), 212),
            QStringLiteral("Top КПК  (212)"));
}

TEST(NodeTextsTest, HoleTextUsesTheLocaleDecimalSign) {
  App().DecimalSign = QStringLiteral(",");
  HoleRow row;
  row[HoleField::Diameter] = QStringLiteral("0,8");
  row[HoleField::X] = QStringLiteral("1,5");
  row[HoleField::Y] = QStringLiteral("2");
  EXPECT_EQ(HoleNodeText(row), QStringLiteral("0,800  x:1,500  y:2,000"));
}

TEST(ComponentTextsTest, HeightTextAndListCellsFollowTheirRules) {
  clsComponentPCB c;
  c.SetIsComp(true);
  c.CompType = QStringLiteral("0805");
  c.GraphicName = QStringLiteral("C0805");
  c.SetHeight(2.5);
  c.HeightTotal = 4;
  EXPECT_EQ(ComponentHeightText(c), QStringLiteral(" 2.500/4.000"));
  EXPECT_EQ(ComponentTypeNodeText(c), QStringLiteral(" 2.500/4.000   0805"));
  c.SetHeight(12.5);
  c.HeightTotal = 12.5;
  EXPECT_EQ(ComponentHeightText(c), QStringLiteral("12.500"));

  c.SetHeight(2.5);
  c.HeightTotal = 2.5;
  c.AreaDef = 3.456;
  c.Value = QStringLiteral("10k");
  c.PartNumber = QStringLiteral("PN1");
  c.Naimenovanie = QStringLiteral("Резистор");
  c.ModelID = QStringLiteral("M7");
  EXPECT_EQ(ComponentListCells(c, QStringLiteral("Top"), QStringLiteral("r.sldprt")),
            QStringList({"Top", "0805", "C0805", " 2.500", "-", "-", "3.46", "-", "r.sldprt", "10k",
                         "PN1", QStringLiteral("Резистор"), "M7"}));
  c.HeightTotal = 3;
  c.Offset = -0.5;
  c.Area = 2;
  c.Mass = 0.125;
  const QStringList cells = ComponentListCells(c, QStringLiteral("Bottom"), QString());
  EXPECT_EQ(cells[4], QStringLiteral("3.000"));
  EXPECT_EQ(cells[5], QStringLiteral("-0.500"));
  EXPECT_EQ(cells[6], QStringLiteral("2.00"));
  EXPECT_EQ(cells[7], QStringLiteral("0.13"));
}

TEST(ComponentTextsTest, RowColourIsTheOwnColourOrTheHeightColour) {
  Settings().ColorSchema = 1;
  clsComponentPCB c;
  c.SetHeight(3);
  quint8 r = 0, g = 0, b = 0;
  const qint32 byHeight = ColorByHeight(3, r, g, b);
  EXPECT_EQ(ComponentRowColor(c), byHeight);
  c.Color = QStringLiteral("255");
  EXPECT_EQ(ComponentRowColor(c), 255);
  // A colour that is not a number colours by height instead of ending the fill.
  c.Color = QStringLiteral("red");
  EXPECT_EQ(ComponentRowColor(c), byHeight);
}

TEST(IsPrintedComponentRefTest, NeedsAComponentGroupKeyAndAPrintedComponentAtTheTag) {
  BoardModel b;
  auto mounted = std::make_shared<clsComponentPCB>();
  mounted->SetIsComp(true);
  mounted->SetHeight(1);
  auto printed = std::make_shared<clsComponentPCB>();
  printed->SetIsComp(true);
  printed->SetIsPrintedComponent(true);
  b.CompsTop = {mounted, printed};
  b.CompsBot = {printed};
  const QString top = QStringLiteral("Top компоненты 9"),
                bot = QStringLiteral("Bottom компоненты 9");
  EXPECT_FALSE(IsPrintedComponentRef(top, QStringLiteral("0"), b));
  EXPECT_TRUE(IsPrintedComponentRef(top, QStringLiteral("1"), b));
  EXPECT_TRUE(IsPrintedComponentRef(bot, QStringLiteral("0"), b));
  EXPECT_FALSE(IsPrintedComponentRef(bot, QStringLiteral("1"), b));  // beyond the array
  EXPECT_FALSE(IsPrintedComponentRef(top, QString(), b));
  EXPECT_FALSE(IsPrintedComponentRef(QStringLiteral("Top КПК 9"), QStringLiteral("1"), b));
}

TEST(ElementGroupsTest, KeysAreUniqueAndHoleGroupsUseTheirCaption) {
  QStringList keys;
  for (const ElementGroup& g : ElementGroups()) {
    EXPECT_FALSE(keys.contains(g.groupKey));
    keys << g.groupKey;
  }
  for (int i = 17; i <= 19; ++i) {
    EXPECT_EQ(ElementGroups()[i].groupKey, ElementGroups()[i].caption);
    EXPECT_EQ(ElementGroups()[i].keyPrefix, ElementGroups()[i].caption);
  }
}

}  // namespace
