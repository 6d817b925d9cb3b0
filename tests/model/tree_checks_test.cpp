#include "model/tree_checks.h"

#include <gtest/gtest.h>

#include <map>

#include "common/test_support.h"
#include "model/element_tree_scheme.h"
#include "platform/doubles.h"

namespace {

// A flat tree: nodes by key with a mark, no parents. Records what the copies asked of it.
struct FakeNode : CheckNode {
  bool checked = false;
  bool printed = false;
  bool grey = false;
};

class FakeTree : public CheckMarkTree {
 public:
  FakeNode& Add(const QString& key, bool checked) {
    FakeNode& n = nodes[key];
    n.checked = checked;
    return n;
  }
  CheckNode* FindNode(const QString& key) const override {
    auto it = nodes.find(key);
    return it == nodes.end() ? nullptr : const_cast<FakeNode*>(&it->second);
  }
  bool IsChecked(const CheckNode* n) const override {
    return static_cast<const FakeNode*>(n)->checked;
  }
  void SetChecked(CheckNode* n, bool c) override { static_cast<FakeNode*>(n)->checked = c; }
  bool IsPrintedComponentNode(const CheckNode* n) const override {
    return static_cast<const FakeNode*>(n)->printed;
  }
  void PaintNode(CheckNode* n, bool grey) override { static_cast<FakeNode*>(n)->grey = grey; }
  void CheckNodeParents(const std::vector<CheckNode*>& set) override { parentsAsked += set.size(); }
  void SetComponentRowChecked(const clsComponentPCB& c, bool checked) override {
    rows[c.RefDes] = checked;
  }
  std::map<QString, FakeNode> nodes;
  std::map<QString, bool> rows;
  size_t parentsAsked = 0;
};

HoleRow Hole(const char* id, const char* diameter) {
  HoleRow r;
  r[HoleField::ItemId] = QString::fromLatin1(id);
  r[HoleField::Diameter] = QString::fromLatin1(diameter);
  r[HoleField::Kind] = QStringLiteral("VIA");
  return r;
}

TEST(TreeChecksTest, CheckedHoleTableHoldsTheCheckedRowsWithTheirNodeKeys) {
  FakeTree tree;
  const QString group = QStringLiteral("Переходн. отверстия");
  tree.Add(group + QStringLiteral(" 1"), true);
  tree.Add(group + QStringLiteral(" 2"), false);
  tree.Add(group + QStringLiteral(" 4"), true);
  const HoleTable holes = {Hole("1", "0.3"), Hole("2", "0.3"), Hole("3", ""), Hole("4", "0.5")};
  HoleTable checked = {Hole("old", "1")};
  EXPECT_EQ(GetHolesCheck(checked, holes, group, tree), 2);
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_EQ(checked[0][HoleField::ItemId], QStringLiteral("1"));
  EXPECT_EQ(checked[0][HoleField::NodeKey], group + QStringLiteral(" 1"));
  EXPECT_EQ(checked[1][HoleField::Diameter], QStringLiteral("0.5"));

  for (auto& [key, node] : tree.nodes) node.checked = false;
  EXPECT_EQ(GetHolesCheck(checked, holes, group, tree), 0);
  EXPECT_TRUE(checked.empty());
  EXPECT_EQ(GetHolesCheck(checked, HoleTable{}, group, tree), 0);
}

TEST(TreeChecksTest, PrintedComponentsEndUncheckedAndTheListFollowsTheMarks) {
  FakeTree tree;
  ComponentArray comps;
  for (const char* r : {"R1", "R2", "R3"}) {
    auto c = std::make_shared<clsComponentPCB>();
    c->RefDes = QString::fromLatin1(r);
    c->TreeNodeKey = QStringLiteral("Top компоненты ") + c->RefDes;
    comps.push_back(c);
  }
  comps.push_back(nullptr);  // an empty place
  tree.Add(comps[0]->TreeNodeKey, true);
  tree.Add(comps[1]->TreeNodeKey, true).printed = true;
  comps[2]->TreeNodeKey = QStringLiteral("no such node");
  comps[2]->Checked = true;

  EXPECT_EQ(GetTreeCheck(comps, tree, true), 1);
  EXPECT_TRUE(comps[0]->Checked);
  EXPECT_FALSE(comps[1]->Checked);
  EXPECT_TRUE(tree.nodes[comps[1]->TreeNodeKey].grey);
  EXPECT_FALSE(tree.nodes[comps[1]->TreeNodeKey].checked);
  EXPECT_TRUE(comps[2]->Checked);  // no node: left alone
  EXPECT_EQ(tree.rows, (std::map<QString, bool>{{"R1", true}, {"R2", false}}));
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(TreeChecksTest, SetRoutinesPassOverEmptyPlacesAndObjectsWithoutNodes) {
  FakeTree tree;
  auto a = std::make_shared<clsEntity>();
  auto lost = std::make_shared<clsEntity>();
  auto b = std::make_shared<clsEntity>();
  a->TreeNodeKey = QStringLiteral("a");
  lost->TreeNodeKey = QStringLiteral("gone");
  b->TreeNodeKey = QStringLiteral("b");
  a->Checked = false;
  b->Checked = true;
  tree.Add(QStringLiteral("a"), true);
  tree.Add(QStringLiteral("b"), false);
  SetTreeCheck(EntityArray{a, nullptr, lost, b}, tree);
  EXPECT_FALSE(tree.nodes[QStringLiteral("a")].checked);
  EXPECT_TRUE(tree.nodes[QStringLiteral("b")].checked);
  EXPECT_EQ(tree.parentsAsked, 2u);
  EXPECT_TRUE(Doubles().messages->shown.isEmpty());
}

TEST(TreeChecksTest, RecountTouchesOnlyTheLayersNamedInThePath) {
  FakeTree tree;
  BoardModel b;
  auto pad = std::make_shared<clsComponentPCB>();
  pad->TreeNodeKey = QStringLiteral("Top КПК 1");
  b.CPadsTop = {pad};
  tree.Add(pad->TreeNodeKey, true);
  b.CheckedElemCount.fill(-1);
  CountCheckedElements(QStringLiteral("PCB\\Top КПК  (1)\\R1 \\    1   1.000 x 1.000"), tree, b);
  EXPECT_EQ(b.CheckedElemCount[1], 1);
  for (int i = 0; i < 20; ++i)
    if (i != 1) {
      EXPECT_EQ(b.CheckedElemCount[i], -1) << i;
    }
  CountCheckedElements(QStringLiteral("PCB"), tree, b);
  for (int i = 0; i < 20; ++i)
    if (i != 1) {
      EXPECT_EQ(b.CheckedElemCount[i], 0) << i;
    }
}

}  // namespace
