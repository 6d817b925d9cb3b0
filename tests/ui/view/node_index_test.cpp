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

// A fill adds each node through one walk of the places: a taken key (the same letters in another
// text too) makes no node, a free one is added, also where removed nodes left their places.
void AddsAFreeKeyOnceAndMakesNoNodeForATakenOne(NodeIndex<KeyedNode>& index) {
  std::vector<std::unique_ptr<KeyedNode>> nodes;
  int made = 0;
  auto add = [&](const QString& key) {
    return index.AddUnlessTaken(key, NodeIndex<KeyedNode>::Hash(key), [&] {
      ++made;
      nodes.push_back(std::make_unique<KeyedNode>(KeyedNode{key}));
      return nodes.back().get();
    });
  };
  for (int i = 0; i < 3000; ++i) ASSERT_NE(add(QStringLiteral("Bot КПК %1").arg(i)), nullptr);
  for (int i = 0; i < 3000; i += 2) index.Remove(nodes[static_cast<size_t>(i)].get());
  const int before = made;
  for (int i = 0; i < 3000; ++i) {
    const QString key = QStringLiteral("Bot КПК %1").arg(i);
    KeyedNode* added = add(key);
    // The removed half comes back, the kept half is refused without a node made.
    EXPECT_EQ(added != nullptr, i % 2 == 0) << i;
    EXPECT_EQ(index.Find(key)->key, key);
  }
  EXPECT_EQ(made - before, 1500);
  EXPECT_EQ(index.size(), 3000u);
  EXPECT_EQ(index.AddUnlessTaken(QStringLiteral("Bot КПК 7"),
                                 NodeIndex<KeyedNode>::Hash(QStringLiteral("Bot КПК 7")),
                                 [] { return static_cast<KeyedNode*>(nullptr); }),
            nullptr);
  EXPECT_EQ(index.AddUnlessTaken(QStringLiteral("Bot КПК"),
                                 NodeIndex<KeyedNode>::Hash(QStringLiteral("Bot КПК")),
                                 [] { return static_cast<KeyedNode*>(nullptr); }),
            nullptr);
  EXPECT_EQ(index.Find(QStringLiteral("Bot КПК")), nullptr);
  EXPECT_EQ(index.size(), 3000u);
}

TEST(NodeIndex, AddsAFreeKeyOnceAndMakesNoNodeForATakenOne) {
  for (const bool bare : {false, true}) {
    SCOPED_TRACE(bare ? "bare addresses" : "parts of the hash");
    NodeIndex<KeyedNode> index(bare);
    AddsAFreeKeyOnceAndMakesNoNodeForATakenOne(index);
  }
}

}  // namespace
