#include "mcad/solidworks/sw_link.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/mcad_templates.h"
#include "mcad/save_prompt.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/status_texts.h"
#include "model/board_model.h"
#include "platform/file_set_aside.h"
#include "platform/platform.h"
#include "shell/angles.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

// The status of a save that was not even tried (the old file is in the way).
constexpr long kSaveNotDone = 1;

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

cls_SW::cls_SW() = default;

QString cls_SW::ConnectingText() const { return QStringLiteral("Подключение к SolidWorks..."); }

QString cls_SW::RefusalText(bool bOnlyLoadedSW) const {
  if (bOnlyLoadedSW)
    return QStringLiteral(
        "SolidWorks не загружен или\r\nне удалось подключиться к загруженному SolidWorks.");
  return QStringLiteral("Не удалось подключиться к SolidWorks.");
}

ISldWorks& cls_SW::Sw() const {
  if (!swApp) throw AutomationError("Объектная переменная не задана");
  return *swApp;
}

ISwModelDoc& cls_SW::Doc(ISwModelDoc* doc) {
  if (!doc) throw AutomationError("Объектная переменная не задана");
  return *doc;
}

// ---------------------------------------------------------------------------------------------
// Connection

bool cls_SW::IsSWOpen(StatusSink* pnStatus, bool bOnlyLoadedSW) {
  ShowLoadProgress(pnStatus, ConnectingText());
  swApp = nullptr;
  ISwApplicationClass* cls = SolidWorksClass();
  IgnoreError([&] {
    if (cls) swApp = cls->GetObject();
  });
  if (!swApp) {
    if (bOnlyLoadedSW) {
      ShowLoadProgress(pnStatus, QString());
      MsgExclamation(RefusalText(true));
      return false;
    }
    IgnoreError([&] {
      if (cls) swApp = cls->CreateObject();
    });
    if (!swApp) {
      ShowLoadProgress(pnStatus, QString());
      MsgExclamation(RefusalText(false));
      return false;
    }
    IgnoreError([&] { swApp->SetVisible(true); });
  }
  ShowLoadProgress(pnStatus, QString());
  return true;
}

// ---------------------------------------------------------------------------------------------
// New documents

ISwModelDoc* cls_SW::NewPartDoc(const QString& sTemplate, QString& sFrontPlane, QString& sTopPlane,
                                QString& sRightPlane, long nFrameState, bool bVisible,
                                bool bActivePart) {
  ISwModelDoc* doc = nullptr;
  if (bActivePart) {
    int type = SwDocType::None;
    IgnoreError([&] {
      doc = Sw().ActiveDoc();
      if (doc) type = doc->GetType();
    });
    if (!doc || type != SwDocType::Part) {
      MsgExclamation(QStringLiteral("Не могу подключиться к активной детали"));
      return nullptr;
    }
  } else {
    IgnoreError([&] {
      if (IsTemplateFile(sTemplate, QStringLiteral("*.prtdot")))
        doc = Sw().NewDocument(sTemplate, 0, 0, 0);
      else
        doc = Sw().NewPart();
    });
    if (!doc) {
      MsgExclamation(QStringLiteral("Не могу создать файл детали."));
      return nullptr;
    }
  }
  IgnoreError([&] { Must(doc->ActiveView()).SetFrameState(int(nFrameState)); });
  IgnoreError([&] { doc->SetVisible(bVisible); });
  IgnoreError([&] { doc->SetUserPreferenceToggle(6, false); });
  IgnoreError([&] { doc->SetUserPreferenceToggle(196, true); });
  IgnoreError([&] { GetStdPlaneNames(doc, sFrontPlane, sTopPlane, sRightPlane); });
  HideEntitiesByName(doc, sTopPlane, sRightPlane, QString(), QString(), QStringLiteral("PLANE"));
  return doc;
}

ISwModelDoc* cls_SW::NewAssemblyDoc(const QString& sTemplate, QString& sFrontPlane,
                                    QString& sTopPlane, QString& sRightPlane) {
  ISwModelDoc* doc = nullptr;
  IgnoreError([&] {
    if (IsTemplateFile(sTemplate, QStringLiteral("*.asmdot")))
      doc = Sw().NewDocument(sTemplate, 0, 0, 0);
    else
      doc = Sw().NewAssembly();
  });
  if (!doc) {
    MsgExclamation(QStringLiteral("Не могу создать файл сборки."));
    return nullptr;
  }
  IgnoreError([&] { Must(doc->ActiveView()).SetFrameState(1); });
  for (int toggle : {196, 5, 6}) IgnoreError([&] { doc->SetUserPreferenceToggle(toggle, false); });
  IgnoreError([&] { GetStdPlaneNames(doc, sFrontPlane, sTopPlane, sRightPlane); });
  HideEntitiesByName(doc, sTopPlane, sRightPlane, QString(), QString(), QStringLiteral("PLANE"));
  return doc;
}

ISwModelDoc* cls_SW::NewDrawingDoc(const QString& sTemplate, bool bSmallSheet) {
  ISwModelDoc* doc = nullptr;
  if (bSmallSheet) {
    doc = Sw().NewDrawing2(13, sTemplate, 12, 0.08, 0.08);
  } else {
    const double w = 0.42, h = 0.297;
    QString tmpl = sTemplate;
    IgnoreError([&] {
      if (!IsTemplateFile(tmpl, QStringLiteral("*.drwdot")))
        tmpl = Sw().GetDocumentTemplate(SwDocType::Drawing, QString(), 12, w, h);
    });
    IgnoreError([&] { doc = Sw().NewDocument(tmpl, 12, w, h); });
    if (!doc) IgnoreError([&] { doc = Sw().NewDrawing2(12, tmpl, 12, w, h); });
    if (!doc) IgnoreError([&] { doc = Sw().NewDrawing2(13, tmpl, 12, w, h); });
  }
  if (!doc) {
    MsgExclamation(QStringLiteral("Не могу создать файл чертежа."));
    return nullptr;
  }
  for (int toggle : {5, 6, 196}) IgnoreError([&] { doc->SetUserPreferenceToggle(toggle, false); });
  return doc;
}

// ---------------------------------------------------------------------------------------------
// Saving

QStringList cls_SW::OpenDocumentFiles() {
  QStringList out;
  if (!swApp) return out;
  IgnoreError([&] {
    for (ISwModelDoc* d : InterfaceOf<ISwDocumentsApp>(&Sw()).GetDocuments())
      if (d) IgnoreError([&] { out << d->GetPathName(); });
  });
  return out;
}

bool cls_SW::DocumentSaved(const QString& path) {
  bool saved = false;
  IgnoreError([&] {
    if (ISwModelDoc* d = Sw().GetOpenDocumentByName(path)) saved = !d->GetSaveFlag();
  });
  return saved;
}

bool cls_SW::CloseDocument(const QString& path) {
  ISwModelDoc* doc = nullptr;
  IgnoreError([&] { doc = Sw().GetOpenDocumentByName(path); });
  if (!doc) return false;
  IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&Sw()).CloseDoc(path); });
  // A document the link still holds is one of an earlier job: it is let go with its window.
  if (doc == AsmDoc) AsmDoc = nullptr;
  if (doc == MainDoc) MainDoc = nullptr;
  for (ISwModelDoc*& e : ElemDoc)
    if (e == doc) e = nullptr;
  ISwModelDoc* still = nullptr;
  IgnoreError([&] { still = Sw().GetOpenDocumentByName(path); });
  return !still;
}

long cls_SW::SaveDocAs(ISwModelDoc*& doc, const QString& ffn) {
  IgnoreError([&] {
    if (ISwModelDoc* holder = Sw().GetOpenDocumentByName(ffn)) holder->ReleaseFile();
  });
  // The old file is moved aside rather than deleted, so that a save that fails can put it back.
  FileSetAside old;
  bool free = false;
  IgnoreError([&] { free = old.MoveAside(ffn); });
  if (!free || QFileInfo::exists(ffn)) {
    RefuseSaveUnderPath(Ctx(), ffn);
    return kSaveNotDone;
  }
  long result = kSaveNotDone;
  IgnoreError([&] { result = Doc(doc).SaveAs3(ffn, 0, 0); });
  if (result == 0)
    old.Discard();
  else
    old.PutBack();
  return result;
}

bool cls_SW::SaveElemDoc(int element, ISwModelDoc*& doc, const QString& sPartName) {
  try {
    const QString folder = Library().ComponentsPcbFolder;
    QString ffn;
    long result = kSaveNotDone;
    if (!doc) {
      if (element >= 0 && element < kElementCount && ElemDoc[element]) {
        const int body = std::min(element, int(Ctx().elements.ElemBodyName.size()) - 1);
        ffn = ComponentsFolderFile(folder, Ctx().elements.ElemBodyName[body] + ".sldprt");
        if (ffn.isEmpty()) return false;
        result = SaveDocAs(ElemDoc[element], ffn);
      }
    } else {
      ffn = ComponentsFolderFile(folder, sPartName + ".sldprt");
      if (ffn.isEmpty()) return false;
      result = SaveDocAs(doc, ffn);
    }
    if (result == 0) return true;
    MsgFailure(QStringLiteral("Не могу сохранить файл.") + kCrLf + ffn);
    return false;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("SaveElemDoc"), e);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Views

void cls_SW::ViewOrientationBoard(ISwModelDoc*& doc, long nSide, StatusLabel* lblStatus,
                                  bool saveInPlace) {
  try {
    if (!doc) return;
    ISwModelView* view = doc->ActiveView();
    if (view && view->FrameState() == 2) return;
    const QString path = saveInPlace ? doc->GetPathName() : QString();
    if (!path.isEmpty()) {
      ShowStatus(lblStatus, QStringLiteral("Сохранение..."));
      SaveDocAs(doc, path);
      ShowStatus(lblStatus, QString());
    }
    long errors = 0;
    Sw().ActivateDoc2(doc->GetTitle(), false, errors);
    doc->ShowNamedView2(QString(), int(nSide));
    const double w = Ctx().board.BoardWidth * 0.001;
    const double h = Ctx().board.BoardHeight * 0.001;
    if (nSide == 1)
      doc->ViewZoomTo2(-0.1 * w, 1.1 * h, 0, 1.1 * w, -0.1 * h, 0);
    else if (nSide == 2)  // the back view shows X mirrored
      doc->ViewZoomTo2(-1.1 * w, 1.1 * h, 0, 0.1 * w, -0.1 * h, 0);
    else
      doc->ViewZoomtofit2();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ViewOrientationBoard"), e);
  }
}

void cls_SW::ViewOrientationModel(ISwModelDoc*& doc, long nSide, double x1, double y1, double x2,
                                  double y2) {
  QString path;
  IgnoreError([&] { path = Doc(doc).GetPathName(); });
  if (!path.isEmpty()) SaveDocAs(doc, path);
  IgnoreError([&] {
    long errors = 0;
    Sw().ActivateDoc2(Doc(doc).GetTitle(), false, errors);
  });
  if (x1 == 0 || x2 == 0) IgnoreError([&] { Doc(doc).ShowNamedView2(QString(), int(nSide)); });
  IgnoreError([&] {
    if (nSide == 1)
      Doc(doc).ViewZoomTo2(x1, y1, 0, x2, y2, 0);
    else if (nSide == 2)
      Doc(doc).ViewZoomTo2(-x1, y1, 0, -x2, y2, 0);
    else
      Doc(doc).ViewZoomtofit2();
  });
}

void cls_SW::WindowLockSW() {
  try {
    QObject* window = Must(Sw().Frame()).GetHWnd();
    Ctx().platform.events->LockWindowUpdate(window);
    for (int i = 0; i < 3; ++i) Ctx().platform.events->ProcessEvents();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("WindowLockSW"), e);
  }
}

int cls_SW::DocTypeByExtension(const QString& ffn) {
  const QString lower = ffn.toLower();
  if (Like(lower, QStringLiteral("*.sldprt"))) return SwDocType::Part;
  if (Like(lower, QStringLiteral("*.sldasm"))) return SwDocType::Assembly;
  if (Like(lower, QStringLiteral("*.slddrw"))) return SwDocType::Drawing;
  return SwDocType::None;
}

void cls_SW::FreeDrawingObjects(ISwModelDoc*& model, ISwModelDoc*& drawing, ISwObject*& sheet,
                                ISwObject*& view) {
  model = nullptr;
  drawing = nullptr;
  sheet = nullptr;
  view = nullptr;
}

void cls_SW::FreeInsertObjects(ISwObject*& a, ISwObject*& b, ISwObject*& c, ISwObject*& d,
                               ISwObject*& e) {
  a = b = c = d = e = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Planes, sketches and selection

void cls_SW::LayerSideInfo(const QString& caption, long& side, bool& mirror, double& factor,
                           QString& basePlane) {
  if (IsTopText(caption) || caption.contains(QStringLiteral("отв."), Qt::CaseInsensitive)) {
    side = 1;
    mirror = false;
    factor = 1;
    basePlane = QStringLiteral("Top основание");
  } else if (IsBottomText(caption)) {
    side = 2;
    mirror = true;
    factor = -1;
    basePlane = QStringLiteral("Bottom основание");
  }
}

cls_SW::LayerSide cls_SW::SideOf(const QString& caption, double factor) {
  LayerSide s;
  s.factor = factor;
  LayerSideInfo(caption, s.side, s.mirror, s.factor, s.basePlane);
  return s;
}

bool cls_SW::SelectPlane(ISwModelDoc& doc, const QString& name, bool append) {
  return Must(doc.Extension())
      .SelectByID2(name, QStringLiteral("PLANE"), 0, 0, 0, append, 0, nullptr, 0);
}

ISwRefPlane* cls_SW::GetRefPlane(ISwModelDoc*& doc, int& nPlaneCount, const QString& sBasePlane,
                                 const QString& sPlaneName, double dOffset) {
  try {
    if (!doc) return nullptr;
    long side = 0;
    bool mirror = false;
    double factor = 1;
    QString base;
    LayerSideInfo(sPlaneName, side, mirror, factor, base);
    doc->ClearSelection2(true);
    if (SelectPlane(*doc, sPlaneName, false)) {
      auto* feature =
          dynamic_cast<ISwFeature*>(Must(doc->SelectionManager()).GetSelectedObject5(1));
      ISwRefPlane* plane =
          feature ? dynamic_cast<ISwRefPlane*>(feature->GetSpecificFeature2()) : nullptr;
      ++nPlaneCount;
      return plane;
    }
    if (!sBasePlane.isEmpty()) SelectPlaneByNames(doc, sBasePlane);
    if (dOffset < 0) {
      mirror = !mirror;
      dOffset = -dOffset;
    }
    ISwRefPlane* plane = doc->CreatePlaneAtOffset3(dOffset, mirror, true);
    if (plane) {
      const int c = nPlaneCount;
      for (int n = c + 1; n <= c + 4; ++n) {
        nPlaneCount = n;
        const QString number = QString::number(n);
        if (RenameNewPlane(doc, QStringLiteral("Плоскость") + number,
                           QStringLiteral("Plane") + number, QStringLiteral("ПЛОСКОСТЬ") + number,
                           sPlaneName))
          return plane;
      }
      nPlaneCount = c + 5;
      // Planes found by name count too, so the counter can run ahead of SolidWorks' numbering;
      // the tries upward then miss the new plane's number. Such a plane is renamed through its
      // own feature and the counter goes back to its number.
      if (auto* feature = dynamic_cast<ISwFeature*>(plane)) {
        QString made;
        IgnoreError([&] { made = feature->Name(); });
        qsizetype digits = made.size();
        while (digits > 0 && made[digits - 1].isDigit()) --digits;
        bool ok = false;
        const int n = made.mid(digits).toInt(&ok);
        bool renamed = false;
        if (ok && n <= c)
          IgnoreError([&] {
            feature->SetName(sPlaneName);
            renamed = true;
          });
        if (renamed) {
          nPlaneCount = n;
          return plane;
        }
      }
    }
    MsgExclamation(QStringLiteral("Не могу вставить плоскость \"") + sPlaneName + "\"");
    return nullptr;
  } catch (const std::exception& e) {
    MsgExclamation(QStringLiteral("GetRefPlane:") + kCrLf + kCrLf + QString::fromUtf8(e.what()));
    return nullptr;
  }
}

bool cls_SW::SelectPlaneByNames(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                                const QString& sName3, const QString& sName4) {
  bool selected = false;
  IgnoreError([&] { Doc(doc).ClearSelection2(true); });
  IgnoreError([&] { selected = SelectPlane(Doc(doc), sName1, true); });
  for (const QString* name : {&sName2, &sName3, &sName4}) {
    if (name->isEmpty()) continue;
    IgnoreError([&] { selected = SelectPlane(Doc(doc), *name, true); });
  }
  IgnoreError([&] { Doc(doc).ShowSelectedEntities(); });
  return selected;
}

bool cls_SW::RenameNewPlane(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                            const QString& sName3, const QString& sNewName) {
  ISwModelDoc& d = Doc(doc);
  d.ClearSelection2(true);
  bool selected = SelectPlane(d, sName1, false);
  if (!selected && !sName2.isEmpty()) selected = SelectPlane(d, sName2, false);
  if (!selected && !sName3.isEmpty()) selected = SelectPlane(d, sName3, false);
  if (!selected) return false;
  bool renamed = false;
  if (!sNewName.isEmpty())
    renamed = d.SelectedFeatureProperties(0, 0, 0, 0, 0, 0, 0, true, false, sNewName);
  d.ShowSelectedEntities();
  return renamed;
}

bool cls_SW::RenamePlane(ISwModelDoc*& doc, const QString& sOldName, const QString& sNewName) {
  ISwModelDoc& d = Doc(doc);
  d.ClearSelection2(true);
  bool renamed = false;
  if (SelectPlane(d, sOldName, false) && !sNewName.isEmpty()) {
    renamed = d.SelectedFeatureProperties(0, 0, 0, 0, 0, 0, 0, true, false, sNewName);
    if (renamed) d.ShowSelectedEntities();
  }
  if (!renamed)
    MsgExclamation(QStringLiteral("Не могу переименовать плоскость \"") + sOldName + "\"");
  return renamed;
}

ISwSketch* cls_SW::InsertNamedSketch(ISwModelDoc*& doc, const QString& sPlaneName,
                                     const QString& sName, double x, double y, double z,
                                     QString& sSketchName, bool* named) {
  if (named) *named = false;
  sSketchName = QStringLiteral("Эскиз ") + sName;
  if (z > 0) {
    IgnoreError([&] { Doc(doc).ClearSelection2(true); });
    IgnoreError([&] {
      Must(Doc(doc).Extension())
          .SelectByID2(QString(), QStringLiteral("FACE"), x, y, z, false, 0, nullptr, 0);
    });
  } else {
    SelectPlaneByNames(doc, sPlaneName);
  }
  IgnoreError([&] { Must(Doc(doc).SketchManager()).InsertSketch(true); });
  ISwSketch* sketch = nullptr;
  IgnoreError([&] { sketch = Doc(doc).GetActiveSketch2(); });
  if (!sketch) return nullptr;
  // Each try adds its number to the name of the try before, until SolidWorks takes one.
  auto* feature = dynamic_cast<ISwFeature*>(sketch);
  for (int attempt = 1; attempt <= 6; ++attempt) {
    sSketchName += QStringLiteral(" - ") + QString::number(attempt);
    try {
      if (!feature) throw AutomationError();
      feature->SetName(sSketchName);
      if (named) {
        // A name SolidWorks did not take leaves the sketch's own; one that cannot be read back
        // is taken as set.
        QString now;
        IgnoreError([&] { now = feature->Name(); });
        if (!now.isEmpty() && now != sSketchName) continue;
        *named = true;
      }
      break;
    } catch (const std::exception&) {
    }
  }
  return sketch;
}

void cls_SW::GetStdPlaneNames(ISwModelDoc*& doc, QString& sFront, QString& sTop, QString& sRight) {
  sFront = FindFirstPlaneName(doc, QStringLiteral("Спереди"), QStringLiteral("Front"),
                              QStringLiteral("Front Plane"));
  sTop = FindFirstPlaneName(doc, QStringLiteral("Сверху"), QStringLiteral("Top"),
                            QStringLiteral("Top Plane"));
  sRight = FindFirstPlaneName(doc, QStringLiteral("Справа"), QStringLiteral("Right"),
                              QStringLiteral("Right Plane"));
}

namespace {

QString FirstSelected(ISwModelDoc& doc, const QStringList& names, const QString& type) {
  QString found;
  doc.ClearSelection2(true);
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    if (Must(doc.Extension()).SelectByID2(name, type, 0, 0, 0, false, 0, nullptr, 0)) {
      found = name;
      break;
    }
  }
  doc.ClearSelection2(true);
  return found;
}

}  // namespace

QString cls_SW::FindFirstPlaneName(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                                   const QString& sName3) {
  return FirstSelected(Doc(doc), {sName1, sName2, sName3}, QStringLiteral("PLANE"));
}

QString cls_SW::GetOriginPointName(ISwModelDoc*& doc) {
  return FirstSelected(Doc(doc),
                       {QStringLiteral("Point1@Исходная точка"), QStringLiteral("Point1@Origin")},
                       QStringLiteral("EXTSKETCHPOINT"));
}

bool cls_SW::SelectEntitiesForMate(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                                   const QString& sName3, const QString& sName4,
                                   const QString& sType) {
  ISwModelDoc& d = Doc(doc);
  d.ClearSelection2(true);
  if (!sName1.isEmpty())
    Must(d.Extension()).SelectByID2(sName1, sType, 0, 0, 0, false, 0, nullptr, 0);
  for (const QString* name : {&sName2, &sName3, &sName4})
    if (!name->isEmpty())
      Must(d.Extension()).SelectByID2(*name, sType, 0, 0, 0, true, 0, nullptr, 0);
  d.ShowSelectedEntities();
  return false;
}

bool cls_SW::HideEntitiesByName(ISwModelDoc*& doc, const QString& sName1, const QString& sName2,
                                const QString& sName3, const QString& sName4,
                                const QString& sType) {
  IgnoreError([&] { Doc(doc).ClearSelection2(true); });
  for (const QString* name : {&sName1, &sName2, &sName3, &sName4}) {
    if (name->isEmpty()) continue;
    IgnoreError([&] {
      Must(Doc(doc).Extension()).SelectByID2(*name, sType, 0, 0, 0, true, 0, nullptr, 0);
    });
  }
  IgnoreError([&] { Doc(doc).HideSelectedEntities(); });
  return false;
}

bool cls_SW::SelectOutlines(ISwModelDoc*& doc, const OutlineSelectionTable& table,
                            const QString& sSketchName, long nSide, StatusLabel* lblStatus,
                            const QString& sDisplayName) {
  bool result = false;
  try {
    const int rows = int(table.size());
    for (int i = 0; i < rows; ++i) {
      const std::array<double, 6>& row = table[i];
      if (std::any_of(row.cbegin(), row.cend(), [](double v) { return v != 0; })) {
        ShowStatus(lblStatus, sDisplayName + QStringLiteral(" (выделение)... ") +
                                  QString::number(i + 1) + "/" + QString::number(rows));
        const double x = row[0], y = row[1];
        ViewOrientationModel(doc, nSide, x - 0.000005, y + 0.000005, x + 0.000005, y - 0.000005);
        result = SelectSketchContourOrRegion(doc, sSketchName, x, y);
      }
      if (Ctx().IsStopProcess()) return result;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("SelectOutlines"), e);
  }
  return result;
}

bool cls_SW::SelectSketchContourOrRegion(ISwModelDoc*& doc, const QString& sSketchName, double x,
                                         double y) {
  ISwModelDoc& d = Doc(doc);
  for (const QString& type : {QStringLiteral("SKETCHREGION"), QStringLiteral("SKETCHCONTOUR")}) {
    // A circle of 2 µm around the point, walked in 26 steps.
    for (int j = 1; j <= 26; ++j) {
      const double px = x + 0.000002 * std::cos(j * PiOver13);
      const double py = y + 0.000002 * std::sin(j * PiOver13);
      Ctx().platform.events->ProcessEvents();
      if (Must(d.Extension()).SelectByID2(sSketchName, type, px, py, 0, true, 4, nullptr, 0))
        return true;
    }
    if (type == QStringLiteral("SKETCHREGION") && Ctx().IsStopProcess()) return false;
  }
  return false;
}
