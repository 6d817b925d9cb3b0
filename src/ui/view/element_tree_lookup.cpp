#include "ui/view/element_tree_lookup.h"

#include <QTreeWidgetItem>

#include "ui/shell/control_helpers.h"

std::optional<IViewTree::Node> ElementTreeLookup::NodeByKey(const QString& key) const {
  const QTreeWidgetItem* node = tree_.Node(key);
  if (!node) return std::nullopt;
  return Node{ElementTree::FullPath(node), node->parent() != nullptr, node->childCount() > 0};
}

bool ElementTreeLookup::SetRowColor(const QString& key, int color) {
  QTreeWidgetItem* row = tree_.ComponentRow(key);
  if (!row) return false;
  const QColor c = ColorFromValue(color);
  for (int column = 0; column < row->columnCount(); ++column) row->setForeground(column, c);
  return true;
}
