// The SolidWorks link's holes and plating: groups of equal holes cut through a layer body, the
// plating of the holes grown as rings or discs, and the saved board document's path.

#include <cmath>
#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/hole_groups.h"
#include "mcad/holes_per_element.h"
#include "mcad/mcad_names.h"
#include "mcad/save_prompt.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/hole_sorts.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/show_status.h"

namespace {

// Holes cut by one feature, plated by one feature.
constexpr int kCutGroup = 50;
constexpr int kPlatingGroup = 100;
// The user preference switched on before cutting and plating.
constexpr int kHolePreference = 196;

}  // namespace

void cls_SW::CreateHoles(ISwModelDoc*& doc, const ElementSwitches& elements,
                         const std::array<QString, kElementCount>& colors,
                         const QString& sLayerPlane, const QString& sSecondPlane,
                         StatusLabel* lblStatus, bool bCompPads, bool bViaPads, bool bTracks,
                         bool bPours, bool bPolygons, bool bBlindOnly) {
  try {
    if (!elements[Elem::PinHoles] && !elements[Elem::ViaHoles] && !elements[Elem::MountHoles])
      return;
    long side = 0;
    bool mirror = false;
    double factor = 1;
    QString basePlane;
    LayerSideInfo(sLayerPlane, side, mirror, factor, basePlane);
    ViewOrientationBoard(doc, side, nullptr);
    HoleTable pin, via, mount;
    HolesForSelection(Ctx().board, elements, bCompPads, bViaPads, bTracks, bPours, bPolygons,
                      sLayerPlane, pin, via, mount);
    if (Ctx().IsStopProcess()) return;
    DrillHoleClasses(Ctx(), elements, pin, via, mount, bBlindOnly, lblStatus,
                     [&](const HoleTable& holes, int element, bool blind) {
                       ExtrudeHoles(holes, doc, sLayerPlane, sSecondPlane, colors[size_t(element)],
                                    lblStatus, blind);
                     });
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateHoles"), e);
  }
}

void cls_SW::ExtrudeHoles(const HoleTable& holes, ISwModelDoc*& doc, const QString& sSketchPlane,
                          const QString& sUpToPlane, const QString& sColor, StatusLabel* lblStatus,
                          bool bBlind) {
  try {
    if (!doc || NoHoles(holes)) return;
    doc->SetUserPreferenceToggle(kHolePreference, true);
    HoleGroups groups(holes, kCutGroup - 1, bBlind);
    HoleGroup group;
    while (groups.Next(group)) {
      const double r = group.radius * 0.001;
      const QString name = groups.Numbered(group.caption, QString::number(r), group.last);
      QString sketchName;
      ISwSketch* sketch = InsertNamedSketch(doc, sSketchPlane, name, 0, 0, 0, sketchName);
      OutlineSelectionTable picks;
      const int notDrawn = DrawHoleCircles(group.rows, doc, name, r, group.last, picks, lblStatus);
      TellFeatureLoss(ExtrudeFeature(doc, sketch, picks, false, name, sColor, lblStatus, 0, 0,
                                     sUpToPlane, QString()),
                      name, notDrawn, group.last + 1);
      Doc(doc).ViewZoomtofit2();
      if (Ctx().IsStopProcess()) return;
    }
    HideEntitiesByName(doc, sSketchPlane, sUpToPlane, QString(), QString(),
                       QStringLiteral("PLANE"));
    ShowStatus(lblStatus, QString());
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeHoles"), e);
  }
}

int cls_SW::DrawHoleCircles(const HoleTable& group, ISwModelDoc*& doc, const QString& sName,
                            double dRadius, int nLast, OutlineSelectionTable& table,
                            StatusLabel* lblStatus) {
  table = OutlineSelectionTable(nLast + 1, std::array<double, 6>{});
  ISwModelDoc& d = Doc(doc);
  ISwSketchManager* sm = &Must(d.SketchManager());
  const bool addToDB = sm->AddToDB();
  if (!addToDB) sm->SetAddToDB(true);
  const bool display = sm->DisplayWhenAdded();
  if (display) sm->SetDisplayWhenAdded(false);
  auto restore = [&] {
    if (display) sm->SetDisplayWhenAdded(true);
    if (!addToDB) sm->SetAddToDB(false);
    Ctx().platform.events->LockWindowUpdate(nullptr);
  };
  const bool mounting = sName.contains(QStringLiteral("монтажн. отв."));
  int notDrawn = 0;
  try {
    DrawHoleGroup(group, sName, lblStatus, [&](const HoleRow& row, int i) {
      if (i > nLast) return false;  // the table has room for nLast + 1 holes
      const double x = StrToDouble(row[HoleField::X]) * 0.001;
      const double y = StrToDouble(row[HoleField::Y]) * 0.001;
      // A mounting hole is drawn with its centre point.
      bool whole = d.CreateCircleByRadius2(x, y, 0, dRadius);
      if (mounting) whole = sm->CreatePoint(x, y, 0) && whole;
      if (!whole) ++notDrawn;
      table[i] = {x - 0.5 * dRadius, y, x - 2 * dRadius, y + 2 * dRadius, x + 2 * dRadius,
                  y - 2 * dRadius};
      return !Ctx().IsStopProcess();
    });
  } catch (const std::exception&) {
    restore();
    throw;
  }
  restore();
  return notDrawn;
}

void cls_SW::MetallizeHoles(ISwModelDoc*& doc, const QString& sPlane1, const QString& sPlane2,
                            const std::array<QString, kElementCount>& colors,
                            StatusLabel* lblStatus) {
  ViewOrientationBoard(doc, 1, nullptr);
  PlateHoleClasses(Ctx(), lblStatus, [&](const PlatingClass& k, double thickness) {
    ExtrudeHolesMetall(*k.holes, doc, sPlane1, sPlane2, colors[size_t(k.colorElement)], thickness,
                       lblStatus);
  });
}

void cls_SW::ExtrudeHolesMetall(const HoleTable& holes, ISwModelDoc*& doc, const QString& sPlane1,
                                const QString& sPlane2, const QString& sColor, double dThickness,
                                StatusLabel* lblStatus) {
  try {
    if (!doc || NoHoles(holes)) return;
    ViewOrientationBoard(doc, 1, nullptr);
    doc->SetUserPreferenceToggle(kHolePreference, true);
    const QString plating = QStringLiteral("Металлизация ") +
                            QString::number(std::round(dThickness * 1000 * 1e6) / 1e6) +
                            QStringLiteral(" мкм");
    HoleGroups groups(holes, kPlatingGroup - 1, false);
    HoleGroup group;
    while (groups.Next(group)) {
      double inner = 0;
      const QString caption =
          PlatedCaption(group.caption, plating, group.radius, dThickness, inner);
      const double outerM = group.radius * 0.001;
      const double innerM = inner * 0.001;
      const QString name = groups.Numbered(caption, QString::number(outerM), group.last);
      QString sketchName;
      ISwSketch* sketch = InsertNamedSketch(doc, sPlane1, name, 0, 0, 0, sketchName);
      OutlineSelectionTable picks(group.last + 1, std::array<double, 6>{});
      // A hole whose ring lacks a circle is lost: a disc or nothing grows there.
      int notDrawn = 0;
      const bool drawn = DrawHoleGroup(group.rows, name, lblStatus, [&](const HoleRow& row, int i) {
        const double x = StrToDouble(row[HoleField::X]) * 0.001;
        const double y = StrToDouble(row[HoleField::Y]) * 0.001;
        bool whole = Doc(doc).CreateCircleByRadius2(x, y, 0, outerM);
        if (innerM > 0) whole = Doc(doc).CreateCircleByRadius2(x, y, 0, innerM) && whole;
        if (!whole) ++notDrawn;
        picks[i] = {x - outerM,  y, x - outerM - 0.000002, y + 0.000002, x - outerM + 0.000002,
                    y - 0.000002};
        return !Ctx().IsStopProcess();
      });
      if (!drawn) return;
      TellFeatureLoss(ExtrudeFeature(doc, sketch, picks, true, name, sColor, lblStatus, 0, 0,
                                     sPlane2, QString()),
                      name, notDrawn, group.last + 1);
      if (Ctx().IsStopProcess()) return;
      Doc(doc).ViewZoomtofit2();
    }
    HideEntitiesByName(doc, sPlane1, sPlane2, QString(), QString(), QStringLiteral("PLANE"));
    ShowStatus(lblStatus, QString());
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeHolesMetall"), e);
  }
}

QString cls_SW::GetDocFolder(ISwModelDoc*& doc, StatusLabel* lblStatus,
                             const std::function<bool(const QString& file)>& mayTake) {
  const int previousColor = PromptSaveBoardFile(Ctx(), lblStatus);
  // The dialog SolidWorks shows for a new document opens beside the board, under the board's
  // name. It names the file only: the job frees the names it saves before anything is saved.
  const BoardSaveDialogScope board = BoardSaveDialog(Ctx());
  QString path;
  QString file;
  bool refused = false;
  // What SolidWorks said of a call it refused.
  QString failure;
  try {
    QString title;
    IgnoreError([&] { title = Doc(doc).GetTitle(); });
    file = AskNewDocumentFile(
        Ctx(), SystemName(), Doc(doc).GetType() == SwDocType::Assembly,
        {QStringLiteral(".sldprt"), QStringLiteral(".sldasm"), QStringLiteral(".slddrw")}, title,
        lblStatus ? lblStatus->Window() : nullptr);
    refused = !file.isEmpty() && mayTake && !mayTake(file);
    // Written as SolidWorks writes a new document named in its dialog: an old file of that name
    // gives way only once the new one is whole.
    if (!file.isEmpty() && !refused) {
      if (Doc(doc).SaveAs3(file, 0, 0) == 0)
        path = Doc(doc).GetPathName();
      else
        // SolidWorks says which file it could not write, and why.
        IgnoreError([&] { failure = Doc(doc).LastSaveError(); });
    }
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (lblStatus) {
    lblStatus->SetForeColor(previousColor);
    lblStatus->SetBold(false);
  }
  // A save that failed names the file and what SolidWorks said of it; a dialog left without a name
  // is the user's stop and says nothing.
  QString said = failure;
  if (!file.isEmpty() && !failure.contains(file))
    said = failure.isEmpty() ? file : file + QStringLiteral("\r\n") + failure;
  if (path.isEmpty() && !refused && !said.isEmpty()) BoardFileNotSaved(Ctx(), said);
  if (path.isEmpty()) Ctx().RequestStop();
  return path;
}
