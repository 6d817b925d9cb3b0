#include "ui/view/element_tree_lookup.h"

#include <QTreeWidgetItem>
#include <algorithm>

#include "ui/shell/control_helpers.h"

// The full path as ElementTree::FullPath gives it, the parents' part made once per group.
QString ElementTreeLookup::PathOf(const QTreeWidgetItem* node) const {
  const QTreeWidgetItem* parent = node->parent();
  if (!parent) return node->text(0);
  auto it = groupPaths_.constFind(parent);
  if (it == groupPaths_.constEnd()) it = groupPaths_.insert(parent, PathOf(parent));
  return *it + QLatin1Char('\\') + node->text(0);
}

const QString& ElementTreeLookup::GroupPath(const QTreeWidgetItem* group) const {
  auto it = groupPaths_.constFind(group);
  if (it == groupPaths_.constEnd()) it = groupPaths_.insert(group, PathOf(group));
  return *it;
}

std::optional<IViewTree::Node> ElementTreeLookup::NodeByKey(const QString& key) const {
  const QTreeWidgetItem* node = tree_.Node(key);
  if (!node) return std::nullopt;
  return Node{PathOf(node), node->parent() != nullptr, node->childCount() > 0};
}

const QTreeWidgetItem* ElementTreeLookup::NodeOf(const QString& key) const {
  const QTreeWidgetItem* node = tree_.NodeAfter(key, last_);
  if (node) last_ = node;
  return node;
}

bool ElementTreeLookup::ParentPathContains(const QTreeWidgetItem* parent,
                                           const QString& text) const {
  if (parent == lastParent_ &&
      ((text.constData() == lastText_.constData() && text.size() == lastText_.size()) ||
       text == lastText_))
    return lastAnswer_;
  auto answers = std::find_if(parentContains_.begin(), parentContains_.end(),
                              [&text](const ParentAnswers& a) { return a.text == text; });
  if (answers == parentContains_.end())
    answers = parentContains_.insert(parentContains_.end(), ParentAnswers{text, {}});
  auto it = answers->byParent.constFind(parent);
  if (it == answers->byParent.constEnd())
    it = answers->byParent.insert(parent, (GroupPath(parent) + QLatin1Char('\\')).contains(text));
  lastParent_ = parent;
  lastText_ = text;
  lastAnswer_ = *it;
  return lastAnswer_;
}

// The path is the parent's path, "\" and the node's text. A text without "\" puts every "\" of
// the path into the parent's part, so a searched text that ends in "\" can only lie there.
bool ElementTreeLookup::IsOnBranch(const QString& key, const QString& path) const {
  const QTreeWidgetItem* node = NodeOf(key);
  if (!node) return false;
  const QTreeWidgetItem* parent = node->parent();
  if (parent) {
    const bool same = path.constData() == branchOf_.constData() && path.size() == branchOf_.size();
    if (!same && branchOf_ != path) {
      branchOf_ = path;
      branch_ = path + QLatin1Char('\\');
    }
    // A parent's part that holds the branch and "\" makes the whole path hold it, whatever the
    // node's own text: the text need not be read.
    if (ParentPathContains(parent, branch_)) return true;
  }
  const QString text = ElementTree::NodeText(node);
  if (!parent || text.contains(QLatin1Char('\\'))) return IViewTree::IsOnBranch(key, path);
  // The path itself: the parent's part, "\" and the text.
  if (path.size() <= text.size() || !path.endsWith(text)) return false;
  const QString& parentPath = GroupPath(parent);
  return path.size() == parentPath.size() + 1 + text.size() && path.startsWith(parentPath) &&
         path.at(parentPath.size()) == QLatin1Char('\\');
}

bool ElementTreeLookup::PathContains(const QString& key, const QString& text,
                                     bool withParent) const {
  const QTreeWidgetItem* node = NodeOf(key);
  if (!node) return false;
  const QTreeWidgetItem* parent = node->parent();
  if (!parent) return !withParent && ElementTree::NodeText(node).contains(text);
  if (ParentPathContains(parent, text)) return true;
  // Else only a match that runs into the node's own text can be there.
  const QString& head = GroupPath(parent);
  const QString own = ElementTree::NodeText(node);
  const qsizetype h = head.size() + 1, n = text.size(), total = h + own.size();
  auto at = [&](qsizetype i) {
    return i < head.size() ? head.at(i) : i == head.size() ? QChar(u'\\') : own.at(i - h);
  };
  for (qsizetype start = std::max<qsizetype>(0, h - n + 1); start + n <= total; ++start) {
    qsizetype i = 0;
    while (i < n && at(start + i) == text.at(i)) ++i;
    if (i == n) return true;
  }
  return false;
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
