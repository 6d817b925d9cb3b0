// The SolidWorks link's mounting views: the views of the components' mounting-view drawings
// copied into the active drawing, one group of like components at a time, laid out in rows
// across the sheet and labelled with the group's designators.

#include <QFileInfo>
#include <algorithm>

#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/creation_queue.h"
#include "mcad/export_driver.h"
#include "mcad/mounting_views_run.h"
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

// A drawing that shows no view of a model SolidWorks has loaded gives no views to insert.
void SayNoMountingViews(const QString& drawPath) {
  MsgExclamation(QStringLiteral("В чертеже ") + kCrLf + drawPath + kCrLf +
                 QStringLiteral("виды установки не обнаружены"));
}

bool ContainsPath(const QStringList& list, const QString& path) {
  return std::any_of(list.cbegin(), list.cend(),
                     [&](const QString& p) { return p.compare(path, Qt::CaseInsensitive) == 0; });
}

void Unlock(const ExportContext& x) {
  x.platform.events->LockWindowUpdate(nullptr);
  x.platform.events->ProcessEvents();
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
  const LinkContext::Scope scope(Ctx, a.context);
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
    if (first == views.cend()) {
      SayNoMountingViews(sDrawPath);
      return false;
    }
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
      Ctx().RequestStop();
  } catch (const std::exception& e) {
    MsgExclamation(QStringLiteral("ReferenceIsRight") + QString::fromUtf8(e.what()));
  }
  return right;
}

// One run of InsertMountingViews: the target drawing and sheet, the switches, the groups and the
// layout of the views placed so far; a method per step of one group's views.
class SwMountingViewsRun {
 public:
  SwMountingViewsRun(cls_SW& sw, bool bInToActiveSheet, bool bInsertMissingViews, bool bReplaceAll,
                     bool bReplaceSel, StatusLabel* lblStatus1, StatusLabel* lblStatus2)
      : sw_(sw),
        toActiveSheet_(bInToActiveSheet),
        onlyMissing_(bInsertMissingViews),
        replaceAll_(bReplaceAll),
        replaceSel_(bReplaceSel),
        lbl1_(lblStatus1),
        lbl2_(lblStatus2) {}

  void Run() {
    // Preparation: any error ends the run after its message.
    try {
      if (!Prepare()) return;
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("CreateMountingViews"), e);
      return;
    }
    offset_ = toActiveSheet_ && onlyMissing_ ? layout_.SW : 0;
    for (int r = 0; r < groups_.count; ++r)
      if (InsertGroupGuarded(groups_.rows[size_t(r)]) == Go::End) return;
    try {
      ReturnToTargetSheet();
      SayMissingMountingDrawings(sw_.Ctx(), groups_, lbl1_, lbl2_);
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("CreateMountingViews"), e);
    }
  }

 private:
  enum class Go { On, Skip, End };

  bool Prepare() {
    if (!GatherMountingGroups(sw_.Ctx(), groups_, kDrawExt,
                              QStringLiteral("Виды установки компонентов не обнаружены"), lbl1_))
      return false;
    if (!OpenTargetDrawing()) return false;
    if (sw_.Ctx().IsStopProcess()) return false;
    ISwSheet* active = &Must(drawing_->GetCurrentSheet());
    QVector<double> props = As<ISwSheetProperties>(active).GetProperties();
    if (onlyMissing_) NotePresentViews(active);
    if (replaceSel_ && !CollectSelectedViews()) return false;
    PrepareTargetSheet(active, props);
    return !sw_.Ctx().IsStopProcess();
  }

  // The active document, which must be a drawing.
  bool OpenTargetDrawing() {
    sw_.IsSWOpen(nullptr, false);
    IgnoreError([&] { target_ = sw_.Sw().ActiveDoc(); });
    if (!target_ || target_->GetType() != SwDocType::Drawing) {
      MsgExclamation(QStringLiteral("Чертеж недоступен."));
      return false;
    }
    drawing_ = dynamic_cast<ISwDrawingDoc*>(target_);
    sheets_ = dynamic_cast<ISwDrawingSheets*>(target_);
    if (!drawing_ || !sheets_) {
      MsgExclamation(QStringLiteral("Документ недоступен"));
      return false;
    }
    return true;
  }

  // The drawings whose views the active sheet shows already.
  void NotePresentViews(ISwSheet* active) {
    for (ISwView* v : active->GetViews())
      if (IsModelView(v)) present_ << ViewKey(v);
  }

  // The drawings of the selected views; false (after saying so) when none is selected.
  bool CollectSelectedViews() {
    for (int i = 1, n = sheets_->GetSelectedObjectCount2(-1); i <= n; ++i) {
      if (sheets_->GetSelectedObjectType3(i, -1) != SwSelType::DrawingView) continue;
      auto* v = dynamic_cast<ISwView*>(Must(target_->SelectionManager()).GetSelectedObject5(i));
      if (!v || v->Type() == 1) continue;
      if (!ContainsPath(selected_, ViewKey(v))) selected_ << ViewKey(v);
    }
    if (selected_.isEmpty()) {
      MsgExclamation(QStringLiteral("Выделенные виды чертежа не обнаружены"));
      return false;
    }
    return true;
  }

  // The active sheet, or a new last sheet the size of the first. A new sheet that could not be
  // made or made the active one (the first sheet's size unread, the sheet not added, not
  // activated) leaves the views to the active sheet, and the user is told so.
  void PrepareTargetSheet(ISwSheet* active, QVector<double>& props) {
    targetSheet_ = active;
    if (!toActiveSheet_) {
      ShowStatus(lbl1_, QStringLiteral("Добавление листа для видов установки..."));
      QVector<double> first;
      IgnoreError([&] {
        const QStringList names = sheets_->GetSheetNames();
        first = As<ISwSheetProperties>(sheets_->Sheet(names.value(0))).GetProperties();
      });
      QString last;
      if (first.size() > 6 && sheets_->NewSheet3(QString(), 12, 13, 1, 1, true, QString(),
                                                 first.value(5), first.value(6), QString())) {
        const QStringList names = sheets_->GetSheetNames();
        last = names.value(names.size() - 1);
        IgnoreError([&] { drawing_->ActivateSheet(last); });
        targetSheet_ = &Must(drawing_->GetCurrentSheet());
      }
      // The new sheet has the first one's size; the active sheet keeps its own.
      if (!last.isEmpty() && targetSheet_->GetName() == last)
        props = first;
      else
        MsgFailure(QStringLiteral("Новый лист для видов установки не добавлен или не открыт. "
                                  "Виды установки вставляются на активный лист ") +
                   targetSheet_->GetName() + QStringLiteral("."));
    }
    targetSheetName_ = targetSheet_->GetName();
    layout_.SW = props.value(5);
    layout_.SH = props.value(6);
  }

  // Whether the group's views are wanted in this run, and whether they replace old ones.
  bool Wanted(const ModelGroupRow& g, bool& replace) const {
    const QString &type = g[0], &drawPath = g[5];
    if (type.isEmpty() || drawPath.isEmpty()) return false;
    if (onlyMissing_ && ContainsPath(present_, drawPath)) return false;
    replace = replaceAll_;
    if (replaceSel_) {
      if (!ContainsPath(selected_, drawPath)) return false;
      replace = true;
    }
    return true;
  }

  // The failing group is passed over after the message; the run goes on.
  Go InsertGroupGuarded(const ModelGroupRow& g) {
    bool replace = false;
    if (!Wanted(g, replace)) return Go::Skip;
    source_ = nullptr;
    openedHere_ = false;
    sourceTitle_.clear();
    try {
      return InsertGroup(g, replace);
    } catch (const std::exception& e) {
      Unlock(sw_.Ctx());
      IgnoreError([&] {
        if (openedHere_) CloseSource();
      });
      ReportError(QStringLiteral("CreateMountingViews"), e);
      return Go::On;
    }
  }

  Go InsertGroup(const ModelGroupRow& g, bool replace) {
    const QString &type = g[0], &drawPath = g[5];
    sw_.WindowLockSW();
    ShowStatus(lbl1_, (replaceAll_ || replaceSel_ ? QStringLiteral("Замена  ")
                                                  : QStringLiteral("Установка  ")) +
                          type);
    const QString drawTitle = QFileInfo(QString(drawPath).replace('\\', '/')).completeBaseName();
    ShowStatus(lbl2_, QStringLiteral("Загрузка..."));
    if (!OpenSourceDrawing(g)) {
      Unlock(sw_.Ctx());
      return sw_.Ctx().IsStopProcess() ? Go::End : Go::Skip;
    }
    if (sw_.Ctx().IsStopProcess()) {
      Unlock(sw_.Ctx());
      return Go::End;
    }
    bool inserted = false;
    const Go copied = CopyViewsIntoTarget(g, drawTitle, replace, inserted);
    if (copied != Go::On) return copied;
    if (openedHere_) CloseSource();
    return inserted ? RebuildTarget() : AskToGoOn(drawPath);
  }

  // The group's drawing, open already or opened here; false after saying it cannot be opened.
  bool OpenSourceDrawing(const ModelGroupRow& g) {
    const QString &type = g[0], &graphicName = g[1], &partNumber = g[2], &drawPath = g[5];
    IgnoreError([&] { source_ = sw_.Sw().GetOpenDocumentByName(drawPath); });
    if (!source_) {
      long errors = 0, warnings = 0;
      IgnoreError([&] {
        source_ = As<ISwApplicationMore>(&sw_.Sw()).OpenDoc6(drawPath, SwDocType::Drawing, 2,
                                                             QString(), errors, warnings);
      });
      openedHere_ = source_ != nullptr;
    }
    if (source_) return true;
    // The group's views are lost whatever the answer: the job ends with errors.
    if (MsgFailure(QStringLiteral("Не могу открыть чертеж с видом (видами) установки "
                                  "компонента:") +
                       kCrLf + kCrLf + QStringLiteral("Type\t\t\t") + type + kCrLf +
                       QStringLiteral("Graphic Name\t") + graphicName + kCrLf +
                       QStringLiteral("Part Number\t") + partNumber,
                   MsgStyle::OkCancel) == MsgAnswer::Cancel)
      sw_.Ctx().RequestStop();
    return false;
  }

  void CloseSource() { As<ISwDocumentsApp>(&sw_.Sw()).CloseDoc(sourceTitle_); }

  // The source's views checked, copied, pasted onto the target sheet, placed and labelled;
  // inserted tells whether views came in. Go::On goes on to the group's last step.
  Go CopyViewsIntoTarget(const ModelGroupRow& g, const QString& drawTitle, bool replace,
                         bool& inserted) {
    const QString &type = g[0], &graphicName = g[1], &partNumber = g[2], &drawPath = g[5];
    sourceTitle_ = source_->GetTitle();
    long errors = 0;
    sw_.Sw().ActivateDoc2(sourceTitle_, true, errors);
    auto& sourceDrawing = As<ISwDrawingDoc>(source_);
    ISwSheet& sourceSheet = Must(sourceDrawing.GetCurrentSheet());
    sourceDrawing.ActivateSheet(sourceSheet.GetName());
    const QVector<ISwView*> sourceViews = sourceSheet.GetViews();
    if (std::none_of(sourceViews.cbegin(), sourceViews.cend(),
                     [](ISwView* v) { return v->IsLoaded(); })) {
      SayNoMountingViews(drawPath);
      return Go::On;
    }
    if (!sw_.ReferenceIsRight(sourceViews, drawTitle, drawPath, type, graphicName, partNumber,
                              lbl2_)) {
      if (openedHere_) CloseSource();
      Unlock(sw_.Ctx());
      return sw_.Ctx().IsStopProcess() ? Go::End : Go::Skip;
    }
    if (sw_.Ctx().IsStopProcess()) {
      Unlock(sw_.Ctx());
      return Go::End;
    }
    const bool copied = CopySourceViews(sourceViews, drawPath);
    QVector<ISwView*> added;
    const bool takePlace = PasteIntoTarget(g, replace, copied, added);
    if (openedHere_) {
      CloseSource();
      openedHere_ = false;
    }
    if (added.isEmpty()) return Go::On;
    return PlaceAndLabel(g, added, takePlace, inserted);
  }

  // The source's loaded views of the group's drawing selected and copied; false when none could
  // be selected, so that nothing is copied (the clipboard keeps what it held).
  bool CopySourceViews(const QVector<ISwView*>& sourceViews, const QString& drawPath) {
    ShowStatus(lbl2_, QStringLiteral("Вставка..."));
    QVector<ISwView*> group;
    for (ISwView* v : sourceViews)
      if (v->IsLoaded() && ViewKey(v).compare(drawPath, Qt::CaseInsensitive) == 0) group << v;
    const bool selected = SelectViews(source_, group);
    if (selected) As<ISwDrawingSheets>(source_).EditCopy();
    return selected;
  }

  // The views selected by name in the document, the selection cleared first; false when none
  // could be selected.
  static bool SelectViews(ISwModelDoc* doc, const QVector<ISwView*>& views) {
    doc->ClearSelection2(true);
    bool selected = false;
    for (ISwView* v : views)
      selected = Must(doc->Extension())
                     .SelectByID2(v->GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, true, 0,
                                  nullptr, 0) ||
                 selected;
    return selected;
  }

  // Back on the target sheet: with views copied, the replaced view deleted (its place kept, true
  // returned) and the copied views pasted; added holds the new views.
  bool PasteIntoTarget(const ModelGroupRow& g, bool replace, bool copied,
                       QVector<ISwView*>& added) {
    const QString &type = g[0], &drawPath = g[5];
    long errors = 0;
    sw_.Sw().ActivateDoc2(target_->GetTitle(), true, errors);
    drawing_->ActivateSheet(targetSheetName_);
    Unlock(sw_.Ctx());
    if (!copied) return false;
    bool takePlace = false;
    if (replace) {
      if (ISwView* old = cls_SW::FindMountingViewByModel(targetSheet_, drawPath)) {
        replacePos_ = old->Position();
        takePlace = true;
        if (Must(target_->Extension())
                .SelectByID2(old->GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, true, 0,
                             nullptr, 0))
          sheets_->DeleteSelection2(0);
        sw_.WindowLockSW();
      }
    }
    const auto before = targetSheet_->GetViews().size();
    target_->ClearSelection2(true);
    if (Must(target_->Extension())
            .SelectByID2(targetSheetName_, QStringLiteral("SHEET"), 0, 0, 0, false, 0, nullptr,
                         0)) {
      Unlock(sw_.Ctx());
      sheets_->Paste();
      sw_.WindowLockSW();
      const QVector<ISwView*> after = targetSheet_->GetViews();
      if (after.size() > before) added = after.mid(before);
      // A copy SolidWorks did not make leaves the clipboard as it was: the views of another
      // model it pasted go again, and the paste counts as not made.
      if (!added.isEmpty() && !ShowTheModelOf(added, drawPath)) {
        DeleteViews(added);
        added.clear();
      }
      if (added.isEmpty() && !after.isEmpty())
        MsgExclamation(QStringLiteral("Вставка вида установки ") + type +
                       QStringLiteral(" не произошла"));
    }
    return takePlace;
  }

  static bool ShowTheModelOf(const QVector<ISwView*>& views, const QString& drawPath) {
    return std::all_of(views.cbegin(), views.cend(), [&](ISwView* v) {
      return ViewKey(v).compare(drawPath, Qt::CaseInsensitive) == 0;
    });
  }

  void DeleteViews(const QVector<ISwView*>& views) {
    if (SelectViews(target_, views)) sheets_->DeleteSelection2(0);
  }

  // The new views named and moved to their place in the rows (or the replaced view's), then
  // labelled with the group's designators.
  Go PlaceAndLabel(const ModelGroupRow& g, const QVector<ISwView*>& added, bool takePlace,
                   bool& inserted) {
    const QString& type = g[0];
    if (sw_.Ctx().IsStopProcess()) {
      Unlock(sw_.Ctx());
      return Go::End;
    }
    double W = 0, H = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
    cls_SW::GetViewsBounds(added, W, H, minX, minY, maxX, maxY);
    if (sw_.Ctx().IsStopProcess()) {
      Unlock(sw_.Ctx());
      return Go::End;
    }
    if (!takePlace) layout_.Place(W, H);
    for (ISwView* v : added)
      v->SetName2(v->GetName2() + QStringLiteral(" \"Установка ") + type + "\"");
    const std::array<double, 2> p = added[0]->Position();
    if (takePlace)
      added[0]->SetPosition(replacePos_[0], replacePos_[1]);
    else
      added[0]->SetPosition(p[0] + layout_.X + offset_, p[1] + layout_.Y);
    if (sw_.Ctx().IsStopProcess()) {
      Unlock(sw_.Ctx());
      return Go::End;
    }
    AddDesignatorNote(g, added[0], takePlace, H);
    inserted = true;
    return Go::On;
  }

  // The note with the group's designators above the first new view.
  void AddDesignatorNote(const ModelGroupRow& g, ISwView* first, bool takePlace, double H) {
    ShowStatus(lbl2_, QStringLiteral("Добавление БПО..."));
    const QString label = cls_SW::MountingLabel(g[4], sw_.Ctx().settings.RefDesDelimiter);
    target_->ClearSelection2(true);
    if (!Must(target_->Extension())
             .SelectByID2(first->GetName2(), QStringLiteral("DRAWINGVIEW"), 0, 0, 0, false, 0,
                          nullptr, 0))
      return;
    // A label SolidWorks does not make is an error of the run, told before the next group.
    ISwNote* note = &Must(drawing_->InsertNote(label));
    note->SetTextJustification(2);
    note->SetBalloon(0, 0);
    if (ISwAnnotation* ann = note->GetAnnotation())
      ann->SetLeader3(0, 0, true, false, false, false);
    double x = takePlace ? replacePos_[0] : layout_.X + offset_;
    double y = takePlace ? replacePos_[1] : layout_.Y;
    const std::array<double, 6> ext = note->GetExtent();
    y += H / 2 + (ext[4] - ext[1]);
    note->SetTextPoint(x, y, 0);
  }

  // The group's views are lost whatever the answer: the job ends with errors.
  Go AskToGoOn(const QString& drawPath) {
    const int answer = MsgFailure(QStringLiteral("Не могу вставить вид установки из файла ") +
                                      kCrLf + kCrLf + drawPath + kCrLf + kCrLf +
                                      QStringLiteral("Продолжить вставку видов установки?"),
                                  MsgStyle::YesNo);
    Unlock(sw_.Ctx());
    return answer == MsgAnswer::No ? Go::End : Go::Skip;
  }

  Go RebuildTarget() {
    target_->ClearSelection2(true);
    IgnoreError([&] { As<ISwDocumentMore>(target_).GraphicsRedraw2(); });
    IgnoreError([&] { As<ISwDocumentMore>(target_).WindowRedraw(); });
    As<ISwModelDocConfigurations>(target_).EditRebuild3();
    Unlock(sw_.Ctx());
    sw_.Ctx().platform.sound->Sleep(500);
    return Go::On;
  }

  void ReturnToTargetSheet() {
    long errors = 0;
    sw_.Sw().ActivateDoc2(target_->GetTitle(), true, errors);
    drawing_->ActivateSheet(targetSheetName_);
  }

  cls_SW& sw_;
  const bool toActiveSheet_, onlyMissing_, replaceAll_, replaceSel_;
  StatusLabel* const lbl1_;
  StatusLabel* const lbl2_;
  MountingGroups groups_;
  ISwModelDoc* target_ = nullptr;
  ISwDrawingDoc* drawing_ = nullptr;
  ISwDrawingSheets* sheets_ = nullptr;
  ISwSheet* targetSheet_ = nullptr;
  QString targetSheetName_;
  QStringList present_, selected_;
  SwMountingLayout layout_;
  double offset_ = 0;
  std::array<double, 2> replacePos_{};
  // The group's source drawing.
  ISwModelDoc* source_ = nullptr;
  bool openedHere_ = false;
  QString sourceTitle_;
};

void cls_SW::InsertMountingViews(bool bInToActiveSheet, bool bInsertMissingViews, bool bReplaceAll,
                                 bool bReplaceSel, bool /*bCopyModelsToCompPCB*/,
                                 StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  SwMountingViewsRun(*this, bInToActiveSheet, bInsertMissingViews, bReplaceAll, bReplaceSel,
                     lblStatus1, lblStatus2)
      .Run();
}
