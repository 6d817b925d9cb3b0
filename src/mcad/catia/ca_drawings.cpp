// The CATIA link's drawings: three views of the board or the assembly in a row on a sheet fitted
// to them, and the designator and value notes of one side on a drawing view.

#include <cmath>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/drawing_notes.h"
#include "mcad/notes_loop.h"
#include "shell/angles.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

[[noreturn]] void NotSet() { throw AutomationError("Object variable not set"); }

// The view's width and height on the sheet.
std::pair<double, double> ViewSize(ICaDrawingView* view) {
  std::array<double, 4> box{};
  view->Size(box);
  return {box[1] - box[0], box[3] - box[2]};
}

void RemoveTexts(ICaDrawingView* view) {
  ICaDrawingTexts* texts = Must(view->Texts());
  // As many removals as there are texts: a text CATIA keeps does not hold the export up.
  for (int n = texts->Count(); n > 0 && texts->Count() > 0; --n) texts->Remove(1);
}

// One step to the next larger paper: A4 (6) to A3, A2, A1, and at last A0 (2), which ends it.
bool LargerPaper(ICaSheet* sheet) {
  const int size = sheet->PaperSize();
  if (size <= 2) return false;
  sheet->SetPaperSize(size - 1);
  return size - 1 > 2;
}

}  // namespace

void cls_CA::CreateDrawingViews(const DrawingViewsArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  try {
    if (a.bPlateDoc)
      ShowStatus(a.lblStatus1, QStringLiteral("Создание видов чертежа печатной платы..."));
    else if (a.bAsseDoc)
      ShowStatus(a.lblStatus1, QStringLiteral("Создание видов сборочного чертежа..."));
    // The document the views show and the template of its drawing. A composite board or a
    // monolith (bCPCB) is drawn as the board document, through its root product when it is one.
    // A product CATIA does not give is reported, not passed over: the drawing would be missing
    // unseen, and the notes meant for it would land on the drawing made before.
    ICaObject* shown = nullptr;
    QString tmpl;
    if (a.bCPCB || a.bPlateDoc) {
      if (BoardDoc) {
        shown = BoardDoc;
        if (dynamic_cast<ICaProductDocument*>(BoardDoc)) shown = Must(BoardDoc->Product());
      }
      tmpl = a.sTemplateDrawPP;
    } else if (a.bAsseDoc) {
      if (AsmDoc) shown = Must(AsmDoc->Product());
      tmpl = a.sTemplateDrawSB;
    }
    if (!shown) {
      // No board part or assembly to draw: said, and the export ends with errors rather than
      // "Готово!".
      if (a.bCPCB || a.bPlateDoc || a.bAsseDoc) {
        MsgFailure(a.bCPCB || a.bPlateDoc ? kNoBoardPartToDraw : kNoAssemblyToDraw);
        Ctx().RequestStop();
      }
      return;
    }
    ShowStatus(a.lblStatus2, QStringLiteral("Создание чертежа..."));
    ICaDrawingDocument* drawing = NewDrawingDoc(tmpl);
    if (!drawing) return;
    ShowStatus(a.lblStatus2, QStringLiteral("Создание проекционных видов..."));
    ICaSheet* sheet = Must(drawing->Sheet(1));
    double W = sheet->PaperWidth();
    double H = sheet->PaperHeight();
    ICaDrawingViews* views = Must(sheet->Views());

    std::array<ICaDrawingView*, 3> view{};
    std::array<double, 3> w{};
    view[0] = Must(views->Add(QStringLiteral("AutomaticNaming")));
    view[0]->SetX(50);
    view[0]->SetY(H / 2);
    view[0]->SetScale(a.dScale);
    ICaGenerativeBehavior* front = Must(view[0]->GenerativeBehavior());
    front->SetDocument(shown);
    front->DefineFrontView(1, 0, 0, 0, 1, 0);
    front->Update();
    const auto [w1, h1] = ViewSize(view[0]);
    w[0] = w1;
    const double H1 = h1 + 50;
    RemoveTexts(view[0]);
    for (size_t k = 1; k < 3; ++k) {
      ICaDrawingView* prev = view[k - 1];
      ICaDrawingView* v = Must(views->Add(QStringLiteral("AutomaticNaming")));
      view[k] = v;
      v->SetX(prev->X() + 50);
      v->SetY(H / 2);
      v->SetScale(a.dScale);
      v->SetReferenceView(prev);
      v->AlignedWithReferenceView();
      Must(prev->GenerativeLinks())->CopyLinksTo(v);
      ICaGenerativeBehavior* behavior = Must(v->GenerativeBehavior());
      behavior->DefineProjectionView(prev->GenerativeBehavior(), 1);
      behavior->Update();
      w[k] = ViewSize(v).first;
      RemoveTexts(v);
    }

    if (tmpl.isEmpty()) {
      // The width or height compared first is the one read before the turn of the sheet.
      const double total = 25 + (w[0] + 25) + (w[1] + 25) + (w[2] + 25);
      if (total >= H1) {
        sheet->SetOrientation(1);
        while (total >= W) {
          if (!LargerPaper(sheet)) break;
          W = sheet->PaperWidth();
        }
      } else {
        sheet->SetOrientation(0);
        while (H1 > H) {
          if (!LargerPaper(sheet)) break;
          H = sheet->PaperHeight();
        }
      }
    }
    W = sheet->PaperWidth();
    const double C = W / 2;
    view[0]->SetX(C - (w[0] + w[1]) / 2 - 25);
    view[1]->SetX(C);
    view[2]->SetX(C + (w[1] + w[2]) / 2 + 25);
    // The two projections follow the first view's height through their alignment.
    view[0]->SetY(sheet->PaperHeight() / 2);
    Must(Must(Ca().ActiveWindow())->ActiveViewer())->Reframe();
    Ctx().IsStopProcess();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateDrawingViews"), e);
  }
}

void cls_CA::AttrToDrawView(const AttrToDrawViewArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  ICaDrawingDocument* drawing = nullptr;
  IgnoreError([&] { drawing = dynamic_cast<ICaDrawingDocument*>(Ca().ActiveDocument()); });
  if (!drawing) {
    MsgFailure(QStringLiteral("Чертеж недоступен."));
    return;
  }
  ICaDrawingView* view = nullptr;
  ICaSelection* selection = nullptr;
  bool onlyInSideView = a.bOnlyInSideView;
  if (a.lNumbView == -1) {
    IgnoreError([&] {
      selection = Must(drawing->Selection());
      if (selection->Count() == 1) view = dynamic_cast<ICaDrawingView*>(selection->ItemValue(1));
    });
    if (!view) {
      MsgFailure(QStringLiteral("Выделите один вид чертежа"));
      return;
    }
    IgnoreError([&] { onlyInSideView = onlyInSideView || view->ViewType() == 11; });
  } else {
    const int wanted = a.lNumbView == 1 ? 1 : a.lNumbView == 3 ? 6 : -1;
    IgnoreError([&] {
      if (wanted < 0) return;
      ICaDrawingViews* views = Must(Must(drawing->ActiveSheet())->Views());
      for (int i = 1; i <= views->Count() && !view; ++i) {
        ICaDrawingView* v = nullptr;
        IgnoreError([&] { v = views->Item(i); });
        if (v && v->ViewType() == wanted) view = v;
      }
    });
    if (!view) {
      MsgFailure(QStringLiteral("Вид ") + QString::number(a.lNumbView) +
                 QStringLiteral(" недоступен"));
      return;
    }
  }
  IgnoreError([&] { view->Activate(); });
  double S = 1;
  IgnoreError([&] { S = view->Scale(); });
  if (S == 0) S = 1;

  double minX = 0, minY = 0, maxX = 0, maxY = 0, radius = 0;
  if (onlyInSideView) {
    int type = 0;
    IgnoreError([&] { type = view->ViewType(); });
    std::array<double, 4> box{};
    IgnoreError([&] { view->Size(box); });
    if ((type >= 1 && type <= 6) || type == 13) {
      maxX = (box[1] - box[0]) / S;
      maxY = (box[3] - box[2]) / S;
    } else if (type == 11) {
      double x0 = 0, y0 = 0;
      IgnoreError([&] {
        x0 = view->X();
        y0 = view->Y();
      });
      minX = (box[0] - x0) / S;
      minY = (box[2] - y0) / S;
      maxX = (box[1] - x0) / S;
      maxY = (box[3] - y0) / S;
      radius = (maxX - minX) / 2;
    } else {
      return;
    }
  }

  struct Pass {
    bool refDes, value;
    QString text;
  };
  QVector<Pass> passes;
  switch (a.iAttrAdd) {
    case 0:
      passes = {{true, false, QStringLiteral("Нанесение БПО")}};
      break;
    case 1:
      passes = {{false, true, QStringLiteral("Нанесение Value")}};
      break;
    case 2:
      passes = {{true, false, QStringLiteral("Нанесение БПО")},
                {false, true, QStringLiteral("Нанесение Value")}};
      break;
    case 3:
      passes = {{true, true, QStringLiteral("Нанесение БПО/Value")}};
      break;
    default:
      passes = {{false, false, QString()}};
      break;
  }
  const QString sideText =
      a.dSignSide == 1 ? QStringLiteral(" со слоя Top...") : QStringLiteral(" со слоя Bottom...");
  static const ComponentArray kNone;
  const ComponentArray& comps = a.arrComp ? *a.arrComp : kNone;
  for (int p = 0; p < passes.size(); ++p) {
    if (p > 0 && Ctx().IsStopProcess()) return;
    ShowStatus(a.lblStatus1, passes[p].text + sideText);
    if (p == passes.size() - 1 && selection) IgnoreError([&] { selection->Clear(); });
    AttrsAdd(view, comps, a.dSignSide, passes[p].refDes, passes[p].value, a.sAttrPos, a.sFontSize,
             a.lblStatus2, onlyInSideView, 1.0, 0, 0, 0, 0, minX, minY, maxX, maxY, radius);
  }
  if (Ctx().IsStopProcess()) return;
  IgnoreError([&] { Must(Must(Ca().ActiveWindow())->ActiveViewer())->Reframe(); });
}

int cls_CA::AttrsAdd(ICaDrawingView* oView, const ComponentArray& arrComp, double dSide,
                     bool bRefDes, bool bValue, const QString& sAttrPos, const QString& sFontSize,
                     StatusLabel* lblStatus, bool bOnlyInSideView, double dUnit, double dCx,
                     double dCy, double dShiftX, double dShiftY, double dMinX, double dMinY,
                     double dMaxX, double dMaxY, double dRadius) {
  int count = 0;
  size_t i = 0;
  DrawingNote note;
  try {
    double fontSize = 0;
    if (!sFontSize.isEmpty()) fontSize = StrToDouble(sFontSize);
    double cx = 0, cy = 0;
    if (dRadius > 0) {
      cx = (dMinX + dMaxX) / 2;
      cy = (dMinY + dMaxY) / 2;
    }
    if (!oView) NotSet();
    const double S = oView->Scale();
    const bool noBox = dMinX == 0 && dMinY == 0 && dMaxX == 0 && dMaxY == 0;
    QString& fontName = Ctx().settings.GraphicalWindowFontName;
    double x = 0, y = 0;
    NotesLoopSteps steps;
    steps.make = [&](const clsComponentPCB& comp, DrawingNote& made) {
      fontName.clear();
      made.fontSizeText = sFontSize;
      made.fontHeight = fontSize;
      DrawingNoteText(comp, sAttrPos, made, bRefDes, bValue, dSide, dUnit, dCx, dCy, S);
      fontName = made.fontName;
      x = made.x + dShiftX;
      y = made.y + dShiftY;
      return !bOnlyInSideView || (dRadius > 0 && std::hypot(x - cx, y - cy) <= dRadius) ||
             (dRadius <= 0 && dMinX < std::fabs(x) && std::fabs(x) < dMaxX && dMinY < y &&
              y < dMaxY) ||
             (dRadius <= 0 && noBox);
    };
    steps.place = [&](const DrawingNote& made) {
      // A text CATIA does not make ends the notes with their report, not with a gap unseen.
      ICaDrawingText* text = Must(Must(oView->Texts())->Add(made.note, x, y));
      text->SetFrameType(0);
      text->SetAnchorPosition(5);
      text->SetParameterOnSubString(13, 0, 0, 1);
      text->SetAngle(-made.angle * RadToDegFactor);
      if (bRefDes && bValue) text->SetParameterOnSubString(2, 1, int(made.refDes.size()), 1);
      text->SetFontName(0, 0, fontName);
      text->SetFontSize(0, 0, made.fontHeight);
      ++count;
      if (Ctx().IsStopProcess()) return false;
      if (ICaObject* views = oView->Parent())
        if (auto* sheet = dynamic_cast<ICaSheet*>(views->Parent())) sheet->Update();
      return true;
    };
    ForEachComponentNote(arrComp, i, note, lblStatus, steps);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AttrsAdd"), e);
    MsgExclamation(QStringLiteral("i = ") + QString::number(i));
    MsgExclamation(QStringLiteral("Attr:") + note.note);
  }
  return count;
}
