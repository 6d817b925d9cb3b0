// The SolidWorks link's texts: a text written on a construction baseline in a sketch of its own
// and raised 0.1 mm, for the texts of the copper and silkscreen layers and their components.

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>

#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/show_status.h"
#include "shell/text_helpers.h"

namespace {

// The depth of a raised text (metres) and the unused draft angle of one degree.
constexpr double kTextDepth = 0.0001;
constexpr double kOneDegree = 0.01745329251994;
// Width factor and character spacing of a new sketch text, percent.
constexpr int kTextWidthFactor = 68;
constexpr int kTextSpacing = 100;
// Width factor of the letters of a P-CAD design.
constexpr double kPcadWidthFactor = 0.8;

template <class T>
T& Present(T* object) {
  if (!object) throw AutomationError("Объектная переменная не задана");
  return *object;
}

}  // namespace

int cls_SW::TextHorAlignIndex(const clsEntity& entity) {
  switch (entity.TextHorAlign) {
    case clsEntity::TEXT_CENTER:
      return 1;
    case clsEntity::TEXT_RIGHT:
      return 2;
    default:
      return 0;  // left and any unknown code
  }
}

int cls_SW::TextVerAlignIndex(const clsEntity& entity) {
  switch (entity.TextVerAlign) {
    case clsEntity::TEXT_CENTER:
      return 1;
    case clsEntity::TEXT_BOTTOM:
      return 2;
    default:
      return 0;  // top and any unknown code
  }
}

bool cls_SW::SketchTextFeature(ISwModelDoc*& doc, const QString& sGivenText, double x, double y,
                               double dAngle, double h, int nColor, const QString& sPlaneName,
                               int nHorAlign, int nVerAlign) {
  // A name of neither side leaves the factor at 0.
  const auto [side, mirror, d, basePlane] = SideOf(sPlaneName, 0);
  // SolidWorks takes the lines of a text as CR LF and no other control character.
  const QString sText = TextLinesCrLf(sGivenText);

  // The text block as the writer will lay it out: W wide, H high.
  const QStringList lines = sText.split(QStringLiteral("\r\n"));
  qsizetype longest = 0;
  for (const QString& line : lines) longest = std::max(longest, line.size());
  const double n = double(lines.size());
  const double w = double(longest) * h * 1.5;
  const double hh = (2 * n - 1) * h;
  const double c = std::cos(dAngle);
  const double s = std::sin(dAngle) * d;

  // The point moves onto the first line's baseline.
  switch (nVerAlign) {
    case 0:
      x += s * h;
      y -= c * h;
      break;
    case 1:
      x -= s * (hh / 2 - h);
      y += c * (hh / 2 - h);
      break;
    case 2:
      x -= s * (hh - h);
      y += c * (hh - h);
      break;
    default:
      break;
  }
  // The parts of the baseline before (a, b) and after (e, f) the point.
  double a = 0, b = 0, e = 0, f = 0;
  switch (nHorAlign) {
    case 0:
      e = w * c;
      f = w * s;
      break;
    case 1:
      a = e = w * c / 2;
      b = f = w * s / 2;
      break;
    case 2:
      a = w * c;
      b = w * s;
      break;
    default:
      break;
  }
  int flip = 0;
  double x1 = x - a, y1 = y - b, x2 = x + e, y2 = y + f;
  if (d != 1) {
    flip = 1;
    x1 = x + a;
    x2 = x - e;
  }

  ISwModelDoc& m = Present(doc);
  ISwSketchSegment* baseline = m.CreateLine2(x1, y1, 0, x2, y2, 0);
  if (!baseline) {
    // Nothing to write on: the sketch is closed, so that the next text opens a sketch of its own.
    Must(m.SketchManager()).InsertSketch(true);
    return false;
  }
  baseline->DeSelect();
  baseline->Select2(true, 1);
  baseline->SetConstructionGeometry(true);
  baseline->DeSelect();
  baseline->Select2(true, 1);
  ISwSketchText* text =
      m.InsertSketchText(x, y, 0, sText, nHorAlign, flip, 0, kTextWidthFactor, kTextSpacing);
  if (Ctx().IsStopProcess()) return false;

  ISwTextFormat& format = Present(Present(text).GetTextFormat());
  format.SetCharHeight(h);
  // Upright letters, half a letter between lines, characters a tenth further apart.
  format.SetObliqueAngle(0);
  format.SetLineSpacing(h * 0.5);
  format.SetCharSpacingFactor(format.CharSpacingFactor() * 1.1);
  if (Ctx().load.SourcePCAD) format.SetWidthFactor(kPcadWidthFactor);
  text->SetTextFormat(false, &format);
  if (Ctx().IsStopProcess()) return false;

  Must(m.SketchManager()).InsertSketch(true);
  Must(m.SelectionManager()).SetEnableContourSelection(true);
  ISwFeature* feature = Must(m.FeatureManager())
                            .FeatureExtrusion(true, false, mirror, 0, 0, kTextDepth, kTextDepth,
                                              false, false, false, false, kOneDegree, kOneDegree,
                                              false, false, false, false, true, true, true);
  Must(m.SelectionManager()).SetEnableContourSelection(false);
  if (Ctx().IsStopProcess()) return false;
  if (!feature) return false;
  feature->Select(true);
  for (int j = 1; j <= 6; ++j)
    if (m.SelectedFeatureProperties(nColor, 0, 1, 0, 0, 0, 1, false, false,
                                    sText + QStringLiteral(" - ") + QString::number(j)))
      break;
  return true;
}

void cls_SW::Create3DTexts(ISwModelDoc*& doc, const EntityArray& entities,
                           const QString& sBasePlane, const QString& sCaption,
                           const QString& sColor, StatusLabel* lblStatus) {
  try {
    bool first = true;
    for (const EntityPtr& e : entities) {
      if (!e || !e->Checked || !e->IsText()) continue;
      const QString name = sCaption + " " + e->TextForExtrName();
      ShowStatus(lblStatus, name);
      QString sketchName;
      InsertNamedSketch(doc, sBasePlane, name, 0, 0, 0, sketchName);
      if (!SketchTextFeature(doc, e->Text, e->Xt * 0.001, e->Yt * 0.001, e->TextRotation,
                             e->TextFontSize * 0.001, sColor.trimmed().toInt(), name,
                             TextHorAlignIndex(*e), TextVerAlignIndex(*e)))
        TellFeatureLoss(nullptr, name);
      if (first) {
        first = false;
        ViewOrientationBoard(doc, 0, nullptr);
      }
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Create3DTexts"), e);
  }
}

void cls_SW::ExtrudeTextByPiece(ISwModelDoc*& doc, const EntityArray& entities,
                                const QString& sBasePlane, const QString& sCaption,
                                const QString& sColor, const ComponentArray& components,
                                StatusLabel* lblStatus) {
  try {
    if (sColor.isEmpty()) return;
    const QString kept = lblStatus ? lblStatus->Text() : QString();
    const auto [side, mirror, factor, basePlane] = SideOf(sCaption);
    ViewOrientationBoard(doc, side, nullptr);
    Create3DTexts(doc, entities, sBasePlane, sCaption, sColor, lblStatus);
    if (Ctx().IsStopProcess()) return;
    ShowStatus(lblStatus, kept);
    for (const ComponentPtr& comp : components) {
      if (!comp || !comp->Checked) continue;
      Create3DTexts(doc, comp->SilkLAC(), sBasePlane, sCaption + " " + comp->RefDes, sColor,
                    lblStatus);
      ShowStatus(lblStatus, kept);
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ExtrudeTextByPiece"), e);
  }
}
