// The main window on the demo board with a component-type node clicked, as a picture.

#include <QDir>
#include <QFrame>
#include <QPixmap>
#include <QTabBar>
#include <QTreeWidget>

#include "ui/main/main_window_support.h"
#include "ui/view/element_tree.h"

namespace {

TEST_F(MainWindowTest, DemoBoardWithATypeNodeClicked) {
  frmMain* w = OpenDemoBoard();
  ASSERT_FALSE(Board().CompsBot.empty() && Board().CompsTop.empty());
  // The program's own tree and drawing from here on.
  InstallBoardView(nullptr);
  w->resize(1100, 800);
  w->FillingTree(true);
  const ComponentArray& comps = Board().CompsBot.empty() ? Board().CompsTop : Board().CompsBot;
  QTreeWidgetItem* component = w->Tree()->Node(comps.front()->TreeNodeKey);
  ASSERT_NE(component, nullptr);
  QTreeWidgetItem* type = component->parent();
  w->tvPCB->setCurrentItem(type);
  w->tvPCB_NodeClick(type);
  EXPECT_EQ(w->Tree()->mCompNode, type);
  QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOTS));
  EXPECT_TRUE(
      w->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_window_type_node_clicked.png")));
  // The model page of one component of the type: the search's rows, nothing found.
  w->tbsAttr->setCurrentIndex(3);
  w->tvPCB->setCurrentItem(component);
  w->tvPCB_NodeClick(component);
  EXPECT_FALSE(w->fraModel->isHidden());
  EXPECT_TRUE(w->grab().save(QStringLiteral(VELMORA_SCREENSHOTS "/main_window_model_page.png")));
}

}  // namespace
