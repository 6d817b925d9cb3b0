// What the export dialog decides without a window: counters, row states, thickness texts,
// placement halves, one-file counts, tab keys and the MCAD and action texts.

#include "mcad/exec_dialog.h"

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "mcad/mcad_fixture.h"
#include "model/entity.h"
#include "model/polygon.h"

namespace {

EntityPtr Ent(bool checked = true) {
  auto e = std::make_shared<clsEntity>();
  e->Checked = checked;
  return e;
}

ComponentPtr Pad(bool checked = true) {
  auto c = std::make_shared<clsComponentPCB>();
  c->Checked = checked;
  return c;
}

PolygonPtr Poly(bool checked, double lineWidth, EntityArray contour) {
  auto p = std::make_shared<clsPolygon>();
  p->Checked = checked;
  p->LineWidth = lineWidth;
  p->SetPolyLAC(contour);
  return p;
}

HoleRow Hole(const QString& diameter) {
  HoleRow row;
  row[HoleField::Diameter] = diameter;
  return row;
}

using ExecDialogTest = McadTest;

TEST_F(ExecDialogTest, CountersCountRecordsAndTheCheckedOnes) {
  int checked = -1, total = -1;
  EXPECT_FALSE(EntityIsExist({}, checked, total));
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(EntityIsExist({Ent(), nullptr, Ent(false), Ent()}, checked, total));
  EXPECT_EQ(checked, 2);
  EXPECT_EQ(total, 3);
  EXPECT_FALSE(CompsIsExist({Pad(false), Pad(false)}, checked, total));
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(total, 2);
  // A stroked polygon counts its contour as well; a filled one only itself.
  EXPECT_TRUE(PolysIsExist({Poly(true, 0.2, {Ent(), Ent(false)}), Poly(false, 0, {Ent(), Ent()})},
                           checked, total));
  EXPECT_EQ(checked, 2);
  EXPECT_EQ(total, 4);
  EXPECT_FALSE(PolysIsExist({Poly(false, 0.2, {nullptr, Ent()})}, checked, total));
  EXPECT_EQ(total, 1);
  // Components with checked silk.
  auto withSilk = Pad();
  withSilk->SetSilkLAC({Ent(false), Ent()});
  auto uncheckedSilk = Pad();
  uncheckedSilk->SetSilkLAC({Ent(false)});
  EXPECT_TRUE(CompSilkIsExist({withSilk, uncheckedSilk, Pad()}, checked, total));
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(CheckedHoleRows({}), 0);
  EXPECT_EQ(CheckedHoleRows({Hole(QString()), Hole("1")}), 0);
  EXPECT_EQ(CheckedHoleRows({Hole("0,8"), Hole("1")}), 2);
}

TEST_F(ExecDialogTest, CountCaptionsShowTheTotalOnlyWhenThereIsOne) {
  EXPECT_EQ(ElemCountCaption(3, 12), "3/12");
  EXPECT_EQ(ElemCountCaption(0, 0), "0");
  EXPECT_EQ(ElemCountCaption(0, 5), "0/5");
  EXPECT_EQ(ElemCountCaption(7, 0), "7");
}

TEST_F(ExecDialogTest, RowsFollowTheBoardAndTheAction) {
  BoardModel b;
  b.BoardLAC = {Ent(), Ent()};
  b.CPadsTop = {Pad(false), Pad(false)};  // all unchecked in the tree
  b.WiresBot = {Ent()};
  b.CompsTop = {Pad()};
  b.CompsBot = {};
  auto silky = Pad();
  silky->SetSilkLAC({Ent()});
  b.CompsBot = {silky};
  b.SilkBot = {};
  b.ViaHolesChecked = {Hole("0,3"), Hole("0,3"), Hole("0,4")};
  b.PinHolesChecked = {Hole(QString())};

  const auto board = PlateAndCompsRows(b, false, false, false);
  EXPECT_TRUE(board[0].enabled);
  EXPECT_EQ(ElemCountCaption(board[0].checked, board[0].total), "2/2");
  EXPECT_FALSE(board[1].enabled);
  EXPECT_EQ(ElemCountCaption(board[1].checked, board[1].total), "0/2");
  EXPECT_FALSE(board[2].enabled);
  EXPECT_EQ(ElemCountCaption(board[2].checked, board[2].total), "0");
  EXPECT_TRUE(board[6].enabled);
  // Bottom silk usable through the component's silk; the label counts the free silk.
  EXPECT_TRUE(board[14].enabled);
  EXPECT_EQ(ElemCountCaption(board[14].checked, board[14].total), "0");
  EXPECT_FALSE(board[13].enabled);
  EXPECT_TRUE(board[18].enabled);
  EXPECT_EQ(ElemCountCaption(board[18].checked, board[18].total), "3");
  EXPECT_FALSE(board[17].enabled);
  EXPECT_TRUE(board[15].enabled);
  EXPECT_TRUE(board[16].enabled);

  // Components only: only the component rows.
  const auto comps = PlateAndCompsRows(b, true, false, false);
  for (int i = 0; i < kElementCount; ++i) EXPECT_EQ(comps[i].enabled, i == 15 || i == 16) << i;
  // Notes or mounting views: no row.
  for (const auto& rows :
       {PlateAndCompsRows(b, false, true, false), PlateAndCompsRows(b, false, false, true)})
    for (int i = 0; i < kElementCount; ++i) EXPECT_FALSE(rows[i].enabled) << i;
}

TEST_F(ExecDialogTest, ThicknessTextsInMicrometresAndMillimetres) {
  struct Case {
    int element;
    const char* mm;
    const char* caption;
    const char* tip;
  };
  App().DecimalSign = QStringLiteral(",");
  const Case cases[] = {
      {1, "0,035", "35", "35 мкм"},
      {11, "0,02", "20", "20 мкм"},
      {5, "1,5", "1500", "1,500 мм"},
      {17, "0,025", "25", "Толщина металлизации 25 мкм"},
      {18, "1", "1000", "Толщина металлизации 1,000 мм"},
      {19, "0", "0", "Без металлизации"},
      {3, "0", "0", "Толщина не задана"},
      {7, "0,0175", "17,5", "17,5 мкм"},
  };
  for (const Case& c : cases) {
    const ThicknessTexts t = LayerThicknessTexts(c.element, QString::fromUtf8(c.mm));
    EXPECT_EQ(t.caption, QString::fromUtf8(c.caption)) << c.element << " " << c.mm;
    EXPECT_EQ(t.toolTip, QString::fromUtf8(c.tip)) << c.element << " " << c.mm;
  }
  App().DecimalSign = QStringLiteral(".");
  EXPECT_EQ(LayerThicknessTexts(5, QStringLiteral("1.5")).toolTip, "1.500 мм");
  EXPECT_EQ(BoardThicknessTexts(QStringLiteral("1,5")).caption, "1,5 мм");
  // At most 15 significant digits: no binary noise in the caption.
  EXPECT_EQ(LayerThicknessTexts(9, QStringLiteral("0.1")).caption, "100");
}

TEST_F(ExecDialogTest, CopperIsOfOneThicknessWhenEveryEnabledButtonAgrees) {
  std::array<QString, kElementCount> captions;
  std::array<bool, kElementCount> enabled{};
  for (int i = 1; i <= 10; ++i) captions[i] = QStringLiteral("35");
  EXPECT_TRUE(CopperEqualThick(captions, enabled));  // none enabled
  enabled.fill(true);
  EXPECT_TRUE(CopperEqualThick(captions, enabled));
  captions[1] = QStringLiteral("18");  // a difference on row 1 counts like any other
  EXPECT_FALSE(CopperEqualThick(captions, enabled));
  enabled[1] = false;
  EXPECT_TRUE(CopperEqualThick(captions, enabled));
  captions[10] = QStringLiteral("18");
  EXPECT_FALSE(CopperEqualThick(captions, enabled));
}

TEST_F(ExecDialogTest, PlacementHalvesByRowSide) {
  struct Case {
    int element;
    const char* stored;
    bool loading;
    double y;
    const char* value;
    bool atTop;
  };
  const Case cases[] = {
      // Shown while loading.
      {1, "0", true, 0, "0", false},
      {1, "1", true, 0, "1", true},
      {2, "0", true, 0, "0", true},
      {2, "1", true, 0, "1", false},
      {3, "x", true, 0, "0", false},
      // Clicks in a label 750 twips high: the middle counts as the lower half.
      {1, "0", false, 100, "1", true},
      {1, "1", false, 375, "0", false},
      {1, "1", false, 374, "1", true},
      {2, "0", false, 100, "0", true},
      {2, "0", false, 700, "1", false},
      {16, "0", false, 375, "1", false},
  };
  for (const Case& c : cases) {
    const ExtrudePlacement p =
        PlaceElement(c.element, QString::fromUtf8(c.stored), c.loading, c.y, 750);
    EXPECT_EQ(p.value, QString::fromUtf8(c.value)) << c.element << " " << c.y;
    EXPECT_EQ(p.atTop, c.atTop) << c.element << " " << c.y;
    EXPECT_EQ(p.toolTip, p.value == "1" ? QStringLiteral("Вырастить на основании ПП")
                                        : QStringLiteral("Вырастить в отдельном файле"));
  }
}

TEST_F(ExecDialogTest, OneFileCountsTakeLoadedChosenRowsInTheirOwnFiles) {
  std::array<bool, kElementCount> on{};
  for (int i : {1, 3, 11, 13, 2, 12}) {
    on[i] = true;
    Load().ElemLoaded[i] = true;
    Load().ElemChecked[i] = true;
    Settings().ElemExtrudePlace[i] = QStringLiteral("1");
  }
  OneFileCounts n = CountOneFileRows(Load(), Settings(), on, false);
  EXPECT_EQ(n.top, 4);
  EXPECT_EQ(n.bot, 2);
  n = CountOneFileRows(Load(), Settings(), on,
                       true);  // copper in one component: masks and silk only
  EXPECT_EQ(n.top, 2);
  EXPECT_EQ(n.bot, 1);
  Load().ElemLoaded[13] = false;
  Settings().ElemExtrudePlace[11] = QStringLiteral("0");
  on[2] = false;
  n = CountOneFileRows(Load(), Settings(), on, false);
  EXPECT_EQ(n.top, 2);
  EXPECT_EQ(n.bot, 1);
}

TEST_F(ExecDialogTest, TabIconKeys) {
  std::array<bool, kElementCount> on{};
  EXPECT_EQ(PlateTabKey(on), "Plate");
  on[0] = true;
  EXPECT_EQ(PlateTabKey(on), "PlateSub");
  on[13] = true;
  EXPECT_EQ(PlateTabKey(on), "PlateSubTop");
  on[2] = true;
  on[0] = false;
  EXPECT_EQ(PlateTabKey(on), "PlateTopBot");
  on = {};
  on[17] = on[15] = true;  // holes and components leave the board tab alone
  EXPECT_EQ(PlateTabKey(on), "Plate");
  EXPECT_EQ(CompsTabKey(true, true), "comps");
  EXPECT_EQ(CompsTabKey(true, false), "compsTop");
  EXPECT_EQ(CompsTabKey(false, true), "compsBot");
  EXPECT_EQ(CompsTabKey(false, false), "compsdis");
  EXPECT_EQ(AttrsTabKey(true), "attrs");
  EXPECT_EQ(AttrsTabKey(false), "attrsdis");
}

TEST_F(ExecDialogTest, McadAndActionTexts) {
  EXPECT_EQ(ExecCaption(2), "Выполнить SolidWorks");
  EXPECT_EQ(ExecCaption(0), "Выполнить Autodesk Inventor");
  EXPECT_EQ(TemplatesTabCaption(1), "&Шаблоны CATIA");
  EXPECT_EQ(McadOptionCaption(3), QString());
  EXPECT_EQ(TemplateKey(2, 0), "LastMCADTemplate20");
  EXPECT_EQ(ActionCaption(2), "Создать\nновую\nсборку");
  EXPECT_EQ(ActionCaption(5), "Нанести\nна вид чертежа\nБПО");
  for (int k = 0; k < 7; ++k) {
    EXPECT_TRUE(ActionOfferedFor(k, true)) << k;
    EXPECT_EQ(ActionOfferedFor(k, false), k != 1 && k != 5 && k != 6) << k;
  }
  EXPECT_EQ(TabsOfAction(0).execTab, 1);
  EXPECT_EQ(TabsOfAction(4).modelsTab, 2);
  EXPECT_EQ(TabsOfAction(6).execTab, 2);
  EXPECT_EQ(TabsOfAction(2).modelsTab, 0);
}

TEST_F(ExecDialogTest, ClearanceItemsUseTheLocaleAndUnknownTextsPickTheFirst) {
  App().DecimalSign = QStringLiteral(",");
  const QStringList items = ClearanceItems();
  ASSERT_EQ(items.size(), 21);
  EXPECT_EQ(items.front(), "0,00");
  EXPECT_EQ(items[2], "0,10");
  EXPECT_EQ(items.back(), "1,00");
  EXPECT_EQ(ClearanceIndex(QStringLiteral("0,10")), 2);
  EXPECT_EQ(ClearanceIndex(QStringLiteral("0")), 0);
  App().DecimalSign = QStringLiteral(".");
  EXPECT_EQ(ClearanceIndex(QStringLiteral("0,10")), 0);
  EXPECT_EQ(ClearanceIndex(QStringLiteral("0.10")), 2);
}

TEST_F(ExecDialogTest, SliderPositionsOfCoefficients) {
  EXPECT_EQ(CoefToSliderPos(2), 1);
  EXPECT_EQ(CoefToSliderPos(1.5), 1);
  EXPECT_EQ(CoefToSliderPos(1.4), 2);
  EXPECT_EQ(CoefToSliderPos(0.5), 11);
  EXPECT_EQ(CoefToSliderPos(0.15), 15);
  EXPECT_EQ(CoefToSliderPos(0.2), 14);
}

TEST_F(ExecDialogTest, ThicknessOpenerIsADoubleUntilOneIsInstalled) {
  ThicknessRequest request;
  request.ThickIndex = 4;
  OpenThicknessDialog(request);  // nothing installed: nothing happens
  QStringList opened;
  InstallThicknessOpener([&](const ThicknessRequest& r) { opened << r.RegKey; });
  request.RegKey = QStringLiteral("Thicknesses4");
  OpenThicknessDialog(request);
  InstallThicknessOpener({});
  OpenThicknessDialog(request);
  EXPECT_EQ(opened, QStringList{QStringLiteral("Thicknesses4")});
  EXPECT_EQ(ThicknessDialogTitle(4), "Толщина Bottom КППО");
  EXPECT_EQ(ThicknessDialogTitle(15), QString());
}

}  // namespace
