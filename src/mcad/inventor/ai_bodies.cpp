// The Inventor link's simple bodies: components of a monolith, component pads and via pads of the
// board part, the clearance cuts around pads and the one body of a component model part. Each is
// a circle or rectangle drawn on a side plane and extruded to a height plane or by the layer's
// thickness; a keyed component gets a key mark cut into its top face.

#include <QPointF>
#include <exception>
#include <utility>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/element_captions.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_names.h"
#include "shell/color_by_height.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

const QString kWhite = QStringLiteral("16777215");
const QString kModelBody = QStringLiteral("Основание");
const QString kDrawing = QStringLiteral(" (рисование)... ");

// A step of one body (see RetriedStep).
template <class F>
bool Step(F&& step) {
  return RetriedStep(QStringLiteral("ExtrudeSimpleFeature"), std::forward<F>(step));
}

// The colour of a component body: the element's colour when it reads as a number of 0 or more,
// else the component's own, else the colour by height in the colour scheme.
QString ComponentColour(int colorSchema, const QString& elementColour, const QString& ownColour,
                        double height) {
  QString colour = ownColour;
  if (!elementColour.isEmpty()) {
    const std::optional<double> v = LocaleToDouble(elementColour);
    if (v && *v >= 0) colour = elementColour;
  }
  if (colour.isEmpty()) {
    quint8 r = 0, g = 0, b = 0;
    colour = QString::number(ColorByHeight(colorSchema, height, r, g, b));
  }
  return colour;
}

// Black marks on white bodies, white marks on any other.
QString KeyColour(const QString& bodyColour) {
  return bodyColour == kWhite ? QStringLiteral("0") : kWhite;
}

QString NotGrownLine(const QString& name) {
  return QStringLiteral("Не могу выдавить \"") + name + QLatin1Char('"');
}

}  // namespace

void cls_AI::MovePoint(double, double, double, double, double) {}

long cls_AI::OppositeDirection(long direction) {
  if (direction == AiValue::kPositiveExtent) return AiValue::kNegativeExtent;
  if (direction == AiValue::kNegativeExtent) return AiValue::kPositiveExtent;
  return 0;
}

void cls_AI::CreateSimpleFeatures(const ComponentArray& items, IAiWorkPlane*& basePlane,
                                  const QString& name, const QString& colour, const QString& mode,
                                  StatusLabel* label, IAiWorkPlane*& placeOnPlane,
                                  const QString& placeOn, double clearance_mm) {
  long view = 0, direction = 0;
  double sign = 0;
  ExtentForElement(name, view, direction, sign);
  IAiDocument* document = nullptr;
  IgnoreError([&] { document = Must(Must(basePlane).Parent()).Document(); });
  SetViewOrientation(document, view);
  if (mode == QLatin1String("0")) {
    ExtrudeSimpleFeaturesByLayer(items, basePlane, name, colour, placeOn, placeOnPlane, label);
  } else if (mode == QLatin1String("1")) {
    QString single = name;
    single.replace(QStringLiteral("компоненты"), QStringLiteral("компонент"), Qt::CaseInsensitive);
    ExtrudeSimpleFeaturesByPiece(items, basePlane, single, colour, placeOn, placeOnPlane, label,
                                 clearance_mm);
  }
}

void cls_AI::ExtrudeSimpleFeaturesByLayer(const ComponentArray& items, IAiWorkPlane*& basePlane,
                                          const QString& name, const QString& colour,
                                          const QString& placeOn, IAiWorkPlane*& placeOnPlane,
                                          StatusLabel* label) {
  if (Ctx().IsStopProcess()) return;
  if (items.empty() || !items.front()) return;
  ComponentArray work = CheckedComponents(items);
  if (work.empty() || !work.front()) return;
  long view = 0, direction = 0;
  double sign = 0;
  ExtentForElement(name, view, direction, sign);
  const bool onPlaceOnPlane = placeOn == QLatin1String("1");
  QString lastKey;
  int counter = 0;
  for (;;) {
    double offset = 0;
    QString key;
    const ComponentArray group =
        EqualHeightComponents(Ctx().elements.ElemThickness, work, offset, key, 99);
    if (Ctx().IsStopProcess()) return;
    if (group.empty() || !group.front()) break;
    const int n = int(group.size());
    QString groupLabel = NumberedName(name, key, lastKey, counter, n - 1);
    // The body the group is making: an error that abandons the group names it.
    QString growing = groupLabel;
    try {
      clsComponentPCB& first = *group.front();
      const double side = first.SignSide;
      const bool pad = first.IsCompPad();
      const bool via = first.IsViaPad();
      const bool keyed = first.WithKey(Ctx().settings.KeyedRefDesPrefixes);
      double height = first.HeightForExtrude();
      const double low = first.HeightDown();
      QString bodyColour = first.Color;
      if (pad || via) {
        bodyColour = colour;
        height = LayerValueByName(Ctx().elements.ElemThickness, name);
      } else {
        bodyColour = ComponentColour(Ctx().settings.ColorSchema, colour, bodyColour, height);
        groupLabel += QStringLiteral(" ") + key;
        if (offset > 0)
          groupLabel += QStringLiteral(" Смещение = ") + NumText(offset) + QStringLiteral(" мм");
      }
      growing = groupLabel;
      const double height_cm = height * 0.1;
      const double offset_cm = offset * 0.1;
      IAiWorkPlane* highPlane = nullptr;
      IAiWorkPlane* lowPlane = nullptr;
      if (!pad && !via) {
        highPlane =
            CreateOffsetPlane(basePlane, QStringLiteral("Плоскость высоты ") + name + " " + key,
                              (height_cm + offset_cm) * side);
        if (low > 0)
          lowPlane =
              CreateOffsetPlane(basePlane, QStringLiteral("Плоскость низоты ") + name + " " + key,
                                (offset_cm - low * 0.1) * side);
      }
      IAiSketch* sketch = GetSidePlane(groupLabel, key, offset_cm, basePlane,
                                       onPlaceOnPlane ? placeOnPlane : nullptr);
      if (!sketch) {
        NotMade(NotGrownLine(groupLabel));
        continue;
      }
      if (Ctx().IsStopProcess()) return;
      bool whole = true;
      for (int i = 0; i < n; ++i) {
        ShowStatus(label,
                   groupLabel + kDrawing + QString::number(i + 1) + "/" + QString::number(n));
        whole = DrawSimpleOutline(sketch, *group[size_t(i)], false, 0) && whole;
        if (Ctx().IsStopProcess()) return;
      }
      // A body not made is said by ExtrudeFeature.
      growing.clear();
      if (ExtrudeFeature(sketch, groupLabel, bodyColour, AiValue::kJoinOperation, false, groupLabel,
                         label, direction, height_cm, pad ? placeOnPlane : highPlane, lowPlane) &&
          !whole)
        GrownInPart(groupLabel);
      if (Ctx().IsStopProcess()) return;
      if (pad || via || !keyed || !highPlane) continue;
      // The key marks of the group, cut into the top faces.
      const double keyDepth = first.KeyPCB()->Height() * 0.1;
      const long keyDirection = OppositeDirection(direction);
      const QString keyLabel = groupLabel + QStringLiteral(" Ключи");
      const QString keyColour = KeyColour(bodyColour);
      growing = keyLabel;
      IAiSketch* keySketch = CreateSketch(highPlane, keyLabel, true);
      whole = true;
      for (int i = 0; i < n; ++i) {
        ShowStatus(label, keyLabel + kDrawing + QString::number(i + 1) + "/" + QString::number(n));
        whole = DrawSimpleOutline(keySketch, *group[size_t(i)]->KeyPCB(), false, 0) && whole;
        if (Ctx().IsStopProcess()) return;
      }
      growing.clear();
      // Marks that cannot be cut into the top faces stand on them.
      IAiFeature* marks = ExtrudeFeature(keySketch, keyLabel, keyColour, AiValue::kCutOperation,
                                         false, QStringLiteral("ключ"), label, keyDirection,
                                         keyDepth, nullptr, nullptr, IfNotGrown::KeepQuiet);
      if (!marks && !Ctx().IsStopProcess())
        marks = ExtrudeFeature(keySketch, keyLabel, keyColour, AiValue::kJoinOperation, false,
                               QStringLiteral("ключ"), label, OppositeDirection(keyDirection),
                               keyDepth, nullptr, nullptr);
      if (marks && !whole) GrownInPart(keyLabel);
      if (Ctx().IsStopProcess()) return;
    } catch (const std::exception&) {
      // The group is abandoned, said by the body it was making; the next one follows.
      if (!growing.isEmpty()) NotMade(NotGrownLine(growing));
    }
  }
}

void cls_AI::ExtrudeSimpleFeaturesByPiece(const ComponentArray& items, IAiWorkPlane*& basePlane,
                                          const QString& name, const QString& colour,
                                          const QString& placeOn, IAiWorkPlane*& placeOnPlane,
                                          StatusLabel* label, double clearance_mm) {
  try {
    if (Ctx().IsStopProcess()) return;
    long view = 0, direction = AiValue::kPositiveExtent;
    double sign = 0;
    ExtentForElement(name, view, direction, sign);
    for (const ComponentPtr& item : items) {
      if (Ctx().IsStopProcessInLoop()) return;
      if (!ComponentIntersectsPour(Ctx().board, item.get(), clearance_mm)) continue;
      ShowStatus(label, ComponentCaption(*item, name + QStringLiteral("...")));
      ExtrudeSimpleFeature(item.get(), basePlane, false, name, direction, label, clearance_mm,
                           placeOn, colour, placeOnPlane);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSimpleFeaturesByPiece"), e);
  }
}

void cls_AI::ExtrudeSimpleFeature(clsComponentPCB* item, IAiWorkPlane*& basePlane, bool fromLibrary,
                                  const QString& name, long direction, StatusLabel* label,
                                  double clearance_mm, const QString& placeOn,
                                  const QString& colour, IAiWorkPlane*& placeOnPlane) {
  if (!item || !basePlane || Ctx().IsStopProcess()) return;
  clsComponentPCB& it = *item;
  const bool pad = it.IsCompPad();
  const bool via = it.IsViaPad();
  const bool component = it.IsComp();
  double side = it.SignSide;
  double offset = it.Offset;
  const double low_cm = it.HeightDown() * 0.1;
  EntityArray contour;
  if (component) {
    if (!fromLibrary) {
      if (it.FromIDF() || it.FromEPCB()) contour = it.ContourPcb();
    } else {
      offset = 0;
      side = 1;
      if (it.FromIDF() || it.FromEPCB()) contour = it.ContourLib();
    }
  }
  double height_cm = it.HeightForExtrude() * 0.1;
  const double offset_cm = offset * 0.1;
  QString styleName = name;
  QString bodyLabel = name;
  QString planeKey;
  QString bodyColour;
  bool onPlaceOnPlane = false;
  IAiWorkPlane* highPlane = nullptr;
  IAiWorkPlane* lowPlane = nullptr;
  if (!Step([&] {
        if (pad || via) {
          bodyColour = colour;
          height_cm = LayerValueByName(Ctx().elements.ElemThickness, name) * 0.1;
          bodyLabel = PadBodyName(pad, via, name, it.RefDes, it.PinNumber, it.NetName, it.ItemId);
          return true;
        }
        if (!component) return true;
        bodyColour =
            ComponentColour(Ctx().settings.ColorSchema, colour, it.Color, it.HeightForExtrude());
        QString highName = QStringLiteral("Плоскость высоты");
        QString lowName = QStringLiteral("Плоскость низоты");
        if (name == kModelBody) {
          styleName = it.CompType;
        } else {
          planeKey = it.CompType + " " + it.RefDes;
          styleName = name + " " + it.CompType;
          bodyLabel = name + " " + it.CompType;
          if (!it.RefDes.isEmpty()) bodyLabel += QStringLiteral(" [") + it.RefDes + "]";
          if (offset != 0)
            bodyLabel += QStringLiteral("  Смещение = ") + NumText(offset) + QStringLiteral(" мм");
          else
            onPlaceOnPlane = placeOn == QLatin1String("1");
          highName += " " + bodyLabel;
          lowName += " " + bodyLabel;
        }
        highPlane = CreateOffsetPlane(basePlane, highName, (offset_cm + height_cm) * side);
        if (low_cm > 0)
          lowPlane = CreateOffsetPlane(basePlane, lowName, (offset_cm - low_cm) * side);
        return true;
      }))
    return;
  IAiFeature* body = nullptr;
  if (!Step([&] {
        // A contour that gives no body is tried again as the simple outline below.
        if (it.FromIDF() && !contour.empty() && contour.front())
          body = DrawAndExtrude(contour, basePlane, highPlane, bodyLabel, bodyColour, QString(),
                                label, AiValue::kJoinOperation, 0, IfNotGrown::KeepQuiet);
        return !Ctx().IsStopProcess();
      }))
    return;
  if (!body) {
    IAiSketch* sketch = nullptr;
    if (!Step([&] {
          ShowStatus(label, bodyLabel + kDrawing);
          sketch = GetSidePlane(name, planeKey, offset_cm, basePlane,
                                onPlaceOnPlane ? placeOnPlane : nullptr);
          return !Ctx().IsStopProcess();
        }))
      return;
    // Without a sketch there is no body to grow.
    if (!sketch) {
      NotMade(NotGrownLine(bodyLabel));
      return;
    }
    bool whole = false;
    if (!Step([&] {
          whole = DrawSimpleOutline(sketch, it, fromLibrary, clearance_mm);
          return !Ctx().IsStopProcess();
        }))
      return;
    if (!Step([&] {
          const long operation =
              clearance_mm > 0 ? AiValue::kCutOperation : AiValue::kJoinOperation;
          body =
              ExtrudeFeature(sketch, bodyLabel, bodyColour, operation, false, styleName, label,
                             direction, height_cm, pad || via ? placeOnPlane : highPlane, lowPlane);
          return !Ctx().IsStopProcess();
        }))
      return;
    if (body && !whole) GrownInPart(bodyLabel);
  }
  if (pad || via || !component) return;
  if (!it.WithKey(Ctx().settings.KeyedRefDesPrefixes)) return;
  const QString keyLabel = QStringLiteral("Ключ");
  // Every body's mark is named "Ключ": the body tells which.
  const QString keyOf = bodyLabel + QLatin1Char(' ') + keyLabel;
  // The mark is cut from the height plane: without it the mark is not made, and is said as every
  // mark not made is.
  if (!highPlane) {
    if (!Ctx().IsStopProcess()) NotMade(NotGrownLine(keyOf));
    return;
  }
  // The key mark, cut into the top face; joined on it when the cut fails.
  const ComponentPtr key = it.KeyPCB();
  const double keyDepth = key->Height() * 0.1;
  long keyDirection = OppositeDirection(direction);
  const QString keyColour = KeyColour(bodyColour);
  IAiSketch* keySketch = nullptr;
  if (!Step([&] {
        ShowStatus(label, bodyLabel + kDrawing);
        keySketch = CreateSketch(highPlane, keyLabel, true);
        return !Ctx().IsStopProcess();
      }))
    return;
  bool whole = false;
  if (!Step([&] {
        whole = DrawSimpleOutline(keySketch, *key, fromLibrary, 0);
        return !Ctx().IsStopProcess();
      }))
    return;
  IAiFeature* mark = nullptr;
  if (!Step([&] {
        mark = ExtrudeFeature(keySketch, keyLabel, keyColour, AiValue::kCutOperation, false,
                              QStringLiteral("ключ"), label, keyDirection, keyDepth, nullptr,
                              nullptr, IfNotGrown::KeepQuiet);
        return !Ctx().IsStopProcess();
      }))
    return;
  if (!mark)
    Step([&] {
      keyDirection = OppositeDirection(keyDirection);
      mark = ExtrudeFeature(keySketch, keyLabel, keyColour, AiValue::kJoinOperation, false,
                            QStringLiteral("ключ"), label, keyDirection, keyDepth, nullptr, nullptr,
                            IfNotGrown::KeepQuiet);
      return true;
    });
  if (!mark && !Ctx().IsStopProcess()) NotMade(NotGrownLine(keyOf));
  if (mark && !whole) GrownInPart(keyOf);
}

IAiSketch* cls_AI::GetSidePlane(const QString& name, const QString& key, double offset_cm,
                                IAiWorkPlane*& basePlane, IAiWorkPlane* placeOnPlane) {
  const double thickness_cm = Ctx().Thickness(2, 0);
  if (!basePlane) return nullptr;
  IAiComponentDefinition& definition = Must(basePlane->Parent());
  if (name == kModelBody) return CreateSketch(basePlane, name, false);
  const bool top = name.contains(QLatin1String("Top"), Qt::CaseInsensitive);
  const bool bottom = !top && name.contains(QLatin1String("Bottom"), Qt::CaseInsensitive);
  if (!top && !bottom) return nullptr;
  if (offset_cm != 0) {
    // A raised body stands on a plane of its own over the board's face.
    IAiWorkPlanes& planes = Must(definition.WorkPlanes());
    IAiWorkPlane* plane = &Must(
        planes.AddByPlaneAndOffset(planes.Item(3), top ? thickness_cm + offset_cm : -offset_cm));
    IgnoreError([&] { plane->SetVisible(false); });
    // A later group of the same key and offset gets its own plane; the name stays with the first.
    IgnoreError([&] {
      plane->SetName(
          (top ? QStringLiteral("Плоскость TOP ") : QStringLiteral("Плоскость BOTTOM ")) + key +
          QStringLiteral(" Смещение = ") + NumText(offset_cm * 10) + QStringLiteral(" мм"));
    });
    return CreateSketch(plane, name, false);
  }
  IAiWorkPlane* on = placeOnPlane ? placeOnPlane : basePlane;
  IAiSketch* sketch = CreateSketch(on, name, false);
  // On the Top side sketch coordinates are made model coordinates.
  if (top) Must(sketch).SetOriginPoint(definition.WorkPoint(1));
  return sketch;
}

bool cls_AI::DrawSimpleOutline(IAiSketch*& sketch, clsComponentPCB& item, bool fromLibrary,
                               double clearance_mm) {
  try {
    IAiSketch& s = Must(sketch);
    if (fromLibrary) {
      if (item.IsCircle) {
        if (!s.AddCircleByCenterRadius(QPointF(item.CylinderXc, item.CylinderYc) * 0.1,
                                       item.Radius * 0.1))
          return false;
      } else {
        s.AddTwoPointRectangle(QPointF(item.LibrMinX0, item.LibrMinY0) * 0.1,
                               QPointF(item.LibrMaxX0, item.LibrMaxY0) * 0.1);
      }
    } else if (item.IsCircle) {
      if (!s.AddCircleByCenterRadius(QPointF(item.Xc, item.Yc) * 0.1, item.Radius * 0.1))
        return false;
    } else if (item.RotationAng == 0 && item.IsRect()) {
      s.AddTwoPointRectangle(QPointF(item.MinX0, item.MinY0) * 0.1,
                             QPointF(item.MaxX0, item.MaxY0) * 0.1);
    } else {
      s.AddThreePointRectangle(QPointF(item.X1, item.Y1) * 0.1, QPointF(item.X2, item.Y2) * 0.1,
                               QPointF(item.X3, item.Y3) * 0.1);
    }
    return !(clearance_mm > 0) || OffsetOutlineUsingDistance(sketch, clearance_mm * 0.1);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("DrawSimpleOutline"), e);
    return false;
  }
}
