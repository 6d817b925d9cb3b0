// The Inventor link's line-like layers: tracks, silkscreen strokes, the track clearances cut out
// of a pour and the border lines of polygons. A stroke is drawn as its slot outline (two lines
// and two half-circle ends) and extruded from the base plane up to the layer plane, either in
// groups of up to 50 strokes that do not touch or one feature per stroke.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/element_captions.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_names.h"
#include "mcad/status_texts.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

const QString kDrawing = QStringLiteral(" (рисование)... ");
// The width a slot outline takes for a stroke without one, mm.
constexpr double kNoWidthSlot = 0.1;

// A sketch whose entities cannot be read is taken to hold some: its extrusion tells.
bool HoldsEntities(IAiSketch* sketch) {
  bool holds = true;
  IgnoreError([&] { holds = !Must(sketch).SketchEntities().isEmpty(); });
  return holds;
}

QString NotGrownLine(const QString& name) {
  return QStringLiteral("Не могу выдавить \"") + name + QLatin1Char('"');
}

}  // namespace

void cls_AI::ExtrudeEntities(const EntityArray& entities, IAiWorkPlane*& basePlane,
                             const QString& planeName, const QString& name, const QString& colour,
                             const QString& mode, const ComponentArray& components,
                             StatusLabel* label, IAiWorkPlane*& layerPlane, double clearance_mm) {
  try {
    long view = 0, direction = AiValue::kPositiveExtent;
    double sign = 0;
    ExtentForElement(name, view, direction, sign);
    IAiDocument* document = Must(Must(basePlane).Parent()).Document();
    SetViewOrientation(document, view);
    if (!layerPlane)
      layerPlane = CreateOffsetPlane(
          basePlane, planeName, LayerValueByName(Ctx().elements.ElemThickness, name) * sign * 0.1);
    QString elementName = name;
    if (mode == QLatin1String("1")) {
      elementName.replace(QStringLiteral("проводники"), QStringLiteral("проводник"),
                          Qt::CaseInsensitive);
      CreateSlotsByPiece(entities, basePlane, layerPlane, elementName, colour, elementName,
                         components, label, clearance_mm);
    } else if (mode == QLatin1String("0")) {
      ExtrudeSlotsByLayer(entities, basePlane, layerPlane, elementName, colour, components, label);
    }
    if (Ctx().IsStopProcess()) return;
    if (clearance_mm <= 0) {
      QString textName = elementName;
      textName.replace(QStringLiteral("проводники"), QStringLiteral("текст"))
          .replace(QStringLiteral("проводник"), QStringLiteral("текст"));
      ExtrudeTextByPiece(entities, basePlane, layerPlane, textName, colour, components, label);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeEntities"), e);
  }
}

void cls_AI::ExtrudeSlotsByLayer(const EntityArray& entities, IAiWorkPlane*& basePlane,
                                 IAiWorkPlane*& layerPlane, const QString& name,
                                 const QString& colour, const ComponentArray& components,
                                 StatusLabel* label) {
  const QString member = QStringLiteral("ExtrudeSlotsByLayer");
  long view = 0, direction = AiValue::kPositiveExtent;
  double sign = 0;
  ExtentForElement(name, view, direction, sign);
  IAiDocument* document = nullptr;
  if (!RetriedStep(member, [&] {
        document = Must(Must(basePlane).Parent()).Document();
        SetViewOrientation(document, view);
        return true;
      }))
    return;
  EntityArray work = EntitiesForSlots(Ctx(), entities, components);
  QString lastKey;
  int counter = 0;
  for (;;) {
    int count = 0;
    const EntityArray group = DisjointEntities(work, count, 49);
    if (group.empty() || !group.front()) break;
    const QString groupLabel = NumberedName(name, QString(), lastKey, counter, count);
    ShowStatus(label, groupLabel);
    IAiSketch* sketch = nullptr;
    if (!RetriedStep(member, [&] {
          sketch = CreateSketch(basePlane, groupLabel, false);
          return !Ctx().IsStopProcess();
        }))
      return;
    // A group whose sketch could not be made, or into which nothing could be drawn, is passed
    // over and named.
    if (!sketch) {
      NotMade(NotGrownLine(groupLabel));
      continue;
    }
    const bool whole = DrawSlotOutlines(sketch, group, label);
    if (Ctx().IsStopProcess()) return;
    if (!RetriedStep(member, [&] {
          if (!HoldsEntities(sketch))
            NotMade(NotGrownLine(groupLabel));
          else if (ExtrudeFeature(sketch, groupLabel, colour, AiValue::kJoinOperation, false, name,
                                  label, AiValue::kPositiveExtent, 0, layerPlane, nullptr) &&
                   !whole)
            GrownInPart(groupLabel);
          return !Ctx().IsStopProcess();
        }))
      return;
    SetViewOrientation(document, view);
  }
}

bool cls_AI::DrawSlotOutlines(IAiSketch*& sketch, const EntityArray& group, StatusLabel* label) {
  const QString caption = label ? label->Text() : QString();
  const int n = int(group.size()) - 1;
  bool whole = true;
  for (int i = 0; i <= n; ++i) {
    clsEntity* e = group[size_t(i)].get();
    if (!e || e->IsText() || !e->Checked) continue;
    ShowStatus(label, caption + kDrawing + QString::number(i + 1) + "/" + QString::number(n + 1));
    // A stroke of no length has no outline to draw: the group is not grown whole.
    const EntityArray outline = e->SlotLAC(false);
    whole = !IsEmptyEntityArray(outline) && DrawOutlines(outline, sketch, 0) && whole;
    if (Ctx().IsStopProcess()) return false;
  }
  return whole;
}

void cls_AI::CreateSlotsByPiece(const EntityArray& entities, IAiWorkPlane*& basePlane,
                                IAiWorkPlane*& layerPlane, const QString& name,
                                const QString& colour, const QString& styleName,
                                const ComponentArray& components, StatusLabel* label,
                                double clearance_mm) {
  try {
    if (Ctx().IsStopProcess()) return;
    const QString caption = label ? label->Text() : QString();
    ExtrudeSlotsByPiece(entities, basePlane, layerPlane, name, colour, styleName, label,
                        clearance_mm);
    if (Ctx().IsStopProcess()) return;
    if (clearance_mm > 0) return;
    ShowStatus(label, caption);
    for (const ComponentPtr& c : components) {
      if (!c || !c->Checked) continue;
      ExtrudeSlotsByPiece(c->SilkLAC(), basePlane, layerPlane, name + " " + c->RefDes + " ", colour,
                          styleName, label, 0);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateSlotsByPiece"), e);
  }
}

void cls_AI::ExtrudeSlotsByPiece(const EntityArray& entities, IAiWorkPlane*& basePlane,
                                 IAiWorkPlane*& layerPlane, const QString& name,
                                 const QString& colour, const QString& styleName,
                                 StatusLabel* label, double clearance_mm) {
  try {
    for (size_t i = 0; i < entities.size(); ++i) {
      if (Ctx().IsStopProcessInLoop()) return;
      clsEntity* e = entities[i].get();
      if (!EntityIntersectsPour(Ctx().board, e, clearance_mm)) continue;
      const QString strokeLabel = name + " " + QString::number(i + 1);
      ShowStatus(label, strokeLabel + QStringLiteral("..."));
      IAiSketch* sketch = CreateSketch(basePlane, strokeLabel, false);
      // A sketch not made, or whose coordinates cannot be made the model's, would put the stroke
      // nowhere or elsewhere: it is passed over and named.
      bool placed = sketch != nullptr;
      if (placed && IsTopText(name)) try {
          sketch->SetOriginPoint(Must(Must(basePlane).Parent()).WorkPoint(1));
        } catch (const std::exception&) {
          placed = false;
        }
      if (!placed) {
        NotMade(NotGrownLine(strokeLabel));
        continue;
      }
      if (Ctx().IsStopProcess()) return;
      ShowStatus(label, strokeLabel + kDrawing);
      // The stroke's own outline carries its width; a clearance widens the stroke by it on
      // each side (an outline offset could not tell the outside of a straight slot).
      clsEntity stroke = *e;
      if (clearance_mm > 0)
        stroke.SetLineWidth((e->LineWidth() > 0 ? e->LineWidth() : kNoWidthSlot) +
                            2 * clearance_mm);
      const bool whole = DrawOutlines(stroke.SlotLAC(false), sketch, 0);
      if (Ctx().IsStopProcess()) return;
      if (!HoldsEntities(sketch))
        NotMade(NotGrownLine(strokeLabel));
      else if (ExtrudeFeature(sketch, strokeLabel, colour,
                              clearance_mm == 0 ? AiValue::kJoinOperation : AiValue::kCutOperation,
                              false, styleName, label, AiValue::kPositiveExtent, 0, layerPlane,
                              nullptr) &&
               !whole)
        GrownInPart(strokeLabel);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSlotsByPiece"), e);
  }
}
