// The SolidWorks link's services to the model library: part numbers, configuration parameters,
// models saved into the ComponentsPCB folder, new component models, mounting-view drawings and
// preview bitmaps.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad/step_model_parts.h"
#include "platform/platform.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/vb.h"

namespace {

ISwDocumentMore* More(ISwModelDoc* doc) {
  auto* more = dynamic_cast<ISwDocumentMore*>(doc);
  if (!more) throw AutomationError("Объектная переменная не задана");
  return more;
}

ISwApplicationMore* More(ISldWorks& app) {
  auto* more = dynamic_cast<ISwApplicationMore*>(&app);
  if (!more) throw AutomationError("Объектная переменная не задана");
  return more;
}

template <class T>
T* As(ISwObject* o) {
  auto* t = dynamic_cast<T*>(o);
  if (!t) throw AutomationError("Объектная переменная не задана");
  return t;
}

// The mounting view is 25 mm wide on the sheet.
constexpr double kMountingViewWidth = 0.025;
constexpr int kBitmapSide = 500;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Part numbers and parameters

QString cls_SW::GetPartNumberSW(const QString& ffn) {
  QString result;
  ISwModelDoc* doc = nullptr;
  IgnoreError([&] { doc = Sw().GetOpenDocumentByName(ffn); });
  if (!doc) return result;
  QStringList configurations;
  IgnoreError(
      [&] { configurations = As<ISwModelDocConfigurations>(doc)->GetConfigurationNames(); });
  for (const QString& configuration : configurations) {
    QStringList names, values;
    bool found = false;
    IgnoreError([&] {
      if (!More(doc)->GetConfigurationParams(configuration, names, values)) return;
      for (int i = 0; i < names.size(); ++i) {
        if (names[i].contains(QStringLiteral("PartNo"), Qt::CaseInsensitive)) {
          result = values.value(i);
          found = true;
          return;
        }
      }
    });
    if (found) return result;
  }
  return result;
}

bool cls_SW::SetConfigParam(ISwModelDoc* doc, const QString& sName, const QString& sValue) {
  if (sValue.isEmpty()) return false;
  bool result = false;
  QString configuration;
  IgnoreError([&] { configuration = More(doc)->ActiveConfigurationName(); });
  IgnoreError([&] {
    result = More(doc)->SetConfigurationParams(configuration,
                                               {QStringLiteral("$СВОЙСТВО@") + sName}, {sValue});
  });
  if (!result)
    IgnoreError([&] {
      result = More(doc)->SetConfigurationParams(configuration,
                                                 {QStringLiteral("$PROPERTY@") + sName}, {sValue});
    });
  IgnoreError([&] { As<ISwModelDocConfigurations>(doc)->ShowConfiguration2(configuration); });
  return result;
}

bool cls_SW::ImportStepModel(const QString& stepPath, const QString& partPath) {
  long errors = 0;
  ISwModelDoc* doc = nullptr;
  // SolidWorks opens no STEP file as a document of its own: it imports it into a new part.
  IgnoreError([&] { doc = More(Sw())->LoadFile4(stepPath, QString(), errors); });
  return doc && SaveDocAs(doc, partPath) == 0;
}

void cls_SW::WriteModelPartNo(ISwModelDoc*& doc, const QString& sModelName,
                              const QString& sPartNumber, const QString& sAttrName,
                              const QString& sAttrValue) {
  if (Ctx().IsStopProcess()) return;
  const QString& folder = Library().ComponentsPcbFolder;
  const QString path = ComponentsFolderFile(folder, sModelName + QStringLiteral(".sldprt"));
  if (path.isEmpty()) {
    doc = nullptr;
    return;
  }
  // The board part's step removes the folder while it is empty; a model made before any library
  // model was copied there would otherwise have nowhere to go.
  if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
  if (FileExists(path)) {
    ISwModelDoc* holder = nullptr;
    IgnoreError([&] { holder = Sw().GetOpenDocumentByName(path); });
    if (holder) {
      IgnoreError([&] { holder->ReleaseFile(); });
      if (Ctx().IsStopProcess()) return;
      IgnoreError([&] { Ctx().platform.files->Remove(path); });
    }
  }
  SetConfigParam(doc, QStringLiteral("PartNo"), sPartNumber);
  if (!sAttrName.isEmpty()) SetConfigParam(doc, sAttrName, sAttrValue);
  long status = 1;
  IgnoreError([&] { status = Doc(doc).SaveAs3(path, 0, 0); });
  doc = nullptr;
  // A model not saved is said, whether or not a file of an earlier run is left under its name:
  // that file, still placed in an assembly being updated, is the model as it was made before
  // (before a height edit, say), not the one made now.
  if (status != 0) MsgExclamation(QStringLiteral("Не могу сохранить файл.\r\n") + path);
  Ctx().IsStopProcess();
}

// ---------------------------------------------------------------------------------------------
// New models and mounting views

bool cls_SW::NewPart() {
  creationDoc_ = nullptr;
  QString front, top, right;
  IgnoreError([&] { creationDoc_ = NewPartDoc(QString(), front, top, right, 1, true, false); });
  return creationDoc_ != nullptr;
}

bool cls_SW::SavePart(const QString& path) {
  long status = 1;
  IgnoreError([&] { status = Doc(creationDoc_).SaveAs3(path, 0, 1); });
  ISwModelDoc* drawing = nullptr;
  ISwObject *sheet = nullptr, *view = nullptr;
  FreeDrawingObjects(creationDoc_, drawing, sheet, view);
  return status == 0;
}

bool cls_SW::ModelReachable(const QString& ffnModel) {
  if (!ModelCreationSteps::ModelReachable(ffnModel)) return false;
  {
    QFile file(ffnModel);
    if (!file.open(QIODevice::ReadOnly)) return false;
  }
  // A running SolidWorks is asked to open the model; without one the view step tells.
  ISldWorks* running = nullptr;
  IgnoreError([&] {
    if (ISwApplicationClass* cls = SolidWorksClass()) running = cls->GetObject();
  });
  if (!running) return true;
  bool reachable = false;
  IgnoreError([&] {
    if (running->GetOpenDocumentByName(ffnModel)) {
      reachable = true;
      return;
    }
    long errors = 0, warnings = 0;
    ISwModelDoc* doc = More(*running)->OpenDoc6(ffnModel, DocTypeByExtension(ffnModel), 2,
                                                QString(), errors, warnings);
    if (!doc) return;
    reachable = true;
    As<ISwDocumentsApp>(running)->CloseDoc(doc->GetTitle());
  });
  return reachable;
}

ModelCreationSteps::NewDrawingResult cls_SW::NewDrawing(const QString& ffnModel) {
  creationDoc_ = nullptr;
  ISwModelDoc* drawing = nullptr;
  double x = 0, y = 0;
  try {
    drawing = NewDrawingDoc(QString(), true);
    if (!drawing) return NewDrawingResult::NoDrawing;
    auto* draw = dynamic_cast<ISwDrawingDoc*>(drawing);
    if (!draw) throw AutomationError("Объектная переменная не задана");
    ISwSheet* sheet = draw->GetCurrentSheet();
    if (!sheet) throw AutomationError("Объектная переменная не задана");
    double w = 0, h = 0;
    sheet->GetSize(w, h);
    x = w * 0.5;
    y = h * 0.5;
    long errors = 0;
    Sw().ActivateDoc2(drawing->GetTitle(), false, errors);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateMountingView"), e);
    return NewDrawingResult::NoDrawing;
  }
  creationDoc_ = drawing;
  auto* draw = dynamic_cast<ISwDrawingDoc*>(drawing);
  ISwView* view = nullptr;
  for (const QString& name : {QStringLiteral("*Снизу"), QStringLiteral("*Bottom")}) {
    IgnoreError([&] { view = draw->CreateDrawViewFromModelView3(ffnModel, name, x, y, 0); });
    if (view) break;
  }
  if (!view) return NewDrawingResult::NoView;
  // A view of no width (a model without bodies) keeps its scale.
  IgnoreError([&] {
    const std::array<double, 4> outline = view->GetOutline();
    const double width = outline[2] - outline[0];
    if (width > 0) view->SetScaleDecimal(kMountingViewWidth / width);
  });
  IgnoreError([&] { As<ISwModelDocConfigurations>(drawing)->EditRebuild3(); });
  return NewDrawingResult::Made;
}

bool cls_SW::SaveDrawing(const QString& path) {
  long status = 1;
  IgnoreError([&] { status = Doc(creationDoc_).SaveAs3(path, 0, 0); });
  ISwModelDoc* model = nullptr;
  ISwObject *sheet = nullptr, *view = nullptr;
  FreeDrawingObjects(model, creationDoc_, sheet, view);
  return status == 0;
}

// ---------------------------------------------------------------------------------------------
// Pictures

void cls_SW::GetViewsBounds(const QVector<ISwView*>& views, double& W, double& H, double& minX,
                            double& minY, double& maxX, double& maxY) {
  for (ISwView* view : views) {
    if (!view || !view->IsLoaded()) continue;
    const std::array<double, 4> o = view->GetOutline();
    if (o[0] < minX || minX == 0) minX = o[0];
    if (o[1] < minY || minY == 0) minY = o[1];
    if (o[2] > maxX || maxX == 0) maxX = o[2];
    if (o[3] > maxY || maxY == 0) maxY = o[3];
  }
  W = maxX - minX;
  H = maxY - minY;
}

bool cls_SW::SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                      const QString& sCheckSum) {
  bool result = false;
  ffnBMP.clear();
  if (!IsSWOpen(nullptr)) return false;
  QString onDisk = ffn, name;
  if (!FileExists(onDisk, name)) return false;
  WindowLockSW();
  try {
    ISwModelDoc* doc = Sw().GetOpenDocumentByName(ffn);
    bool openedHere = false;
    if (!doc) {
      long errors = 0, warnings = 0;
      // SolidWorks opens no STEP file as a document of its own: it imports it into a new part.
      doc = IsStepModelFile(ffn) ? More(Sw())->LoadFile4(ffn, QStringLiteral("r"), errors)
                                 : More(Sw())->OpenDoc6(ffn, DocTypeByExtension(ffn), 2, QString(),
                                                        errors, warnings);
      openedHere = doc != nullptr;
    }
    if (!doc) {
      Ctx().platform.events->LockWindowUpdate(nullptr);
      return false;
    }
    doc->SetVisible(true);
    if (doc->GetType() == SwDocType::Drawing) {
      double w = 0, h = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      auto* draw = dynamic_cast<ISwDrawingDoc*>(doc);
      ISwSheet* sheet = draw ? draw->GetCurrentSheet() : nullptr;
      if (sheet) GetViewsBounds(sheet->GetViews(), w, h, x1, y1, x2, y2);
      doc->ViewZoomTo2(x1 - 0.5 * w, y1 - 0.6 * h, 0, x2 + 0.9 * w, y2 + 0.6 * h, 0);
    } else {
      More(doc)->GraphicsRedraw2();
      if (doc->ActiveView()) More(doc)->SetDisplayMode(5);
      doc->SetUserPreferenceToggle(198, true);
      doc->ShowNamedView2(QString(), 7);
      doc->ViewZoomtofit2();
    }
    ffnBMP = ffn + QStringLiteral("_") + sCheckSum + QStringLiteral(".bmp");
    result = More(doc)->SaveBMP(ffnBMP, kBitmapSide, kBitmapSide);
    if (!result && !fdnBMP.isEmpty()) {
      ffnBMP = fdnBMP + QStringLiteral("/") + name + QStringLiteral("_") + sCheckSum +
               QStringLiteral(".bmp");
      result = More(doc)->SaveBMP(ffnBMP, kBitmapSide, kBitmapSide);
    }
    const QString title = doc->GetTitle();
    doc = nullptr;
    if (openedHere) As<ISwDocumentsApp>(&Sw())->CloseDoc(title);
  } catch (const std::exception&) {
  }
  Ctx().platform.events->LockWindowUpdate(nullptr);
  return result;
}
