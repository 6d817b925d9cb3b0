// The export dialog's component options, the element rows' own options and the rules that
// enable each option group, offscreen, with the settings double's write log and a recording
// host in place of the other windows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "common/counting_settings_store.h"
#include "ui/mcad/exec_dialog_fixture.h"
#include "ui/shell/control_helpers.h"

namespace {

class FrmExecOptionsTest : public ExecDialogTest {
 protected:
  // The substrate, component pads on both sides, top tracks and silkscreen, components on both
  // sides and via holes; nothing else.
  void SetUp() override {
    ExecDialogTest::SetUp();
    Board().BoardLAC = {Ent()};
    Board().CPadsTop = {Comp()};
    Board().CPadsBot = {Comp()};
    Board().WiresTop = {Ent()};
    Board().SilkTop = {Ent()};
    Board().CompsTop = {Comp()};
    Board().CompsBot = {Comp()};
    HoleRow via;
    via[HoleField::Diameter] = QStringLiteral("0,3");
    Board().ViaHolesChecked = {via};
  }
};

TEST_F(FrmExecOptionsTest, TheLoadShowsTheStoredComponentOptionsAndStoresNothing) {
  Store("LastMCAD", "2");
  Store("ComponentsPlaceOn", "1");
  Store("FixComponents", "1");
  Store("OccurenceReference", "2");
  Store("ExcludeFromBOM", "0");
  Store("OccurenceName", "1");
  Store("RefDesToOccuName", "1");
  Store("ModelPartNumber", "2");
  Store("ModelUserAttrName", "Поставщик");
  Store("ModelUserAttrValue", "3");
  Store("AttributeNameNaim", "ИМЯ");
  Store("PourClearance8", "0,10");
  frmExec* w = Open();
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_FALSE(w->chkPlaceOn[0]->isChecked());
  EXPECT_TRUE(w->chkPlaceOn[1]->isChecked());
  EXPECT_TRUE(w->chkFix->isChecked());
  EXPECT_EQ(w->cbOccuRef->toolTip(), "Layer + БПО");
  EXPECT_FALSE(w->chkExcludeFromBOM->isChecked());
  EXPECT_EQ(w->cbOccuName->toolTip(), "Layer + Type + [БПО]");
  EXPECT_TRUE(w->chkRefDesToOccuName->isChecked());
  // The attribute items take the names the settings hold now.
  EXPECT_EQ(w->cbAttrPnum->toolTip(), "\"ИМЯ\" компонента ECAD");
  EXPECT_EQ(w->cbOccuName->itemText(5), "\"ИМЯ\" компонента ECAD");
  EXPECT_EQ(w->txtAttrUserName->text(), "Поставщик");
  EXPECT_EQ(w->cbAttrUserValue->toolTip(), "\"ComponentModelID\" компонента ECAD");
  EXPECT_EQ(w->cboClearance[8]->currentText(), "0,10");
  w->cmdCancel_Click();
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

// Each option stores its key at once and updates its copy.
// The stored options come from the settings file read once, as the start-up reads it.
TEST_F(FrmExecOptionsTest, TheLoadReadsTheSettingsFileOnce) {
  QTemporaryDir config;
  auto store = std::make_unique<CountingSettingsStore>(config.path());
  CountingSettingsStore& counting = *store;
  const QString app = QStringLiteral("tavrix"), section = QStringLiteral("Settings");
  ASSERT_TRUE(store->Save(app, section, "WhatToDo", "2"));
  ASSERT_TRUE(store->Save(app, section, "FixComponents", "1"));
  Platform().settings = std::move(store);
  GetSettingReg();
  counting.reads = 0;
  dialog = new frmExec(host);
  dialog->Form_Load();
  EXPECT_EQ(counting.reads, 1);
  EXPECT_TRUE(dialog->optAct[2]->isChecked());
  EXPECT_TRUE(dialog->chkFix->isChecked());
}

TEST_F(FrmExecOptionsTest, EachComponentOptionStoresItsKeyAndCopy) {
  Store("LastMCAD", "2");
  Store("WhatToDo", "2");
  frmExec* w = Open();
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList writes;
    std::function<bool()> copy;
  };
  const Step steps[] = {
      {"fix",
       [&] { w->chkFix->click(); },
       {"FixComponents=1"},
       [&] { return w->opt.FixComponents; }},
      {"reference",
       [&] { w->cbOccuRef->setCurrentIndex(2); },
       {"OccurenceReference=2"},
       [] { return Settings().OccurenceReference == "2"; }},
      {"bill of materials",
       [&] { w->chkExcludeFromBOM->click(); },
       {"ExcludeFromBOM=0"},
       [&] { return !w->chkExcludeFromBOM->isChecked(); }},
      {"name",
       [&] { w->cbOccuName->setCurrentIndex(5); },
       {"OccurenceName=5"},
       [] { return Settings().OccurenceName == "5"; }},
      {"designator in the name",
       [&] { w->chkRefDesToOccuName->click(); },
       {"RefDesToOccuName=1"},
       [] { return Settings().RefDesToOccuName; }},
      {"part number",
       [&] { w->cbAttrPnum->setCurrentIndex(3); },
       {"ModelPartNumber=3"},
       [] { return Settings().ModelPartNumber == "3"; }},
      {"user value",
       [&] { w->cbAttrUserValue->setCurrentIndex(1); },
       {"ModelUserAttrValue=1"},
       [] { return Settings().ModelUserAttrValue == "1"; }},
      {"top clearance",
       [&] { w->cboClearance[7]->setCurrentIndex(2); },
       {"PourClearance7=0,10"},
       [] { return Settings().PourClearance[7] == "0,10"; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Doubles().settings->writes.clear();
    s.act();
    EXPECT_EQ(Writes(), s.writes);
    EXPECT_TRUE(s.copy());
  }
  EXPECT_EQ(w->cbAttrPnum->toolTip(), "\"ComponentModelID\" компонента ECAD");
  EXPECT_EQ(w->cbAttrUserValue->toolTip(), "Part Number компонента ECAD");
  EXPECT_EQ(w->cbOccuName->toolTip(), "\"НАИМЕНОВАНИЕ\" компонента ECAD + [БПО]");
}

TEST_F(FrmExecOptionsTest, ThePlacementPairKeepsOneBoxCheckedAndStoresItEveryClick) {
  frmExec* w = Open();
  ASSERT_TRUE(w->chkPlaceOn[0]->isChecked());
  w->chkPlaceOn[1]->click();
  EXPECT_FALSE(w->chkPlaceOn[0]->isChecked());
  EXPECT_TRUE(w->chkPlaceOn[1]->isChecked());
  EXPECT_EQ(Settings().ComponentsPlaceOn, "1");
  // Clicking the checked box leaves it checked and stores its index again.
  w->chkPlaceOn[1]->click();
  EXPECT_TRUE(w->chkPlaceOn[1]->isChecked());
  EXPECT_FALSE(w->chkPlaceOn[0]->isChecked());
  w->chkPlaceOn[0]->click();
  EXPECT_TRUE(w->chkPlaceOn[0]->isChecked());
  EXPECT_FALSE(w->chkPlaceOn[1]->isChecked());
  EXPECT_EQ(Writes(),
            (QStringList{"ComponentsPlaceOn=1", "ComponentsPlaceOn=1", "ComponentsPlaceOn=0"}));
  EXPECT_EQ(Settings().ComponentsPlaceOn, "0");
}

TEST_F(FrmExecOptionsTest, TheNameTooltipAndTheDesignatorBoxFollowTheChosenName) {
  Store("RefDesToOccuName", "1");
  frmExec* w = Open();
  // The first item keeps the names: nothing to append to.
  EXPECT_EQ(w->cbOccuName->currentIndex(), 0);
  EXPECT_FALSE(w->chkRefDesToOccuName->isEnabled());
  EXPECT_EQ(w->cbOccuName->toolTip(), "По умолчанию, не изменять (быстрее)");
  w->cbOccuName->setCurrentIndex(1);
  EXPECT_TRUE(w->chkRefDesToOccuName->isEnabled());
  EXPECT_EQ(w->cbOccuName->toolTip(), "Layer + Type + [БПО]");
  w->chkRefDesToOccuName->click();
  EXPECT_EQ(w->cbOccuName->toolTip(), "Layer + Type");
  EXPECT_EQ(Stored("RefDesToOccuName"), "0");
  w->cbOccuName->setCurrentIndex(0);
  EXPECT_FALSE(w->chkRefDesToOccuName->isEnabled());
}

TEST_F(FrmExecOptionsTest, TheUserAttributeNameIsStoredAtEveryKeyStroke) {
  Store("LastMCAD", "2");
  frmExec* w = Open();
  w->txtAttrUserName->selectAll();
  QTest::keyClicks(w->txtAttrUserName, QStringLiteral("Abc"));
  EXPECT_EQ(Writes(),
            (QStringList{"ModelUserAttrName=A", "ModelUserAttrName=Ab", "ModelUserAttrName=Abc"}));
  EXPECT_EQ(Settings().ModelUserAttrName, "Abc");
}

TEST_F(FrmExecOptionsTest, OneFileKeysAreBothWrittenAtAClickAndNoneWhileTheGridChangesThem) {
  // Two top elements in files of their own: component pads and tracks.
  for (const char* key : {"ElemChecked1", "ElemChecked5", "ElemExtrudePlace1", "ElemExtrudePlace5"})
    Store(key, "1");
  frmExec* w = Open();
  ASSERT_TRUE(w->chkElemOneFile[0]->isEnabled());
  ASSERT_FALSE(w->chkElemOneFile[1]->isEnabled());
  w->chkElemOneFile[0]->click();
  EXPECT_EQ(Writes(), (QStringList{"ElemTopOneFile=1", "ElemBotOneFile=0"}));
  EXPECT_TRUE(w->opt.ElemTopOneFile);
  EXPECT_FALSE(w->lblElemOneFile[0]->isHidden());
  // The tracks go back on the base part: one top element is left, so the grid clears the box
  // and stores nothing of it; the user's choice stays.
  Doubles().settings->writes.clear();
  w->lblExtrPlace_MouseUp(5, w->lblExtrPlace[5]->height() * 15 - 1);
  EXPECT_EQ(Writes(), (QStringList{"ElemExtrudePlace5=0"}));
  EXPECT_FALSE(w->chkElemOneFile[0]->isChecked());
  EXPECT_TRUE(w->lblElemOneFile[0]->isHidden());
  EXPECT_TRUE(w->opt.ElemTopOneFile);
  w->lblExtrPlace_MouseUp(5, 0);
  EXPECT_TRUE(w->chkElemOneFile[0]->isChecked());
  EXPECT_EQ(Writes(), (QStringList{"ElemExtrudePlace5=0", "ElemExtrudePlace5=1"}));
}

TEST_F(FrmExecOptionsTest, ARowNameTogglesItsBoxOnlyWhenTheBoxIsEnabledAndVisible) {
  frmExec* w = Open();
  ASSERT_FALSE(w->chkElemExec[5]->isChecked());
  QTest::mouseClick(w->lblElemName[5], Qt::LeftButton);
  EXPECT_TRUE(w->chkElemExec[5]->isChecked());
  EXPECT_EQ(Writes(), (QStringList{"ElemChecked5=1"}));
  w->lblElemName_Click(5);
  EXPECT_FALSE(w->chkElemExec[5]->isChecked());
  // Polygons: none on the board, so the row is hidden and disabled.
  Doubles().settings->writes.clear();
  w->lblElemName_Click(9);
  EXPECT_FALSE(w->chkElemExec[9]->isChecked());
  // Enabled but hidden, and visible but disabled.
  w->chkElemExec[5]->hide();
  w->lblElemName_Click(5);
  w->chkElemExec[5]->show();
  w->chkElemExec[5]->setEnabled(false);
  w->lblElemName_Click(5);
  EXPECT_FALSE(w->chkElemExec[5]->isChecked());
  EXPECT_TRUE(Writes().isEmpty());
}

bool Shown(const QWidget* w) { return !w->isHidden(); }

// One table over every action, system, loaded components and first or other name item.
TEST_F(FrmExecOptionsTest, EachGroupIsEnabledExactlyWhereItsRuleAllows) {
  for (int mcad = 0; mcad < 3; ++mcad)
    for (bool comps : {true, false})
      for (bool firstName : {true, false}) {
        Load().ElemLoaded[15] = comps;
        Load().ElemLoaded[16] = comps;
        Store("LastMCAD", QString::number(mcad));
        Store("OccurenceName", firstName ? "0" : "1");
        Store("3DAttrColor", "255");
        // The assembly drawing on, the board drawing off: their scales follow.
        Store("CreateDrawingAssebmbly", "1");
        frmExec* w = Open();
        const bool sw = mcad == 2;
        const bool inv = mcad == 0;
        for (int a = 0; a < 7; ++a) {
          SCOPED_TRACE(QStringLiteral("mcad %1 comps %2 first %3 action %4")
                           .arg(mcad)
                           .arg(comps)
                           .arg(firstName)
                           .arg(a)
                           .toStdString());
          w->optAct[a]->setChecked(true);
          const bool part = a <= 2;
          const bool c = comps && a != 5 && a != 6;
          const auto face = [](bool white) {
            return white ? ExecColor::White : ExecColor::ButtonFace;
          };
          // Placement of components.
          for (QWidget* x :
               {static_cast<QWidget*>(w->chkPlaceOn[0]), static_cast<QWidget*>(w->chkPlaceOn[1]),
                static_cast<QWidget*>(w->lblCompPlaceOn), static_cast<QWidget*>(w->chkFix)})
            EXPECT_EQ(x->isEnabled(), c) << x->objectName().toStdString();
          EXPECT_EQ(BackColorOf(w->chkPlaceOn[1]), c ? ExecColor::Window : ExecColor::ButtonFace);
          // Occurrence reference.
          const bool ref = (sw && a == 2) || c;
          EXPECT_EQ(w->cbOccuRef->isEnabled(), ref);
          EXPECT_EQ(w->lblOccuRef->isEnabled(), ref);
          EXPECT_EQ(w->chkExcludeFromBOM->isEnabled(), ref);
          EXPECT_EQ(BackColorOf(w->cbOccuRef), face(c || a == 2));
          // Occurrence name.
          const bool name = c || a == 2;
          EXPECT_EQ(w->cbOccuName->isEnabled(), name);
          EXPECT_EQ(w->lblOccuName->isEnabled(), name);
          EXPECT_EQ(w->chkRefDesToOccuName->isEnabled(), name && !firstName);
          EXPECT_EQ(BackColorOf(w->cbOccuName), face(name));
          // Model attributes.
          EXPECT_EQ(w->fraAttrToFile->isEnabled(), c);
          EXPECT_EQ(w->cbAttrPnum->isEnabled(), c);
          EXPECT_EQ(w->lblAttrPnum->isEnabled(), c);
          EXPECT_EQ(BackColorOf(w->cbAttrPnum), face(c));
          EXPECT_EQ(w->cbAttrUserValue->isEnabled(), c && sw);
          EXPECT_EQ(w->txtAttrUserName->isEnabled(), c && sw);
          EXPECT_EQ(w->lblOnlySW[0]->isEnabled(), c && sw);
          EXPECT_EQ(BackColorOf(w->txtAttrUserName), face(c && sw));
          EXPECT_EQ(BackColorOf(w->cbAttrUserValue), face(c && sw));
          // Controls only SolidWorks has.
          for (QWidget* x :
               {static_cast<QWidget*>(w->lblOccuRef), static_cast<QWidget*>(w->cbOccuRef),
                static_cast<QWidget*>(w->txtAttrUserName), static_cast<QWidget*>(w->lblEqual[1]),
                static_cast<QWidget*>(w->cbAttrUserValue), static_cast<QWidget*>(w->lblOnlySW[0])})
            EXPECT_EQ(Shown(x), sw) << x->objectName().toStdString();
          // 3D texts.
          const bool attrs = (sw || inv) && part;
          EXPECT_EQ(w->chk3dAttrExec->isEnabled(), attrs);
          EXPECT_EQ(w->sldCoef->isEnabled(), attrs);
          EXPECT_EQ(w->opt3DAttrRela[1]->isEnabled(), attrs);
          EXPECT_EQ(BackColorOf(w->cbo3DFontSizeMin), face(attrs));
          EXPECT_EQ(BackColorOf(w->cmd3DAttrColor), attrs ? 255u : ExecColor::ButtonFace);
          // Drawings.
          EXPECT_EQ(w->fraCreateDrawing->isEnabled(), part);
          EXPECT_EQ(w->cboDrawAsseScale->isEnabled(), part);
          EXPECT_EQ(BackColorOf(w->cboDrawAsseScale), face(part));
          EXPECT_FALSE(w->cboDrawPlateScale->isEnabled());
          EXPECT_EQ(BackColorOf(w->cboDrawPlateScale), ExecColor::ButtonFace);
          // Notes only, notes on the assembly drawing, mounting views: enabled and bold.
          const bool only = a == 5;
          const bool apply = part || a == 5;
          const bool views = a == 6 && (sw || inv);
          EXPECT_EQ(w->fraOnlyAttr->isEnabled(), only);
          EXPECT_EQ(w->fraOnlyAttr->font().bold(), only);
          EXPECT_EQ(w->cb2DAttrFromLayer->isEnabled(), only);
          EXPECT_EQ(BackColorOf(w->cb2DOnlyAttr), face(only));
          EXPECT_EQ(w->fraApplyToDraw->isEnabled(), apply);
          EXPECT_EQ(w->fraApplyToDraw->font().bold(), apply);
          EXPECT_EQ(w->cboAttrFontSize->isEnabled(), apply);
          EXPECT_EQ(BackColorOf(w->cbApplyAttr), ExecColor::ButtonFace);
          EXPECT_EQ(w->fraMountView->isEnabled(), views);
          EXPECT_EQ(w->fraMountView->font().bold(), views);
          EXPECT_EQ(w->chkReplaceMV->isEnabled(), views);
          // The controls inside keep a regular font.
          EXPECT_FALSE(w->chkAttrFromLayer->font().bold());
          EXPECT_FALSE(w->chkCreateMV->font().bold());
          if (only) {
            EXPECT_EQ(w->fraApplyToDraw->y(), w->fraOnlyAttr->y());
          }
        }
      }
}

// The thickness buttons, colour boxes and placement labels per action, for rows that are on.
TEST_F(FrmExecOptionsTest, ThicknessColourAndPlacementFollowTheAction) {
  for (const char* key :
       {"ElemChecked0", "ElemChecked1", "ElemChecked5", "ElemChecked18", "ElemChecked15"})
    Store(key, "1");
  Store("LastMCAD", "2");
  frmExec* w = Open();
  for (int a = 0; a < 7; ++a) {
    SCOPED_TRACE(a);
    w->optAct[a]->setChecked(true);
    const bool board = a <= 2;
    const bool compsOnly = a == 3 || a == 4;
    // The substrate and both pad buttons stay for every action that grows something.
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(Shown(w->cmdThick[i]), board || compsOnly) << i;
    for (int i : {5, 18}) {
      EXPECT_EQ(Shown(w->cmdThick[i]), board) << i;
      EXPECT_EQ(Shown(w->chkColor[i]), board) << i;
    }
    EXPECT_EQ(Shown(w->chkColor[0]), board);
    EXPECT_EQ(Shown(w->lblExtrPlace[1]), board);
    EXPECT_EQ(Shown(w->lblExtrPlace[5]), board);
    // Unchecked rows show nothing of theirs; the component colour only for the board actions.
    EXPECT_FALSE(Shown(w->cmdThick[3]));
    EXPECT_FALSE(Shown(w->chkColor[2]));
    EXPECT_EQ(Shown(w->chkColor[15]), board);
    EXPECT_EQ(Shown(w->lblExtrPlace[15]), board);
    EXPECT_FALSE(Shown(w->chkColor[16]));
  }
}

TEST_F(FrmExecOptionsTest, OneNoteModeIsAlwaysOnAndTheMountingViewsInsertWhenNothingIsChosen) {
  Store("LastMCAD", "2");
  Store("WhatToDo", "6");
  frmExec* w = Open();
  EXPECT_TRUE(w->chkAttrFromLayer->isChecked());
  EXPECT_TRUE(w->chkCreateMV->isChecked());
  EXPECT_TRUE(w->optOnAddSheet->isEnabled());
  EXPECT_TRUE(w->chkOnlyMissingViews->isEnabled());
  EXPECT_FALSE(w->optReplaceAll->isEnabled());
  // The other mode chosen stays chosen.
  w->chkAttrFromLayer->setChecked(false);
  w->chkRefDesDel->setChecked(true);
  w->optAct[5]->setChecked(true);
  EXPECT_FALSE(w->chkAttrFromLayer->isChecked());
  // The last mode on cannot be switched off.
  w->chkRefDesDel->setChecked(false);
  EXPECT_TRUE(w->chkRefDesDel->isChecked());
  w->optAct[0]->setChecked(true);
  EXPECT_FALSE(w->chkAttrFromLayer->isChecked());
  EXPECT_FALSE(w->chkCreateMV->isEnabled());
  EXPECT_FALSE(w->optOnActSheet->isEnabled());

  // Replace chosen: its options open, the insert ones stay shut.
  w->chkCreateMV->setChecked(false);
  w->chkReplaceMV->setChecked(true);
  w->optAct[6]->setChecked(true);
  EXPECT_FALSE(w->chkCreateMV->isChecked());
  EXPECT_TRUE(w->optReplaceSel->isEnabled());
  EXPECT_FALSE(w->optOnActSheet->isEnabled());
  // A change of system applies the rules again: CATIA has no mounting views.
  w->optMCAD[1]->setChecked(true);
  EXPECT_FALSE(w->fraMountView->isEnabled());

  // CATIA has no mounting views: nothing is forced.
  Store("LastMCAD", "1");
  w = Open();
  EXPECT_FALSE(w->chkCreateMV->isChecked());
  EXPECT_FALSE(w->fraMountView->isEnabled());
}

// A change of MCAD system applies the dialog's group rules again: CATIA makes no 3D texts, so the
// box the user left on for SolidWorks goes off with its page, and comes back for Inventor.
TEST_F(FrmExecOptionsTest, AChangeOfSystemAppliesItsGroupRules) {
  Store("LastMCAD", "2");
  Store("WhatToDo", "0");
  Store("3DAttrExec", "1");
  frmExec* w = Open();
  ASSERT_TRUE(frmExec::CheckBoxIsOn(w->chk3dAttrExec));
  w->optMCAD[1]->setChecked(true);
  EXPECT_FALSE(frmExec::CheckBoxIsOn(w->chk3dAttrExec));
  EXPECT_FALSE(w->cb3DAttr->isEnabled());
  w->optMCAD[0]->setChecked(true);
  EXPECT_TRUE(frmExec::CheckBoxIsOn(w->chk3dAttrExec));
  EXPECT_TRUE(w->cb3DAttr->isEnabled());
}

}  // namespace
