#include "mcad/catia/ca_link.h"

#include <QFileInfo>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/automation_calls.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/color_record.h"
#include "mcad/mcad_templates.h"
#include "mcad/save_prompt.h"
#include "mcad/status_texts.h"
#include "platform/file_set_aside.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/segments.h"
#include "shell/vb.h"

cls_CA::cls_CA() = default;

QString cls_CA::ConnectingText() const { return QStringLiteral("Подключение к CATIA..."); }

// CATIA does not run on this platform. The caller relies on a refused connection having been
// explained, so the link says so in the words of the other two links.
QString cls_CA::RefusalText(bool) const {
  return QStringLiteral("Не удалось подключиться к CATIA.");
}

ICaApplication& cls_CA::Ca() const {
  if (!CatiaApp) throw AutomationError("Object variable not set");
  return *CatiaApp;
}

// ---------------------------------------------------------------------------------------------
// Documents

ICaPartDocument* cls_CA::NewPartDoc(const QString& sTemplate) {
  ICaDocument* doc = nullptr;
  IgnoreError([&] {
    doc = IsTemplateFile(sTemplate, QStringLiteral("*.CATPart"))
              ? Must(Ca().Documents())->NewFrom(sTemplate)
              : Must(Ca().Documents())->Add(QStringLiteral("Part"));
  });
  auto* part = dynamic_cast<ICaPartDocument*>(doc);
  if (part) {
    ICaPart* p = nullptr;
    IgnoreError([&] { p = part->Part(); });
    ICaOriginElements* origin = nullptr;
    IgnoreError([&] { origin = p ? p->OriginElements() : nullptr; });
    if (origin) {
      IgnoreError([&] { SetObjectVisibility(origin->PlaneXY(), 1); });
      IgnoreError([&] { SetObjectVisibility(origin->PlaneYZ(), 1); });
      IgnoreError([&] { SetObjectVisibility(origin->PlaneZX(), 1); });
    }
  }
  if (ModelPartDoc) {
    IgnoreError([&] { ModelPartDoc->Close(); });
    ModelPartDoc = nullptr;
  }
  return part;
}

ICaProductDocument* cls_CA::NewProductDoc(const QString& sTemplate) {
  ICaDocument* doc = nullptr;
  IgnoreError([&] {
    doc = IsTemplateFile(sTemplate, QStringLiteral("*.CATProduct"))
              ? Must(Ca().Documents())->NewFrom(sTemplate)
              : Must(Ca().Documents())->Add(QStringLiteral("Product"));
  });
  auto* product = dynamic_cast<ICaProductDocument*>(doc);
  if (!product) MsgExclamation(QStringLiteral("Не могу создать файл сборки."));
  return product;
}

ICaDrawingDocument* cls_CA::NewDrawingDoc(const QString& sTemplate) {
  ICaDocument* doc = nullptr;
  const bool fromTemplate = IsTemplateFile(sTemplate, QStringLiteral("*.CATDrawing"));
  IgnoreError([&] {
    doc = fromTemplate ? Must(Ca().Documents())->NewFrom(sTemplate)
                       : Must(Ca().Documents())->Add(QStringLiteral("Drawing"));
  });
  auto* drawing = dynamic_cast<ICaDrawingDocument*>(doc);
  if (!drawing) {
    MsgExclamation(QStringLiteral("Не могу создать файл чертежа."));
    return nullptr;
  }
  if (!fromTemplate) {
    IgnoreError([&] { drawing->SetStandard(1); });
    ICaSheet* sheet = nullptr;
    IgnoreError([&] { sheet = drawing->Sheet(1); });
    if (sheet) {
      IgnoreError([&] { sheet->SetPaperSize(6); });
      IgnoreError([&] { sheet->SetScale(1.0); });
      IgnoreError([&] { sheet->SetOrientation(0); });
    }
  }
  IgnoreError([&] { Must(Must(Ca().ActiveWindow())->ActiveViewer())->Reframe(); });
  return drawing;
}

namespace {

// The file named for a document of CATIA's, with the extension of the document's own kind: CATIA
// saves a product only as a ".CATProduct" and a part only as a ".CATPart", and the save dialog
// adds none to a name typed without one. The extension of another CATIA kind is replaced.
QString WithDocumentExtension(const QString& file, const QString& extension) {
  const QString suffix = QFileInfo(file).suffix();
  if (suffix.compare(extension.mid(1), Qt::CaseInsensitive) == 0) return file;
  for (const char* other : {"CATPart", "CATProduct", "CATDrawing"})
    if (suffix.compare(QLatin1String(other), Qt::CaseInsensitive) == 0)
      return file.left(file.size() - suffix.size() - 1) + extension;
  return file + extension;
}

}  // namespace

QStringList cls_CA::OpenDocumentFiles() {
  QStringList out;
  if (!CatiaApp) return out;
  IgnoreError([&] {
    ICaDocuments* docs = Must(Ca().Documents());
    for (int i = 1, n = docs->Count(); i <= n; ++i)
      IgnoreError([&] {
        // A document never saved is known by its name alone.
        const QString full = Must(docs->Item(i))->FullName();
        if (full.contains('/') || full.contains('\\')) out << full;
      });
  });
  return out;
}

bool cls_CA::DocumentSaved(const QString& path) {
  bool saved = false;
  if (ICaDocument* d = OpenDocument(path)) IgnoreError([&] { saved = d->Saved(); });
  return saved;
}

bool cls_CA::CloseDocument(const QString& path) {
  ICaDocument* doc = OpenDocument(path);
  if (!doc) return false;
  IgnoreError([&] { doc->Close(); });
  // A document the link still holds is one of an earlier job: it is let go with its window.
  if (doc == AsmDoc) AsmDoc = nullptr;
  if (doc == BoardDoc) BoardDoc = nullptr;
  if (doc == ModelPartDoc) ModelPartDoc = nullptr;
  for (ICaDocument*& e : ElemDocs)
    if (e == doc) e = nullptr;
  return !OpenDocument(path);
}

QString cls_CA::SaveDocAs(ICaDocument*& oDoc, StatusLabel* lblStatus,
                          const std::function<bool(const QString& file)>& mayTake) {
  const int oldColor = PromptSaveBoardFile(Ctx(), lblStatus);
  // The dialog opens beside the board; the document keeps its own name.
  const BoardSaveDialogScope board = BoardSaveDialog(Ctx());
  QString result;
  QString file;
  bool refused = false;
  // What CATIA said of a save it refused: why the file was not written.
  QString failure;
  try {
    [&] {
      if (!oDoc) return;
      // A name CATIA does not give is no reason to stop the export as if the user had: the dialog
      // comes without an initial name, its kind from the document's type.
      QString name;
      bool named = false;
      IgnoreError([&] {
        name = oDoc->Name();
        named = true;
      });
      const bool part = named ? Like(name.toLower(), QStringLiteral("*.catpart"))
                              : dynamic_cast<ICaPartDocument*>(oDoc) != nullptr;
      const int kind = part ? 0 : 1;
      file = PickSaveFileName(Ctx(), name, 1, kind, 6, lblStatus ? lblStatus->Window() : nullptr);
      if (file.isEmpty()) return;
      file = WithDocumentExtension(file, dynamic_cast<ICaProductDocument*>(oDoc)
                                             ? QStringLiteral(".CATProduct")
                                             : QStringLiteral(".CATPart"));
      refused = mayTake && !mayTake(file);
      if (refused) return;
      oDoc->SaveAs(file);
      result = oDoc->FullName();
    }();
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (lblStatus) {
    lblStatus->SetForeColor(oldColor);
    lblStatus->SetBold(false);
  }
  if (result.isEmpty() && !file.isEmpty() && !refused)
    BoardFileNotSaved(Ctx(), failure.isEmpty() ? file : file + QStringLiteral("\r\n") + failure);
  if (result.isEmpty()) Ctx().RequestStop();
  return result;
}

void cls_CA::SavePart(ICaDocument*& oDoc, const QString& sName, const QString& sPartNumber) {
  try {
    const QString path = ComponentsFolderFile(Library().ComponentsPcbFolder, sName + ".CATPart");
    if (path.isEmpty()) return;
    // The older file is moved aside rather than deleted, so that a save that fails puts it back.
    FileSetAside old;
    if (FileExists(path)) {
      ICaDocuments* docs = Must(Ca().Documents());
      const QString full = QFileInfo(path).absoluteFilePath();
      for (int i = 1; i <= docs->Count(); ++i) {
        ICaDocument* d = Must(docs->Item(i));
        const QString dn = d->FullName();
        if (dn == path || dn == full) {
          d->Close();
          break;
        }
        if (Ctx().IsStopProcess()) return;
      }
      if (!old.MoveAside(path)) throw AutomationError("Permission denied: " + path.toStdString());
    }
    SetPartNumber(oDoc, sPartNumber);
    if (!oDoc) throw AutomationError("Object variable not set");
    Ca().SetDisplayFileAlerts(false);
    try {
      oDoc->SaveAs(path);
    } catch (...) {
      IgnoreError([&] { Ca().SetDisplayFileAlerts(true); });
      throw;
    }
    Ca().SetDisplayFileAlerts(true);
    // A save CATIA passes over without a word writes nothing: the model is missing from the
    // folder, and the component from the assembly.
    if (!QFileInfo::exists(path)) {
      MsgExclamation(QStringLiteral("Не могу сохранить файл.\r\n") + path);
      return;
    }
    old.Discard();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("SavePart"), e);
  }
}

bool cls_CA::ImportStepModel(const QString& stepPath, const QString& partPath) {
  ICaDocument* doc = nullptr;
  // CATIA opens no STEP file as a document of its own: it imports it into a new part document.
  IgnoreError([&] { doc = Must(Ca().Documents())->Open(stepPath); });
  if (!doc) return false;
  SavePart(doc, QFileInfo(partPath).completeBaseName(), QString());
  bool saved = false;
  IgnoreError([&] {
    saved = QFileInfo(doc->FullName()).absoluteFilePath() == QFileInfo(partPath).absoluteFilePath();
  });
  IgnoreError([&] { doc->Close(); });
  return saved;
}

// ---------------------------------------------------------------------------------------------
// Sketches, planes and constraints

ICaFactory2D* cls_CA::CreateSketch(ICaPartDocument*& oPartDoc, ICaObject*& oPlane,
                                   ICaSketch*& oSketch, const QString& sName) {
  if (!oPartDoc) throw AutomationError("Object variable not set");
  ICaPart* part = Must(oPartDoc->Part());
  oSketch = Must(Must(Must(part->Bodies())->Item(1))->Sketches())->Add(oPlane);
  if (!oSketch) throw AutomationError("Object variable not set");
  oSketch->SetAbsoluteAxisData(SketchAxes);
  part->SetInWorkObject(oSketch);
  ICaFactory2D* factory = oSketch->OpenEdition();
  IgnoreError([&] { oSketch->SetName(QStringLiteral("Эскиз ") + sName); });
  return factory;
}

ICaReference* cls_CA::MainBodyReference(ICaPart* oPart) {
  if (!oPart) throw AutomationError("Object variable not set");
  return oPart->CreateReferenceFromObject(Must(oPart->OriginElements())->PlaneXY());
}

ICaHybridShape* cls_CA::CreateOffsetPlane(ICaPartDocument*& oPartDoc, ICaObject*& oBasePlane,
                                          const QString& sName, double dOffset) {
  if (!oPartDoc) throw AutomationError("Object variable not set");
  ICaPart* part = Must(oPartDoc->Part());
  if (!oBasePlane) oBasePlane = MainBodyReference(part);
  ICaHybridShape* plane =
      Must(part->HybridShapeFactory())->AddNewPlaneOffset(oBasePlane, dOffset, false);
  if (!plane) throw AutomationError("Object variable not set");
  plane->SetName(sName);
  Must(Must(part->Bodies())->Item(1))->InsertHybridShape(plane);
  part->SetInWorkObject(plane);
  part->Update();
  SetObjectVisibility(plane, 1);
  return plane;
}

ICaConstraint* cls_CA::ConstraintTwoPlanes(ICaProduct* oProduct, const QString& sInst1,
                                           const QString& sInst2, const QString& sPlane) {
  try {
    if (!oProduct) throw AutomationError("Object variable not set");
    const QString number = oProduct->PartNumber();
    ICaReference* ref1 = oProduct->CreateReferenceFromName(number + "/" + sInst1 + "/!" + sPlane);
    ICaReference* ref2 = oProduct->CreateReferenceFromName(number + "/" + sInst2 + "/!" + sPlane);
    auto* constraints = dynamic_cast<ICaConstraints*>(
        oProduct->GetTechnologicalObject(QStringLiteral("CATIAConstraints")));
    if (!constraints) throw AutomationError("Object variable not set");
    ICaConstraint* cst = constraints->AddBiEltCst(CaConstraintType::Distance, ref1, ref2);
    if (!cst) throw AutomationError("Object variable not set");
    Must(cst->Dimension())->SetValue(0);
    // The distance drives the instances rather than measuring them.
    cst->SetMode(0);
    SetObjectVisibility(cst, 1);
    oProduct->Update();
    return cst;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ConstraintTwoPlanes"), e);
    return nullptr;
  }
}

ICaConstraint* cls_CA::ConstraintTwoPoins(ICaConstraints* oConstraints, ICaCurve2D* oLine1,
                                          ICaCurve2D* oLine2) {
  try {
    if (!oLine1 || !oLine2) return nullptr;
    if (!oConstraints) throw AutomationError("Object variable not set");
    ICaPoint2D* ends[4] = {oLine1->StartPoint(), oLine1->EndPoint(), oLine2->StartPoint(),
                           oLine2->EndPoint()};
    std::array<double, 2> xy[4]{};
    for (int i = 0; i < 4; ++i) {
      if (!ends[i]) throw AutomationError("Object variable not set");
      ends[i]->GetCoordinates(xy[i]);
    }
    auto d = [&](int a, int b) { return Distance(xy[a][0], xy[a][1], xy[b][0], xy[b][1]); };
    // Pairs in order (S1 S2), (S1 E2), (E1 S2), (E1 E2); only a strictly nearer pair wins.
    const int pairs[4][2] = {{0, 2}, {0, 3}, {1, 2}, {1, 3}};
    int best = 0;
    double bestDistance = d(0, 2);
    for (int i = 1; i < 4; ++i) {
      const double di = d(pairs[i][0], pairs[i][1]);
      if (di < bestDistance) {
        best = i;
        bestDistance = di;
      }
    }
    // The part: the sketch, its sketches, the body, the bodies, the part.
    ICaObject* o = oConstraints->Parent();
    for (int i = 0; i < 4 && o; ++i) o = o->Parent();
    auto* part = dynamic_cast<ICaPart*>(o);
    if (!part) throw AutomationError("Object variable not set");
    ICaReference* ref1 = part->CreateReferenceFromObject(ends[pairs[best][0]]);
    ICaReference* ref2 = part->CreateReferenceFromObject(ends[pairs[best][1]]);
    ICaConstraint* cst = oConstraints->AddBiEltCst(CaConstraintType::On, ref1, ref2);
    if (!cst) throw AutomationError("Object variable not set");
    SetObjectVisibility(cst, 1);
    return cst;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ConstraintTwoPoins"), e);
    return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Colour, visibility, part number, sides and views

void cls_CA::SetColor(ICaObject* oObj, const QString& sColor) {
  if (sColor.isEmpty()) return;
  IgnoreError([&] {
    bool ok = false;
    const qlonglong value = sColor.trimmed().toLongLong(&ok);
    if (!ok) throw AutomationError("Type mismatch");
    clsColor color;
    color.SetColor(static_cast<std::int32_t>(value));
    ICaSelection* sel = Must(Must(Ca().ActiveDocument())->Selection());
    IgnoreError([&] { sel->Clear(); });
    IgnoreError([&] { sel->Add(oObj); });
    IgnoreError([&] {
      Must(sel->VisProperties())->SetRealColor(color.Red(), color.Green(), color.Blue(), 1);
    });
    IgnoreError([&] { sel->Clear(); });
  });
}

void cls_CA::SetObjectVisibility(ICaObject* oObj, int nShow) {
  IgnoreError([&] {
    ICaSelection* sel = Must(Must(Ca().ActiveDocument())->Selection());
    IgnoreError([&] { sel->Clear(); });
    IgnoreError([&] { sel->Add(oObj); });
    IgnoreError([&] { Must(sel->VisProperties())->SetShow(nShow); });
    IgnoreError([&] { sel->Clear(); });
  });
}

void cls_CA::SetPartNumber(ICaDocument* oPartDoc, const QString& sPartNumber) {
  if (sPartNumber.isEmpty()) return;
  if (!oPartDoc) throw AutomationError("Object variable not set");
  ICaProduct* product = oPartDoc->Product();
  if (!product) throw AutomationError("Object variable not set");
  ICaProduct* item = Must(product->Products())->Item(1);
  if (!item) throw AutomationError("Object variable not set");
  item->SetPartNumber(sPartNumber);
}

void cls_CA::LayerSideInfo(const QString& sCaption, int& nCamera, int& nSide, double& dDirection) {
  if (IsTopText(sCaption)) {
    nCamera = 6;
    nSide = 0;
    dDirection = 1.0;
  } else if (IsBottomText(sCaption)) {
    nCamera = 7;
    nSide = 1;
    dDirection = -1.0;
  }
}

void cls_CA::SetStandardView(int nCamera) {
  ICaCamera* camera = Must(Ca().ActiveDocument())->Camera(nCamera);
  if (!camera) throw AutomationError("Object variable not set");
  ICaViewer* viewer = Must(Must(Ca().ActiveWindow())->ActiveViewer());
  viewer->SetViewpoint3D(camera->Viewpoint3D());
  viewer->Reframe();
}
