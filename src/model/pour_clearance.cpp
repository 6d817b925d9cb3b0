#include "model/pour_clearance.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "model/board_model.h"
#include "model/geometry.h"
#include "model/outline_chaining.h"
#include "shell/messages.h"
#include "shell/vb.h"

namespace {

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Box ExtentsOf(const EntityArray& items) {
  Box b;
  double lowX, lowY;
  ProfileExtremity(items, b.minX, b.minY, b.maxX, b.maxY, lowX, lowY);
  return b;
}

struct KeptBox {
  Box box;
  size_t entities = 0;  // the outline's length when measured: one given anew is measured again
};

thread_local std::unique_ptr<std::unordered_map<const clsPolygon*, KeptBox>> keptBoxes;

Box PourBox(const clsPolygon& pour) {
  if (!keptBoxes) return ExtentsOf(pour.PolyLAC());
  KeptBox& kept = (*keptBoxes)[&pour];
  if (kept.entities == 0 || kept.entities != pour.PolyLAC().size())
    kept = {ExtentsOf(pour.PolyLAC()), pour.PolyLAC().size()};
  return kept.box;
}

// Strict overlap: boxes that only touch do not count.
bool Overlap(const Box& a, const Box& b) {
  return a.minX < b.maxX && a.maxX > b.minX && a.minY < b.maxY && a.maxY > b.minY;
}

}  // namespace

void EntitiesMidPoint(const clsEntity& a, const clsEntity& b, double& x, double& y) {
  x = (b.Xe + a.Xs) / 2;
  y = (b.Ye + a.Ys) / 2;
}

void EntitiesExtentsInFrame(const EntityArray& items, double frameX, double frameY,
                            double frameAngle, double& largestRadius, double& minX, double& minY,
                            double& maxX, double& maxY, bool& isRound, double& width,
                            double& height) {
  largestRadius = 0;
  minX = minY = maxX = maxY = 0;
  for (const EntityPtr& e : items) {
    if (!e) continue;
    if (e->IsLine()) {
      LineExtentsInFrame(e->Xs, e->Ys, e->Xe, e->Ye, frameX, frameY, frameAngle, minX, minY, maxX,
                         maxY);
    } else {
      if (e->Rc > largestRadius) largestRadius = e->Rc;
      ArcExtentsInFrame(e->Xs, e->Ys, e->Xe, e->Ye, frameX, frameY, frameAngle, e->Xc, e->Yc, e->Rc,
                        minX, minY, maxX, maxY);
    }
  }
  largestRadius = Round(largestRadius, 4);
  minX = Round(minX, 4);
  minY = Round(minY, 4);
  maxX = Round(maxX, 4);
  maxY = Round(maxY, 4);
  width = maxX - minX;
  height = maxY - minY;
  if (largestRadius > 0) {
    const QString pattern = QStringLiteral("0.0000");
    const QString diameter = Format(2 * largestRadius, pattern);
    isRound = Format(height, pattern) == diameter && Format(width, pattern) == diameter;
  }
  if (!isRound) largestRadius = 0;
}

bool IntersectionWithPour(double clearance, const clsComponentPCB* component, clsEntity* entity,
                          const clsPolygon* polygon) {
  return IntersectionWithPour(Board(), clearance, component, entity, polygon);
}

bool IntersectionWithPour(const BoardModel& board, double clearance,
                          const clsComponentPCB* component, clsEntity* entity,
                          const clsPolygon* polygon) {
  try {
    Box object;
    double side = 0;
    QString net;
    if (component) {
      component->BoundRect(object.minX, object.minY, object.maxX, object.maxY);
      side = component->SignSide;
      net = component->NetName;
    } else if (entity) {
      object = ExtentsOf(entity->SlotLAC(false));
      side = entity->SignSide;
      net = entity->NetName();
    } else if (polygon) {
      polygon->BoundRect(object.minX, object.minY, object.maxX, object.maxY);
      side = polygon->SignSide;
      net = polygon->NetName;
    }
    const PolygonArray* pours = nullptr;
    if (side == 1) pours = &board.PoursTop;
    if (side == -1) pours = &board.PoursBot;
    if (!pours) return false;
    for (const PolygonPtr& pour : *pours) {
      if (!pour || !pour->Checked) continue;
      if (!pour->NetName.isEmpty() && !net.isEmpty() && pour->NetName == net) continue;
      Box grown = PourBox(*pour);
      const double g = clearance + pour->LineWidth / 2;
      grown.minX -= g;
      grown.minY -= g;
      grown.maxX += g;
      grown.maxY += g;
      if (Overlap(object, grown)) return true;
    }
    return false;
  } catch (const std::exception& error) {
    ReportError(QStringLiteral("IntersectionWithPour"), error);
    return false;
  }
}

PourBoxesKept::PourBoxesKept() : outermost_(!keptBoxes) {
  if (outermost_) keptBoxes = std::make_unique<std::unordered_map<const clsPolygon*, KeptBox>>();
}

PourBoxesKept::~PourBoxesKept() {
  if (outermost_) keptBoxes.reset();
}

bool IntersectionCutPolyWithPolys(const PolygonArray& polygons, const clsPolygon* cutout) {
  try {
    if (!cutout) return false;
    Box cut;
    cutout->BoundRect(cut.minX, cut.minY, cut.maxX, cut.maxY);
    for (const PolygonPtr& polygon : polygons) {
      if (!polygon || !polygon->Checked || polygon->IsCoutout) continue;
      if (Overlap(cut, ExtentsOf(polygon->PolyLAC()))) return true;
    }
    return false;
  } catch (const std::exception& error) {
    ReportError(QStringLiteral("IntersectionCutPolyWithPolys"), error);
    return false;
  }
}
