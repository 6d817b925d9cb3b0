#include "mcad/body_batches.h"

#include <QSet>
#include <exception>
#include <optional>
#include <stdexcept>

#include "mcad/element_captions.h"
#include "model/arc_tessellation.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/polygon_intersection.h"
#include "model/pour_clearance.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

EntityArray BodyContourPcb(const clsComponentPCB& record, bool bArcsToLines) {
  if (record.IsCompPad()) return record.SimpleContourPcb(bArcsToLines);
  // The board model draws only a pad's simple outline; a via pad or a component body has the
  // same circle or four corner lines.
  if (record.IsCircle) {
    EntityArray circle{NewCircleEntity(record.SignSide, record.Xc, record.Yc, record.Radius)};
    return bArcsToLines ? ArcsToLines(circle) : circle;
  }
  const double s = record.SignSide;
  return {NewLineEntity(s, record.X1, record.Y1, record.X2, record.Y2),
          NewLineEntity(s, record.X2, record.Y2, record.X3, record.Y3),
          NewLineEntity(s, record.X3, record.Y3, record.X4, record.Y4),
          NewLineEntity(s, record.X4, record.Y4, record.X1, record.Y1)};
}

namespace {

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Touching counts as overlapping.
  bool Meets(const Box& o) const {
    return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY;
  }
};

Box BoxOf(const EntityArray& outline) {
  Box b;
  EntitiesBoundRect(outline, b.minX, b.minY, b.maxX, b.maxY);
  return b;
}

Box RoundedBox(Box b) {
  return {Round(b.minX, 3), Round(b.minY, 3), Round(b.maxX, 3), Round(b.maxY, 3)};
}

// The members of a batch growing in one call, with their boxes and (once needed) their exact
// outlines, so that each is measured once however many candidates are held against it.
template <class Record>
class GrowingBatch {
 public:
  using Ptr = std::shared_ptr<Record>;
  void Add(const Ptr& member, const Box& box, bool checked) {
    members_.push_back(member);
    if (checked) entries_.push_back({member.get(), box, std::nullopt});
  }
  // Whether the candidate meets no checked member: boxes first, then the exact outlines.
  template <class ExactOutline>
  bool Disjoint(const Box& box, ExactOutline exact) {
    std::optional<EntityArray> own;
    for (Entry& e : entries_) {
      if (!box.Meets(e.box)) continue;
      if (!own) own = exact(nullptr);
      if (!e.outline) e.outline = exact(e.record);
      if (ContoursIntersect(*own, *e.outline) != 0) return false;
    }
    return true;
  }
  std::vector<Ptr>& members() { return members_; }
  size_t size() const { return members_.size(); }

 private:
  struct Entry {
    Record* record;
    Box box;
    std::optional<EntityArray> outline;
  };
  std::vector<Ptr> members_;
  std::vector<Entry> entries_;
};

}  // namespace

ComponentArray EqualHeightComponents(const ThicknessTable& thickness, ComponentArray& items,
                                     double& offset, QString& groupName, int m) {
  offset = 0;
  groupName.clear();
  GrowingBatch<clsComponentPCB> batch;
  try {
    const size_t limit = size_t(std::max(m, 0)) + 1;
    for (ComponentPtr& slot : items) {
      if (!slot || !slot->Checked) continue;
      clsComponentPCB& item = *slot;
      const bool pad = item.IsCompPad() || item.IsViaPad();
      if (!pad && !item.IsComp()) continue;
      if (!pad && batch.size() > 0) {
        const clsComponentPCB& last = *batch.members().back();
        groupName = last.CompType;
        offset = last.Offset;
      }
      const Box box = BoxOf(BodyContourPcb(item, false));
      auto exact = [&item](clsComponentPCB* member) {
        return BodyContourPcb(member ? *member : item, true);
      };
      bool joins = batch.size() == 0;
      if (!joins && pad) {
        joins = batch.Disjoint(box, exact);
      } else if (!joins) {
        const clsComponentPCB& last = *batch.members().back();
        const bool alike = last.CompType.isEmpty() ||
                           (last.CompType.compare(item.CompType, Qt::CaseInsensitive) == 0 &&
                            last.Offset == item.Offset);
        joins = alike && batch.Disjoint(box, exact);
      }
      if (!joins) continue;
      if (pad && batch.size() == 0) {
        const int element = (item.SignSide == 1 ? 1 : 2) + (item.IsViaPad() ? 2 : 0);
        const double padThickness = StrToDouble(thickness[1][size_t(element)]);
        if (item.Height() == padThickness || item.Height() == 0) {
          groupName = item.CompType + QStringLiteral("   PADS");
        } else {
          groupName = item.CompType;
          offset = item.Offset;
        }
      }
      batch.Add(slot, box, item.Checked);
      slot.reset();
      if (batch.size() >= limit) break;
    }
    // The outputs follow the last member before each further candidate; a component that
    // joined alone with no candidate after it still names the batch and gives its offset.
    if (batch.size() == 1 && batch.members().front()->IsComp()) {
      groupName = batch.members().front()->CompType;
      offset = batch.members().front()->Offset;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("EqualHeightComponents"), e);
    return {};
  }
  groupName = TrimBlanks(groupName);
  return std::move(batch.members());
}

bool ComponentIsDisjoint(const ComponentArray& batch, const clsComponentPCB& candidate) {
  const Box box = BoxOf(BodyContourPcb(candidate, false));
  std::optional<EntityArray> own;
  for (const ComponentPtr& member : batch) {
    if (!member || !member->Checked) continue;
    if (!box.Meets(BoxOf(BodyContourPcb(*member, false)))) continue;
    if (!own) own = BodyContourPcb(candidate, true);
    if (ContoursIntersect(*own, BodyContourPcb(*member, true)) != 0) return false;
  }
  return true;
}

EntityArray DisjointEntities(EntityArray& entities, int& count, int m) {
  count = static_cast<int>(entities.size()) - 1;
  GrowingBatch<clsEntity> batch;
  try {
    const size_t limit = size_t(std::max(m, 0)) + 1;
    for (EntityPtr& slot : entities) {
      if (!slot || !slot->Checked || slot->IsText()) continue;
      clsEntity& item = *slot;
      const Box box = RoundedBox(BoxOf(item.SlotLAC(false)));
      if (batch.size() > 0 && !batch.Disjoint(box, [&item](clsEntity* member) {
            return (member ? *member : item).SlotLAC(true);
          }))
        continue;
      batch.Add(slot, box, true);
      slot.reset();
      if (batch.size() >= limit) break;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("DisjointEntities"), e);
    count = 0;
    return {};
  }
  count = batch.size() > 0 ? static_cast<int>(batch.size()) - 1 : 0;
  return std::move(batch.members());
}

bool EntityIsDisjoint(const EntityArray& batch, clsEntity& candidate) {
  try {
    const Box box = RoundedBox(BoxOf(candidate.SlotLAC(false)));
    std::optional<EntityArray> own;
    for (const EntityPtr& member : batch) {
      if (!member || !member->Checked) continue;
      if (!box.Meets(RoundedBox(BoxOf(member->SlotLAC(false))))) continue;
      if (!own) own = candidate.SlotLAC(true);
      if (ContoursIntersect(*own, member->SlotLAC(true)) != 0) return false;
    }
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("EntityIsDisjoint"), e);
    return false;
  }
}

EntityArray EntitiesForSlots(const ExportContext& context, const EntityArray& entities,
                             const ComponentArray& components) {
  try {
    EntityArray result = entities;
    for (const ComponentPtr& c : components) {
      if (c && c->Checked) {
        const EntityArray silk = c->SilkLAC();
        if (!IsEmptyEntityArray(silk))
          for (const EntityPtr& e : silk)
            if (e) result.push_back(e);
      }
      if (context.IsStopProcess()) return {};
    }
    return result;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("EntitiesForSlots"), e);
    return {};
  }
}

ComponentArray CheckedComponents(const ComponentArray& components) {
  ComponentArray result;
  for (const ComponentPtr& c : components)
    if (c && c->Checked) result.push_back(c);
  return result;
}

ComponentArray CheckedComponentsForMCAD(const ExportContext& context) {
  ComponentArray result;
  QSet<QString> seen;
  const BoardModel& board = context.board;
  const ElementSwitches& chosen = context.load.ElemChecked;
  for (const ComponentArray* side :
       {chosen[15] ? &board.CompsTop : nullptr, chosen[16] ? &board.CompsBot : nullptr}) {
    if (!side) continue;
    for (const ComponentPtr& c : *side) {
      if (IsSkippedComponent(c.get())) continue;
      const QString key = '<' + c->ModelName + c->CompType + c->GraphicName + '>';
      if (!seen.contains(key)) {
        seen.insert(key);
        result.push_back(c);
      }
      if (context.IsStopProcess()) return result;
    }
  }
  return result;
}

bool IsSkippedComponent(const clsComponentPCB* component) {
  return !component || !component->Checked || component->IsPrintedComponent();
}

bool ComponentIntersectsPour(const BoardModel& board, const clsComponentPCB* component,
                             double clearance) {
  if (!component || !component->Checked) return false;
  if (clearance == 0) return true;
  return IntersectionWithPour(board, clearance, component, nullptr, nullptr);
}

bool EntityIntersectsPour(const BoardModel& board, clsEntity* entity, double clearance) {
  if (!entity || !entity->Checked || entity->IsText()) return false;
  if (clearance == 0) return true;
  return IntersectionWithPour(board, clearance, nullptr, entity, nullptr);
}

bool PolygonIntersectsPour(const BoardModel& board, const clsPolygon* polygon, EntityArray& contour,
                           double clearance) {
  if (!polygon || !polygon->Checked) return false;
  contour = polygon->PolyLAC();
  if (IsEmptyEntityArray(contour)) return false;
  if (clearance == 0) return true;
  return IntersectionWithPour(board, clearance, nullptr, nullptr, polygon);
}

QString LoopFeatureName(const QString& name, size_t k) {
  return k == 0 ? name : name + QStringLiteral(" (") + QString::number(k + 1) + u')';
}

int EntityLoopPosition(const EntityArray& entities, int /*unused*/, int index) {
  auto loop = [&](int i) {
    const EntityPtr& e = entities.at(size_t(i));
    if (!e) throw std::invalid_argument("EntityLoopPosition: пустое место в контуре");
    return e->LoopNumber;
  };
  const int ub = static_cast<int>(entities.size()) - 1;
  if (index == 0) return 4;
  const int own = loop(index);
  // A contour of its own at the end of the array (a circle) is a first, never a last.
  if (loop(index - 1) < own) return 4;
  if (index >= ub) return 3;
  if (loop(index + 1) == own) return 2;
  if (loop(index + 1) > own) return 3;
  return 0;
}
