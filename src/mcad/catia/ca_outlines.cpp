// The CATIA link's sketched contours grown into pads and pockets: the extrusion of a sketch and
// the part update after it, closed contours drawn with their ends joined, one contour grown
// between two planes, and a layer of pours, polygons or mask windows.

#include <exception>
#include <vector>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/element_captions.h"
#include "mcad/status_texts.h"
#include "model/outline_crossing.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"

namespace {

// Places of an entity in its closed contour (EntityLoopPosition).
constexpr int kLoopFirst = 4;
constexpr int kLoopInside = 2;
constexpr int kLoopLast = 3;

constexpr int kTopMask = 11;
constexpr int kBottomMask = 12;

// The polygon's drawn outline as tracks of the outline's width: copies of its contour, the
// board's own entities left as they are.
EntityArray BorderStrips(const EntityArray& contour, double width) {
  EntityArray strips;
  strips.reserve(contour.size());
  for (const EntityPtr& e : contour) {
    if (!e) {
      strips.push_back(nullptr);
      continue;
    }
    strips.push_back(std::make_shared<clsEntity>(*e));
    strips.back()->SetLineWidth(width);
  }
  return strips;
}

}  // namespace

ICaPrism* cls_CA::ExtrudeFeature(ICaSketch*& oSketch, const QString& sName, const QString& sColor,
                                 bool bPad, StatusLabel* lblStatus, int nOrientation,
                                 double dLength1, double dLength2, ICaObject* oLimitPlane) {
  ShowStatus(lblStatus, sName + QStringLiteral(" (выращивание)..."));
  // The part that owns the sketch: sketches, body, bodies, part.
  ICaObject* body = nullptr;
  ICaPart* part = nullptr;
  IgnoreError([&] {
    ICaObject* sketches = Must(Must(oSketch)->Parent());
    body = Must(sketches->Parent());
    part = dynamic_cast<ICaPart*>(Must(body->Parent())->Parent());
  });
  ICaPrism* feature = nullptr;
  IgnoreError([&] {
    ICaReference* empty = Must(part)->CreateReferenceFromName(QString());
    ICaShapeFactory* factory = Must(part->ShapeFactory());
    feature = bPad ? factory->AddNewPadFromRef(empty, dLength1)
                   : factory->AddNewPocketFromRef(empty, dLength1);
  });
  if (!feature) return nullptr;
  IgnoreError([&] { feature->SetDirectionOrientation(nOrientation); });
  IgnoreError([&] { feature->SetProfileElement(Must(part)->CreateReferenceFromObject(oSketch)); });
  if (!oLimitPlane) {
    IgnoreError([&] { Must(feature->FirstLimit())->SetLimitMode(CaLimitMode::Offset); });
    IgnoreError([&] { Must(feature->SecondLimit())->SetLimitMode(CaLimitMode::Offset); });
    IgnoreError([&] { Must(Must(feature->SecondLimit())->Dimension())->SetValue(dLength2); });
  } else {
    IgnoreError([&] { Must(feature->FirstLimit())->SetLimitMode(CaLimitMode::UpToPlane); });
    IgnoreError([&] {
      auto* b = Must(dynamic_cast<ICaBody*>(body));
      ICaHybridShape* plane = Must(b->HybridShapes())->Item(oLimitPlane->Name());
      Must(feature->FirstLimit())->SetLimitingElement(Must(part)->CreateReferenceFromObject(plane));
    });
  }
  IgnoreError([&] { feature->SetName(sName); });
  SetColor(feature, sColor);
  return feature;
}

bool cls_CA::UpdatePartInWork(ICaPartDocument*& oPartDoc, ICaObject* oFeature) {
  ICaPart* part = nullptr;
  try {
    part = Must(Must(oPartDoc)->Part());
    part->Update();
    return true;
  } catch (const std::exception&) {
  }
  // The feature that broke the update is left out, so that the part builds without it and the
  // next feature can follow.
  IgnoreError([&] { Must(part)->Inactivate(oFeature); });
  IgnoreError([&] { Must(part)->Update(); });
  return false;
}

bool cls_CA::GrownWhole(const QString& sName, const ICaPrism* feature, bool updated,
                        bool drawnWhole) {
  if (!feature || !updated) {
    // The user's stop ends an update of a large profile inside CATIA: no failure to tell.
    if (Ctx().app.bStopProcess) return false;
    MsgFailure(QStringLiteral("Не могу выдавить ") + sName + QStringLiteral("."));
    return false;
  }
  if (!drawnWhole) {
    MsgFailure(QStringLiteral("Эскиз ") + sName + QStringLiteral(" нарисован не полностью."));
    return false;
  }
  return true;
}

bool cls_CA::DrawOutlines(ICaFactory2D* oFactory, const EntityArray& arrEntities) {
  bool whole = true;
  try {
    const int n = int(arrEntities.size());
    QVector<ICaCurve2D*> slot(n, nullptr);
    if (!oFactory) throw AutomationError("Object variable not set");
    auto* sketch = dynamic_cast<ICaSketch*>(oFactory->Parent());
    if (!sketch) throw AutomationError("Object variable not set");
    ICaConstraints* constraints = Must(sketch->Constraints());
    int loopStart = 0;
    for (int i = 0; i < n; ++i) {
      clsEntity* e = arrEntities[size_t(i)].get();
      if (!e || !e->Checked) continue;
      double as = e->As_rad, ae = e->Ae_rad;
      if (as >= TwoPi) as -= TwoPi;
      if (ae >= TwoPi) ae -= TwoPi;
      if (e->IsText()) {
        // A text draws nothing: its place stays empty and its neighbours are not joined across it.
      } else if (e->IsCircle()) {
        // A circle is a contour of its own.
        whole = oFactory->CreateClosedCircle(e->Xc, e->Yc, e->Rc) && whole;
        if (Ctx().IsStopProcess()) return whole;
        continue;
      } else if (e->IsArc()) {
        if (ae < as) ae += TwoPi;
        slot[i] = oFactory->CreateCircle(e->Xc, e->Yc, e->Rc, as, ae);
        whole = slot[i] && whole;
      } else if (e->IsLine()) {
        slot[i] = oFactory->CreateLine(e->Xs, e->Ys, e->Xe, e->Ye);
        whole = slot[i] && whole;
      }
      switch (EntityLoopPosition(arrEntities, i, i)) {
        case kLoopFirst:
          loopStart = i;
          break;
        case kLoopInside:
          if (i > 0) ConstraintTwoPoins(constraints, slot[i - 1], slot[i]);
          break;
        case kLoopLast:
          if (i > 0) ConstraintTwoPoins(constraints, slot[i - 1], slot[i]);
          ConstraintTwoPoins(constraints, slot[i], slot[loopStart]);
          break;
        default:
          break;
      }
      if (Ctx().IsStopProcess()) return whole;
    }
    return whole;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("DrawOutlines"), e);
    return false;
  }
}

ICaPrism* cls_CA::ExtrudeOutline(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                                 ICaObject*& oBasePlane, ICaObject*& oHeightPlane,
                                 const QString& sName, const QString& sColor,
                                 StatusLabel* lblStatus, bool bPad, double dHeight) {
  try {
    if (!oHeightPlane)
      oHeightPlane = CreateOffsetPlane(oPartDoc, oBasePlane,
                                       QStringLiteral("Плоскость высоты ") + sName, dHeight);
    ICaSketch* sketch = nullptr;
    ICaFactory2D* factory = CreateSketch(oPartDoc, oBasePlane, sketch, sName);
    const bool drawn = DrawOutlines(factory, arrEntities);
    sketch->CloseEdition();
    Must(oPartDoc->Part())->SetInWorkObject(sketch);
    if (Ctx().IsStopProcess()) return nullptr;
    ICaPrism* feature =
        ExtrudeFeature(sketch, sName, sColor, bPad, lblStatus, 0, 0, 0, oHeightPlane);
    // A feature CATIA could not build is no feature: the caller reports a missing substrate,
    // mask or polygon instead of going on as if it stood there.
    if (!UpdatePartInWork(oPartDoc, feature) || !feature) return nullptr;
    // One that stands without a piece of its contour (a cut-out the sketch lost) is said here.
    GrownWhole(sName, feature, true, drawn);
    return feature;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeOutline"), e);
    return nullptr;
  }
}

void cls_CA::CreatePolygons(const PolygonArray& arrPolygons, ICaPartDocument*& oPartDoc,
                            ICaObject* oBasePlane, const QString& sPlaneName,
                            const QString& sCaption, const QString& sColor, bool bPad,
                            StatusLabel* lblStatus) {
  try {
    int camera = 0, side = 0;
    double direction = 0;
    LayerSideInfo(sCaption, camera, side, direction);
    SetStandardView(camera);
    QString caption = sCaption;
    caption.replace(QStringLiteral("заливки"), QStringLiteral("заливка"), Qt::CaseInsensitive);
    caption.replace(QStringLiteral("полигоны"), QStringLiteral("полигон"), Qt::CaseInsensitive);
    // Mask windows go through the whole mask of their side.
    double thickness = LayerValueByName(Ctx().elements.ElemThickness, caption);
    if (caption.contains(QStringLiteral("окно"), Qt::CaseInsensitive))
      thickness = StrToDouble(
          Ctx().elements.ElemThickness[1][size_t(IsTopText(caption) ? kTopMask : kBottomMask)]);
    ICaObject* heightPlane =
        CreateOffsetPlane(oPartDoc, oBasePlane, sPlaneName, thickness * direction);
    int cutCount = 0;
    for (size_t k = 0; k < arrPolygons.size(); ++k) {
      if (Ctx().IsStopProcessInLoop()) return;
      EntityArray contour;
      if (!PolygonIntersectsPour(Ctx().board, arrPolygons[k].get(), contour, 0)) continue;
      QString name;
      bool pad = bPad;
      if (arrPolygons[k]->IsCoutout) {
        name = caption + QStringLiteral(" вырез ") + QString::number(++cutCount);
        pad = false;
      } else {
        name = caption + " " + QString::number(k + 1);
        if (arrPolygons[k]->LineWidth > 0) {
          name += QStringLiteral(" линия");
          CreateSlotsByPiece(BorderStrips(contour, arrPolygons[k]->LineWidth), oPartDoc, oBasePlane,
                             heightPlane, name, sColor, side, {}, lblStatus);
          if (Ctx().IsStopProcess()) return;
        }
      }
      // A pour whose outline touches itself at a vertex is grown as the loops it is made of.
      const std::vector<EntityArray> loops = LoopsOfTouchingContour(contour);
      for (size_t n = 0; n < loops.size(); ++n) {
        const QString loopName = LoopFeatureName(name, n);
        ICaObject* base = oBasePlane;
        const ICaPrism* grown = ExtrudeOutline(loops[n], oPartDoc, base, heightPlane, loopName,
                                               sColor, lblStatus, pad, 0);
        if (Ctx().IsStopProcess()) return;
        if (!grown) GrownWhole(loopName, nullptr, false, true);
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreatePolygons"), e);
  }
}
