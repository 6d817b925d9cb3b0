// The Inventor link's board texts: each text of a layer and of the components' silkscreen becomes
// a sketch text box in Inventor's formatted text, extruded up to the layer plane. A mirrored text
// is sketched on a plane facing the other way, so it reads mirrored from above.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/inventor/ai_markup.h"
#include "platform/inventor/ai_assembly_automation.h"
#include "shell/angles.h"
#include "shell/messages.h"

void cls_AI::ExtrudeTextByPiece(const EntityArray& entities, IAiWorkPlane*& basePlane,
                                IAiWorkPlane*& layerPlane, const QString& name,
                                const QString& colour, const ComponentArray& components,
                                StatusLabel* label) {
  try {
    // An element without a colour grows no texts.
    if (colour.isEmpty()) return;
    if (Ctx().IsStopProcess()) return;
    Create3DText(entities, basePlane, layerPlane, name, colour, label);
    if (Ctx().IsStopProcess()) return;
    for (const ComponentPtr& c : components) {
      if (!c) continue;
      Create3DText(c->SilkLAC(), basePlane, layerPlane, name + " " + c->RefDes, colour, label);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeTextByPiece"), e);
  }
}

void cls_AI::Create3DText(const EntityArray& entities, IAiWorkPlane*& basePlane,
                          IAiWorkPlane*& layerPlane, const QString& name, const QString& colour,
                          StatusLabel* label) {
  try {
    for (const EntityPtr& entity : entities) {
      const clsEntity* e = entity.get();
      if (!e || !e->IsText() || !e->Checked) continue;
      const QString textLabel = name + " " + e->TextForExtrName();
      IAiWorkPlane* plane = basePlane;
      if (e->TextIsFlipped) {
        IAiWorkPlanes& planes = Must(Must(Must(basePlane).Parent()).WorkPlanes());
        if (name.contains(QLatin1String("Top"), Qt::CaseInsensitive)) {
          plane = &Must(planes.AddByPlaneAndOffset(basePlane, 0));
          plane->FlipNormal();
        } else {
          // Through the origin with the x axis reversed.
          IAiTransientGeometry& geometry = Must(Inventor().TransientGeometry());
          plane =
              &Must(planes.AddFixed(geometry.CreatePoint(0, 0, 0), geometry.CreateVector(-1, 0, 0),
                                    geometry.CreateVector(0, 1, 0)));
        }
        plane->SetVisible(false);
        plane->SetName(QStringLiteral("Плоскость текста id ") + e->ItemId);
      }
      IAiSketch* sketch = CreateSketch(plane, textLabel, false);
      if (Ctx().IsStopProcess()) return;
      if (DrawText(sketch, *e))
        ExtrudeFeature(sketch, textLabel, colour, AiValue::kJoinOperation, false, name, label,
                       AiValue::kPositiveExtent, 0, layerPlane, nullptr);
      else if (!Ctx().IsStopProcess())
        // No text box, no text on the board.
        NotMade(QStringLiteral("Не могу выдавить \"") + textLabel + QLatin1Char('"'));
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Create3DText"), e);
  }
}

bool cls_AI::DrawText(IAiSketch*& sketch, const clsEntity& entity) {
  try {
    if (!entity.IsText()) return false;
    if (Ctx().IsStopProcess()) return false;
    QPointF at(entity.Xt * 0.1, entity.Yt * 0.1);
    // The planes of mirrored texts have their x axis reversed.
    if (entity.TextIsFlipped) at.setX(-at.x());
    const double angle = SnapAngleToRightAngle(entity.TextRotation);
    const double size_cm = entity.TextFontSize * 0.1;
    const QString markup = StyledTextMarkup(entity.Text, size_cm, entity.TextFontName, false);
    IAiSketchTextBox* box = nullptr;
    try {
      box = Must(sketch).AddTextBox(at, markup);
    } catch (const std::exception&) {
      // Inventor reads the numbers of the markup with a decimal point only.
      const QString dotted = StyledTextMarkup(entity.Text, size_cm, entity.TextFontName, true);
      if (dotted == markup) throw;
      box = Must(sketch).AddTextBox(at, dotted);
    }
    if (!box) return false;
    box->SetHorizontalJustification(int(HorizontalTextAlignment(entity)));
    box->SetVerticalJustification(int(VerticalTextAlignment(entity)));
    box->SetRotation(angle);
    box->SetShowBoundaries(false);
    box->SetLineSpacing(0.8);
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("DrawText"), e);
    return false;
  }
}

long cls_AI::HorizontalTextAlignment(const clsEntity& entity) {
  if (entity.TextHorAlign == clsEntity::TEXT_LEFT) return AiValue::kSketchTextLeft;
  if (entity.TextHorAlign == clsEntity::TEXT_CENTER) return AiValue::kSketchTextCenter;
  if (entity.TextHorAlign == clsEntity::TEXT_RIGHT) return AiValue::kSketchTextRight;
  return 0;
}

long cls_AI::VerticalTextAlignment(const clsEntity& entity) {
  if (entity.TextVerAlign == clsEntity::TEXT_TOP) return AiValue::kSketchTextTop;
  if (entity.TextVerAlign == clsEntity::TEXT_CENTER) return AiValue::kSketchTextMiddle;
  if (entity.TextVerAlign == clsEntity::TEXT_BOTTOM) return AiValue::kSketchTextBottom;
  return 0;
}
