// The main window's menus, toolbar and small members.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "ecad/idf/idf_load.h"
#include "main_window_support.h"
#include "platform/platform.h"
#include "shell/decimal_sign_test.h"
#include "shell/messages.h"
#include "ui/view/picture_box.h"

namespace {

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  QStringList bar;
  for (QAction* a : w->menuBar()->actions())
    if (a->isVisible()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"&Файл", "&Вид", "&Дерево PCB", "&Модели", "&Переразместить",
                              "Цветовая с&хема", "&Настройки", "&?"}));
  struct Item {
    QAction* action;
    const char* caption;
    const char* key;
  };
  for (const Item& i :
       {Item{w->mnuFileLoad, "&Загрузить...", "Ctrl+L"},
        Item{w->mnuFileExec, "&Выполнить...", "Ctrl+E"},
        Item{w->mnuFileExportIDF[0], "AI, PE, SW, Velmora (*.emn, *.emp)", "Shift+F1"},
        Item{w->mnuFileExportIDF[5], "CA, Velmora (*.idf, *.lib)", "Shift+F7"},
        Item{w->mnuFileSave, "&Сохранить", "Ctrl+S"},
        Item{w->mnuViewRefresh, "&Обновить", "Ctrl+R"},
        Item{w->mnuModelsOpen, "&Модели...", "Ctrl+M"},
        Item{w->mnuModelsRefresh, "&Обновить", "Ctrl+U"},
        Item{w->mnuHelpManu, "&Руководство пользователя", "F1"},
        Item{w->mnuHelpAbout, "О &программе...", "Ctrl+A"}}) {
    EXPECT_EQ(i.action->text(), QString::fromUtf8(i.caption));
    EXPECT_EQ(i.action->shortcut(), QKeySequence(QString::fromLatin1(i.key))) << i.caption;
  }
  // The tree's export and import, and the separator before Save, stay hidden.
  EXPECT_FALSE(w->mnuFileExportTree->isVisible());
  EXPECT_FALSE(w->mnuFileSepa1->isVisible());
  EXPECT_TRUE(w->mnuColorItem[1]->isChecked());
  EXPECT_FALSE(w->mnuColorItem[2]->isChecked());
}

// The build puts the user manual beside the program under the name the Help menu looks for, with
// every picture and page it names; F1 and the menu item hand its path to the shell.
TEST_F(MainWindowTest, F1AndTheHelpMenuOpenTheManualTheBuildPutBesideTheProgram) {
  App().AppPath = QStringLiteral(VELMORA_PROGRAM_DIR);
  App().VersionMajor = VELMORA_VERSION_MAJOR;
  App().VersionMinor = VELMORA_VERSION_MINOR;
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClick(w, Qt::Key_F1);
  w->mnuHelpManu->trigger();
  const QString manual =
      App().AppPath +
      QStringLiteral("/Velmora %1.%2.html").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR);
  EXPECT_EQ(Doubles().shell->opened, QStringList({manual, manual}));
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('|').toStdString();

  QFile file(manual);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << manual.toStdString();
  const QString html = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("Руководство пользователя")));
  // Every local file the manual names (pictures and links, not the places within it) is there.
  QStringList named;
  static const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"#:]+)\""));
  for (auto m = reference.globalMatch(html); m.hasNext();) named << m.next().captured(1);
  EXPECT_GE(named.filter(QStringLiteral(".png")).size(), 15);
  for (const QString& name : named)
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(manual).dir().filePath(name))) << name.toStdString();
  // Every passage on importing STEP models says what the links do: all three import them.
  int stepPassages = 0;
  static const QRegularExpression passage(QStringLiteral("<(p|li|td)>(.*?)</\\1>"),
                                          QRegularExpression::DotMatchesEverythingOption);
  for (auto m = passage.globalMatch(html); m.hasNext();) {
    const QString text = m.next().captured(2);
    if (!text.contains(QStringLiteral("STEP")) || !text.contains(QStringLiteral("импортиру")))
      continue;
    ++stepPassages;
    for (const char* mcad : {"SolidWorks", "Inventor", "CATIA"})
      EXPECT_TRUE(text.contains(QLatin1String(mcad))) << mcad << ": " << text.toStdString();
  }
  EXPECT_GE(stepPassages, 2);
}

TEST_F(MainWindowTest, ToolbarHasItsButtonsInOrderWithTheirTooltips) {
  ChooseSource(QStringLiteral("1"));
  frmMain* w = Open();
  ASSERT_EQ(w->tbButtons.size(), 41);
  EXPECT_EQ(w->ilTbrIco.Count(), 59);
  EXPECT_EQ(w->hilTbrIco.Keys(), w->ilTbrIco.Keys());
  EXPECT_EQ(w->dilTbrIco.Keys(), w->ilTbrIco.Keys());
  EXPECT_EQ(w->ilTbrIco.Keys().mid(0, 9),
            (QStringList{"load", "exec", "save", "refresh", "models", "tomcad", "toecad",
                         "ViewPattAssy1", "ViewPattAssy0"}));
  EXPECT_EQ(w->ilTbrIco.Keys().mid(57), (QStringList{"setts", "help"}));
  QStringList keys;
  for (const auto& b : w->tbButtons) keys << (b.action ? b.key : "|");
  EXPECT_EQ(keys.join(' ').left(68),
            "load exec save refresh models | tomcad toecad | ViewPattAssy ViewPat");
  EXPECT_EQ(w->Button("load")->toolTip(), "Загрузить    Ctrl+L");
  EXPECT_EQ(w->Button("models")->toolTip(), "Модели компонентов     Ctrl+M");
  EXPECT_EQ(w->Button("ViewPattOut")->toolTip(), "Отображать компоненты в виде конутра Outline");
  EXPECT_EQ(w->Button("ViewMHoles")->toolTip(), "Отображать монтажные и технологические отверстия");
  EXPECT_EQ(w->Button("help")->toolTip(), "О программе     Ctrl+A");
  for (int i = 1; i <= 19; ++i) EXPECT_NE(w->Button(Elements().ElemViewKey[i]), nullptr);
}

TEST_F(MainWindowTest, PressedPatternButtonPressedAgainStaysPressedAndRunsNothing) {
  Store(QStringLiteral("ViewPatternAs"), QStringLiteral("1"));
  ChooseSource(QStringLiteral("1"));
  auto* w = Open<RecordingMain>();
  Calls().clear();
  w->Button("ViewPattSilk")->trigger();
  EXPECT_TRUE(w->Button("ViewPattSilk")->isChecked());
  EXPECT_EQ(w->ButtonImage("ViewPattSilk"), "ViewPattSilk1");
  EXPECT_TRUE(Calls().isEmpty());
  // A released pattern button runs its pattern.
  w->Button("ViewPattAssy")->trigger();
  EXPECT_EQ(Calls(), QStringList{"mnuViewPattAssy_Click"});
  EXPECT_EQ(w->ButtonImage("ViewPattAssy"), "ViewPattAssy1");
}

struct DispatchCase {
  const char* key;
  const char* kind;
  QStringList calls;
  const char* message;
};

class ToolbarDispatch : public MainWindowTest,
                        public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ToolbarDispatch, RunsTheCommandOfTheKey) {
  const DispatchCase& c = GetParam();
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  ChooseSource(QString::fromLatin1(c.kind));
  auto* w = Open<RecordingMain>();
  Calls().clear();
  w->tbMain_ButtonClick(QString::fromLatin1(c.key));
  EXPECT_EQ(Calls().filter(QRegularExpression("^(?!FillingTree|Count|DrawPCB)")), c.calls);
  QStringList shown;
  for (const RecordedMessage& m : Doubles().messages->shown) shown << m.text;
  EXPECT_EQ(shown, *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolbarDispatch,
    ::testing::Values(
        DispatchCase{"help", "1", {"ShowAbout"}, ""},
        DispatchCase{"setts", "1", {"ShowSettings 1"}, ""},
        DispatchCase{"ViewTopWire", "1", {"mnuViewElem_Click 5"}, ""},
        DispatchCase{"ViewMHoles", "1", {"mnuViewElem_Click 19"}, ""},
        DispatchCase{"ViewRefDes", "1", {"mnuViewRefDes_Click"}, ""},
        DispatchCase{"models", "1", {"Library.ShowModal"}, ""},
        DispatchCase{"toecad", "4", {}, "Переразмещение в разработке"},
        DispatchCase{"toecad",
                     "3",
                     {"TypeOfWork 0", "IndexAD 0", "ShowProgress", "ActivateProgress", "ProcStart"},
                     ""},
        DispatchCase{"tomcad",
                     "1",
                     {"Library.optMCAD_Click 2", "Library.cmdLibrUpdate_Click", "TypeOfWork 1",
                      "IndexAD 0", "ShowProgress", "ActivateProgress", "ProcStart"},
                     ""},
        DispatchCase{"exec", "1", {"ShowExportDialog"}, ""}));

// A command that fails half-way with the busy cursor on.
class FailingCommandMain : public RecordingMain {
 public:
  void mnuViewRefDes_Click() override {
    Platform().events->SetHourglass(true);
    throw std::runtime_error("сбой команды");
  }
};

TEST_F(MainWindowTest, AToolbarCommandThatFailsIsReportedAndTheBusyCursorGoes) {
  ChooseSource(QStringLiteral("1"));
  auto* w = Open<FailingCommandMain>();
  w->tbMain_ButtonClick(QStringLiteral("ViewRefDes"));
  EXPECT_EQ(ShownMessages(), QStringList{MessageText("tbMain_ButtonClick:сбой команды")});
  EXPECT_FALSE(Platform().events->IsHourglass());
}

TEST_F(MainWindowTest, ToMcadButtonRunsTheSameAsTheMenuItemOfTheChosenSystem) {
  Store(QStringLiteral("LastMCAD"), QStringLiteral("2"));
  ChooseSource(QStringLiteral("1"));
  frmMain* w = Open();
  Calls().clear();
  w->tbMain_ButtonClick(QStringLiteral("tomcad"));
  const QStringList byButton = Calls();
  Calls().clear();
  w->mnuEditMCAD[2]->trigger();
  EXPECT_EQ(Calls(), byButton);
  // The choice narrows the re-placement menu and names the system in the tooltips.
  EXPECT_FALSE(w->mnuEditMCAD[0]->isEnabled());
  EXPECT_TRUE(w->mnuEditMCAD[2]->isEnabled());
  EXPECT_EQ(w->mnuMcadToEcad->title(), "SolidWorks -> ");
  EXPECT_EQ(w->Button("tomcad")->toolTip(), "AD -> SolidWorks");
  EXPECT_EQ(w->Button("toecad")->toolTip(), "SolidWorks -> AD");
  EXPECT_EQ(Stored("LastMCAD"), "2");
  EXPECT_TRUE(library->McadSelected[2]);
}

TEST_F(MainWindowTest, JobIsHandedOverWithTheWindowHidden) {
  ChooseAltiumFile(1, Scratch(QStringLiteral("demo_board.PcbDoc")));
  frmMain* w = Open();
  jobs->cancel = false;
  Calls().clear();
  bool hiddenAtStart = false;
  // The job starts while the main window is hidden.
  struct Watch : RecordingJobs {
    frmMain* w = nullptr;
    bool* hidden = nullptr;
    void ProcStart() override {
      *hidden = !w->isVisible();
      RecordingJobs::ProcStart();
    }
  };
  auto watch = std::make_unique<Watch>();
  watch->w = w;
  watch->hidden = &hiddenAtStart;
  watch->cancel = false;
  InstallJobWindows(std::move(watch));
  w->mnuFileExec_Click();
  EXPECT_EQ(Calls(), (QStringList{"ShowExportDialog", "TypeOfWork 2", "IndexAD 1", "ShowProgress",
                                  "ActivateProgress", "ProcStart"}));
  EXPECT_TRUE(hiddenAtStart);
}

TEST_F(MainWindowTest, CancelledExportLeavesTheWindowAndRunsNoJob) {
  ChooseSource(QStringLiteral("1"));
  InstallJobWindows(nullptr);  // the export dialog closes as cancelled
  frmMain* w = Open();
  w->mnuFileExec_Click();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(Jobs().ExportCancelled);
}

struct SaveCase {
  const char* kind;
  bool saves;
  int saveCalls;
  bool enabledAfter;
};

class Save : public MainWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Save, SavesTheLiveDesignAndKeepsSaveEnabledOnlyAfterAFailure) {
  const SaveCase& c = GetParam();
  ChooseSource(QString::fromLatin1(c.kind));
  live->saves = c.saves;
  frmMain* w = Open();
  // An attribute editor wrote into the design.
  w->mnuFileSave->setEnabled(true);
  w->Button("save")->setEnabled(true);
  Calls().clear();
  w->mnuFileSave_Click();
  EXPECT_EQ(Calls().size(), c.saveCalls);
  EXPECT_EQ(w->mnuFileSave->isEnabled(), c.enabledAfter);
  EXPECT_EQ(w->Button("save")->isEnabled(), c.enabledAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Save,
    ::testing::Values(SaveCase{"3", true, 1, false}, SaveCase{"3", false, 1, true},
                      SaveCase{"2", true, 1, false}, SaveCase{"1", true, 0, true},
                      SaveCase{"4", true, 0, true}, SaveCase{"5", true, 0, false}));

TEST_F(MainWindowTest, LoadCommandBringsBackTheLoadDialogWithoutEndingTheProgram) {
  ChooseSource(QStringLiteral("5"));
  QPointer<frmMain> w = Open();
  Calls().clear();
  w->mnuFileLoad->trigger();
  EXPECT_EQ(Calls(), (QStringList{"Library.UnloadWindow", "ShowLoadDialog"}));
  EXPECT_EQ(ended, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(MainWindowTest, ColumnClickSortsDescendingFirstThenAscending) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  for (const char* r : {"R2", "C1", "U3"}) {
    auto* item = new QTreeWidgetItem(w->lvComps);
    item->setText(0, QString::fromLatin1(r));
    item->setText(2, QStringLiteral("T") + QString::fromLatin1(r).right(1));
  }
  auto column = [&](int c) {
    QStringList s;
    for (int i = 0; i < w->lvComps->topLevelItemCount(); ++i)
      s << w->lvComps->topLevelItem(i)->text(c);
    return s;
  };
  w->ColumnClick(w->lvComps, 0);
  EXPECT_EQ(column(0), (QStringList{"U3", "R2", "C1"}));
  w->ColumnClick(w->lvComps, 2);
  EXPECT_EQ(column(2), (QStringList{"T1", "T2", "T3"}));
  w->ColumnClick(w->lvComps, 2);
  EXPECT_EQ(column(2), (QStringList{"T3", "T2", "T1"}));
}

class FormattedText : public DecimalSignTest {
 protected:
};

TEST_P(FormattedText, ShowsTheNumberInThePatternWithTheCaretKept) {
  frmMain w;
  QLineEdit* box = w.txtPlateThick;
  for (const char* typed : {"1.5", "1,5"}) {
    box->setText(QString::fromLatin1(typed));
    box->setCursorPosition(2);
    w.TextBoxFormatedText(box, QStringLiteral("0.000"));
    EXPECT_EQ(box->text(), L("1,500"));
    EXPECT_EQ(box->cursorPosition(), 2);
  }
  w.TextBoxGotFocus(box);
  EXPECT_EQ(box->selectedText(), box->text());
}

INSTANTIATE_TEST_SUITE_P(DecimalSigns, FormattedText, ::testing::Values(",", "."));

TEST_F(MainWindowTest, AppliedSettingsReachTheWindow) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  SettingsViews& views = *w;
  views.SetCompsColumnHeader(QStringLiteral("naim"), QStringLiteral("Имя"));
  views.SetPictureBackColor(255);
  views.SetMainFindByEnabled(2, false);
  views.SetMainFindByToolTip(QStringLiteral("ModelName"));
  Calls().clear();
  views.DrawPCB();
  EXPECT_EQ(w->lvComps->headerItem()->text(12), "Имя");
  EXPECT_EQ(w->picPCB[1]->Surface().BackColor(), 255);
  EXPECT_FALSE(w->lblFildBy[2]->isEnabled());
  EXPECT_EQ(w->lblFildBy[0]->toolTip(), "ModelName");
  EXPECT_EQ(Calls(), QStringList{"DrawPCB 0 0"});
}

TEST_F(MainWindowTest, ModelPictureOpensItsFileOnlyWithAPathAndTheLeftButton) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  w->imgModel_MouseMove();
  w->imgModel_MouseUp(Qt::LeftButton);
  EXPECT_TRUE(Doubles().screen->handPointers.isEmpty());
  EXPECT_TRUE(Doubles().shell->opened.isEmpty());
  w->imgModel->setToolTip(QStringLiteral("/models/r0603.sldprt"));
  w->imgModel_MouseMove();
  w->imgModel_MouseUp(Qt::RightButton);
  w->imgModel_MouseUp(Qt::LeftButton);
  EXPECT_EQ(Doubles().screen->handPointers.size(), 1);
  EXPECT_EQ(Doubles().shell->opened, QStringList{"/models/r0603.sldprt"});
}

TEST_F(MainWindowTest, ExportIdfWritesThePairBesideTheBoard) {
  const QString board = Scratch(QStringLiteral("demo_board.PcbDoc"));
  ChooseAltiumFile(0, board);
  frmMain* w = Open();
  w->mnuFileExportIDF[1]->trigger();
  // The files are named as model files are: in capitals.
  EXPECT_TRUE(QFile::exists(tmp.path() + "/DEMO_BOARD.brd"));
  EXPECT_TRUE(QFile::exists(tmp.path() + "/DEMO_BOARD.lib"));
  EXPECT_FALSE(Doubles().events->hourglass);
  for (const RecordedMessage& m : Doubles().messages->shown) ADD_FAILURE() << m.text.toStdString();
}

// The IDF pair in examples/ is the demo board written by the IDF export; it loads back whole.
TEST_F(MainWindowTest, ExampleIdfPairLoadsBackAsTheDemoBoard) {
  delete OpenDemoBoard();
  QStringList altium;
  for (const auto& c : Board().CompsTop) altium << "T " + c->RefDes;
  for (const auto& c : Board().CompsBot) altium << "B " + c->RefDes;
  const size_t holes =
      Board().PinHoles.size() + Board().ViaHoles.size() + Board().MountHoles.size();

  ChooseSource(QStringLiteral("4"));
  for (bool& e : Load().ElemLoaded) e = true;
  const QString emn = Scratch(QStringLiteral("demo_board_idf.emn"));
  const QString emp = Scratch(QStringLiteral("demo_board_idf.emp"));
  Load().IdfFiles = {"demo_board_idf.emn", emn, "demo_board_idf.emp", emp};
  Load().EcadFilePath = emn;
  frmMain* w = Open();
  EXPECT_TRUE(w->windowTitle().endsWith("   [demo_board_idf.emn, demo_board_idf.emp]"));
  QStringList idf;
  for (const auto& c : Board().CompsTop) idf << "T " + c->RefDes;
  for (const auto& c : Board().CompsBot) idf << "B " + c->RefDes;
  altium.sort();
  idf.sort();
  EXPECT_EQ(idf, altium);
  EXPECT_EQ(Board().PinHoles.size() + Board().ViaHoles.size() + Board().MountHoles.size(), holes);
  for (const RecordedMessage& m : Doubles().messages->shown) ADD_FAILURE() << m.text.toStdString();
}

// The picture of the main window on the demo board for the README (make screenshots).
TEST_F(MainWindowTest, MainWindowPictureOnTheDemoBoard) {
  InstallBoardView(nullptr);  // the program's own tree and drawing
  Store(QStringLiteral("FormPosition"), QStringLiteral("150,300,15000,11010"));
  // The reversed blue scheme colours the list's rows of the demo board's low parts dark.
  Store(QStringLiteral("ColorSchema"), QStringLiteral("4"));
  frmMain* w = OpenDemoBoard();
  const QImage shot = w->grab().toImage();
  EXPECT_EQ(shot.width(), w->width());
  // Readable designators: whole in their column and dark on the list's light ground.
  ASSERT_EQ(w->lvComps->topLevelItemCount(), 5);
  const QAbstractItemView* list = w->lvComps;
  EXPECT_GE(w->lvComps->columnWidth(0), list->sizeHintForColumn(0));
  for (int i = 0; i < w->lvComps->topLevelItemCount(); ++i)
    EXPECT_LT(w->lvComps->topLevelItem(i)->foreground(0).color().lightness(), 120) << i;
  // Tabs with their whole captions and a picture each.
  for (int i = 0; i < w->tsLayer->count(); ++i) {
    EXPECT_FALSE(w->tsLayer->tabIcon(i).isNull()) << i;
    EXPECT_LE(w->tsLayer->tabRect(i).right(), w->tsLayer->width()) << i;
  }
  // The board is drawn: the top picture holds more than its background.
  ImageSurface& surface = w->picPCB[0]->Surface();
  const QImage top = surface.Image();
  ASSERT_EQ(top.size(), w->picPCB[0]->size());
  int drawn = 0;
  const QRgb back = ColorFromValue32(surface.BackColor()).rgb();
  for (int y = 0; y < top.height(); y += 3)
    for (int x = 0; x < top.width(); x += 3) drawn += top.pixel(x, y) != back;
  EXPECT_GT(drawn, 200);
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(shot.save(QStringLiteral(VELMORA_SCREENSHOTS) + "/main_window_demo_board.png"));
}

}  // namespace
