#include "ui/view/drawing_view.h"

#include <algorithm>

namespace {

// The keys themselves: each is asked for at every question.
struct KeyList : IViewTree::NodeSet {
  std::vector<QString> keys;
};

}  // namespace

std::shared_ptr<const IViewTree::NodeSet> IViewTree::FindNodes(
    const std::vector<const QString*>& keys) const {
  auto set = std::make_shared<KeyList>();
  set->keys.reserve(keys.size());
  for (const QString* key : keys) set->keys.push_back(*key);
  return set;
}

bool IViewTree::AnyOnBranch(const NodeSet& set, const QString& path) const {
  const auto* list = dynamic_cast<const KeyList*>(&set);
  if (!list) return true;
  return std::any_of(list->keys.begin(), list->keys.end(),
                     [&](const QString& key) { return IsOnBranch(key, path); });
}

bool IViewTree::AnyPathContains(const NodeSet& set, const QString& text, bool withParent) const {
  const auto* list = dynamic_cast<const KeyList*>(&set);
  if (!list) return true;
  return std::any_of(list->keys.begin(), list->keys.end(),
                     [&](const QString& key) { return PathContains(key, text, withParent); });
}
