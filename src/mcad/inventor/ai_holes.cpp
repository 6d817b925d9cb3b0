// The Inventor link's holes and plating: groups of equal holes drilled as hole features from one
// named work plane to another (hole by hole when a group is refused), and the plating of the
// holes grown as rings or plugs from the Top pad plane to the Bottom one.

#include <QPointF>
#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/hole_groups.h"
#include "mcad/holes_per_element.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_names.h"
#include "mcad/status_texts.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

// Highest row index of one group: 100 holes.
constexpr int kGroupLast = 99;

QPointF HoleCentre_cm(const HoleRow& row) {
  return QPointF(StrToDouble(row[HoleField::X]), StrToDouble(row[HoleField::Y])) * 0.1;
}

IAiWorkPlane* PlaneByName(IAiComponentDefinition* definition, const QString& name) {
  IAiWorkPlane* plane = nullptr;
  IgnoreError([&] { plane = Must(Must(definition).WorkPlanes()).ItemByName(name); });
  return plane;
}

}  // namespace

void cls_AI::CreateHoles(IAiDocument*& part, const ElementSwitches& bElemExtr,
                         const std::array<QString, kElementCount>& sArrColor,
                         const QString& sketchPlaneName, const QString& toPlaneName,
                         StatusLabel* label, bool bPads, bool bVias, bool bTracks, bool bPours,
                         bool bPolygons, bool bBlindVias) {
  try {
    if (!bElemExtr[Elem::PinHoles] && !bElemExtr[Elem::ViaHoles] && !bElemExtr[Elem::MountHoles])
      return;
    long view = AiValue::kFrontView;
    long direction = AiValue::kPositiveExtent;
    double sign = 0;
    ExtentForElement(sketchPlaneName, view, direction, sign);
    SetViewOrientation(part, view);
    HoleTable pin, via, mount;
    HolesForSelection(Ctx().board, bElemExtr, bPads, bVias, bTracks, bPours, bPolygons,
                      sketchPlaneName, pin, via, mount);
    // A blind via goes into the via pads of its own side only, whatever pads of the other side
    // stand over it.
    if (bBlindVias) {
      const QString side =
          IsTopText(sketchPlaneName) ? QStringLiteral("Top") : QStringLiteral("Bottom");
      std::erase_if(via, [&](const HoleRow& row) {
        return !row[HoleField::Side].isEmpty() &&
               row[HoleField::Side].compare(side, Qt::CaseInsensitive) != 0;
      });
    }
    DrillHoleClasses(Ctx(), bElemExtr, pin, via, mount, bBlindVias, label,
                     [&](const HoleTable& table, int element, bool blind) {
                       ExtrudeHoles(table, part, sArrColor[size_t(element)], sketchPlaneName,
                                    toPlaneName, label, blind);
                     });
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateHoles"), e);
  }
}

void cls_AI::ExtrudeHoles(const HoleTable& holes, IAiDocument*& part, const QString& colour,
                          const QString& sketchPlaneName, const QString& toPlaneName,
                          StatusLabel* label, bool bBlind) {
  try {
    if (!part || NoHoles(holes)) return;
    IAiComponentDefinition* definition = part->ComponentDefinition();
    IAiWorkPlane* sketchPlane = PlaneByName(definition, sketchPlaneName);
    IAiWorkPlane* toPlane = PlaneByName(definition, toPlaneName);
    HoleGroups groups(holes, kGroupLast, bBlind);
    HoleGroup group;
    while (groups.Next(group)) {
      const double diameter = group.radius * 2 * 0.1;
      const QString& caption = group.caption;
      const QString name = groups.Numbered(caption, NumText(diameter), group.last);
      // Without the planes it goes from and to no hole is drilled: each group is named.
      if (!sketchPlane || !toPlane) {
        NotMade(QStringLiteral("Не могу просверлить \"") + name + QLatin1Char('"'));
        continue;
      }
      const QString styleName = caption.contains(QStringLiteral("перех."))
                                    ? QStringLiteral("Перех. отв. ПП")
                                    : QStringLiteral("Отв. ПП");
      const auto finish = [&](IAiFeature* feature, const QString& featureName) {
        feature->SetName(featureName);
        if (IAiRenderStyle* style = ApplyRenderStyle(part, 0, styleName, colour))
          feature->SetRenderStyle(AiValue::kRenderStyleSource, style);
      };
      IAiSketch* sketch = CreateSketch(sketchPlane, name, false);
      QVector<IAiSketchPoint*> points;
      DrawHoleGroup(group.rows, name, label, [&](const HoleRow& row, int) {
        points << Must(sketch).AddPoint(HoleCentre_cm(row));
        return true;
      });
      if (Ctx().IsStopProcess()) return;
      ShowStatus(label, name + QStringLiteral(" (выращивание)..."));
      IAiFeature* feature = nullptr;
      IgnoreError([&] {
        feature = Must(definition->HoleFeatures())
                      .AddDrilledByToFaceExtent(points, diameter, toPlane, true);
      });
      if (feature) {
        finish(feature, name);
      } else {
        // The group refused: each hole drilled by itself; one that fails by itself too is left
        // out and named.
        IgnoreError([&] { Must(sketch).Delete(); });
        for (const HoleRow& row : group.rows) {
          const QString single = caption + QStringLiteral(" id ") + row[HoleField::ItemId];
          IAiFeature* hole = nullptr;
          IgnoreError([&] {
            IAiSketch* own = CreateSketch(sketchPlane, single, false);
            const QVector<IAiSketchPoint*> one{&Must(Must(own).AddPoint(HoleCentre_cm(row)))};
            hole = Must(definition->HoleFeatures())
                       .AddDrilledByToFaceExtent(one, diameter, toPlane, true);
          });
          if (hole)
            finish(hole, single);
          else
            NotMade(QStringLiteral("Не могу просверлить \"") + single + QLatin1Char('"'));
          if (Ctx().IsStopProcess()) return;
        }
      }
      if (Ctx().IsStopProcess()) return;
    }
    ShowStatus(label, QString());
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeHoles"), e);
  }
}

void cls_AI::CreateHolesMetall(IAiDocument*& document, const QString& sketchPlaneName,
                               const QString& toPlaneName,
                               const std::array<QString, kElementCount>& sArrColor,
                               StatusLabel* label) {
  try {
    SetViewOrientation(document, AiValue::kFrontView);
    IAiComponentDefinition* definition = nullptr;
    IgnoreError([&] { definition = Must(document).ComponentDefinition(); });
    IAiWorkPlane* sketchPlane = PlaneByName(definition, sketchPlaneName);
    IAiWorkPlane* toPlane = PlaneByName(definition, toPlaneName);
    // The plating takes the colour of the pads or tracks, not of the holes.
    PlateHoleClasses(Ctx(), label, [&](const PlatingClass& k, double thickness) {
      ExtrudeHolesMetall(*k.holes, document, sketchPlane, toPlane,
                         sArrColor[size_t(k.colorElement)], thickness, label);
    });
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateHolesMetall"), e);
  }
}

void cls_AI::ExtrudeHolesMetall(const HoleTable& holes, IAiDocument*& document,
                                IAiWorkPlane*& sketchPlane, IAiWorkPlane*& toPlane,
                                const QString& colour, double thickness_mm, StatusLabel* label) {
  try {
    if (!document || NoHoles(holes)) return;
    const QString plating =
        QStringLiteral("Металлизация ") + NumText(thickness_mm * 1000) + QStringLiteral(" мкм");
    HoleGroups groups(holes, kGroupLast, false);
    HoleGroup group;
    while (groups.Next(group)) {
      double inner = 0;
      const QString base = PlatedCaption(group.caption, plating, group.radius, thickness_mm, inner);
      const double outer_cm = group.radius * 0.1;
      const double inner_cm = inner * 0.1;
      const QString name = groups.Numbered(base, NumText(group.radius), group.last);
      // Without its planes the plating has nowhere to grow: each group is named.
      if (!sketchPlane || !toPlane) {
        NotMade(QStringLiteral("Не могу выдавить \"") + name + QLatin1Char('"'));
        continue;
      }
      IAiSketch* sketch = CreateSketch(sketchPlane, name, false);
      // A ring Inventor did not draw leaves a hole unplated, or plugged where only its inner
      // circle is missing.
      bool whole = true;
      const bool drawn = DrawHoleGroup(group.rows, name, label, [&](const HoleRow& row, int) {
        const QPointF centre = HoleCentre_cm(row);
        bool ring = false;
        IgnoreError([&] {
          ring = Must(sketch).AddCircleByCenterRadius(centre, outer_cm) &&
                 (!(inner_cm > 0) || sketch->AddCircleByCenterRadius(centre, inner_cm));
        });
        whole = whole && ring;
        return !Ctx().IsStopProcess();
      });
      if (!drawn) return;
      ShowStatus(label, name + QStringLiteral(" (выращивание)..."));
      if (ExtrudeFeature(sketch, name, colour, AiValue::kJoinOperation, false, name, label,
                         AiValue::kPositiveExtent, 0, toPlane, nullptr) &&
          !whole)
        GrownInPart(name);
      if (Ctx().IsStopProcess()) return;
    }
    ShowStatus(label, QString());
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeHolesMetall"), e);
  }
}
