// The CATIA link's strips: tracks, silkscreen lines and drawn polygon outlines, grown up to the
// layer's height plane, up to 50 disjoint strips per sketch and pad, or one pad per strip.
//
// A strip is sketched as its closed outline (SlotLAC: two sides and two ends), so that the pad
// has the strip's width; CATIA pads no open centre line.

#include <exception>

#include "mcad/body_batches.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/element_captions.h"
#include "mcad/mcad_names.h"
#include "model/board_model.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

// The strip's outline without its empty places (a ring's outline has only its circles).
EntityArray StripOutline(clsEntity& strip) {
  EntityArray outline;
  for (const EntityPtr& e : strip.SlotLAC())
    if (e) outline.push_back(e);
  return outline;
}

}  // namespace

void cls_CA::CreateWires(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                         ICaObject*& oBasePlane, const QString& sPlaneName, const QString& sCaption,
                         const QString& sMode, const QString& sColor, int nSide,
                         const ComponentArray& arrComps, StatusLabel* lblStatus) {
  int camera = 0, side = 0;
  double direction = 0;
  LayerSideInfo(sCaption, camera, side, direction);
  SetStandardView(camera);
  ICaObject* heightPlane =
      CreateOffsetPlane(oPartDoc, oBasePlane, sPlaneName,
                        LayerValueByName(Ctx().elements.ElemThickness, sCaption) * direction);
  if (sMode == QStringLiteral("1")) {
    QString caption = sCaption;
    caption.replace(QStringLiteral("проводники"), QStringLiteral("проводник"), Qt::CaseInsensitive);
    CreateSlotsByPiece(arrEntities, oPartDoc, oBasePlane, heightPlane, caption, sColor, nSide,
                       arrComps, lblStatus);
  } else if (sMode == QStringLiteral("0")) {
    ExtrudeSlotsByLayer(arrEntities, oPartDoc, oBasePlane, heightPlane, sCaption, sColor, nSide,
                        arrComps, lblStatus);
  }
  SetStandardView(1);
}

void cls_CA::ExtrudeSlotsByLayer(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                                 ICaObject* oBasePlane, ICaObject* oHeightPlane,
                                 const QString& sCaption, const QString& sColor, int nSide,
                                 const ComponentArray& arrComps, StatusLabel* lblStatus) {
  try {
    int camera = 0, side = 0;
    double direction = 0;
    LayerSideInfo(sCaption, camera, side, direction);
    SetStandardView(camera);
    // A working copy: the groups are taken out of it, the board's arrays stay as they are.
    EntityArray pool = EntitiesForSlots(Ctx(), arrEntities, arrComps);
    QString lastKey;
    int counter = 0;
    while (true) {
      int last = 0;
      const EntityArray group = DisjointEntities(pool, last, 49);
      if (IsEmptyEntityArray(group)) return;
      const QString name = NumberedName(sCaption, QString(), lastKey, counter, last);
      ShowStatus(lblStatus, name);
      ICaSketch* sketch = nullptr;
      ICaFactory2D* factory = CreateSketch(oPartDoc, oBasePlane, sketch, name);
      if (Ctx().IsStopProcess()) return;
      const bool drawn = DrawSlots(group, factory, lblStatus);
      if (Ctx().IsStopProcess()) return;
      sketch->CloseEdition();
      Must(oPartDoc->Part())->SetInWorkObject(sketch);
      // A group always has a strip to draw: a sketch that holds none lost the group's strips.
      if (sketch->GeometricElementsCount() == 0) {
        GrownWhole(name, nullptr, false, drawn);
        continue;
      }
      ICaPrism* feature =
          ExtrudeFeature(sketch, name, sColor, true, lblStatus, nSide, 0, 0, oHeightPlane);
      const bool updated = UpdatePartInWork(oPartDoc, feature);
      GrownWhole(name, feature, updated, drawn);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSlotsByLayer"), e);
  }
}

bool cls_CA::DrawSlots(const EntityArray& arrGroup, ICaFactory2D* oFactory,
                       StatusLabel* lblStatus) {
  const QString prefix = lblStatus ? lblStatus->Text() : QString();
  const int n = UBoundEntities(arrGroup);
  bool whole = true;
  for (int i = 0; i <= n; ++i) {
    clsEntity* e = arrGroup[size_t(i)].get();
    if (!e || e->IsText() || !e->Checked) continue;
    ShowStatus(lblStatus, prefix + QStringLiteral(" (рисование)... ") + QString::number(i + 1) +
                              "/" + QString::number(n + 1));
    // A strip of no length has no outline to draw: the group is not grown whole.
    const EntityArray outline = StripOutline(*e);
    whole = !outline.empty() && DrawOutlines(oFactory, outline) && whole;
    if (Ctx().IsStopProcess()) return whole;
  }
  return whole;
}

void cls_CA::CreateSlotsByPiece(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                                ICaObject* oBasePlane, ICaObject* oHeightPlane,
                                const QString& sCaption, const QString& sColor, int nSide,
                                const ComponentArray& arrComps, StatusLabel* lblStatus) {
  try {
    if (sColor.isEmpty()) return;
    if (Ctx().IsStopProcess()) return;
    const QString kept = lblStatus ? lblStatus->Text() : QString();
    ExtrudeSlotsByPiece(arrEntities, oPartDoc, oBasePlane, oHeightPlane, sCaption, sColor, nSide,
                        lblStatus);
    if (Ctx().IsStopProcess()) return;
    ShowStatus(lblStatus, kept);
    for (const ComponentPtr& c : arrComps) {
      if (!c || !c->Checked) continue;
      ExtrudeSlotsByPiece(c->SilkLAC(), oPartDoc, oBasePlane, oHeightPlane,
                          sCaption + " " + c->RefDes + " ", sColor, nSide, lblStatus);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateSlotsByPiece"), e);
  }
}

void cls_CA::ExtrudeSlotsByPiece(const EntityArray& arrEntities, ICaPartDocument*& oPartDoc,
                                 ICaObject* oBasePlane, ICaObject* oHeightPlane,
                                 const QString& sName, const QString& sColor, int nSide,
                                 StatusLabel* lblStatus) {
  try {
    for (size_t i = 0; i < arrEntities.size(); ++i) {
      if (Ctx().IsStopProcessInLoop()) return;
      clsEntity* e = arrEntities[i].get();
      if (!EntityIntersectsPour(Ctx().board, e, 0)) continue;
      const QString label = sName + " " + QString::number(i + 1);
      ShowStatus(lblStatus, label + QStringLiteral("..."));
      ICaSketch* sketch = nullptr;
      ICaFactory2D* factory = CreateSketch(oPartDoc, oBasePlane, sketch, label);
      if (Ctx().IsStopProcess()) return;
      const bool drawn = DrawOutlines(factory, StripOutline(*e));
      if (sketch->GeometricElementsCount() > 0) {
        sketch->CloseEdition();
        Must(oPartDoc->Part())->SetInWorkObject(sketch);
        ICaPrism* feature =
            ExtrudeFeature(sketch, label, sColor, true, lblStatus, nSide, 0, 0, oHeightPlane);
        const bool updated = UpdatePartInWork(oPartDoc, feature);
        GrownWhole(label, feature, updated, drawn);
      } else {
        // Every strip draws something: an empty sketch lost its strip.
        GrownWhole(label, nullptr, false, drawn);
      }
      SetStandardView(nSide == 0 ? 6 : 7);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeSlotsByPiece"), e);
  }
}
