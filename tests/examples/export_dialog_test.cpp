// The export dialog on the demo board: opened from the main window, SolidWorks and a new
// assembly chosen, run over the recording link to "Готово!", then opened again with the same
// choices; pictures of every page.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <iostream>

#include "mcad/recording_mcad_link.h"
#include "ui/main/main_window_support.h"
#include "ui/mcad/exec_host.h"
#include "ui/mcad/frm_exec.h"
#include "ui/mcad/progress_jobs.h"

namespace {

// Runs a script inside the modal dialog once it is shown; closes it should the script leave it
// open, so that the test never waits on the dialog.
void WhenDialogShown(std::function<void(frmExec&)> script) {
  QTimer::singleShot(0, [script] {
    if (frmExec* d = frmExec::Instance()) script(*d);
    if (frmExec* d = frmExec::Instance(); d && d->isVisible()) d->cmdCancel_Click();
  });
}

void Picture(QWidget& w, const char* name) {
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(w.grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/") + QString::fromLatin1(name)));
}

class ExportDialogDemoTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallMcadLinks([this](int i) -> IMcadLink* { return i == 2 ? &sw : &other; });
    InstallJobWindows(std::make_unique<ProgressJobWindows>());
  }
  void TearDown() override {
    frmExec::UnloadInstance();
    MainWindowTest::TearDown();
  }
  RecordingMcadLink sw{QStringLiteral("SolidWorks")};
  RecordingMcadLink other{QStringLiteral("CATIA")};
};

TEST_F(ExportDialogDemoTest, NewAssemblyInSolidWorksRunsToTheEndAndTheChoicesStay) {
  frmMain* main = OpenDemoBoard();
  ASSERT_FALSE(Board().CompsTop.empty());
  Doubles().messages->shown.clear();

  bool seen = false;
  WhenDialogShown([&](frmExec& d) {
    seen = true;
    d.optMCAD[2]->setChecked(true);
    d.optAct[2]->setChecked(true);
    d.chkElemExec[0]->setChecked(true);
    d.chkElemExec[1]->setChecked(true);
    d.chkElemExec[15]->setChecked(true);
    d.cmdExecute->click();
  });
  main->mnuFileExec_Click();
  ASSERT_TRUE(seen);

  ASSERT_FALSE(ShownMessages().isEmpty());
  EXPECT_TRUE(ShownMessages().last().contains(QStringLiteral("Готово!")));
  EXPECT_EQ(sw.Members(), (QStringList{QStringLiteral("IsOpen"), QStringLiteral("CreatePlate"),
                                       QStringLiteral("CreateUpdateAssembly")}));
  ASSERT_EQ(sw.plates.size(), 1u);
  EXPECT_TRUE(sw.plates[0].bElemExtr[0]);
  EXPECT_TRUE(sw.plates[0].bElemExtr[1]);
  EXPECT_FALSE(sw.plates[0].bElemExtr[15]);  // no component bodies in the board part
  ASSERT_EQ(sw.assemblies.size(), 1u);
  EXPECT_DOUBLE_EQ(sw.assemblies[0].dPlateThick_mm, 1.5);
  EXPECT_FALSE(sw.assemblies[0].bCompsOnlyReplace);
  EXPECT_FALSE(sw.assemblies[0].bCompsOnlyAdd);
  EXPECT_TRUE(sw.assemblies[0].bCompsExcludeFromBOM);
  EXPECT_EQ(Stored(QStringLiteral("LastMCAD")), "2");
  EXPECT_EQ(Stored(QStringLiteral("WhatToDo")), "2");
  EXPECT_EQ(Stored(QStringLiteral("ElemChecked15")), "1");
  EXPECT_TRUE(main->isVisible());
  // The job unloaded the dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmExec::Instance(), nullptr);

  // Opened again: the same choices, and closing it starts nothing.
  bool same = false;
  WhenDialogShown([&](frmExec& d) {
    same = d.optMCAD[2]->isChecked() && d.optAct[2]->isChecked() && d.chkElemExec[0]->isChecked() &&
           d.chkElemExec[1]->isChecked() && d.chkElemExec[15]->isChecked() &&
           d.windowTitle() == "Выполнить SolidWorks";
    d.cmdCancel_Click();
  });
  main->mnuFileExec_Click();
  EXPECT_TRUE(same);
  EXPECT_EQ(sw.Members().size(), 3);
}

TEST_F(ExportDialogDemoTest, PicturesOfEveryPage) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  for (int i : {0, 1, 2, 5, 6, 13, 14, 15, 16, 18})
    Store(QStringLiteral("ElemChecked%1").arg(i), QStringLiteral("1"));
  Store(QStringLiteral("ElemExtrudePlace13"), QStringLiteral("1"));
  OpenDemoBoard();
  frmExec* d = frmExec::LoadInstance(ExecWindows());
  ASSERT_NE(d, nullptr);
  d->show();
  d->optAct[2]->setChecked(true);
  d->tsModels->setCurrentIndex(0);
  Picture(*d, "export_dialog_board_page.png");
  d->tsModels->setCurrentIndex(1);
  Picture(*d, "export_dialog_components_page.png");
  d->tsModels->setCurrentIndex(2);
  Picture(*d, "export_dialog_3d_texts_page.png");
  d->tsExec->setCurrentIndex(1);
  Picture(*d, "export_dialog_drawings_page.png");
  d->tsExec->setCurrentIndex(2);
  Picture(*d, "export_dialog_templates_page.png");
  d->cmdCancel_Click();
}

TEST_F(ExportDialogDemoTest, AnAssemblyDrawingWithNotesRunsAtItsScale) {
  frmMain* main = OpenDemoBoard();
  ASSERT_FALSE(Board().CompsTop.empty());
  ASSERT_FALSE(Board().CompsBot.empty());
  bool seen = false;
  WhenDialogShown([&](frmExec& d) {
    seen = true;
    d.optMCAD[2]->setChecked(true);
    d.optAct[2]->setChecked(true);
    d.chkElemExec[0]->setChecked(true);
    d.chkElemExec[15]->setChecked(true);
    d.chkElemExec[16]->setChecked(true);
    d.chkCreateDrawAsse->setChecked(true);
    d.cboDrawAsseScale->setEditText(QStringLiteral("2 : 1"));
    d.cbApplyAttr->setCurrentIndex(2);
    d.opt2DAttrPos[1]->setChecked(true);
    d.cboAttrFontSize->setEditText(QStringLiteral("3,5"));
    d.cmdExecute->click();
  });
  main->mnuFileExec_Click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(sw.Members(), (QStringList{"IsOpen", "CreatePlate", "CreateUpdateAssembly",
                                       "CreateDrawingViews", "AttrToDrawView", "AttrToDrawView"}));
  ASSERT_EQ(sw.drawings.size(), 1u);
  EXPECT_DOUBLE_EQ(sw.drawings[0].dScale, 2);
  EXPECT_TRUE(sw.drawings[0].bAsseDoc);
  ASSERT_EQ(sw.notes.size(), 2u);
  EXPECT_EQ(sw.notes[0].dSignSide, 1);
  EXPECT_EQ(sw.notes[1].dSignSide, -1);
  for (const AttrToDrawViewArgs& n : sw.notes) {
    EXPECT_EQ(n.iAttrAdd, 2);
    EXPECT_EQ(n.sAttrPos, "1");
    // Typed with a comma, kept with the locale's decimal sign.
    EXPECT_EQ(n.sFontSize, "3" + App().DecimalSign + "5");
  }
  EXPECT_EQ(Stored(QStringLiteral("DrawAsseScaleLast")), "2 : 1");
  EXPECT_EQ(Stored(QStringLiteral("DrawFontSizeLast")), "3" + App().DecimalSign + "5");
  EXPECT_EQ(Stored(QStringLiteral("2DAttrPosition")), "1");
  std::cout << sw.LogText().toStdString() << "\n";
}

TEST_F(ExportDialogDemoTest, PicturesOfTheThreeDTextsAndTheDrawingsPerAction) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  Store(QStringLiteral("ElemChecked15"), QStringLiteral("1"));
  Store(QStringLiteral("ElemChecked16"), QStringLiteral("1"));
  Store(QStringLiteral("CreateDrawingAssebmbly"), QStringLiteral("1"));
  Store(QStringLiteral("3DAttrRelatively"), QStringLiteral("1"));
  Store(QStringLiteral("3DAttrColor"), QStringLiteral("255"));
  OpenDemoBoard();
  frmExec* d = frmExec::LoadInstance(ExecWindows());
  ASSERT_NE(d, nullptr);
  d->show();
  d->optAct[2]->setChecked(true);
  d->chk3dAttrExec->setChecked(true);
  d->cb3DAttr->setCurrentIndex(2);
  d->tsModels->setCurrentIndex(2);
  Picture(*d, "export_dialog_3d_texts_relative.png");
  d->tsExec->setCurrentIndex(1);
  Picture(*d, "export_dialog_drawings_action2.png");
  d->optAct[5]->setChecked(true);
  d->chkAttrFromLayer->setChecked(true);
  d->cb2DOnlyAttr->setCurrentIndex(1);
  Picture(*d, "export_dialog_drawings_action5.png");
  d->optAct[6]->setChecked(true);
  d->chkCreateMV->setChecked(true);
  d->chkOnlyMissingViews->setChecked(true);
  Picture(*d, "export_dialog_drawings_action6.png");
  EXPECT_EQ(d->txtExec->toPlainText(),
            "Вставить на активный лист только недостающие виды установки");
  d->cmdCancel_Click();
}

}  // namespace
