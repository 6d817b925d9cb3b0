// The Inventor link's mounting views: the views of the components' mounting-view drawings copied
// onto a sheet of the active drawing, checked, laid out in rows, marked and noted; and their
// refresh from the library drawings.

#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <optional>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/creation_queue.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mounting_views_run.h"
#include "model/board_model.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kMountingViewAttr = QStringLiteral("MountingViewRelativePath");
const QString kDrawExt = QStringLiteral(".idw");

// Layout of the views on the target sheet, cm.
constexpr double kRowStep = 8;
constexpr double kGap = 10;
constexpr double kMargin = 2;

// The file name of a model without its folder and without ".ipt" or ".iam".
QString ModelStem(const QString& model) {
  QString found = model;
  QString name;
  if (!FileExists(found, name)) name = QFileInfo(model).fileName();
  name.replace(QStringLiteral(".ipt"), QString(), Qt::CaseInsensitive);
  name.replace(QStringLiteral(".iam"), QString(), Qt::CaseInsensitive);
  return name;
}

// The path with its extension replaced.
QString WithExtension(const QString& path, const QString& ext) {
  const QFileInfo info(path);
  if (info.suffix().isEmpty()) return path + ext;
  return path.left(path.size() - info.suffix().size() - 1) + ext;
}

QString Folder(const QString& folder) {
  QString f = QString(folder).replace('\\', '/');
  while (f.endsWith('/')) f.chop(1);
  return f;
}

}  // namespace

void cls_AI::InsertMountingViews(const MountingViewsArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  if (a.bReplaceAll || a.bReplaceSel)
    RefreshMountingViews(a.bReplaceAll, a.bReplaceSel, a.lblStatus1);
  else
    CreateMountingViews(a.bInToActiveSheet, a.bInsertMissingViews, a.bCopyModelsToCompPCB,
                        a.lblStatus1, a.lblStatus2);
}

// One run of CreateMountingViews: the target drawing and sheet, the switches, the groups and the
// row the views are laid in; a method per step of one group's views.
class AiMountingViewsRun {
 public:
  AiMountingViewsRun(cls_AI& ai, bool bInToActiveSheet, bool bOnlyMissingViews,
                     bool bCopyModelsToCompPCB, StatusLabel* lblStatus1, StatusLabel* lblStatus2)
      : ai_(ai),
        toActiveSheet_(bInToActiveSheet),
        onlyMissing_(bOnlyMissingViews),
        copyModels_(bCopyModelsToCompPCB),
        lbl1_(lblStatus1),
        lbl2_(lblStatus2) {}

  void Run() {
    if (!GatherMountingGroups(ai_.Ctx(), kinds_, kDrawExt,
                              QStringLiteral("Все виды установки компонентов недоступны"), lbl1_))
      return;
    if (!OpenTargetDrawing()) return;
    if (ai_.Ctx().IsStopProcess()) return;
    PrepareCopyFolder();
    sheets_ = &Must(target_->Sheets());
    if (onlyMissing_) NotePresentViews();
    PrepareTargetSheet();
    if (ai_.Ctx().IsStopProcess()) return;
    for (int r = 0; r < kinds_.count; ++r)
      if (!InsertGroup(kinds_.rows[size_t(r)])) return;
    SayMissingMountingDrawings(ai_.Ctx(), kinds_, lbl1_, lbl2_);
  }

 private:
  // The active drawing, or a new one from the drawing template.
  bool OpenTargetDrawing() {
    if (!ai_.IsAIOpen()) return false;
    IgnoreError([&] {
      IAiDocument* active = ai_.Inventor().ActiveDocument();
      if (active && active->DocumentType() == AiValue::kDrawingDocument) target_ = active;
    });
    if (!target_)
      IgnoreError([&] {
        target_ = Must(ai_.Inventor().Documents())
                      .Add(AiValue::kDrawingDocument,
                           ai_.Inventor().GetTemplateFile(AiValue::kDrawingDocument), true);
      });
    if (!target_) {
      MsgExclamation(QStringLiteral("Документ недоступен"));
      return false;
    }
    return true;
  }

  // Without a board export since the load the models go to the ComponentsPCB folder beside the
  // drawing; a drawing never saved has none, which is said once, and nothing is copied.
  void PrepareCopyFolder() {
    targetName_ = target_->FullFileName();
    copyFolder_ =
        copyModels_
            ? ComponentsFolderFile(
                  MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, targetName_), QString())
            : QString();
  }

  // The drawings whose views the target shows already.
  void NotePresentViews() {
    IAiSheets& sheets = *sheets_;
    for (int s = 1, ns = sheets.Count(); s <= ns; ++s) {
      IAiSheet& sheet = Must(sheets.Item(s));
      for (int v = 1, nv = sheet.ViewCount(); v <= nv; ++v) {
        IAiDrawingView& view = Must(sheet.View(v));
        if (view.ViewType() != AiValue::kStandardDrawingView) continue;
        const QString model = ai_.AIMajorVersion > 10 ? view.ReferencedFullDocumentName()
                                                      : view.ReferencedFileDescriptorFullFileName();
        noted_ << WithExtension(model, kDrawExt);
        // A drawing kept apart from its model is known by the mark of the views made from it.
        IgnoreError([&] {
          IAiAttributeSets* sets = view.AttributeSets();
          if (Must(sets).NameIsUsed(QStringLiteral("TOLMEN")))
            noted_ << ai_.AttrValue(sets, kMountingViewAttr);
        });
      }
    }
  }

  // The active sheet, or a new one the size and orientation of the first.
  void PrepareTargetSheet() {
    IAiSheets& sheets = *sheets_;
    if (toActiveSheet_) IgnoreError([&] { sheet_ = target_->ActiveSheet(); });
    if (!sheet_) {
      ShowStatus(lbl1_, QStringLiteral("Добавление листа для видов установки..."));
      IAiSheet& first = Must(sheets.Item(1));
      sheet_ = &Must(sheets.Add(first.Size()));
      sheet_->SetOrientation(first.Orientation());
      sheet_->Activate();
    }
    width_ = sheet_->Width();
    y_ = sheet_->Height() - kRowStep;
  }

  // One group's views copied, placed and noted; false ends the run.
  bool InsertGroup(const ModelGroupRow& row) {
    const QString &type = row[0], &graphicName = row[1], &drawPath = row[5];
    ShowStatus(lbl1_, QStringLiteral("Компонент ") + type + QStringLiteral(" (") + graphicName +
                          QStringLiteral(")"));
    if (type.isEmpty() || drawPath.isEmpty()) return true;
    QString found = drawPath;
    QString onDisk;
    if (!FileExists(found, onDisk)) onDisk = QFileInfo(drawPath).fileName();
    const QString drawName = QFileInfo(onDisk).completeBaseName();
    ShowStatus(lbl2_, QStringLiteral("Открытие файла с видом установки..."));
    IAiDocument* drawing = nullptr;
    IgnoreError([&] { drawing = Must(ai_.Inventor().Documents()).Open(drawPath, false); });
    // OK on the message passes the kind over.
    if (!drawing) return !SayDrawingUnreachable(row);
    first_ = nullptr;
    if (!CopyViews(row, *drawing, drawName)) return false;
    IgnoreError([&] { drawing->Close(true); });
    IgnoreError([&] { target_->Activate(); });
    if (ai_.Ctx().IsStopProcess()) return false;
    if (!first_) return true;
    if (copyModels_) CopyFirstViewModel();
    AddDesignatorText(row);
    return true;
  }

  // True when the run ends.
  bool SayDrawingUnreachable(const ModelGroupRow& row) {
    // Whatever the answer, the kind's views are missing: the job ends with errors.
    const int answer = MsgFailure(
        QStringLiteral("Не доступен чертеж с видом установки компонента:") + kCrLf + kCrLf +
            QStringLiteral("Type\t\t\t") + row[0] + kCrLf + QStringLiteral("Graphic Name\t") +
            row[1] + kCrLf + QStringLiteral("Part Number\t") + row[2],
        MsgStyle::OkCancel);
    if (answer == MsgAnswer::Cancel) ai_.Ctx().RequestStop();
    return ai_.Ctx().IsStopProcess();
  }

  // The first sheet's views copied to the target sheet and laid in the rows; false ends the run.
  bool CopyViews(const ModelGroupRow& row, IAiDocument& drawing, const QString& drawName) {
    const QString &type = row[0], &graphicName = row[1], &partNumber = row[2], &drawPath = row[5];
    IAiSheet& source = Must(Must(drawing.Sheets()).Item(1));
    for (int v = 1, nv = source.ViewCount(); v <= nv; ++v) {
      IAiDrawingView* view = source.View(v);
      // A drawing that shows another component gives none of its views.
      if (!ai_.CheckMountingView(view, drawName, drawPath, type, graphicName, partNumber, lbl2_))
        break;
      if (ai_.Ctx().IsStopProcess()) return false;
      if (onlyMissing_ && std::any_of(noted_.begin(), noted_.end(), [&](const QString& n) {
            return n.compare(drawPath, Qt::CaseInsensitive) == 0;
          }))
        continue;
      ShowStatus(lbl2_, QStringLiteral("Вставка вида..."));
      IAiDrawingView* copy = nullptr;
      IgnoreError([&] { copy = view->CopyTo(sheet_); });
      if (!copy) {
        // Going on or not, the view is missing: the job ends with errors.
        const int answer =
            MsgFailure(QStringLiteral("Не могу вставить вид из файла ") + kCrLf + kCrLf + drawPath +
                           kCrLf + kCrLf + QStringLiteral("Продолжить вставку видов установки?"),
                       MsgStyle::YesNo);
        if (answer == MsgAnswer::No) return false;
        continue;
      }
      if (ai_.Ctx().IsStopProcess()) return false;
      ai_.ValueToAttr(copy->AttributeSets(), kMountingViewAttr, drawPath);
      if (!first_) {
        first_ = copy;
        firstHeight_ = copy->Height() / copy->Scale();
        firstWidth_ = copy->Width() / copy->Scale();
      }
      PlaceView(*copy);
    }
    return true;
  }

  void PlaceView(IAiDrawingView& copy) {
    ShowStatus(lbl2_, QStringLiteral("Размещение вида..."));
    const double w = copy.Width();
    double x = right_ == 0 ? kGap + w / 2 : right_ + kGap + w / 2;
    // A row holds at least one view, however wide.
    if (right_ != 0 && x + w / 2 + kMargin > width_) {
      y_ -= kRowStep;
      x = kGap + w / 2;
    }
    copy.SetCenter({x, y_});
    right_ = x + w / 2;
  }

  void CopyFirstViewModel() {
    int copied = 0, replaced = 0;
    QString model;
    IgnoreError([&] { model = first_->ReferencedFullDocumentName(); });
    if (!copyFolder_.isEmpty()) ai_.CopyParts(targetName_, copyFolder_, copied, replaced, model);
  }

  // The group's designators in a text box of a sketch on the first view.
  void AddDesignatorText(const ModelGroupRow& row) {
    QStringList designators = row[4].split(QLatin1Char(','));
    for (QString& d : designators) d = d.trimmed();
    designators.removeAll(QString());
    oRefDes().SortByRefDes(designators, 0, int(designators.size()) - 1);
    const QString grouped =
        oRefDes().SingleToGroup(designators.join(QLatin1Char(',')), QStringLiteral("..."));
    ShowStatus(lbl2_, QStringLiteral("Нанесение БПО..."));
    IAiDrawingSketch& sketch = Must(first_->AddSketch());
    sketch.Edit();
    IAiTextBox& box =
        Must(sketch.AddTextBox({0, 1.5 * firstHeight_}, std::max(4.0, 1.5 * firstWidth_),
                               QStringLiteral("Установка ") + grouped));
    box.SetHorizontalJustification(AiValue::kAlignTextLeft);
    box.SetVerticalJustification(AiValue::kAlignTextUpper);
    sketch.ExitEdit();
    IgnoreError([&] {
      sketch.SetName(QStringLiteral("Установка ") + designators.value(0) +
                     (designators.size() > 1 ? QStringLiteral("...") : QString()));
    });
  }

  cls_AI& ai_;
  const bool toActiveSheet_, onlyMissing_, copyModels_;
  StatusLabel* const lbl1_;
  StatusLabel* const lbl2_;
  MountingGroups kinds_;
  IAiDocument* target_ = nullptr;
  QString targetName_, copyFolder_;
  QStringList noted_;
  IAiSheets* sheets_ = nullptr;
  IAiSheet* sheet_ = nullptr;
  double width_ = 0;
  double y_ = 0;
  double right_ = 0;  // right edge of the last view of the row; 0 at a row's start
  // The group's first copied view and its unscaled size.
  IAiDrawingView* first_ = nullptr;
  double firstHeight_ = 0, firstWidth_ = 0;
};

void cls_AI::CreateMountingViews(bool bInToActiveSheet, bool bOnlyMissingViews,
                                 bool bCopyModelsToCompPCB, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2) {
  try {
    AiMountingViewsRun(*this, bInToActiveSheet, bOnlyMissingViews, bCopyModelsToCompPCB, lblStatus1,
                       lblStatus2)
        .Run();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMountingViews"), e);
  }
}

bool cls_AI::CheckMountingView(IAiDrawingView* oView, const QString& sDrawName,
                               const QString& sDrawPath, const QString& sType,
                               const QString& sGraphicName, const QString& sPartNumber,
                               StatusLabel* lblStatus) {
  ShowStatus(lblStatus, QStringLiteral("Проверка соответствия вида и модели..."));
  QString model;
  IgnoreError([&] {
    model = AIMajorVersion > 10 ? Must(oView).ReferencedFullDocumentName()
                                : Must(oView).ReferencedFileDescriptorFullFileName();
  });
  if (!model.isEmpty() && ModelStem(model).compare(sDrawName, Qt::CaseInsensitive) == 0)
    return true;
  // The drawing's views are not inserted, whatever the answer: the job ends with errors.
  const int answer = MsgFailure(
      QStringLiteral("Вид установки в файле") + kCrLf + sDrawPath + kCrLf + kCrLf +
          QStringLiteral("показывает установку не компонента") + kCrLf +
          QStringLiteral("Type\t\t\t") + sType + kCrLf + QStringLiteral("Graphic Name\t") +
          sGraphicName + kCrLf + QStringLiteral("Part Number\t") + sPartNumber + kCrLf + kCrLf +
          QStringLiteral("Для продолжения выберите ОК."),
      MsgStyle::OkCancel);
  if (answer == MsgAnswer::Cancel) Ctx().RequestStop();
  return false;
}

void cls_AI::CollectMountingViews(QVector<IAiDrawingView*>& arrViews, IAiDrawingView* oView,
                                  bool bAppend, long& lCount) {
  IAiAttributeSets* sets = nullptr;
  try {
    sets = Must(oView).AttributeSets();
    if (!Must(sets).NameIsUsed(QStringLiteral("TOLMEN"))) return;
    if (!Must(sets->Item(QStringLiteral("TOLMEN"))).NameIsUsed(kMountingViewAttr)) return;
  } catch (const std::exception&) {
    return;
  }
  if (bAppend) {
    if (arrViews.size() <= lCount) arrViews.resize(lCount + 1);
    arrViews[lCount] = oView;
    ++lCount;
  } else if (lCount > 0) {
    if (arrViews.size() < lCount) arrViews.resize(lCount);
    arrViews[lCount - 1] = oView;
  }
}

namespace {

// What a mounting view carries into its fresh copy: its place and the text boxes of its
// sketches.
struct ViewNote {
  QString sketch;
  struct Box {
    QPointF origin;
    double width = 0;
    QString text;
  };
  QVector<Box> boxes;
};

// The notes of a view; none when they cannot all be read (a call giving nothing raises).
std::optional<QVector<ViewNote>> ReadNotes(IAiDrawingView& view) {
  try {
    QVector<ViewNote> notes;
    for (int s = 1, ns = view.SketchCount(); s <= ns; ++s) {
      IAiDrawingSketch& sketch = Must(view.Sketch(s));
      ViewNote note{sketch.Name(), {}};
      for (int b = 1, nb = sketch.TextBoxCount(); b <= nb; ++b) {
        IAiTextBox& box = Must(sketch.TextBox(b));
        note.boxes.append({box.Origin(), box.Width(), box.Text()});
      }
      notes << note;
    }
    return notes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Whether the view shows the notes: its last sketches (after those its drawing's view came
// with), in order, hold the text boxes with the texts.
bool ShowsNotes(IAiDrawingView& view, const QVector<ViewNote>& notes) {
  const std::optional<QVector<ViewNote>> shown = ReadNotes(view);
  if (!shown || shown->size() < notes.size()) return false;
  const qsizetype first = shown->size() - notes.size();
  for (qsizetype i = 0; i < notes.size(); ++i) {
    const ViewNote& made = (*shown)[first + i];
    if (made.boxes.size() != notes[i].boxes.size()) return false;
    for (qsizetype b = 0; b < notes[i].boxes.size(); ++b)
      if (made.boxes[b].text != notes[i].boxes[b].text) return false;
  }
  return true;
}

// The view as the user finds it on the sheet: its name and the file of the model it shows.
QString ViewCaption(IAiDrawingView& view, const QString& model) {
  QString name;
  IgnoreError([&] { name = view.Name(); });
  const QString file = QFileInfo(model).fileName();
  if (name.isEmpty()) return file.isEmpty() ? QStringLiteral("?") : file;
  return file.isEmpty() ? name : name + QStringLiteral(" (") + file + QLatin1Char(')');
}

}  // namespace

void cls_AI::RefreshMountingViews(bool bReplaceAll, bool bReplaceSel, StatusLabel* lblStatus1) {
  QVector<IAiDrawingView*> views;
  IAiDocument* drawing = nullptr;
  try {
    if (!IsAIOpen()) return;
    IgnoreError([&] {
      IAiDocument* active = Inventor().ActiveDocument();
      if (active && active->DocumentType() == AiValue::kDrawingDocument) drawing = active;
    });
    if (!drawing) {
      MsgExclamation(QStringLiteral("Чертеж недоступен"));
      return;
    }
    if (Ctx().IsStopProcess()) return;

    long count = 0;
    if (bReplaceAll) {
      IAiSheets& sheets = Must(drawing->Sheets());
      for (int s = 1, ns = sheets.Count(); s <= ns; ++s) {
        IAiSheet& sheet = Must(sheets.Item(s));
        for (int v = 1, nv = sheet.ViewCount(); v <= nv; ++v) {
          IAiDrawingView* view = sheet.View(v);
          if (Must(view).ViewType() == AiValue::kStandardDrawingView)
            CollectMountingViews(views, view, true, count);
        }
      }
    } else if (bReplaceSel) {
      IAiSelectSet& selection = Must(drawing->SelectSet());
      const int selected = selection.Count();
      if (selected == 0) {
        MsgExclamation(QStringLiteral("Не выделено ни одного вида"));
        return;
      }
      for (int i = 1; i <= selected; ++i) {
        auto* view = dynamic_cast<IAiDrawingView*>(selection.Item(i));
        if (view && view->ViewType() == AiValue::kStandardDrawingView) views << view;
      }
    }
  } catch (const std::exception& e) {
    // The drawing's views could not all be read: none is refreshed.
    ReportError(QStringLiteral("RefreshMountingViews"), e);
    return;
  }
  views.removeAll(nullptr);
  if (views.isEmpty()) {
    MsgExclamation(QStringLiteral("Видов для обновления не найдено."));
    return;
  }
  // Every view is refreshed whole or kept as it was, and named.
  QStringList notRefreshed;
  for (qsizetype i = 0; i < views.size(); ++i) {
    bool go = true;
    if (!RefreshMountingView(*drawing, *views[i], lblStatus1, notRefreshed, go) && !go) {
      // The run ends here: the views after this one stay as they were.
      for (qsizetype k = i + 1; k < views.size(); ++k)
        notRefreshed << ViewCaption(*views[k], QString());
      break;
    }
    if (Ctx().IsStopProcess()) return;
  }
  ShowStatus(lblStatus1, QString());
  if (!notRefreshed.isEmpty())
    MsgFailure(QStringLiteral("Виды установки не обновлены, на чертеже остались прежние:\r\n") +
               notRefreshed.join(QStringLiteral("\r\n")));
}

bool cls_AI::RefreshMountingView(IAiDocument& drawing, IAiDrawingView& view,
                                 StatusLabel* lblStatus1, QStringList& notRefreshed, bool& go) {
  QString model;
  IgnoreError([&] {
    model = AIMajorVersion > 10 ? view.ReferencedFullDocumentName()
                                : view.ReferencedFileDescriptorFullFileName();
  });
  const QString caption = ViewCaption(view, model);
  const auto kept = [&] {
    notRefreshed << caption;
    return false;
  };
  if (model.isEmpty()) return kept();
  const QString fileName = QFileInfo(model).completeBaseName();
  QStringList candidates{WithExtension(model, kDrawExt)};
  for (const QString& folder : {Ctx().settings.LibriaryPath2, Ctx().settings.LibriaryPath3}) {
    if (folder.isEmpty()) continue;
    candidates << Folder(folder) + '/' + fileName + '/' + fileName + kDrawExt
               << Folder(folder) + '/' + fileName + kDrawExt;
  }
  QString drawPath;
  for (const QString& c : candidates) {
    QString path = c;
    QString name;
    if (FileExists(path, name)) {
      drawPath = path;
      break;
    }
  }
  if (drawPath.isEmpty()) {
    MsgExclamation(QStringLiteral("Чертеж с видом установки компонента") + kCrLf + model +
                       QStringLiteral("не найден."),
                   MsgStyle::OkCancel);
    go = false;
    return kept();
  }
  // What the view carries: its place and its notes. Unread, they could not be put back.
  QPointF centre;
  bool placed = false;
  IgnoreError([&] {
    centre = view.Center();
    placed = true;
  });
  const std::optional<QVector<ViewNote>> notes = ReadNotes(view);
  IAiSheet* sheet = nullptr;
  IgnoreError([&] { sheet = view.Parent(); });
  if (!placed || !notes || !sheet) return kept();

  // A fresh copy of the drawing's view of that model in the old one's place.
  ShowStatus(lblStatus1, QStringLiteral("Вставка вида..."));
  IAiDocument* library = nullptr;
  IgnoreError([&] { library = Must(Inventor().Documents()).Open(drawPath, false); });
  if (!library) return kept();
  IAiDrawingView* fresh = nullptr;
  IgnoreError([&] {
    IAiSheet& source = Must(Must(library->Sheets()).Item(1));
    IAiDrawingView* pick = nullptr;
    for (int v = 1, nv = source.ViewCount(); v <= nv && !pick; ++v) {
      IAiDrawingView& candidate = Must(source.View(v));
      if (ModelStem(candidate.ReferencedFullDocumentName())
              .compare(ModelStem(model), Qt::CaseInsensitive) == 0)
        pick = &candidate;
    }
    if (!pick && source.ViewCount() > 0) pick = source.View(1);
    fresh = Must(pick).CopyTo(sheet);
  });
  IgnoreError([&] { library->Close(true); });
  IgnoreError([&] { drawing.Activate(); });
  if (!fresh) return kept();
  // The copy takes the old view's place, mark and notes, or goes again: a copy without them
  // would stand beside the old view or show no designators.
  bool whole = false;
  IgnoreError([&] {
    fresh->SetCenter(centre);
    if (!ValueToAttr(fresh->AttributeSets(), kMountingViewAttr, drawPath)) return;
    for (const ViewNote& note : *notes) {
      IAiDrawingSketch& sketch = Must(fresh->AddSketch());
      sketch.Edit();
      for (const ViewNote::Box& box : note.boxes) {
        IAiTextBox& made = Must(sketch.AddTextBox(box.origin, box.width, box.text));
        made.SetHorizontalJustification(AiValue::kAlignTextLeft);
        made.SetVerticalJustification(AiValue::kAlignTextUpper);
      }
      sketch.ExitEdit();
      IgnoreError([&] { sketch.SetName(note.sketch); });
    }
    whole = fresh->Center() == centre &&
            AttrValue(fresh->AttributeSets(), kMountingViewAttr) == drawPath &&
            ShowsNotes(*fresh, *notes);
  });
  // The old view goes only once the copy is whole; one Inventor keeps stays alone in its place.
  if (whole && IgnoreError([&] { view.Delete(); })) return true;
  IgnoreError([&] { fresh->Delete(); });
  return kept();
}
