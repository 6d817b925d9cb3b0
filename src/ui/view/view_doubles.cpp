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

namespace {

const QString kRoot = QStringLiteral("PCB");

QString Group(MapViewTree& tree, const QString& caption, int count) {
  tree.Add(caption, caption + QStringLiteral("  (") + QString::number(count) + ')', kRoot);
  return caption;
}

void HangEntities(MapViewTree& tree, const EntityArray& entities, const QString& caption,
                  const QString& parent) {
  for (const EntityPtr& e : entities) {
    if (!e) continue;
    e->TreeNodeKey = caption + ' ' + e->ItemId;
    const QString sub = parent + '_' + e->NetName();
    tree.Add(sub, e->NetName(), parent);
    tree.Add(e->TreeNodeKey, e->ItemId, sub);
  }
}

void HangItems(MapViewTree& tree, const ComponentArray& items) {
  for (const ComponentPtr& c : items) {
    if (!c) continue;
    const QString caption = c->NodeParentText();
    const QString group = Group(tree, caption, static_cast<int>(items.size()));
    const QString sub = caption + '_' + (c->IsComp() ? c->CompType : c->RefDes);
    tree.Add(sub, c->IsComp() ? c->CompType : c->RefDes, group);
    c->TreeNodeKey = caption + ' ' + c->ItemId;
    tree.Add(c->TreeNodeKey, c->IsComp() ? c->RefDes : c->PinNumber, sub);
    const QString silkCaption =
        c->SignSide < 0 ? QStringLiteral("Bottom маркировка") : QStringLiteral("Top маркировка");
    for (const EntityPtr& e : c->SilkLAC()) {
      if (!e) continue;
      const QString owner = silkCaption + '_' + c->RefDes;
      tree.Add(owner, c->RefDes, Group(tree, silkCaption, 0));
      e->TreeNodeKey = silkCaption + ' ' + e->ItemId;
      tree.Add(e->TreeNodeKey, e->ItemId, owner);
    }
  }
}

void HangHoles(MapViewTree& tree, const HoleTable& holes, HoleTable& checked,
               const QString& caption) {
  checked.clear();
  for (const HoleRow& row : holes) {
    if (row[HoleField::Diameter].isEmpty()) continue;
    const QString group = Group(tree, caption, static_cast<int>(holes.size()));
    const QString owner = group + '_' + row[HoleField::Owner];
    tree.Add(owner, row[HoleField::Owner], group);
    HoleRow c = row;
    c[HoleField::NodeKey] = caption + ' ' + row[HoleField::ItemId];
    tree.Add(c[HoleField::NodeKey], row[HoleField::ItemId], owner);
    checked.push_back(c);
  }
  if (checked.empty()) checked.push_back(HoleRow{});
}

}  // namespace

void HangBoardInTree(BoardModel& b, MapViewTree& tree) {
  tree.Add(kRoot, kRoot);
  const auto lines = [&](const EntityArray& a, const QString& caption) {
    if (a.empty()) return;
    HangEntities(tree, a, caption, Group(tree, caption, static_cast<int>(a.size())));
  };
  const auto areas = [&](const PolygonArray& a, const QString& caption) {
    if (a.empty()) return;
    const QString group = Group(tree, caption, static_cast<int>(a.size()));
    for (const PolygonPtr& p : a) {
      if (!p) continue;
      p->TreeNodeKey = group + '_' + p->ItemId;
      tree.Add(p->TreeNodeKey, p->ItemId, group);
      for (const EntityPtr& e : p->PolyLAC()) {
        if (!e) continue;
        e->TreeNodeKey = caption + ' ' + e->ItemId;
        tree.Add(e->TreeNodeKey, e->ItemId, p->TreeNodeKey);
      }
    }
  };
  lines(b.BoardLAC, QStringLiteral("Основание платы"));
  for (const ComponentArray* a : {&b.CPadsTop, &b.CPadsBot, &b.VPadsTop, &b.VPadsBot,
                                  &b.CompsTop, &b.CompsBot})
    HangItems(tree, *a);
  lines(b.WiresTop, QStringLiteral("Top проводники"));
  lines(b.WiresBot, QStringLiteral("Bottom проводники"));
  areas(b.PoursTop, QStringLiteral("Top заливки"));
  areas(b.PoursBot, QStringLiteral("Bottom заливки"));
  areas(b.PolysTop, QStringLiteral("Top полигоны"));
  areas(b.PolysBot, QStringLiteral("Bottom полигоны"));
  areas(b.MasksTop, QStringLiteral("Top маска"));
  areas(b.MasksBot, QStringLiteral("Bottom маска"));
  lines(b.SilkTop, QStringLiteral("Top маркировка"));
  lines(b.SilkBot, QStringLiteral("Bottom маркировка"));
  HangHoles(tree, b.PinHoles, b.PinHolesChecked, QStringLiteral("Отверстия КПК"));
  HangHoles(tree, b.ViaHoles, b.ViaHolesChecked, QStringLiteral("Отверстия КППО"));
  HangHoles(tree, b.MountHoles, b.MountHolesChecked, QStringLiteral("Монтажные отверстия"));
}
