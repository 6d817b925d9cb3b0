// The Inventor link's designator and value texts in the model: for every group of like
// components a hidden work plane parallel to the board just above the group's tops, a sketch on
// it and one text box per component at the component's place. In a part the plane stands at an
// offset from the XY plane (turned to face down for the Bottom side); in an assembly it is a
// fixed plane through the point at that height, its x axis reversed for the Bottom side.

#include <exception>

#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "platform/inventor/ai_assembly_automation.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

// The name for a plane of texts: a plane of an earlier run of texts (an add or a replace in the
// assembly, texts grown into the active part) may hold it already; the new plane then takes the
// name with the first number after it that is free.
QString FreePlaneName(IAiWorkPlanes* planes, const QString& name) {
  QString free = name;
  for (int n = 2; n < 1000; ++n) {
    IAiWorkPlane* holder = nullptr;
    IgnoreError([&] { holder = Must(planes).ItemByName(free); });
    if (!holder) return free;
    free = name + QLatin1Char(' ') + QString::number(n);
  }
  return name;
}

}  // namespace

void cls_AI::AttrToAssembly(const ComponentArray& oComp, IAiDocument* oDocument, int iAttrAdd,
                            const QString& sAttrPos, double dPlateThick_mm,
                            const QString& sFontSizeMax, const QString& sFontSizeMin,
                            double dFontSiseCoef, long nFontColor, StatusLabel* lblStatus2) {
  // A failed step is reported and passed over; the next one follows.
  auto step = [](auto&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("AttrToAssembly"), e);
    }
  };
  ComponentArray checked;
  AttributePlane names;
  bool any = false;
  step([&] { any = RefDesValuePlane(oComp, checked, iAttrAdd, dPlateThick_mm, names); });
  if (!any) return;
  const double side = names.sideSign;
  IAiTransientGeometry* geometry = nullptr;
  step([&] { geometry = Inventor().TransientGeometry(); });
  SetViewOrientation(oDocument, side > 0 ? AiValue::kFrontView : AiValue::kBackView);
  // Bodies without an offset stand on the pads when components are placed on them.
  double pads_mm = 0;
  if (Ctx().settings.ComponentsPlaceOn == QLatin1String("1"))
    pads_mm = StrToDouble(Ctx().elements.ElemThickness[1][side > 0 ? 1 : 2]);
  int type = 0;
  step([&] { type = Must(oDocument).DocumentType(); });

  AttributeGroup group;
  for (;;) {
    bool more = false;
    step([&] {
      more =
          EqualComponentsGroup(checked, group, sAttrPos, dFontSiseCoef, sFontSizeMax, sFontSizeMin);
    });
    if (!more) break;
    // 0.05 mm above the group's tops, in centimetres.
    const double z = (group.bodyHeight + group.offset + (group.offset == 0 ? pads_mm : 0) +
                      dPlateThick_mm + 0.05) *
                     side * 0.1;
    QString planeName = names.planeName + group.type;
    QString sketchName = names.sketchName + group.type;
    if (group.offset != 0) {
      const QString offset =
          QStringLiteral(" Offset = ") + NumText(group.offset) + QStringLiteral(" mm");
      planeName += offset;
      sketchName += offset;
    }
    planeName = TrimBlanks(planeName);
    sketchName = TrimBlanks(sketchName);

    IAiWorkPlane* plane = nullptr;
    IAiWorkPlanes* planes = nullptr;
    IAiSketch* sketch = nullptr;
    if (type == AiValue::kPartDocument) {
      // Inventor 10 cannot write texts facing down into a part.
      if (side < 0 && AIMajorVersion == 10) return;
      IAiComponentDefinition* definition = nullptr;
      step([&] {
        definition = Must(oDocument).ComponentDefinition();
        planes = Must(definition).WorkPlanes();
        plane = Must(planes).AddByPlaneAndOffset(planes->Item(3), z);
      });
      step([&] { Must(plane).SetVisible(false); });
      step([&] { Must(plane).SetName(FreePlaneName(planes, planeName)); });
      if (side < 0) step([&] { Must(plane).FlipNormal(); });
      step([&] { sketch = CreateSketch(plane, sketchName, false); });
      step([&] { Must(sketch).SetOriginPoint(Must(definition).WorkPoint(1)); });
    } else if (type == AiValue::kAssemblyDocument) {
      step([&] {
        IAiTransientGeometry& g = Must(geometry);
        planes = Must(Must(oDocument).ComponentDefinition()).WorkPlanes();
        plane = Must(planes).AddFixed(g.CreatePoint(0, 0, z), g.CreateVector(side, 0, 0),
                                      g.CreateVector(0, 1, 0));
      });
      step([&] { Must(plane).SetVisible(false); });
      step([&] { Must(plane).SetName(FreePlaneName(planes, planeName)); });
      step([&] { sketch = CreateSketch(plane, sketchName, false); });
    }
    AttrsAdd(group.members, sketch, side, names.withRefDes, names.withValue, sAttrPos,
             group.fontSize, nFontColor, lblStatus2, false);
    if (Ctx().IsStopProcess()) return;
  }
}
