// The Inventor link's mounting views: the views of the components' mounting-view drawings copied
// onto a sheet of the active drawing, checked, laid out in rows, marked and noted; and their
// refresh from the library drawings.

#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/creation_queue.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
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
  if (a.bReplaceAll || a.bReplaceSel)
    RefreshMountingViews(a.bReplaceAll, a.bReplaceSel, a.lblStatus1);
  else
    CreateMountingViews(a.bInToActiveSheet, a.bInsertMissingViews, a.bCopyModelsToCompPCB,
                        a.lblStatus1, a.lblStatus2);
}

void cls_AI::CreateMountingViews(bool bInToActiveSheet, bool bOnlyMissingViews,
                                 bool bCopyModelsToCompPCB, StatusLabel* lblStatus1,
                                 StatusLabel* lblStatus2) {
  try {
    if (IsStopProcess()) return;
    const ModelLibraryTable& models = Library().Models;
    if (models.empty() || models[0][4].isEmpty()) {
      MsgExclamation(QStringLiteral("Модели в библиотеке отсутствуют"));
      return;
    }
    ShowStatus(lblStatus1, QStringLiteral("Проверка существования видов установки..."));
    ModelGroupTable kinds;
    int count = 0;
    GroupComponentsByModel(Board().CompsTop, kinds, count, kDrawExt);
    if (IsStopProcess()) return;
    GroupComponentsByModel(Board().CompsBot, kinds, count, kDrawExt);
    if (IsStopProcess()) return;
    const auto rows = [&] { return std::min<size_t>(size_t(count), kinds.size()); };
    bool anyDrawing = false;
    for (size_t r = 0; r < rows(); ++r) anyDrawing = anyDrawing || !kinds[r][5].isEmpty();
    if (!anyDrawing) {
      Export().TimerEnabled = false;
      MsgExclamation(QStringLiteral("Все виды установки компонентов недоступны"));
      return;
    }

    if (!IsAIOpen()) return;
    IAiDocument* target = nullptr;
    IgnoreError([&] {
      IAiDocument* active = App().ActiveDocument();
      if (active && active->DocumentType() == AiValue::kDrawingDocument) target = active;
    });
    if (!target)
      IgnoreError([&] {
        target = Must(App().Documents())
                     .Add(AiValue::kDrawingDocument,
                          App().GetTemplateFile(AiValue::kDrawingDocument), true);
      });
    if (!target) {
      MsgExclamation(QStringLiteral("Документ недоступен"));
      return;
    }
    if (IsStopProcess()) return;
    const QString targetName = target->FullFileName();
    // Without a board export since the load the models go to the ComponentsPCB folder beside the
    // drawing; a drawing never saved has none, which is said once, and nothing is copied.
    const QString copyFolder =
        bCopyModelsToCompPCB
            ? ComponentsFolderFile(
                  MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, targetName), QString())
            : QString();

    // The drawings whose views the target shows already.
    QStringList noted;
    IAiSheets& sheets = Must(target->Sheets());
    if (bOnlyMissingViews) {
      for (int s = 1, ns = sheets.Count(); s <= ns; ++s) {
        IAiSheet& sheet = Must(sheets.Item(s));
        for (int v = 1, nv = sheet.ViewCount(); v <= nv; ++v) {
          IAiDrawingView& view = Must(sheet.View(v));
          if (view.ViewType() != AiValue::kStandardDrawingView) continue;
          const QString model = AIMajorVersion > 10 ? view.ReferencedFullDocumentName()
                                                    : view.ReferencedFileDescriptorFullFileName();
          noted << WithExtension(model, kDrawExt);
          // A drawing kept apart from its model is known by the mark of the views made from it.
          IgnoreError([&] {
            IAiAttributeSets* sets = view.AttributeSets();
            if (Must(sets).NameIsUsed(QStringLiteral("TOLMEN")))
              noted << AttrValue(sets, kMountingViewAttr);
          });
        }
      }
    }

    IAiSheet* sheet = nullptr;
    if (bInToActiveSheet) IgnoreError([&] { sheet = target->ActiveSheet(); });
    if (!sheet) {
      ShowStatus(lblStatus1, QStringLiteral("Добавление листа для видов установки..."));
      IAiSheet& first = Must(sheets.Item(1));
      sheet = &Must(sheets.Add(first.Size()));
      sheet->SetOrientation(first.Orientation());
      sheet->Activate();
    }
    const double width = sheet->Width();
    const double height = sheet->Height();
    if (IsStopProcess()) return;
    double y = height - kRowStep;
    double right = 0;  // right edge of the last view of the row; 0 at a row's start

    for (size_t r = 0; r < rows(); ++r) {
      const ModelGroupRow& row = kinds[r];
      const QString& type = row[0];
      const QString& graphicName = row[1];
      const QString& partNumber = row[2];
      const QString& drawPath = row[5];
      ShowStatus(lblStatus1, QStringLiteral("Компонент ") + type + QStringLiteral(" (") +
                                 graphicName + QStringLiteral(")"));
      if (type.isEmpty() || drawPath.isEmpty()) continue;
      QString found = drawPath;
      QString onDisk;
      if (!FileExists(found, onDisk)) onDisk = QFileInfo(drawPath).fileName();
      const QString drawName = QFileInfo(onDisk).completeBaseName();
      ShowStatus(lblStatus2, QStringLiteral("Открытие файла с видом установки..."));
      IAiDocument* drawing = nullptr;
      IgnoreError([&] { drawing = Must(App().Documents()).Open(drawPath, false); });
      if (!drawing) {
        const int answer = MsgExclamation(
            QStringLiteral("Не доступен чертеж с видом установки компонента:") + kCrLf + kCrLf +
                QStringLiteral("Type\t\t\t") + type + kCrLf + QStringLiteral("Graphic Name\t") +
                graphicName + kCrLf + QStringLiteral("Part Number\t") + partNumber,
            MsgStyle::OkCancel);
        if (answer == MsgAnswer::Cancel) ::App().bStopProcess = true;
        if (IsStopProcess()) return;
        // OK passes the kind over.
        continue;
      }
      IAiDrawingView* firstView = nullptr;
      double firstHeight = 0, firstWidth = 0;
      IAiSheet& source = Must(Must(drawing->Sheets()).Item(1));
      for (int v = 1, nv = source.ViewCount(); v <= nv; ++v) {
        IAiDrawingView* view = source.View(v);
        // A drawing that shows another component gives none of its views.
        if (!CheckMountingView(view, drawName, drawPath, type, graphicName, partNumber, lblStatus2))
          break;
        if (IsStopProcess()) return;
        if (bOnlyMissingViews && std::any_of(noted.begin(), noted.end(), [&](const QString& n) {
              return n.compare(drawPath, Qt::CaseInsensitive) == 0;
            }))
          continue;
        ShowStatus(lblStatus2, QStringLiteral("Вставка вида..."));
        IAiDrawingView* copy = nullptr;
        IgnoreError([&] { copy = view->CopyTo(sheet); });
        if (!copy) {
          const int answer = MsgExclamation(
              QStringLiteral("Не могу вставить вид из файла ") + kCrLf + kCrLf + drawPath + kCrLf +
                  kCrLf + QStringLiteral("Продолжить вставку видов установки?"),
              MsgStyle::YesNo);
          if (answer == MsgAnswer::No) return;
          continue;
        }
        if (IsStopProcess()) return;
        ValueToAttr(copy->AttributeSets(), kMountingViewAttr, drawPath);
        if (!firstView) {
          firstView = copy;
          firstHeight = copy->Height() / copy->Scale();
          firstWidth = copy->Width() / copy->Scale();
        }
        ShowStatus(lblStatus2, QStringLiteral("Размещение вида..."));
        const double w = copy->Width();
        double x = right == 0 ? kGap + w / 2 : right + kGap + w / 2;
        // A row holds at least one view, however wide.
        if (right != 0 && x + w / 2 + kMargin > width) {
          y -= kRowStep;
          x = kGap + w / 2;
        }
        copy->SetCenter({x, y});
        right = x + w / 2;
      }
      IgnoreError([&] { drawing->Close(true); });
      IgnoreError([&] { target->Activate(); });
      if (IsStopProcess()) return;
      if (!firstView) continue;

      if (bCopyModelsToCompPCB) {
        int copied = 0, replaced = 0;
        QString model;
        IgnoreError([&] { model = firstView->ReferencedFullDocumentName(); });
        if (!copyFolder.isEmpty()) CopyParts(targetName, copyFolder, copied, replaced, model);
      }
      QStringList designators = row[4].split(QLatin1Char(','));
      for (QString& d : designators) d = d.trimmed();
      designators.removeAll(QString());
      oRefDes().SortByRefDes(designators, 0, int(designators.size()) - 1);
      const QString grouped =
          oRefDes().SingleToGroup(designators.join(QLatin1Char(',')), QStringLiteral("..."));
      ShowStatus(lblStatus2, QStringLiteral("Нанесение БПО..."));
      IAiDrawingSketch& sketch = Must(firstView->AddSketch());
      sketch.Edit();
      IAiTextBox& box =
          Must(sketch.AddTextBox({0, 1.5 * firstHeight}, std::max(4.0, 1.5 * firstWidth),
                                 QStringLiteral("Установка ") + grouped));
      box.SetHorizontalJustification(AiValue::kAlignTextLeft);
      box.SetVerticalJustification(AiValue::kAlignTextUpper);
      sketch.ExitEdit();
      IgnoreError([&] {
        sketch.SetName(QStringLiteral("Установка ") + designators.value(0) +
                       (designators.size() > 1 ? QStringLiteral("...") : QString()));
      });
    }

    if (IsStopProcess()) return;
    ShowStatus(lblStatus1, QString());
    ShowStatus(lblStatus2, QString());
    QString missing;
    int missingCount = 0;
    for (size_t r = 0; r < rows(); ++r) {
      if (kinds[r][0].isEmpty() || !kinds[r][5].isEmpty()) continue;
      missing += kCrLf + QStringLiteral("\t") + kinds[r][0] + QStringLiteral(" (") + kinds[r][1] +
                 QStringLiteral(")");
      ++missingCount;
    }
    if (missingCount > 0) Export().TimerEnabled = false;
    if (missingCount > 0)
      MsgExclamation(QStringLiteral("Не найдены чертежи с видами следующих компонентов: ") + kCrLf +
                     kCrLf + QStringLiteral("\tType (Graphic Name)") + kCrLf + missing + kCrLf +
                     kCrLf + QStringLiteral("Не найдено чертежей - ") +
                     QString::number(missingCount));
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
  const int answer = MsgExclamation(
      QStringLiteral("Вид установки в файле") + kCrLf + sDrawPath + kCrLf + kCrLf +
          QStringLiteral("показывает установку не компонента") + kCrLf +
          QStringLiteral("Type\t\t\t") + sType + kCrLf + QStringLiteral("Graphic Name\t") +
          sGraphicName + kCrLf + QStringLiteral("Part Number\t") + sPartNumber + kCrLf + kCrLf +
          QStringLiteral("Для продолжения выберите ОК."),
      MsgStyle::OkCancel);
  if (answer == MsgAnswer::Cancel) ::App().bStopProcess = true;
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

void cls_AI::RefreshMountingViews(bool bReplaceAll, bool bReplaceSel, StatusLabel* lblStatus1) {
  try {
    if (!IsAIOpen()) return;
    IAiDocument* drawing = nullptr;
    IgnoreError([&] {
      IAiDocument* active = App().ActiveDocument();
      if (active && active->DocumentType() == AiValue::kDrawingDocument) drawing = active;
    });
    if (!drawing) {
      MsgExclamation(QStringLiteral("Чертеж недоступен"));
      return;
    }
    if (IsStopProcess()) return;

    QVector<IAiDrawingView*> views;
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
    views.removeAll(nullptr);
    if (views.isEmpty()) {
      MsgExclamation(QStringLiteral("Видов для обновления не найдено."));
      return;
    }

    const SettingsMirror& settings = Settings();
    for (IAiDrawingView* view : views) {
      const QString model = AIMajorVersion > 10 ? view->ReferencedFullDocumentName()
                                                : view->ReferencedFileDescriptorFullFileName();
      const QString fileName = QFileInfo(model).completeBaseName();
      QStringList candidates{WithExtension(model, kDrawExt)};
      for (const QString& folder : {settings.LibriaryPath2, settings.LibriaryPath3}) {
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
        return;
      }
      // What the view carries: its place and its notes.
      const QPointF centre = view->Center();
      struct Note {
        QString sketch;
        QVector<std::pair<QPointF, std::pair<double, QString>>> boxes;
      };
      QVector<Note> notes;
      for (int s = 1, ns = view->SketchCount(); s <= ns; ++s) {
        IAiDrawingSketch& sketch = Must(view->Sketch(s));
        Note note{sketch.Name(), {}};
        for (int b = 1, nb = sketch.TextBoxCount(); b <= nb; ++b) {
          IAiTextBox& box = Must(sketch.TextBox(b));
          note.boxes.append({box.Origin(), {box.Width(), box.Text()}});
        }
        notes << note;
      }

      // A fresh copy of the drawing's view of that model in the old one's place.
      ShowStatus(lblStatus1, QStringLiteral("Вставка вида..."));
      IAiDocument* library = nullptr;
      IgnoreError([&] { library = Must(App().Documents()).Open(drawPath, false); });
      if (!library) continue;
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
        fresh = Must(pick).CopyTo(view->Parent());
      });
      IgnoreError([&] { library->Close(true); });
      IgnoreError([&] { drawing->Activate(); });
      if (!fresh) continue;
      fresh->SetCenter(centre);
      ValueToAttr(fresh->AttributeSets(), kMountingViewAttr, drawPath);
      for (const Note& note : notes) {
        IAiDrawingSketch& sketch = Must(fresh->AddSketch());
        sketch.Edit();
        for (const auto& [origin, box] : note.boxes) {
          IAiTextBox& made = Must(sketch.AddTextBox(origin, box.first, box.second));
          made.SetHorizontalJustification(AiValue::kAlignTextLeft);
          made.SetVerticalJustification(AiValue::kAlignTextUpper);
        }
        sketch.ExitEdit();
        IgnoreError([&] { sketch.SetName(note.sketch); });
      }
      view->Delete();
      if (IsStopProcess()) return;
    }
    ShowStatus(lblStatus1, QString());
  } catch (const std::exception&) {
  }
}
