// The load dialog's choices and its load command, driven through its controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "app/program_startup.h"
#include "ecad/live/live_link.h"
#include "ecad/load/load_choice.h"
#include "model/board_model.h"
#include "shell/elements.h"
#include "shell/startup_sandbox.h"
#include "ui/main/frm_load.h"
#include "ui/main/load_openers.h"
#include "ui/main/program_forms.h"
#include "ui/shell/program_end.h"

namespace {

const QString kDemo = QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc");
const QStringList kDemoLayers{"",           "MULTILAYER", "TOP",          "MECHANICAL13",
                              "TOPOVERLAY", "BOTTOM",     "BOTTOMOVERLAY"};

QStringList Items(const QComboBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
  return out;
}

class LoadDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramStartup();
    savedEnd_ = EndProgramAction();
    EndProgramAction() = [this] { ++ended; };
    auto link = std::make_unique<RecordingLiveLink>();
    live = link.get();
    InstallLiveLink(std::move(link));
    LoadOpeners& o = Openers();
    o.ShowMain = [this] {
      opened << QStringLiteral("main");
      if (onMain) onMain();
    };
    o.UnloadMain = [this] { opened << QStringLiteral("unload"); };
    o.ShowCompare = [this] { opened << QStringLiteral("compare"); };
    o.ShowMove = [this] { opened << QStringLiteral("move"); };
    o.ShowSettings = [this](bool fromMain) {
      opened << (fromMain ? QStringLiteral("settings from main") : QStringLiteral("settings"));
    };
    // No load report beside the fixtures and the demo board.
    Stored(QStringLiteral("CreateLogFile")) = QStringLiteral("0");
  }
  void TearDown() override {
    for (QWidget* w : LoadedWindows()) delete w;
    EndProgramAction() = savedEnd_;
    App().bStopProcess = false;
  }

  static QString& Stored(const QString& key) {
    return Doubles().settings->values[QStringLiteral("tavrix/Settings/") + key];
  }
  static bool IsStored(const QString& key) {
    return Doubles().settings->values.contains(QStringLiteral("tavrix/Settings/") + key);
  }
  static QStringList Shown() {
    QStringList out;
    for (const RecordedMessage& m : Doubles().messages->shown) out << m.text;
    return out;
  }
  // Starts the program with the source tab k and returns its load dialog.
  frmLoad* Start(int k) {
    Stored(QStringLiteral("LastLoadECAD")) = QString::number(k);
    Main();
    return Forms().LoadDialog();
  }
  QString Write(const QString& name, const QByteArray& bytes = QByteArray()) {
    const QString path = tmp.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static void Type(QComboBox* combo, const QString& text) {
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), text);
  }
  // The focus leaves a field for another control of the dialog.
  static void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
  }
  // The writes into the path histories, as "key=value".
  static QStringList HistoryWrites() {
    QStringList out;
    for (const auto& [key, value] : Doubles().settings->writes)
      if (key.contains(QStringLiteral("/LastPathFile"))) out << key.section('/', -1) + '=' + value;
    return out;
  }
  int Openings() const {
    return box.LogLinesEndingWith(QStringLiteral("открыто Velmora 3.07")).size();
  }

  StartupSandbox box;
  QTemporaryDir tmp;
  RecordingLiveLink* live = nullptr;
  QStringList opened;
  std::function<void()> onMain;
  int ended = 0;

 private:
  std::function<void()> savedEnd_;
};

TEST_F(LoadDialogTest, FirstStartOnAnEmptyStoreOpensTheEmptyPcadTab) {
  Main();
  frmLoad* dlg = Forms().LoadDialog();
  EXPECT_EQ(dlg->SelectedTab(), 3);
  for (int slot : {0, 1}) {
    EXPECT_FALSE(dlg->chkFileLoad[slot]->isChecked());
    EXPECT_FALSE(dlg->chkLayers[slot]->isChecked());
    EXPECT_TRUE(dlg->fraLayers[slot]->isHidden());
  }
  for (int slot : {0, 1, 4}) EXPECT_EQ(dlg->cbPath[slot]->count(), 0) << slot;
  const QStringList labels{"", "AD PCB File Name", "Expedition PCB File Name",
                           "", "Board File Name",  "Library File Name"};
  for (int slot : {0, 1, 2, 4, 5}) EXPECT_EQ(dlg->lblFileName[slot]->text(), labels[slot]);
  EXPECT_EQ(dlg->lblPathEP->text(), QStringLiteral("Файл Expedition PCB не доступен."));
  ASSERT_EQ(dlg->lstFiles->count(), 1);
  EXPECT_EQ(dlg->lstFiles->item(0)->text(), QString());
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkLoad[0]), kSwitchGrey);
  for (int i = 1; i < 20; ++i) EXPECT_EQ(frmLoad::SwitchValue(dlg->chkLoad[i]), kSwitchOn) << i;
  for (QCheckBox* side : dlg->chkAllSide) EXPECT_EQ(frmLoad::SwitchValue(side), kSwitchOn);
  EXPECT_EQ(dlg->cmdLoad->text(), QStringLiteral("&Загрузить"));
  EXPECT_TRUE(Doubles().settings->writes.isEmpty());
}

// Typing a path: the layer lists are re-read at every keystroke and stay at their empty entry
// until the file exists; the text turns black exactly then. The keystrokes write nothing into the
// settings store: the path enters the history when the user leaves the field.
TEST_F(LoadDialogTest, TypingAPathReadsItsLayersOnceTheFileExists) {
  frmLoad* dlg = Start(1);
  Doubles().settings->writes.clear();
  const QString prefix = kDemo.left(kDemo.size() - 3);
  Type(dlg->cbPath[0], prefix);
  EXPECT_EQ(Items(dlg->cboBoardLayer[0]), QStringList{""});
  EXPECT_EQ(frmLoad::ForeColor(dlg->txtPath[0]), kColorRed);
  EXPECT_EQ(dlg->lblFileName[0]->text(), QString());
  QTest::keyClicks(dlg->cbPath[0]->lineEdit(), kDemo.right(3));
  EXPECT_EQ(Load().AdFilePaths[0], kDemo);
  EXPECT_EQ(Load().EcadFilePath, kDemo);
  EXPECT_EQ(dlg->txtPath[0]->text(), kDemo);
  EXPECT_EQ(frmLoad::ForeColor(dlg->txtPath[0]), kColorWindowText);
  for (QComboBox* list : {dlg->cboBoardLayer[0], dlg->cboTopAssyLayer[0], dlg->cboBotAssyLayer[0]})
    EXPECT_EQ(Items(list), kDemoLayers);
  EXPECT_EQ(dlg->lblFileName[0]->text(), QStringLiteral("demo_board.PcbDoc"));
  EXPECT_EQ(dlg->lblFileName[0]->toolTip(), kDemo);
  // Not one write for all those keystrokes.
  EXPECT_EQ(Doubles().settings->writes.size(), 0);
  Leave(dlg->cbPath[0]);
  EXPECT_EQ(Stored(QStringLiteral("LastPathFileAD00")), kDemo);
  EXPECT_EQ(Stored(QStringLiteral("LastPathFileAD01")), QString());
  EXPECT_EQ(dlg->cbPath[0]->currentText(), kDemo);  // the text stays while the list refills
  // The other slot's history is untouched.
  EXPECT_FALSE(IsStored(QStringLiteral("LastPathFileAD0")));
  EXPECT_EQ(dlg->cbPath[1]->count(), 0);
  // A path typed with the other separators names the same file.
  Type(dlg->cbPath[1], QString(kDemo).replace(QLatin1Char('/'), QLatin1Char('\\')));
  EXPECT_EQ(Items(dlg->cboBoardLayer[1]), kDemoLayers);
  EXPECT_EQ(frmLoad::ForeColor(dlg->txtPath[1]), kColorWindowText);
  EXPECT_TRUE(Shown().isEmpty());
}

// A path typed into the list or into the field below it is stored once, when the user is done
// with it: by Enter, by leaving the field, by the load or by a refresh.
TEST_F(LoadDialogTest, ATypedPathIsStoredOnceTheUserIsDoneWithIt) {
  const QString board = TestDataDir() + QStringLiteral("/idf/hand.emn");
  struct Case {
    const char* how;
    bool inField;  // typed into the path field, else into the list
    std::function<void(frmLoad*)> done;
  };
  const Case cases[] = {
      {"Enter in the list", false,
       [](frmLoad* d) { QTest::keyClick(d->cbPath[4]->lineEdit(), Qt::Key_Return); }},
      {"Enter on the list's box", false,
       [](frmLoad* d) { QTest::keyClick(d->cbPath[4], Qt::Key_Enter); }},
      {"leaving the list", false, [](frmLoad* d) { Leave(d->cbPath[4]); }},
      {"Enter in the field", true,
       [](frmLoad* d) { QTest::keyClick(d->txtPath[4], Qt::Key_Return); }},
      {"leaving the field", true, [](frmLoad* d) { Leave(d->txtPath[4]); }},
      {"the load", true, [](frmLoad* d) { d->cmdLoad->click(); }},
      {"a refresh", false, [](frmLoad* d) { d->cmdUpdate->click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    frmLoad* dlg = Start(4);
    dlg->txtPath[4]->clear();
    Doubles().settings->writes.clear();
    if (c.inField)
      QTest::keyClicks(dlg->txtPath[4], board);
    else
      Type(dlg->cbPath[4], board);
    EXPECT_EQ(dlg->lblFileName[5]->text(), QStringLiteral("hand.emp"));
    EXPECT_TRUE(HistoryWrites().isEmpty()) << HistoryWrites().join(' ').toStdString();
    c.done(dlg);
    const QStringList writes = HistoryWrites();
    ASSERT_EQ(writes.size(), 50);  // one store of the history
    EXPECT_EQ(writes.first(), QStringLiteral("LastPathFileIDF0=") + board);
    EXPECT_EQ(Items(Forms().LoadDialog()->cbPath[4]).value(0), board);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(" / ").toStdString();
    delete Forms().LoadDialog();
    Doubles().settings->values.remove(QStringLiteral("tavrix/Settings/LastPathFileIDF0"));
  }
  EXPECT_EQ(opened, QStringList{QStringLiteral("main")});  // the load case only
}

// Enter in a path list or field confirms the path: the file named there (made after the typing)
// has its layers read and its text turns black. No load starts, not even of the other slot's
// ticked board.
TEST_F(LoadDialogTest, EnterInAPathConfirmsItInsteadOfLoading) {
  Stored(QStringLiteral("LastPathFileAD0")) = kDemo;  // slot 1's history
  Stored(QStringLiteral("ADFileLoad1")) = QStringLiteral("1");
  frmLoad* dlg = Start(1);
  ASSERT_TRUE(dlg->chkFileLoad[1]->isChecked());
  for (bool inField : {false, true}) {
    SCOPED_TRACE(inField ? "field" : "list");
    const QString path =
        tmp.filePath(inField ? QStringLiteral("f.PcbDoc") : QStringLiteral("l.PcbDoc"));
    if (inField) {
      dlg->txtPath[0]->clear();
      QTest::keyClicks(dlg->txtPath[0], path);
    } else {
      Type(dlg->cbPath[0], path);
    }
    EXPECT_EQ(frmLoad::ForeColor(dlg->txtPath[0]), kColorRed);
    EXPECT_EQ(Items(dlg->cboBoardLayer[0]), QStringList{""});
    ASSERT_TRUE(QFile::copy(kDemo, path));
    QTest::keyClick(inField ? static_cast<QWidget*>(dlg->txtPath[0]) : dlg->cbPath[0]->lineEdit(),
                    Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(frmLoad::ForeColor(dlg->txtPath[0]), kColorWindowText);
    EXPECT_EQ(Items(dlg->cboBoardLayer[0]), kDemoLayers);
    EXPECT_EQ(dlg->lblFileName[0]->text(), QFileInfo(path).fileName());
    EXPECT_EQ(Stored(QStringLiteral("LastPathFileAD00")), path);
  }
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(" / ").toStdString();
}

// The browse button picks the demo board, its layers fill the lists, the next start offers it,
// and the load reads it into the model.
TEST_F(LoadDialogTest, BrowsedBoardIsOfferedAtTheNextStartAndLoads) {
  Openers().ResetToStandIns();
  frmLoad* dlg = Start(1);
  Doubles().dialogs->files.push_back(kDemo);
  QTest::mouseClick(dlg->cmdPath[0], Qt::LeftButton);
  EXPECT_EQ(dlg->cbPath[0]->currentText(), kDemo);
  EXPECT_EQ(Items(dlg->cboTopAssyLayer[0]), kDemoLayers);
  dlg->chkFileLoad[0]->click();
  EXPECT_EQ(Stored(QStringLiteral("ADFileLoad0")), QStringLiteral("1"));

  delete dlg;
  Main();  // the next start
  dlg = Forms().LoadDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Items(dlg->cbPath[0]), QStringList{kDemo});
  EXPECT_EQ(dlg->txtPath[0]->text(), kDemo);
  EXPECT_TRUE(dlg->chkFileLoad[0]->isChecked());
  EXPECT_EQ(Items(dlg->cboBoardLayer[0]), kDemoLayers);

  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(" / ").toStdString();
  EXPECT_EQ(Load().AdFileNames[0], QStringLiteral("demo_board.PcbDoc"));
  EXPECT_FALSE(Board().BoardLAC.empty());
  EXPECT_FALSE(Board().CompsTop.empty());
  EXPECT_TRUE(dlg->isVisible());  // until the main window exists, the dialog comes back
}

// A history entry whose file was deleted is not offered; the first remaining entry becomes the
// slot's path, with its library partner found.
TEST_F(LoadDialogTest, TheOpeningOffersTheNewestExistingFile) {
  const QString idf = TestDataDir() + QStringLiteral("/idf/");
  Stored(QStringLiteral("LastPathFileIDF0")) = tmp.filePath(QStringLiteral("deleted.emn"));
  Stored(QStringLiteral("LastPathFileIDF1")) = idf + QStringLiteral("hand.emn");
  Stored(QStringLiteral("LastPathFileIDF2")) = idf + QStringLiteral("layers.emn");
  frmLoad* dlg = Start(4);
  EXPECT_EQ(Items(dlg->cbPath[4]), (QStringList{idf + "hand.emn", idf + "layers.emn"}));
  EXPECT_EQ(dlg->txtPath[4]->text(), idf + QStringLiteral("hand.emn"));
  EXPECT_TRUE(dlg->chkFileLoad[4]->isChecked());
  EXPECT_EQ(dlg->lblFileName[4]->text(), QStringLiteral("hand.emn"));
  EXPECT_EQ(dlg->lblFileName[5]->text(), QStringLiteral("hand.emp"));
  EXPECT_EQ(Load().IdfFiles[1], idf + QStringLiteral("hand.emn"));
  // Nothing is stored at the opening: the deleted entry goes at the next change.
  EXPECT_EQ(Stored(QStringLiteral("LastPathFileIDF0")),
            tmp.filePath(QStringLiteral("deleted.emn")));
  dlg->txtPath[4]->setText(idf + QStringLiteral("layers.emn"));
  EXPECT_EQ(Stored(QStringLiteral("LastPathFileIDF0")), idf + QStringLiteral("layers.emn"));
  EXPECT_EQ(Stored(QStringLiteral("LastPathFileIDF1")), idf + QStringLiteral("hand.emn"));
  EXPECT_EQ(Stored(QStringLiteral("LastPathFileIDF2")), QString());
  EXPECT_EQ(dlg->lblFileName[5]->text(), QStringLiteral("Library File Name"));
}

TEST_F(LoadDialogTest, BrowseTakesTheSlotsFilterAndKeepsThePresetOnCancel) {
  frmLoad* dlg = Start(4);
  const QString board = Write(QStringLiteral("b.emn"));
  Doubles().dialogs->files.push_back(board);
  QTest::mouseClick(dlg->cmdPath[4], Qt::LeftButton);
  EXPECT_EQ(dlg->cbPath[4]->currentText(), board);
  EXPECT_EQ(Load().IdfFiles[1], board);
  QTest::mouseClick(dlg->cmdPath[4], Qt::LeftButton);  // cancelled: the preset file stays
  EXPECT_EQ(dlg->cbPath[4]->currentText(), board);
  EXPECT_EQ(Items(dlg->cbPath[4]), QStringList{board});
}

TEST_F(LoadDialogTest, LayerListsSelectTheStoredNameAndStoreTheChoice) {
  Stored(QStringLiteral("LastPathFileAD0")) = kDemo;  // slot 1's history
  Stored(QStringLiteral("ADBoardLayer1")) = QStringLiteral("MECHANICAL13");
  Stored(QStringLiteral("ADTopAssyLayer1")) = QStringLiteral("MECHANICAL15");  // not in the file
  frmLoad* dlg = Start(1);
  EXPECT_EQ(dlg->cboBoardLayer[1]->currentText(), QStringLiteral("MECHANICAL13"));
  EXPECT_EQ(dlg->cboTopAssyLayer[1]->currentIndex(), -1);
  EXPECT_EQ(dlg->cboBotAssyLayer[1]->currentIndex(), 0);  // the empty entry: none stored
  EXPECT_EQ(Load().ADTopAssyLayer[1], QStringLiteral("MECHANICAL15"));

  dlg->cboBotAssyLayer[1]->setCurrentIndex(dlg->cboBotAssyLayer[1]->findText("BOTTOMOVERLAY"));
  emit dlg->cboBotAssyLayer[1]->activated(dlg->cboBotAssyLayer[1]->currentIndex());
  EXPECT_EQ(Stored(QStringLiteral("ADBotAssyLayer1")), QStringLiteral("BOTTOMOVERLAY"));
  EXPECT_EQ(Load().ADBotAssyLayer[1], QStringLiteral("BOTTOMOVERLAY"));
  EXPECT_EQ(dlg->cboBotAssyLayer[1]->toolTip(), QStringLiteral("BOTTOMOVERLAY"));

  // Loading passes the unknown stored name on as no layer.
  dlg->chkFileLoad[1]->setChecked(true);
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{"main"});
  EXPECT_EQ(Load().ADBoardLayer[1], QStringLiteral("MECHANICAL13"));
  EXPECT_EQ(Load().ADTopAssyLayer[1], QString());
  EXPECT_EQ(Load().ADBotAssyLayer[1], QStringLiteral("BOTTOMOVERLAY"));
}

TEST_F(LoadDialogTest, FileSwitchesColourTheirSlotStoreAndChooseCompareMode) {
  frmLoad* dlg = Start(1);
  dlg->chkLayers[0]->setChecked(true);
  dlg->chkFileLoad[0]->setChecked(true);
  EXPECT_EQ(frmLoad::BackColor(dlg->chkFileLoad[0]), kColorInfoBackground);
  EXPECT_EQ(frmLoad::BackColor(dlg->cmdPath[0]), kColorInfoBackground);
  EXPECT_EQ(frmLoad::BackColor(dlg->txtPath[0]), kColorInfoBackground);
  EXPECT_EQ(frmLoad::BackColor(dlg->chkLayers[0]), kColorInfoBackground);
  EXPECT_EQ(frmLoad::BackColor(dlg->cboBoardLayer[0]), kColorInfoBackground);
  EXPECT_EQ(frmLoad::ForeColor(dlg->lblFileName[0]), kColorPurple);
  EXPECT_TRUE(dlg->lblFileName[0]->font().bold());
  EXPECT_FALSE(dlg->fraLayers[0]->isHidden());
  EXPECT_EQ(Stored(QStringLiteral("ADFileLoad0")), QStringLiteral("1"));
  EXPECT_EQ(Stored(QStringLiteral("ADLayersVisible0")), QStringLiteral("1"));
  dlg->chkFileLoad[0]->setChecked(false);
  EXPECT_EQ(frmLoad::BackColor(dlg->chkFileLoad[0]), kColorButtonFace);
  EXPECT_EQ(frmLoad::BackColor(dlg->txtPath[0]), kColorWindowBackground);
  EXPECT_EQ(frmLoad::BackColor(dlg->chkLayers[0]), kColorButtonFace);
  EXPECT_EQ(frmLoad::ForeColor(dlg->lblFileName[0]), kColorWindowText);
  EXPECT_FALSE(dlg->lblFileName[0]->font().bold());
  EXPECT_EQ(Stored(QStringLiteral("ADFileLoad0")), QStringLiteral("0"));

  // The load button reads "compare" exactly with both switches ticked on the Altium tab.
  const struct {
    bool first, second;
    const char* caption;
  } cases[] = {{true, true, "&С р а в н и т ь"},
               {true, false, "&Загрузить"},
               {false, true, "&Загрузить"},
               {false, false, "&Загрузить"}};
  for (const auto& c : cases) {
    dlg->chkFileLoad[0]->setChecked(c.first);
    dlg->chkFileLoad[1]->setChecked(c.second);
    EXPECT_EQ(dlg->cmdLoad->text(), QString::fromUtf8(c.caption)) << c.first << c.second;
  }
}

TEST_F(LoadDialogTest, EachRefusedLoadShowsItsMessageAndTheDialogStays) {
  const QString missing = tmp.filePath(QStringLiteral("missing.PcbDoc"));
  const QString board = Write(QStringLiteral("alone.emn"));
  const struct {
    const char* what;
    int tab;
    std::function<void(frmLoad*)> arrange;
    QString message;
    int style;
  } cases[] = {
      {"Altium, no file switch", 1, [](frmLoad*) {}, QStringLiteral("Файл не выбран."), 48},
      {"Altium, empty path", 1, [](frmLoad* d) { d->chkFileLoad[1]->setChecked(true); },
       QStringLiteral("Файл не задан."), 48},
      {"Altium, no such file", 1,
       [&](frmLoad* d) {
         d->chkFileLoad[1]->setChecked(false);  // stored by the case before
         d->chkFileLoad[0]->setChecked(true);
         d->txtPath[0]->setText(QStringLiteral("  ") + missing + QStringLiteral(" "));
       },
       QStringLiteral("Файл\r") + missing + QStringLiteral("\rне найден."), 48},
      {"IDF, empty path", 4, [](frmLoad*) {}, QStringLiteral("Файл не задан."), 48},
      {"IDF, no such file", 4, [&](frmLoad* d) { d->txtPath[4]->setText(missing); },
       QStringLiteral("Файл\r") + missing + QStringLiteral("\rне найден."), 48},
      {"IDF, no library partner, cancelled", 4,
       [&](frmLoad* d) {
         d->txtPath[4]->setText(board);
         Doubles().messages->answers.push_back(MsgAnswer::Cancel);
       },
       QStringLiteral("Файл с библиотечными данными не найден.\r\rЗагрузить только файл\r") +
           board + QStringLiteral("?"),
       49},
      {"Expedition not running", 2, [](frmLoad*) {},
       QStringLiteral("Файл Expedition PCB не доступен."), 48},
      {"P-CAD not running", 3, [](frmLoad*) {}, QStringLiteral("Программа ECAD недоступна"), 48},
  };
  for (const auto& c : cases) {
    frmLoad* dlg = Start(c.tab);
    c.arrange(dlg);
    Doubles().messages->shown.clear();
    QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
    ASSERT_EQ(Doubles().messages->shown.size(), 1) << c.what;
    EXPECT_EQ(Doubles().messages->shown[0].text, c.message) << c.what;
    EXPECT_EQ(Doubles().messages->shown[0].style, c.style) << c.what;
    EXPECT_TRUE(opened.isEmpty()) << c.what;
    EXPECT_TRUE(dlg->isVisible()) << c.what;
    delete dlg;
  }
}

TEST_F(LoadDialogTest, TheCamTabLoadsNothing) {
  frmLoad* dlg = Start(5);
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_TRUE(dlg->isVisible());
}

// What each source's load command sets before it opens its window.
TEST_F(LoadDialogTest, EachSourceSetsItsGlobalsAndOpensItsWindow) {
  const QString idf = TestDataDir() + QStringLiteral("/idf/");
  const QString design = Write(QStringLiteral("Design.pcb"), "design");
  Doubles().windows->Publish(QStringLiteral("P-CAD 2006 PCB - [main.pcb]"),
                             QStringLiteral("/p/PCB.EXE"));
  const struct {
    const char* what;
    int tab;
    std::function<void(frmLoad*)> arrange;
    QString window;
    std::function<void()> check;
  } cases[] = {
      {"Altium, second file", 1,
       [](frmLoad* d) {
         d->chkFileLoad[1]->setChecked(true);
         d->txtPath[1]->setText(kDemo);
       },
       "main",
       [] {
         const LoadState& l = Load();
         EXPECT_TRUE(l.SourceAD && !l.SourceIDF && !l.SourcePCAD);
         EXPECT_EQ(l.SourceName, QStringLiteral("AD"));
         EXPECT_EQ(l.AdFilePaths[1], kDemo);
         EXPECT_EQ(l.AdFileNames[1], QStringLiteral("demo_board.PcbDoc"));
         EXPECT_EQ(l.EcadFileName, QStringLiteral("demo_board.PcbDoc"));
         EXPECT_TRUE(l.AdFilePaths[0].isEmpty());
         EXPECT_FALSE(Elements().ElemBodyName[1].isEmpty());
       }},
      {"Altium, compare with a missing file", 1,
       [](frmLoad* d) {
         d->chkFileLoad[0]->setChecked(true);
         d->chkFileLoad[1]->setChecked(true);
         d->txtPath[0]->setText(kDemo);
         d->txtPath[1]->setText(QStringLiteral(" /nowhere/b.PcbDoc "));
       },
       "compare",
       [] {
         EXPECT_EQ(Load().AdFilePaths[0], kDemo);
         EXPECT_EQ(Load().AdFilePaths[1], QStringLiteral("/nowhere/b.PcbDoc"));
         EXPECT_TRUE(Load().AdFileNames[0].isEmpty());
       }},
      {"Expedition", 2, [&](frmLoad*) { live->expeditionDocument = design; }, "main",
       [&] {
         EXPECT_TRUE(Load().SourceEPCB);
         EXPECT_EQ(Load().SourceName, QStringLiteral("Expedition PCB"));
         EXPECT_EQ(Load().EcadFileName, QStringLiteral("Design.pcb"));
       }},
      {"P-CAD", 3,
       [&](frmLoad* d) {
         live->dbxAvailable = true;
         live->pcadDesign = design;
         d->lstFiles->setCurrentRow(0);
       },
       "main",
       [] {
         EXPECT_TRUE(Load().SourcePCAD);
         EXPECT_EQ(Load().SourceName, QStringLiteral("P-CAD PCB"));
         EXPECT_EQ(EcadWin().PcadWindowTitle, QStringLiteral("P-CAD 2006 PCB - [main.pcb]"));
         EXPECT_FALSE(Load().MoveHighlightedOnly);
         EXPECT_EQ(Load().EcadFileName, QStringLiteral("Design.pcb"));
       }},
      {"P-CAD, move only, no line chosen", 3, [](frmLoad* d) { d->chkMoveOnly->setChecked(true); },
       "move",
       [] {
         EXPECT_TRUE(Load().MoveHighlightedOnly);
         EXPECT_EQ(EcadWin().PcadWindowTitle, QStringLiteral("P-CAD 2006 PCB - [main.pcb]"));
       }},
      {"IDF pair", 4, [&](frmLoad* d) { d->txtPath[4]->setText(idf + "HAND.EMN"); }, "main",
       [&] {
         EXPECT_TRUE(Load().SourceIDF);
         EXPECT_EQ(Load().SourceName, QStringLiteral("IDF"));
         EXPECT_EQ(Load().IdfFiles[0], QStringLiteral("hand.emn"));
         EXPECT_EQ(Load().IdfFiles[2], QStringLiteral("hand.emp"));
         EXPECT_EQ(Load().IdfFiles[3], QDir(idf).filePath("hand.emp"));
         EXPECT_EQ(Load().EcadFileName, QStringLiteral("hand.emn"));
       }},
  };
  for (const auto& c : cases) {
    Load().MoveHighlightedOnly = true;  // left over from an earlier move-only load
    frmLoad* dlg = Start(c.tab);
    c.arrange(dlg);
    opened.clear();
    QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
    EXPECT_TRUE(Shown().isEmpty()) << c.what << ": " << Shown().join(" / ").toStdString();
    EXPECT_EQ(opened, QStringList{c.window}) << c.what;
    EXPECT_FALSE(dlg->isVisible()) << c.what;
    EXPECT_TRUE(dlg->lstFiles->selectedItems().isEmpty()) << c.what;
    c.check();
    delete dlg;
  }
}

// With the program's own window openers, the load fills the model through the landed readers.
TEST_F(LoadDialogTest, TheLoadReadsTheChosenFileIntoTheModel) {
  Openers().ResetToStandIns();
  const QString idf = TestDataDir() + QStringLiteral("/idf/");
  frmLoad* dlg = Start(4);
  dlg->txtPath[4]->setText(idf + "hand.emn");
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  EXPECT_FALSE(Board().BoardLAC.empty());
  EXPECT_FALSE(Board().CompsTop.empty() && Board().CompsBot.empty());

  // A refused Altium file shows the reader's message, which names the file.
  dlg->tsLoad->setCurrentIndex(0);
  dlg->chkFileLoad[1]->setChecked(true);
  const QString refused = TestDataDir() + QStringLiteral("/altium/header_v6.PcbDoc");
  dlg->txtPath[1]->setText(refused);
  Doubles().messages->shown.clear();
  QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
  EXPECT_TRUE(Board().BoardLAC.empty());
  EXPECT_TRUE(Shown().contains(
      QStringLiteral("Это не файл 'Protel Advanced PCB ASCII Version 5.0'\r\n") + refused))
      << Shown().join(" / ").toStdString();
}

TEST_F(LoadDialogTest, AStoppedLoadAsksWhetherToShowTheDialogAgain) {
  for (int answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    frmLoad* dlg = Start(4);
    dlg->txtPath[4]->setText(TestDataDir() + QStringLiteral("/idf/hand.emn"));
    bool flagWhenUnloading = false;
    onMain = [] { App().bStopProcess = true; };
    Openers().UnloadMain = [&] {
      opened << QStringLiteral("unload");
      flagWhenUnloading = App().bStopProcess;
    };
    Doubles().messages->answers.push_back(answer);
    opened.clear();
    QTest::mouseClick(dlg->cmdLoad, Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{"main", "unload"}));
    EXPECT_EQ(Shown().last(), QStringLiteral("Показать окно загрузки?"));
    EXPECT_EQ(Doubles().messages->shown.last().style, 4 + 48);
    EXPECT_EQ(flagWhenUnloading, answer == MsgAnswer::Yes);
    EXPECT_EQ(dlg->isVisible(), answer == MsgAnswer::Yes);
    EXPECT_FALSE(App().bStopProcess);
    delete dlg;
  }
}

TEST_F(LoadDialogTest, PcadListChoicesAndTheirFailures) {
  frmLoad* dlg = Start(3);
  // The empty line of a P-CAD-less system.
  dlg->lstFiles->setCurrentRow(0);
  EXPECT_EQ(Shown(), QStringList{"Программа ECAD недоступна"});
  EXPECT_FALSE(Load().SourcePCAD);

  // A line whose window is no P-CAD window: brought forward, nothing chosen.
  const qint32 other = Doubles().windows->Publish(QStringLiteral("Viewer"), QStringLiteral("/v"));
  EcadWin().EcadWindows = {{QStringLiteral("Viewer"), QString(), QString(), QString()}};
  dlg->Form_Load();
  Load().SourceAD = true;
  dlg->lstFiles->setCurrentRow(0);
  EXPECT_EQ(Doubles().windows->broughtToFront, (QVector<qint32>{other, other}));
  EXPECT_FALSE(Load().SourceAD || Load().SourcePCAD);
  EXPECT_TRUE(EcadWin().PcadWindowTitle.isEmpty());
  EXPECT_FALSE(live->calls.contains(QStringLiteral("InstalDBXDLL")));

  // A P-CAD window that has vanished since the list was filled: error, then the refresh.
  const qint32 pcad = Doubles().windows->Publish(QStringLiteral("P-CAD 2004 PCB - [a.pcb]"),
                                                 QStringLiteral("/p/PCB.EXE"));
  QTest::mouseClick(dlg->cmdUpdate, Qt::LeftButton);
  ASSERT_EQ(dlg->lstFiles->item(0)->text(), QStringLiteral("P-CAD 2004 PCB - [a.pcb]"));
  Doubles().windows->Withdraw(pcad);
  const int before = Openings();
  Doubles().messages->shown.clear();
  dlg->lstFiles->setCurrentRow(0);
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].startsWith(QStringLiteral("lstFiles_Click:\r\r")))
      << Shown()[0].toStdString();
  EXPECT_EQ(Openings(), before + 1);
  EXPECT_EQ(dlg->lstFiles->item(0)->text(), QString());  // the refresh found no P-CAD
}

// The element-load switches: the all-side switches, the stored values, the colour boxes and the
// rows each source hides.
TEST_F(LoadDialogTest, ElementSwitchesStoreEachChangeAndFollowTheSource) {
  Stored(QStringLiteral("ElemLoad9")) = QStringLiteral("2");  // counts as on
  Stored(QStringLiteral("ElemExtrudeColor5")) = QStringLiteral("65280");
  frmLoad* dlg = Start(1);
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkLoad[9]), kSwitchOn);
  EXPECT_EQ(frmLoad::BackColor(dlg->picElemLoad[5]), 65280u);
  EXPECT_FALSE(dlg->picElemLoad[5]->isHidden());
  EXPECT_TRUE(dlg->picElemLoad[15]->isHidden());  // components are coloured by height
  EXPECT_TRUE(dlg->picElemLoad[16]->isHidden());

  dlg->chkLoad[5]->click();
  EXPECT_EQ(Stored(QStringLiteral("ElemLoad5")), QStringLiteral("0"));
  EXPECT_FALSE(Load().ElemLoaded[5]);
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkAllSide[0]), kSwitchGrey);
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkAllSide[1]), kSwitchOn);
  EXPECT_TRUE(dlg->picElemLoad[5]->isHidden());
  EXPECT_EQ(frmLoad::BackColor(dlg->picElemLoad[5]), kColorButtonFace);
  dlg->chkLoad[5]->click();
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkAllSide[0]), kSwitchOn);
  EXPECT_EQ(Stored(QStringLiteral("ElemLoad5")), QStringLiteral("1"));
  dlg->chkLoad[9]->click();
  EXPECT_EQ(Stored(QStringLiteral("ElemLoad9")), QStringLiteral("0"));
  dlg->chkLoad[9]->click();
  EXPECT_EQ(Stored(QStringLiteral("ElemLoad9")), QStringLiteral("1"));

  // "&B" switches every bottom layer off, the hidden masks included; the top stays.
  dlg->chkAllSide[1]->click();
  for (int j = 2; j <= 16; j += 2) {
    EXPECT_EQ(frmLoad::SwitchValue(dlg->chkLoad[j]), kSwitchOff) << j;
    EXPECT_EQ(Stored(QStringLiteral("ElemLoad%1").arg(j)), QStringLiteral("0")) << j;
  }
  EXPECT_TRUE(dlg->chkLoad[12]->isHidden());
  EXPECT_TRUE(dlg->picElemLoad[12]->isHidden());
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkLoad[1]), kSwitchOn);
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkAllSide[1]), kSwitchOff);

  // The substrate cannot be switched off.
  dlg->chkLoad[0]->click();
  EXPECT_EQ(frmLoad::SwitchValue(dlg->chkLoad[0]), kSwitchGrey);
  EXPECT_TRUE(Load().ElemLoaded[0]);
  EXPECT_FALSE(IsStored(QStringLiteral("ElemLoad0")));

  // Rows by source: pours hidden for Expedition, masks only for P-CAD and IDF.
  const struct {
    int tab;
    bool pours, masks;
  } rows[] = {
      {1, true, false}, {2, false, false}, {3, true, true}, {4, true, true}, {5, true, false}};
  for (const auto& r : rows) {
    dlg->tsLoad->setCurrentIndex(r.tab - 1);
    EXPECT_EQ(!dlg->chkLoad[7]->isHidden(), r.pours) << r.tab;
    EXPECT_EQ(!dlg->chkLoad[8]->isHidden(), r.pours) << r.tab;
    EXPECT_EQ(dlg->lblElem[4]->isEnabled(), r.pours) << r.tab;
    EXPECT_EQ(!dlg->chkLoad[11]->isHidden(), r.masks) << r.tab;
    EXPECT_EQ(dlg->lblElem[6]->isEnabled(), r.masks) << r.tab;
  }
  // On the Expedition tab "&T" still switches the hidden pours and stores them.
  dlg->tsLoad->setCurrentIndex(1);
  ASSERT_EQ(frmLoad::SwitchValue(dlg->chkAllSide[0]), kSwitchOn);
  dlg->chkAllSide[0]->click();
  EXPECT_EQ(Stored(QStringLiteral("ElemLoad7")), QStringLiteral("0"));
  EXPECT_TRUE(dlg->chkLoad[7]->isHidden());

  // The move-only switch on the P-CAD tab disables the whole grid.
  dlg->tsLoad->setCurrentIndex(2);
  dlg->chkMoveOnly->setChecked(true);
  EXPECT_FALSE(dlg->chkLoad[1]->isEnabled());
  EXPECT_FALSE(dlg->chkAllSide[0]->isEnabled());
  EXPECT_FALSE(dlg->lblElem[1]->isEnabled());
  dlg->chkMoveOnly->setChecked(false);
  EXPECT_TRUE(dlg->chkLoad[1]->isEnabled());
}

TEST_F(LoadDialogTest, TabChangeSettingsAndFileViewing) {
  frmLoad* dlg = Start(1);
  dlg->tsLoad->setCurrentIndex(3);
  EXPECT_EQ(Settings().SourceKind, QStringLiteral("4"));
  EXPECT_EQ(Stored(QStringLiteral("LastLoadECAD")), QStringLiteral("4"));
  EXPECT_EQ(Openings(), 2);

  QTest::mouseClick(dlg->cmdSetts, Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{"settings"});
  EXPECT_TRUE(Load().SourceIDF && !Load().SourceAD);

  // The file viewer opens the slot's file, never a label's default text.
  QTest::mouseClick(dlg->cmdViewFile[4], Qt::LeftButton);
  EXPECT_TRUE(Doubles().shell->edited.isEmpty());
  const QString idf = TestDataDir() + QStringLiteral("/idf/hand.emn");
  dlg->txtPath[4]->setText(idf);
  EXPECT_EQ(dlg->lblFileName[5]->text(), QStringLiteral("hand.emp"));
  QTest::mouseClick(dlg->cmdViewFile[4], Qt::LeftButton);
  QTest::mouseClick(dlg->cmdViewFile[5], Qt::LeftButton);
  EXPECT_EQ(Doubles().shell->edited,
            (QStringList{idf, QDir(TestDataDir() + "/idf").filePath("hand.emp")}));
}

// The row captions broken inside a word keep their text and show it on two lines, broken at the
// blank; the other captions stay on one line.
TEST_F(LoadDialogTest, CaptionsBrokenInsideAWordShowOnTwoLines) {
  frmLoad* dlg = Start(1);
  ASSERT_TRUE(dlg->isVisible());
  const std::map<int, QString> broken{{3, QStringLiteral("Провод ники")},
                                      {5, QStringLiteral("Поли- гоны ")},
                                      {8, QStringLiteral("Компо- ненты ")}};
  for (int k = 1; k <= 11; ++k) {
    const QLabel* label = dlg->lblElem[k];
    const auto it = broken.find(k);
    if (it == broken.end()) {
      EXPECT_FALSE(label->wordWrap()) << k;
      continue;
    }
    EXPECT_EQ(label->text(), it->second);
    EXPECT_TRUE(label->wordWrap()) << k;
    const QFontMetrics metrics(label->font());
    EXPECT_LT(label->contentsRect().width(), metrics.horizontalAdvance(it->second)) << k;
    EXPECT_GE(label->height(), 2 * metrics.lineSpacing()) << k;
  }
}

// Pictures of the dialog as a user sees it, in screenshots/ of the build folder.
TEST_F(LoadDialogTest, DrawsTheAltiumAndIdfTabs) {
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
  ASSERT_TRUE(QDir().mkpath(folder));
  Stored(QStringLiteral("ElemLoad6")) = QStringLiteral("0");
  frmLoad* dlg = Start(1);
  Doubles().dialogs->files.push_back(kDemo);
  QTest::mouseClick(dlg->cmdPath[0], Qt::LeftButton);
  dlg->chkFileLoad[0]->setChecked(true);
  dlg->chkLayers[0]->setChecked(true);
  dlg->adjustSize();
  EXPECT_TRUE(dlg->grab().save(folder + QStringLiteral("/load_dialog_altium.png")));
  dlg->tsLoad->setCurrentIndex(3);
  dlg->txtPath[4]->setText(TestDataDir() + QStringLiteral("/idf/hand.emn"));
  EXPECT_TRUE(dlg->grab().save(folder + QStringLiteral("/load_dialog_idf.png")));
}

TEST_F(LoadDialogTest, TheDialogTakesTheFocusBackOnlyWithoutAModalWindow) {
  frmLoad* dlg = Start(3);
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  EXPECT_TRUE(dlg->Form_LostFocus());
  QDialog modal;
  modal.setModal(true);
  modal.show();
  QApplication::setActiveWindow(&other);
  EXPECT_FALSE(dlg->Form_LostFocus());
}

}  // namespace
