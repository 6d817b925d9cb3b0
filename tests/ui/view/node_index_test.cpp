// The element tree's key index: a node is found by its own key, by an equal key made apart from
// it, and no more once it is taken out, also after many nodes came and went; the same when the
// places hold bare addresses (no part of the hash beside them).

#include "ui/view/node_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct KeyedNode {
  QString key;
};

void FindsByTheKeyAndByAnEqualTextAndForgetsRemovedNodes(NodeIndex<KeyedNode>& index) {
  std::vector<std::unique_ptr<KeyedNode>> nodes;
  auto add = [&](const QString& key) {
    nodes.push_back(std::make_unique<KeyedNode>(KeyedNode{key}));
    ASSERT_EQ(index.Find(key), nullptr) << key.toStdString();
    index.Insert(nodes.back().get(), NodeIndex<KeyedNode>::Hash(key));
  };
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 500; ++i) add(QStringLiteral("Top проводники %1").arg(round * 1000 + i));
    // Every other node of the round goes again.
    for (size_t i = nodes.size() - 500; i < nodes.size(); i += 2) index.Remove(nodes[i].get());
  }
  EXPECT_EQ(index.size(), 6u * 250u);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const KeyedNode* n = nodes[i].get();
    const bool kept = (i % 500) % 2 == 1;
    // The node's own key (same text) and a key written anew (another text, equal letters).
    const QString copy = QString(n->key.constData(), n->key.size());
    EXPECT_EQ(index.Find(n->key), kept ? n : nullptr) << i;
    EXPECT_EQ(index.Find(copy), kept ? n : nullptr) << i;
  }
  EXPECT_EQ(index.Find(QStringLiteral("Top проводники")), nullptr);
  index.Clear();
  EXPECT_EQ(index.Find(nodes[1]->key), nullptr);
  EXPECT_EQ(index.size(), 0u);
}

TEST(NodeIndex, FindsByTheKeyAndByAnEqualTextAndForgetsRemovedNodes) {
  NodeIndex<KeyedNode> index;
  FindsByTheKeyAndByAnEqualTextAndForgetsRemovedNodes(index);
}

TEST(NodeIndex, WithBareAddressesFindsAndForgetsAlike) {
  NodeIndex<KeyedNode> index(true);
  FindsByTheKeyAndByAnEqualTextAndForgetsRemovedNodes(index);
}

}  // namespace
