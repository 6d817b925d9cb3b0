// The main window's start-up, window state, board load and closing.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>

#include "main_window_support.h"
#include "shell/messages.h"
#include "ui/view/picture_box.h"
#include "ui/view/tree_images.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Start-up.

struct SourceCase {
  const char* kind;
  bool takesMoves;               // re-placement menus and buttons
  std::array<bool, 6> editEcad;  // mnuEditEcad(1..5)
  bool move;                     // mnuMove visible
  bool assySilk;                 // Assy and Silk patterns allowed
  bool outline;                  // Outline pattern allowed
  bool layersWithoutLoad;        // layers 1..14 allowed though not loaded
};

class StartupBySource : public MainWindowTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(StartupBySource, EnablesTheCommandsTheSourceTakes) {
  const SourceCase& c = GetParam();
  // Nothing loaded but layer 15; every view switch on; the Silk pattern chosen.
  Store(QStringLiteral("ViewPatternAs"), QStringLiteral("1"));
  ChooseSource(QString::fromLatin1(c.kind));
  Load().ElemLoaded[15] = true;
  frmMain* w = Open();

  EXPECT_EQ(w->mnuEcadToMcad->isEnabled(), c.takesMoves);
  EXPECT_EQ(w->mnuEcadToMcad->title(), Load().SourceName + " -> ");
  EXPECT_EQ(w->mnuMcadToEcad->isEnabled(), c.takesMoves);
  EXPECT_EQ(w->Button("tomcad")->isEnabled(), c.takesMoves);
  EXPECT_EQ(w->Button("toecad")->isEnabled(), c.takesMoves);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->mnuEditMCAD[i]->isEnabled(), c.takesMoves);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(w->mnuEditEcad[i]->isEnabled(), c.editEcad[i]) << i;
  EXPECT_EQ(w->mnuMove->isVisible(), c.move);

  EXPECT_EQ(w->mnuViewPattAssy->isEnabled(), c.assySilk);
  EXPECT_EQ(w->Button("ViewPattAssy")->isEnabled(), c.assySilk);
  EXPECT_EQ(w->mnuViewPattSilk->isEnabled(), c.assySilk);
  // The menu item does not show a pattern for CAM; the button does not look at it.
  EXPECT_EQ(w->mnuViewPattSilk->isChecked(), c.assySilk && QString(c.kind) != "5");
  EXPECT_EQ(w->Button("ViewPattSilk")->isChecked(), c.assySilk);
  EXPECT_EQ(w->ButtonImage("ViewPattSilk"), c.assySilk ? "ViewPattSilk1" : "ViewPattSilk0");
  EXPECT_EQ(w->mnuViewPattOut->isEnabled(), c.outline);
  EXPECT_EQ(w->Button("ViewPattOut")->isEnabled(), c.outline);
  EXPECT_FALSE(w->Button("ViewPattContour")->isChecked());

  for (int i = 1; i <= 19; ++i) {
    const bool allowed = i == 15 || (i <= 14 && c.layersWithoutLoad);
    const QString key = Elements().ElemViewKey[i];
    EXPECT_EQ(w->mnuViewElem[i]->isEnabled(), allowed) << i;
    EXPECT_EQ(w->mnuViewElem[i]->isChecked(), allowed) << i;
    EXPECT_EQ(w->Button(key)->isEnabled(), allowed) << i;
    EXPECT_EQ(w->ButtonImage(key),
              allowed ? Elements().ElemImageOn[i] : Elements().ElemImageOff[i]);
  }
  EXPECT_FALSE(w->mnuFileSave->isEnabled());
  EXPECT_FALSE(w->Button("save")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StartupBySource,
    ::testing::Values(
        SourceCase{"1", true, {false, true, false, false, false, false}, false, true, true, false},
        SourceCase{"2", true, {false, false, true, false, false, false}, false, true, true, false},
        SourceCase{"3", true, {false, false, false, true, false, false}, true, true, false, false},
        SourceCase{
            "4", false, {false, false, false, false, false, false}, false, false, true, true},
        SourceCase{
            "5", false, {false, false, false, false, false, false}, false, true, true, false}));

TEST_F(MainWindowTest, StartupBuildsTheListsAndReadsTheNamesFromTheSettings) {
  Store(QStringLiteral("AttributeNameNaim"), QStringLiteral("Наим"));
  Store(QStringLiteral("AttributeNameModelID"), QStringLiteral("Ид"));
  ChooseSource(QStringLiteral("5"));
  Load().IdfFiles[0] = QStringLiteral("board.cam");
  frmMain* w = Open();

  ASSERT_EQ(w->lvStat->topLevelItemCount(), 6);
  QStringList rows;
  for (int i = 0; i < 6; ++i) {
    const QTreeWidgetItem* r = w->lvStat->topLevelItem(i);
    rows << r->data(0, Qt::UserRole).toString() + '|' + r->text(0) + '|' + r->text(1) + '|' +
                r->text(2);
  }
  EXPECT_EQ(
      rows,
      (QStringList{"compscount|Компонентов|0|шт.", "padscount|Контактных площадок|0|шт.",
                   "holescount|Отверстий|0|шт.", "compsarea|Площадь компонентов|0|мм2",
                   "compsmass|Масса компонентов|0|г", "compsmass0|Компонентов без массы|0|шт."}));
  EXPECT_EQ(w->lvComps->columnCount(), 14);
  EXPECT_EQ(w->lvComps->headerItem()->text(12), "Наим");
  EXPECT_EQ(w->lvComps->headerItem()->text(13), "Ид");
  EXPECT_FALSE(w->lvComps->headerItem()->icon(4).isNull());
  EXPECT_TRUE(w->lvComps->headerItem()->icon(0).isNull());
  EXPECT_EQ(w->RefDesPrefixes.size(), 30);
  EXPECT_EQ(w->RefDesPrefixes.mid(19, 3), (QStringList{"V", "VD", "VS"}));
  for (const QString& p : w->RefDesPrefixes) EXPECT_TRUE(imlPCB().Contains(p)) << p.toStdString();
  // The zoom list: 0.05 .. 0.95, then 1.0 .. 8.0, showing 0.9.
  EXPECT_EQ(w->cboZoom->count(), 90);
  EXPECT_EQ(w->cboZoom->currentText(), "0.9");
  // The attribute tabs show icons only; the statistics page is shown.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(w->tbsAttr->tabText(i).isEmpty());
  EXPECT_EQ(w->tbsAttr->currentIndex(), 0);
  EXPECT_TRUE(w->fraAttr->isHidden());
  EXPECT_TRUE(w->fraModel->isHidden());
  EXPECT_EQ(w->txtArea->text(), "0.00");
  // The model library window was loaded hidden before the load.
  EXPECT_LT(Calls().indexOf("Library.LoadWindow"), Calls().indexOf("FillingTree 1"));
}

// ---------------------------------------------------------------------------------------------
// Window rectangle and splitter.

QRectF Twips(const QWidget* w) {
  const QRect r = w->frameGeometry();
  return QRectF(r.x() * 15.0, r.y() * 15.0, r.width() * 15.0, r.height() * 15.0);
}

void ExpectNear(const QRectF& got, const QRectF& want) {
  EXPECT_NEAR(got.x(), want.x(), 15);
  EXPECT_NEAR(got.y(), want.y(), 15);
  EXPECT_NEAR(got.width(), want.width(), 15);
  EXPECT_NEAR(got.height(), want.height(), 15);
}

TEST_F(MainWindowTest, WithoutStoredPositionOpensCentredAtTheMinimumWithTheSplitterAtTheTabs) {
  Store(QStringLiteral("SplitterTop"), QStringLiteral("3000"));
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  // Screen 28800 x 16200 twips.
  ExpectNear(Twips(w), QRectF(7900, 3100, 13000, 10000));
  // The design top of the attribute tabs.
  EXPECT_DOUBLE_EQ(w->SplitterTop(), 6240);
}

TEST_F(MainWindowTest, StoredPositionOfFourPartsIsUsedWithTheStoredSplitter) {
  Store(QStringLiteral("FormPosition"), QStringLiteral("150,300,15000,11010"));
  Store(QStringLiteral("SplitterTop"), QStringLiteral("4500"));
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  ExpectNear(Twips(w), QRectF(150, 300, 15000, 11010));
  EXPECT_NEAR(w->SplitterTop(), 4500, 15);
  ExpectNear(Twips(w->picPCB[0]).adjusted(0, 0, 0, 0),
             QRectF(3900, 915, 15000 - 3900 - 180, 4500 - 915));
  // Every resize stores the rectangle in whole twips.
  EXPECT_EQ(Stored("FormPosition"), "150,300,15000,11010");
}

// A stored rectangle that does not lie within the part of the screen a window may take (another
// screen, a panel, a smaller screen since) opens moved within it, made smaller where it is larger
// but never below the window's minimum, and is stored so. Pixels at 15 twips each.
TEST_F(MainWindowTest, StoredPositionOpensWithinTheScreen) {
  ChooseSource(QStringLiteral("5"));
  struct Case {
    const char* what;
    QRect area, stored, opened;
  } cases[] = {
      {"1402 x 925 at +368+187 on 1600 x 1000",
       {0, 0, 1600, 1000},
       {368, 187, 1402, 925},
       {198, 75, 1402, 925}},
      {"larger than the screen", {0, 0, 1600, 1000}, {100, 50, 2000, 1200}, {0, 0, 1600, 1000}},
      {"above and left of it", {0, 0, 1600, 1000}, {-300, -40, 1000, 700}, {0, 0, 1000, 700}},
      {"a panel at the top", {0, 30, 1600, 970}, {200, 0, 1000, 700}, {200, 30, 1000, 700}},
      {"within it already", {0, 0, 1600, 1000}, {10, 20, 1000, 800}, {10, 20, 1000, 800}},
      {"a screen smaller than the minimum",
       {0, 0, 800, 600},
       {100, 100, 900, 700},
       {0, 0, 867, 667}},
  };
  for (const Case& c : cases) {
    auto twips = [](const QRect& px) { return QRect(px.topLeft() * 15, px.size() * 15); };
    Doubles().screen->available = twips(c.area);
    const QRect stored = twips(c.stored);
    Store(QStringLiteral("FormPosition"), QStringLiteral("%1,%2,%3,%4")
                                              .arg(stored.x())
                                              .arg(stored.y())
                                              .arg(stored.width())
                                              .arg(stored.height()));
    frmMain* w = Open();
    const QRect opened = w->frameGeometry();
    EXPECT_NEAR(opened.x(), c.opened.x(), 1) << c.what;
    EXPECT_NEAR(opened.y(), c.opened.y(), 1) << c.what;
    EXPECT_NEAR(opened.width(), c.opened.width(), 1) << c.what;
    EXPECT_NEAR(opened.height(), c.opened.height(), 1) << c.what;
    const QStringList kept = Stored("FormPosition").split(',');
    ASSERT_EQ(kept.size(), 4) << c.what;
    EXPECT_NEAR(kept[0].toInt(), c.opened.x() * 15, 15) << c.what;
    EXPECT_NEAR(kept[1].toInt(), c.opened.y() * 15, 15) << c.what;
    delete w;
  }
}

TEST_F(MainWindowTest, StoredPositionOfOtherCountsLeavesTheDesignRectangle) {
  ChooseSource(QStringLiteral("5"));
  QRectF design;
  {
    frmMain probe;
    design = Twips(&probe);
  }
  for (const char* stored : {"150,300,15000", "150,300,15000,11010,5", "abc"}) {
    Store(QStringLiteral("FormPosition"), QString::fromLatin1(stored));
    frmMain* w = Open();
    // The design rectangle, grown to the minimum.
    EXPECT_NEAR(Twips(w).x(), design.x(), 15) << stored;
    EXPECT_NEAR(Twips(w).width(), std::max(design.width(), 13000.0), 15) << stored;
    delete w;
  }
}

TEST_F(MainWindowTest, MaximisedWindowReopensAtFourFifthsOfTheScreenCentred) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  w->setWindowState(Qt::WindowMaximized);
  w->Form_Resize();
  EXPECT_EQ(Stored("FormPosition"), "2880,1620,23040,12960");
  delete w;
  frmMain* again = Open();
  EXPECT_EQ(again->windowState() & Qt::WindowMaximized, 0);
  ExpectNear(Twips(again), QRectF(2880, 1620, 23040, 12960));
}

TEST_F(MainWindowTest, StoredPositionReadsBackUnderADecimalComma) {
  App().DecimalSign = QStringLiteral(",");
  ChooseSource(QStringLiteral("5"));
  Store(QStringLiteral("FormPosition"), QStringLiteral("150,300,15000,11010"));
  delete Open();
  frmMain* w = Open();
  ExpectNear(Twips(w), QRectF(150, 300, 15000, 11010));
}

TEST_F(MainWindowTest, SplitterDragStopsBetweenTheMidpointAndTheTabs) {
  Store(QStringLiteral("FormPosition"), QStringLiteral("150,300,15000,11010"));
  Store(QStringLiteral("SplitterTop"), QStringLiteral("4500"));
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  const double tabs = w->tbsAttr->y() * 15.0;
  const double mid = (w->picPCB[0]->y() * 15.0 + tabs) * 0.5;
  struct Drag {
    double by;
    double expected;
  };
  for (const Drag& d : {Drag{300, 4800}, Drag{-3000, mid}, Drag{9000, tabs}}) {
    w->imgSplitter_MouseDown();
    EXPECT_TRUE(w->picSplitter->isVisible());
    w->imgSplitter_MouseMove(d.by);
    EXPECT_DOUBLE_EQ(w->PicSplitterTop(), d.expected);
    w->imgSplitter_MouseUp();
    EXPECT_FALSE(w->picSplitter->isVisible());
    EXPECT_EQ(Stored("SplitterTop"), QString::number(w->PicSplitterTop()));
    EXPECT_NEAR(w->SplitterTop(), w->PicSplitterTop(), 1);
    EXPECT_NEAR(w->lvComps->y() * 15.0, w->PicSplitterTop() + 40, 15);
  }
  // Without a mouse-down the bar does not move.
  const double before = w->PicSplitterTop();
  w->imgSplitter_MouseMove(500);
  EXPECT_DOUBLE_EQ(w->PicSplitterTop(), before);
}

TEST_F(MainWindowTest, LayoutFollowsTheViewModeAndDrawsOnce) {
  Store(QStringLiteral("FormPosition"), QStringLiteral("150,300,15000,11010"));
  Store(QStringLiteral("SplitterTop"), QStringLiteral("4500"));
  Store(QStringLiteral("GrahpicalWinView"), QStringLiteral("3"));
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  EXPECT_EQ(w->LayerTabKey(), "TopBottomVer");
  EXPECT_EQ(w->picPCB[0]->width(), w->picPCB[1]->width());
  EXPECT_EQ(w->picPCB[1]->x(), w->picPCB[0]->x() + w->picPCB[0]->width());
  Calls().clear();
  double y = 4500;
  w->SizeControls(y);
  EXPECT_EQ(Calls(), QStringList{"DrawPCB 0 0"});
  EXPECT_EQ(Doubles().events->locked, nullptr);
  // The first status panel spans the left column.
  EXPECT_EQ(w->stPanel[1]->width(), 260);
}

// ---------------------------------------------------------------------------------------------
// Board load.

TEST_F(MainWindowTest, LoadOfTheDemoBoardFillsTheStatisticsFromTheModel) {
  frmMain* w = OpenDemoBoard();
  const BoardModel& b = Board();
  ASSERT_FALSE(b.CompsTop.empty());
  EXPECT_EQ(w->Statistics().Stat("compscount"),
            QString::number(b.CompsTop.size() + b.CompsBot.size()));
  // The builders write every tenth count; after the load the rows show the whole counts.
  EXPECT_EQ(w->Statistics().Stat("padscount"), QString::number(b.PadCount));
  EXPECT_EQ(w->Statistics().Stat("holescount"), QString::number(b.HoleCount));
  EXPECT_GT(b.PadCount % 10, 0);
  EXPECT_EQ(w->windowTitle(),
            QStringLiteral("Velmora ") + App().AppVersion + "   [demo_board.PcbDoc]");
  EXPECT_EQ(Calls().filter(QRegularExpression("^(FillingTree|CountChecked|DrawPCB)")),
            (QStringList{"FillingTree 1", "CountCheckedElements PCB", "DrawPCB 0 0"}));
  EXPECT_TRUE(w->tbMain->isEnabled());
  EXPECT_FALSE(w->picPCB[0]->isHidden());
  EXPECT_FALSE(w->lvComps->isHidden());
  EXPECT_TRUE(w->stPanel[2]->text().isEmpty());
  EXPECT_FALSE(Doubles().events->hourglass);
  EXPECT_EQ(w->txtPlateThick->text(), "1.500");
  EXPECT_EQ(w->txtDens->text(), "1.000");
}

// A refresh shows the statistics page, whichever page the user had open: the board page, or
// the component pages with no component chosen.
TEST_F(MainWindowTest, RefreshShowsTheStatisticsPageWhicheverPageWasOpen) {
  frmMain* w = OpenDemoBoard();
  for (const char* key : {"pcb", "attr", "model"}) {
    SCOPED_TRACE(key);
    int tab = -1;
    for (int i = 0; i < w->tbsAttr->count(); ++i)
      if (w->tbsAttr->tabData(i).toString() == QLatin1String(key)) tab = i;
    ASSERT_GE(tab, 0);
    emit w->tbsAttr->tabBarClicked(tab);
    ASSERT_FALSE(w->fraStat->isVisibleTo(w));
    w->mnuViewRefresh_Click();
    EXPECT_EQ(w->tbsAttr->currentIndex(), 0);
    EXPECT_TRUE(w->fraStat->isVisibleTo(w));
    for (QWidget* page : {static_cast<QWidget*>(w->fraPCB), static_cast<QWidget*>(w->fraAttr),
                          static_cast<QWidget*>(w->fraModel)})
      EXPECT_FALSE(page->isVisibleTo(w)) << page->objectName().toStdString();
  }
}

// Counts, names and identifiers of everything the model holds.
QStringList Snapshot() {
  const BoardModel& b = Board();
  QStringList s;
  for (const ComponentArray* a :
       {&b.CompsTop, &b.CompsBot, &b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot})
    for (const auto& c : *a) s << c->RefDes + ' ' + c->ItemId + ' ' + QString::number(c->Xc);
  for (const EntityArray* a : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot})
    for (const auto& e : *a) s << e->ItemId;
  for (const PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot})
    s << QString::number(a->size());
  for (const HoleTable* t : {&b.PinHoles, &b.ViaHoles, &b.MountHoles})
    for (const HoleRow& r : *t) s << r[0] + ' ' + r[4] + ' ' + r[5];
  s << QString::number(b.PadCount) << QString::number(b.HoleCount) << QString::number(b.BoardMinX)
    << QString::number(b.BoardMinY);
  return s;
}

TEST_F(MainWindowTest, TwoRefreshesGiveTheSameModel) {
  frmMain* w = OpenDemoBoard();
  const QStringList first = Snapshot();
  ASSERT_GT(first.size(), 30);
  Board().IdfLibComps.push_back(std::make_shared<clsComponentPCB>());
  w->mnuViewRefresh_Click();
  EXPECT_EQ(Snapshot(), first);
  EXPECT_TRUE(Board().IdfLibComps.empty());
}

TEST_F(MainWindowTest, SecondAltiumSlotIsReadAndNamedInTheCaption) {
  ChooseAltiumFile(1,
                   Scratch(QStringLiteral("demo_board.PcbDoc"), QStringLiteral("second.PcbDoc")));
  frmMain* w = Open();
  EXPECT_FALSE(Board().CompsTop.empty());
  EXPECT_TRUE(w->windowTitle().endsWith("   [second.PcbDoc]"));
}

TEST_F(MainWindowTest, IdfCaptionNamesTheBoardFileAndTheLibraryFileWhenThereIsOne) {
  ChooseSource(QStringLiteral("4"));
  Load().IdfFiles = {"board.emn", tmp.path() + "/board.emn", "", ""};
  frmMain* w = Open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmora ") + App().AppVersion + "   [board.emn]");
  Load().IdfFiles = {"board.emn", tmp.path() + "/board.emn", "board.emp",
                     tmp.path() + "/board.emp"};
  w->mnuViewRefresh_Click();
  EXPECT_EQ(w->windowTitle(),
            QStringLiteral("Velmora ") + App().AppVersion + "   [board.emn, board.emp]");
}

TEST_F(MainWindowTest, SourceWithoutReaderLoadsNothingAndKeepsTheCaptionBare) {
  ChooseSource(QStringLiteral("3"));  // no P-CAD window
  frmMain* w = Open();
  EXPECT_EQ(Calls().filter("FillingTree").size(), 0);
  EXPECT_EQ(w->stPanel[2]->text(), "Загрузка списка файлов...");
  // The P-CAD source still names its (empty) window title.
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmora ") + App().AppVersion + "   ");
  EXPECT_TRUE(w->tbMain->isEnabled());
}

TEST_F(MainWindowTest, StoppedLoadLeavesTheCaptionBareAndTheControlsHidden) {
  ChooseAltiumFile(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  view->onFillingTree = [] { App().bStopProcess = true; };
  frmMain* w = Open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Velmora ") + App().AppVersion);
  EXPECT_EQ(Calls().filter("DrawPCB").size(), 0);
  EXPECT_FALSE(w->tbMain->isEnabled());
  EXPECT_TRUE(w->picPCB[0]->isHidden());
  EXPECT_TRUE(w->lvComps->isHidden());
  EXPECT_TRUE(Doubles().events->hourglass);
}

TEST_F(MainWindowTest, EmptiedThicknessIsBackAtItsDefaultWithEveryUnit) {
  ChooseSource(QStringLiteral("5"));
  Load().IdfFiles[0] = QStringLiteral("board.cam");
  ThicknessTable& t = Elements().ElemThickness;
  t[1][5].clear();
  t[1][0] = QStringLiteral("2");
  t[1][15].clear();
  Open();
  EXPECT_EQ(t[1][5], Settings().ElemThicknessDefault[5]);
  ThicknessTable expected = t;
  FillThicknessUnitsRow(expected, 5);
  FillThicknessUnitsRow(expected, 0);
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(t[col][5], expected[col][5]) << col;
    EXPECT_FALSE(t[col][5].isEmpty());
    EXPECT_EQ(t[col][0], expected[col][0]) << col;
  }
  EXPECT_EQ(t[1][0], "2");
  EXPECT_TRUE(t[1][15].isEmpty());
  EXPECT_EQ(Load().PlateDensity, "1");
}

// What a user does while the load lets window events run acts once the load has returned.
TEST_F(MainWindowTest, EventsDuringTheLoadDoNotDestroyTheWindowUnderIt) {
  ChooseAltiumFile(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  QPointer<frmMain> w = new frmMain();
  Forms().SetMainWindow(w);
  int refreshesInside = 0;
  bool closed = false;
  view->onFillingTree = [&] {
    // A second refresh is ignored; the closing waits.
    w->mnuViewRefresh_Click();
    ++refreshesInside;
    closed = !w->close();
    EXPECT_TRUE(w->isVisible());
  };
  w->Form_Load();
  EXPECT_EQ(refreshesInside, 1);
  EXPECT_EQ(Calls().filter("FillingTree").size(), 1);
  EXPECT_TRUE(closed);
  // The closing ran after the load: the program ends.
  EXPECT_FALSE(w && w->isVisible());
  EXPECT_EQ(ended, 1);
}

TEST_F(MainWindowTest, LoadCommandDuringTheLoadActsWhenTheLoadReturns) {
  ChooseAltiumFile(0, Scratch(QStringLiteral("demo_board.PcbDoc")));
  QPointer<frmMain> w = new frmMain();
  view->onFillingTree = [&] { w->mnuFileLoad_Click(); };
  w->Form_Load();
  EXPECT_EQ(Calls().filter("ShowLoadDialog").size(), 1);
  EXPECT_GT(Calls().indexOf("ShowLoadDialog"), Calls().indexOf("DrawPCB 0 0"));
  EXPECT_EQ(ended, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The outline layer chosen in the load dialog is the one the main window's load reads the
// outline from, and its refresh (the reload after a write-back) again.
TEST_F(MainWindowTest, LoadReadsTheOutlineFromTheLayerChosenInTheLoadDialog) {
  const QString path = tmp.path() + QStringLiteral("/outline_layer.PcbDoc");
  ASSERT_TRUE(QFile::copy(TestDataDir() + QStringLiteral("/altium/outline_layer.PcbDoc"), path));
  ChooseAltiumFile(0, path);
  Load().ADBoardLayer[0] = QStringLiteral("MECHANICAL1");
  frmMain* w = Open();
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_EQ(Board().BoardLAC.size(), 8u);  // four tracks and four arcs of MECHANICAL1
  w->mnuViewRefresh_Click();
  EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
  EXPECT_EQ(Board().BoardLAC.size(), 8u);
  EXPECT_EQ(Load().ADBoardLayer[0], QStringLiteral("MECHANICAL1"));
}

// ---------------------------------------------------------------------------------------------
// Closing.

struct ClosingCase {
  const char* name;
  const char* kind;
  bool designNamed;
  bool modified;         // the design reports changes
  bool written;          // DesignModified
  int answer;            // to the save question
  const char* question;  // empty: none asked
  const char* info;      // empty: none shown
  int saves;
  int releases;
  bool stop;
  bool reloading;
  bool ends;
};

class Closing : public MainWindowTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(Closing, AsksReleasesAndEndsBySource) {
  const ClosingCase& c = GetParam();
  ChooseSource(QString::fromLatin1(c.kind));
  live->PcadFileName = c.designNamed && QString(c.kind) == "3" ? "board.pcb" : "";
  live->EpcbFileName = c.designNamed && QString(c.kind) == "2" ? "board.pcb" : "";
  live->modified = c.modified;
  live->DesignModified = c.written;
  frmMain* w = Open();
  Doubles().messages->answers = {c.answer};
  App().bStopProcess = c.stop;
  w->mReloading = c.reloading;
  Calls().clear();
  w->close();

  QStringList texts;
  for (const RecordedMessage& m : Doubles().messages->shown) {
    EXPECT_EQ(m.title, "Velmora");
    texts << m.text;
  }
  QStringList expected;
  if (*c.question) expected << QString::fromUtf8(c.question);
  if (*c.info) expected << QString::fromUtf8(c.info);
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(Calls().first(), "Library.UnloadWindow");
  EXPECT_EQ(Calls().filter("FileIsSaved").size(), c.saves);
  EXPECT_EQ(live->releases, c.releases);
  EXPECT_EQ(ended, c.ends ? 1 : 0);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, AClosingThatCannotAskAboutTheDesignSaysSoAndStillEnds) {
  for (const char* kind : {"2", "3"}) {
    SCOPED_TRACE(kind);
    ended = 0;
    Doubles().messages->shown.clear();
    ChooseSource(QString::fromLatin1(kind));
    live->PcadFileName = live->EpcbFileName = "board.pcb";
    live->DesignModified = true;
    live->unanswered = true;
    frmMain* w = Open();
    w->close();
    // Changes may have gone without the question whether to save them: the user is told.
    EXPECT_EQ(ShownMessages(), QStringList{MessageText("Form_QueryUnload:нет ответа")});
    EXPECT_EQ(ended, 1);
    live->unanswered = false;
  }
}

// File -> Загрузить... while the live design does not answer whether it has changes: the load
// dialog takes over, the DBX library is let go, and the program goes on.
TEST_F(MainWindowTest, AReloadGoesOnWhenTheLiveDesignDoesNotAnswer) {
  for (const QString& kind : {QStringLiteral("2"), QStringLiteral("3")}) {
    SCOPED_TRACE(kind.toStdString());
    ended = 0;
    live->releases = 0;
    ChooseSource(kind);
    live->PcadFileName = live->EpcbFileName = "board.pcb";
    live->DesignModified = true;
    live->unanswered = true;
    frmMain* w = Open();
    Calls().clear();
    w->mnuFileLoad_Click();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(live->releases, kind == "3" ? 1 : 0);
    EXPECT_EQ(Calls().filter("ShowLoadDialog").size(), 1);
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
    live->unanswered = false;
  }
}

const char* const kQ2 = "В файле были сделаны изменения.\r\n\r\nСохранить файл?";
const char* const kQ1 = "В файле были сделаны изменения.\r\nСохранить файл?";

INSTANTIATE_TEST_SUITE_P(
    Sources, Closing,
    ::testing::Values(
        ClosingCase{"PcadNo", "3", true, true, true, 7, kQ2, "Вы можете сохранить файл позже.", 0,
                    1, false, false, true},
        ClosingCase{"PcadYes", "3", true, true, true, 6, kQ2, "", 1, 1, false, false, true},
        ClosingCase{"PcadNotWritten", "3", true, true, false, 6, "", "", 0, 1, false, false, true},
        ClosingCase{"PcadNoDesign", "3", false, true, true, 6, "", "", 0, 0, false, false, true},
        ClosingCase{"ExpeditionNo", "2", true, true, true, 7, kQ1, "Вы можете сохранить файл позже",
                    0, 0, false, false, true},
        ClosingCase{"Altium", "1", true, true, true, 6, "", "", 0, 0, false, false, true},
        ClosingCase{"StoppedLoad", "3", true, false, false, 6, "", "", 0, 1, true, false, false},
        ClosingCase{"Reloading", "4", false, false, false, 6, "", "", 0, 0, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ClosingLineIsLoggedWhenTheProgramEnds) {
  ChooseSource(QStringLiteral("5"));
  frmMain* w = Open();
  w->mnuFileExit_Click();
  EXPECT_EQ(ended, 1);
  QFile log(tmp.path() + "/tavrix.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("закрыто ") + AppTitle()));
}

}  // namespace
