// The export dialog's attribute texts offscreen: the 3D page's keys and copies, the two text
// heights in exact and relative mode, the coefficient slider, the text colour and the notes on
// drawing views, with the settings double's write log.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <functional>

#include "mcad/recording_mcad_link.h"
#include "ui/mcad/exec_dialog_fixture.h"
#include "ui/shell/control_helpers.h"

namespace {

class FrmExecTextsTest : public ExecDialogTest {
 protected:
  void SetUp() override {
    ExecDialogTest::SetUp();
    Board().BoardLAC = {Ent()};
    Board().CompsTop = {Comp(), Comp()};
    Board().CompsBot = {Comp()};
    Store("LastMCAD", "2");
  }
  static void Type(QComboBox* list, const QString& text) { list->setEditText(text); }
  static void LeaveList(QComboBox* list) {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(list->lineEdit(), &out);
  }
  static bool Red(const QWidget* w) { return ForeColorOf(w) == ExecColor::Red; }
};

TEST_F(FrmExecTextsTest, EachOptionStoresItsKeyAndCopyAndTheLoadStoresNothing) {
  Store("WhatToDo", "0");
  Store("3DAttrPlace", "0");
  frmExec* w = Open();
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList writes;
  };
  const Step steps[] = {
      {"3D on", [w] { w->chk3dAttrExec->setChecked(true); }, {"3DAttrExec=1"}},
      {"kind", [w] { w->cb3DAttr->setCurrentIndex(2); }, {}},
      {"place", [w] { w->opt3DAttrPlace[1]->setChecked(true); }, {"3DAttrPlace=1"}},
      {"position",
       [w] { w->opt3DAttrPos[1]->setChecked(true); },
       {"3DAttrPosition=1", "3DAttrExec=1"}},
      {"2D position", [w] { w->opt2DAttrPos[1]->setChecked(true); }, {"2DAttrPosition=1"}},
      {"in view", [w] { w->chk2DAttrInSideView->setChecked(true); }, {"ExecAttrInSideView=1"}},
      {"side", [w] { w->cb2DAttrFromLayer->setCurrentIndex(1); }, {"AttrToDrawFromLayer=1"}},
      {"kind 2D", [w] { w->cb2DOnlyAttr->setCurrentIndex(3); }, {"AttrNamesToDraw=3"}},
      {"font", [w] { w->cboAttrFontSize->setEditText("3.5"); }, {"DrawFontSizeLast=3,5"}},
      {"bad font", [w] { w->cboAttrFontSize->setEditText("-2"); }, {}},
      {"3D off", [w] { w->chk3dAttrExec->setChecked(false); }, {"3DAttrExec=0"}},
  };
  for (const Step& s : steps) {
    Doubles().settings->writes.clear();
    s.act();
    EXPECT_EQ(Writes(), s.writes) << s.what;
  }
  EXPECT_FALSE(w->opt.AttrExec3D);
  EXPECT_EQ(w->opt.AttrPlace3D, "1");
  EXPECT_EQ(w->opt.AttrPosition3D, "1");
  EXPECT_EQ(w->opt.AttrPosition2D, "1");
  EXPECT_TRUE(w->opt.ExecAttrInSideView);
  EXPECT_EQ(w->opt.AttrToDrawFromLayer, "1");
  EXPECT_EQ(w->opt.AttrNamesToDraw, "3");
  EXPECT_EQ(w->opt.DrawFontSizeLast, "3,5");
  EXPECT_TRUE(Red(w->cboAttrFontSize));
  EXPECT_EQ(w->Snapshot().attrPosition2D, "1");
  EXPECT_TRUE(w->Snapshot().attrFontSizeInvalid);
  // The notes' kind is the assembly drawing's kind too, and names the notes action.
  EXPECT_EQ(w->cbApplyAttr->currentIndex(), 3);
  EXPECT_EQ(w->cb2DOnlyAttr->toolTip(), "БПО / Value");
  EXPECT_EQ(w->optAct[5]->text(), "Нанести\nна вид чертежа\nБПО / Value");
  EXPECT_EQ(w->cb2DAttrFromLayer->toolTip(), "Bottom");
}

TEST_F(FrmExecTextsTest, TheThreeDBoxCascadesToThePageAndThePositionFromThePcbFileKeepsHeights) {
  Store("WhatToDo", "0");
  Store("3DAttrRelatively", "1");
  Store("3DAttrColor", "255");
  frmExec* w = Open();
  w->chk3dAttrExec->setChecked(true);
  EXPECT_TRUE(w->cb3DAttr->isEnabled());
  EXPECT_EQ(BackColorOf(w->cb3DAttr), ExecColor::White);
  EXPECT_TRUE(w->opt3DAttrPos[2]->isEnabled());
  EXPECT_TRUE(w->cbo3DFontSizeMax->isEnabled());
  EXPECT_TRUE(w->cbo3DFontSizeMin->isEnabled());
  EXPECT_TRUE(w->sldCoef->isEnabled());
  EXPECT_EQ(BackColorOf(w->cmd3DAttrColor), 255u);
  EXPECT_EQ(w->TabImage(w->tsModels, 3), w->IconAttrsTab());
  EXPECT_TRUE(w->txtExec->toPlainText().endsWith("БПО"));
  // Texts placed as the RefDes attribute of the PCB file keep their own heights.
  w->opt3DAttrPos[2]->setChecked(true);
  for (QWidget* c : std::initializer_list<QWidget*>{w->lbl3DAttrHeight, w->opt3DAttrRela[0],
                                                    w->opt3DAttrRela[1], w->cbo3DFontSizeMax,
                                                    w->cbo3DFontSizeMin, w->lblCoef, w->sldCoef})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_TRUE(w->cb3DAttr->isEnabled());
  w->chk3dAttrExec->setChecked(false);
  EXPECT_FALSE(w->cb3DAttr->isEnabled());
  EXPECT_FALSE(w->cmd3DAttrColor->isEnabled());
  EXPECT_EQ(BackColorOf(w->cmd3DAttrColor), ExecColor::ButtonFace);
  EXPECT_EQ(BackColorOf(w->cbo3DFontSizeMax), ExecColor::ButtonFace);

  // An IDF board has no RefDes attributes to place the texts by.
  Load().SetSourceKind(QStringLiteral("4"));
  w = Open();
  w->chk3dAttrExec->setChecked(true);
  EXPECT_TRUE(w->opt3DAttrPos[1]->isEnabled());
  EXPECT_FALSE(w->opt3DAttrPos[2]->isEnabled());
}

// Maximum and minimum in both modes: what is typed where, the texts both lists show, the mode
// and the stored keys ("" when not written).
TEST_F(FrmExecTextsTest, MaximumAndMinimumInBothModes) {
  struct Case {
    const char* what;
    bool relative;
    bool intoMax;
    const char* typed;
    const char* maxText;
    const char* minText;
    bool exactAfter;
    const char* storedMax;
    const char* storedMin;
    const char* storedRelatively;
  };
  const Case cases[] = {
      {"exact, larger max", false, true, "7", "7", "7,0", true, "7,0", "7,0", ""},
      // The minimum, set off before the maximum's copy follows, keeps exact mode.
      {"exact, smaller max", false, true, "3", "3", "3,0", true, "3,0", "3,0", ""},
      {"relative, max below min", true, true, "0.5", "0,5", "0,5", true, "0,5", "0,5", "0"},
      {"relative, min above max", true, false, "7", "7,0", "7,0", true, "7,0", "7,0", "0"},
      {"relative, min equal to max", true, false, "5", "5,0", "5,0", true, "5,0", "5,0", "0"},
      {"relative, min below max", true, false, "2,5", "5,0", "2,5", false, "", "2,5", ""},
      {"relative, max above min", true, true, "7,5", "7,5", "1,0", false, "7,5", "", ""},
      {"zero max", true, true, "0", "0", "1,0", false, "", "", ""},
      {"negative min", true, false, "-1", "5,0", "-1", false, "", "", ""},
      {"text max", false, true, "abc", "abc", "abc", true, "", "", ""},
  };
  for (const Case& c : cases) {
    Store("3DAttrRelatively", c.relative ? "1" : "0");
    Store("3DFontSizeMax", "5");
    Store("3DFontSizeMin", c.relative ? "1" : "5");
    Store("WhatToDo", "0");
    Store("3DAttrExec", "0");
    frmExec* w = Open();
    // The page's finer rules follow its box.
    w->chk3dAttrExec->setChecked(true);
    Doubles().settings->values.remove("tavrix/Settings/3DFontSizeMax");
    Doubles().settings->values.remove("tavrix/Settings/3DFontSizeMin");
    Doubles().settings->values.remove("tavrix/Settings/3DAttrRelatively");
    Type(c.intoMax ? w->cbo3DFontSizeMax : w->cbo3DFontSizeMin, QString::fromUtf8(c.typed));
    EXPECT_EQ(w->cbo3DFontSizeMax->currentText(), c.maxText) << c.what;
    EXPECT_EQ(w->cbo3DFontSizeMin->currentText(), c.minText) << c.what;
    EXPECT_EQ(w->opt3DAttrRela[0]->isChecked(), c.exactAfter) << c.what;
    EXPECT_EQ(w->opt3DAttrRela[1]->isChecked(), !c.exactAfter) << c.what;
    EXPECT_EQ(w->cbo3DFontSizeMin->isEnabled(), !c.exactAfter) << c.what;
    EXPECT_EQ(Stored("3DFontSizeMax"), c.storedMax) << c.what;
    EXPECT_EQ(Stored("3DFontSizeMin"), c.storedMin) << c.what;
    EXPECT_EQ(Stored("3DAttrRelatively"), c.storedRelatively) << c.what;
    // A value that is no height stays red.
    const bool bad = QString(c.what).contains("zero") || QString(c.what).contains("negative") ||
                     QString(c.what).contains("text");
    EXPECT_EQ(Red(c.intoMax ? w->cbo3DFontSizeMax : w->cbo3DFontSizeMin), bad) << c.what;
    if (c.storedMax[0]) {
      EXPECT_EQ(w->opt.FontSizeMax3D, c.storedMax) << c.what;
    }
    if (c.storedMin[0]) {
      EXPECT_EQ(w->opt.FontSizeMin3D, c.storedMin) << c.what;
    }
  }
}

// A height of the 3D texts that its box shows red is refused by the execute command like a red
// board thickness, naming the box: the link is not even asked whether its program runs, so no
// job receives it. Heights the texts do not read (no 3D texts, texts placed as in the PCB file)
// are not in the way.
TEST_F(FrmExecTextsTest, ARedTextHeightIsRefusedByTheExecuteCommandNamingItsBox) {
  RecordingMcadLink inventor(QStringLiteral("Autodesk Inventor"));
  RecordingMcadLink solidWorks;
  InstallMcadLinks([&](int i) -> IMcadLink* {
    return i == kMcadInventor ? &inventor : i == kMcadSolidWorks ? &solidWorks : nullptr;
  });
  struct Case {
    const char* what;
    int mcad;
    bool relative;
    bool intoMax;
    const char* typed;
    const char* refusal;  // none: the job starts
    const char* position = "0";
    bool texts = true;
  };
  const char* const max = "Не задана высота 3D-атрибутов (Max)";
  const char* const min = "Не задана высота 3D-атрибутов (Min)";
  const Case cases[] = {
      {"SolidWorks, zero in exact mode", kMcadSolidWorks, false, true, "0", max},
      {"SolidWorks, negative min", kMcadSolidWorks, true, false, "-2", min},
      {"SolidWorks, letters in max", kMcadSolidWorks, true, true, "abc", max},
      {"SolidWorks, no finite max", kMcadSolidWorks, true, true, "1e400", max},
      {"Inventor, letters in exact mode", kMcadInventor, false, true, "abc", max},
      {"Inventor, zero min", kMcadInventor, true, false, "0", min},
      {"Inventor, negative max", kMcadInventor, true, true, "-2", max},
      {"Inventor, infinite min", kMcadInventor, true, false, "inf", min},
      {"Inventor, not a number in max", kMcadInventor, true, true, "nan", max},
      {"SolidWorks, texts at the PCB file's places and heights", kMcadSolidWorks, true, true, "0",
       nullptr, "2"},
      {"Inventor, no 3D texts", kMcadInventor, true, false, "-2", nullptr, "0", false},
  };
  for (const Case& c : cases) {
    Store("LastMCAD", QString::number(c.mcad));
    Store("WhatToDo", "0");
    Store("ElemChecked15", "1");
    Store("3DAttrRelatively", c.relative ? "1" : "0");
    Store("3DAttrPosition", c.position);
    Store("3DAttrExec", "0");
    frmExec* w = Open();
    if (c.texts) w->chk3dAttrExec->setChecked(true);
    QComboBox* box = c.intoMax ? w->cbo3DFontSizeMax : w->cbo3DFontSizeMin;
    Type(box, QString::fromUtf8(c.typed));
    RecordingMcadLink& link = c.mcad == kMcadInventor ? inventor : solidWorks;
    link.log.clear();
    Doubles().messages->shown.clear();
    w->cmdExecute_Click();
    if (!c.refusal) {
      EXPECT_TRUE(ShownMessages().isEmpty()) << c.what;
      EXPECT_EQ(link.Members(), QStringList{"IsOpen"}) << c.what;
      continue;
    }
    EXPECT_TRUE(Red(box)) << c.what;
    EXPECT_EQ(ShownMessages(), QStringList{QString::fromUtf8(c.refusal)}) << c.what;
    EXPECT_TRUE(link.log.isEmpty()) << c.what;
    // A height in the box, and the same command connects.
    Type(box, QStringLiteral("2"));
    Doubles().messages->shown.clear();
    w->cmdExecute_Click();
    EXPECT_TRUE(ShownMessages().isEmpty()) << c.what;
    EXPECT_EQ(link.Members(), QStringList{"IsOpen"}) << c.what;
  }
}

TEST_F(FrmExecTextsTest, LeavingAHeightListFormatsItUnderEitherDecimalSign) {
  struct Case {
    const char* sign;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{",", "", "0,0"}, {",", "3.5", "3,5"}, {",", "2", "2,0"},
                        {".", "", "0.0"}, {".", "3,5", "3.5"}, {".", " 7 ", "7.0"}};
  for (const Case& c : cases) {
    App().DecimalSign = QString::fromLatin1(c.sign);
    Store("3DAttrRelatively", "1");
    frmExec* w = Open();
    w->chk3dAttrExec->setChecked(true);
    for (QComboBox* list : {w->cbo3DFontSizeMax, w->cbo3DFontSizeMin}) {
      list->setEditText(QString::fromUtf8(c.typed));
      LeaveList(list);
      EXPECT_EQ(list->currentText(), c.shown) << c.sign << " '" << c.typed << "'";
    }
    // The notes' height is only checked again.
    w->cboAttrFontSize->setEditText(QString::fromUtf8(c.typed));
    LeaveList(w->cboAttrFontSize);
    EXPECT_EQ(Red(w->cboAttrFontSize), QString(c.typed).isEmpty()) << c.sign;
  }
}

TEST_F(FrmExecTextsTest, SliderShowsAndStoresItsCoefficient) {
  Store("3DAttrRelatively", "1");
  frmExec* w = Open();
  EXPECT_EQ(w->sldCoef->value(), 11);
  EXPECT_EQ(w->lblCoef->text(), "x&0,5");
  const struct {
    int position;
    const char* caption;
    const char* stored;
  } cases[] = {{1, "x&1,5", "1,5"}, {6, "x&1,0", "1"}, {11, "x&0,5", "0,5"}, {15, "x&0,1", "0,1"}};
  for (const auto& c : cases) {
    w->sldCoef->setValue(c.position);
    EXPECT_EQ(w->lblCoef->text(), c.caption);
    EXPECT_EQ(Stored("3DAttrCoefficient"), c.stored);
    EXPECT_DOUBLE_EQ(w->opt.AttrCoefficient3D, (16 - c.position) / 10.0);
  }
  EXPECT_DOUBLE_EQ(w->Snapshot().attrCoefficient3D, 0.1);
  App().DecimalSign = QStringLiteral(".");
  w->sldCoef->setValue(2);
  EXPECT_EQ(w->lblCoef->text(), "x&1,4");
  EXPECT_EQ(Stored("3DAttrCoefficient"), "1.4");

  // A stored coefficient out of range reads as its default before the slider is placed.
  App().DecimalSign = QStringLiteral(",");
  const struct {
    const char* stored;
    int position;
  } loads[] = {{"2", 11}, {"0,05", 11}, {"x", 11}, {"1.5", 1}, {"0,15", 15}, {"0,7", 9}};
  for (const auto& l : loads) {
    Store("3DAttrCoefficient", l.stored);
    w = Open();
    EXPECT_EQ(w->sldCoef->value(), l.position) << l.stored;
    EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  }
}

TEST_F(FrmExecTextsTest, CancellingTheColourDialogKeepsTheColour) {
  Store("3DAttrColor", "255");
  frmExec* w = Open();
  w->chk3dAttrExec->setChecked(true);
  Doubles().settings->writes.clear();
  Doubles().dialogs->colors = {std::nullopt, 0x00FF00};
  w->cmd3DAttrColor->click();
  EXPECT_EQ(Doubles().dialogs->colorInitials, QVector<int>{255});
  EXPECT_TRUE(Writes().isEmpty());
  EXPECT_EQ(w->opt.AttrColor3D, 255);
  EXPECT_EQ(BackColorOf(w->cmd3DAttrColor), 255u);
  w->cmd3DAttrColor->click();
  EXPECT_EQ(Writes(), QStringList{"3DAttrColor=65280"});
  EXPECT_EQ(w->opt.AttrColor3D, 0x00FF00);
  EXPECT_EQ(BackColorOf(w->cmd3DAttrColor), 0x00FF00u);
  EXPECT_EQ(w->Snapshot().attrColor3D, 0x00FF00);
}

TEST_F(FrmExecTextsTest, TheNotesPairKeepsOneWayOnAndStoresNothing) {
  Store("WhatToDo", "5");
  Store("AttrToDrawFromLayer", "1");
  host.checkedComponents["Bottom компоненты"] = {3, "C1-C2,R7"};
  frmExec* w = Open();
  // Entering the notes with neither way on takes the layer's notes, storing nothing.
  EXPECT_TRUE(w->chkAttrFromLayer->isChecked());
  EXPECT_TRUE(w->cb2DOnlyAttr->isEnabled());
  EXPECT_TRUE(Writes().isEmpty());
  w->chkRefDesDel->setChecked(true);
  EXPECT_FALSE(w->chkAttrFromLayer->isChecked());
  EXPECT_FALSE(w->cb2DOnlyAttr->isEnabled());
  EXPECT_FALSE(w->cb2DAttrFromLayer->isEnabled());
  EXPECT_EQ(BackColorOf(w->cb2DOnlyAttr), ExecColor::ButtonFace);
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Считать из буфера обмена БПО и удалить их из выделенного эскиза");
  // The last way on cannot be switched off.
  w->chkRefDesDel->setChecked(false);
  EXPECT_TRUE(w->chkRefDesDel->isChecked());
  w->chkAttrFromLayer->setChecked(true);
  EXPECT_FALSE(w->chkRefDesDel->isChecked());
  EXPECT_TRUE(w->cb2DOnlyAttr->isEnabled());
  EXPECT_EQ(BackColorOf(w->cb2DAttrFromLayer), ExecColor::White);
  w->chkAttrFromLayer->setChecked(false);
  EXPECT_TRUE(w->chkAttrFromLayer->isChecked());
  EXPECT_TRUE(Writes().isEmpty());
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Нанести на вид чертежа БПО со слоя Bottom\n высотой 2,5 мм в количестве 3 шт.\n"
            "(C1-C2,R7)");
  EXPECT_EQ(w->txtExec->toolTip(), w->txtExec->toPlainText());
  w->chk2DAttrInSideView->setChecked(true);
  w->cb2DOnlyAttr->setCurrentIndex(1);
  EXPECT_EQ(w->txtExec->toPlainText(),
            "Нанести на вид чертежа Value со слоя Bottom\n высотой 2,5 мм в количестве 3 шт.\n"
            "(C1-C2,R7) в границах вида");
  w->cboAttrFontSize->setEditText("3,5");
  EXPECT_TRUE(w->txtExec->toPlainText().contains(" высотой 3,5 мм"));
  w->cb2DAttrFromLayer->setCurrentIndex(0);
  EXPECT_TRUE(
      w->txtExec->toPlainText().contains("со слоя Top\n высотой 3,5 мм в количестве 0 шт.\n()"));
}

// The kind of the 3D texts («Вырастить:»), the kind of the notes on the assembly drawing («Нанести
// в СБ») and the way of the notes-only action («Только атрибуты») are not kept: the dialog opens
// with them as it was made, while the choices beside them come back. The user manual names these
// as the ones not remembered, where it said that every choice was.
TEST_F(FrmExecTextsTest, TheChoicesNotKeptAreTheOnesTheManualNames) {
  Store("WhatToDo", "5");
  frmExec* w = Open();
  w->cb3DAttr->setCurrentIndex(2);
  w->chkRefDesDel->setChecked(true);
  w->cb2DOnlyAttr->setCurrentIndex(1);
  w->cbApplyAttr->setCurrentIndex(3);
  w->chk2DAttrInSideView->setChecked(true);
  w->opt2DAttrPos[1]->setChecked(true);
  w = Open();
  EXPECT_EQ(w->cb3DAttr->currentText(), "БПО");
  EXPECT_EQ(w->cbApplyAttr->currentText(), "БПО");
  EXPECT_TRUE(w->chkAttrFromLayer->isChecked());
  EXPECT_FALSE(w->chkRefDesDel->isChecked());
  // Kept.
  EXPECT_EQ(w->cb2DOnlyAttr->currentIndex(), 1);
  EXPECT_TRUE(w->chk2DAttrInSideView->isChecked());
  EXPECT_TRUE(w->opt2DAttrPos[1]->isChecked());

  QFile file(QStringLiteral(VELMORA_EXAMPLES "/../docs/user_manual.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString manual = QString::fromUtf8(file.readAll());
  const qsizetype from = manual.indexOf(QStringLiteral("<h2 id=\"exec\">"));
  ASSERT_GE(from, 0);
  QString section = manual.mid(from, manual.indexOf(QStringLiteral("<h2"), from + 1) - from);
  section = section.simplified();
  EXPECT_FALSE(
      section.contains(QStringLiteral("Каждый параметр запоминается сразу при изменении.")))
      << "the manual says every choice is kept";
  for (const char* named :
       {"кроме трёх", "«Вырастить:»", "«3D-атрибуты»", "«Нанести в СБ»", "«Чертежи»", "снова «БПО»",
        "«Только атрибуты»", "«Нанести на выделенный вид сб. чертежа со слоя:»"})
    EXPECT_TRUE(section.contains(QString::fromUtf8(named))) << named;
}

}  // namespace
