// The drawing's view into the filled element tree: the same paths as the tree gives, and the
// component list's rows coloured by their keys.

#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include "ecad/altium/ad_test_support.h"
#include "ui/view/filled_tree.h"

namespace {

TEST(ElementTreeLookupTest, GivesTheTreesPathsAndColoursListedRows) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  FilledTree filled;
  int compared = 0;
  for (const EntityArray* a : {&Board().BoardLAC, &Board().WiresTop, &Board().SilkBot})
    for (const EntityPtr& e : *a) {
      const auto node = filled.lookup.NodeByKey(e->TreeNodeKey);
      ASSERT_TRUE(node) << e->TreeNodeKey.toStdString();
      EXPECT_EQ(node->fullPath, ElementTree::FullPath(filled.Tree().Node(e->TreeNodeKey)));
      EXPECT_TRUE(node->hasParent);
      EXPECT_FALSE(node->hasChildren);
      ++compared;
    }
  EXPECT_GT(compared, 20);
  const auto group = filled.lookup.NodeByKey(QStringLiteral("WIRE_TOP"));
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->hasChildren);
  EXPECT_FALSE(filled.lookup.NodeByKey(QStringLiteral("no such key")));

  const QString key = QStringLiteral("Key_") + Board().CompsTop[0]->RefDes;
  EXPECT_TRUE(filled.lookup.SetRowColor(key, 255));
  EXPECT_EQ(filled.Tree().ComponentRow(key)->foreground(0).color(), QColor(255, 0, 0));
  EXPECT_FALSE(filled.lookup.SetRowColor(QStringLiteral("Key_NONE"), 255));
}

}  // namespace
