// Selecting and viewing in the main window: node click, list clicks, view switches, zoom and pan,
// popup commands, find box and highlight.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <functional>

#include "library/library_scan.h"
#include "library/preview_links.h"
#include "main_window_support.h"
#include "platform/doubles.h"
#include "platform/qt/qt_platform.h"
#include "shell/load_context.h"
#include "shell/numbers.h"
#include "ui/shell/fit_to_text.h"
#include "ui/view/element_tree.h"
#include "ui/view/node_selection.h"
#include "ui/view/picture_box.h"

namespace {

TEST(NodeSelection, SideTabFollowsTheKeyInOneSideViewsOnly) {
  struct Case {
    const char* key;
    const char* current;
    const char* wanted;
  };
  const Case cases[] = {{"CPADS_TOP", "Bottom", "Top"},
                        {"CPAD_BOTR1", "Top", "Bottom"},
                        {"Bottom компоненты 17", "Top", "Bottom"},
                        {"BOT0603", "Bottom", ""},
                        {"Выводн. отверстия 3", "Bottom", ""},
                        {"CPADS_TOP", "TopBottomVer", ""},
                        {"CPADS_BOT", "TopBottomHor", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(SideTabForNode(QString::fromUtf8(c.key), QString::fromUtf8(c.current)),
              QString::fromUtf8(c.wanted))
        << c.key << ' ' << c.current;
}

TEST(NodeSelection, LayersShownPerKey) {
  struct Case {
    const char* key;
    QList<int> layers;
  };
  const Case cases[] = {{"CPADS_TOP", {1}},
                        {"CPAD_BOTR1", {2}},
                        {"VPADS_TOP", {3}},
                        {"VPAD_BOTGND", {4}},
                        {"Top КПК 12", {}},  // a pad element node
                        {"MASK_TOP", {11}},
                        {"MSK_TOP_3", {}},
                        {"SILK_BOT", {14}},
                        {"Выводн. отверстия 4", {17}},
                        {"Переходн. отверстия", {18}},
                        {"Монтажн. отверстия 1", {19}},
                        {"PCB", {}}};
  for (const Case& c : cases)
    EXPECT_EQ(LayersOfNodeKey(QString::fromUtf8(c.key)), c.layers) << c.key;
}

TEST(NodeSelection, EveryNodeBelowAComponentGroupTakesTheComponentBranch) {
  // A type named with an "x" and then a "y" stays in the component branch.
  EXPECT_TRUE(IsComponentBranchNode(QStringLiteral("PCB\\Top компоненты\\1.000   0x1 relay")));
  EXPECT_TRUE(IsComponentBranchNode(QStringLiteral("Bottom компоненты\\2.000   SO8\\U1")));
  EXPECT_FALSE(IsComponentBranchNode(QStringLiteral("PCB\\Top компоненты")));
  EXPECT_FALSE(IsComponentBranchNode(QStringLiteral("PCB\\Выводн. отверстия\\x: 1 y: 2")));
  EXPECT_FALSE(IsBelowComponentGroup(QStringLiteral("PCB\\Top компоненты")));
  EXPECT_TRUE(IsBelowComponentGroup(QStringLiteral("PCB\\Top компоненты\\R1")));
}

TEST(NodeSelection, TotalHeightRedWhenZeroOrBelowTheHeight) {
  EXPECT_TRUE(TotalHeightIsRed(1, 0));
  EXPECT_TRUE(TotalHeightIsRed(2, 1.5));
  EXPECT_FALSE(TotalHeightIsRed(1.5, 1.5));
  EXPECT_FALSE(TotalHeightIsRed(1, 2));
}

TEST(NodeSelection, DraggedPointStaysWithinOneToNinetyNinePercent) {
  double x = -50, y = 5000;
  ClampToPicture(1000, 2000, x, y);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, 1980);
  x = 500, y = 700;
  ClampToPicture(1000, 2000, x, y);
  EXPECT_DOUBLE_EQ(x, 500);
  EXPECT_DOUBLE_EQ(y, 700);
}

TEST(NodeSelection, PanMirrorsTheFlippedAxisOnTheBottomPicture) {
  struct Case {
    int picture;
    const char* layout;
    double dx, dy;
  };
  // The same drag by (+100, +40) from offsets 0.
  const Case cases[] = {{0, "1", 100, 40},
                        {1, "1", -100, 40},
                        {1, "3", -100, 40},
                        {0, "4", 100, 40},
                        {1, "4", 100, -40}};
  for (const Case& c : cases) {
    PanState pan;
    pan.Start(c.picture, QString::fromLatin1(c.layout), 500, 300, 0, 0);
    double dx = 0, dy = 0;
    pan.Move(c.picture, QString::fromLatin1(c.layout), 600, 340, dx, dy);
    EXPECT_DOUBLE_EQ(dx, c.dx) << c.picture << c.layout;
    EXPECT_DOUBLE_EQ(dy, c.dy) << c.picture << c.layout;
  }
}

TEST(NodeSelection, FindBoxNeedsTheWholeDesignator) {
  const QList<QString> rows{"R15", "R1", "C7"};
  EXPECT_EQ(FindDesignatorRow(rows, QStringLiteral("R")), -1);
  EXPECT_EQ(FindDesignatorRow(rows, QStringLiteral(" R1 ")), 1);
  EXPECT_EQ(FindDesignatorRow(rows, QStringLiteral("R15")), 0);
  EXPECT_EQ(FindDesignatorRow(rows, QStringLiteral("C77")), -1);
  EXPECT_EQ(FindDesignatorRow(rows, QStringLiteral("  ")), -1);
}

// ---------------------------------------------------------------------------------------------

ComponentPtr Comp(ComponentArray& side, const QString& refDes, const QString& type, double height,
                  double total) {
  auto c = std::make_shared<clsComponentPCB>();
  c->SetIsComp(true);
  c->RefDes = refDes;
  c->CompType = type;
  c->SetHeight(height);
  c->HeightTotal = total;
  c->Area = 12.5;
  c->Mass = 0.25;
  c->Checked = true;
  side.push_back(c);
  return c;
}

void Pad(ComponentArray& pads, const QString& refDes, const QString& pin) {
  auto p = std::make_shared<clsComponentPCB>();
  p->SetIsCompPad(true);
  p->RefDes = refDes;
  p->PinNumber = pin;
  p->PadLenX0 = p->PadLenY0 = 1;
  p->Checked = true;
  pads.push_back(p);
}

class SelectTest : public MainWindowTest {
 protected:
  frmMain* OpenBoard() {
    ChooseSource(QStringLiteral("1"));
    for (bool& e : Load().ElemLoaded) e = true;
    frmMain* w = Open();
    for (bool& v : Settings().ElemVisible) v = true;
    BoardModel& b = Board();
    Comp(b.CompsTop, QStringLiteral("R1"), QStringLiteral("0603"), 1, 1.2);
    Comp(b.CompsTop, QStringLiteral("VR1"), QStringLiteral("0603"), 1, 1.2);
    Comp(b.CompsBot, QStringLiteral("U1"), QStringLiteral("SO8"), 2, 0);
    // R1's own silkscreen: one line checked, one not.
    EntityArray own;
    for (bool checked : {true, false}) {
      EntityPtr e = NewLineEntity(1, 0, 0, 2, 0);
      e->RefDes = QStringLiteral("R1");
      e->Checked = checked;
      own.push_back(e);
    }
    b.CompsTop[0]->SetSilkLAC(own);
    for (const char* r : {"R1", "VR1"})
      for (const char* pin : {"1", "2"})
        Pad(b.CPadsTop, QString::fromLatin1(r), QString::fromLatin1(pin));
    w->Tree()->FillingTree(true);
    Calls().clear();
    return w;
  }
  static QString Tab(const QTabBar* bar) { return bar->tabData(bar->currentIndex()).toString(); }
  static QTreeWidgetItem* NodeOf(frmMain* w, const ComponentPtr& c) {
    return w->Tree()->Node(c->TreeNodeKey);
  }
  static QStringList Draws() { return Calls().filter(QStringLiteral("DrawPCB")); }
};

TEST_F(SelectTest, ComponentClickTurnsToItsSideAndFillsThePanel) {
  frmMain* w = OpenBoard();
  w->tsLayer->setCurrentIndex(0);  // Top
  Calls().clear();
  QTreeWidgetItem* u1 = NodeOf(w, Board().CompsBot[0]);
  ASSERT_NE(u1, nullptr);
  w->tvPCB_NodeClick(u1);
  // Turning the side lays the window out; the board is drawn once, with the highlight.
  EXPECT_EQ(Draws().size(), 1);
  EXPECT_EQ(w->LayerTabKey(), QStringLiteral("Bottom"));
  EXPECT_EQ(Settings().GraphicWindowLayout, QStringLiteral("2"));
  EXPECT_EQ(Tab(w->tbsAttr), QStringLiteral("attr"));
  EXPECT_FALSE(w->fraAttr->isHidden());
  EXPECT_EQ(w->View().mClickedNode, u1);
  EXPECT_EQ(w->Tree()->mCompNode, u1);
  EXPECT_EQ(w->txtArea->text(), FormatNumberLocal(QStringLiteral("12.50")));
  EXPECT_FALSE(w->txtArea->isEnabled());  // a component's values are read-only
  EXPECT_EQ(w->txtHeight->text(), FormatNumberLocal(QStringLiteral("2.000")));
  // Total height 0: red.
  EXPECT_EQ(w->txtHeightTotal->palette().color(QPalette::Text), QColor(255, 0, 0));
  // No colour of its own: both colour labels show the scheme's colour of the height.
  EXPECT_EQ(w->lblColor->palette().color(QPalette::Window),
            w->lblColorDef->palette().color(QPalette::Window));
  ASSERT_EQ(w->lvComps->selectedItems().size(), 1);
  EXPECT_EQ(w->lvComps->selectedItems().first()->text(0), QStringLiteral("U1"));
  EXPECT_FALSE(w->mInNodeClick);
  // Without a layout change too.
  Calls().clear();
  w->tvPCB_NodeClick(u1);
  EXPECT_EQ(Draws().size(), 1);

  // The type node above takes the same branch with the editors enabled.
  w->tvPCB_NodeClick(u1->parent());
  EXPECT_TRUE(w->txtArea->isEnabled());
  EXPECT_TRUE(w->txtHeight->isEnabled());
  // R1's total height is above its height: black.
  w->tvPCB_NodeClick(NodeOf(w, Board().CompsTop[0]));
  EXPECT_EQ(w->txtHeightTotal->palette().color(QPalette::Text), QColor(0, 0, 0));

  // Any other node: the statistics tab, the frames hidden, the list row unselected.
  w->tvPCB_NodeClick(w->tvPCB->topLevelItem(0));
  EXPECT_EQ(Tab(w->tbsAttr), QStringLiteral("stat"));
  EXPECT_TRUE(w->fraAttr->isHidden());
  EXPECT_TRUE(w->lvComps->selectedItems().isEmpty());
  EXPECT_EQ(w->Tree()->mCompNode, NodeOf(w, Board().CompsTop[0]));
  // The height box is emptied by every click; the other values stay.
  EXPECT_TRUE(w->txtHeight->text().isEmpty());
  EXPECT_EQ(w->txtArea->text(), FormatNumberLocal(QStringLiteral("12.50")));
}

TEST_F(SelectTest, ClickingAPadGroupShowsItsHiddenLayer) {
  frmMain* w = OpenBoard();
  Settings().ElemVisible[1] = false;
  w->tvPCB_NodeClick(w->Tree()->Node(QStringLiteral("CPADS_TOP")));
  EXPECT_TRUE(Settings().ElemVisible[1]);
  EXPECT_TRUE(w->mnuViewElem[1]->isChecked());
  EXPECT_EQ(Stored(QStringLiteral("ElemInGraphicalWindowView1")), QStringLiteral("1"));
}

TEST_F(SelectTest, EventsDuringAClickThatRebuildTheTreeLeaveNoDestroyedNode) {
  frmMain* w = OpenBoard();
  QTreeWidgetItem* r1 = NodeOf(w, Board().CompsTop[0]);
  // One rebuild, at the first pending-events point of the click.
  bool rebuilt = false;
  Doubles().events->onPump = [w, &rebuilt] {
    if (rebuilt) return;
    rebuilt = true;
    w->Tree()->FillingTree(false);
  };
  w->tvPCB_NodeClick(r1);
  Doubles().events->onPump = nullptr;
  EXPECT_EQ(w->View().mClickedNode, nullptr);
  EXPECT_EQ(w->View().mCompNode, nullptr);
  EXPECT_EQ(w->Tree()->mCompNode, nullptr);
  EXPECT_FALSE(w->mInNodeClick);
}

TEST_F(SelectTest, AClickWhileTheSelectorRebuildsLeavesNoDestroyedNode) {
  frmMain* w = OpenBoard();
  w->icbPCB->setCurrentIndex(w->icbPCB->findData(QStringLiteral("COMPS_TOP")));
  w->icbPCB_Click();
  // A click on a component of the old tree arrives while "PCB" lets events run.
  QTreeWidgetItem* r1 = NodeOf(w, Board().CompsTop[0]);
  int pumps = 0;
  Doubles().events->onPump = [&] {
    if (++pumps == 2) w->tvPCB_NodeClick(r1);
  };
  w->icbPCB->setCurrentIndex(w->icbPCB->findData(QStringLiteral("PCB")));
  w->icbPCB_Click();
  Doubles().events->onPump = nullptr;
  ASSERT_GE(pumps, 2);
  EXPECT_EQ(w->View().mClickedNode, nullptr);
  EXPECT_EQ(w->View().mCompNode, nullptr);
  EXPECT_EQ(w->Tree()->mCompNode, nullptr);
  EXPECT_EQ(w->tvPCB->topLevelItemCount(), 1);
}

TEST_F(SelectTest, ListClicksSelectNodeAndDesignatorClass) {
  frmMain* w = OpenBoard();
  QTreeWidgetItem* row = w->Tree()->ComponentRow(QStringLiteral("Key_R1"));
  ASSERT_NE(row, nullptr);
  w->lvComps_ItemClick(row);
  ASSERT_EQ(w->tvPCB->selectedItems().size(), 1);
  EXPECT_EQ(w->tvPCB->selectedItems().first(), NodeOf(w, Board().CompsTop[0]));
  ASSERT_NE(w->lvLoaded->currentItem(), nullptr);
  EXPECT_EQ(w->lvLoaded->currentItem()->text(0), QStringLiteral("R"));

  w->lvLoaded_ItemClick(w->Tree()->LoadedRow(QStringLiteral("R")));
  QStringList selected;
  for (QTreeWidgetItem* r : w->lvComps->selectedItems()) selected << r->text(0);
  EXPECT_EQ(selected, QStringList{QStringLiteral("R1")});
}

// Moving with the keys through the tree or the component list shows the node as a click does:
// the panel filled, the list row and the tree node selected, the board drawn with the highlight.
TEST_F(SelectTest, KeysMovingThroughTreeAndListShowTheNodeAsAClickDoes) {
  frmMain* w = OpenBoard();
  w->tvPCB->expandAll();
  QTreeWidgetItem* r1 = NodeOf(w, Board().CompsTop[0]);
  QTreeWidgetItem* vr1 = NodeOf(w, Board().CompsTop[1]);
  ASSERT_EQ(w->tvPCB->itemBelow(r1), vr1);
  {
    const QSignalBlocker quiet(w->tvPCB);
    w->tvPCB->setCurrentItem(r1);
  }
  Calls().clear();
  QTest::keyClick(w->tvPCB, Qt::Key_Down);
  EXPECT_EQ(w->tvPCB->currentItem(), vr1);
  EXPECT_EQ(w->View().mClickedNode, vr1);
  EXPECT_EQ(w->Tree()->mCompNode, vr1);
  EXPECT_EQ(Draws().size(), 1);
  EXPECT_EQ(w->txtHeight->text(), FormatNumberLocal(QStringLiteral("1.000")));
  ASSERT_EQ(w->lvComps->selectedItems().size(), 1);
  EXPECT_EQ(w->lvComps->selectedItems().first()->text(0), QStringLiteral("VR1"));

  // The list: from VR1's row to the row below it.
  QTreeWidgetItem* row = w->lvComps->currentItem();
  QTreeWidgetItem* next = w->lvComps->itemBelow(row);
  ASSERT_NE(next, nullptr);
  Calls().clear();
  QTest::keyClick(w->lvComps, Qt::Key_Down);
  EXPECT_EQ(w->lvComps->currentItem(), next);
  QTreeWidgetItem* node = w->Tree()->ListItemToNode(next);
  EXPECT_EQ(w->tvPCB->currentItem(), node);
  EXPECT_EQ(w->View().mClickedNode, node);
  EXPECT_EQ(Draws().size(), 1);

  // A change of the current node made by the program, after the keys, is no key's move.
  Calls().clear();
  w->tvPCB->setCurrentItem(r1);
  EXPECT_TRUE(Draws().isEmpty());
  EXPECT_EQ(w->View().mClickedNode, node);
}

TEST_F(SelectTest, SwitchesKeepMenuFlagButtonAndSettingTogether) {
  frmMain* w = OpenBoard();
  struct Case {
    QAction* item;
    const bool* flag;
    QString button, setting;
    std::function<void()> click;
  };
  const Case cases[] = {
      {w->mnuViewRefDes, &Settings().ShowRefDes, "ViewRefDes", "GraphicalWindowRefDes",
       [w] { w->mnuViewRefDes_Click(); }},
      {w->mnuViewTexts, &Settings().ShowTexts, "ViewTexts", "GraphicalWindowTexts",
       [w] { w->mnuViewTexts_Click(); }},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int i = 1; i <= 19; ++i)
    all.push_back({w->mnuViewElem[i], &Settings().ElemVisible[i], Elements().ElemViewKey[i],
                   QStringLiteral("ElemInGraphicalWindowView%1").arg(i),
                   [w, i] { w->mnuViewElem_Click(i); }});
  for (const Case& c : all) {
    for (int round = 0; round < 2; ++round) {
      Calls().clear();
      const bool before = *c.flag;
      c.click();
      EXPECT_EQ(*c.flag, !before) << c.setting.toStdString();
      EXPECT_EQ(c.item->isChecked(), *c.flag);
      EXPECT_EQ(w->Button(c.button)->isChecked(), *c.flag);
      EXPECT_EQ(w->ButtonImage(c.button), c.button + (*c.flag ? '1' : '0'));
      EXPECT_EQ(Stored(c.setting), *c.flag ? QStringLiteral("1") : QStringLiteral("0"));
      EXPECT_EQ(Draws().size(), 1);
    }
  }
}

TEST_F(SelectTest, SwitchesSurviveARestart) {
  frmMain* w = OpenBoard();
  const bool refDes = !Settings().ShowRefDes;
  w->mnuViewRefDes_Click();
  w->mnuViewElem_Click(5);  // tracks on top hidden
  w->mnuViewPattSilk_Click();
  w->SetColorSchema(w->mnuColorItem[3], 3);
  w->tsLayer->setCurrentIndex(2);
  delete w;
  Settings().reset();
  frmMain* again = OpenBoard();
  EXPECT_EQ(again->mnuViewRefDes->isChecked(), refDes);
  EXPECT_EQ(again->ButtonImage(QStringLiteral("ViewRefDes")),
            QStringLiteral("ViewRefDes") + (refDes ? '1' : '0'));
  EXPECT_FALSE(again->mnuViewElem[5]->isChecked());
  EXPECT_TRUE(again->mnuViewElem[6]->isChecked());
  EXPECT_TRUE(again->mnuViewPattSilk->isChecked());
  EXPECT_EQ(again->ButtonImage(QStringLiteral("ViewPattSilk")), QStringLiteral("ViewPattSilk1"));
  EXPECT_TRUE(again->mnuColorItem[3]->isChecked());
  EXPECT_EQ(Settings().ColorSchema, 3);
  EXPECT_EQ(again->LayerTabKey(), QStringLiteral("TopBottomVer"));
}

TEST_F(SelectTest, PatternsAndSchemesAlreadyChosenAreNoOps) {
  frmMain* w = OpenBoard();
  w->mnuViewPattContour_Click();  // the start has no pattern: nothing happens
  EXPECT_TRUE(Draws().isEmpty());
  w->mnuViewPattSilk_Click();
  EXPECT_EQ(Stored(QStringLiteral("ViewPatternAs")), QStringLiteral("1"));
  EXPECT_TRUE(w->mnuViewPattSilk->isChecked());
  EXPECT_FALSE(w->mnuViewPattContour->isChecked());
  EXPECT_EQ(w->ButtonImage(QStringLiteral("ViewPattContour")), QStringLiteral("ViewPattContour0"));
  EXPECT_EQ(w->ButtonImage(QStringLiteral("ViewPattSilk")), QStringLiteral("ViewPattSilk1"));
  Calls().clear();
  w->mnuViewPattSilk_Click();
  EXPECT_TRUE(Draws().isEmpty());
  EXPECT_TRUE(w->mnuViewPattSilk->isChecked());

  w->SetColorSchema(w->mnuColorItem[1], 1);
  EXPECT_TRUE(Draws().isEmpty());
  w->SetColorSchema(w->mnuColorItem[4], 4);
  EXPECT_EQ(Settings().ColorSchema, 4);
  EXPECT_EQ(Stored(QStringLiteral("ColorSchema")), QStringLiteral("4"));
  int checked = 0;
  for (int n = 1; n <= 6; ++n) checked += w->mnuColorItem[n]->isChecked();
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(w->mnuColorItem[4]->isChecked());
}

TEST_F(SelectTest, ViewModeIsStoredAndZoomResets) {
  frmMain* w = OpenBoard();
  w->tsLayer->setCurrentIndex(3);
  EXPECT_EQ(Stored(QStringLiteral("GrahpicalWinView")), QStringLiteral("4"));
  EXPECT_FALSE(w->chkSinc->isHidden());
  w->cboZoom->setCurrentIndex(w->cboZoom->currentIndex() + 5);
  EXPECT_DOUBLE_EQ(w->View().mZoom, 1.3);
  w->View().mDeltaX = 300;
  w->picPCB_DblClick(1);
  EXPECT_EQ(w->View().mDeltaX, 0);
  EXPECT_DOUBLE_EQ(w->View().mZoom, 0.9);
  Calls().clear();
  w->cboZoom_KeyUp(Qt::Key_Z);  // already reset: one redraw
  EXPECT_EQ(Draws().size(), 1);
}

TEST_F(SelectTest, ClassSelectorShowsOneClassWithMarksFromTheModel) {
  frmMain* w = OpenBoard();
  w->tvPCB_NodeClick(NodeOf(w, Board().CompsTop[0]));
  Board().CPadsTop[0]->Checked = false;
  struct Case {
    const char* key;
    const char* tab;  // empty: the tab stays
  };
  const Case cases[] = {{"COMPS_BOT", "Bottom"},
                        {"SILK_TOP", "Top"},
                        {"CPADS_TOP", "Top"},
                        {"COMPS_BOT", "Bottom"},
                        {"PCB", "Top"}};
  for (const Case& c : cases) {
    const int item = w->icbPCB->findData(QString::fromUtf8(c.key));
    ASSERT_GE(item, 0) << c.key;
    w->icbPCB->setCurrentIndex(item);
    w->icbPCB_Click();
    EXPECT_EQ(w->View().mClickedNode, nullptr);
    EXPECT_EQ(w->Tree()->mCompNode, nullptr);
    EXPECT_EQ(w->LayerTabKey(), QString::fromUtf8(c.tab)) << c.key;
    if (QString::fromUtf8(c.key) != QStringLiteral("PCB")) {
      EXPECT_EQ(w->tvPCB->topLevelItemCount(), 1) << c.key;
    }
    // The marks come from the model's flags: the pad unchecked before stays so, and
    // the component's own silkscreen keeps its marks.
    if (QTreeWidgetItem* pad = w->Tree()->Node(Board().CPadsTop[0]->TreeNodeKey)) {
      EXPECT_FALSE(ElementTree::NodeChecked(pad)) << c.key;
    }
    for (const EntityPtr& e : Board().CompsTop[0]->SilkLAC()) {
      if (QTreeWidgetItem* n = w->Tree()->Node(e->TreeNodeKey)) {
        EXPECT_EQ(ElementTree::NodeChecked(n), e->Checked) << c.key;
      }
    }
  }
}

TEST_F(SelectTest, MarkAllElementsTakesOnlyTheComponentsOwnNodes) {
  frmMain* w = OpenBoard();
  QTreeWidgetItem* r1 = NodeOf(w, Board().CompsTop[0]);
  w->tvPCB->setCurrentItem(r1);
  w->CheckAllElementsOfComponent(false);
  auto checkedPads = [&](const QString& refDes) {
    int n = 0;
    for (const ComponentPtr& p : Board().CPadsTop)
      if (p->RefDes == refDes) n += ElementTree::NodeChecked(w->Tree()->Node(p->TreeNodeKey));
    return n;
  };
  EXPECT_FALSE(ElementTree::NodeChecked(r1));
  EXPECT_EQ(checkedPads(QStringLiteral("R1")), 0);
  EXPECT_EQ(checkedPads(QStringLiteral("VR1")), 2);
  w->CheckAllElementsOfComponent(true);
  EXPECT_EQ(checkedPads(QStringLiteral("R1")), 2);
}

TEST_F(SelectTest, DeselectExpandFindAndHighlight) {
  frmMain* w = OpenBoard();
  w->DeselectInGraphicWindow();  // nothing highlighted: no redraw
  EXPECT_TRUE(Draws().isEmpty());
  w->tvPCB_NodeClick(NodeOf(w, Board().CompsTop[0]));
  Calls().clear();
  w->picPCB_Click(0);
  EXPECT_EQ(w->View().mClickedNode, nullptr);
  EXPECT_EQ(Draws().size(), 1);

  w->ExpandAllNodes(false);
  QTreeWidgetItem* root = w->tvPCB->topLevelItem(0);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(w->tvPCB->currentItem(), root);
  EXPECT_FALSE(root->child(0)->isExpanded());
  w->ExpandAllNodes(true);
  EXPECT_TRUE(root->child(0)->isExpanded());

  w->txtFind->setText(QStringLiteral("U"));
  EXPECT_EQ(w->txtFind->palette().color(QPalette::Base), QColor(255, 192, 192));
  EXPECT_EQ(w->txtFind->palette().color(QPalette::Text), QColor(255, 0, 0));
  w->txtFind->setText(QStringLiteral("U1"));
  EXPECT_EQ(w->txtFind->palette().color(QPalette::Base), QColor(192, 255, 192));
  EXPECT_EQ(w->tvPCB->selectedItems().first(), NodeOf(w, Board().CompsBot[0]));
  w->txtFind->setText(QStringLiteral("U12"));  // pink, the selection stays
  EXPECT_EQ(w->tvPCB->selectedItems().first(), NodeOf(w, Board().CompsBot[0]));
  w->txtFind_LostFocus();
  EXPECT_TRUE(w->txtFind->text().isEmpty());

  w->HighlightNode();
  int highlighted = 0;
  std::vector<QTreeWidgetItem*> stack{root};
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    highlighted += n->background(0).color() == QApplication::palette().color(QPalette::Highlight);
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
  EXPECT_EQ(highlighted, 1);
}

TEST_F(SelectTest, SideTabLayersAndPanelPerNodeKind) {
  frmMain* w = OpenBoard();
  AddHole(Board(), LoadContext(), Board().PinHoles, QStringLiteral("R1"), QStringLiteral("PIN"), 1,
          2, 0.8);
  w->Tree()->FillingTree(true);
  const QString hole = QStringLiteral("Выводн. отверстия ") + Board().PinHoles[0][0];
  struct Case {
    const char* kind;
    std::function<QTreeWidgetItem*()> node;
    const char* tabFromBottom;  // the side tab after the click with "Bottom" showing
    QList<int> layers;          // hidden layers the click shows
    const char* page;           // attribute tab afterwards
  };
  const Case cases[] = {
      {"root", [w] { return w->tvPCB->topLevelItem(0); }, "Bottom", {}, "stat"},
      {"top pad group",
       [w] { return w->Tree()->Node(QStringLiteral("CPADS_TOP")); },
       "Top",
       {1},
       "stat"},
      {"pad sub-group",
       [w] { return w->Tree()->Node(QStringLiteral("CPAD_TOPR1")); },
       "Top",
       {1},
       "stat"},
      // Its key names the group's caption: "Top" without a layer pattern.
      {"pad element",
       [w] { return w->Tree()->Node(Board().CPadsTop[0]->TreeNodeKey); },
       "Top",
       {},
       "stat"},
      {"hole", [w, hole] { return w->Tree()->Node(hole); }, "Bottom", {17}, "stat"},
      {"top type", [w] { return NodeOf(w, Board().CompsTop[0])->parent(); }, "Top", {}, "attr"},
      {"bottom component", [w] { return NodeOf(w, Board().CompsBot[0]); }, "Bottom", {}, "attr"},
  };
  for (const char* view : {"Bottom", "TopBottomVer", "TopBottomHor"}) {
    for (const Case& c : cases) {
      w->tsLayer->setCurrentIndex(w->tsLayer->count() - 1);
      for (int i = 0; i < w->tsLayer->count(); ++i)
        if (w->tsLayer->tabData(i).toString() == QLatin1String(view))
          w->tsLayer->setCurrentIndex(i);
      for (int layer : {1, 17}) {
        Settings().ElemVisible[layer] = false;
        w->mnuViewElem[layer]->setChecked(false);
      }
      w->tbsAttr->setCurrentIndex(1);  // "pcb"
      QTreeWidgetItem* node = c.node();
      ASSERT_NE(node, nullptr) << c.kind;
      w->tvPCB_NodeClick(node);
      const bool oneSide = QLatin1String(view) == QLatin1String("Bottom");
      EXPECT_EQ(w->LayerTabKey(),
                oneSide ? QString::fromLatin1(c.tabFromBottom) : QString::fromLatin1(view))
          << c.kind << ' ' << view;
      QList<int> shown;
      for (int layer : {1, 17})
        if (Settings().ElemVisible[layer]) shown << layer;
      EXPECT_EQ(shown, c.layers) << c.kind << ' ' << view;
      EXPECT_EQ(Tab(w->tbsAttr), QString::fromLatin1(c.page)) << c.kind;
      EXPECT_EQ(w->fraAttr->isHidden(), QLatin1String(c.page) != QLatin1String("attr")) << c.kind;
      EXPECT_TRUE(w->fraModel->isHidden()) << c.kind;
    }
  }
}

TEST_F(SelectTest, TypeNodesEnableTheEditorsAndComponentNodesShowThemReadOnly) {
  frmMain* w = OpenBoard();
  QTreeWidgetItem* r1 = NodeOf(w, Board().CompsTop[0]);
  const QList<QWidget*> editors{w->fraHeight,      w->lblHeight, w->txtHeight, w->txtHeightTotal,
                                w->lblHeightTotal, w->fraArea,   w->txtArea,   w->fraMass,
                                w->txtMass,        w->fraColor};
  for (QTreeWidgetItem* node : {r1->parent(), r1, r1->parent()}) {
    const bool type = node->childCount() > 0;
    Calls().clear();
    w->tvPCB_NodeClick(node);
    for (QWidget* e : editors) EXPECT_EQ(e->isEnabled(), type) << e->objectName().toStdString();
    // The colour boxes follow their frame.
    EXPECT_EQ(w->lblColor->isEnabled(), type);
    // The first component of the type (R1) in the library window's top preview.
    EXPECT_TRUE(Calls().contains(QStringLiteral("DrawComp CompsTop 0 1")))
        << Calls().join('|').toStdString();
  }
  w->tvPCB_NodeClick(NodeOf(w, Board().CompsBot[0]));
  EXPECT_TRUE(Calls().contains(QStringLiteral("DrawComp CompsBot 0 0")));
  // Captions and tool tips of the page.
  EXPECT_EQ(w->fraHeight->title(), QStringLiteral("Высота, мм"));
  EXPECT_EQ(w->lblHeight->text(), QStringLiteral("&Над платой:"));
  EXPECT_EQ(w->lblHeightTotal->text(), QStringLiteral("&Общая:"));
  EXPECT_EQ(w->fraArea->title(), QStringLiteral("&Площадь, мм2"));
  EXPECT_EQ(w->fraMass->title(), QStringLiteral("&Масса, г"));
  EXPECT_EQ(w->fraColor->title(), QStringLiteral("&Цвет"));
  EXPECT_EQ(w->txtHeight->toolTip(), QStringLiteral("Высота элемента над платой"));
  EXPECT_EQ(w->txtHeightTotal->toolTip(), QStringLiteral("Общая (габаритная) высота элемента"));
  EXPECT_EQ(w->txtArea->toolTip(), QStringLiteral("Площадь компонента, мм2"));
  EXPECT_EQ(w->txtMass->toolTip(), QStringLiteral("Масса компонента, г"));
  EXPECT_EQ(w->lblColor->toolTip(), QStringLiteral("Цвет элемента"));
  EXPECT_EQ(w->lblColorDef->toolTip(),
            QStringLiteral("Цвет элемента в соответствии с цветовой схемой"));
  EXPECT_EQ(w->lblFind->text(), QStringLiteral("П&оиск по БПО:"));
  const QStringList criteria{"ModelName:", "Type:", "Graphic Name:", "Part Number:"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w->lblFildBy[i]->text(), criteria[i]);
}

class ModelPageTest : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    PreviewLinks().SWLink = [this] { return &sw; };
    PreviewLinks().AILink = [this] { return &ai; };
    QDir().mkpath(tmp.filePath(QStringLiteral("lib")));
  }
  // A model file of the library, on disk and in its table.
  QString Model(const QString& fileName) {
    const QString folder = tmp.filePath(QStringLiteral("lib"));
    QFile f(folder + '/' + fileName);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("model " + fileName.toUtf8());
    f.close();
    AddModelFileMatch(Library().Models, folder, fileName);
    return folder + '/' + fileName;
  }
  static bool Bold(const QLabel* l) { return l->font().bold(); }
  StandInSavedBmpLink sw;
  StandInThumbnailAILink ai;
};

TEST_F(ModelPageTest, RowsAndPreviewFollowTheSearchInBothWindows) {
  frmMain* w = OpenBoard();
  Library().SetMcadMasks(QStringLiteral("2"));
  Library().McadSelected = {false, false, true};
  const QString byType = Model(QStringLiteral("0603.sldprt"));
  Model(QStringLiteral("SO8 (SMD).sldprt"));
  ComponentPtr r1 = Board().CompsTop[0];
  ComponentPtr u1 = Board().CompsBot[0];
  u1->GraphicName = QStringLiteral("SMD");
  u1->PartNumber = QStringLiteral("PN-1");
  u1->ModelName = QStringLiteral("U_MODEL");

  // R1's type finds the model: the type row bold, the preview rendered by SolidWorks.
  w->tbsAttr->setCurrentIndex(3);  // "model" stays
  w->tvPCB_NodeClick(NodeOf(w, r1));
  EXPECT_EQ(Tab(w->tbsAttr), QStringLiteral("model"));
  EXPECT_FALSE(w->fraModel->isHidden());
  EXPECT_EQ(w->lblFound[0]->text(), QStringLiteral("(Не задано)"));
  EXPECT_FALSE(w->lblFound[0]->isEnabled());
  EXPECT_EQ(w->lblFound[1]->text(), QStringLiteral("0603"));
  EXPECT_EQ(w->lblFound[1]->toolTip(), QStringLiteral("0603"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Bold(w->lblFildBy[i]), i == 1) << i;
    EXPECT_EQ(Bold(w->lblFound[i]), i == 1) << i;
  }
  EXPECT_EQ(sw.renders.value(byType), 1);
  EXPECT_EQ(w->imgModel->toolTip(), byType);
  EXPECT_FALSE(w->imgModel->pixmap().isNull());
  EXPECT_FALSE(Library().FoundRows.plusVisible);
  EXPECT_EQ(Library().FoundRows.bold, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_TRUE(Calls().filter(QStringLiteral("Library.SelectModelRow")).isEmpty());  // list hidden

  // U1 by type and graphic name together: no bold row here, two and the "+" in the library
  // window; its list shows the found row, the previews going to the component pictures.
  library->listVisible = true;
  Calls().clear();
  w->tvPCB_NodeClick(NodeOf(w, u1));
  EXPECT_EQ(w->lblFound[0]->text(), QStringLiteral("U_MODEL"));
  EXPECT_TRUE(w->lblFound[0]->isEnabled());
  EXPECT_EQ(w->lblFound[3]->text(), QStringLiteral("PN-1"));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Bold(w->lblFildBy[i])) << i;
  EXPECT_TRUE(Library().FoundRows.plusVisible);
  EXPECT_EQ(Library().FoundRows.bold, (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(Calls().filter(QStringLiteral("Library.")),
            QStringList({"Library.ShowFoundRows", "Library.SelectModelRow 1 fromTree 1"}));
  EXPECT_FALSE(Library().PreviewFromTree);
  // The same row again runs the list's click; a component without a model selects row 0.
  Calls().clear();
  w->tvPCB_NodeClick(NodeOf(w, u1));
  EXPECT_TRUE(Calls().contains(QStringLiteral("Library.lstModelName_Click fromTree 1")));
  Calls().clear();
  Settings().ModelFindBy[1] = false;  // R1's type no longer counts
  w->tvPCB_NodeClick(NodeOf(w, r1));
  EXPECT_TRUE(Calls().contains(QStringLiteral("Library.SelectModelRow 0 fromTree 1")));
  EXPECT_FALSE(w->lblFildBy[1]->isEnabled());
  EXPECT_FALSE(w->lblFound[1]->isEnabled());
  EXPECT_TRUE(w->imgModel->pixmap().isNull());
  EXPECT_TRUE(w->imgModel->toolTip().isEmpty());

  // Another MCAD system of the library takes its own route: the Inventor thumbnail.
  Settings().ModelFindBy[1] = true;
  Library().McadSelected = {true, false, false};
  w->tvPCB_NodeClick(NodeOf(w, r1));
  EXPECT_EQ(ai.asked, QStringList{byType});
  EXPECT_EQ(sw.renders.value(byType), 1);
}

TEST_F(SelectTest, TurningTheSideDrawsTheBoardOnceInTheNewLayout) {
  // The controls laid out for the new side draw the board in their new size: with the layout
  // already the new one, so that no second drawing is needed (the bottom picture flips in the
  // layout "4").
  struct LayoutView : BoardViewService {
    QStringList drawn;
    void DrawPCB(MainView& v, double, double) override {
      if (!v.MainLoading) drawn << Settings().GraphicWindowLayout;
    }
  };
  struct Case {
    const char* name;
    std::function<void(frmMain*)> turn;
    QStringList drawn;
  };
  auto tab = [](int i) { return [i](frmMain* w) { w->tsLayer->setCurrentIndex(i); }; };
  auto choose = [](const char* key) {
    return [key](frmMain* w) {
      w->icbPCB->setCurrentIndex(w->icbPCB->findData(QString::fromLatin1(key)));
      w->icbPCB_Click();
    };
  };
  const Case cases[] = {
      {"the bottom tab", tab(1), {"2"}},
      {"both sides, one above the other", tab(3), {"4"}},
      {"the top tab", tab(0), {"1"}},
      {"a class of the bottom side", choose("COMPS_BOT"), {"2"}},
      {"a class of the top side", choose("CPADS_TOP"), {"1"}},
      {"a class of the side shown", choose("COMPS_TOP"), {}},
  };
  frmMain* w = OpenBoard();
  w->tsLayer->setCurrentIndex(0);
  auto* view = new LayoutView;
  InstallBoardView(std::unique_ptr<BoardViewService>(view));
  for (const Case& c : cases) {
    view->drawn.clear();
    c.turn(w);
    EXPECT_EQ(view->drawn, c.drawn) << c.name;
    EXPECT_EQ(Settings().GraphicWindowLayout, c.drawn.isEmpty() ? "1" : c.drawn.last()) << c.name;
  }
}

TEST_F(SelectTest, ClassSelectorEmptiesTheLibraryWindowsTreeAndNamesItsSide) {
  frmMain* w = OpenBoard();
  struct Case {
    const char* key;
    const char* layer;
  };
  const Case cases[] = {
      {"COMPS_TOP", "Top"}, {"CPADS_TOP", ""}, {"COMPS_BOT", "Bottom"}, {"PCB", "Top && Bottom"}};
  for (const Case& c : cases) {
    Library().lblLayer = QStringLiteral("stale");
    Calls().clear();
    w->icbPCB->setCurrentIndex(w->icbPCB->findData(QString::fromLatin1(c.key)));
    w->icbPCB_Click();
    EXPECT_EQ(Calls().first(), QStringLiteral("Library.ClearModelTree")) << c.key;
    EXPECT_EQ(Library().lblLayer, QString::fromLatin1(c.layer)) << c.key;
  }
}

// The tree, the component list and the selector as the user sees them: every node's depth, key,
// text, picture, mark, colours, font, tag and whether it is open.
QStringList TreeView(frmMain* w) {
  QStringList out;
  for (QTreeWidgetItemIterator it(w->tvPCB); *it; ++it) {
    const QTreeWidgetItem* n = *it;
    int depth = 0;
    for (const QTreeWidgetItem* p = n->parent(); p; p = p->parent()) ++depth;
    const QVariant fg = n->data(0, Qt::ForegroundRole), bg = n->data(0, Qt::BackgroundRole);
    const QVariant font = n->data(0, Qt::FontRole);
    out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(depth)
               .arg(ElementTree::NodeKey(n), n->text(0))
               .arg(n->icon(0).cacheKey())
               .arg(n->data(0, Qt::CheckStateRole).toInt())
               .arg(fg.isValid() ? fg.value<QBrush>().color().name() : QStringLiteral("-"),
                    bg.isValid() ? bg.value<QBrush>().color().name() : QStringLiteral("-"),
                    font.isValid() && font.value<QFont>().bold() ? QStringLiteral("B")
                                                                 : QStringLiteral("-"),
                    ElementTree::NodeTag(n) + (n->isExpanded() ? u'+' : u' '));
  }
  for (int r = 0; r < w->lvComps->topLevelItemCount(); ++r)
    out << QStringLiteral("row ") + w->lvComps->topLevelItem(r)->text(0) +
               QString::number(w->lvComps->topLevelItem(r)->checkState(0));
  for (int i = 0; i < w->icbPCB->count(); ++i)
    out << QStringLiteral("class ") + w->icbPCB->itemText(i) + w->icbPCB->itemData(i).toString();
  out << QStringLiteral("nodes %1").arg(w->Tree()->TreeNodeCount());
  return out;
}

TEST_F(SelectTest, PcbAfterAClassIsTheTreeANewFillMakes) {
  // "PCB" after a class takes the whole tree back instead of making it again while nothing it
  // shows can have changed; a board changed or a node edited while the class is shown make it
  // anew. Either way the tree is the one a new fill makes.
  struct Case {
    const char* name;
    const char* classKey;
    std::function<void(frmMain*)> whileShown;
    bool takenBack;
  };
  const Case cases[] = {
      {"nothing changed", "SILK_TOP", [](frmMain*) {}, true},
      {"a class over a class", "COMPS_BOT",
       [](frmMain* w) {
         w->icbPCB->setCurrentIndex(w->icbPCB->findData(QStringLiteral("CPADS_TOP")));
         w->icbPCB_Click();
       },
       true},
      {"a pad renamed by an edit", "CPADS_TOP",
       [](frmMain* w) {
         ComponentPtr pad = Board().CPadsTop[1];
         QTreeWidgetItem* node = w->Tree()->Node(pad->TreeNodeKey);
         ASSERT_NE(node, nullptr);
         pad->PinNumber = QStringLiteral("7");
         node->setText(0, node->text(0).replace(u'2', u'7'));
       },
       false},
      {"a pad added to the board", "COMPS_TOP",
       [](frmMain*) { Pad(Board().CPadsTop, QStringLiteral("VR1"), QStringLiteral("3")); }, false},
  };
  constexpr int kMarkRole = Qt::UserRole + 17;
  for (const Case& c : cases) {
    frmMain* w = OpenBoard();
    Board().CPadsTop[0]->Checked = false;
    auto choose = [w](const QString& key) {
      w->icbPCB->setCurrentIndex(w->icbPCB->findData(key));
      w->icbPCB_Click();
    };
    // A node clicked (colours) and a mark taken off before the class.
    w->tvPCB->setCurrentItem(NodeOf(w, Board().CompsTop[0]));
    w->tvPCB_NodeClick(NodeOf(w, Board().CompsTop[0]));
    w->HighlightNode();
    // Not shown anywhere: tells the tree taken back from one made anew.
    w->tvPCB->topLevelItem(0)->setData(1, kMarkRole, true);
    choose(QString::fromLatin1(c.classKey));
    c.whileShown(w);
    choose(QStringLiteral("PCB"));
    ASSERT_EQ(w->tvPCB->topLevelItemCount(), 1) << c.name;
    EXPECT_EQ(w->tvPCB->topLevelItem(0)->data(1, kMarkRole).isValid(), c.takenBack) << c.name;
    const QStringList shown = TreeView(w);
    w->Tree()->ClearTree();
    choose(QStringLiteral("PCB"));
    EXPECT_FALSE(w->tvPCB->topLevelItem(0)->data(1, kMarkRole).isValid()) << c.name;
    EXPECT_GT(shown.size(), 10) << c.name;
    EXPECT_EQ(shown.join(u'\n').toStdString(), TreeView(w).join(u'\n').toStdString()) << c.name;
  }
}

// The component list row by row: every cell's text, colour and boldness, the mark, the picture,
// the tags and whether the row is selected.
QStringList ComponentRows(frmMain* w) {
  QStringList out;
  for (int r = 0; r < w->lvComps->topLevelItemCount(); ++r) {
    const QTreeWidgetItem* row = w->lvComps->topLevelItem(r);
    QString line;
    for (int c = 0; c < row->columnCount(); ++c)
      line += row->text(c) + u'/' + row->foreground(c).color().name() +
              (row->font(c).bold() ? u'B' : u'-') + u'|';
    out << line + QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(row->checkState(0))
                      .arg(row->icon(0).isNull())
                      .arg(row->data(0, Qt::UserRole).toString(),
                           row->data(0, Qt::UserRole + 1).toString())
                      .arg(row->isSelected());
  }
  return out;
}

TEST_F(ModelPageTest, ComponentsTakenBackWithTheTreeShowWhatANewFillShows) {
  // The components' groups and the component list come back with the whole tree only while
  // they show what a fill makes of the board now (found models, texts, cells); their marks,
  // colours and selection are then those of a fill. Otherwise they are made anew.
  struct Case {
    const char* name;
    std::function<void(frmMain*)> before;      // with the whole tree shown
    std::function<void(frmMain*)> whileShown;  // with a class shown
    bool kept;
  };
  auto none = [](frmMain*) {};
  const Case cases[] = {
      {"nothing changed", none, none, true},
      {"rows marked, coloured and selected before",
       [](frmMain* w) {
         for (int r = 0; r < w->lvComps->topLevelItemCount(); ++r) {
           QTreeWidgetItem* row = w->lvComps->topLevelItem(r);
           row->setCheckState(0, Qt::Checked);
           for (int c = 0; c < row->columnCount(); ++c) row->setForeground(c, QColor(1, 2, 3));
         }
         w->lvComps->setCurrentItem(w->lvComps->topLevelItem(1));
         w->lvComps->topLevelItem(1)->setSelected(true);
       },
       none, true},
      {"a model found no more", none, [](frmMain*) { Settings().ModelFindBy[1] = false; }, false},
      {"a part number changed", none,
       [](frmMain*) { Board().CompsBot[0]->PartNumber = QStringLiteral("PN-9"); }, false},
      {"a height changed", none, [](frmMain*) { Board().CompsTop[1]->SetHeight(3.5); }, false},
      {"a designator changed", none,
       [](frmMain*) { Board().CompsTop[1]->RefDes = QStringLiteral("VR7"); }, false},
      {"a cell edited before", [](frmMain* w) { w->lvComps->topLevelItem(0)->setText(3, "X"); },
       none, false},
  };
  constexpr int kMarkRole = Qt::UserRole + 17;
  for (const Case& c : cases) {
    frmMain* w = OpenBoard();
    Library().SetMcadMasks(QStringLiteral("2"));
    Library().McadSelected = {false, false, true};
    Model(QStringLiteral("0603.sldprt"));
    w->Tree()->FillingTree(true);
    auto choose = [w](const QString& key) {
      w->icbPCB->setCurrentIndex(w->icbPCB->findData(key));
      w->icbPCB_Click();
    };
    choose(QStringLiteral("PCB"));
    // R1's type finds its model: bold.
    ASSERT_TRUE(NodeOf(w, Board().CompsTop[0])->font(0).bold()) << c.name;
    c.before(w);
    // Not shown anywhere: tells the group and the row taken back from ones made anew.
    w->Tree()->Node(QStringLiteral("COMPS_TOP"))->setData(1, kMarkRole, true);
    w->lvComps->topLevelItem(0)->setData(1, kMarkRole, true);
    choose(QStringLiteral("COMPS_BOT"));
    c.whileShown(w);
    choose(QStringLiteral("PCB"));
    EXPECT_EQ(w->Tree()->Node(QStringLiteral("COMPS_TOP"))->data(1, kMarkRole).isValid(), c.kept)
        << c.name;
    EXPECT_EQ(w->lvComps->topLevelItem(0)->data(1, kMarkRole).isValid(), c.kept) << c.name;
    const QStringList shown = TreeView(w) + ComponentRows(w);
    w->Tree()->ClearTree();
    choose(QStringLiteral("PCB"));
    EXPECT_GT(shown.size(), 10) << c.name;
    EXPECT_EQ(shown.join(u'\n').toStdString(),
              (TreeView(w) + ComponentRows(w)).join(u'\n').toStdString())
        << c.name;
  }
}

TEST_F(SelectTest, ComponentListColumnsFitTheirTextsWhenTheListIsMadeAgain) {
  // The widths measured for the list's rows are used again only for the very rows: a column then
  // fits its texts as a measure of the list as it stands would make it.
  struct Case {
    const char* name;
    std::function<void()> whileClassShown;
  };
  const Case cases[] = {
      {"the same rows", [] {}},
      {"a longer part number",
       [] { Board().CompsTop[0]->PartNumber = QString(60, u'W') + QStringLiteral("-0603"); }},
      {"a longer designator", [] { Board().CompsBot[0]->RefDes = QStringLiteral("U1WWWWWWWWWW"); }},
  };
  for (const Case& c : cases) {
    frmMain* w = OpenBoard();
    for (const char* key : {"COMPS_TOP", "PCB", "COMPS_BOT"}) {
      w->icbPCB->setCurrentIndex(w->icbPCB->findData(QString::fromLatin1(key)));
      w->icbPCB_Click();
    }
    c.whileClassShown();
    w->icbPCB->setCurrentIndex(w->icbPCB->findData(QStringLiteral("PCB")));
    w->icbPCB_Click();
    QHeaderView* header = w->lvComps->header();
    std::vector<int> widths;
    for (int i = 0; i < header->count(); ++i) widths.push_back(header->sectionSize(i));
    FitColumnsToTexts(w->lvComps);
    for (int i = 0; i < header->count(); ++i)
      EXPECT_EQ(header->sectionSize(i), widths[static_cast<size_t>(i)]) << c.name << ' ' << i;
  }
}

// Gestures as the window system delivers them.
class GestureTest : public SelectTest {
 protected:
  frmMain* OpenActive() {
    frmMain* w = OpenBoard();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  static void Wheel(QWidget* pic, int steps) {
    const QPointF at(20, 20);
    QWheelEvent e(at, pic->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pic, &e);
  }
  // A mouse event at (x, y) pixels of the picture; `buttons` held.
  static void Mouse(QWidget* pic, QEvent::Type type, int x, int y, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    const QPointF at(x, y);
    QMouseEvent e(type, at, pic->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pic, &e);
  }
  static void Drag(QWidget* pic, int x0, int y0, int x1, int y1) {
    Mouse(pic, QEvent::MouseButtonPress, x0, y0, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(pic, QEvent::MouseMove, x1, y1, Qt::NoButton, Qt::MiddleButton);
  }
  static void Release(QWidget* pic, int x, int y) {
    Mouse(pic, QEvent::MouseButtonRelease, x, y, Qt::MiddleButton, Qt::NoButton);
  }
};

TEST_F(GestureTest, ZoomTextsWheelAndZKeyUnderBothDecimalSigns) {
  for (const char* sign : {",", "."}) {
    App().DecimalSign = QString::fromLatin1(sign);
    frmMain* w = OpenActive();
    const QString s = QString::fromLatin1(sign);
    QComboBox* zoom = w->cboZoom;
    ASSERT_EQ(zoom->count(), 90);
    EXPECT_EQ(zoom->itemText(0), "0" + s + "05");
    EXPECT_EQ(zoom->itemText(18), "0" + s + "95");
    EXPECT_EQ(zoom->itemText(19), "1");
    EXPECT_EQ(zoom->itemText(20), "1" + s + "1");
    EXPECT_EQ(zoom->itemText(89), "8");
    EXPECT_EQ(zoom->currentText(), "0" + s + "9");
    EXPECT_DOUBLE_EQ(w->View().mZoom, 0.9);
    // Towards the user: larger, one entry a notch, each applied at once.
    Calls().clear();
    Wheel(w->picPCB[0], -1);
    EXPECT_EQ(zoom->currentText(), "0" + s + "95");
    Wheel(w->picPCB[1], -1);
    EXPECT_DOUBLE_EQ(w->View().mZoom, 1);
    Wheel(w->picPCB[0], 1);  // away from the user: smaller
    EXPECT_DOUBLE_EQ(w->View().mZoom, 0.95);
    EXPECT_EQ(Draws().size(), 3) << sign;
    // The arrow keys in the zoom list step it as well.
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(w->View().mZoom, 1);
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(w->View().mZoom, 0.95);
    // Z in the zoom list resets zoom and pan.
    w->View().mDeltaX = 450;
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Z);
    EXPECT_EQ(zoom->currentText(), "0" + s + "9");
    EXPECT_DOUBLE_EQ(w->View().mZoom, 0.9);
    EXPECT_EQ(w->View().mDeltaX, 0);
    delete w;
  }
  App().DecimalSign = QStringLiteral(".");
}

TEST_F(GestureTest, MiddleButtonPanFollowsTheMouseOnEachPictureAndMode) {
  frmMain* w = OpenActive();
  struct Case {
    int tab;  // 0 Top, 1 Bottom, 2 side by side, 3 one above the other
    int picture;
    double dx, dy;  // twips after a drag by (+10, +4) pixels
  };
  const Case cases[] = {
      {0, 0, 150, 60}, {1, 1, -150, 60}, {2, 1, -150, 60}, {3, 0, 150, 60}, {3, 1, 150, -60}};
  for (const Case& c : cases) {
    w->tsLayer->setCurrentIndex(c.tab);
    w->View().mDeltaX = w->View().mDeltaY = 0;
    QWidget* pic = w->picPCB[c.picture];
    Calls().clear();
    Drag(pic, 30, 30, 40, 34);
    EXPECT_DOUBLE_EQ(w->View().mDeltaX, c.dx) << c.tab << c.picture;
    EXPECT_DOUBLE_EQ(w->View().mDeltaY, c.dy) << c.tab << c.picture;
    EXPECT_TRUE(w->View().mPanning);
    EXPECT_EQ(pic->cursor().shape(), Qt::ClosedHandCursor);
    Release(pic, 40, 34);
    EXPECT_FALSE(w->View().mPanning);
    EXPECT_EQ(Draws().size(), 2);  // the reduced picture while moving, the full one on release
  }
  // A drag leaving the picture stops at 1 % and 99 % of its size.
  w->tsLayer->setCurrentIndex(0);
  QWidget* pic = w->picPCB[0];
  w->View().mDeltaX = w->View().mDeltaY = 0;
  Drag(pic, 50, 50, -400, 5000);
  EXPECT_NEAR(w->View().mDeltaX, 0.01 * 15 * pic->width() - 750, 1e-3);
  EXPECT_NEAR(w->View().mDeltaY, 0.99 * 15 * pic->height() - 750, 1e-3);
  Release(pic, 0, 0);
}

TEST_F(GestureTest, APlainClickOnAPictureTakesTheHighlightOut) {
  frmMain* w = OpenActive();
  w->tvPCB_NodeClick(NodeOf(w, Board().CompsTop[0]));
  ASSERT_NE(w->View().mClickedNode, nullptr);
  Calls().clear();
  QTest::mouseClick(w->picPCB[0], Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
  EXPECT_EQ(w->View().mClickedNode, nullptr);
  EXPECT_TRUE(w->cboZoom->hasFocus());
  // The release redraws the full picture, the deselection once more.
  EXPECT_EQ(Draws().size(), 2);
}

TEST_F(GestureTest, MovingOverAPictureTakesTheFocusAndEmptiesTheFindBox) {
  frmMain* w = OpenActive();
  w->mnuCompFind->trigger();  // Ctrl+F's item
  ASSERT_TRUE(w->txtFind->hasFocus());
  EXPECT_EQ(w->txtFind->palette().color(QPalette::Base), QColor(255, 255, 192));
  QTest::keyClicks(w->txtFind, QStringLiteral("U1"));
  EXPECT_EQ(w->txtFind->palette().color(QPalette::Base), QColor(192, 255, 192));
  EXPECT_EQ(w->tvPCB->selectedItems().first(), NodeOf(w, Board().CompsBot[0]));
  EXPECT_TRUE(w->txtFind->hasFocus());
  Mouse(w->picPCB[0], QEvent::MouseMove, 10, 10, Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(w->cboZoom->hasFocus());
  EXPECT_TRUE(w->txtFind->text().isEmpty());
  EXPECT_EQ(w->txtFind->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
}

// The find box on a board with a hundred resistors R1..R100 (the list longer than it shows), the
// window's events let run by the program's own event pump.
class FindBoxTest : public GestureTest {
 protected:
  frmMain* OpenLongList() {
    Platform().events = MakeQtEventPump();
    frmMain* w = OpenActive();
    for (int i = 1; i <= 100; ++i)
      Comp(Board().CompsTop, QStringLiteral("R%1").arg(i), QStringLiteral("0603"), 1, 1.2);
    w->Tree()->FillingTree(true);
    w->mnuCompFind->trigger();
    return w;
  }
  // A fast typist: `now` typed, and `meanwhile` typed while the window is still busy with it,
  // so that those keys wait in the queue and come in as soon as the window lets events run.
  static void TypeFast(QWidget* box, const QString& now, const QString& meanwhile) {
    for (const QChar c : meanwhile)
      for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(box, new QKeyEvent(t, Qt::Key_unknown, Qt::NoModifier, c));
    QTest::keyClicks(box, now);
    QApplication::processEvents();
  }
  static QColor Back(const frmMain* w) { return w->txtFind->palette().color(QPalette::Base); }
  static QString SelectedText(const frmMain* w) {
    const QList<QTreeWidgetItem*> s = w->tvPCB->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text(0);
  }
  // The component list's current row, when the list shows it whole.
  static QString RowInView(const frmMain* w) {
    const QTreeWidgetItem* row = w->lvComps->currentItem();
    if (!row) return QString();
    const QRect r = w->lvComps->visualItemRect(row);
    return w->lvComps->viewport()->rect().contains(QRect(0, r.y(), 1, r.height())) ? row->text(0)
                                                                                   : QString();
  }
};

// Keys typed while a found component is being shown are handled inside it (the showing lets the
// window's events run): the box and the selection end with the whole text typed, not with the
// shorter designator found on the way. R9 and R99 exist, R999 does not.
TEST_F(FindBoxTest, TheBoxAndTheSelectionFollowTheWholeTextTypedAhead) {
  frmMain* w = OpenLongList();
  const QColor green(192, 255, 192), pink(255, 192, 192);
  TypeFast(w->txtFind, QStringLiteral("R9"), QStringLiteral("9"));
  EXPECT_EQ(w->txtFind->text(), QStringLiteral("R99"));
  EXPECT_EQ(Back(w), green);
  EXPECT_EQ(SelectedText(w), QStringLiteral("R99"));
  EXPECT_EQ(RowInView(w), QStringLiteral("R99"));
  w->tvPCB->setFocus();  // the box is emptied as the focus leaves it
  w->mnuCompFind->trigger();
  TypeFast(w->txtFind, QStringLiteral("R9"), QStringLiteral("99"));
  EXPECT_EQ(w->txtFind->text(), QStringLiteral("R999"));
  EXPECT_EQ(Back(w), pink);
  EXPECT_EQ(SelectedText(w), QStringLiteral("R99"));  // the selection before stays
  // Typed key by key, the found row is brought into the component list's view too.
  w->tvPCB->setFocus();
  w->mnuCompFind->trigger();
  for (const char* typed : {"R1", "R100", "R2", "R50"}) {
    w->txtFind->clear();
    QTest::keyClicks(w->txtFind, QString::fromLatin1(typed));
    EXPECT_EQ(SelectedText(w), QString::fromLatin1(typed));
    EXPECT_EQ(RowInView(w), QString::fromLatin1(typed));
  }
}

// The window's commands on keys the line field takes for its own editing run from the box:
// Ctrl+E "Выполнить..." opens the export dialog, Ctrl+A "О программе...".
TEST_F(FindBoxTest, TheWindowsShortcutsWorkFromTheBox) {
  frmMain* w = OpenLongList();
  QTest::keyClicks(w->txtFind, QStringLiteral("R5"));
  ASSERT_TRUE(w->txtFind->hasFocus());
  Calls().clear();
  QTest::keyClick(w->txtFind, Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Calls().contains(QStringLiteral("ShowExportDialog")))
      << Calls().join('|').toStdString();
  w->mnuCompFind->trigger();
  Calls().clear();
  QTest::keyClick(w->txtFind, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Calls(), QStringList({"ShowAbout"}));
  // A key no command of the window has stays the box's own.
  w->mnuCompFind->trigger();
  w->txtFind->setText(QStringLiteral("R5"));
  w->txtFind->setCursorPosition(0);
  QTest::keyClick(w->txtFind, Qt::Key_End);
  EXPECT_EQ(w->txtFind->cursorPosition(), 2);
}

void Uncheck(clsEntity& e) { e.Checked = false; }
void Uncheck(clsComponentPCB& c) { c.Checked = false; }
// A polygon's mark follows its contour's: the whole polygon is unchecked.
void Uncheck(clsPolygon& p) {
  p.Checked = false;
  for (const EntityPtr& e : p.PolyLAC()) e->Checked = false;
}

// The node key of the last element that the model has checked.
template <typename Array>
QString LastChecked(const Array& a) {
  for (auto it = a.rbegin(); it != a.rend(); ++it)
    if ((*it)->Checked) return (*it)->TreeNodeKey;
  return QString();
}

TEST_F(MainWindowTest, EverySelectorKeyTurnsItsSideAndRestoresTheMarksFromTheModel) {
  frmMain* w = OpenDemoBoard();
  w->Tree()->FillingTree(true);
  w->CountCheckedElements(QStringLiteral("PCB"));
  BoardModel& b = Board();
  // One element of every class unchecked in the model, not in the tree: the first element's
  // node key, and the key of one still checked.
  using Pick = std::pair<std::function<QString()>, std::function<QString()>>;
  auto elements = [](auto& a) {
    return Pick(
        [&a] {
          Uncheck(*a.front());
          return a.front()->TreeNodeKey;
        },
        [&a] { return LastChecked(a); });
  };
  auto holes = [](HoleTable& checked) {
    return Pick(
        [&checked] {
          const QString key = checked.front()[13];
          checked.erase(checked.begin());
          return key;
        },
        [&checked] { return checked.back()[13]; });
  };
  struct Row {
    const char* key;
    const char* tab;
    Pick elements;
    bool present;
  };
  const Row rows[] = {
      {"FIRST_KEY_SUBSTRATE", "", elements(b.BoardLAC), !b.BoardLAC.empty()},
      {"CPADS_TOP", "Top", elements(b.CPadsTop), !b.CPadsTop.empty()},
      {"CPADS_BOT", "Bottom", elements(b.CPadsBot), !b.CPadsBot.empty()},
      {"VPADS_TOP", "Top", elements(b.VPadsTop), !b.VPadsTop.empty()},
      {"VPADS_BOT", "Bottom", elements(b.VPadsBot), !b.VPadsBot.empty()},
      {"WIRE_TOP", "Top", elements(b.WiresTop), !b.WiresTop.empty()},
      {"WIRE_BOT", "Bottom", elements(b.WiresBot), !b.WiresBot.empty()},
      {"POUR_TOP", "Top", elements(b.PoursTop), !b.PoursTop.empty()},
      {"POUR_BOT", "Bottom", elements(b.PoursBot), !b.PoursBot.empty()},
      {"POLY_TOP", "Top", elements(b.PolysTop), !b.PolysTop.empty()},
      {"POLY_BOT", "Bottom", elements(b.PolysBot), !b.PolysBot.empty()},
      {"MASK_TOP", "Top", elements(b.MasksTop), !b.MasksTop.empty()},
      {"MASK_BOT", "Bottom", elements(b.MasksBot), !b.MasksBot.empty()},
      {"SILK_TOP", "Top", elements(b.SilkTop), !b.SilkTop.empty()},
      {"SILK_BOT", "Bottom", elements(b.SilkBot), !b.SilkBot.empty()},
      {"COMPS_TOP", "Top", elements(b.CompsTop), !b.CompsTop.empty()},
      {"COMPS_BOT", "Bottom", elements(b.CompsBot), !b.CompsBot.empty()},
      {"Выводн. отверстия", "", holes(b.PinHolesChecked), !b.PinHolesChecked.empty()},
      {"Переходн. отверстия", "", holes(b.ViaHolesChecked), !b.ViaHolesChecked.empty()},
      {"Монтажн. отверстия", "", holes(b.MountHolesChecked), !b.MountHolesChecked.empty()},
  };
  QMap<QString, std::pair<QString, QString>> keys;  // class: unchecked node, checked node
  for (const Row& r : rows)
    if (r.present) keys[QString::fromUtf8(r.key)] = {r.elements.first(), r.elements.second()};
  ASSERT_GE(keys.size(), 12);
  auto expectMarks = [&](const QString& cls, const QString& where) {
    QTreeWidgetItem* off = w->Tree()->Node(keys[cls].first);
    QTreeWidgetItem* on = keys[cls].second.isEmpty() ? off : w->Tree()->Node(keys[cls].second);
    ASSERT_NE(off, nullptr) << cls.toStdString() << " in " << where.toStdString();
    ASSERT_NE(on, nullptr) << cls.toStdString() << " in " << where.toStdString();
    EXPECT_FALSE(ElementTree::NodeChecked(off)) << cls.toStdString() << where.toStdString();
    if (on != off) {
      EXPECT_TRUE(ElementTree::NodeChecked(on)) << cls.toStdString() << where.toStdString();
    }
  };
  for (const Row& r : rows) {
    const QString key = QString::fromUtf8(r.key);
    if (!keys.contains(key)) continue;
    // Start from the whole board in the two-side view, so that a kept tab shows.
    w->icbPCB->setCurrentIndex(0);
    w->icbPCB_Click();
    w->tsLayer->setCurrentIndex(2);
    const int item = w->icbPCB->findData(key);
    ASSERT_GE(item, 0) << r.key;
    w->icbPCB->setCurrentIndex(item);
    w->icbPCB_Click();
    EXPECT_EQ(w->LayerTabKey(), *r.tab ? QString::fromUtf8(r.tab) : QStringLiteral("TopBottomVer"))
        << r.key;
    ASSERT_EQ(w->tvPCB->topLevelItemCount(), 1) << r.key;
    EXPECT_EQ(ElementTree::NodeKey(w->tvPCB->topLevelItem(0)), key);
    expectMarks(key, key);
  }
  // "PCB" again: every class's marks from the model.
  w->icbPCB->setCurrentIndex(0);
  w->icbPCB_Click();
  EXPECT_EQ(w->LayerTabKey(), QStringLiteral("Top"));
  for (const QString& cls : keys.keys()) expectMarks(cls, QStringLiteral("PCB"));
}

TEST_F(SelectTest, TheSameViewModeOnlyRedrawsAnotherLaysTheWindowOut) {
  frmMain* w = OpenBoard();
  w->tsLayer->setCurrentIndex(0);
  const int before = Doubles().events->releases;
  Calls().clear();
  w->tsLayer_Click();  // "Top" again
  EXPECT_EQ(Doubles().events->releases, before);
  EXPECT_EQ(Draws().size(), 1);
  for (int tab : {1, 2, 3, 0}) {
    const int n = Doubles().events->releases;
    Calls().clear();
    w->tsLayer->setCurrentIndex(tab);
    EXPECT_EQ(Doubles().events->releases, n + 1) << tab;  // one frozen layout
    EXPECT_EQ(Stored(QStringLiteral("GrahpicalWinView")), QString::number(tab + 1));
  }
  // Side by side the two pictures share the area's width; in the single views they lie on
  // one another.
  w->tsLayer->setCurrentIndex(2);
  EXPECT_EQ(w->picPCB[0]->width(), w->picPCB[1]->width());
  EXPECT_NE(w->picPCB[0]->x(), w->picPCB[1]->x());
  w->tsLayer->setCurrentIndex(1);
  EXPECT_EQ(w->picPCB[0]->geometry(), w->picPCB[1]->geometry());
}

TEST_F(SelectTest, HelpLabelOfTheUnmountedCountExplainsIt) {
  frmMain* w = OpenBoard();
  QTest::mouseClick(w->lblHelpUnmounted, Qt::LeftButton);
  EXPECT_EQ(ShownMessages(),
            QStringList(QStringLiteral("Не выращиваются и устанавливаются на плату\r\n"
                                       "3D-модели компонетнтов высота которых\r\n"
                                       "в атрибуте PCB-файла равна 0,001 мм")));
}

}  // namespace
