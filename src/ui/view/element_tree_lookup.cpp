#include "ui/view/element_tree_lookup.h"

#include <QSet>
#include <QTreeWidgetItem>
#include <algorithm>

#include "platform/prefetch.h"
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

namespace {

struct ParentSet : IViewTree::NodeSet {
  const ElementTree* tree = nullptr;
  unsigned shape = 0;  // ElementTree::ShapeEdits() when found
  // The paths of the nodes' parents, each with "\" after it, each once.
  std::vector<QString> parentPaths;
  // A node without a parent or with a "\" in its own text: its path is to be asked for whole.
  bool odd = false;
};

// Whether `head` followed by some text can contain `text`: `text` starts somewhere in `head`
// (it lies in `head` or runs on past its end).
bool MayMeet(QStringView head, QStringView text) {
  if (text.isEmpty()) return true;
  for (qsizetype at = head.indexOf(text.front()); at >= 0;
       at = head.indexOf(text.front(), at + 1)) {
    const qsizetype n = std::min(head.size() - at, text.size());
    if (head.sliced(at, n) == text.first(n)) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<const IViewTree::NodeSet> ElementTreeLookup::FindNodes(
    const std::vector<const QString*>& keys) const {
  auto set = std::make_shared<ParentSet>();
  set->tree = &tree_;
  set->shape = ElementTree::ShapeEdits();
  QSet<const QTreeWidgetItem*> seen;
  const QTreeWidgetItem* lastParent = nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    // The keys lie in the elements, scattered over the heap: those a few places on are fetched
    // meanwhile.
    if (i + 8 < keys.size()) Prefetch(keys[i + 8]);
    const QTreeWidgetItem* node = NodeOf(*keys[i]);
    if (!node) continue;
    const QTreeWidgetItem* parent = node->parent();
    if (!parent || ElementTree::TextHoldsBackslash(node)) set->odd = true;
    // The elements of a group come one after another.
    if (!parent || parent == lastParent) continue;
    lastParent = parent;
    if (!seen.contains(parent)) {
      seen.insert(parent);
      set->parentPaths.push_back(GroupPath(parent) + QLatin1Char('\\'));
    }
  }
  return set;
}

bool ElementTreeLookup::StillHolds(const NodeSet& set) const {
  const auto* s = dynamic_cast<const ParentSet*>(&set);
  return s && s->tree == &tree_ && s->shape == ElementTree::ShapeEdits();
}

bool ElementTreeLookup::AnyParentMayMeet(const NodeSet& set, const QString& text) {
  const auto& s = static_cast<const ParentSet&>(set);
  return std::any_of(s.parentPaths.begin(), s.parentPaths.end(),
                     [&](const QString& head) { return MayMeet(head, text); });
}

// A node's path is its parent's path, "\" and its text: the path is `path`, or holds `path` and
// "\", only when that text starts within the parent's part, or lies in the node's own text
// (which then holds the "\").
bool ElementTreeLookup::AnyOnBranch(const NodeSet& set, const QString& path) const {
  if (!StillHolds(set)) return true;
  if (static_cast<const ParentSet&>(set).odd) return true;
  return AnyParentMayMeet(set, path + QLatin1Char('\\'));
}

// As AnyOnBranch; a text without a "\" may lie in a node's own text. A node without a parent
// makes the set odd, whether or not such a node counts.
bool ElementTreeLookup::AnyPathContains(const NodeSet& set, const QString& text, bool) const {
  if (!StillHolds(set) || !text.contains(QLatin1Char('\\'))) return true;
  if (static_cast<const ParentSet&>(set).odd) return true;
  return AnyParentMayMeet(set, text);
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
