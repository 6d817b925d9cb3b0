#include "ui/view/view_doubles.h"

void MapViewTree::Add(const QString& key, const QString& text, const QString& parentKey) {
  if (items_.contains(key)) return;
  items_.insert(key, Item{text, parentKey, 0, QString()});
  if (!parentKey.isEmpty()) {
    auto p = items_.find(parentKey);
    if (p != items_.end()) ++p->children;
  }
}

const QString& MapViewTree::PathOf(const Item& item) const {
  if (item.path.isEmpty()) {
    auto p = items_.constFind(item.parent);
    item.path = p == items_.constEnd() ? item.text : PathOf(*p) + QLatin1Char('\\') + item.text;
  }
  return item.path;
}

std::optional<IViewTree::Node> MapViewTree::NodeByKey(const QString& key) const {
  auto it = items_.constFind(key);
  if (it == items_.constEnd()) return std::nullopt;
  return Node{PathOf(*it), !it->parent.isEmpty(), it->children > 0};
}

bool RecordingComponentRows::SetRowColor(const QString& key, int color) {
  auto it = colors.find(key);
  if (it == colors.end()) {
    ++missed;
    return false;
  }
  *it = color;
  return true;
}
