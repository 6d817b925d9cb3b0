// The CATIA link's holes and plating: groups of equal holes pocketed from one named plane of a
// part up to another, and the plating of the holes grown between the same planes as rings, or as
// discs where the plating fills the hole.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/hole_groups.h"
#include "mcad/holes_per_element.h"
#include "mcad/mcad_names.h"
#include "model/hole_sorts.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"

namespace {

// Holes of one diameter pocketed or plated by one feature.
constexpr int kGroupSize = 100;

}  // namespace

ICaObject* cls_CA::PlaneByName(ICaPartDocument* oPartDoc, const QString& sName) {
  ICaBody* body = Must(Must(Must(Must(oPartDoc)->Part())->Bodies())->Item(1));
  return Must(Must(body->HybridShapes())->Item(sName));
}

void cls_CA::CreateHoles(ICaPartDocument*& oPartDoc, const ElementSwitches& bElemExtr,
                         const std::array<QString, kElementCount>& sArrColor,
                         const QString& sPlane1, const QString& sPlane2, StatusLabel* lblStatus,
                         bool bCPads, bool bVPads, bool bWires, bool bPours, bool bPolys,
                         bool bBlindOnly) {
  try {
    if (!oPartDoc) return;
    if (!bElemExtr[Elem::PinHoles] && !bElemExtr[Elem::ViaHoles] && !bElemExtr[Elem::MountHoles])
      return;
    oPartDoc->Activate();
    int camera = 0, side = 0;
    double direction = 0;
    LayerSideInfo(sPlane1, camera, side, direction);
    SetStandardView(camera);
    HoleTable pin, via, mount;
    HolesForSelection(Ctx().board, bElemExtr, bCPads, bVPads, bWires, bPours, bPolys, sPlane1, pin,
                      via, mount);
    DrillHoleClasses(Ctx(), bElemExtr, pin, via, mount, bBlindOnly, lblStatus,
                     [&](const HoleTable& holes, int element, bool blind) {
                       ExtrudeHoles(holes, oPartDoc, sArrColor[size_t(element)], sPlane1, sPlane2,
                                    lblStatus, blind);
                     });
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateHoles"), e);
  }
}

void cls_CA::ExtrudeHoles(const HoleTable& arrHoles, ICaPartDocument*& oPartDoc,
                          const QString& sColor, const QString& sPlane1, const QString& sPlane2,
                          StatusLabel* lblStatus, bool bBlind) {
  ExtrudeHoleGroups(QStringLiteral("ExtrudeHoles"), arrHoles, oPartDoc, sPlane1, sPlane2, sColor,
                    lblStatus, bBlind, 0);
}

void cls_CA::ExtrudeHoleGroups(const QString& sProcedure, const HoleTable& arrHoles,
                               ICaPartDocument*& oPartDoc, const QString& sPlane1,
                               const QString& sPlane2, const QString& sColor,
                               StatusLabel* lblStatus, bool bBlind, double dPlating) {
  try {
    if (!oPartDoc || NoHoles(arrHoles)) return;
    ICaObject* p1 = PlaneByName(oPartDoc, sPlane1);
    ICaObject* p2 = PlaneByName(oPartDoc, sPlane2);
    const QString plating = QStringLiteral("Металлизация ") +
                            FormatNumberLocal(QString::number(dPlating * 1000, 'g', 12)) +
                            QStringLiteral(" мкм");
    HoleGroups groups(arrHoles, kGroupSize - 1, bBlind);
    HoleGroup group;
    while (groups.Next(group)) {
      const double radius = group.radius;
      double inner = 0;
      const QString caption = dPlating > 0
                                  ? PlatedCaption(group.caption, plating, radius, dPlating, inner)
                                  : group.caption;
      const QString name = groups.Numbered(caption, QString::number(radius), group.last);
      ICaSketch* sketch = nullptr;
      ICaFactory2D* factory = CreateSketch(oPartDoc, p1, sketch, name);
      if (Ctx().IsStopProcess()) return;
      // Every hole's circle (and the plating's inner one): a hole CATIA drew none for is missing.
      bool whole = true;
      const bool drawn = DrawHoleGroup(group.rows, name, lblStatus, [&](const HoleRow& row, int) {
        const double x = StrToDouble(row[HoleField::X]);
        const double y = StrToDouble(row[HoleField::Y]);
        whole = factory->CreateClosedCircle(x, y, radius) && whole;
        if (inner > 0) whole = factory->CreateClosedCircle(x, y, inner) && whole;
        return !Ctx().IsStopProcess();
      });
      if (!drawn) return;
      sketch->CloseEdition();
      Must(oPartDoc->Part())->SetInWorkObject(sketch);
      ICaPrism* feature =
          ExtrudeFeature(sketch, name, sColor, dPlating > 0, lblStatus, 0, 0, 0, p2);
      const bool updated = feature && UpdatePartInWork(oPartDoc, feature);
      GrownWhole(name, feature, updated, whole);
      if (Ctx().IsStopProcess()) return;
    }
    ShowStatus(lblStatus, QString());
  } catch (const std::exception& e) {
    ReportError(sProcedure, e);
  }
}

void cls_CA::MetallizeHoles(ICaPartDocument*& oDoc, const QString& sPlane1, const QString& sPlane2,
                            const std::array<QString, kElementCount>& sArrColor,
                            StatusLabel* lblStatus) {
  if (oDoc) IgnoreError([&] { oDoc->Activate(); });
  IgnoreError([&] { SetStandardView(6); });
  PlateHoleClasses(Ctx(), lblStatus, [&](const PlatingClass& k, double thickness) {
    ExtrudeHolesMetall(*k.holes, oDoc, sPlane1, sPlane2, sArrColor[size_t(k.colorElement)],
                       thickness, lblStatus);
  });
}

void cls_CA::ExtrudeHolesMetall(const HoleTable& arrHoles, ICaPartDocument*& oDoc,
                                const QString& sPlane1, const QString& sPlane2,
                                const QString& sColor, double dThick, StatusLabel* lblStatus) {
  ExtrudeHoleGroups(QStringLiteral("ExtrudeHolesMetall"), arrHoles, oDoc, sPlane1, sPlane2, sColor,
                    lblStatus, false, dThick);
}
