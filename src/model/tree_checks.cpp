#include "model/tree_checks.h"

#include <stdexcept>
#include <type_traits>

#include "model/element_tree_scheme.h"
#include "shell/element_layers.h"
#include "shell/messages.h"

namespace {

// Copies one object's mark; returns whether it ends checked. Objects of both record kinds have
// TreeNodeKey and Checked.
template <typename Object>
bool CopyMark(Object& object, CheckMarkTree& tree, bool* found) {
  *found = false;
  if (object.TreeNodeKey.isEmpty()) return false;
  CheckNode* node = tree.FindNode(object.TreeNodeKey);
  if (!node) return false;
  *found = true;
  const bool printed = tree.IsPrintedComponentNode(node);
  if (printed) tree.SetChecked(node, false);
  tree.PaintNode(node, printed);
  object.Checked = tree.IsChecked(node);
  return object.Checked;
}

template <typename Array>
int GetTreeCheckOf(const Array& objects, CheckMarkTree& tree, bool bWithList) {
  int count = 0;
  for (const auto& object : objects) {
    if (!object) continue;
    try {
      bool found = false;
      const bool checked = CopyMark(*object, tree, &found);
      if (!found) continue;
      if (checked) ++count;
      if constexpr (std::is_same_v<typename Array::value_type, ComponentPtr>)
        if (bWithList) tree.SetComponentRowChecked(*object, checked);
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("GetTreeCheck"), e);
    }
  }
  return count;
}

template <typename Object>
void SetMark(const Object& object, CheckMarkTree& tree, std::vector<CheckNode*>& set) {
  if (object.TreeNodeKey.isEmpty()) return;
  CheckNode* node = tree.FindNode(object.TreeNodeKey);
  if (!node) return;
  tree.SetChecked(node, object.Checked);
  set.push_back(node);
}

template <typename Array>
void SetTreeCheckOf(const Array& objects, CheckMarkTree& tree) {
  std::vector<CheckNode*> set;
  for (const auto& object : objects)
    if (object) SetMark(*object, tree, set);
  tree.CheckNodeParents(set);
}

}  // namespace

int GetTreeCheck(const EntityArray& objects, CheckMarkTree& tree) {
  return GetTreeCheckOf(objects, tree, false);
}

int GetTreeCheck(const ComponentArray& objects, CheckMarkTree& tree, bool bWithList) {
  return GetTreeCheckOf(objects, tree, bWithList);
}

int GetPolyCheck(const PolygonArray& polygons, CheckMarkTree& tree) {
  int count = 0;
  for (const PolygonPtr& polygon : polygons) {
    if (!polygon || polygon->TreeNodeKey.isEmpty()) continue;
    const CheckNode* node = tree.FindNode(polygon->TreeNodeKey);
    if (!node) continue;
    polygon->Checked = tree.IsChecked(node);
    if (polygon->Checked) ++count;
    for (const EntityPtr& e : polygon->PolyLAC()) {
      if (!e || e->TreeNodeKey.isEmpty()) continue;
      const CheckNode* edge = tree.FindNode(e->TreeNodeKey);
      if (!edge) continue;
      e->Checked = tree.IsChecked(edge);
      if (e->Checked) ++count;
    }
  }
  return count;
}

int GetHolesCheck(HoleTable& checked, const HoleTable& holes, const QString& groupKey,
                  CheckMarkTree& tree) {
  checked.clear();
  try {
    for (const HoleRow& row : holes) {
      if (row[HoleField::Diameter].isEmpty()) continue;
      const QString key = groupKey + u' ' + row[HoleField::ItemId];
      const CheckNode* node = tree.FindNode(key);
      if (!node || !tree.IsChecked(node)) continue;
      HoleRow copy = row;
      copy.set(HoleField::NodeKey, key);
      checked.push_back(copy);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("GetHolesCheck"), e);
  }
  return static_cast<int>(checked.size());
}

void SetTreeCheck(const EntityArray& objects, CheckMarkTree& tree) {
  SetTreeCheckOf(objects, tree);
}

void SetTreeCheck(const ComponentArray& objects, CheckMarkTree& tree) {
  SetTreeCheckOf(objects, tree);
}

void SetPolyCheck(const PolygonArray& polygons, CheckMarkTree& tree) {
  std::vector<CheckNode*> set;
  for (const PolygonPtr& polygon : polygons) {
    if (!polygon) continue;
    SetMark(*polygon, tree, set);
    for (const EntityPtr& e : polygon->PolyLAC())
      if (e) SetMark(*e, tree, set);
  }
  tree.CheckNodeParents(set);
}

void SetHolesTreeCheck(const HoleTable& checked, CheckMarkTree& tree) {
  std::vector<CheckNode*> set;
  for (const HoleRow& row : checked) {
    if (row[HoleField::Diameter].isEmpty()) continue;
    CheckNode* node = tree.FindNode(row[HoleField::NodeKey]);
    if (!node) continue;
    tree.SetChecked(node, true);
    set.push_back(node);
  }
  tree.CheckNodeParents(set);
}

void CountCheckedElements(const QString& path, CheckMarkTree& tree, BoardModel& b) {
  const bool all = path == QStringLiteral("PCB");
  const auto& groups = ElementGroups();
  auto wanted = [&](int i) { return all || path.contains(groups[i].caption); };
  auto& n = b.CheckedElemCount;
  using namespace Elem;
  if (wanted(Elem::Board)) n[Elem::Board] = GetTreeCheck(b.BoardLAC, tree);
  if (wanted(PadsTop)) n[PadsTop] = GetTreeCheck(b.CPadsTop, tree, false);
  if (wanted(PadsBot)) n[PadsBot] = GetTreeCheck(b.CPadsBot, tree, false);
  if (wanted(ViasTop)) n[ViasTop] = GetTreeCheck(b.VPadsTop, tree, false);
  if (wanted(ViasBot)) n[ViasBot] = GetTreeCheck(b.VPadsBot, tree, false);
  if (wanted(WiresTop)) n[WiresTop] = GetTreeCheck(b.WiresTop, tree);
  if (wanted(WiresBot)) n[WiresBot] = GetTreeCheck(b.WiresBot, tree);
  if (wanted(PoursTop)) n[PoursTop] = GetPolyCheck(b.PoursTop, tree);
  if (wanted(PoursBot)) n[PoursBot] = GetPolyCheck(b.PoursBot, tree);
  if (wanted(PolysTop)) n[PolysTop] = GetPolyCheck(b.PolysTop, tree);
  if (wanted(PolysBot)) n[PolysBot] = GetPolyCheck(b.PolysBot, tree);
  if (wanted(MasksTop)) n[MasksTop] = GetPolyCheck(b.MasksTop, tree);
  if (wanted(MasksBot)) n[MasksBot] = GetPolyCheck(b.MasksBot, tree);
  // Silkscreen: the free silkscreen of the side and the silkscreen of each of its components.
  auto silk = [&](const EntityArray& free, const ComponentArray& comps) {
    int count = GetTreeCheck(free, tree);
    for (const ComponentPtr& c : comps)
      if (c) {
        const EntityArray own = c->SilkLAC();
        if (!IsEmptyEntityArray(own)) count += GetTreeCheck(own, tree);
      }
    return count;
  };
  if (wanted(SilkTop)) n[SilkTop] = silk(b.SilkTop, b.CompsTop);
  if (wanted(SilkBot)) n[SilkBot] = silk(b.SilkBot, b.CompsBot);
  if (wanted(CompsTop)) n[CompsTop] = GetTreeCheck(b.CompsTop, tree, true);
  if (wanted(CompsBot)) n[CompsBot] = GetTreeCheck(b.CompsBot, tree, true);
  auto holes = [&](int i, HoleTable& checked, const HoleTable& rows) {
    if (wanted(i)) n[i] = GetHolesCheck(checked, rows, groups[i].groupKey, tree);
  };
  holes(PinHoles, b.PinHolesChecked, b.PinHoles);
  holes(ViaHoles, b.ViaHolesChecked, b.ViaHoles);
  holes(MountHoles, b.MountHolesChecked, b.MountHoles);
}
