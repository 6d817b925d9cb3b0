// The main window's element tree, component list and statistics after a load of the demo board,
// and a component unchecked in the tree as the user does it.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/measure_counter.h"
#include "common/test_support.h"
#include "main_window_support.h"
#include "model/element_tree_scheme.h"
#include "ui/view/element_tree.h"

namespace {

TEST_F(MainWindowTest, DemoBoardLoadShowsGroupsRowsCountersAndTheCheckedCount) {
  InstallBoardView(nullptr);  // the program's own tree, lists and drawing
  frmMain* w = OpenDemoBoard();
  const BoardModel& b = Board();
  const int components = static_cast<int>(b.CompsTop.size() + b.CompsBot.size());
  ASSERT_GT(components, 1);
  ElementTree* tree = w->Tree();
  QTreeWidgetItem* root = tree->Node(QStringLiteral("PCB"));
  ASSERT_NE(root, nullptr);
  QStringList groups;
  for (int i = 0; i < root->childCount(); ++i) groups << root->child(i)->text(0);
  EXPECT_TRUE(groups.contains(GroupCaptionWithCount(QStringLiteral("Top компоненты"),
                                                    static_cast<int>(b.CompsTop.size()))));
  EXPECT_TRUE(groups.contains(
      GroupCaptionWithCount(QStringLiteral("Top КПК"), static_cast<int>(b.CPadsTop.size()))));
  EXPECT_EQ(w->icbPCB->count(), root->childCount() + 1);
  EXPECT_EQ(w->lvComps->topLevelItemCount(), components);
  EXPECT_EQ(w->txtLoaded->text(), QString::number(components));
  EXPECT_EQ(b.CheckedElemCount[15], static_cast<int>(b.CompsTop.size()));

  // The user unchecks the first top component in the tree.
  const ComponentPtr& first = b.CompsTop.front();
  QTreeWidgetItem* node = tree->Node(first->TreeNodeKey);
  ASSERT_NE(node, nullptr);
  tree->SetNodeChecked(node, false);
  tree->tvPCB_NodeCheck(node);
  EXPECT_FALSE(first->Checked);
  EXPECT_EQ(b.CheckedElemCount[15], static_cast<int>(b.CompsTop.size()) - 1);
  EXPECT_EQ(tree->ComponentRow(QStringLiteral("Key_") + first->RefDes)->checkState(0),
            Qt::Unchecked);
  EXPECT_EQ(w->stPanel[2]->text(),
            QString::number(components - 1) + QStringLiteral(" / ") + QString::number(components));
}

// «Развернуть все» and «Свернуть все» on the generated board (843 nodes, 199 of them with
// children) lay the tree out and size its first column once, at the end: each row is measured a
// couple of times, where every node expanded had the column sized anew over all the rows shown
// so far (91,410 rows measured for the expansion). The column is as wide as its widest row.
TEST_F(MainWindowTest, ExpandAndCollapseAllSizeTheTreeOnceAtTheEnd) {
  InstallBoardView(nullptr);  // the program's own tree, lists and drawing
  ChooseAltiumFile(0, tmp.filePath(QStringLiteral("generated_board.PcbDoc")));
  ASSERT_TRUE(QFile::copy(TestDataDir() + QStringLiteral("/altium/generated_board.PcbDoc"),
                          Load().AdFilePaths[0]));
  frmMain* w = Open();
  w->show();
  QApplication::processEvents();
  QTreeWidget* tv = w->tvPCB;
  int nodes = 0, parents = 0;
  for (QTreeWidgetItemIterator it(tv); *it; ++it) {
    ++nodes;
    parents += (*it)->childCount() > 0;
  }
  ASSERT_GT(parents, 100);
  MeasureCounter counter(tv);
  for (bool expand : {true, false}) {
    SCOPED_TRACE(expand);
    counter.measured = 0;
    w->ExpandAllNodes(expand);
    QApplication::processEvents();
    EXPECT_LE(counter.measured, 3 * nodes);
    int expanded = 0;
    for (QTreeWidgetItemIterator it(tv); *it; ++it) expanded += (*it)->isExpanded();
    EXPECT_EQ(expanded, expand ? parents : 1);
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));
    EXPECT_TRUE(tv->isVisible());
    EXPECT_EQ(tv->columnWidth(0), static_cast<QAbstractItemView*>(tv)->sizeHintForColumn(0));
  }
}

}  // namespace
