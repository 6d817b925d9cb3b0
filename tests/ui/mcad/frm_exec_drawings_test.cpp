// The export dialog's drawings, mounting views, templates, tab icons and summary offscreen, with
// the settings double's write log, scripted file dialogs and template files on disk.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include "ui/mcad/exec_dialog_fixture.h"
#include "ui/shell/control_helpers.h"

namespace {

class FrmExecDrawingsTest : public ExecDialogTest {
 protected:
  void SetUp() override {
    ExecDialogTest::SetUp();
    Board().BoardLAC = {Ent()};
    Board().CPadsTop = {Comp()};
    Board().CPadsBot = {Comp()};
    Board().WiresTop = {Ent()};
    Board().CompsTop = {Comp(), Comp(), Comp(false)};
    Board().CompsBot = {Comp()};
    HoleRow via;
    via[HoleField::Diameter] = QStringLiteral("0,3");
    Board().ViaHolesChecked = {via};
    Store("LastMCAD", "2");
    ASSERT_TRUE(dir.isValid());
  }
  // A template file on disk.
  QString File(const QString& name) {
    const QString path = dir.path() + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
  QString Missing(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
  static bool Red(const QWidget* w) { return ForeColorOf(w) == ExecColor::Red; }

  QTemporaryDir dir;
};

TEST_F(FrmExecDrawingsTest, InsertAndReplaceExcludeEachOtherByClickAndAtTheLoad) {
  Store("WhatToDo", "6");
  Store("ExecCreateMountingViews", "1");
  Store("ExecReplaceMountingViews", "1");
  frmExec* w = Open();
  // Both stored: replace, set later, wins.
  EXPECT_FALSE(w->chkCreateMV->isChecked());
  EXPECT_TRUE(w->chkReplaceMV->isChecked());
  EXPECT_FALSE(w->optOnActSheet->isEnabled());
  EXPECT_TRUE(w->optReplaceAll->isEnabled());
  EXPECT_TRUE(w->fraMountView->font().bold());
  EXPECT_FALSE(w->chkCreateMV->font().bold());
  EXPECT_TRUE(Writes().isEmpty());

  w->chkCreateMV->setChecked(true);
  EXPECT_FALSE(w->chkReplaceMV->isChecked());
  EXPECT_TRUE(w->optOnActSheet->isEnabled());
  EXPECT_TRUE(w->chkOnlyMissingViews->isEnabled());
  EXPECT_FALSE(w->optReplaceAll->isEnabled());
  EXPECT_FALSE(w->optReplaceSel->isEnabled());
  EXPECT_EQ(Writes(), (QStringList{"ExecReplaceMountingViews=0", "ExecCreateMountingViews=1"}));
  EXPECT_TRUE(w->opt.ExecCreateMountingViews);
  EXPECT_FALSE(w->opt.ExecReplaceMountingViews);
  EXPECT_EQ(w->txtExec->toPlainText(), "Вставить на активный лист виды установки");
  EXPECT_EQ(w->TabImage(w->tsExec, 1), "nomodel");
  EXPECT_EQ(w->TabImage(w->tsExec, 2), "yesdraw");

  Doubles().settings->writes.clear();
  w->optOnAddSheet->setChecked(true);
  EXPECT_EQ(Writes(), (QStringList{"ExecOnAddedSheet=1", "ExecOnActiveSheet=0"}));
  w->chkOnlyMissingViews->setChecked(true);
  EXPECT_EQ(Stored("ExecOnlyMissingViews"), "1");
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Вставить на добавленный лист только недостающие виды установки");

  Doubles().settings->writes.clear();
  w->chkReplaceMV->setChecked(true);
  EXPECT_FALSE(w->chkCreateMV->isChecked());
  EXPECT_FALSE(w->optOnAddSheet->isEnabled());
  EXPECT_FALSE(w->chkOnlyMissingViews->isEnabled());
  EXPECT_EQ(Writes(), (QStringList{"ExecCreateMountingViews=0", "ExecReplaceMountingViews=1"}));
  w->optReplaceSel->setChecked(true);
  EXPECT_EQ(Stored("ExecReplaceSelectedMountingViews"), "1");
  EXPECT_EQ(Stored("ExecReplaceAllMountingViews"), "0");
  EXPECT_EQ(w->txtExec->toPlainText(), "Заменить выделенные виды установки");
  EXPECT_TRUE(w->Snapshot().replaceMVOn);
  EXPECT_TRUE(w->Snapshot().replaceSel);

  // Unchecking the last one leaves both off.
  w->chkReplaceMV->setChecked(false);
  EXPECT_FALSE(w->chkCreateMV->isChecked());
  EXPECT_EQ(w->txtExec->toPlainText(), "?");
  // A box checked while its group is disabled is off for the export.
  w->chkCreateMV->setChecked(true);
  w->chkCreateMV->setEnabled(false);
  EXPECT_FALSE(w->Snapshot().createMVOn);
}

TEST_F(FrmExecDrawingsTest, DrawingSwitchesEnableTheirScalesAndStoreOnlyWhenClicked) {
  Store("WhatToDo", "0");
  Store("CreateDrawingPlate", "1");
  Store("DrawAsseScaleLast", "4 : 1");
  frmExec* w = Open();
  EXPECT_TRUE(Writes().isEmpty());
  EXPECT_TRUE(w->chkCreateDrawPlate->isChecked());
  EXPECT_TRUE(w->cboDrawPlateScale->isEnabled());
  EXPECT_EQ(BackColorOf(w->cboDrawPlateScale), ExecColor::White);
  EXPECT_FALSE(w->cboDrawAsseScale->isEnabled());
  EXPECT_EQ(BackColorOf(w->cboDrawAsseScale), ExecColor::ButtonFace);
  EXPECT_FALSE(w->fraApplyToDraw->isEnabled());
  EXPECT_TRUE(w->fraCreateDrawing->font().bold());

  w->chkCreateDrawAsse->setChecked(true);
  EXPECT_EQ(Writes(), QStringList{"CreateDrawingAssebmbly=1"});
  EXPECT_TRUE(w->opt.CreateDrawingAssebmbly);
  for (QWidget* c : std::initializer_list<QWidget*>{
           w->lblDrawAsseScale, w->cboDrawAsseScale, w->fraApplyToDraw, w->cbApplyAttr,
           w->opt2DAttrPos[0], w->opt2DAttrPos[2], w->lblAttrFontSize, w->cboAttrFontSize,
           w->chk2DAttrInSideView})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_EQ(BackColorOf(w->cboAttrFontSize), ExecColor::White);
  EXPECT_EQ(w->fraApplyToDraw->y(), w->fraCreateDrawing->y());

  Doubles().settings->writes.clear();
  w->cboDrawAsseScale->setCurrentIndex(2);
  w->cboDrawPlateScale->setEditText("2,5 : 1");
  EXPECT_EQ(Writes(), (QStringList{"DrawAsseScaleLast=2 : 1", "DrawPlateScaleLast=2,5 : 1"}));
  EXPECT_EQ(w->Snapshot().drawAsseScale, "2 : 1");

  Doubles().settings->writes.clear();
  w->chkCreateDrawPlate->setChecked(false);
  w->chkCreateDrawAsse->setChecked(false);
  EXPECT_EQ(Writes(), (QStringList{"CreateDrawingPlate=0", "CreateDrawingAssebmbly=0"}));
  EXPECT_FALSE(w->cboDrawPlateScale->isEnabled());
  EXPECT_FALSE(w->cboAttrFontSize->isEnabled());
  EXPECT_FALSE(w->fraCreateDrawing->font().bold());
  EXPECT_FALSE(w->chkCreateDrawPlate->font().bold());
}

TEST_F(FrmExecDrawingsTest, TemplatesPerSystemAreRememberedAndRestored) {
  const QString part = File("Board.PRTDOT");
  const QString drawing = File("plate.drwdot");
  const QString catiaPart = File("part.CATPart");
  Store("LastMCADTemplate20", part);
  Store("LastMCADTemplate21", Missing("asm.asmdot"));
  Store("LastMCADTemplate22", drawing);
  Store("LastMCADTemplate24", Missing("asse.drwdot"));
  Store("LastMCADTemplate10", catiaPart);
  frmExec* w = Open();
  EXPECT_EQ(w->cboTmpl[0]->currentText(), part);
  EXPECT_FALSE(Red(w->cboTmpl[0]));
  EXPECT_TRUE(Red(w->cboTmpl[1]));
  EXPECT_TRUE(Red(w->cboTmpl[4]));
  EXPECT_EQ(w->cboTmpl[3]->count(), 0);
  // Missing files: the part and assembly rows hold none, the drawing rows the path.
  ExportChoices c = w->Snapshot();
  EXPECT_EQ(c.tmplPart, part);
  EXPECT_EQ(c.tmplAsse, "");
  EXPECT_EQ(c.tmplDrawPlate, drawing);
  EXPECT_EQ(c.tmplDrawAsse, Missing("asse.drwdot"));
  EXPECT_TRUE(Writes().isEmpty());

  w->optMCAD[1]->setChecked(true);
  EXPECT_EQ(w->cboTmpl[0]->currentText(), catiaPart);
  EXPECT_EQ(w->cboTmpl[1]->count(), 0);
  EXPECT_FALSE(Red(w->cboTmpl[1]));
  c = w->Snapshot();
  EXPECT_EQ(c.tmplPart, catiaPart);
  EXPECT_EQ(c.tmplDrawPlate, "");
  EXPECT_EQ(c.tmplDrawAsse, "");
  w->optMCAD[2]->setChecked(true);
  EXPECT_EQ(w->cboTmpl[0]->currentText(), part);
  EXPECT_EQ(w->cboTmpl[4]->currentText(), Missing("asse.drwdot"));
  EXPECT_EQ(w->Snapshot().tmplDrawPlate, drawing);
  // Switching writes back only what the keys held.
  EXPECT_EQ(Stored("LastMCADTemplate21"), Missing("asm.asmdot"));
  EXPECT_FALSE(WrittenKeys().contains("LastMCADTemplate23"));

  // Typed paths, one key per system and row; a row's box stays checked.
  Doubles().settings->writes.clear();
  for (int row = 0; row < 5; ++row) {
    const QString missing = Missing(QStringLiteral("typed%1").arg(row));
    w->cboTmpl[row]->setEditText(missing);
    EXPECT_TRUE(Red(w->cboTmpl[row])) << row;
    EXPECT_EQ(Stored(QStringLiteral("LastMCADTemplate2%1").arg(row)), missing);
    w->chkTmpl[row]->setChecked(false);
    EXPECT_TRUE(w->chkTmpl[row]->isChecked());
  }
  c = w->Snapshot();
  EXPECT_EQ(c.tmplPart, "");
  EXPECT_EQ(c.tmplAsse, "");
  EXPECT_EQ(c.tmplDrawPlate, Missing("typed2"));
  EXPECT_EQ(c.tmplDrawAsse, Missing("typed4"));
  w->cboTmpl[1]->setEditText(part);
  EXPECT_FALSE(Red(w->cboTmpl[1]));
  EXPECT_EQ(w->Snapshot().tmplAsse, part);
  w->cboTmpl[1]->setEditText("");
  EXPECT_FALSE(Red(w->cboTmpl[1]));
  EXPECT_EQ(Stored("LastMCADTemplate21"), "");
}

TEST_F(FrmExecDrawingsTest, TheTemplateButtonOpensTheFileDialogAndACancelKeepsTheRow) {
  const QString part = File("Board.prtdot");
  const QString other = File("other.prtdot");
  Store("LastMCADTemplate20", part);
  Store("LastMCADTemplate22", Missing("gone.drwdot"));
  frmExec* w = Open();
  Doubles().dialogs->files = {QString(), other, QString()};
  w->cmdTmpl[0]->click();
  // Cancelled: the row, its template and its key stay.
  EXPECT_EQ(w->cboTmpl[0]->currentText(), part);
  EXPECT_EQ(w->Snapshot().tmplPart, part);
  EXPECT_TRUE(Writes().isEmpty());
  w->cmdTmpl[0]->click();
  EXPECT_EQ(w->cboTmpl[0]->currentText(), other);
  EXPECT_EQ(w->cboTmpl[0]->count(), 1);
  EXPECT_EQ(w->cboTmpl[0]->toolTip(), other);
  EXPECT_EQ(w->Snapshot().tmplPart, other);
  EXPECT_EQ(Writes(), QStringList{"LastMCADTemplate20=" + other});
  w->cmdTmpl[2]->click();
  const auto& calls = Doubles().dialogs->fileCalls;
  ASSERT_EQ(calls.size(), 3);
  EXPECT_EQ(calls[0].title, "Выбор шаблона SolidWorks");
  EXPECT_EQ(calls[0].filter, "Шаблон детали SolidWorks (*.prtdot)|*.prtdot");
  EXPECT_EQ(calls[0].initialPath, part);
  EXPECT_EQ(calls[2].filter, "Шаблон чертежа SolidWorks (*.drwdot)|*.drwdot");
  // A missing file is not offered as the start.
  EXPECT_EQ(calls[2].initialPath, "");
  EXPECT_EQ(w->cboTmpl[2]->currentText(), Missing("gone.drwdot"));

  // Without a system chosen the button does nothing.
  Store("LastMCAD", "5");
  w = Open();
  w->cmdTmpl[0]->click();
  EXPECT_EQ(Doubles().dialogs->fileCalls.size(), 3);
}

TEST_F(FrmExecDrawingsTest, TabIconsSayWhetherModelsAndDrawingsWillBeMade) {
  Store("WhatToDo", "0");
  frmExec* w = Open();
  struct Case {
    const char* what;
    int action;
    std::vector<int> rows;
    bool drawing;
    bool createMV;
    const char* models;
    const char* drawings;
  };
  const Case cases[] = {
      {"nothing", 0, {}, false, false, "nomodel", "nodraw"},
      {"holes only", 0, {18}, false, false, "nomodel", "nodraw"},
      {"tracks", 0, {5}, false, false, "yesmodel", "nodraw"},
      {"components, drawing", 2, {15}, true, false, "yesmodel", "yesdraw"},
      {"mounting views", 6, {5}, false, true, "nomodel", "yesdraw"},
      {"notes", 5, {}, false, false, "nomodel", "yesdraw"},
  };
  // The notes box stays checked; it counts only while its group (action 5) is enabled.
  w->chkAttrFromLayer->setChecked(true);
  for (const Case& c : cases) {
    for (int i = 0; i < kElementCount; ++i) w->chkElemExec[i]->setChecked(false);
    w->chkCreateDrawPlate->setChecked(false);
    w->chkCreateMV->setChecked(false);
    w->optAct[c.action]->setChecked(true);
    w->chkAttrFromLayer->setEnabled(c.action == 5);
    for (int i : c.rows) w->chkElemExec[i]->setChecked(true);
    w->chkCreateDrawPlate->setChecked(c.drawing);
    w->chkCreateMV->setChecked(c.createMV);
    w->IconModelDrawTempl();
    EXPECT_EQ(w->TabImage(w->tsExec, 1), c.models) << c.what;
    EXPECT_EQ(w->TabImage(w->tsExec, 2), c.drawings) << c.what;
  }
}

TEST_F(FrmExecDrawingsTest, TheSummarySaysWhatEachActionWillDo) {
  Store("WhatToDo", "0");
  Store("ElemChecked0", "1");
  Store("ElemChecked5", "1");
  Store("ElemChecked15", "1");
  Store("ElemChecked16", "1");
  Store("ComponentsPlaceOn", "1");
  frmExec* w = Open();
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Вырастить с нова\nОснование печатной платы толщиной 1,500 мм\n, TWire\n"
            "TComp 2 шт. смещ. 35 мкм + BComp 1 шт. смещ. 35 мкм");
  EXPECT_EQ(w->txtExec->toolTip(), w->txtExec->toPlainText());
  w->chkPlaceOn[0]->setChecked(true);
  w->chk3dAttrExec->setChecked(true);
  EXPECT_TRUE(
      w->txtExec->toPlainText().endsWith("TComp 2 шт. без смещ. + BComp 1 шт. без смещ., БПО"));
  w->optAct[2]->setChecked(true);
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Создать новую сборку\n((Основание печатной платы толщиной 1,500 мм)\n, TWire) + "
            "TComp 2 шт. без смещ. + BComp 1 шт. без смещ. + БПО");
  w->optAct[3]->setChecked(true);
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Заменить компоненты в активной сборке\nTComp 2 шт. без смещ. + BComp 1 шт. без "
            "смещ.");
  w->chkElemExec[15]->setChecked(false);
  w->chkElemExec[16]->setChecked(false);
  EXPECT_EQ(w->txtExec->toPlainText(), "Заменить компоненты в активной сборке\n?");
  w->chkCreateMV->setChecked(true);
  w->optAct[6]->setChecked(true);
  EXPECT_EQ(w->txtExec->toPlainText(), "Вставить на активный лист виды установки");
  for (int i = 0; i < kElementCount; ++i) w->chkElemExec[i]->setChecked(false);
  w->optAct[0]->setChecked(true);
  w->chk3dAttrExec->setChecked(false);
  EXPECT_EQ(w->txtExec->toPlainText(), "Вырастить с нова\n?");
}

}  // namespace
