// The Inventor link's designator and value texts in the model: for every group of like
// components a hidden work plane parallel to the board just above the group's tops, a sketch on
// it and one text box per component at the component's place. In a part the plane stands at an
// offset from the XY plane (turned to face down for the Bottom side); in an assembly it is a
// fixed plane through the point at that height, its x axis reversed for the Bottom side. A
// replace takes the replaced components' texts out of the sketches made before it.

#include <QRegularExpression>
#include <exception>

#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "model/board_model.h"
#include "platform/inventor/ai_assembly_automation.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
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

int cls_AI::SketchCount(IAiDocument* oDocument) {
  int count = -1;
  IgnoreError(
      [&] { count = Must(Must(Must(oDocument).ComponentDefinition()).Sketches()).SketchCount(); });
  return count;
}

namespace {

// A sketch of value texts alone: CreateSketch names it "Эскиз Top Value …" or "Эскиз Bottom
// Sketch Value …", and it lies on the plane "Плоскость Top Value …" or "Плоскость Bottom
// Value …". A later run finds the sketch name taken and leaves Inventor's own, while its plane
// takes a free one: either name tells.
bool IsValueSketch(const QString& sketchName, const QString& planeName) {
  const QString sketch = QStringLiteral("Эскиз ");
  const QString plane = QStringLiteral("Плоскость ");
  const QString kind = sketchName.startsWith(sketch) ? sketchName.mid(sketch.size()) : sketchName;
  const QString on = planeName.startsWith(plane) ? planeName.mid(plane.size()) : QString();
  return kind.startsWith(QStringLiteral("Top Value")) ||
         kind.startsWith(QStringLiteral("Bottom Sketch Value")) ||
         on.startsWith(QStringLiteral("Top Value")) ||
         on.startsWith(QStringLiteral("Bottom Value"));
}

// The lines of a text, each trimmed, without the empty ones at its end: a box gives back its
// lines with whatever breaks Inventor keeps, a value holds them as the reader wrote them.
QStringList TextLines(const QString& text) {
  static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(kBreak);
  for (QString& line : lines) line = line.trimmed();
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// The replaced designators a box's text stands for: its first line is the designator, or, in a
// sketch of values, the value (all its lines) of the designators that have it. `sure` is false
// for a value that another component of the board has too, as the box may be that one's.
QStringList BoxDesignators(const BoardModel& board, const QStringList& designators,
                           const QString& text, bool valueSketch, bool& sure) {
  sure = true;
  const QStringList lines = TextLines(text);
  const QString first = lines.value(0);
  if (designators.contains(first)) return {first};
  if (!valueSketch || first.isEmpty()) return {};
  QStringList replaced;
  int holders = 0;
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *side) {
      if (!c || TextLines(c->Value) != lines) continue;
      ++holders;
      if (designators.contains(c->RefDes)) replaced << c->RefDes;
    }
  sure = holders == 1;
  return replaced;
}

}  // namespace

void cls_AI::RemoveReplacedTexts(IAiDocument* oDocument, int earlier, bool bottom,
                                 StatusLabel* lblStatus2) {
  const int now = SketchCount(oDocument);
  // Without new texts the earlier ones stay.
  if (earlier >= 0 && now >= 0 && now <= earlier) return;
  const QStringList designators = TextDesignators(Ctx().board, bottom);
  // A sketch or box that cannot be read may hold a replaced text: then every replaced designator
  // not seen deleted is said.
  bool unread = earlier < 0 || now < 0;
  IAiSketches* sketches = nullptr;
  IgnoreError([&] { sketches = Must(Must(oDocument).ComponentDefinition()).Sketches(); });
  if (!sketches) unread = true;
  QStringList kept, removed;
  for (int s = 1; s <= earlier && sketches; ++s) {
    IAiSketch* sketch = nullptr;
    int count = 0;
    bool values = false;
    if (!IgnoreError([&] {
          sketch = sketches->SketchItem(s);
          count = Must(sketch).TextBoxCount();
        })) {
      unread = true;
      continue;
    }
    IgnoreError([&] {
      QString planeName;
      IgnoreError([&] { planeName = Must(Must(sketch).PlanarEntity()).Name(); });
      values = IsValueSketch(Must(sketch).Name(), planeName);
    });
    // From the last box: a deletion moves only the boxes already walked.
    for (int i = count; i >= 1; --i) {
      IAiSketchTextBox* box = nullptr;
      QString text;
      if (!IgnoreError([&] {
            box = sketch->TextBoxItem(i);
            text = Must(box).Text();
          })) {
        unread = true;
        continue;
      }
      bool sure = true;
      const QStringList refDes = BoxDesignators(Ctx().board, designators, text, values, sure);
      if (refDes.isEmpty()) continue;
      bool deleted = false;
      if (sure) {
        ShowStatus(lblStatus2, refDes.front() + " " + QStringLiteral("удаление..."));
        deleted = IgnoreError([&] { box->Delete(); });
      }
      for (const QString& r : refDes)
        if (!(deleted ? removed : kept).contains(r)) (deleted ? removed : kept) << r;
    }
  }
  if (unread)
    for (const QString& r : designators)
      if (!removed.contains(r) && !kept.contains(r)) kept << r;
  ShowStatus(lblStatus2, QString());
  if (!kept.isEmpty())
    MsgFailure(QStringLiteral("Прежние атрибуты замененных компонентов не удалены (") +
               kept.join(QStringLiteral(", ")) + QStringLiteral(")."));
}
