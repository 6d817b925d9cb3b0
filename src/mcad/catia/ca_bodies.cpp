// The CATIA link's simple bodies: component pads, via pads and components grown as prisms of
// their circle or rectangle, up to 100 equal ones per sketch and pad or one per item, with the
// key mark of keyed components cut into their top.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/component_placement.h"
#include "mcad/element_captions.h"
#include "mcad/mcad_names.h"
#include "shell/color_by_height.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kWhite = QStringLiteral("16777215");

// The colour of a component body: the layer's when it is a number of 0 or more, else the
// component's own, else the colour of its height.
QString BodyColor(int colorSchema, clsComponentPCB& comp, const QString& layerColor) {
  bool ok = false;
  const qlonglong layer = layerColor.trimmed().toLongLong(&ok);
  if (ok && layer >= 0) return layerColor;
  if (!comp.Color.isEmpty()) return comp.Color;
  quint8 r = 0, g = 0, b = 0;
  return QString::number(ColorByHeight(colorSchema, comp.HeightForExtrude(), r, g, b));
}

// A key mark shows on its body: black on a white body, white on any other.
QString KeyMarkColor(const QString& bodyColor) {
  return bodyColor == kWhite ? QStringLiteral("0") : kWhite;
}

QString OffsetText(double offset) {
  return QStringLiteral(" Смещение = ") + FormatNumberLocal(QString::number(offset, 'g', 12)) +
         QStringLiteral(" мм");
}

// Plane names have one blank between the side and the layer word, feature names two.
QString FirstDoubleBlankSingle(QString name) {
  const int at = name.indexOf(QStringLiteral("  "));
  if (at >= 0) name.remove(at, 1);
  return name;
}

QString FirstBlankDoubled(QString name) {
  const int at = name.indexOf(' ');
  if (at >= 0) name.insert(at, ' ');
  return name;
}

QString DrawingStatus(const QString& name, size_t i, size_t count) {
  return name + QStringLiteral(" (рисование)... ") + QString::number(i + 1) + "/" +
         QString::number(count);
}

}  // namespace

int cls_CA::InvertFlag(int nSide) { return nSide == 0 ? 1 : 0; }

void cls_CA::CreateSimpleFeatures(const ComponentArray& arrComps, ICaPartDocument*& oPartDoc,
                                  ICaObject*& oBasePlane, const QString& sCaption,
                                  const QString& sColor, const QString& sMode,
                                  StatusLabel* lblStatus, ICaObject*& oHeightPlane,
                                  const QString& sPlaceOn, double dValue) {
  int camera = 0, side = 0;
  double direction = 1;
  LayerSideInfo(sCaption, camera, side, direction);
  SetStandardView(camera);
  if (sMode == QStringLiteral("1")) {
    QString caption = sCaption;
    caption.replace(QStringLiteral("компоненты"), QStringLiteral("компонент"), Qt::CaseInsensitive);
    ExtrudeSimpleFeaturesByPiece(arrComps, oPartDoc, oBasePlane, caption, sColor, sPlaceOn,
                                 oHeightPlane, lblStatus, dValue);
    Ctx().IsStopProcess();
  } else if (sMode == QStringLiteral("0")) {
    ExtrudeSimpleFeaturesByLayer(arrComps, oPartDoc, oBasePlane, sCaption, sColor, sPlaceOn,
                                 oHeightPlane, lblStatus);
  }
}

void cls_CA::ExtrudeSimpleFeaturesByLayer(const ComponentArray& arrComps,
                                          ICaPartDocument*& oPartDoc, ICaObject*& oBasePlane,
                                          const QString& sCaption, const QString& sColor,
                                          const QString& sPlaceOn, ICaObject*& oHeightPlane,
                                          StatusLabel* lblStatus) {
  if (arrComps.empty() || !arrComps.front()) return;
  int camera = 0, side = 0;
  double direction = 1;
  LayerSideInfo(sCaption, camera, side, direction);
  ComponentArray pool = CheckedComponents(arrComps);
  if (Ctx().IsStopProcess()) return;
  if (pool.empty() || !pool.front()) return;
  QString lastKey;
  int counter = 0;
  while (true) {
    ICaObject* plane = oBasePlane;
    double offset = 0;
    QString key;
    const ComponentArray group =
        EqualHeightComponents(Ctx().elements.ElemThickness, pool, offset, key, 99);
    if (Ctx().IsStopProcess()) return;
    if (group.empty() || !group.front()) return;
    // The body or key mark being grown: a group that fails is named and left as far as it got;
    // the next group follows.
    QString growing;
    try {
      QString name = NumberedName(sCaption, key, lastKey, counter, int(group.size()) - 1);
      growing = name;
      clsComponentPCB& first = *group.front();
      const double sign = first.SignSide;
      const bool isPad = first.IsCompPad();
      const bool isVia = first.IsViaPad();
      const bool withKey = !isPad && !isVia && first.WithKey(Ctx().settings.KeyedRefDesPrefixes);
      double height = first.HeightForExtrude();
      const double depth = first.HeightDown();
      QString color;
      if (isPad || isVia) {
        color = sColor;
        height = LayerValueByName(Ctx().elements.ElemThickness, sCaption);
      } else {
        color = BodyColor(Ctx().settings.ColorSchema, first, sColor);
        name += " " + key;
        if (offset > 0) name += OffsetText(offset);
        growing = name;
        if (offset != 0)
          plane = CreateOffsetPlane(oPartDoc, oBasePlane, FirstDoubleBlankSingle(name), offset);
        else if (sPlaceOn == QStringLiteral("1"))
          plane = oHeightPlane;
      }
      ICaSketch* sketch = nullptr;
      ICaFactory2D* factory = CreateSketch(oPartDoc, plane, sketch, name);
      if (Ctx().IsStopProcess()) return;
      bool drawn = true;
      for (size_t i = 0; i < group.size(); ++i) {
        ShowStatus(lblStatus, DrawingStatus(name, i, group.size()));
        drawn = DrawSimpleOutline(*group[i], factory, false, 0) && drawn;
        UpdatePartInWork(oPartDoc, factory);
        if (Ctx().IsStopProcess()) return;
      }
      sketch->CloseEdition();
      Must(oPartDoc->Part())->SetInWorkObject(sketch);
      if (Ctx().IsStopProcess()) return;
      ICaPrism* body = ExtrudeFeature(sketch, name, color, true, lblStatus, side, height, depth,
                                      isPad ? oHeightPlane : nullptr);
      const bool updated = UpdatePartInWork(oPartDoc, body);
      growing.clear();
      GrownWhole(name, body, updated, drawn);
      if (Ctx().IsStopProcess()) return;
      if (withKey) {
        const double keyDepth = Must(first.KeyPCB().get())->Height();
        const QString keyName =
            name + " " + (group.size() > 1 ? QStringLiteral("Ключи") : QStringLiteral("Ключ"));
        growing = keyName;
        ICaObject* keyPlane =
            CreateOffsetPlane(oPartDoc, plane, FirstBlankDoubled(keyName), sign * height);
        if (Ctx().IsStopProcess()) return;
        ICaSketch* keySketch = nullptr;
        ICaFactory2D* keyFactory = CreateSketch(oPartDoc, keyPlane, keySketch, keyName);
        if (Ctx().IsStopProcess()) return;
        bool keysDrawn = true;
        for (size_t i = 0; i < group.size(); ++i) {
          ShowStatus(lblStatus, DrawingStatus(keyName, i, group.size()));
          keysDrawn =
              DrawSimpleOutline(*Must(group[i]->KeyPCB().get()), keyFactory, false, 0) && keysDrawn;
          if (Ctx().IsStopProcess()) return;
        }
        keySketch->CloseEdition();
        Must(oPartDoc->Part())->SetInWorkObject(keySketch);
        ICaPrism* mark = ExtrudeFeature(keySketch, keyName, KeyMarkColor(color), false, lblStatus,
                                        InvertFlag(side), keyDepth, 0, nullptr);
        const bool keyUpdated = UpdatePartInWork(oPartDoc, mark);
        growing.clear();
        GrownWhole(keyName, mark, keyUpdated, keysDrawn);
      }
      if (Ctx().IsStopProcess()) return;
      SetStandardView(side == 0 ? 6 : 7);
    } catch (const std::exception&) {
      if (!growing.isEmpty()) GrownWhole(growing, nullptr, false, true);
    }
  }
}

void cls_CA::ExtrudeSimpleFeaturesByPiece(const ComponentArray& arrComps,
                                          ICaPartDocument*& oPartDoc, ICaObject*& oBasePlane,
                                          const QString& sCaption, const QString& sColor,
                                          const QString& sPlaceOn, ICaObject*& oHeightPlane,
                                          StatusLabel* lblStatus, double dValue) {
  try {
    int camera = 0, side = 0;
    double direction = 1;
    LayerSideInfo(sCaption, camera, side, direction);
    for (const ComponentPtr& item : arrComps) {
      if (IsSkippedComponent(item.get())) continue;
      ShowStatus(lblStatus, ComponentCaption(*item, sCaption + QStringLiteral("...")));
      ExtrudeSimpleFeature(item.get(), oPartDoc, oBasePlane, false, sCaption, side, lblStatus,
                           dValue, sPlaceOn, sColor, oHeightPlane);
      SetStandardView(camera);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSimpleFeaturesByPiece"), e);
  }
}

void cls_CA::ExtrudeSimpleFeature(clsComponentPCB* oComp, ICaPartDocument*& oPartDoc,
                                  ICaObject*& oBasePlane, bool bLibrary, const QString& sCaption,
                                  int nSide, StatusLabel* lblStatus, double dValue,
                                  const QString& sPlaceOn, const QString& sColor,
                                  ICaObject*& oHeightPlane) {
  try {
    if (!oComp) return;
    ICaObject* plane = oBasePlane;
    QString name = sCaption;
    const bool pad = dValue == 0;
    const bool isPad = oComp->IsCompPad();
    const bool isVia = oComp->IsViaPad();
    const bool withKey = oComp->WithKey(Ctx().settings.KeyedRefDesPrefixes);
    double height = oComp->HeightForExtrude();
    const double depth = oComp->HeightDown();
    const double offset = bLibrary ? 0 : oComp->Offset;
    EntityArray contour;
    if (bLibrary) {
      if (oComp->FromIDF() || oComp->FromEPCB()) contour = oComp->ContourLib();
    } else {
      contour = oComp->ContourPcb();
    }
    QString color;
    if (isPad || isVia) {
      color = sColor;
      height = LayerValueByName(Ctx().elements.ElemThickness, sCaption);
      name = PadBodyName(isPad, isVia, sCaption, oComp->RefDes, oComp->PinNumber, oComp->NetName,
                         oComp->ItemId);
    } else {
      color = BodyColor(Ctx().settings.ColorSchema, *oComp, sColor);
      if (!bLibrary) {
        name += " " + oComp->CompType;
        if (!oComp->RefDes.isEmpty()) name += " " + oComp->RefDes;
        if (offset != 0) {
          name += OffsetText(offset);
          plane = CreateOffsetPlane(oPartDoc, oBasePlane, FirstDoubleBlankSingle(name), offset);
        } else if (sPlaceOn == QStringLiteral("1") && oHeightPlane) {
          plane = oHeightPlane;
        }
      }
    }
    // A model's body is said by the model it is made for.
    QString ofModel;
    if (bLibrary) {
      QString partNumber, naim, modelId;
      ofModel = QStringLiteral(" модели ") + ModelDescription(*oComp, partNumber, naim, modelId);
    }
    if (!isPad && !isVia && oComp->FromIDF() && !IsEmptyEntityArray(contour)) {
      // The contour grows from the base plane to the top of the body: its offset plus its
      // height, as the Inventor link grows it.
      ICaObject* base = oBasePlane;
      ICaObject* top = nullptr;
      const ICaPrism* grown = ExtrudeOutline(contour, oPartDoc, base, top, name, color, lblStatus,
                                             true, oComp->SignSide * (offset + height));
      if (!Ctx().IsStopProcess() && !grown) GrownWhole(name + ofModel, nullptr, false, true);
      return;
    }
    ICaSketch* sketch = nullptr;
    ICaFactory2D* factory = CreateSketch(oPartDoc, plane, sketch, name);
    if (Ctx().IsStopProcess()) return;
    const bool drawn = DrawSimpleOutline(*oComp, factory, bLibrary, dValue);
    sketch->CloseEdition();
    Must(oPartDoc->Part())->SetInWorkObject(sketch);
    if (Ctx().IsStopProcess()) return;
    ICaPrism* body = ExtrudeFeature(sketch, name, color, pad, lblStatus, nSide, height, depth,
                                    isPad ? oHeightPlane : nullptr);
    const bool updated = UpdatePartInWork(oPartDoc, body);
    GrownWhole(name + ofModel, body, updated, drawn);
    if (Ctx().IsStopProcess()) return;
    // The key mark belongs to a component's body, as in the by-layer bodies and the other links;
    // pads carry their component's designator but no key.
    if (isPad || isVia || !withKey) return;
    const int keySide = InvertFlag(nSide);
    const QString keyName = name + " " + QStringLiteral("Ключ");
    // The top face of the body: above its plane on the top side, below it on the bottom side.
    const double top = nSide == 0 ? height : -height;
    ICaObject* keyPlane = CreateOffsetPlane(oPartDoc, plane, FirstBlankDoubled(keyName), top);
    if (Ctx().IsStopProcess()) return;
    ICaSketch* keySketch = nullptr;
    ICaFactory2D* keyFactory = CreateSketch(oPartDoc, keyPlane, keySketch, keyName);
    if (Ctx().IsStopProcess()) return;
    ComponentPtr keyItem = oComp->KeyPCB();
    const double keyDepth = Must(keyItem.get())->Height();
    const bool keyDrawn = DrawSimpleOutline(*keyItem, keyFactory, bLibrary, 0);
    keySketch->CloseEdition();
    Must(oPartDoc->Part())->SetInWorkObject(keySketch);
    if (Ctx().IsStopProcess()) return;
    ICaPrism* mark = ExtrudeFeature(keySketch, keyName, KeyMarkColor(color), false, lblStatus,
                                    keySide, keyDepth, 0, nullptr);
    if (!mark)
      mark = ExtrudeFeature(keySketch, keyName, KeyMarkColor(color), true, lblStatus,
                            InvertFlag(keySide), keyDepth, 0, nullptr);
    const bool keyUpdated = UpdatePartInWork(oPartDoc, mark);
    GrownWhole(keyName + ofModel, mark, keyUpdated, keyDrawn);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSimpleFeature"), e);
  }
}

bool cls_CA::DrawSimpleOutline(clsComponentPCB& oComp, ICaFactory2D* oFactory, bool bLibrary,
                               double /*dValue*/) {
  const ComponentExtrudeOutline g = ComponentExtrudeGeometry(oComp, bLibrary, 1.0);
  auto* sketch = Must(dynamic_cast<ICaSketch*>(Must(oFactory)->Parent()));
  ICaConstraints* constraints = sketch->Constraints();
  if (g.IsRound) return oFactory->CreateClosedCircle(g.Xc, g.Yc, g.Radius) != nullptr;
  double x[4], y[4];
  if (g.Rotation != 0) {
    const double cx[4] = {g.P1x, g.P2x, g.P3x, g.P4x}, cy[4] = {g.P1y, g.P2y, g.P3y, g.P4y};
    std::copy(cx, cx + 4, x);
    std::copy(cy, cy + 4, y);
  } else {
    const double rx[4] = {g.P1x, g.P3x, g.P3x, g.P1x}, ry[4] = {g.P1y, g.P1y, g.P3y, g.P3y};
    std::copy(rx, rx + 4, x);
    std::copy(ry, ry + 4, y);
  }
  ICaLine2D* lines[4];
  bool whole = true;
  for (int i = 0; i < 4; ++i) {
    lines[i] = oFactory->CreateLine(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
    whole = lines[i] && whole;
  }
  for (int i = 0; i < 4; ++i) ConstraintTwoPoins(constraints, lines[i], lines[(i + 1) % 4]);
  return whole;
}
