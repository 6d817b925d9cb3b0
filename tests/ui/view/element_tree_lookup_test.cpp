// The drawing's view into the filled element tree: the same paths as the tree gives, and the
// component list's rows coloured by their keys.

#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <memory>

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

// The demo board's tree with a node whose text holds a "\" (and one below it), and the texts the
// highlight tests are asked for: none, the root, a "\", a designator, texts spanning a "\"
// inside a node's text, the paths of some groups and nodes, those without their first and last
// characters (matches that start inside one node's text and end inside another's) and with more
// in front.
struct AskedTree {
  AskedTree() {
    FreshLoadState();
    ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
    filled = std::make_unique<FilledTree>();
    ElementTree& tree = filled->Tree();
    QTreeWidgetItem* wires = tree.Node(QStringLiteral("WIRE_TOP"));
    QTreeWidgetItem* odd = wires
                               ? tree.AddTreeNode(wires, QStringLiteral("ODD1"),
                                                  QStringLiteral("a\\b"), QStringLiteral("sorvek"))
                               : nullptr;
    if (odd)
      tree.AddTreeNode(odd, QStringLiteral("ODD2"), QStringLiteral("c"), QStringLiteral("sorvek"));
    for (QTreeWidgetItemIterator it(tree.Widgets().tvPCB); *it; ++it)
      keys << ElementTree::NodeKey(*it);
    keys << QStringLiteral("no such key");
    texts = QStringList{QString(),
                        QStringLiteral("PCB"),
                        QStringLiteral("\\"),
                        QStringLiteral("R1"),
                        QStringLiteral("s\\a"),
                        QStringLiteral("a\\b\\c"),
                        QStringLiteral("b\\c")};
    for (const QString& key : {QStringLiteral("WIRE_TOP"), QStringLiteral("COMPS_TOP"),
                               QStringLiteral("CPADS_TOP"), QStringLiteral("ODD1")})
      if (const auto node = filled->lookup.NodeByKey(key)) texts << node->fullPath;
    if (!Board().WiresTop.empty())
      texts << filled->lookup.NodeByKey(Board().WiresTop.front()->TreeNodeKey)->fullPath;
    for (qsizetype i = texts.size() - 5, end = texts.size(); i < end; ++i)
      if (i >= 0 && texts[i].size() > 2)
        texts << texts[i].mid(1, texts[i].size() - 2) << QLatin1Char('x') + texts[i];
  }
  std::unique_ptr<FilledTree> filled;
  QStringList keys, texts;
};

// The drawing's highlight tests answer as the paths do, for every node and for texts that end
// in the parent's part, run into the node's own text or span a "\" inside a node's text.
TEST(ElementTreeLookupTest, HighlightTestsAnswerAsTheFullPaths) {
  AskedTree asked;
  ASSERT_NE(asked.filled->Tree().Node(QStringLiteral("ODD2")), nullptr);
  const ElementTreeLookup& lookup = asked.filled->lookup;
  const IViewTree& paths = lookup;
  int positive = 0;
  for (const QString& text : asked.texts)
    for (const QString& key : asked.keys) {
      const bool branch = lookup.IsOnBranch(key, text);
      EXPECT_EQ(branch, paths.IViewTree::IsOnBranch(key, text))
          << key.toStdString() << " / " << text.toStdString();
      for (bool withParent : {false, true})
        EXPECT_EQ(lookup.PathContains(key, text, withParent),
                  paths.IViewTree::PathContains(key, text, withParent))
            << key.toStdString() << " / " << text.toStdString() << withParent;
      positive += branch;
    }
  EXPECT_GT(positive, 50);
}

// Nodes found together (a group's nodes, each node alone) answer that none of them lies on a
// branch, or has a path containing a text, only where none does; a component's path reaches none
// of the conductors, and the conductors' set keeps that answer once the tree has changed only
// when it is found again.
TEST(ElementTreeLookupTest, NodesFoundTogetherSayNoneOnlyWhereNoneIs) {
  AskedTree asked;
  const ElementTreeLookup& lookup = asked.filled->lookup;
  std::vector<QStringList> sets;
  QTreeWidgetItem* root = asked.filled->Tree().Widgets().tvPCB->topLevelItem(0);
  for (int g = 0; g < root->childCount(); ++g) {
    QStringList group;
    for (std::vector<QTreeWidgetItem*> stack{root->child(g)}; !stack.empty();) {
      QTreeWidgetItem* n = stack.back();
      stack.pop_back();
      group << ElementTree::NodeKey(n);
      for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
    }
    sets.push_back(group);
  }
  for (const QString& key : asked.keys) sets.push_back({key});
  int none = 0;
  for (const QStringList& set : sets) {
    std::vector<const QString*> pointers;
    for (const QString& key : set) pointers.push_back(&key);
    const auto found = lookup.FindNodes(pointers);
    for (const QString& text : asked.texts) {
      const auto any = [&](auto test) { return std::any_of(set.begin(), set.end(), test); };
      const bool branch = any([&](const QString& k) { return lookup.IsOnBranch(k, text); });
      const bool anyOnBranch = lookup.AnyOnBranch(*found, text);
      EXPECT_TRUE(anyOnBranch || !branch)
          << set.first().toStdString() << " / " << text.toStdString();
      none += !anyOnBranch;
      for (bool withParent : {false, true}) {
        const bool contains =
            any([&](const QString& k) { return lookup.PathContains(k, text, withParent); });
        EXPECT_TRUE(lookup.AnyPathContains(*found, text, withParent) || !contains)
            << set.first().toStdString() << " / " << text.toStdString() << withParent;
      }
    }
  }
  EXPECT_GT(none, 500);

  std::vector<const QString*> wires;
  for (const EntityPtr& e : Board().WiresTop) wires.push_back(&e->TreeNodeKey);
  const auto conductors = lookup.FindNodes(wires);
  const QString component = lookup.NodeByKey(Board().CompsTop.front()->TreeNodeKey)->fullPath;
  EXPECT_FALSE(lookup.AnyOnBranch(*conductors, component));
  EXPECT_FALSE(lookup.AnyPathContains(*conductors, component, true));
  EXPECT_TRUE(lookup.StillHolds(*conductors));
  // The group named so that every conductor's path holds the component's path and a "\".
  asked.filled->Tree().Node(QStringLiteral("WIRE_TOP"))->setText(0, component);
  EXPECT_FALSE(lookup.StillHolds(*conductors));
  EXPECT_TRUE(lookup.AnyOnBranch(*conductors, component));
  const ElementTreeLookup renamed(asked.filled->Tree());  // one per redraw
  EXPECT_TRUE(renamed.IsOnBranch(Board().WiresTop.front()->TreeNodeKey, component));
  EXPECT_TRUE(renamed.AnyOnBranch(*renamed.FindNodes(wires), component));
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
