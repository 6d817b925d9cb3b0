// The SolidWorks link's board and assembly drawings: a new drawing with the document's front view
// and two views projected to its right, on a sheet of the ISO A series that holds the row (when
// no template is given), the three views centred on it.

#include <array>

#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/solidworks/sw_automation_sheets.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

template <class T>
T& As(ISwObject* o) {
  auto* t = dynamic_cast<T*>(o);
  if (!t) throw AutomationError("Объектная переменная не задана");
  return *t;
}

// Gap between neighbouring views and at the row's ends, and between provisional positions, m.
constexpr double kViewGap = 0.01;
constexpr double kProvisionalStep = 0.05;

}  // namespace

bool cls_SW::DrawingSheetSize(double Wr, double Hm, double& W, double& H) {
  // Landscape sizes of A3 to A0 (width, height), metres.
  static const std::array<std::array<double, 2>, 4> kSizes{
      {{0.42, 0.297}, {0.594, 0.42}, {0.841, 0.594}, {1.189, 0.841}}};
  const bool landscape = Wr >= Hm;
  const double by = landscape ? Wr : Hm;
  if (by < 0.297) return false;
  int i = 3;
  while (i > 0 && by < kSizes[i][1]) --i;
  W = landscape ? kSizes[i][0] : kSizes[i][1];
  H = landscape ? kSizes[i][1] : kSizes[i][0];
  return true;
}

void cls_SW::CreateDrawingViews(const DrawingViewsArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  CreateDrawingViews(a.dScale, a.bPlateDoc, a.bCPCB, a.bAsseDoc, a.sTemplateDrawPP,
                     a.sTemplateDrawSB, a.lblStatus1, a.lblStatus2);
}

void cls_SW::CreateDrawingViews(double dScale, bool bPlateDoc, bool bCPCB, bool bAsseDoc,
                                const QString& sTemplateDrawPP, const QString& sTemplateDrawSB,
                                StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  try {
    ShowStatus(lblStatus1, bPlateDoc ? QStringLiteral("Создание видов чертежа печатной платы...")
                           : bAsseDoc ? QStringLiteral("Создание видов сборочного чертежа...")
                                      : QString());
    ISwModelDoc* model = nullptr;
    QString sTemplate;
    if (bCPCB || bPlateDoc) {
      model = MainDoc;
      sTemplate = sTemplateDrawPP;
    } else if (bAsseDoc) {
      model = AsmDoc;
      sTemplate = sTemplateDrawSB;
    }
    if (!model) {
      // No board part or assembly to draw: said, and the export ends with errors rather than
      // "Готово!".
      if (bCPCB || bPlateDoc || bAsseDoc) {
        MsgFailure(bCPCB || bPlateDoc ? kNoBoardPartToDraw : kNoAssemblyToDraw);
        Ctx().RequestStop();
      }
      return;
    }
    // The views show the document's file: a part grown into the user's part that was never
    // saved has none, and the drawing is refused saying so rather than with SolidWorks' error.
    QString modelPath;
    IgnoreError([&] { modelPath = model->GetPathName(); });
    if (modelPath.isEmpty()) {
      MsgFailure(DocumentToDrawNotSavedText(SystemName(), !(bCPCB || bPlateDoc)));
      Ctx().RequestStop();
      return;
    }

    ShowStatus(lblStatus2, QStringLiteral("Создание чертежа..."));
    ISwModelDoc* drawDoc = NewDrawingDoc(sTemplate, false);
    ShowStatus(lblStatus2, QStringLiteral("Создание главных видов..."));
    ISwModelDoc& doc = Doc(drawDoc);
    doc.SetUserPreferenceToggle(196, false);
    auto& drawing = As<ISwDrawingDoc>(drawDoc);
    auto& sheets = As<ISwDrawingSheets>(drawDoc);
    auto& rebuild = As<ISwModelDocConfigurations>(drawDoc);

    ISwSheet* sheet = drawing.GetCurrentSheet();
    if (!sheet) throw AutomationError("Объектная переменная не задана");
    double W = 0, H = 0;
    sheet->GetSize(W, H);
    double x = 0.3 * W;
    const double y = 0.5 * H;

    QString front, top, right;
    GetStdPlaneNames(model, front, top, right);
    std::array<ISwView*, 3> views{};
    std::array<double, 3> w{};
    views[0] = drawing.CreateDrawViewFromModelView3(modelPath, "*" + front, x, y, 0);
    ISwView& main = Must(views[0]);
    main.SetScaleDecimal(main.ScaleDecimal() * dScale);
    rebuild.EditRebuild3();
    std::array<double, 4> o = main.GetOutline();
    w[0] = o[2] - o[0];
    const double Hm = o[3] - o[1] + 2 * kViewGap;
    if (Ctx().IsStopProcess()) return;

    for (int i = 1; i < 3; ++i) {
      x += kProvisionalStep;
      Must(doc.Extension())
          .SelectByID2(Must(views[i - 1]).GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, false,
                       0, nullptr, 0);
      views[i] = sheets.CreateUnfoldedViewAt3(x, y, 0, false);
      rebuild.EditRebuild3();
      o = Must(views[i]).GetOutline();
      w[i] = o[2] - o[0];
      if (Ctx().IsStopProcess()) return;
    }

    if (sTemplate.isEmpty()) {
      const double Wr = kViewGap + (w[0] + kViewGap) + (w[1] + kViewGap) + (w[2] + kViewGap);
      DrawingSheetSize(Wr, Hm, W, H);
      sheets.SetupSheet4(sheet->GetName(), 12, 13, 1, 1, true, QString(), W, H, QString());
    }

    // The middle view at the sheet's centre, the others 0.01 from it.
    sheet->GetSize(W, H);
    const double cx = W / 2, cy = H / 2;
    std::array<double, 2> p = main.Position();
    p[1] = cy;
    p[0] = cx - (w[0] + w[1]) / 2 - kViewGap;
    views[0]->SetPosition(p[0], p[1]);
    p[0] = cx;
    views[1]->SetPosition(p[0], p[1]);
    p[0] = cx + (w[1] + w[2]) / 2 + kViewGap;
    views[2]->SetPosition(p[0], p[1]);

    rebuild.EditRebuild3();
    doc.ViewZoomtofit2();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateDrawingViews"), e);
  }
}
