// The SolidWorks link's mounting views: the views of the components' mounting-view drawings
// copied into the active drawing, one group of like components at a time, laid out in rows
// across the sheet and labelled with the group's designators.

#include <QFileInfo>
#include <algorithm>

#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/creation_queue.h"
#include "mcad/export_driver.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "platform/solidworks/sw_automation_sheets.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDrawExt = QStringLiteral(".slddrw");

template <class T>
T& As(ISwObject* o) {
  auto* t = dynamic_cast<T*>(o);
  if (!t) throw AutomationError("Объектная переменная не задана");
  return *t;
}

// The path without the text after its last "." (and the "." itself).
QString WithoutExtension(const QString& path) {
  const auto dot = path.lastIndexOf('.');
  const auto slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return dot > slash ? path.left(dot) : path;
}

// A view made from a model, not the sheet and not derived from another view.
bool IsModelView(ISwView* v) { return v && v->Type() != 1 && !v->GetBaseView(); }

// The mounting-view drawing a model view stands for: its model's path with ".slddrw".
QString ViewKey(ISwView* v) { return WithoutExtension(v->GetReferencedModelName()) + kDrawExt; }

bool ContainsPath(const QStringList& list, const QString& path) {
  return std::any_of(list.cbegin(), list.cend(),
                     [&](const QString& p) { return p.compare(path, Qt::CaseInsensitive) == 0; });
}

void Unlock() {
  Platform().events->LockWindowUpdate(nullptr);
  Platform().events->ProcessEvents();
}

}  // namespace

void SwMountingLayout::Place(double W, double H) {
  bool moved = false;
  for (;;) {
    if (X == 0) {
      X = W / 2 + 0.04 + SW * n;
      Y = SH - H / 2 - 0.025;
    } else {
      X = XRight + 0.01 + W / 2;
    }
    XRight = X + W / 2;
    if (XRight + 0.02 > SW * (n + 1)) {
      X = W / 2 + 0.04 + SW * n;
      XRight = X + W / 2;
      Y -= 0.07;
    }
    if (Y >= 0) return;
    // A group too tall or too wide for a whole sheet width stays in the top row of the next
    // width rather than starting again there without end.
    if (moved) {
      X = W / 2 + 0.04 + SW * n;
      XRight = X + W / 2;
      Y = SH - H / 2 - 0.025;
      return;
    }
    X = 0;
    ++n;
    moved = true;
  }
}

QString cls_SW::MountingLabel(const QString& sRefDesList, const QString& sDelimiter) {
  QStringList items = sRefDesList.split(',');
  for (QString& s : items) s = s.trimmed();
  oRefDes().SortByRefDes(items, 0, int(items.size()) - 1);
  const QString delim = sDelimiter == "1"   ? QStringLiteral("–")
                        : sDelimiter == "2" ? QStringLiteral("...")
                                            : QStringLiteral("-");
  const QStringList grouped =
      oRefDes().SingleToGroup(items.join(','), delim).split(QStringLiteral(", "));
  QString list = grouped.value(0);
  for (int k = 1; k < grouped.size(); ++k)
    list += (k % 7 == 0 ? kCrLf : QStringLiteral(", ")) + grouped[k];
  return QStringLiteral("Установка") + (grouped.size() - 1 < 6 ? QStringLiteral(" ") : kCrLf) +
         list;
}

void cls_SW::ReplaceMountingViews(bool, bool, StatusLabel*) {}

void cls_SW::InsertMountingViews(const MountingViewsArgs& a) {
  InsertMountingViews(a.bInToActiveSheet, a.bInsertMissingViews, a.bReplaceAll, a.bReplaceSel,
                      a.bCopyModelsToCompPCB, a.lblStatus1, a.lblStatus2);
}

ISwView* cls_SW::FindMountingViewByModel(ISwSheet* sheet, const QString& sDrawPath) {
  if (!sheet) return nullptr;
  const QString key = WithoutExtension(sDrawPath);
  for (ISwView* v : sheet->GetViews()) {
    if (!IsModelView(v) || !v->IsLoaded()) continue;
    if (WithoutExtension(v->GetReferencedModelName()).compare(key, Qt::CaseInsensitive) == 0)
      return v;
  }
  return nullptr;
}

bool cls_SW::ReferenceIsRight(const QVector<ISwView*>& views, const QString& sDrawTitle,
                              const QString& sDrawPath, const QString& sType,
                              const QString& sGraphicName, const QString& sPartNumber,
                              StatusLabel* lblStatus) {
  bool right = false;
  try {
    const auto first = std::find_if(views.cbegin(), views.cend(),
                                    [](ISwView* v) { return IsModelView(v) && v->IsLoaded(); });
    if (first == views.cend()) return false;
    ShowStatus(lblStatus, QStringLiteral("Проверка соответствия вида и модели..."));
    QString name =
        QFileInfo(QString((*first)->GetReferencedModelName()).replace('\\', '/')).fileName();
    name.remove(QStringLiteral(".sldprt"), Qt::CaseInsensitive);
    name.remove(QStringLiteral(".sldasm"), Qt::CaseInsensitive);
    right = name.compare(sDrawTitle, Qt::CaseInsensitive) == 0;
    if (!right &&
        MsgExclamation(QStringLiteral("Вид установки в файле") + kCrLf + sDrawPath + kCrLf + kCrLf +
                           QStringLiteral("показывает установку не компонента") + kCrLf +
                           QStringLiteral("Type\t\t\t") + sType + kCrLf +
                           QStringLiteral("Graphic Name\t") + sGraphicName + kCrLf +
                           QStringLiteral("Part Number\t") + sPartNumber + kCrLf + kCrLf +
                           QStringLiteral("Для продолжения выберите ОК."),
                       MsgStyle::OkCancel) == MsgAnswer::Cancel)
      ::App().bStopProcess = true;
  } catch (const std::exception& e) {
    MsgExclamation(QStringLiteral("ReferenceIsRight") + QString::fromUtf8(e.what()));
  }
  return right;
}

void cls_SW::InsertMountingViews(bool bInToActiveSheet, bool bInsertMissingViews, bool bReplaceAll,
                                 bool bReplaceSel, bool /*bCopyModelsToCompPCB*/,
                                 StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  // Preparation: any error ends the run after its message.
  ModelGroupTable groups;
  int count = 0;
  ISwModelDoc* target = nullptr;
  ISwDrawingDoc* drawing = nullptr;
  ISwDrawingSheets* sheets = nullptr;
  ISwSheet* targetSheet = nullptr;
  QString targetSheetName;
  QStringList present, selected;
  SwMountingLayout layout;
  try {
    if (IsStopProcess()) return;
    const ModelLibraryTable& models = Library().Models;
    if (models.empty() || models[0][4].isEmpty()) {
      MsgExclamation(QStringLiteral("Модели в библиотеке отсутствуют"));
      return;
    }
    ShowStatus(lblStatus1, QStringLiteral("Проверка существования видов установки..."));
    GroupComponentsByModel(Board().CompsTop, groups, count, kDrawExt);
    if (IsStopProcess()) return;
    GroupComponentsByModel(Board().CompsBot, groups, count, kDrawExt);
    if (IsStopProcess()) return;
    count = std::min<int>(count, int(groups.size()));
    if (std::none_of(groups.cbegin(), groups.cbegin() + count,
                     [](const ModelGroupRow& r) { return !r[5].isEmpty(); })) {
      Export().TimerEnabled = false;
      MsgExclamation(QStringLiteral("Виды установки компонентов не обнаружены"));
      return;
    }
    IsSWOpen(nullptr, false);
    IgnoreError([&] { target = Sw().ActiveDoc(); });
    if (!target || target->GetType() != SwDocType::Drawing) {
      MsgExclamation(QStringLiteral("Чертеж недоступен."));
      return;
    }
    drawing = dynamic_cast<ISwDrawingDoc*>(target);
    sheets = dynamic_cast<ISwDrawingSheets*>(target);
    if (!drawing || !sheets) {
      MsgExclamation(QStringLiteral("Документ недоступен"));
      return;
    }
    if (IsStopProcess()) return;
    ISwSheet* active = &Must(drawing->GetCurrentSheet());
    QVector<double> props = As<ISwSheetProperties>(active).GetProperties();
    if (bInsertMissingViews)
      for (ISwView* v : active->GetViews())
        if (IsModelView(v)) present << ViewKey(v);
    if (bReplaceSel) {
      for (int i = 1, n = sheets->GetSelectedObjectCount2(-1); i <= n; ++i) {
        if (sheets->GetSelectedObjectType3(i, -1) != SwSelType::DrawingView) continue;
        auto* v = dynamic_cast<ISwView*>(Must(target->SelectionManager()).GetSelectedObject5(i));
        if (!v || v->Type() == 1) continue;
        if (!ContainsPath(selected, ViewKey(v))) selected << ViewKey(v);
      }
      if (selected.isEmpty()) {
        MsgExclamation(QStringLiteral("Выделенные виды чертежа не обнаружены"));
        return;
      }
    }
    targetSheet = active;
    if (!bInToActiveSheet) {
      ShowStatus(lblStatus1, QStringLiteral("Добавление листа для видов установки..."));
      const QStringList names = sheets->GetSheetNames();
      props = As<ISwSheetProperties>(sheets->Sheet(names.value(0))).GetProperties();
      if (sheets->NewSheet3(QString(), 12, 13, 1, 1, true, QString(), props.value(5),
                            props.value(6), QString())) {
        const QString last = sheets->GetSheetNames().value(-1 + sheets->GetSheetNames().size());
        drawing->ActivateSheet(last);
        targetSheet = &Must(drawing->GetCurrentSheet());
      }
    }
    targetSheetName = targetSheet->GetName();
    layout.SW = props.value(5);
    layout.SH = props.value(6);
    if (IsStopProcess()) return;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMountingViews"), e);
    return;
  }

  const double offset = bInToActiveSheet && bInsertMissingViews ? layout.SW : 0;
  std::array<double, 2> replacePos{};
  for (int r = 0; r < count; ++r) {
    const ModelGroupRow& g = groups[size_t(r)];
    const QString &type = g[0], &graphicName = g[1], &partNumber = g[2], &drawPath = g[5];
    if (type.isEmpty() || drawPath.isEmpty()) continue;
    if (bInsertMissingViews && ContainsPath(present, drawPath)) continue;
    bool replace = bReplaceAll;
    if (bReplaceSel) {
      if (!ContainsPath(selected, drawPath)) continue;
      replace = true;
    }
    ISwModelDoc* source = nullptr;
    bool openedHere = false;
    QString sourceTitle;
    bool inserted = false;
    try {
      WindowLockSW();
      ShowStatus(lblStatus1, (bReplaceAll || bReplaceSel ? QStringLiteral("Замена  ")
                                                         : QStringLiteral("Установка  ")) +
                                 type);
      const QString drawTitle = QFileInfo(QString(drawPath).replace('\\', '/')).completeBaseName();
      ShowStatus(lblStatus2, QStringLiteral("Загрузка..."));
      IgnoreError([&] { source = Sw().GetOpenDocumentByName(drawPath); });
      if (!source) {
        long errors = 0, warnings = 0;
        IgnoreError([&] {
          source = As<ISwApplicationMore>(&Sw()).OpenDoc6(drawPath, SwDocType::Drawing, 2,
                                                          QString(), errors, warnings);
        });
        openedHere = source != nullptr;
      }
      if (!source) {
        if (MsgExclamation(QStringLiteral("Не могу открыть чертеж с видом (видами) установки "
                                          "компонента:") +
                               kCrLf + kCrLf + QStringLiteral("Type\t\t\t") + type + kCrLf +
                               QStringLiteral("Graphic Name\t") + graphicName + kCrLf +
                               QStringLiteral("Part Number\t") + partNumber,
                           MsgStyle::OkCancel) == MsgAnswer::Cancel)
          ::App().bStopProcess = true;
        Unlock();
        if (IsStopProcess()) return;
        continue;
      }
      if (IsStopProcess()) {
        Unlock();
        return;
      }
      sourceTitle = source->GetTitle();
      long errors = 0;
      Sw().ActivateDoc2(sourceTitle, true, errors);
      auto& sourceDrawing = As<ISwDrawingDoc>(source);
      ISwSheet& sourceSheet = Must(sourceDrawing.GetCurrentSheet());
      sourceDrawing.ActivateSheet(sourceSheet.GetName());
      const QVector<ISwView*> sourceViews = sourceSheet.GetViews();
      QVector<ISwView*> added;
      if (std::none_of(sourceViews.cbegin(), sourceViews.cend(),
                       [](ISwView* v) { return v->IsLoaded(); })) {
        MsgExclamation(QStringLiteral("В чертеже ") + kCrLf + drawPath + kCrLf +
                       QStringLiteral("виды установки не обнаружены"));
      } else {
        if (!ReferenceIsRight(sourceViews, drawTitle, drawPath, type, graphicName, partNumber,
                              lblStatus2)) {
          if (openedHere) As<ISwDocumentsApp>(&Sw()).CloseDoc(sourceTitle);
          Unlock();
          if (IsStopProcess()) return;
          continue;
        }
        if (IsStopProcess()) {
          Unlock();
          return;
        }
        ShowStatus(lblStatus2, QStringLiteral("Вставка..."));
        source->ClearSelection2(true);
        for (ISwView* v : sourceViews)
          if (v->IsLoaded() && ViewKey(v).compare(drawPath, Qt::CaseInsensitive) == 0)
            Must(source->Extension())
                .SelectByID2(v->GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, true, 0,
                             nullptr, 0);
        As<ISwDrawingSheets>(source).EditCopy();

        Sw().ActivateDoc2(target->GetTitle(), true, errors);
        drawing->ActivateSheet(targetSheetName);
        Unlock();
        bool takePlace = false;
        if (replace) {
          if (ISwView* old = FindMountingViewByModel(targetSheet, drawPath)) {
            replacePos = old->Position();
            takePlace = true;
            if (Must(target->Extension())
                    .SelectByID2(old->GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, true, 0,
                                 nullptr, 0))
              sheets->DeleteSelection2(0);
            WindowLockSW();
          }
        }
        const auto before = targetSheet->GetViews().size();
        target->ClearSelection2(true);
        if (Must(target->Extension())
                .SelectByID2(targetSheetName, QStringLiteral("SHEET"), 0, 0, 0, false, 0, nullptr,
                             0)) {
          Unlock();
          sheets->Paste();
          WindowLockSW();
          const QVector<ISwView*> after = targetSheet->GetViews();
          if (after.size() > before)
            added = after.mid(before);
          else if (!after.isEmpty())
            MsgExclamation(QStringLiteral("Вставка вида установки ") + type +
                           QStringLiteral(" не произошла"));
        }
        if (openedHere) {
          As<ISwDocumentsApp>(&Sw()).CloseDoc(sourceTitle);
          openedHere = false;
        }
        if (!added.isEmpty()) {
          if (IsStopProcess()) {
            Unlock();
            return;
          }
          double W = 0, H = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
          GetViewsBounds(added, W, H, minX, minY, maxX, maxY);
          if (IsStopProcess()) {
            Unlock();
            return;
          }
          if (!takePlace) layout.Place(W, H);
          for (ISwView* v : added)
            v->SetName2(v->GetName2() + QStringLiteral(" \"Установка ") + type + "\"");
          const std::array<double, 2> p = added[0]->Position();
          if (takePlace)
            added[0]->SetPosition(replacePos[0], replacePos[1]);
          else
            added[0]->SetPosition(p[0] + layout.X + offset, p[1] + layout.Y);
          if (IsStopProcess()) {
            Unlock();
            return;
          }
          ShowStatus(lblStatus2, QStringLiteral("Добавление БПО..."));
          const QString label = MountingLabel(g[4], Settings().RefDesDelimiter);
          target->ClearSelection2(true);
          if (Must(target->Extension())
                  .SelectByID2(added[0]->GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, false,
                               0, nullptr, 0)) {
            if (ISwNote* note = drawing->InsertNote(label)) {
              note->SetTextJustification(2);
              note->SetBalloon(0, 0);
              if (ISwAnnotation* ann = note->GetAnnotation())
                ann->SetLeader3(0, 0, true, false, false, false);
              double x = takePlace ? replacePos[0] : layout.X + offset;
              double y = takePlace ? replacePos[1] : layout.Y;
              const std::array<double, 6> ext = note->GetExtent();
              y += H / 2 + (ext[4] - ext[1]);
              note->SetTextPoint(x, y, 0);
            }
          }
          inserted = true;
        }
      }
      if (openedHere) As<ISwDocumentsApp>(&Sw()).CloseDoc(sourceTitle);
      if (!inserted) {
        const int answer = MsgExclamation(
            QStringLiteral("Не могу вставить вид установки из файла ") + kCrLf + kCrLf + drawPath +
                kCrLf + kCrLf + QStringLiteral("Продолжить вставку видов установки?"),
            MsgStyle::YesNo);
        Unlock();
        if (answer == MsgAnswer::No) return;
        continue;
      }
      target->ClearSelection2(true);
      IgnoreError([&] { As<ISwDocumentMore>(target).GraphicsRedraw2(); });
      IgnoreError([&] { As<ISwDocumentMore>(target).WindowRedraw(); });
      As<ISwModelDocConfigurations>(target).EditRebuild3();
      Unlock();
      Platform().sound->Sleep(500);
    } catch (const std::exception& e) {
      // The failing group is passed over after the message; the run goes on.
      Unlock();
      IgnoreError([&] {
        if (openedHere) As<ISwDocumentsApp>(&Sw()).CloseDoc(sourceTitle);
      });
      ReportError(QStringLiteral("CreateMountingViews"), e);
    }
  }

  try {
    long errors = 0;
    Sw().ActivateDoc2(target->GetTitle(), true, errors);
    drawing->ActivateSheet(targetSheetName);
    if (IsStopProcess()) return;
    ShowStatus(lblStatus1, QString());
    ShowStatus(lblStatus2, QString());
    QString missing;
    int missingCount = 0;
    for (int r = 0; r < count; ++r) {
      const ModelGroupRow& g = groups[size_t(r)];
      if (g[0].isEmpty() || !g[5].isEmpty()) continue;
      missing +=
          kCrLf + QStringLiteral("\t") + g[0] + QStringLiteral(" (") + g[1] + QStringLiteral(")");
      ++missingCount;
    }
    if (missingCount == 0) return;
    Export().TimerEnabled = false;
    MsgExclamation(QStringLiteral("Не найдены чертежи с видами следующих компонентов: ") + kCrLf +
                   kCrLf + QStringLiteral("\tType (Graphic Name)") + kCrLf + missing + kCrLf +
                   kCrLf + QStringLiteral("Не найдено чертежей - ") +
                   QString::number(missingCount));
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMountingViews"), e);
  }
}
