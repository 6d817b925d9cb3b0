// The CATIA link's board assembly: the product with the board and the component instances, the
// models made for components without one, and the part number of a model file.

#include <QDir>
#include <QFileInfo>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/component_placement.h"
#include "mcad/creation_queue.h"
#include "mcad/export_driver.h"
#include "mcad/mcad_names.h"
#include "mcad/mcad_templates.h"
#include "mcad/occurrence_match.h"
#include "mcad/open_namesakes.h"
#include "mcad/save_prompt.h"
#include "mcad/step_model_parts.h"
#include "model/board_model.h"
#include "platform/held_files.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/show_status.h"

namespace {

const QString kRefDesMark = QStringLiteral("ECAD_REF_DES");
const QString kEcadFileParameter = QStringLiteral("ECAD_FILE_NAME");

[[noreturn]] void NotSet() { throw AutomationError("Object variable not set"); }

// The product document's root product.
ICaProduct* Root(ICaDocument* doc) {
  if (!doc) NotSet();
  ICaProduct* root = doc->Product();
  if (!root) NotSet();
  return root;
}

}  // namespace

void cls_CA::CreateUpdateAssembly(const AssemblyArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  if (Ctx().IsStopProcess()) return;
  const bool update = a.bCompsOnlyReplace || a.bCompsOnlyAdd;
  try {
    if (!update) {
      AsmDoc = NewProductDoc(a.sTemplateAsse);
      if (Ctx().IsStopProcess()) return;
      if (!InsertBoardIntoAssembly()) return;
    } else {
      ICaDocument* active = nullptr;
      IgnoreError([&] { active = Ca().ActiveDocument(); });
      if (!active) {
        AsmDoc = nullptr;
        MsgFailure(QStringLiteral("Активная сборка не найдена."));
        return;
      }
      AsmDoc = dynamic_cast<ICaProductDocument*>(active);
      if (!AsmDoc) throw AutomationError("Type mismatch");
      // Models go beside this product, not into the folder an earlier export of the session
      // chose.
      Library().ComponentsPcbFolder = UpdatedAssemblyComponentsFolder(
          Library().ComponentsPcbFolder, AsmDoc->FullName(), a.bCopyModels);
      if (a.bCompsOnlyReplace) RemoveReplacedComponents(a.lblStatus1, a.lblStatus2);
    }
    InsertComponents(a);
    if (Ctx().IsStopProcess()) return;
    SetStandardView(1);
    // An updated product is left for the user to save.
    if (update) return;
    const QString path = NewAssemblyPath(Library().McadOutputFolder);
    Ca().SetDisplayFileAlerts(false);
    try {
      AsmDoc->SaveAs(path);
    } catch (...) {
      IgnoreError([&] { Ca().SetDisplayFileAlerts(true); });
      throw;
    }
    Ca().SetDisplayFileAlerts(true);
    RemoveEmptyComponentsFolder(AsmDoc->FullName());
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateUpdateAssembly"), e);
  }
}

// Board.pcb gives Board, x.PcbDoc gives xDoc.
QString cls_CA::NewAssemblyPath(const QString& folder) const {
  QString name = Ctx().load.EcadFileName;
  name.remove(QStringLiteral(".pcb"), Qt::CaseInsensitive);
  return folder + QStringLiteral("/") + name + QStringLiteral(".CATProduct");
}

ICaDocument* cls_CA::OpenDocument(const QString& path) {
  ICaDocument* found = nullptr;
  const QString key = HeldFileKey(path);
  if (key.isEmpty()) return nullptr;
  IgnoreError([&] {
    ICaDocuments* docs = Must(Ca().Documents());
    for (int i = 1; i <= docs->Count() && !found; ++i) {
      ICaDocument* d = docs->Item(i);
      if (d && HeldFileKey(d->FullName()).compare(key, Qt::CaseInsensitive) == 0) found = d;
    }
  });
  return found;
}

bool cls_CA::JobNamesFree(const QString& file, bool newAssembly, bool bCopyModels) {
  const QString assembly = newAssembly ? NewAssemblyPath(DocumentFolder(file)) : QString();
  if (newAssembly && !Ctx().state.OpenAtJobStart && OpenDocument(assembly)) {
    RefuseSaveUnderPath(Ctx(), assembly);
    return false;
  }
  // CATIA holds one document of a name in a session: the product of the board, its board
  // document, its models or its element parts from another folder keep the names taken.
  return FreeNamesOfJob(Ctx(), *this,
                        JobFiles(Ctx(), file, assembly, QStringLiteral(".CATPart"), bCopyModels),
                        newAssembly);
}

bool cls_CA::InsertBoardIntoAssembly() {
  ICaProduct* board = nullptr;
  IgnoreError([&] {
    if (!BoardDoc) return;
    ICaProducts* items = Must(Root(AsmDoc)->Products());
    IgnoreError([&] {
      items->AddComponentsFromFiles(QStringList{BoardDoc->FullName()}, QStringLiteral("All"));
    });
    if (items->Count() < 1) return;
    board = items->Item(1);
    if (board) board->Update();
  });
  if (!board) {
    QString file;
    IgnoreError([&] { file = Must(BoardDoc)->FullName(); });
    BoardNotPlacedInAssembly(Ctx(), file);
    return false;
  }
  IgnoreError([&] { board->SetPartNumber(QStringLiteral("Плата печатная")); });
  IgnoreError([&] { board->SetName(BoardDoc->Name()); });
  return true;
}

int cls_CA::RemoveReplacedComponents(StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  int removed = 0;
  ShowStatus(lblStatus1, QStringLiteral("Поиск и удаление заменяемых компонентов..."));
  IgnoreError([&] {
    ICaProducts* items = Must(Root(AsmDoc)->Products());
    for (int i = items->Count(); i >= 1; --i) {
      ICaProduct* inst = nullptr;
      IgnoreError([&] { inst = items->Item(i); });
      if (!inst) continue;
      QString description;
      IgnoreError([&] { description = inst->DescriptionInst(); });
      const QString refDes = RefDesFromDescription(description);
      if (refDes.isEmpty() || !FindCheckedByRefDes(Ctx(), refDes)) continue;
      ShowStatus(lblStatus2, refDes + QStringLiteral(" удаление..."));
      IgnoreError([&] {
        items->Remove(i);
        ++removed;
      });
      if (Ctx().IsStopProcess()) return;
    }
  });
  return removed;
}

void cls_CA::InsertComponents(const AssemblyArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  try {
    const LoadState& load = Ctx().load;
    if (load.ElemChecked[15] || load.ElemChecked[16]) {
      Create3DComponents(a.sTemplatePart, a.bCopyModels, a.lblStatus1, a.lblStatus2);
      if (Ctx().IsStopProcess()) return;
    }
    if (ModelPartDoc) {
      IgnoreError([&] { ModelPartDoc->Close(); });
      ModelPartDoc = nullptr;
    }
    if (!AsmDoc) NotSet();
    AsmDoc->Activate();
    if (Ctx().IsStopProcess()) return;
    SetStringParameter(Root(AsmDoc), kEcadFileParameter, load.EcadFileName);

    struct Side {
      int element;
      const ComponentArray* comps;
      const char* word;
      double sign;
      const char* status;
      int camera;
    };
    const Side sides[] = {
        {15, &Ctx().board.CompsTop, "TOP", 1.0, "Вставка моделей компонентов со слоя Top...", 6},
        {16, &Ctx().board.CompsBot, "BOTTOM", -1.0, "Вставка моделей компонентов со слоя Bottom...",
         7}};
    StepModelParts steps(
        QStringLiteral(".CATPart"),
        [this] {
          MakeSureOfComponentsFolder();
          return Library().ComponentsPcbFolder;
        },
        [this](const QString& step, const QString& part) {
          const bool saved = ImportStepModel(step, part);
          // The imported part was shown: the product is the document worked on.
          IgnoreError([&] { AsmDoc->Activate(); });
          return saved;
        });
    for (const Side& side : sides) {
      if (!load.ElemChecked[size_t(side.element)]) continue;
      ShowStatus(a.lblStatus1, QString::fromUtf8(side.status));
      SetStandardView(side.camera);
      if (Ctx().IsStopProcess()) return;
      for (const ComponentPtr& comp : *side.comps) {
        if (comp) {
          QString refDes, instName;
          double x = 0, y = 0, r = 0, offset = 0;
          const QString found =
              ComponentModelPath(Ctx().settings, *comp, QString::fromLatin1(side.word), refDes, x,
                                 y, r, offset, LinkUnits(kMcadCatia), instName, a.lblStatus2);
          if (!found.isEmpty()) ShowStatus(a.lblStatus2, refDes);
          const QString path = found.isEmpty() ? found : steps.PartToInsert(found, refDes);
          if (!path.isEmpty()) {
            const ComponentPlacement place =
                PlaceComponentModel(Ctx(), side.sign, x, y, r, offset, 1, a.dPlateThick_mm);
            AssemblyComponentAdd(path, refDes, instName, a.bFix, x, y, place.Z, r, side.sign);
            --Ctx().state.ItemsLeft;
          }
        }
        if (Ctx().IsStopProcess()) return;
      }
    }
    steps.ReportNotImported();
    if (a.iAttrAdd >= 0) {
      // No attribute texts in the CATIA assembly; the step only reports itself.
      ShowStatus(a.lblStatus1, QStringLiteral("Вставка атрибутов со слоя Bottom..."));
      Ctx().IsStopProcess();
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("InsertComponents"), e);
  }
}

CaPosition cls_CA::ComponentTransform(double dX, double dY, double dZ, double dRot,
                                      double dSide) const {
  // The axes only: a non-zero offset keeps the pad rule out of it.
  const ComponentPlacement p =
      PlaceComponentModel(Ctx(), dSide > 0 ? 1.0 : -1.0, dX, dY, dRot, 1, 1, 0);
  return {p.AxisX[0], p.AxisX[1], p.AxisX[2], p.AxisY[0], p.AxisY[1], p.AxisY[2],
          p.AxisZ[0], p.AxisZ[1], p.AxisZ[2], dX,         dY,         dZ};
}

bool cls_CA::AssemblyComponentAdd(const QString& sModelPath, const QString& sRefDes,
                                  const QString& sInstName, bool bFix, double dX, double dY,
                                  double dZ, double dRot, double dSide) {
  bool inserted = false;
  try {
    ICaProduct* root = Root(AsmDoc);
    ICaProducts* items = Must(root->Products());
    const int before = items->Count();
    Ca().SetDisplayFileAlerts(false);
    IgnoreError(
        [&] { items->AddComponentsFromFiles(QStringList{sModelPath}, QStringLiteral("All")); });
    Ca().SetDisplayFileAlerts(true);
    const int after = items->Count();
    inserted = after > before;
    if (!inserted) {
      MsgExclamation(QStringLiteral("Компонент ") + sRefDes + QStringLiteral(" не установлен"));
      return false;
    }
    ICaProduct* inst = items->Item(after);
    if (!inst) NotSet();
    ICaMove* move = inst->Move();
    if (!move) NotSet();
    move->Apply(ComponentTransform(dX, dY, dZ, dRot, dSide));
    if (Ctx().IsStopProcess()) return true;
    if (!sInstName.isEmpty()) inst->SetName(sInstName);
    // The description is how the comparison finds the instance's component: an instance CATIA
    // left without it stands in the product, lost to the comparison, and is said.
    const QString description = kRefDesMark + QStringLiteral(" ") + sRefDes;
    inst->SetDescriptionInst(description);
    QString given;
    IgnoreError([&] { given = inst->DescriptionInst(); });
    if (given != description)
      MsgFailure(QStringLiteral("Компонент ") + sRefDes +
                 QStringLiteral(" вставлен в сборку без описания ") + kRefDesMark +
                 QStringLiteral("."));
    Ctx().IsStopProcess();
    if (bFix) {
      const QString doc = AsmDoc->Name();
      const QString name = inst->Name();
      ICaReference* ref =
          root->CreateReferenceFromName(doc + "/" + name + "/!" + doc + "/" + name + "/");
      auto* constraints = dynamic_cast<ICaConstraints*>(
          root->GetTechnologicalObject(QStringLiteral("CATIAConstraints")));
      if (!constraints) NotSet();
      ICaConstraint* fix = constraints->AddMonoEltCst(CaConstraintType::Reference, ref);
      SetObjectVisibility(fix, 1);
      Ctx().IsStopProcess();
    }
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AssemblyComponentAdd"), e);
    return inserted;
  }
}

void cls_CA::Create3DComponents(const QString& sTemplatePart, bool bCopyModels,
                                StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  try {
    ShowStatus(lblStatus1, QStringLiteral("Создание недостающих моделей компонентов..."));
    const QString tmpl =
        IsTemplateFile(sTemplatePart, QStringLiteral("*.CATPart")) ? sTemplatePart : QString();
    const ComponentArray list = CheckedComponentsForMCAD(Ctx());
    if (list.empty() || !list.front() || list.front()->RefDes.isEmpty()) return;
    // A product never saved, without a board document, has no folder beside it: said once, and
    // no model is copied or made.
    if (bCopyModels) MakeSureOfComponentsFolder();
    int i = 0;
    while (i < int(list.size())) {
      NextCompForCreate(Ctx(), list, i, bCopyModels, QStringLiteral(".CATProduct"),
                        QStringLiteral(".CATPart"));
      if (Ctx().IsStopProcess() || i >= int(list.size())) break;
      MakeSureOfComponentsFolder();
      if (ComponentsFolderFile(Library().ComponentsPcbFolder, QString()).isEmpty()) break;
      clsComponentPCB& comp = *list[size_t(i)];
      QString partNumber, naim, modelId;
      QString name = ModelDescription(comp, partNumber, naim, modelId);
      ShowStatus(lblStatus2, name + QStringLiteral(" ") + QStringLiteral("cоздание..."));
      ICaPartDocument* doc = NewPartDoc(tmpl);
      if (!doc) NotSet();
      doc->Activate();
      ICaObject* base = MainBodyReference(doc->Part());
      ICaObject* noPlane = nullptr;
      ICaPartDocument* part = doc;
      ExtrudeSimpleFeature(&comp, part, base, true, QStringLiteral("Основание"), 0, lblStatus2, 0,
                           QString(), QString(), noPlane);
      SetStandardView(6);
      QString numberText, userAttr;
      SaveStatusText(Ctx().settings, name, numberText, partNumber, naim, lblStatus2, userAttr,
                     modelId);
      ICaDocument* saved = doc;
      SavePart(saved, name, numberText);
      if (Ctx().IsStopProcess()) break;
      ModelPartDoc = doc;
      ++i;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Create3DComponents"), e);
  }
}

void cls_CA::MakeSureOfComponentsFolder() {
  QString& folder = Library().ComponentsPcbFolder;
  // A new product has no file yet: the board document beside which it will be saved tells.
  for (ICaDocument* doc : {static_cast<ICaDocument*>(AsmDoc), BoardDoc}) {
    QString path;
    if (doc) IgnoreError([&] { path = doc->FullName(); });
    if (!::MakeSureOfComponentsFolder(folder, path).isEmpty()) return;
  }
}

void cls_CA::SetStringParameter(ICaProduct* oProduct, const QString& sName, const QString&) {
  IgnoreError([&] {
    if (!oProduct) return;
    ICaParameters* params = Must(oProduct->Parameters());
    ICaParameter* found = nullptr;
    IgnoreError([&] { found = params->Item(sName); });
    if (found)
      found->SetValue(Ctx().load.EcadFileName);
    else
      params->CreateString(kEcadFileParameter, Ctx().load.EcadFileName);
  });
  // The parameter ties the product to the board file: the comparison and the move take no
  // product without it, so one CATIA did not keep is said.
  QString kept;
  IgnoreError(
      [&] { kept = Must(Must(Must(oProduct)->Parameters())->Item(sName))->ValueAsString(); });
  if (kept != Ctx().load.EcadFileName)
    MsgFailure(QStringLiteral("Параметр сборки ") + sName + QStringLiteral(" не задан."));
}

QString cls_CA::RefDesFromDescription(const QString& sText) {
  if (sText.isEmpty() || !sText.contains(kRefDesMark)) return QString();
  QString text = sText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  QString rest = text.mid(text.indexOf(kRefDesMark) + kRefDesMark.size()).trimmed();
  // A side text before the designator ("TOP   R5") is passed over; one after it ends the word.
  const qsizetype sideEnd = rest.indexOf(QLatin1Char(' '));
  if (sideEnd > 0 && IsReferenceSideText(QStringView(rest).left(sideEnd)) &&
      !rest.mid(sideEnd).trimmed().isEmpty())
    rest = rest.mid(sideEnd).trimmed();
  const int blank = rest.indexOf(QLatin1Char(' '), 1);
  if (blank > 0) rest = rest.left(blank);
  return rest;
}

QString cls_CA::GetPartNumber(const QString& ffn) {
  QString result;
  ICaDocument* found = OpenDocument(ffn);
  if (!found) return result;
  IgnoreError([&] {
    // A part's product, or a product document's root product.
    ICaProduct* product = found->Product();
    if (!product) return;
    ICaProduct* first = Must(product->Products())->Item(1);
    if (first) result = first->PartNumber();
  });
  return result;
}
