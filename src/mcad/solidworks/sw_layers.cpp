// The SolidWorks link's flat layer bodies: pours, polygons and mask windows grown from their
// contours, tracks and silkscreen strokes grown as strips (a line a slot, an arc an arc strip, a
// circle a ring) one by one or in groups that do not overlap, and the clearance cut-outs around
// what touches a pour.

#include <exception>
#include <vector>

#include "mcad/body_batches.h"
#include "mcad/element_captions.h"
#include "mcad/mcad_names.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/outline_crossing.h"
#include "platform/platform.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

// Slots grown by one feature: the batch's last index.
constexpr int kSlotBatchLast = 49;
// The width a strip takes for a stroke without one, mm (as its outline takes it).
constexpr double kNoWidthStrip = 0.1;

// The strip of an arc's or a circle's centre line as contours to draw: the arc strip's four
// pieces chained into one, or a ring's two circles (a disc's one), each a contour of its own.
// A clearance widens the strip by it on each side.
EntityArray CentreLineStrip(clsEntity& centre, double dClearance_mm) {
  if (dClearance_mm > 0)
    centre.SetLineWidth((centre.LineWidth() > 0 ? centre.LineWidth() : kNoWidthStrip) +
                        2 * dClearance_mm);
  EntityArray strip;
  for (const EntityPtr& piece : centre.SlotLAC()) {
    if (!piece) continue;
    if (piece->IsCircle()) piece->LoopNumber = int(strip.size());
    strip.push_back(piece);
  }
  return strip;
}

QString DrawingText(const QString& name) { return name + QStringLiteral(" (рисование)... "); }

bool SketchIsEmpty(ISwSketch* sketch) { return !sketch || sketch->GetSketchSegments().isEmpty(); }

// The slots DrawSlots draws of a group: its checked entities that are no text.
int DrawnSlotCount(const EntityArray& group) {
  int n = 0;
  for (const EntityPtr& e : group)
    if (e && e->Checked && !e->IsText()) ++n;
  return n;
}

}  // namespace

void cls_SW::CreatePolygons(const PolygonArray& polygons, ISwModelDoc*& doc, int& nPlaneCount,
                            const QString& sBasePlane, const QString& sLayerPlane, QString sCaption,
                            const QString& sColor, bool bBoss, StatusLabel* lblStatus,
                            double dClearance_mm) {
  try {
    const auto [side, mirror, factor, basePlane] = SideOf(sCaption);
    ViewOrientationBoard(doc, side, nullptr);
    sCaption.replace(QStringLiteral("заливки"), QStringLiteral("заливка"), Qt::CaseInsensitive);
    sCaption.replace(QStringLiteral("полигоны"), QStringLiteral("полигон"), Qt::CaseInsensitive);
    GetRefPlane(doc, nPlaneCount, sBasePlane, sLayerPlane,
                LayerValueByName(Ctx().elements.ElemThickness, sCaption) * 0.001);
    int cutOuts = 0;
    for (size_t j = 0; j < polygons.size(); ++j) {
      if (Ctx().IsStopProcessInLoop()) return;
      EntityArray contour;
      if (!PolygonIntersectsPour(Ctx().board, polygons[j].get(), contour, dClearance_mm)) continue;
      QString name;
      bool boss = bBoss;
      if (polygons[j]->IsCoutout) {
        name = sCaption + QStringLiteral(" вырез ") + QString::number(++cutOuts);
        boss = false;
      } else {
        name = sCaption + " " + QString::number(j + 1);
        if (polygons[j]->LineWidth > 0) {
          CreateSlotsByPiece(contour, doc, sBasePlane, sLayerPlane, name + QStringLiteral(" линия"),
                             sColor, {}, lblStatus, dClearance_mm);
          if (Ctx().IsStopProcess()) return;
        }
      }
      // A pour whose outline touches itself at a vertex is grown as the loops it is made of.
      const std::vector<EntityArray> loops = LoopsOfTouchingContour(contour);
      for (size_t k = 0; k < loops.size(); ++k) {
        const QString loopName = LoopFeatureName(name, k);
        const ISwFeature* grown = ExtrudeOutline(loops[k], doc, sBasePlane, sLayerPlane, loopName,
                                                 sColor, boss, lblStatus, 0, 0, dClearance_mm);
        TellFeatureLoss(grown, loopName);
        if (Ctx().IsStopProcess()) return;
      }
    }
    HideEntitiesByName(doc, sBasePlane, sLayerPlane, QString(), QString(), QStringLiteral("PLANE"));
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePolygons"), e);
  }
}

void cls_SW::CreateWiresAndTexts(const EntityArray& entities, ISwModelDoc*& doc, int& nPlaneCount,
                                 const QString& sBasePlane, const QString& sLayerPlane,
                                 QString sCaption, const QString& sColor, const QString& sMode,
                                 const ComponentArray& components, StatusLabel* lblStatus,
                                 double dClearance_mm) {
  if (nPlaneCount > 0 &&
      !GetRefPlane(doc, nPlaneCount, sBasePlane, sLayerPlane,
                   LayerValueByName(Ctx().elements.ElemThickness, sCaption) * 0.001))
    return;
  if (sMode == QStringLiteral("1")) {
    sCaption.replace(QStringLiteral("проводники"), QStringLiteral("проводник"),
                     Qt::CaseInsensitive);
    CreateSlotsByPiece(entities, doc, sBasePlane, sLayerPlane, sCaption, sColor, components,
                       lblStatus, dClearance_mm);
  } else if (sMode == QStringLiteral("0")) {
    ExtrudeSlotsByLayer(entities, doc, sBasePlane, sLayerPlane, sCaption, sColor, components,
                        lblStatus);
  }
  if (Ctx().IsStopProcess() || dClearance_mm > 0) return;
  sCaption.replace(QStringLiteral("проводники"), QStringLiteral("текст"));
  sCaption.replace(QStringLiteral("проводник"), QStringLiteral("текст"));
  ExtrudeTextByPiece(doc, entities, sBasePlane, sCaption, sColor, components, lblStatus);
  if (!Ctx().IsStopProcess())
    HideEntitiesByName(doc, sBasePlane, sLayerPlane, QString(), QString(), QStringLiteral("PLANE"));
}

void cls_SW::CreateSlotsByPiece(const EntityArray& entities, ISwModelDoc*& doc,
                                const QString& sBasePlane, const QString& sLayerPlane,
                                const QString& sCaption, const QString& sColor,
                                const ComponentArray& components, StatusLabel* lblStatus,
                                double dClearance_mm) {
  try {
    if (sColor.isEmpty()) return;
    const QString kept = lblStatus ? lblStatus->Text() : QString();
    ExtrudeSlotsByPiece(entities, doc, sBasePlane, sLayerPlane, sCaption, sColor, lblStatus,
                        dClearance_mm);
    if (Ctx().IsStopProcess()) return;
    ShowStatus(lblStatus, kept);
    for (const ComponentPtr& comp : components) {
      if (IsSkippedComponent(comp.get())) continue;
      ExtrudeSlotsByPiece(comp->SilkLAC(), doc, sBasePlane, sLayerPlane,
                          sCaption + " " + comp->RefDes + " ", sColor, lblStatus, 0);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateSlotsByPiece"), e);
  }
}

void cls_SW::ExtrudeSlotsByPiece(const EntityArray& entities, ISwModelDoc*& doc,
                                 const QString& sBasePlane, const QString& sLayerPlane,
                                 const QString& sCaption, const QString& sColor,
                                 StatusLabel* lblStatus, double dClearance_mm) {
  try {
    QVector<size_t> used;
    for (size_t k = 0; k < entities.size(); ++k) {
      if (Ctx().IsStopProcessInLoop()) return;
      if (EntityIntersectsPour(Ctx().board, entities[k].get(), dClearance_mm)) used << k;
    }
    if (used.isEmpty()) return;
    const auto [side, mirror, factor, basePlane] = SideOf(sCaption);
    ViewOrientationBoard(doc, side, nullptr);
    bool first = true;
    for (size_t k : used) {
      const clsEntity& e = *entities[k];
      const QString name = sCaption + " " + QString::number(k + 1);
      ShowStatus(lblStatus, DrawingText(name));
      QString sketchName;
      ISwSketch* sketch = InsertNamedSketch(doc, sBasePlane, name, 0, 0, 0, sketchName);
      double pickX = 0, pickY = 0;
      const bool whole = DrawStroke(e, doc, dClearance_mm, pickX, pickY);
      if (Ctx().IsStopProcess()) return;
      if (SketchIsEmpty(sketch)) {
        // SolidWorks drew no slot: the sketch is closed and the track is told as not grown.
        Must(Doc(doc).SketchManager()).InsertSketch(true);
        TellFeatureLoss(nullptr, name);
        continue;
      }
      const OutlineSelectionTable table{{e.Xpic * factor * 0.001, e.Ypic * 0.001,
                                         e.Xul * factor * 0.001, e.Yul * 0.001,
                                         e.Xlr * factor * 0.001, e.Ylr * 0.001}};
      TellFeatureLoss(ExtrudeFeature(doc, sketch, table, dClearance_mm == 0, name, sColor,
                                     lblStatus, 0, 0, sLayerPlane, QString()),
                      name, whole ? 0 : 1, 1);
      if (first) {
        first = false;
        ViewOrientationBoard(doc, side, nullptr);
      }
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSlotsByPiece"), e);
  }
}

void cls_SW::ExtrudeSlotsByLayer(const EntityArray& entities, ISwModelDoc*& doc,
                                 const QString& sBasePlane, const QString& sLayerPlane,
                                 const QString& sCaption, const QString& sColor,
                                 const ComponentArray& components, StatusLabel* lblStatus) {
  try {
    EntityArray work = EntitiesForSlots(Ctx(), entities, components);
    if (Ctx().IsStopProcess()) return;
    const auto [side, mirror, factor, basePlane] = SideOf(sBasePlane);
    ViewOrientationBoard(doc, side, nullptr);
    QString lastKey;
    int counter = 0;
    bool first = true;
    for (;;) {
      int last = 0;
      const EntityArray group = DisjointEntities(work, last, kSlotBatchLast);
      if (IsEmptyEntityArray(group)) return;
      const QString name =
          NumberedName(sCaption, QString(), lastKey, counter, int(group.size()) - 1);
      QString sketchName;
      ISwSketch* sketch = InsertNamedSketch(doc, sBasePlane, name, 0, 0, 0, sketchName);
      if (!sketch) return;
      ShowStatus(lblStatus, name);
      OutlineSelectionTable table{{0, 0, 0, 0, 0, 0}};
      const int notDrawn = DrawSlots(group, doc, table, lblStatus);
      if (Ctx().IsStopProcess()) return;
      if (SketchIsEmpty(sketch)) {
        Must(Doc(doc).SketchManager()).InsertSketch(true);
        TellFeatureLoss(nullptr, name);
        continue;
      }
      TellFeatureLoss(ExtrudeFeature(doc, sketch, table, true, name, sColor, lblStatus, 0, 0,
                                     sLayerPlane, QString()),
                      name, notDrawn, DrawnSlotCount(group));
      if (first) {
        first = false;
        ViewOrientationBoard(doc, side, nullptr);
      }
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSlotsByLayer"), e);
  }
}

int cls_SW::DrawSlots(const EntityArray& group, ISwModelDoc*& doc, OutlineSelectionTable& table,
                      StatusLabel* lblStatus) {
  ISwSketchManager* sm = nullptr;
  bool addToDB = true;
  bool display = false;
  auto restore = [&] {
    if (!sm) return;
    if (display) sm->SetDisplayWhenAdded(true);
    if (!addToDB) sm->SetAddToDB(false);
  };
  int notDrawn = 0;
  try {
    if (IsEmptyEntityArray(group)) return 0;
    const int last = int(group.size()) - 1;
    // New rows follow rows already filled; an unfilled table is filled from its first row.
    int row = 0;
    if (!table.empty() && table[0][0] != 0) {
      row = int(table.size());
      table.resize(table.size() + group.size());
    } else {
      table = OutlineSelectionTable(qsizetype(group.size()), std::array<double, 6>{});
    }
    const QString kept = lblStatus ? lblStatus->Text() : QString();
    sm = &Must(Doc(doc).SketchManager());
    addToDB = sm->AddToDB();
    if (!addToDB) sm->SetAddToDB(true);
    display = sm->DisplayWhenAdded();
    if (display) sm->SetDisplayWhenAdded(false);
    bool stopped = false;
    for (int i = 0; i <= last; ++i, ++row) {
      const clsEntity* e = group[size_t(i)].get();
      if (!e || !e->Checked || e->IsText()) continue;
      ShowStatus(lblStatus,
                 DrawingText(kept) + QString::number(i + 1) + "/" + QString::number(last + 1));
      double pickX = 0, pickY = 0;
      if (!DrawStroke(*e, doc, 0, pickX, pickY)) ++notDrawn;
      const double f = e->SignSide;
      table[size_t(row)] = {f * e->Xpic * 0.001, e->Ypic * 0.001,    f * e->Xul * 0.001,
                            e->Yul * 0.001,      f * e->Xlr * 0.001, e->Ylr * 0.001};
      if (Ctx().IsStopProcess()) {
        stopped = true;
        break;
      }
    }
    if (!stopped) ShowStatus(lblStatus, kept);
    restore();
  } catch (const std::exception& e) {
    try {
      restore();
    } catch (const std::exception&) {
    }
    Ctx().platform.events->ProcessEvents();
    ReportError(QStringLiteral("DrawSlots"), e);
  }
  return notDrawn;
}

bool cls_SW::DrawStroke(const clsEntity& stroke, ISwModelDoc*& doc, double dClearance_mm,
                        double& dPickX, double& dPickY) {
  const EntityArray centre = stroke.SlotLAC2(false);
  if (centre.empty()) return false;  // told by SlotEntity
  int missing = 0;
  bool drawn = false;
  if (centre[0]->IsLine()) {
    drawn = DrawOutlines(centre, doc, dClearance_mm, dPickX, dPickY, true, &missing);
  } else {
    // SolidWorks makes no straight slot of an arc or a circle: its strip is drawn as a contour.
    // A stroke of no length has none, and is not drawn.
    const EntityArray strip = CentreLineStrip(*centre[0], dClearance_mm);
    if (strip.empty()) return false;
    drawn = DrawOutlines(strip, doc, 0, dPickX, dPickY, false, &missing);
  }
  return drawn && missing == 0;
}
