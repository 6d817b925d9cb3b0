#pragma once
// The element tree and the component list as the board drawing looks into them: nodes found
// through the tree's one key-to-node index, rows of the component list by their keys. The paths
// of the group nodes are kept once made, so make one of these for each redraw: a rebuilt tree
// has other nodes.

#include <QHash>
#include <vector>

#include "ui/view/drawing_view.h"
#include "ui/view/element_tree.h"

class ElementTreeLookup : public IViewTree, public IComponentRows {
 public:
  explicit ElementTreeLookup(const ElementTree& tree) : tree_(tree) {}

  std::optional<Node> NodeByKey(const QString& key) const override;
  // Without making the node's path: what its parent's path holds is kept per parent and text.
  bool IsOnBranch(const QString& key, const QString& path) const override;
  bool PathContains(const QString& key, const QString& text, bool withParent) const override;
  // The whole row takes the colour, as the list paints it when it is filled.
  bool SetRowColor(const QString& key, int color) override;

  // The nodes grouped by their parents, with the parents' paths: a branch reaches a node only
  // through its parent's path, unless the node's own text holds a "\". The set holds as long as
  // the tree keeps its shape (ElementTree::ShapeEdits).
  std::shared_ptr<const NodeSet> FindNodes(const std::vector<const QString*>& keys) const override;
  bool StillHolds(const NodeSet& set) const override;
  bool AnyOnBranch(const NodeSet& set, const QString& path) const override;
  bool AnyPathContains(const NodeSet& set, const QString& text, bool withParent) const override;

 private:
  QString PathOf(const QTreeWidgetItem* node) const;
  // The path of a node that has children, made once (the paths of its children start with it).
  const QString& GroupPath(const QTreeWidgetItem* group) const;
  // The node of the key, asked for right after the node of the last look-up.
  const QTreeWidgetItem* NodeOf(const QString& key) const;

  // Whether the parent's path and "\" contains the text (asked for one or two texts a redraw).
  bool ParentPathContains(const QTreeWidgetItem* parent, const QString& text) const;
  // Whether any parent's path and "\", followed by some text, may contain `text`.
  static bool AnyParentMayMeet(const NodeSet& set, const QString& text);

  const ElementTree& tree_;
  mutable QHash<const QTreeWidgetItem*, QString> groupPaths_;
  // Per searched text (one or two a redraw), the answers per parent.
  struct ParentAnswers {
    QString text;
    QHash<const QTreeWidgetItem*, bool> byParent;
  };
  mutable std::vector<ParentAnswers> parentContains_;
  // The path last asked for by IsOnBranch, and it with "\".
  mutable QString branchOf_, branch_;
  mutable const QTreeWidgetItem* last_ = nullptr;
  // The last answer of ParentPathContains: the elements of a group come one after another.
  mutable const QTreeWidgetItem* lastParent_ = nullptr;
  mutable QString lastText_;
  mutable bool lastAnswer_ = false;
};
