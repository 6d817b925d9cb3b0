// The main window's element tree, component list and statistics after a load of the demo board,
// and a component unchecked in the tree as the user does it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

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

}  // namespace
