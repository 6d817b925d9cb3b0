// The SolidWorks link's extruded features: a sketch's contours grown into a boss or cut,
// coloured and named.

#include <exception>

#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

// Draft angles of one degree, in radians (no draft is switched on).
constexpr double kOneDegree = 0.017453292519943295;
// How often a step refused with "Automation error" is tried again.
constexpr int kAutomationRetries = 2;

// Ends ExtrudeFeature after its message.
struct StepFailed {};

// Runs one step: an "Automation error" is shown and the step tried again, at most
// kAutomationRetries times (then the step counts as failed: false); any other error is shown
// and ends the operation.
template <class F>
bool Step(F&& step) {
  for (int attempt = 0; attempt <= kAutomationRetries; ++attempt) {
    try {
      step();
      return true;
    } catch (const std::exception& e) {
      const QString what = QString::fromUtf8(e.what());
      ReportError(QStringLiteral("ExtrudeFeature"), what);
      if (what != QStringLiteral("Automation error")) throw StepFailed();
    }
  }
  return false;
}

// The entities DrawOutlines draws: the checked ones that are no text.
int DrawnEntityCount(const EntityArray& entities) {
  int n = 0;
  for (const EntityPtr& e : entities)
    if (e && e->Checked && !e->IsText()) ++n;
  return n;
}

}  // namespace

void cls_SW::TellFeatureLoss(const ISwFeature* feature, const QString& sName, int nMissing,
                             int nAll) {
  // A stop ends the step with the feature not asked for, or not taken: nothing was lost to tell.
  if ((feature && nMissing <= 0) || Ctx().app.bStopProcess) return;
  if (!feature)
    MsgFailure(QStringLiteral("Не могу выдавить \"") + sName + QStringLiteral("\"."));
  else
    MsgFailure(QStringLiteral("Не нарисовано элементов эскиза \"") + sName +
               QStringLiteral("\" — ") + QString::number(nMissing) + QStringLiteral(" из ") +
               QString::number(nAll) + QStringLiteral("."));
}

void cls_SW::SelectSketchForFeature(ISwModelDoc*& doc, const QString& sUpToPlane,
                                    const QString& sSketchName) {
  ISwModelDoc& d = Doc(doc);
  d.ClearSelection2(true);
  if (!sUpToPlane.isEmpty())
    Must(d.Extension())
        .SelectByID2(sUpToPlane, QStringLiteral("PLANE"), 0, 0, 0, true, 1, nullptr, 0);
  Must(d.Extension())
      .SelectByID2(sSketchName, QStringLiteral("SKETCH"), 0, 0, 0, true, 0, nullptr, 0);
  Must(d.SelectionManager()).SetEnableContourSelection(true);
}

bool cls_SW::SelectSegments(ISwModelDoc*& doc, ISwSketch* sketch, StatusLabel* lblStatus,
                            const QString& sSketchName) {
  if (!sketch) return false;
  bool selected = false;
  try {
    WindowLockSW();
    ShowStatus(lblStatus, sSketchName + QStringLiteral(" (выделение)... "));
    const QVector<ISwSketchSegment*> segments = sketch->GetSketchSegments();
    if (!segments.isEmpty() && !Ctx().IsStopProcess()) {
      ISwModelDoc& d = Doc(doc);
      ISwObject* data = Must(d.SelectionManager()).CreateSelectData();
      Must(d.FeatureManager()).SetEnableFeatureTree(false);
      QVector<ISwObject*> objects;
      for (ISwSketchSegment* s : segments) objects << s;
      selected = Must(d.Extension()).MultiSelect2(objects, true, data) > 0;
      Must(d.FeatureManager()).SetEnableFeatureTree(true);
    }
  } catch (const std::exception& e) {
    try {
      Must(Doc(doc).FeatureManager()).SetEnableFeatureTree(true);
    } catch (const std::exception&) {
    }
    Ctx().platform.events->LockWindowUpdate(nullptr);
    ReportError(QStringLiteral("SelectSegments"), e);
    return false;
  }
  Ctx().platform.events->LockWindowUpdate(nullptr);
  return selected;
}

ISwFeature* cls_SW::ExtrudeFeature(ISwModelDoc*& doc, ISwSketch*& sketch,
                                   const OutlineSelectionTable& table, bool bBoss,
                                   const QString& sDisplayName, const QString& sColor,
                                   StatusLabel* lblStatus, double dDepth1, double dDepth2,
                                   const QString& sUpToPlane, QString sSketchName) {
  long side = 0;
  bool mirror = false;
  double factor = 1;
  QString basePlane;
  LayerSideInfo(sDisplayName, side, mirror, factor, basePlane);
  try {
    if (sDisplayName == QStringLiteral("Основание печатной платы"))
      ViewOrientationBoard(doc, side, nullptr);
    if (sSketchName.isEmpty()) sSketchName = QStringLiteral("Эскиз ") + sDisplayName;
    const int endCondition = sUpToPlane.isEmpty() ? 0 : 4;
    bool byOutlines = false;
    Step([&] { SelectSketchForFeature(doc, sUpToPlane, sSketchName); });
    if (sketch) {
      Step([&] { SelectSegments(doc, sketch, lblStatus, sSketchName); });
    } else {
      Step([&] { SelectOutlines(doc, table, sSketchName, side, lblStatus, sDisplayName); });
      byOutlines = true;
    }
    if (Ctx().IsStopProcess()) return nullptr;
    ShowStatus(lblStatus, sDisplayName + QStringLiteral(" (выращивание)..."));
    ISwFeature* feature = nullptr;
    Step([&] {
      ISwFeatureManager* fm = &Must(Doc(doc).FeatureManager());
      if (bBoss) {
        for (bool merge : {true, false}) {
          feature = fm->FeatureExtrusion(dDepth2 == 0, false, mirror, endCondition, 0, dDepth1,
                                         dDepth2, false, false, false, false, kOneDegree,
                                         kOneDegree, false, false, false, false, merge, true, true);
          if (feature) break;
        }
      } else {
        feature = fm->FeatureCut(true, false, mirror, endCondition, 0, dDepth1, dDepth2, false,
                                 false, false, false, kOneDegree, kOneDegree, false, false, false,
                                 false, false, false, true);
      }
    });
    if (Ctx().IsStopProcess()) return nullptr;
    Step([&] { Must(Doc(doc).SelectionManager()).SetEnableContourSelection(false); });
    if (!feature) {
      Step([&] { Must(Doc(doc).SketchManager()).InsertSketch(true); });
    } else {
      const QString color = sColor.isEmpty() ? QStringLiteral("0") : sColor;
      Step([&] { feature->Select(true); });
      for (int i = 1; i <= 6; ++i) {
        bool named = false;
        Step([&] {
          named = Doc(doc).SelectedFeatureProperties(
              color.trimmed().toInt(), 1, 1, 0, 0, 0, 0, false, false,
              sDisplayName + QStringLiteral(" - ") + QString::number(i));
        });
        if (named) break;
      }
      Step([&] { feature->DeSelect(); });
    }
    if (byOutlines) ViewOrientationBoard(doc, side, nullptr);
    return feature;
  } catch (const StepFailed&) {
    return nullptr;
  }
}

ISwFeature* cls_SW::ExtrudeOutline(const EntityArray& entities, ISwModelDoc*& doc,
                                   const QString& sSketchPlane, const QString& sUpToPlane,
                                   const QString& sFeatureName, const QString& sColor, bool bBoss,
                                   StatusLabel* lblStatus, double dDepth, double dDepth2,
                                   double dOffset) {
  try {
    long side = 0;
    bool mirror = false;
    double factor = 1;
    QString basePlane;
    LayerSideInfo(sUpToPlane, side, mirror, factor, basePlane);
    ViewOrientationBoard(doc, side, nullptr);
    ShowStatus(lblStatus, sFeatureName + QStringLiteral("..."));
    QString sketchName;
    ISwSketch* sketch = InsertNamedSketch(doc, sSketchPlane, sFeatureName, 0, 0, 0, sketchName);
    ShowStatus(lblStatus, sFeatureName + QStringLiteral(" (рисование)... "));
    double pickX = 0, pickY = 0;
    int notDrawn = 0;
    DrawOutlines(entities, doc, dOffset, pickX, pickY, false, &notDrawn);
    if (Ctx().IsStopProcess()) return nullptr;
    const OutlineSelectionTable table{{pickX, pickY, 0, 0, 0, 0}};
    ISwFeature* feature = ExtrudeFeature(doc, sketch, table, bBoss, sFeatureName, sColor, lblStatus,
                                         dDepth, dDepth2, sUpToPlane, sketchName);
    // No feature is the caller's to tell (each says it in its own words, or tries another way);
    // a feature grown from an outline SolidWorks did not draw whole is told here.
    if (feature) TellFeatureLoss(feature, sFeatureName, notDrawn, DrawnEntityCount(entities));
    Ctx().IsStopProcess();
    return feature;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeOutline"), e);
    return nullptr;
  }
}
