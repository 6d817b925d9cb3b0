// Selecting and viewing in the main window: node click, list clicks, view switches, zoom and pan,
// popup commands, find box and highlight.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include "main_window_support.h"
#include "platform/doubles.h"
#include "shell/numbers.h"
#include "ui/view/element_tree.h"
#include "ui/view/node_selection.h"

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
  const Case cases[] = {{0, "1", 100, 40}, {1, "1", -100, 40}, {1, "3", -100, 40},
                        {0, "4", 100, 40}, {1, "4", 100, -40}};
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
      for (const char* pin : {"1", "2"}) Pad(b.CPadsTop, QString::fromLatin1(r), QString::fromLatin1(pin));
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
  // Without a layout change the click draws once.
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
      {w->mnuViewElem[5], &Settings().ElemVisible[5], Elements().ElemViewKey[5],
       "ElemInGraphicalWindowView5", [w] { w->mnuViewElem_Click(5); }}};
  for (const Case& c : cases) {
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
  const Case cases[] = {{"COMPS_BOT", "Bottom"}, {"SILK_TOP", "Top"}, {"CPADS_TOP", "Top"},
                        {"COMPS_BOT", "Bottom"}, {"PCB", "Top"}};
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

}  // namespace
