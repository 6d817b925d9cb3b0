// The Inventor link's drawings: three main views of the board part or the board assembly side by
// side, centred on a sheet that grows to hold them; the designator and value notes of one side in
// a sketch of a drawing view; the deletion of listed designators' notes from a selected sketch.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/color_record.h"
#include "mcad/drawing_notes.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/inventor/ai_markup.h"
#include "mcad/notes_loop.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

constexpr int kBaseViewStyle = 32258;
constexpr int kProjectedViewStyle = 32260;
constexpr int kLandscape = 10242;
constexpr int kPortrait = 10243;

// One step up the sheet sizes 9997, 9996, 9995, 9994, 9993; 0 for the largest or a size of its
// own.
int LargerSheet(int size) { return size >= 9994 && size <= 9997 ? size - 1 : 0; }

// Grows the sheet while the length read from it stays at or below the needed one (`orEqual`) or
// below it.
template <class Length>
void GrowSheet(IAiSheet& sheet, double needed, bool orEqual, Length length) {
  while (orEqual ? needed >= length() : needed > length()) {
    const int next = LargerSheet(sheet.Size());
    if (next == 0) return;
    sheet.SetSize(next);
    if (next == 9993) return;
  }
}

IAiDrawingView* ViewOf(IAiObject* object) { return dynamic_cast<IAiDrawingView*>(object); }

// The active document when it is a drawing.
IAiDocument* ActiveDrawing(IAiApplication& app) {
  IAiDocument* doc = app.ActiveDocument();
  return doc && doc->DocumentType() == AiValue::kDrawingDocument ? doc : nullptr;
}

}  // namespace

QString cls_AI::NoteMarkup(const QString& note, const QString& value, const QString& fontName,
                           const QString& sizeText, bool bRefDes, bool bValue) {
  const QString font =
      fontName.isEmpty() ? QString() : QStringLiteral(" Font='") + fontName + QLatin1Char('\'');
  const QString size =
      sizeText.isEmpty() ? QString() : QStringLiteral(" FontSize='") + sizeText + QLatin1Char('\'');
  // No value, no second line: the designator stands alone, not underlined.
  const bool both = bRefDes && bValue && !TrimBlanks(value).isEmpty();
  QString markup = QStringLiteral("<StyleOverride") + font + size +
                   (both ? QStringLiteral(" Underline='True'") : QString()) + QLatin1Char('>') +
                   MarkupLines(note) + QStringLiteral("</StyleOverride>");
  if (both)
    markup += QStringLiteral("<Br/><StyleOverride") + font + size + QLatin1Char('>') +
              MarkupLines(TrimBlanks(value)) + QStringLiteral("</StyleOverride>");
  return markup;
}

void cls_AI::CreateDrawingViews(const DrawingViewsArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  try {
    // The composite-board switch stands where the board part is drawn too.
    const bool plate = a.bPlateDoc || a.bCPCB;
    if (plate)
      ShowStatus(a.lblStatus1, QStringLiteral("Создание видов чертежа печатной платы..."));
    else if (a.bAsseDoc)
      ShowStatus(a.lblStatus1, QStringLiteral("Создание видов сборочного чертежа..."));
    IAiDocument* shown = nullptr;
    QString tmpl;
    if (plate) {
      shown = oPlateDoc;
      tmpl = a.sTemplateDrawPP;
    } else if (a.bAsseDoc) {
      shown = oAssemblyDoc;
      tmpl = a.sTemplateDrawSB;
    } else {
      return;
    }
    if (!shown) {
      // No board part or assembly to draw: said, and the export ends with errors.
      MsgFailure(plate ? kNoBoardPartToDraw : kNoAssemblyToDraw);
      Ctx().RequestStop();
      return;
    }
    // The views show the document's file: a part grown into the user's part that was never
    // saved has none, and the drawing is refused saying so rather than with Inventor's error.
    QString modelPath;
    IgnoreError([&] { modelPath = shown->FullFileName(); });
    if (modelPath.isEmpty()) {
      MsgFailure(DocumentToDrawNotSavedText(SystemName(), !plate));
      Ctx().RequestStop();
      return;
    }
    IAiDocument& model = Must(shown);
    ShowStatus(a.lblStatus2, QStringLiteral("Создание чертежа"));
    IAiDocument* drawing = NewDrawingDoc(tmpl);
    ShowStatus(a.lblStatus2, QStringLiteral("Создание главных видов..."));
    if (Ctx().IsStopProcess() || !drawing) return;
    IAiSheet& sheet = Must(Must(drawing->Sheets()).Item(1));
    double W = sheet.Width();
    double H = sheet.Height();

    std::array<IAiDrawingView*, 3> view{};
    std::array<double, 3> w{};
    view[0] = &Must(sheet.AddBaseView(&model, QPointF(5, H / 2), a.dScale, AiValue::kFrontView,
                                      kBaseViewStyle));
    w[0] = view[0]->Width();
    const double neededHeight = view[0]->Height() + 4;
    if (Ctx().IsStopProcess()) return;
    for (size_t k = 1; k < 3; ++k) {
      view[k] = &Must(sheet.AddProjectedView(
          view[k - 1], QPointF(view[k - 1]->Center().x() + 10, H / 2), kProjectedViewStyle));
      w[k] = view[k]->Width();
      if (Ctx().IsStopProcess()) return;
    }

    if (tmpl.isEmpty()) {
      // Inventor's own template: the sheet is turned and enlarged to hold the three views.
      const double neededWidth = 2 + (w[0] + 2) + (w[1] + 2) + (w[2] + 2);
      if (neededWidth >= neededHeight) {
        sheet.SetOrientation(kLandscape);
        GrowSheet(sheet, neededWidth, true, [&] { return sheet.Width(); });
      } else {
        sheet.SetOrientation(kPortrait);
        GrowSheet(sheet, neededHeight, false, [&] { return sheet.Height(); });
      }
    }
    W = sheet.Width();
    H = sheet.Height();
    view[1]->SetCenter(QPointF(W / 2, H / 2));
    view[0]->SetCenter(QPointF(W / 2 - (w[0] + w[1]) / 2 - 2, H / 2));
    view[2]->SetCenter(QPointF(W / 2 + (w[1] + w[2]) / 2 + 2, H / 2));
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateDrawingViews"), e);
  }
}

bool cls_AI::SketchNameTaken(IAiDrawingView* view, IAiDrawingSketch* sketch, const QString& name) {
  bool taken = false;
  IgnoreError([&] {
    const int count = view->SketchCount();
    for (int i = 1; i <= count && !taken; ++i) {
      IAiDrawingSketch* other = view->Sketch(i);
      taken = other != sketch && Must(other).Name().compare(name, Qt::CaseInsensitive) == 0;
    }
  });
  return taken;
}

void cls_AI::NameSketchUnique(IAiDrawingView* view, IAiDrawingSketch* sketch, const QString& name) {
  QString tried = name;
  for (int n = 1;; ++n) {
    bool refused = false;
    try {
      sketch->SetName(tried);
    } catch (const std::exception&) {
      refused = true;
    }
    QString now;
    IgnoreError([&] { now = sketch->Name(); });
    if (now == tried) return;
    // Only a name another sketch of the view holds is worth a number; any other refusal would
    // refuse every number too, so the sketch keeps the name Inventor gave it.
    if (!refused || !SketchNameTaken(view, sketch, tried)) return;
    tried = name + QLatin1Char(' ') + QString::number(n);
  }
}

void cls_AI::AttrToDrawView(const AttrToDrawViewArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  if (Ctx().IsStopProcess()) return;
  IAiDocument* drawing = nullptr;
  IgnoreError([&] { drawing = ActiveDrawing(Inventor()); });
  if (!drawing) {
    MsgFailure(QStringLiteral("Чертеж недоступен."));
    return;
  }
  IAiDrawingView* view = nullptr;
  if (a.lNumbView == -1) {
    IgnoreError([&] {
      IAiSelectSet& selection = Must(drawing->SelectSet());
      if (selection.Count() == 1) view = ViewOf(selection.Item(1));
    });
    if (!view) {
      MsgFailure(QStringLiteral("Выделите один вид чертежа"));
      return;
    }
  } else {
    IgnoreError([&] {
      IAiSheet& sheet = Must(drawing->ActiveSheet());
      if (a.lNumbView >= 1 && a.lNumbView <= sheet.ViewCount()) view = sheet.View(a.lNumbView);
    });
    if (!view) {
      MsgFailure(QStringLiteral("Вид ") + QString::number(a.lNumbView) +
                 QStringLiteral(" недоступен"));
      return;
    }
  }
  const QString sideText =
      a.dSignSide == 1 ? QStringLiteral(" со слоя Top...") : QStringLiteral(" со слоя Bottom...");
  static const ComponentArray kNone;
  const ComponentArray& comps = a.arrComp ? *a.arrComp : kNone;

  bool refDes = false, value = false;
  QString status, name;
  switch (a.iAttrAdd) {
    case 0:
      refDes = true;
      status = QStringLiteral("Нанесение БПО");
      name = QStringLiteral("БПО");
      break;
    case 2: {
      // The designators first, in a sketch of their own named without the check.
      ShowStatus(a.lblStatus1, QStringLiteral("Нанесение БПО") + sideText);
      // No sketch from the view leaves the pass to AttrsAdd, which reports its notes as not
      // written; the value pass still runs.
      IAiDrawingSketch* sketch = nullptr;
      IgnoreError([&] {
        sketch = view->AddSketch();
        Must(sketch).SetName(QStringLiteral("БПО"));
      });
      AttrsAdd(comps, sketch, a.dSignSide, true, false, a.sAttrPos, a.sFontSize, -1, a.lblStatus2,
               a.bOnlyInSideView);
      if (Ctx().IsStopProcess()) return;
      [[fallthrough]];
    }
    case 1:
      value = true;
      status = QStringLiteral("Нанесение Value");
      name = QStringLiteral("Value");
      break;
    case 3:
      refDes = value = true;
      status = QStringLiteral("Нанесение БПО/Value");
      name = QStringLiteral("БПО / Value");
      break;
    default:
      return;
  }
  ShowStatus(a.lblStatus1, status + sideText);
  IAiDrawingSketch* sketch = nullptr;
  IgnoreError([&] { sketch = view->AddSketch(); });
  if (sketch) NameSketchUnique(view, sketch, name);
  AttrsAdd(comps, sketch, a.dSignSide, refDes, value, a.sAttrPos, a.sFontSize, -1, a.lblStatus2,
           a.bOnlyInSideView);
}

namespace {

// Where the notes of a drawing sketch may stand, on its view around the view's centre: the whole
// view, or a detail view's fence about its offset (dx, dy) from the parent view's centre.
struct NoteLimits {
  bool limited = false;
  double dx = 0, dy = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
};

NoteLimits LimitsOfView(IAiDrawingView& view, bool bOnlyInSideView) {
  NoteLimits l;
  const bool detail = view.ViewType() == AiValue::kDetailDrawingView;
  if (!detail && !bOnlyInSideView) return l;
  l.limited = true;
  if (!detail) {
    l.maxX = view.Width() / 2;
    l.maxY = view.Height() / 2;
    l.minX = -l.maxX;
    l.minY = -l.maxY;
    return l;
  }
  IAiDrawingView& parent = Must(view.ParentView());
  const double scale = parent.Scale();
  const QPointF centre = view.FenceCenter();
  const QPointF parentCentre = parent.Center();
  l.dx = (centre.x() - parentCentre.x()) / scale;
  l.dy = (centre.y() - parentCentre.y()) / scale;
  double rx = 0, ry = 0;
  if (const std::optional<QPointF> one = view.FenceCornerOne()) {
    const QPointF two = view.FenceCornerTwo();
    rx = std::abs(two.x() - one->x()) / 2 / scale;
    ry = std::abs(two.y() - one->y()) / 2 / scale;
  } else {
    rx = ry = view.FenceRadius() / scale;
  }
  l.minX = l.dx - rx;
  l.maxX = l.dx + rx;
  l.minY = l.dy - ry;
  l.maxY = l.dy + ry;
  return l;
}

}  // namespace

void cls_AI::AttrsAdd(const ComponentArray& arrComp, IAiObject* oSketch, double dSignSide,
                      bool bRefDes, bool bValue, const QString& sAttrPos, const QString& sFontSize,
                      long nFontColor, StatusLabel* lblStatus2, bool bOnlyInSideView) {
  auto* drawingSketch = dynamic_cast<IAiDrawingSketch*>(oSketch);
  auto* modelSketch = dynamic_cast<IAiSketch*>(oSketch);
  // A model sketch lies in no view: limited to one, it takes nothing.
  if (modelSketch && bOnlyInSideView) return;
  QString sizeText;
  if (!sFontSize.isEmpty()) sizeText = NumText(StrToDouble(sFontSize) * 0.1);
  // Drawing sketches place the board around its centre; model sketches at its coordinates.
  const double cx = drawingSketch ? Ctx().board.BoardCenterX : 0;
  const double cy = drawingSketch ? Ctx().board.BoardCenterY : 0;
  // The colour of model texts by its bytes.
  clsColor colour;
  colour.SetColor(std::int32_t(nFontColor));

  size_t i = 0;
  DrawingNote note;
  QString markup;
  // A sketch Inventor did not give, or a view whose limits cannot be read, is reported like a
  // note that fails: the notes of the pass are not lost unseen.
  try {
    if (!drawingSketch && !modelSketch) throw AutomationError("Объектная переменная не задана");
    IAiDrawingView* view = drawingSketch ? &Must(drawingSketch->ParentView()) : nullptr;
    const NoteLimits limits = view ? LimitsOfView(*view, bOnlyInSideView) : NoteLimits();
    const bool limited = limits.limited;
    const double dx = limits.dx, dy = limits.dy;
    // Model texts take no view scale.
    const double viewScale = view ? view->Scale() : 1;
    if (drawingSketch)
      drawingSketch->Edit();
    else
      modelSketch->Edit();
    NotesLoopSteps steps;
    steps.make = [&](const clsComponentPCB& comp, DrawingNote& made) {
      QString& fontName = Ctx().settings.GraphicalWindowFontName;
      fontName.clear();
      made.fontSizeText = sizeText;
      DrawingNoteText(comp, sAttrPos, made, bRefDes, bValue, dSignSide, 0.1, cx, cy, viewScale);
      fontName = made.fontName;
      return !limited || (limits.minX < made.x && made.x < limits.maxX && limits.minY < made.y &&
                          made.y < limits.maxY);
    };
    steps.place = [&](const DrawingNote& made) {
      markup = NoteMarkup(made.note, made.value, made.fontName, made.fontSizeText, bRefDes, bValue);
      const QPointF at(made.x - dx, made.y - dy);
      IAiTextBox* box = nullptr;
      IAiSketchTextBox* modelBox = nullptr;
      auto add = [&] {
        IgnoreError([&] {
          if (drawingSketch)
            box = drawingSketch->AddFittedTextBox(at, markup);
          else
            modelBox = modelSketch->AddTextBox(at, markup);
        });
        return box || modelBox;
      };
      if (!add()) {
        // Inventor reads the size with a decimal point only.
        const QString size = QStringLiteral(" FontSize='") + made.fontSizeText + QLatin1Char('\'');
        QString dotted = size;
        dotted.replace(QLatin1Char(','), QLatin1Char('.'));
        markup.replace(size, dotted);
        add();
      }
      if (drawingSketch) {
        // A note refused with either decimal sign has no looks to set: the member ends with
        // its report rather than passing the note over unseen.
        IAiTextBox& b = Must(box);
        b.SetHorizontalJustification(AiValue::kAlignTextLeft);
        b.SetVerticalJustification(AiValue::kAlignTextUpper);
        if (made.angle > 0) b.SetRotation(made.angle);
      }
      if (modelSketch) {
        // A model text refused twice is reported as a note is; one that came keeps what
        // Inventor refuses of its look.
        Must(modelBox);
        // The same two published values, which a model sketch reads as centred both ways.
        IgnoreError([&] { modelBox->SetHorizontalJustification(AiValue::kSketchTextCenter); });
        IgnoreError([&] { modelBox->SetVerticalJustification(AiValue::kSketchTextMiddle); });
        if (made.angle > 0) IgnoreError([&] { modelBox->SetRotation(made.angle); });
        IgnoreError([&] { modelBox->SetColor(colour.Red(), colour.Green(), colour.Blue()); });
      }
      return !Ctx().IsStopProcess();
    };
    // Stopped, the sketch stays in editing.
    if (!ForEachComponentNote(arrComp, i, note, lblStatus2, steps)) return;
    if (drawingSketch)
      drawingSketch->ExitEdit();
    else
      modelSketch->ExitEdit();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AttrsAdd"), e);
    MsgExclamation(QStringLiteral("i = ") + QString::number(i));
    MsgExclamation(QStringLiteral("AttrVal:") + note.note);
    MsgExclamation(QStringLiteral("FormatedText:") + markup);
  }
}

long cls_AI::RefDesDelelte(const QStringList& arrRefDes, StatusLabel* lblStatus1,
                           StatusLabel* lblStatus2) {
  if (Ctx().IsStopProcess()) return 0;
  IAiDocument* drawing = nullptr;
  IgnoreError([&] { drawing = ActiveDrawing(Inventor()); });
  if (!drawing) {
    MsgExclamation(QStringLiteral("Документ недоступен"));
    return 0;
  }
  IAiObject* selected = nullptr;
  IgnoreError([&] {
    IAiSelectSet& selection = Must(drawing->SelectSet());
    if (selection.Count() == 1) selected = selection.Item(1);
  });
  if (!selected) {
    MsgExclamation(QStringLiteral("Не наден выделенный один объект"));
    return 0;
  }
  auto* sketch = dynamic_cast<IAiDrawingSketch*>(selected);
  if (!sketch) {
    MsgExclamation(QStringLiteral("Выделен не эскиз"));
    return 0;
  }
  long deleted = 0;
  IgnoreError([&] { sketch->Edit(); });
  int count = 0;
  IgnoreError([&] { count = sketch->TextBoxCount(); });
  // From the last box: a deletion moves only the boxes already walked.
  for (int i = count; i >= 1; --i) {
    IgnoreError([&] {
      IAiTextBox& box = Must(sketch->TextBox(i));
      const QString text = box.Text();
      ShowStatus(lblStatus1, QStringLiteral("Найдено в эскизе ") + text + QStringLiteral("..."));
      if (!arrRefDes.contains(text)) return;
      ShowStatus(lblStatus2, QStringLiteral("Удаление ") + text + QStringLiteral("..."));
      box.Delete();
      ++deleted;
      Ctx().platform.events->ProcessEvents();
    });
    if (Ctx().IsStopProcess()) return deleted;
  }
  IgnoreError([&] { sketch->ExitEdit(); });
  return deleted;
}
