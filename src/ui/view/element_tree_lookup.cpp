#include "ui/view/element_tree_lookup.h"

#include <QTreeWidgetItem>

#include "ui/shell/control_helpers.h"

// The full path as ElementTree::FullPath gives it, the parents' part made once per group.
QString ElementTreeLookup::PathOf(const QTreeWidgetItem* node) const {
  const QTreeWidgetItem* parent = node->parent();
  if (!parent) return node->text(0);
  auto it = groupPaths_.constFind(parent);
  if (it == groupPaths_.constEnd()) it = groupPaths_.insert(parent, PathOf(parent));
  return *it + QLatin1Char('\\') + node->text(0);
}

std::optional<IViewTree::Node> ElementTreeLookup::NodeByKey(const QString& key) const {
  const QTreeWidgetItem* node = tree_.Node(key);
  if (!node) return std::nullopt;
  return Node{PathOf(node), node->parent() != nullptr, node->childCount() > 0};
}

bool ElementTreeLookup::SetRowColor(const QString& key, int color) {
  QTreeWidgetItem* row = tree_.ComponentRow(key);
  if (!row) return false;
  // Every redraw repaints every row: only a changed colour touches the list.
  const QColor c = ColorFromValue(color);
  for (int column = 0; column < row->columnCount(); ++column)
    if (row->foreground(column).color() != c) row->setForeground(column, c);
  return true;
}
