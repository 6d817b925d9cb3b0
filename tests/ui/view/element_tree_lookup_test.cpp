// The drawing's view into the filled element tree: the same paths as the tree gives, and the
// component list's rows coloured by their keys.

#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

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

// The drawing's highlight tests answer as the paths do, for every node and for texts that end
// in the parent's part, run into the node's own text or span a "\" inside a node's text.
TEST(ElementTreeLookupTest, HighlightTestsAnswerAsTheFullPaths) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  FilledTree filled;
  ElementTree& tree = filled.Tree();
  QTreeWidgetItem* wires = tree.Node(QStringLiteral("WIRE_TOP"));
  ASSERT_NE(wires, nullptr);
  QTreeWidgetItem* odd = tree.AddTreeNode(wires, QStringLiteral("ODD1"), QStringLiteral("a\\b"),
                                          QStringLiteral("sorvek"));
  ASSERT_NE(odd, nullptr);
  tree.AddTreeNode(odd, QStringLiteral("ODD2"), QStringLiteral("c"), QStringLiteral("sorvek"));
  QStringList keys;
  for (QTreeWidgetItemIterator it(tree.Widgets().tvPCB); *it; ++it)
    keys << ElementTree::NodeKey(*it);
  keys << QStringLiteral("no such key");
  QStringList texts{QString(),
                    QStringLiteral("PCB"),
                    QStringLiteral("\\"),
                    QStringLiteral("R1"),
                    QStringLiteral("s\\a"),
                    QStringLiteral("a\\b\\c"),
                    QStringLiteral("b\\c")};
  for (const QString& key : {QStringLiteral("WIRE_TOP"), QStringLiteral("COMPS_TOP"),
                             QStringLiteral("CPADS_TOP"), QStringLiteral("ODD1")})
    if (const auto node = filled.lookup.NodeByKey(key)) texts << node->fullPath;
  if (!Board().WiresTop.empty())
    texts << filled.lookup.NodeByKey(Board().WiresTop.front()->TreeNodeKey)->fullPath;
  // Paths without their first and last characters (matches that start inside one node's text
  // and end inside another's, levels further down) and paths with more in front.
  for (qsizetype i = texts.size() - 5, end = texts.size(); i < end; ++i)
    if (i >= 0 && texts[i].size() > 2)
      texts << texts[i].mid(1, texts[i].size() - 2) << QLatin1Char('x') + texts[i];
  const IViewTree& paths = filled.lookup;
  int positive = 0;
  for (const QString& text : texts)
    for (const QString& key : keys) {
      const bool branch = filled.lookup.IsOnBranch(key, text);
      EXPECT_EQ(branch, paths.IViewTree::IsOnBranch(key, text))
          << key.toStdString() << " / " << text.toStdString();
      for (bool withParent : {false, true})
        EXPECT_EQ(filled.lookup.PathContains(key, text, withParent),
                  paths.IViewTree::PathContains(key, text, withParent))
            << key.toStdString() << " / " << text.toStdString() << withParent;
      positive += branch;
    }
  EXPECT_GT(positive, 50);
}

// The look-up that tries the nodes made right after the last one finds what the index finds,
// whatever node came before, after a group has gone and for keys equal only in their text.
TEST(ElementTreeLookupTest, NodeAfterAnyNodeIsTheNodeOfTheKey) {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  FilledTree filled;
  ElementTree& tree = filled.Tree();
  tree.AddGroupNode(QStringLiteral("SILK_BOT"), QString(), true, QString());
  ASSERT_EQ(tree.Node(QStringLiteral("SILK_BOT")), nullptr);
  std::vector<QTreeWidgetItem*> nodes;
  QStringList keys;
  for (QTreeWidgetItemIterator it(tree.Widgets().tvPCB); *it; ++it) {
    nodes.push_back(*it);
    keys << ElementTree::NodeKey(*it);
  }
  ASSERT_GT(nodes.size(), 50u);
  for (const EntityPtr& e : Board().SilkBot) keys << e->TreeNodeKey;  // their nodes are gone
  keys << QStringLiteral("no such key") << QString();
  for (qsizetype k = 0; k < keys.size(); ++k) {
    const QString copy = QString(keys[k].constData(), keys[k].size());  // another text
    QTreeWidgetItem* expected = tree.Node(keys[k]);
    const QTreeWidgetItem* before[] = {nullptr, nodes[static_cast<size_t>(k) % nodes.size()],
                                       k > 0 ? tree.Node(keys[k - 1]) : nullptr,
                                       k > 1 ? tree.Node(keys[k - 2]) : nullptr};
    for (const QTreeWidgetItem* previous : before) {
      EXPECT_EQ(tree.NodeAfter(keys[k], previous), expected) << keys[k].toStdString();
      EXPECT_EQ(tree.NodeAfter(copy, previous), expected) << keys[k].toStdString();
    }
  }
}

}  // namespace
