// The export dialog offscreen: its load from the settings store, the MCAD and action choice,
// the element grid and the snapshot the export reads, with the settings double's write log and
// a recording host in place of the main window, the library and the load dialog.

#include "ui/mcad/frm_exec.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <stdexcept>

#include "common/test_support.h"
#include "library/model_library.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/main/job_windows.h"
#include "ui/mcad/exec_dialog_fixture.h"
#include "ui/shell/control_helpers.h"

namespace {

// A host whose first call fails, as a main window gone while the dialog loads.
class FailingHost : public RecordingExecHost {
 public:
  void SetEditMcadEnabled(int, bool) override { throw std::runtime_error("нет окна"); }
};

class FrmExecTest : public ExecDialogTest {
 protected:
  void SetUp() override {
    ExecDialogTest::SetUp();
    Board().BoardLAC = {Ent(), Ent()};
    Board().CPadsTop = {Comp(), Comp(false), Comp()};
    Board().CPadsBot = {Comp()};
    Board().WiresTop = {Ent()};
    Board().SilkTop = {Ent(), Ent(false)};
    Board().CompsTop = {Comp(), Comp()};
    Board().CompsBot = {Comp()};
    auto pour = std::make_shared<clsPolygon>();
    Board().PoursTop = {pour};
    HoleRow via;
    via[HoleField::Diameter] = QStringLiteral("0,3");
    Board().ViaHolesChecked = {via, via};
  }
};

TEST_F(FrmExecTest, OpensWithItsLayoutAndStoredChoicesAndOpeningThenClosingStoresNothing) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  Store(QStringLiteral("WhatToDo"), QStringLiteral("2"));
  Store(QStringLiteral("ElemChecked0"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked5"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked15"), QStringLiteral("1"));
  Store(QStringLiteral("LastMCADTemplate20"), QStringLiteral("/t/part.prtdot"));
  Store(QStringLiteral("3DFontSizeMax"), QStringLiteral("7.5"));
  Store(QStringLiteral("DrawAsseScaleLast"), QStringLiteral("2,5 : 1"));
  Store(QStringLiteral("CreateDrawingAssebmbly"), QStringLiteral("1"));
  frmExec* w = Open();
  EXPECT_FALSE(w->LoadFailed());
  EXPECT_FALSE(w->DialogLoading);
  EXPECT_EQ(w->size(), QSize(frmExec::kWidthTwips / 15, frmExec::kHeightTwips / 15));
  EXPECT_EQ(w->windowTitle(), "Выполнить SolidWorks");
  EXPECT_EQ(w->lblVersion->text(), "Версия файла " + App().AppVersion);
  EXPECT_EQ(w->tsExec->tabText(2), "&Шаблоны SolidWorks");
  EXPECT_EQ(w->tsExec->tabToolTip(0), "Работа с моделями");
  EXPECT_EQ(w->tsModels->tabToolTip(1), "Парметры выращивания и вставки компонентов");
  EXPECT_TRUE(w->optMCAD[2]->isChecked());
  EXPECT_TRUE(w->optAct[2]->isChecked());
  EXPECT_EQ(w->optAct[2]->text(), "Создать\nновую\nсборку");
  EXPECT_TRUE(w->optAct[2]->font().bold());
  EXPECT_EQ(BackColorOf(w->optAct[2]), ExecColor::Window);
  EXPECT_EQ(BackColorOf(w->optAct[0]), ExecColor::ButtonFace);
  EXPECT_TRUE(w->chkElemExec[0]->isChecked());
  EXPECT_TRUE(w->chkElemExec[5]->isChecked());
  EXPECT_FALSE(w->chkElemExec[6]->isChecked());
  EXPECT_EQ(w->cboTmpl[0]->currentText(), "/t/part.prtdot");
  EXPECT_EQ(w->cboTmpl[1]->count(), 0);
  EXPECT_EQ(w->cbo3DFontSizeMax->currentText(), "7,5");
  EXPECT_EQ(w->cbo3DFontSizeMin->currentText(), "1,0");
  EXPECT_EQ(w->cboDrawAsseScale->currentText(), "2,5 : 1");
  EXPECT_FALSE(w->chkCreateDrawPlate->isChecked());
  EXPECT_TRUE(w->chkCreateDrawAsse->isChecked());
  EXPECT_EQ(w->cboDrawPlateScale->count(), 8);
  EXPECT_EQ(w->cboAttrFontSize->currentText(), "2,5");
  EXPECT_EQ(w->cbOccuName->count(), 6);
  EXPECT_EQ(w->cbOccuName->itemText(5), "\"НАИМЕНОВАНИЕ\" компонента ECAD");
  EXPECT_EQ(w->cbAttrPnum->itemText(3), "\"ComponentModelID\" компонента ECAD");
  EXPECT_TRUE(w->chkExcludeFromBOM->isChecked());
  EXPECT_EQ(w->cb2DAttrFromLayer->count(), 2);
  EXPECT_TRUE(w->optOnActSheet->isChecked());
  EXPECT_EQ(w->cmdThick[0]->text(), "1,500 мм");
  EXPECT_EQ(w->txtPlateThick->text(), "1,500");
  EXPECT_FALSE(w->cmdDef->isEnabled());
  EXPECT_EQ(w->cmdDef->toolTip(), "1,500");
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_FALSE(host.calls.contains("LibrUpdate()"));

  w->cmdCancel_Click();
  EXPECT_TRUE(Jobs().ExportCancelled);
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_FALSE(host.calls.contains("LibrUpdate()"));
}

TEST_F(FrmExecTest, AStoredSystemOutsideTheThreeSelectsNone) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("5"));
  frmExec* w = Open();
  EXPECT_EQ(w->CheckedMcad(), -1);
  EXPECT_EQ(w->windowTitle(), "Выполнить   ");
  EXPECT_EQ(w->Snapshot().mcad, -1);
}

TEST_F(FrmExecTest, ChoosingASystemRenamesTheDialogStoresItAndRescansTheLibrary) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  Store(QStringLiteral("WhatToDo"), QStringLiteral("5"));
  Store(QStringLiteral("LastMCADTemplate14"), QStringLiteral("/t/asm.CATDrawing"));
  frmExec* w = Open();
  EXPECT_TRUE(host.calls.contains("SetMcadToEcadCaption(Solid&Works -> )"));
  EXPECT_TRUE(host.calls.contains("SetToolButtonTip(tomcad, P-CAD PCB -> Solid&Works)"));
  EXPECT_TRUE(host.calls.contains("SetToolButtonTip(toecad, Solid&Works -> P-CAD PCB)"));
  EXPECT_FALSE(w->cbOccuRef->isHidden());
  EXPECT_FALSE(w->lblOnlySW[0]->isHidden());
  host.calls.clear();

  w->optMCAD[1]->setChecked(true);
  EXPECT_EQ(w->windowTitle(), "Выполнить CATIA");
  EXPECT_EQ(w->tsExec->tabText(2), "&Шаблоны CATIA");
  EXPECT_EQ(w->cboTmpl[4]->currentText(), "/t/asm.CATDrawing");
  EXPECT_EQ(w->cboTmpl[0]->count(), 0);
  EXPECT_EQ(Library().McadSelected, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(Stored("LastMCAD"), "1");
  EXPECT_EQ(Settings().McadIndex, "1");
  EXPECT_EQ(host.calls, (QStringList{"SetEditMcadEnabled(0, 0)", "SetEditMcadEnabled(1, 1)",
                                     "SetMcadToEcadCaption(&CATIA -> )",
                                     "SetToolButtonTip(tomcad, P-CAD PCB -> &CATIA)",
                                     "SetToolButtonTip(toecad, &CATIA -> P-CAD PCB)",
                                     "SetEditMcadEnabled(2, 0)", "LibrUpdate()"}));
  EXPECT_TRUE(w->optMCAD[1]->font().bold());
  EXPECT_FALSE(w->optMCAD[2]->font().bold());
  // Actions 1, 5 and 6 are not offered; the chosen 5 stays selected but does not run.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(w->optAct[k]->isEnabled(), k != 1 && k != 5 && k != 6);
  EXPECT_TRUE(w->optAct[5]->isChecked());
  EXPECT_EQ(w->Snapshot().action, -1);
  Doubles().messages->shown.clear();
  w->cmdExecute_Click();
  EXPECT_EQ(ShownMessages(), QStringList{"Не выбрано что выполнить"});
  // SolidWorks-only controls hidden for CATIA and Inventor.
  EXPECT_TRUE(w->cbOccuRef->isHidden());
  EXPECT_TRUE(w->txtAttrUserName->isHidden());
  EXPECT_TRUE(w->lblEqual[1]->isHidden());
  w->optMCAD[0]->setChecked(true);
  EXPECT_TRUE(w->cbAttrUserValue->isHidden());
  EXPECT_TRUE(w->optAct[5]->isEnabled());
  EXPECT_EQ(w->Snapshot().action, 5);
}

TEST_F(FrmExecTest, ActionsSelectTheirTabsAndAreStored) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  frmExec* w = Open();
  struct Case {
    int action;
    int execTab;
    int modelsTab;
  };
  const Case cases[] = {{3, 0, 1}, {5, 1, 1}, {0, 0, 1}, {4, 0, 1}, {6, 1, 1}};
  for (const Case& c : cases) {
    w->tsModels->setCurrentIndex(0);
    w->optAct[c.action]->setChecked(true);
    EXPECT_EQ(w->tsExec->currentIndex(), c.execTab) << c.action;
    EXPECT_FALSE(w->fraExec[c.execTab + 1]->isHidden()) << c.action;
    if (c.action == 3 || c.action == 4) {
      EXPECT_EQ(w->tsModels->currentIndex(), c.modelsTab);
    }
    EXPECT_EQ(Stored("WhatToDo"), QString::number(c.action));
    EXPECT_EQ(w->opt.WhatToDo, QString::number(c.action));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(w->optAct[k]->font().bold(), k == c.action);
  }
}

TEST_F(FrmExecTest, RowsShowWhatTheBoardHoldsForEachAction) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("0"));
  frmExec* w = Open();
  EXPECT_EQ(w->lblElemCount[0]->text(), "2/2");
  EXPECT_EQ(w->lblElemCount[1]->text(), "2/3");
  EXPECT_EQ(w->lblElemCount[13]->text(), "1/2");
  EXPECT_EQ(w->lblElemCount[18]->text(), "2");
  EXPECT_EQ(w->lblElemCount[15]->text(), "2/2");
  EXPECT_TRUE(w->chkElemExec[5]->isEnabled());
  // An array that holds nothing: 0 and a hidden, disabled row.
  EXPECT_EQ(w->lblElemCount[6]->text(), "0");
  EXPECT_FALSE(w->chkElemExec[6]->isEnabled());
  EXPECT_TRUE(w->chkElemExec[6]->isHidden());
  EXPECT_FALSE(w->lblElemName[6]->isEnabled());
  // Holes without checked rows.
  EXPECT_FALSE(w->chkElemExec[17]->isEnabled());
  EXPECT_TRUE(w->chkElemExec[18]->isEnabled());

  w->optAct[3]->setChecked(true);
  for (int i = 0; i < kElementCount; ++i)
    EXPECT_EQ(w->chkElemExec[i]->isEnabled(), i == 15 || i == 16) << i;
  for (int i = 0; i <= 2; ++i) {
    EXPECT_FALSE(w->cmdThick[i]->isHidden()) << i;
    EXPECT_TRUE(w->cmdThick[i]->isEnabled()) << i;
  }
  EXPECT_TRUE(w->cmdCompSubstrate->isEnabled());
  w->optAct[6]->setChecked(true);
  for (int i = 0; i < kElementCount; ++i) EXPECT_FALSE(w->chkElemExec[i]->isEnabled()) << i;
  EXPECT_FALSE(w->cmdCompSubstrate->isEnabled());
  EXPECT_EQ(BackColorOf(w->cmdCompSubstrate), ExecColor::ButtonFace);
  EXPECT_FALSE(w->fraCopper->isEnabled());
}

TEST_F(FrmExecTest, ARowClickStoresItsElementAndRefreshesItsRow) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  frmExec* w = Open();
  ASSERT_FALSE(w->chkElemExec[7]->isChecked());
  EXPECT_TRUE(w->chkColor[7]->isHidden());
  EXPECT_TRUE(w->cboClearance[7]->isHidden());
  w->chkElemExec[7]->setChecked(true);
  EXPECT_EQ(Stored("ElemChecked7"), "1");
  EXPECT_TRUE(Load().ElemChecked[7]);
  EXPECT_FALSE(w->chkColor[7]->isHidden());
  EXPECT_FALSE(w->lblExtrPlace[7]->isHidden());
  EXPECT_FALSE(w->cmdThick[7]->isHidden());
  EXPECT_EQ(ForeColorOf(w->lblElemCount[7]), ExecColor::WindowText);
  EXPECT_EQ(w->TabImage(w->tsModels, 1), "PlateTop");
  EXPECT_EQ(w->TabImage(w->tsModels, 2), "compsdis");
  EXPECT_EQ(w->TabImage(w->tsModels, 3), "attrsdis");
  // One rule for the clearance list: a checked pour, a source other than Altium, SolidWorks
  // or Inventor; at a row click and at a change of system alike.
  EXPECT_FALSE(w->cboClearance[7]->isHidden());
  EXPECT_TRUE(w->cboClearance[7]->isEnabled());
  w->optMCAD[1]->setChecked(true);
  EXPECT_TRUE(w->cboClearance[7]->isHidden());
  EXPECT_FALSE(w->Snapshot().clearanceTop.enabled);
  w->optMCAD[0]->setChecked(true);
  EXPECT_TRUE(w->cboClearance[7]->isEnabled());
  w->chkElemExec[7]->setChecked(false);
  EXPECT_EQ(Stored("ElemChecked7"), "0");
  EXPECT_TRUE(w->cboClearance[7]->isHidden());
  EXPECT_EQ(ForeColorOf(w->lblElemCount[7]), ExecColor::GrayText);
  // The substrate row paints its count label with its colour while checked.
  w->chkElemExec[0]->setChecked(true);
  EXPECT_EQ(BackColorOf(w->lblElemCount[0]), BackColorOf(w->chkColor[0]));
  EXPECT_EQ(w->TabImage(w->tsModels, 1), "PlateSub");
  w->chkElemExec[0]->setChecked(false);
  EXPECT_EQ(BackColorOf(w->lblElemCount[0]), ExecColor::ButtonFace);
}

TEST_F(FrmExecTest, TheClearanceListsFollowTheSameRuleAtTheLoad) {
  Store(QStringLiteral("ElemChecked7"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked8"), QStringLiteral("1"));
  Store(QStringLiteral("PourClearance7"), QStringLiteral("0,10"));
  Store(QStringLiteral("LastMCAD"), QStringLiteral("1"));  // CATIA cuts no clearance
  frmExec* w = Open();
  EXPECT_EQ(w->cboClearance[7]->count(), 21);
  EXPECT_EQ(w->cboClearance[7]->currentText(), "0,10");
  EXPECT_EQ(w->cboClearance[8]->currentText(), "0,00");
  EXPECT_TRUE(w->cboClearance[7]->isHidden());
  EXPECT_FALSE(w->cboClearance[8]->isEnabled());
  delete w;
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  Load().SetSourceKind(QStringLiteral("1"));  // Altium cuts its own
  w = Open();
  EXPECT_TRUE(w->cboClearance[7]->isHidden());
  delete w;
  Load().SetSourceKind(QStringLiteral("2"));
  w = Open();
  EXPECT_FALSE(w->cboClearance[7]->isHidden());
}

TEST_F(FrmExecTest, PlacementHalvesAreStoredAndMoveTheRowControls) {
  Store(QStringLiteral("ElemChecked5"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked6"), QStringLiteral("1"));
  Store(QStringLiteral("ElemExtrudePlace5"), QStringLiteral("1"));
  frmExec* w = Open();
  QLabel* top = w->lblExtrPlace[5];
  // Stored "1" on a Top row: its own file, the controls at the upper edge.
  EXPECT_EQ(w->chkColor[5]->y(), top->y());
  EXPECT_EQ(top->toolTip(), "Вырастить на основании ПП");
  const int h = top->height() * 15;
  w->lblExtrPlace_MouseUp(5, h / 2);  // the middle counts as the lower half
  EXPECT_EQ(Stored("ElemExtrudePlace5"), "0");
  EXPECT_EQ(Settings().ElemExtrudePlace[5], "0");
  EXPECT_EQ(w->chkColor[5]->y(), top->y() + top->height() - w->chkColor[5]->height());
  EXPECT_EQ(w->cmdThick[5]->y(), w->chkColor[5]->y());
  EXPECT_EQ(top->toolTip(), "Вырастить в отдельном файле");
  // A bottom row's upper half borders the bar: the base part.
  w->lblExtrPlace_MouseUp(6, 15);
  EXPECT_EQ(Stored("ElemExtrudePlace6"), "0");
  w->lblExtrPlace_MouseUp(6, h - 15);
  EXPECT_EQ(Stored("ElemExtrudePlace6"), "1");
  // A real click on the upper half of the Top label.
  QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
  EXPECT_EQ(Stored("ElemExtrudePlace5"), "1");
}

TEST_F(FrmExecTest, CopperInOneComponentFreezesTheCopperPlacement) {
  for (int i : {1, 3, 11, 13}) {
    Store(QStringLiteral("ElemChecked%1").arg(i), QStringLiteral("1"));
    Store(QStringLiteral("ElemExtrudePlace%1").arg(i), QStringLiteral("1"));
  }
  Board().VPadsTop = {Comp()};
  Board().MasksTop = {std::make_shared<clsPolygon>()};
  Store(QStringLiteral("ElemTopOneFile"), QStringLiteral("1"));
  frmExec* w = Open();
  EXPECT_TRUE(w->chkElemOneFile[0]->isEnabled());
  EXPECT_TRUE(w->chkElemOneFile[0]->isChecked());
  EXPECT_FALSE(w->chkElemOneFile[1]->isEnabled());
  EXPECT_FALSE(w->chkElemOneFile[1]->isChecked());
  EXPECT_EQ(w->lblElemOneFile[0]->x(), w->cmdThick[1]->x() - 4);
  w->chkCopperOneFile->setChecked(true);
  EXPECT_EQ(Stored("CopperOneFile"), "1");
  EXPECT_FALSE(w->lblExtrPlace[1]->isEnabled());
  EXPECT_TRUE(w->lblExtrPlace[11]->isEnabled());
  EXPECT_EQ(w->chkColor[3]->y(), w->lblExtrPlace[3]->y() + w->lblExtrPlace[3]->height() / 4);
  EXPECT_EQ(BackColorOf(w->chkElemExec[0]), BackColorOf(w->lblCopperOneFile));
  EXPECT_EQ(w->lblElemOneFile[0]->x(), w->cmdThick[11]->x() - 4);
  // Masks and silk still make two Top elements in their own files.
  EXPECT_TRUE(w->chkElemOneFile[0]->isChecked());
  w->lblExtrPlace_MouseUp(1, 10);  // disabled: no click
  EXPECT_EQ(Stored("ElemExtrudePlace1"), "1");
  w->chkElemExec[13]->setChecked(false);
  EXPECT_FALSE(w->chkElemOneFile[0]->isEnabled());
  EXPECT_FALSE(w->chkElemOneFile[0]->isChecked());
  EXPECT_EQ(Stored("ElemTopOneFile"), "1");  // the user's choice stays stored
  w->chkCopperOneFile->setChecked(false);
  EXPECT_EQ(Stored("CopperOneFile"), "0");
  EXPECT_EQ(w->chkColor[3]->y(), w->lblExtrPlace[3]->y());  // stored placement again
  EXPECT_TRUE(w->chkElemOneFile[0]->isChecked());
  EXPECT_EQ(BackColorOf(w->chkElemExec[0]), ExecColor::ButtonFace);
}

TEST_F(FrmExecTest, ColourBoxesStoreTheChoiceAndCancelKeepsOrGoesByHeight) {
  Store(QStringLiteral("ElemChecked5"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked15"), QStringLiteral("1"));
  frmExec* w = Open();
  const int before = Settings().ElemExtrudeColor[5];
  Doubles().dialogs->colors = {std::optional<int>(0x00FF00)};
  w->chkColor[5]->click();
  EXPECT_FALSE(w->chkColor[5]->isChecked());
  EXPECT_EQ(Stored("ElemExtrudeColor5"), QString::number(0x00FF00));
  EXPECT_EQ(BackColorOf(w->chkColor[5]), 0x00FF00u);
  EXPECT_EQ(host.calls.count("ChangeElemLoad()"), 1);
  ASSERT_EQ(Doubles().dialogs->colorInitials.size(), 1);
  EXPECT_EQ(Doubles().dialogs->colorInitials[0], before);
  // Cancelled: another row keeps its colour, a component row goes by height.
  Doubles().dialogs->colors = {std::nullopt, std::nullopt};
  w->chkColor[5]->click();
  EXPECT_EQ(Stored("ElemExtrudeColor5"), QString::number(0x00FF00));
  w->chkColor[15]->click();
  EXPECT_EQ(Stored("ElemExtrudeColor15"), "-1");
  EXPECT_EQ(Settings().ElemExtrudeColor[15], -1);
  EXPECT_EQ(BackColorOf(w->chkColor[15]), ExecColor::ButtonFace);
  EXPECT_EQ(ForeColorOf(w->chkColor[15]), ExecColor::WindowText);
  // The substrate colour reaches the components page's bar.
  Doubles().dialogs->colors = {std::optional<int>(0x123456)};
  w->chkElemExec[0]->setChecked(true);
  w->chkColor[0]->click();
  EXPECT_EQ(BackColorOf(w->cmdCompSubstrate), 0x123456u);
  EXPECT_EQ(BackColorOf(w->lblElemCount[0]), 0x123456u);
}

TEST_F(FrmExecTest, ThicknessButtonsOpenTheLayerDialogAndShowTheResult) {
  Store(QStringLiteral("ElemChecked3"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked17"), QStringLiteral("1"));
  Board().VPadsTop = {Comp()};
  Board().PinHolesChecked = {Board().ViaHolesChecked.front()};
  frmExec* w = Open();
  EXPECT_EQ(w->cmdThick[3]->text(), "30");
  EXPECT_EQ(w->cmdThick[3]->toolTip(), "30 мкм");
  EXPECT_EQ(w->cmdThick[17]->toolTip(), "Без металлизации");
  // 35, 35 and 30 among the enabled copper buttons: not one thickness.
  EXPECT_FALSE(w->chkCopperEqualThick->isChecked());
  EXPECT_FALSE(w->cmdThick[1]->font().bold());

  std::vector<ThicknessRequest> opened;
  InstallThicknessOpener([&](const ThicknessRequest& r) {
    opened.push_back(r);
    Elements().ElemThickness[1][r.ThickIndex] = r.ThickIndex == 0 ? "1,600" : "0,035";
  });
  w->cmdThick_Click(3);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].RegSect, "Settings");
  EXPECT_EQ(opened[0].RegKey, "Thicknesses3");
  EXPECT_EQ(opened[0].txtThick, "0,030");
  EXPECT_EQ(opened[0].caption, "Толщина Top КППО");
  EXPECT_EQ(w->cmdThick[3]->text(), "35");
  EXPECT_EQ(w->cmdThick[3]->toolTip(), "35 мкм");
  // Every copper row of 35 µm now: one thickness, shown bold.
  for (int i = 1; i <= 10; ++i) Elements().ElemThickness[1][i] = QStringLiteral("0,035");
  w->cmdThick_Click(9);
  EXPECT_TRUE(w->chkCopperEqualThick->isChecked());
  EXPECT_TRUE(w->cmdThick[1]->font().bold());
  // The substrate's dialog gets its caption's number in millimetres as it is.
  host.calls.clear();
  w->Picture1_Click();
  EXPECT_EQ(opened.back().txtThick, "1,500");
  EXPECT_EQ(opened.back().caption, "Толщина основания печатной платы");
  EXPECT_EQ(w->cmdThick[0]->text(), "1,600 мм");
  EXPECT_EQ(host.calls, QStringList{"ApplyPlateThick(1,600, 1,600 мм)"});
}

TEST_F(FrmExecTest, DefaultThicknessGoesBackToTheStoredDefault) {
  Elements().ElemThickness[1][0] = QStringLiteral("2,000");
  frmExec* w = Open();
  EXPECT_TRUE(w->cmdDef->isEnabled());
  EXPECT_EQ(w->txtPlateThick->text(), "2,000");
  w->cmdDef_Click();
  EXPECT_EQ(Elements().ElemThickness[1][0], "1,500");
  EXPECT_EQ(w->txtPlateThick->text(), "1,500");
  EXPECT_EQ(w->cmdThick[0]->text(), "1,500 мм");
  EXPECT_FALSE(w->cmdDef->isEnabled());
  EXPECT_EQ(host.calls.last(), "ApplyPlateThick(1,500, 1,500 мм)");
  // The same number with other decimals counts as different.
  Elements().ElemThickness[1][0] = QStringLiteral("1,5");
  delete w;
  w = Open();
  EXPECT_TRUE(w->cmdDef->isEnabled());
}

TEST_F(FrmExecTest, ARedBoardThicknessIsReportedByTheSnapshot) {
  frmExec* w = Open();
  w->txtPlateThick->setText(QStringLiteral("-1"));
  EXPECT_TRUE(w->Snapshot().plateThickInvalid);
  w->txtPlateThick->setText(QStringLiteral("1.6"));
  EXPECT_EQ(w->txtPlateThick->text(), "1,6");
  EXPECT_FALSE(w->Snapshot().plateThickInvalid);
}

TEST_F(FrmExecTest, TheSnapshotTakesWhatIsOnAndTheOptionCopies) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  Store(QStringLiteral("WhatToDo"), QStringLiteral("2"));
  for (int i : {0, 1, 5, 15}) Store(QStringLiteral("ElemChecked%1").arg(i), QStringLiteral("1"));
  Store(QStringLiteral("FixComponents"), QStringLiteral("1"));
  Store(QStringLiteral("3DAttrPosition"), QStringLiteral("1"));
  Store(QStringLiteral("3DAttrColor"), QStringLiteral("255"));
  Store(QStringLiteral("ExcludeFromBOM"), QStringLiteral("0"));
  frmExec* w = Open();
  ExportChoices c = w->Snapshot();
  EXPECT_EQ(c.action, 2);
  EXPECT_EQ(c.mcad, 2);
  for (int i = 0; i < kElementCount; ++i)
    EXPECT_EQ(c.gridOn[i], i == 0 || i == 1 || i == 5 || i == 15) << i;
  EXPECT_TRUE(c.fixComponents);
  EXPECT_EQ(c.attrPosition3D, "1");
  EXPECT_EQ(c.attrColor3D, 255);
  EXPECT_FALSE(c.excludeFromBOMChecked);
  EXPECT_EQ(c.plateThick, "1,500");
  EXPECT_EQ(c.attrFontSize, "2,5");
  EXPECT_EQ(c.fontSizeMax3D, "5,0");
  // A checked box that is disabled is off.
  w->chkElemExec[5]->setEnabled(false);
  EXPECT_FALSE(w->Snapshot().gridOn[5]);
  EXPECT_FALSE(frmExec::CheckBoxIsOn(w->chkElemExec[5]));
  EXPECT_TRUE(frmExec::CheckBoxIsOn(w->chkElemExec[1]));
  // Its own enabled flag decides, not its frame's.
  w->chkCopperOneFile->setChecked(true);
  w->fraCopper->setEnabled(false);
  EXPECT_TRUE(frmExec::CheckBoxIsOn(w->chkCopperOneFile));
  w->chkCopperOneFile->setEnabled(false);
  EXPECT_FALSE(frmExec::CheckBoxIsOn(w->chkCopperOneFile));
}

TEST_F(FrmExecTest, AFailingLoadIsReportedAndTheDialogClosesAsCancelled) {
  FailingHost failing;
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  GetSettingReg();
  dialog = new frmExec(failing);
  dialog->Form_Load();
  EXPECT_TRUE(dialog->LoadFailed());
  EXPECT_TRUE(Jobs().ExportCancelled);
  EXPECT_EQ(ShownMessages(), QStringList{"Form_Load:\r\rнет окна"});
}

TEST_F(FrmExecTest, TheModelsCommandOpensTheLibraryWindow) {
  frmExec* w = Open();
  w->cmdModels->click();
  EXPECT_EQ(host.calls.last(), "ShowModels()");
}

TEST_F(FrmExecTest, OneInstanceIsLoadedAndReleased) {
  GetSettingReg();
  frmExec* first = frmExec::LoadInstance(host);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(frmExec::LoadInstance(host), first);
  EXPECT_EQ(frmExec::Instance(), first);
  dialog = first;
  first->cmdCancel_Click();
  EXPECT_EQ(frmExec::Instance(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

}  // namespace
