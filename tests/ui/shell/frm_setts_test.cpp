#include "ui/shell/frm_setts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/test_support.h"
#include "platform/qt/qt_sound.h"
#include "platform/tone_samples.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

class FrmSettsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().DecimalSign = ",";
    ASSERT_TRUE(library.isValid());
    QDir(library.path()).mkpath("Models");
    QDir(library.path()).mkpath("Drawings");
    Settings().LibriaryPath0 = Folder("Models");
    Settings().LibriaryPath2 = Folder("Drawings");
    Load().SetSourceKind("1");
  }
  QString Folder(const char* name) const { return library.path() + "/" + name; }
  static QString Stored(const char* key) {
    return Doubles().settings->values.value(QStringLiteral("tavrix/Settings/") +
                                            QLatin1String(key));
  }
  // Focus moves only inside the active window.
  static void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  static QColor Text(QWidget* w) { return w->palette().color(QPalette::Text); }
  static QColor Face(QWidget* w) { return w->palette().color(QPalette::Button); }
  static QColor TextOf(QWidget* w) { return w->palette().color(QPalette::ButtonText); }

  QTemporaryDir library;
};

TEST_F(FrmSettsTest, OpensAndClosesWithoutAChangeAndWritesNothing) {
  for (int close = 0; close < 3; ++close) {
    SCOPED_TRACE(close);
    frmSetts d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Настройки"));
    EXPECT_TRUE(d.isModal());
    EXPECT_FALSE(d.cmdApply->isEnabled());
    EXPECT_FALSE(d.cmdOk->isEnabled());
    EXPECT_TRUE(d.cmdOk->isDefault());
    EXPECT_EQ(d.txtPath[0]->text(), Folder("Models"));
    EXPECT_EQ(d.txtPath[1]->text(), QString());
    EXPECT_EQ(d.txtRefDesKeys->text(), QStringLiteral("D, DD, DA, X, XS, XT"));
    EXPECT_EQ(d.chkFindBy[0]->text(), QStringLiteral("ComponentModelName"));
    EXPECT_TRUE(d.chkAttrNameDef->isChecked());
    EXPECT_FALSE(d.txtAttrName[3]->isEnabled());
    EXPECT_EQ(d.cboSignal->toolTip(), QStringLiteral("1 с"));
    EXPECT_EQ(d.cboRefDesDelim->toolTip(), QStringLiteral("Дефис"));
    d.show();
    if (close == 0) d.cmdExit->click();
    if (close == 1) QTest::keyClick(&d, Qt::Key_Escape);
    if (close == 2) d.close();
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
  EXPECT_TRUE(Doubles().sound->beeps.isEmpty());
}

TEST_F(FrmSettsTest, CaptionsAndToolTipsAreTheProgramsOwn) {
  frmSetts d;
  const struct {
    QWidget* control;
    const char* caption;
    const char* toolTip;
  } cases[] = {
      {d.fraView, "Графическое окно: ", ""},
      {d.chkColor[0], "Осн. ПП", "Цвет основания печтной платы"},
      {d.chkColor[3], "VPad", "Цвет КП перех. отв. Top"},
      {d.chkColor[14], "Silk", "Цвет маркировки Bottom"},
      {d.chkColor[19], "MHoles", "Цвет монтажных и технологических отверстий"},
      {d.chkFont, "БПО", "Шрифт позиционных обозначений"},
      {d.cmdSelColor, "", "Цвет, которым будут выделяться элементы в графическом окне"},
      {d.chkFindWiresInsideWires, "Искать и не считывать проводникки внутри проводников (дольше)",
       ""},
      {d.lblAttrName[0], "Общя в&ысота:", "Габаритная высота компонента"},
      {d.lblAttrName[5], "&Имя модели:", "Имя файла 3D-модели без расширения"},
      {d.txtAttrName[5], "", "Имя файла 3D-модели"},
      {d.lblAttrName[7],
       "Наименование&:", "Запись элемента в графе \"Наименование\" перечня элементов"},
      {d.lblSignal, "Гудок по завершению:",
       "Звуковой сигнал, подаваемый после завершения команды \"Выполнить\""},
      {d.chkLogFile, "Создавать файл отчета о загрузке в папке с ECAD-файлом  (*.log)",
       "Создавать файл отчета в папке с файлом ECAD"},
      {d.txtPath[3], "", "Путь к локальной библиотеке чертежей"},
      {d.chkPath[0], "", "Центральная библиотека моделей"},
      {d.chkViewStep, "STEP (CA)", "Показывать STEP (только для CATIA)"},
      {d.chkClearCompsPCB, "&Очищать папку ComponentsPCB перед копированием в нее моделей", ""},
      {d.fraFindBy, "Искать модели по атрибутам: ", ""},
      {d.chkCompLocAsAD, "Точка вставки 3D-модели компонента AD как в AD", ""},
      {d.cmdApply, "П&рименить", ""},
      {d.cmdExit, "Закр&ыть", ""},
  };
  for (const auto& c : cases) {
    QString caption;
    if (auto* b = qobject_cast<QAbstractButton*>(c.control)) caption = b->text();
    if (auto* l = qobject_cast<QLabel*>(c.control)) caption = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(c.control)) caption = g->title();
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.toolTip)) << c.caption;
  }
  EXPECT_EQ(d.chkColor[15], nullptr);
  EXPECT_EQ(d.chkColor[16], nullptr);
  EXPECT_EQ(d.cboSignal->itemText(2), QStringLiteral("Длинный"));
  EXPECT_EQ(d.cboRefDesDelim->itemText(2), QStringLiteral("троеточие"));
}

// One control changed enables Apply and OK; changed back (where the change can be undone by the
// control itself) disables them again.
TEST_F(FrmSettsTest, EachControlChangedAndChangedBack) {
  using Step = std::function<void(frmSetts&)>;
  const struct {
    const char* name;
    Step change;
    Step back;  // empty: the flag stays set once changed
  } cases[] = {
      {"prefix", [](frmSetts& d) { d.txtPrefix->setText(" SW_ "); },
       [](frmSetts& d) { d.txtPrefix->setText("  "); }},
      {"suffix", [](frmSetts& d) { d.txtSuffix->setText("_3d"); },
       [](frmSetts& d) { d.txtSuffix->clear(); }},
      {"STEP view", [](frmSetts& d) { d.chkViewStep->click(); },
       [](frmSetts& d) { d.chkViewStep->click(); }},
      {"copy models", [](frmSetts& d) { d.chkCopyModels->click(); },
       [](frmSetts& d) { d.chkCopyModels->click(); }},
      {"clear ComponentsPCB", [](frmSetts& d) { d.chkClearCompsPCB->click(); },
       [](frmSetts& d) { d.chkClearCompsPCB->click(); }},
      {"criterion", [](frmSetts& d) { d.chkFindBy[2]->click(); },
       [](frmSetts& d) { d.chkFindBy[2]->click(); }},
      {"wires inside wires", [](frmSetts& d) { d.chkFindWiresInsideWires->click(); },
       [](frmSetts& d) { d.chkFindWiresInsideWires->click(); }},
      {"insertion point", [](frmSetts& d) { d.chkCompLocAsAD->click(); },
       [](frmSetts& d) { d.chkCompLocAsAD->click(); }},
      {"load report", [](frmSetts& d) { d.chkLogFile->click(); },
       [](frmSetts& d) { d.chkLogFile->click(); }},
      {"key list", [](frmSetts& d) { d.txtRefDesKeys->setText("D, X"); },
       [](frmSetts& d) { d.txtRefDesKeys->setText("D,DD, DA,X ,XS,XT"); }},
      {"load filter", [](frmSetts& d) { d.optRefDesByGOST->click(); },
       [](frmSetts& d) { d.optRefDesAll->click(); }},
      {"IDF unit", [](frmSetts& d) { d.optUnitIdfTHOU->click(); },
       [](frmSetts& d) { d.optUnitIdfMM->click(); }},
      {"delimiter", [](frmSetts& d) { d.cboRefDesDelim->setCurrentIndex(2); },
       [](frmSetts& d) { d.cboRefDesDelim->setCurrentIndex(0); }},
      {"signal", [](frmSetts& d) { d.cboSignal->setCurrentIndex(0); },
       [](frmSetts& d) { d.cboSignal->setCurrentIndex(1); }},
      {"library folder", [this](frmSetts& d) { d.txtPath[1]->setText(Folder("Drawings")); },
       [](frmSetts& d) { d.txtPath[1]->clear(); }},
      {"element colour",
       [](frmSetts& d) {
         Doubles().dialogs->colors = {0x123456};
         d.chkColor[9]->click();
       },
       [](frmSetts& d) {
         Doubles().dialogs->colors = {Settings().ElemViewColor[9]};
         d.chkColor[9]->click();
       }},
      {"background",
       [](frmSetts& d) {
         Doubles().dialogs->colors = {0x202020};
         d.cmdBackColor->click();
       },
       [](frmSetts& d) {
         Doubles().dialogs->colors = {0};
         d.cmdBackColor->click();
       }},
      {"font",
       [](frmSetts& d) {
         Doubles().dialogs->fonts = {FontChoice{"Tahoma", 8, false, true, 65535}};
         d.chkFont->click();
       },
       [](frmSetts& d) {
         Doubles().dialogs->fonts = {FontChoice{"Tahoma", 8, false, false, 65535}};
         d.chkFont->click();
       }},
      {"highlight colour", [](frmSetts& d) { d.chkSelColorDef->click(); },
       [](frmSetts& d) { d.chkSelColorDef->click(); }},
      {"picked highlight colour",
       [](frmSetts& d) {
         Doubles().dialogs->colors = {255};
         d.cmdSelColor->click();
       },
       [](frmSetts& d) {
         Doubles().dialogs->colors = {65535};
         d.cmdSelColor->click();
       }},
      {"attribute name",
       [](frmSetts& d) {
         d.chkAttrNameDef->click();
         d.txtAttrName[2]->setText("Offset");
       },
       Step()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmSetts d;
    c.change(d);
    EXPECT_TRUE(d.cmdApply->isEnabled());
    EXPECT_TRUE(d.cmdOk->isEnabled());
    if (!c.back) continue;
    c.back(d);
    EXPECT_FALSE(d.cmdApply->isEnabled());
    EXPECT_FALSE(d.cmdOk->isEnabled());
  }
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

TEST_F(FrmSettsTest, PathBoxesShowWhetherTheFolderExists) {
  frmSetts d;
  const QColor red(255, 0, 0);
  EXPECT_EQ(Text(d.txtPath[0]), QColor(Qt::black));
  EXPECT_EQ(Text(d.txtPath[1]), red);  // empty
  // The stored folder typed in another letter case is no change.
  d.txtPath[0]->setText(Folder("Models").toUpper());
  EXPECT_FALSE(d.cmdApply->isEnabled());
  for (const char* dots : {".", ".."}) {
    d.txtPath[1]->setText(dots);
    EXPECT_EQ(Text(d.txtPath[1]), red);
    EXPECT_FALSE(d.cmdApply->isEnabled());
  }
  d.txtPath[1]->setText(Folder("Missing"));
  EXPECT_EQ(Text(d.txtPath[1]), red);
  EXPECT_TRUE(d.cmdApply->isEnabled());

  // The folder browser opens on the box's text and springs back; a cancel changes nothing.
  Doubles().dialogs->folders = {Folder("Drawings"), QString()};
  d.chkPath[3]->click();
  EXPECT_EQ(d.txtPath[3]->text(), Folder("Drawings"));
  EXPECT_EQ(Text(d.txtPath[3]), QColor(Qt::black));
  EXPECT_FALSE(d.chkPath[3]->isChecked());
  d.chkPath[3]->click();
  EXPECT_EQ(d.txtPath[3]->text(), Folder("Drawings"));
  const auto& calls = Doubles().dialogs->fileCalls;
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[0].title, QString());
  EXPECT_EQ(calls[0].initialPath, QString());
  EXPECT_EQ(calls[1].initialPath, Folder("Drawings"));

  // A missing folder is saved as typed, trailing separators removed.
  d.txtPath[1]->setText(Folder("Missing") + "//");
  d.cmdApply->click();
  EXPECT_EQ(Stored("LibriaryPath1"), Folder("Missing"));
  EXPECT_EQ(Stored("LibriaryPath3"), Folder("Drawings"));
  EXPECT_FALSE(Doubles().settings->values.contains("tavrix/Settings/LibriaryPath0"));
}

TEST_F(FrmSettsTest, AttributeNamesTwinsDefaultsAndTrimming) {
  Settings().AttributeNameMass = "Weight";
  frmSetts d;
  EXPECT_FALSE(d.chkAttrNameDef->isChecked());
  EXPECT_TRUE(d.txtAttrName[0]->isEnabled());
  EXPECT_EQ(d.lblAttrName[4]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_NE(d.lblAttrName[3]->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  // Two boxes with the same text both turn red; Apply stores the defaults of both.
  d.txtAttrName[1]->setText("Weight");
  EXPECT_EQ(Text(d.txtAttrName[1]), QColor(255, 0, 0));
  EXPECT_EQ(Text(d.txtAttrName[4]), QColor(255, 0, 0));
  EXPECT_NE(Text(d.txtAttrName[0]), QColor(255, 0, 0));
  d.txtAttrName[6]->setText("  PartID  ");
  d.txtAttrName[3]->clear();
  d.cmdApply->click();
  EXPECT_EQ(Stored("AttributeNameColor"), "ComponentColor");
  EXPECT_EQ(Stored("AttributeNameMass"), "ComponentMass");
  EXPECT_EQ(Stored("AttributeNameModelID"), "  PartID  ");
  // An emptied box takes its default on Apply, in the store and the mirror.
  EXPECT_EQ(Stored("AttributeNameArea"), "ComponentArea");
  EXPECT_EQ(Settings().AttributeNameArea, "ComponentArea");
  EXPECT_EQ(d.txtAttrName[3]->text(), "ComponentArea");
  EXPECT_NE(Text(d.txtAttrName[1]), QColor(255, 0, 0));
  EXPECT_FALSE(d.chkAttrNameDef->isChecked());
  EXPECT_FALSE(d.cmdApply->isEnabled());

  // Checking the defaults box fills and locks; unchecking unlocks and keeps the defaults.
  d.chkAttrNameDef->click();
  EXPECT_EQ(d.txtAttrName[6]->text(), "ComponentModelID");
  EXPECT_FALSE(d.txtAttrName[6]->isEnabled());
  EXPECT_FALSE(d.lblAttrName[6]->isEnabled());
  EXPECT_TRUE(d.cmdApply->isEnabled());
  d.chkAttrNameDef->click();
  EXPECT_TRUE(d.txtAttrName[6]->isEnabled());
  EXPECT_EQ(d.txtAttrName[6]->text(), "ComponentModelID");

  // A box loses its blanks when it loses the focus.
  ShowActive(d);
  d.txtAttrName[2]->setFocus();
  d.txtAttrName[2]->setText("  Shift ");
  d.txtAttrName[5]->setFocus();
  EXPECT_EQ(d.txtAttrName[2]->text(), "Shift");
}

TEST_F(FrmSettsTest, DefaultNamesChosenWhenTheLastBoxAlreadyHeldItsStoredName) {
  Settings().AttributeNameHeightTotal = "H";
  frmSetts d;
  // Filling the defaults changes box 0 (a change) and then box 5 back to its stored name; the
  // last fill must not clear the flag the first one set.
  d.txtAttrName[5]->setText("Model");
  d.chkAttrNameDef->click();
  EXPECT_TRUE(d.cmdApply->isEnabled());
  d.cmdOk->click();
  EXPECT_EQ(Stored("AttributeNameHeightTotal"), "ComponentHeightTotal");
}

TEST_F(FrmSettsTest, ColourChoicesAndCancels) {
  Settings().GraphicalWindowBackColor = 0x101010;
  Settings().ElemViewColor[13] = -1;
  frmSetts d;
  EXPECT_EQ(Face(d.cmdBackColor), QColor(0x10, 0x10, 0x10));
  EXPECT_EQ(TextOf(d.chkColor[5]), QColor(255, 0, 0));  // 255: red
  EXPECT_EQ(Face(d.chkColor[5]), QColor(0x10, 0x10, 0x10));
  const QColor systemFace = Face(d.chkColor[13]);

  // A cancelled background dialog changes nothing.
  Doubles().dialogs->colors = {std::nullopt, 0x0000FF};
  d.cmdBackColor->click();
  EXPECT_EQ(Face(d.cmdBackColor), QColor(0x10, 0x10, 0x10));
  EXPECT_FALSE(d.cmdApply->isEnabled());
  // A chosen one recolours the background button, the font sample and the element buttons.
  d.cmdBackColor->click();
  EXPECT_EQ(Doubles().dialogs->colorInitials, (QVector<int>{0x101010, 0x101010}));
  for (QWidget* w : {static_cast<QWidget*>(d.cmdBackColor), static_cast<QWidget*>(d.chkFont),
                     static_cast<QWidget*>(d.chkColor[0]), static_cast<QWidget*>(d.chkColor[19])})
    EXPECT_EQ(Face(w), QColor(255, 0, 0));
  EXPECT_EQ(Face(d.chkColor[13]), systemFace);  // no view colour of its own
  EXPECT_TRUE(d.cmdApply->isEnabled());

  // An element colour opens on the stored colour; a cancel puts the stored colour back.
  ShowActive(d);
  Doubles().dialogs->colors = {0x00FF00, std::nullopt};
  d.chkColor[6]->click();
  EXPECT_EQ(TextOf(d.chkColor[6]), QColor(0, 255, 0));
  EXPECT_FALSE(d.chkColor[6]->isChecked());
  EXPECT_TRUE(d.Picture1->hasFocus());
  d.chkColor[6]->click();
  EXPECT_EQ(d.Pending().elemColors[6], Settings().ElemViewColor[6]);
  EXPECT_EQ(Doubles().dialogs->colorInitials.mid(2),
            (QVector<int>{Settings().ElemViewColor[6], Settings().ElemViewColor[6]}));

  // The highlight button opens on the stored colour, or on the button face when none is stored.
  Settings().GraphicalWindowSelColor = -5;
  frmSetts other;
  Doubles().dialogs->colorInitials.clear();
  Doubles().dialogs->colors = {std::nullopt};
  other.cmdSelColor->click();
  EXPECT_EQ(Doubles().dialogs->colorInitials, QVector<int>{static_cast<int>(0x8000000F)});
  EXPECT_FALSE(other.cmdApply->isEnabled());
}

TEST_F(FrmSettsTest, HighlightInTheElementsOwnColourIsAChangeEvenWhenStored) {
  Settings().GraphicalWindowSelColor = -1;
  frmSetts d;
  EXPECT_TRUE(d.chkSelColorDef->isChecked());
  EXPECT_TRUE(d.cmdSelColor->isHidden());
  EXPECT_FALSE(d.cmdApply->isEnabled());
  d.chkSelColorDef->click();
  EXPECT_FALSE(d.cmdSelColor->isHidden());
  EXPECT_FALSE(d.cmdApply->isEnabled());
  d.chkSelColorDef->click();
  EXPECT_TRUE(d.cmdApply->isEnabled());
  d.cmdApply->click();
  EXPECT_EQ(Stored("GraphicalWindowSelColor"), "-1");
}

TEST_F(FrmSettsTest, FontDialogOpensOnTheStoredFontAndAppliesWholePoints) {
  Settings().GraphicalWindowFontName = "Arial";
  Settings().GraphicalWindowFontColor = 255;
  frmSetts d;
  ShowActive(d);
  Doubles().dialogs->fonts = {FontChoice{"Courier", 8.25, true, false, 0x00FF00}, std::nullopt,
                              std::nullopt};
  d.chkFont->click();
  EXPECT_FALSE(d.chkFont->isChecked());
  EXPECT_TRUE(d.Picture1->hasFocus());
  EXPECT_EQ(d.chkFont->font().family(), "Courier");
  EXPECT_TRUE(d.chkFont->font().bold());
  EXPECT_EQ(TextOf(d.chkFont), QColor(0, 255, 0));
  EXPECT_TRUE(d.cmdApply->isEnabled());
  // A cancel leaves the choice; the next dialog opens on the stored font, not the chosen one.
  d.chkFont->click();
  EXPECT_EQ(d.chkFont->font().family(), "Courier");
  ASSERT_EQ(Doubles().dialogs->fontInitials.size(), 2);
  for (const FontChoice& f : Doubles().dialogs->fontInitials) {
    EXPECT_EQ(f.name, "Arial");
    EXPECT_EQ(f.size, 8);
    EXPECT_EQ(f.color, 255);
    EXPECT_FALSE(f.bold);
  }
  RecordingSettingsViews views;
  d.setIsMainLoad(true);
  d.cmdApply->click();
  EXPECT_EQ(Stored("GraphicalWindowFontSize"), "8,25");
  EXPECT_EQ(Stored("GraphicalWindowFontName"), "Courier");
  EXPECT_EQ(Settings().GraphicalWindowFontSize, 8.0f);
  EXPECT_EQ(Settings().GraphicalWindowFontColor, 0x00FF00);
  EXPECT_TRUE(Settings().GraphicalWindowFontBold);
}

// The preview of "Короткий" and "Длинный" reaches the audio output as a 440 Hz tone of 1 s and of
// 2 s; "Нет" sounds nothing.
TEST_F(FrmSettsTest, SignalChoicesSoundTheirTonesThroughTheAudioOutput) {
  struct Player : ITonePlayer {
    int SampleRate() override { return 8000; }
    bool Play(const QByteArray& samples, int rate) override {
      played << qMakePair(samples, rate);
      return true;
    }
    QVector<QPair<QByteArray, int>> played;
  };
  auto owned = std::make_unique<Player>();
  Player* player = owned.get();
  int bells = 0;
  Platform().sound = std::make_unique<QtSound>(std::move(owned), [&bells] { ++bells; });
  frmSetts d;
  d.cboSignal->setCurrentIndex(2);
  d.cboSignal->setCurrentIndex(0);
  d.cboSignal->setCurrentIndex(1);
  ASSERT_EQ(player->played.size(), 2);
  EXPECT_EQ(player->played[0].first, ToneSamples(440, 2000, 8000));
  EXPECT_EQ(player->played[1].first, ToneSamples(440, 1000, 8000));
  EXPECT_EQ(player->played[1].second, 8000);
  EXPECT_EQ(bells, 0);
}

TEST_F(FrmSettsTest, SignalPreviewBeepsForTheChosenLength) {
  frmSetts d;
  d.cboSignal->setCurrentIndex(2);
  EXPECT_EQ(d.cboSignal->toolTip(), QStringLiteral("2 с"));
  d.cboSignal->setCurrentIndex(0);
  EXPECT_EQ(d.cboSignal->toolTip(), QStringLiteral("Без сигнала"));
  d.cboSignal->setCurrentIndex(1);
  EXPECT_EQ(d.cboSignal->toolTip(), QStringLiteral("1 с"));
  EXPECT_EQ(Doubles().sound->beeps, (QVector<std::pair<int, int>>{{440, 2000}, {440, 1000}}));
  d.cboRefDesDelim->setCurrentIndex(1);
  EXPECT_EQ(d.cboRefDesDelim->toolTip(), QStringLiteral("Тире"));
}

TEST_F(FrmSettsTest, ApplyFromTheMainWindowRefreshesItsViewsAndOpenedFromTheLoadDialogDoesNot) {
  for (bool isMainLoad : {true, false}) {
    SCOPED_TRACE(isMainLoad);
    Settings().reset();
    Settings().LibriaryPath0 = Folder("Models");
    Doubles().settings->values.clear();
    RecordingSettingsViews views;
    frmSetts d(nullptr, &views);
    d.setIsMainLoad(isMainLoad);
    d.txtRefDesKeys->setText("D, DD , X");
    d.chkFindBy[1]->click();
    Doubles().dialogs->colors = {0x0000FF};
    d.chkColor[17]->click();
    d.txtAttrName[5]->setText("ModelFile");
    d.optUnitIdfTHOU->click();
    d.cmdOk->click();
    EXPECT_EQ(Stored("RefDesWithKeys"), "D,DD,X");
    EXPECT_EQ(Settings().KeyedRefDesPrefixes, (QStringList{"D", "DD", "X"}));
    EXPECT_EQ(Stored("ModelFindBy1"), "0");
    EXPECT_EQ(Stored("ElemInGraphicalWindowColor17"), QString::number(0x0000FF));
    EXPECT_EQ(Settings().ElemViewColor[17], 0x0000FF);
    EXPECT_EQ(Stored("ExportIdfUnit"), "THOU");
    EXPECT_EQ(Settings().ExportIdfUnit, "THOU");
    EXPECT_EQ(Settings().AttributeNameModelName, "ModelFile");
    EXPECT_EQ(d.chkFindBy[0]->text(), "ModelFile");
    EXPECT_FALSE(Doubles().settings->values.contains("tavrix/Settings/ModelNamePrefix"));
    const QStringList expected = isMainLoad
                                     ? QStringList{"SetLibraryFindByEnabled 1 0",
                                                   "SetMainFindByEnabled 1 0",
                                                   "FillingModels",
                                                   "UpdateFoundModels",
                                                   "DrawPCB",
                                                   "SetCompsColumnHeader modelID ComponentModelID",
                                                   "SetCompsColumnHeader naim НАИМЕНОВАНИЕ",
                                                   "SetLibraryFindByCaption ModelFile:",
                                                   "SetMainFindByToolTip ModelFile"}
                                     : QStringList{};
    EXPECT_EQ(views.calls, expected);
    EXPECT_FALSE(d.isVisible());
  }
}

TEST_F(FrmSettsTest, SitePresetsLockTheirControls) {
  App().SitePresetA = true;
  {
    frmSetts d;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(d.txtPath[i]->isEnabled());
      EXPECT_TRUE(d.chkPath[i]->isHidden());
      EXPECT_FALSE(d.chkLibrPath[i]->isEnabled());
    }
    EXPECT_FALSE(d.chkCopyModels->isEnabled());
    EXPECT_TRUE(d.chkCompLocAsAD->isHidden());
    EXPECT_FALSE(d.chkCompLocAsAD->isEnabled());
    EXPECT_TRUE(d.chkFindBy[0]->isEnabled());
  }
  App().SitePresetA = false;
  App().SitePresetB = true;
  {
    frmSetts d;
    for (QCheckBox* c : d.chkFindBy) EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(d.chkCopyModels->isEnabled());
    EXPECT_FALSE(d.chkPath[0]->isHidden());
  }
}

TEST_F(FrmSettsTest, InsertionPointAndLoadReportBoxesFollowTheSource) {
  const struct {
    const char* kind;
    bool insertionPoint;
    bool loadReport;
  } cases[] = {{"1", true, true},
               {"2", false, false},
               {"3", false, true},
               {"4", false, false},
               {"5", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Load().SetSourceKind(c.kind);
    frmSetts d;
    EXPECT_EQ(!d.chkCompLocAsAD->isHidden(), c.insertionPoint);
    EXPECT_EQ(!d.chkLogFile->isHidden(), c.loadReport);
  }
}

TEST_F(FrmSettsTest, CopyModelsEnablesTheClearBox) {
  Settings().CopyModels = false;
  frmSetts d;
  EXPECT_FALSE(d.chkClearCompsPCB->isEnabled());
  d.chkCopyModels->click();
  EXPECT_TRUE(d.chkClearCompsPCB->isEnabled());
  d.cmdApply->click();
  EXPECT_EQ(Stored("CopyModels"), "1");
  EXPECT_TRUE(Settings().CopyModels);
}

TEST_F(FrmSettsTest, OpenerRunsTheDialogModallyWithItsOwnerAndViews) {
  const auto saved = SettingsDialogRunner();
  QWidget owner;
  RecordingSettingsViews views;
  int runs = 0;
  SettingsDialogRunner() = [&](frmSetts& d) {
    ++runs;
    EXPECT_EQ(d.parentWidget(), &owner);
    EXPECT_FALSE(d.cmdApply->isEnabled());
    d.chkViewStep->click();
    d.cmdOk->click();
  };
  ShowSettingsDialog(&owner, true, &views);
  SettingsDialogRunner() = saved;
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Stored("ViewSTEP"), "1");
  EXPECT_EQ(views.calls, (QStringList{"FillingModels", "UpdateFoundModels"}));
}

}  // namespace
