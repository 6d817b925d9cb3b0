// The SolidWorks link's simple bodies: pads, via pads and components grown from their round or
// rectangular outline by their height, in groups of like items or one by one, with the key of a
// keyed component cut into its top; the clearance openings of the pads around them.

#include <algorithm>
#include <exception>
#include <functional>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/element_captions.h"
#include "mcad/mcad_names.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/platform.h"
#include "shell/color_by_height.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

const QString kOutlineInLibrary = QStringLiteral("OutlineBoundInLibr");
const QString kOutlineInPlace = QStringLiteral("OutlineBoundInPlace");
// The user preference switched on while bodies are grown.
constexpr int kBodyPreference = 196;
// Items grown by one feature: the batch's last index.
constexpr int kBodyBatchLast = 49;
// How often DrawSimpleOutline tries a refused step again.
constexpr int kOutlineRetries = 1;
// Colour of a white body, whose key is cut black.
const QString kWhite = QStringLiteral("16777215");

QString DrawingText(const QString& name) { return name + QStringLiteral(" (рисование)... "); }

// A plane named after the body it carries: the body's name with its first blank doubled.
QString PlaneNameOf(const QString& name) {
  const int blank = name.indexOf(' ');
  return blank < 0 ? name : name.left(blank) + " " + name.mid(blank);
}

// The colour parameter when it is a colour (0 or more), else the component's own colour, else
// the colour of its height. An own colour that is not a number counts as none.
QString BodyColor(int colorSchema, const QString& param, const clsComponentPCB& item) {
  bool ok = false;
  const int value = param.trimmed().toInt(&ok);
  if (ok && value >= 0) return param.trimmed();
  if (IsNumber(item.Color)) return item.Color.trimmed();
  quint8 r = 0, g = 0, b = 0;
  return QString::number(ColorByHeight(colorSchema, item.HeightForExtrude(), r, g, b));
}

QString KeyColor(const QString& bodyColor) {
  return bodyColor.trimmed() == kWhite ? QStringLiteral("0") : kWhite;
}

QString OffsetSuffix(double offset) {
  return QStringLiteral(" Смещение = ") + NumText(offset) + QStringLiteral(" мм");
}

}  // namespace

void cls_SW::CreateSimpleFeatures(const ComponentArray& items, ISwModelDoc*& doc, int& nPlaneCount,
                                  QString sCaption, const QString& sColor, const QString& sMode,
                                  const QString& sHeightPlane, StatusLabel* lblStatus,
                                  const QString& sPlaceOn, double dClearance_mm) {
  try {
    const auto [side, mirror, factor, basePlane] = SideOf(sCaption);
    ViewOrientationBoard(doc, side, nullptr);
    bool viaPlane = false;
    if (nPlaneCount > 0 && sCaption.contains(QStringLiteral("КППО"))) {
      if (!GetRefPlane(doc, nPlaneCount, basePlane, sHeightPlane,
                       LayerValueByName(Ctx().elements.ElemThickness, sCaption) * 0.001)) {
        MsgExclamation(QStringLiteral("Не могу создать плоскость высоты для ") + sCaption);
        return;
      }
      viaPlane = true;
    }
    if (sMode == QStringLiteral("1")) {
      sCaption.replace(QStringLiteral("компоненты"), QStringLiteral("компонент"),
                       Qt::CaseInsensitive);
      ExtrudeSimpleFeaturesByPiece(items, doc, nPlaneCount, sCaption, sColor, dClearance_mm,
                                   sHeightPlane, sPlaceOn, lblStatus);
    } else if (sMode == QStringLiteral("0")) {
      ExtrudeSimpleFeaturesByLayer(items, doc, nPlaneCount, sCaption, sColor, sHeightPlane,
                                   sPlaceOn, lblStatus);
    }
    if (viaPlane)
      HideEntitiesByName(doc, sHeightPlane, QString(), QString(), QString(),
                         QStringLiteral("PLANE"));
    Doc(doc).SetUserPreferenceToggle(kBodyPreference, false);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateSimpleFeatures"), e);
  }
}

void cls_SW::ExtrudeSimpleFeaturesByLayer(const ComponentArray& items, ISwModelDoc*& doc,
                                          int& nPlaneCount, const QString& sCaption,
                                          const QString& sColor, const QString& sHeightPlane,
                                          const QString& sPlaceOn, StatusLabel* lblStatus) {
  try {
    ComponentArray work = CheckedComponents(items);
    if (Ctx().IsStopProcess() || work.empty() || !work[0]) return;
    Doc(doc).SetUserPreferenceToggle(kBodyPreference, true);
    const bool onPads = sPlaceOn == QStringLiteral("1");
    const auto [side, mirror, factor, basePlane] = SideOf(sCaption);
    ViewOrientationBoard(doc, side, nullptr);
    QString sketchPlane, secondPlane, lastKey;
    int counter = 0;
    for (;;) {
      if (!sketchPlane.isEmpty())
        HideEntitiesByName(doc, sketchPlane, QString(), QString(), QString(),
                           QStringLiteral("PLANE"));
      sketchPlane = basePlane;
      secondPlane.clear();
      double offset = 0;
      QString key;
      const ComponentArray group =
          EqualHeightComponents(Ctx().elements.ElemThickness, work, offset, key, kBodyBatchLast);
      if (Ctx().IsStopProcess() || group.empty() || !group[0]) break;
      const int k = int(group.size());
      QString name = NumberedName(sCaption, key, lastKey, counter, k - 1);
      clsComponentPCB& first = *group[0];
      const bool isPad = first.IsCompPad() || first.IsViaPad();
      const bool keyed = first.IsComp() && first.WithKey(Ctx().settings.KeyedRefDesPrefixes);
      QString color;
      double height = 0;
      if (isPad) {
        color = sColor;
        height = LayerValueByName(Ctx().elements.ElemThickness, sCaption);
        secondPlane = sHeightPlane;
      } else {
        color = BodyColor(Ctx().settings.ColorSchema, sColor, first);
        height = first.HeightForExtrude();
        name += " " + key;
        if (offset > 0) name += OffsetSuffix(offset);
      }
      const double heightM = height * 0.001;
      if (first.IsComp()) {
        if (offset == 0) {
          if (onPads && !sHeightPlane.isEmpty()) sketchPlane = sHeightPlane;
        } else {
          sketchPlane = PlaneNameOf(name);
          GetRefPlane(doc, nPlaneCount, basePlane, sketchPlane, offset * 0.001);
        }
      }
      QString sketchName;
      ISwSketch* sketch = InsertNamedSketch(doc, sketchPlane, name, 0, 0, 0, sketchName);
      WindowLockSW();
      OutlineSelectionTable table(size_t(k), std::array<double, 6>{});
      int notDrawn = 0;
      for (int i = 0; i < k; ++i) {
        ShowStatus(lblStatus,
                   DrawingText(name) + QString::number(i + 1) + "/" + QString::number(k));
        if (!DrawSimpleOutlineAndCoords(doc, *group[size_t(i)], table, i, kOutlineInPlace, 0))
          ++notDrawn;
        if (Ctx().IsStopProcess()) return;
      }
      Ctx().platform.events->LockWindowUpdate(nullptr);
      TellFeatureLoss(
          ExtrudeFeature(doc, sketch, table, true, name, color, lblStatus, heightM,
                         first.HeightDown() * 0.001, isPad ? secondPlane : QString(), QString()),
          name, notDrawn, k);
      if (Ctx().IsStopProcess()) break;
      // The step saved the part when it began; each group only turns the view again.
      ViewOrientationBoard(doc, side, nullptr, false);
      if (keyed) {
        const QString keyName = name + (k > 1 ? QStringLiteral(" Ключи") : QStringLiteral(" Ключ"));
        secondPlane = PlaneNameOf(keyName);
        GetRefPlane(doc, nPlaneCount, sketchPlane, secondPlane, heightM);
        ISwSketch* keySketch = InsertNamedSketch(doc, secondPlane, keyName, 0, 0, 0, sketchName);
        WindowLockSW();
        double depth = 0;
        int keysNotDrawn = 0;
        for (int i = 0; i < k; ++i) {
          ShowStatus(lblStatus,
                     DrawingText(keyName) + QString::number(i + 1) + "/" + QString::number(k));
          const ComponentPtr keyItem = group[size_t(i)]->KeyPCB();
          if (i == 0) depth = keyItem->Height() * 0.001;
          if (!DrawSimpleOutlineAndCoords(doc, *keyItem, table, i, kOutlineInPlace, 0))
            ++keysNotDrawn;
          if (Ctx().IsStopProcess()) return;
        }
        Ctx().platform.events->LockWindowUpdate(nullptr);
        TellFeatureLoss(ExtrudeFeature(doc, keySketch, table, false, keyName, KeyColor(color),
                                       lblStatus, depth, 0, QString(), QString()),
                        keyName, keysNotDrawn, k);
        HideEntitiesByName(doc, secondPlane, QString(), QString(), QString(),
                           QStringLiteral("PLANE"));
        if (Ctx().IsStopProcess()) break;
      }
    }
    HideEntitiesByName(doc, sketchPlane, secondPlane, QString(), QString(),
                       QStringLiteral("PLANE"));
  } catch (const std::exception& e) {
    Ctx().platform.events->LockWindowUpdate(nullptr);
    ReportError(QStringLiteral("ExtrudeSimpleFeaturesByLayer"), e);
  }
}

void cls_SW::ExtrudeSimpleFeaturesByPiece(const ComponentArray& items, ISwModelDoc*& doc,
                                          int& nPlaneCount, const QString& sCaption,
                                          const QString& sColor, double dClearance_mm,
                                          const QString& sHeightPlane, const QString& sPlaceOn,
                                          StatusLabel* lblStatus) {
  try {
    const auto [side, mirror, factor, basePlane] = SideOf(sCaption);
    ViewOrientationBoard(doc, side, nullptr);
    for (const ComponentPtr& item : items) {
      if (Ctx().IsStopProcessInLoop()) return;
      if (!ComponentIntersectsPour(Ctx().board, item.get(), dClearance_mm)) continue;
      ExtrudeSimpleFeature(*item, doc, nPlaneCount, basePlane, QString(), sCaption, false,
                           kOutlineInPlace, dClearance_mm, sPlaceOn, sHeightPlane, sColor,
                           lblStatus);
      if (Ctx().IsStopProcess()) return;
    }
    HideEntitiesByName(doc, basePlane, QString(), QString(), QString(), QStringLiteral("PLANE"));
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSimpleFeaturesByPiece"), e);
  }
}

bool cls_SW::ExtrudeSimpleFeature(clsComponentPCB& item, ISwModelDoc*& doc, int& nPlaneCount,
                                  const QString& sBasePlane, const QString&, const QString& sPrefix,
                                  bool bLibrary, const QString& sOutlineKind, double dClearance_mm,
                                  const QString& sPlaceOn, const QString& sHeightPlane,
                                  const QString& sColor, StatusLabel* lblStatus) {
  try {
    const auto [side, mirror, factor, basePlane] = SideOf(sBasePlane);
    Doc(doc).SetUserPreferenceToggle(kBodyPreference, true);
    const bool onPads = sPlaceOn == QStringLiteral("1");
    QString sketchPlane = sBasePlane;
    QString name = sPrefix;
    QString secondPlane;

    const bool isPad = item.IsCompPad() || item.IsViaPad();
    const bool realSource = item.FromIDF() || item.FromEPCB();
    double offset = 0;
    EntityArray contour;
    if (item.IsComp()) {
      offset = bLibrary ? 0 : item.Offset;
      if (realSource) contour = bLibrary ? item.ContourLib() : item.ContourPcb();
    }
    double height = item.HeightForExtrude();
    const double depth2 = item.HeightDown() * 0.001;
    QString color;
    if (isPad) {
      color = sColor;
      height = LayerValueByName(Ctx().elements.ElemThickness, sPrefix);
      secondPlane = sHeightPlane;
      name = PadBodyName(item.IsCompPad(), item.IsViaPad(), sPrefix, item.RefDes, item.PinNumber,
                         item.NetName, item.ItemId);
    } else if (item.IsComp()) {
      color = BodyColor(Ctx().settings.ColorSchema, sColor, item);
      if (!bLibrary) {
        name = sPrefix + " " + item.CompType;
        if (!item.RefDes.isEmpty()) name += " [" + item.RefDes + "]";
        if (offset == 0) {
          if (onPads && !sHeightPlane.isEmpty()) sketchPlane = sHeightPlane;
        } else {
          name += OffsetSuffix(offset);
          sketchPlane = PlaneNameOf(name);
          GetRefPlane(doc, nPlaneCount, sBasePlane, sketchPlane, offset * 0.001);
        }
      }
      ShowStatus(lblStatus, name);
    }
    const double heightM = height * 0.001;

    ISwFeature* body = nullptr;
    if (!IsEmptyEntityArray(contour)) {
      body = ExtrudeOutline(contour, doc, sketchPlane, secondPlane, name, color, true, lblStatus,
                            heightM, depth2, 0);
      if (Ctx().IsStopProcess()) return false;
    }
    OutlineSelectionTable table(1, std::array<double, 6>{});
    QString sketchName;
    if (!body) {
      // No contour, or none grown from it: the item's outline box.
      ShowStatus(lblStatus, DrawingText(name));
      ISwSketch* sketch = InsertNamedSketch(doc, sketchPlane, name, 0, 0, 0, sketchName);
      const bool drawn =
          DrawSimpleOutlineAndCoords(doc, item, table, 0, sOutlineKind, dClearance_mm);
      if (Ctx().IsStopProcess()) return false;
      body = ExtrudeFeature(doc, sketch, table, dClearance_mm == 0, name, color, lblStatus, heightM,
                            depth2, secondPlane, QString());
      if (!bLibrary) TellFeatureLoss(body, name, drawn ? 0 : 1, 1);
      if (Ctx().IsStopProcess()) return false;
    }
    if (item.IsComp() && item.WithKey(Ctx().settings.KeyedRefDesPrefixes)) {
      Doc(doc).ShowNamedView2(QString(), int(side));
      const QString keyName = name + QStringLiteral(" Ключ");
      ShowStatus(lblStatus, DrawingText(keyName));
      secondPlane = PlaneNameOf(keyName);
      GetRefPlane(doc, nPlaneCount, sketchPlane, secondPlane, heightM);
      ISwSketch* keySketch = InsertNamedSketch(doc, secondPlane, keyName, 0, 0, 0, sketchName);
      const ComponentPtr keyItem = item.KeyPCB();
      const bool drawn = DrawSimpleOutlineAndCoords(doc, *keyItem, table, 0, sOutlineKind, 0);
      if (Ctx().IsStopProcess()) return false;
      const ISwFeature* key =
          ExtrudeFeature(doc, keySketch, table, false, keyName, KeyColor(color), lblStatus,
                         keyItem->Height() * 0.001, 0, QString(), QString());
      // A body not grown has been told; its key then has nothing to be cut into.
      if (body) TellFeatureLoss(key, keyName, drawn ? 0 : 1, 1);
      if (Ctx().IsStopProcess()) return false;
    }
    HideEntitiesByName(doc, sketchPlane, secondPlane, QString(), QString(),
                       QStringLiteral("PLANE"));
    return body;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSimpleFeature"), e);
    return false;
  }
}

bool cls_SW::DrawSimpleOutlineAndCoords(ISwModelDoc*& doc, clsComponentPCB& item,
                                        OutlineSelectionTable& table, int nRow,
                                        const QString& sOutlineKind, double dDistance_mm) {
  try {
    const SimpleOutline o = DrawSimpleOutline(doc, item, sOutlineKind, dDistance_mm);
    if (nRow < 0) return o.drawn;
    if (nRow >= table.size()) table.resize(nRow + 1);
    if (o.isCircle) {
      table[nRow] = {o.xc - o.r,      o.yc, o.xc - 1.1 * o.r, o.yc + 1.1 * o.r, o.xc + 1.1 * o.r,
                     o.yc - 1.1 * o.r};
    } else {
      // The corner box widened by a fifth of its size on each side.
      const double dx = 0.2 * (o.x3 - o.x1), dy = 0.2 * (o.y1 - o.y3);
      table[nRow] = {o.x1, o.y1, o.x1 - dx, o.y1 + dy, o.x3 + dx, o.y3 - dy};
    }
    return o.drawn;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("DrawSimpleOutlineAndCoords"), e);
    return false;
  }
}

cls_SW::SimpleOutline cls_SW::DrawSimpleOutline(ISwModelDoc*& doc, clsComponentPCB& item,
                                                const QString& sOutlineKind, double dDistance_mm) {
  SimpleOutline o;
  o.isCircle = item.IsCircle;
  double x4 = 0, y4 = 0;
  if (sOutlineKind == kOutlineInLibrary) {
    o.xc = item.CylinderXc;
    o.yc = item.CylinderYc;
    o.x1 = item.LibrMinX0;
    o.y1 = item.LibrMaxY0;
    o.x2 = item.LibrMaxX0;
    o.y2 = item.LibrMaxY0;
    o.x3 = item.LibrMaxX0;
    o.y3 = item.LibrMinY0;
    x4 = item.LibrMinX0;
    y4 = item.LibrMinY0;
  } else if (sOutlineKind == kOutlineInPlace) {
    o.xc = item.Xc;
    o.yc = item.Yc;
    o.x1 = item.X1;
    o.y1 = item.Y1;
    o.x2 = item.X2;
    o.y2 = item.Y2;
    o.x3 = item.X3;
    o.y3 = item.Y3;
    x4 = item.X4;
    y4 = item.Y4;
    o.rotation = item.RotationAng;
  }
  o.r = item.Radius;
  for (double* v : {&o.xc, &o.yc, &o.r, &o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &x4, &y4})
    *v *= 0.001;
  const double distance = dDistance_mm * 0.001;

  ISwSketchManager* sm = nullptr;
  bool addToDB = true, display = false;
  auto restore = [&] {
    if (!sm) return;
    IgnoreError([&] {
      if (display) sm->SetDisplayWhenAdded(true);
      if (!addToDB) sm->SetAddToDB(false);
    });
  };
  // A refused step is shown and tried once more; refused again, the outline is given up and
  // the item gets no body.
  auto step = [&](const std::function<void()>& f) {
    for (int attempt = 0; attempt <= kOutlineRetries; ++attempt) {
      try {
        f();
        return true;
      } catch (const std::exception& e) {
        restore();
        ReportError(QStringLiteral("DrawSimpleOutline"), e);
      }
    }
    return false;
  };
  if (!step([&] {
        sm = &Must(Doc(doc).SketchManager());
        addToDB = sm->AddToDB();
        if (!addToDB) sm->SetAddToDB(true);
        display = sm->DisplayWhenAdded();
        if (display) sm->SetDisplayWhenAdded(false);
      }))
    return o;
  QVector<ISwSketchSegment*> segments;
  bool drawn = true;
  // Whether SolidWorks made every segment asked for: a step it answers with nothing does not
  // fail, but leaves the outline without it.
  bool made = true;
  if (o.isCircle) {
    drawn = step([&] { made = sm->CreateCircleByRadius(o.xc, o.yc, 0, o.r); });
    segments = {nullptr};
  } else if (distance > 0) {
    const double xs[] = {o.x1, o.x2, o.x3, x4}, ys[] = {o.y1, o.y2, o.y3, y4};
    segments = QVector<ISwSketchSegment*>(4, nullptr);
    for (int i = 0; i < 4 && drawn; ++i)
      drawn = step([&] {
        segments[i] = sm->CreateLine(xs[i], ys[i], 0, xs[(i + 1) % 4], ys[(i + 1) % 4], 0);
      });
    made = std::all_of(segments.cbegin(), segments.cend(), [](auto* s) { return s; });
    if (drawn && made)
      for (int i = 0; i < 4 && drawn; ++i)
        drawn = step([&] { MergeSketchPoints(doc, segments[i], segments[(i + 1) % 4]); });
  } else {
    drawn = step([&] {
      const QVector<ISwSketchSegment*> sides =
          o.rotation == 0
              ? sm->CreateCornerRectangle(o.x1, o.y1, 0, o.x3, o.y3, 0)
              : sm->Create3PointCornerRectangle(o.x1, o.y1, 0, o.x2, o.y2, 0, o.x3, o.y3, 0);
      made = !sides.isEmpty();
    });
    if (drawn)
      drawn = step([&] {
        auto* side = dynamic_cast<ISwSketchSegment*>(
            Must(Doc(doc).SelectionManager()).GetSelectedObject6(1, 0));
        if (!side) return;
        if (ISwSketchPoint* p = side->GetStartPoint2()) {
          o.x1 = p->X();
          o.y1 = p->Y();
        }
      });
  }
  if (drawn && distance > 0) step([&] { ProcessSketchSegments(doc, segments, distance); });
  restore();
  o.drawn = drawn && made;
  return o;
}
