#pragma once
// The element tree and the component list as the board drawing looks into them: nodes found
// through the tree's one key-to-node index, rows of the component list by their keys. The paths
// of the group nodes are kept once made, so make one of these for each redraw: a rebuilt tree
// has other nodes.

#include <QHash>

#include "ui/view/drawing_view.h"
#include "ui/view/element_tree.h"

class ElementTreeLookup : public IViewTree, public IComponentRows {
 public:
  explicit ElementTreeLookup(const ElementTree& tree) : tree_(tree) {}

  std::optional<Node> NodeByKey(const QString& key) const override;
  // The whole row takes the colour, as the list paints it when it is filled.
  bool SetRowColor(const QString& key, int color) override;

 private:
  QString PathOf(const QTreeWidgetItem* node) const;

  const ElementTree& tree_;
  mutable QHash<const QTreeWidgetItem*, QString> groupPaths_;
};
