// The CATIA link's composite board: the substrate part and the parts of the other elements saved
// into the ComponentsPCB folder, inserted into the board product and held on the substrate.

#include <QFileInfo>
#include <QSet>
#include <exception>

#include "library/components_folder.h"
#include "mcad/automation_calls.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "mcad/element_captions.h"
#include "mcad/mcad_names.h"
#include "mcad/save_prompt.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kPartExtension = QStringLiteral(".CATPart");

}  // namespace

bool cls_CA::PrepareForInsert(ICaPartDocument* oPartDoc, const QString& sName,
                              const QString& sFolder, QStringList& Files, StatusLabel* lblStatus) {
  ShowStatus(lblStatus, QStringLiteral("Подготовка к вставке ") + sName + QStringLiteral("..."));
  Must(oPartDoc)->Activate();
  SetStandardView(1);
  const QString path = ComponentsFolderFile(sFolder, sName + kPartExtension);
  if (path.isEmpty()) return false;
  bool saved = false;
  QString failure;  // what CATIA said of a save it refused
  try {
    oPartDoc->SaveAs(path);
    saved = oPartDoc->Saved();
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (saved) {
    IgnoreError([&] { Files << path; });
    return true;
  }
  if (!failure.isEmpty()) failure += QStringLiteral("\r\n");
  MsgExclamation(QStringLiteral("Не могу сохранить файл.\r\n") + path + QStringLiteral("\r\n") +
                 failure + QStringLiteral("Файл не будет вставлен в составную плату."));
  return false;
}

ICaDocument* cls_CA::CreateCPCB(const QString& sFolder, ICaDocument* oProductDoc,
                                ICaPartDocument* oTElemDoc, ICaPartDocument* oBElemDoc,
                                ICaPartDocument* oCopperDoc, ICaPartDocument* oHolesMetallDoc,
                                StatusLabel* lblStatus) {
  ICaDocument* result = oProductDoc;
  try {
    Must(oProductDoc)->Activate();
    SetStandardView(1);
    ICaPartDocument* substrate = ElemPart(0);
    if (!substrate) {
      MsgExclamation(QStringLiteral("Основание ПП недоступно для создания составной платы"));
      return result;
    }
    const auto& names = Ctx().elements.ElemBodyName;
    QStringList files;
    if (!PrepareForInsert(substrate, names[0], sFolder, files, lblStatus)) return result;
    struct Shared {
      ICaPartDocument* doc;
      QString name;
      QString plane;
    };
    const Shared shared[] = {
        {oCopperDoc, Ctx().ElementPartName(QStringLiteral("Copper")),
         QStringLiteral("Top основание")},
        {oTElemDoc, Ctx().ElementPartName(QStringLiteral("T_Elem")),
         QStringLiteral("Top основание")},
        {oBElemDoc, Ctx().ElementPartName(QStringLiteral("B_Elem")),
         QStringLiteral("Bottom основание")},
    };
    for (const Shared& s : shared)
      if (s.doc) PrepareForInsert(s.doc, s.name, sFolder, files, lblStatus);
    QList<int> own;
    for (int i = 1; i <= 16; ++i) {
      ICaPartDocument* doc = ElemPart(i);
      if (!doc || Ctx().settings.ElemExtrudePlace[size_t(i)] == QStringLiteral("0")) continue;
      if (doc == oCopperDoc || doc == oTElemDoc || doc == oBElemDoc) continue;
      own << i;
      PrepareForInsert(doc, names[size_t(i)], sFolder, files, lblStatus);
    }
    if (!oCopperDoc && oHolesMetallDoc)
      PrepareForInsert(oHolesMetallDoc, Ctx().ElementPartName(QStringLiteral("Holes_Metall")),
                       sFolder, files, lblStatus);
    ShowStatus(lblStatus, QStringLiteral("Сборка составной платы") + QStringLiteral("..."));
    oProductDoc->Activate();
    ICaProduct* root = Must(oProductDoc->Product());
    const QString rootName = QStringLiteral("Плата печатная");
    const QString substrateName = QStringLiteral("Основание печатной платы");
    root->SetName(rootName);
    root->SetPartNumber(rootName);
    ICaProducts* products = Must(root->Products());
    products->AddComponentsFromFiles(files, QStringLiteral("All"));
    root->Update();
    // Each instance is named after the file it shows.
    const QString holesName = Ctx().ElementPartName(QStringLiteral("Holes_Metall"));
    QSet<QString> found, shown, unnamed;
    for (int k = 1; k <= products->Count(); ++k) {
      ICaProduct* instance = Must(products->Item(k));
      const QString file = Must(Must(Must(instance->ReferenceProduct())->Parent()))->Name();
      shown << file;
      QString name;
      if (file == names[0] + kPartExtension) {
        name = substrateName;
      } else {
        for (const QString& n : {shared[0].name, shared[1].name, shared[2].name, holesName})
          if (file == n + kPartExtension) name = n;
        for (int j = 1; j <= 16 && name.isEmpty(); ++j)
          if (file == names[size_t(j)] + kPartExtension) name = names[size_t(j)];
      }
      if (name.isEmpty()) continue;
      found << name;
      instance->SetName(name);
      instance->SetPartNumber(name);
      // The constraints find an instance by its name: one CATIA left under another holds nothing.
      QString given;
      IgnoreError([&] { given = instance->Name(); });
      if (given != name) unnamed << name;
    }
    QStringList notHeld;
    const auto hold = [&](const QString& name, const QString& plane) {
      if (unnamed.contains(substrateName) || unnamed.contains(name))
        notHeld << name;
      else
        ConstraintTwoPlanes(root, substrateName, name, plane);
    };
    for (const Shared& s : shared)
      if (s.doc && found.contains(s.name)) hold(s.name, s.plane);
    for (int i : own) hold(names[size_t(i)], SideBaseName(i));
    if (found.contains(holesName)) hold(holesName, QStringLiteral("Top КПК"));
    if (!notHeld.isEmpty())
      MsgExclamation(QStringLiteral("Не могу сопрячь \"") + notHeld.join(QStringLiteral("\", \"")) +
                     QStringLiteral("\" с основанием печатной платы."));
    // A saved part the product does not show is missing from the composite board.
    for (const QString& path : files)
      if (!shown.contains(QFileInfo(path).fileName()))
        MsgFailure(QStringLiteral("Не могу вставить файл в составную плату.\r\n") + path);
    oProductDoc->Save();
    // The product's file is what the assembly takes in: one left as it was saved before the
    // parts went in is an empty board.
    bool saved = false;
    IgnoreError([&] { saved = oProductDoc->Saved(); });
    if (!saved) {
      QString path;
      IgnoreError([&] { path = oProductDoc->FullName(); });
      BoardFileNotSaved(Ctx(), path);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateCPCB"), e);
  }
  return result;
}

void cls_CA::CreateAssemblyHoles(ICaProductDocument* oProductDoc, ICaPartDocument* oHolesPart,
                                 StatusLabel* lblStatus) {
  if (!oProductDoc || !oHolesPart) return;
  ShowStatus(lblStatus, QStringLiteral("Проращивание отверстий..."));
  ICaProduct* root = Must(oProductDoc->Product());
  auto* features = Must(dynamic_cast<ICaAssemblyFeatures*>(
      root->GetTechnologicalObject(QStringLiteral("AssemblyFeatures"))));
  ICaProducts* products = Must(root->Products());
  const auto& names = Ctx().elements.ElemBodyName;
  auto byName = [&](const QString& name) -> ICaProduct* {
    for (int i = 1; i <= products->Count(); ++i)
      if (ICaProduct* p = products->Item(i); p && p->Name() == name) return p;
    return nullptr;
  };
  ICaProduct* holesProduct = byName(names[Elem::PinHoles]);
  ICaProduct* substrate = byName(QStringLiteral("Основание печатной платы"));
  const double depth = Ctx().ThicknessMm(Elem::Board) + Ctx().ThicknessMm(Elem::PadsBot) +
                       Ctx().ThicknessMm(Elem::PadsTop);
  QStringList kept;
  for (int i = 11; i <= 17; ++i) kept << names[size_t(i)];
  kept << Ctx().ElementPartName(QStringLiteral("Holes_Metall"));
  ICaSketches* sketches = Must(Must(Must(oHolesPart->Part())->Bodies())->Item(1))->Sketches();
  for (int s = 1; s <= sketches->Count(); ++s) {
    ICaSketch* sketch = sketches->Item(s);
    ICaAssemblyHole* hole = Must(features->AddAssemblyHole(sketch, holesProduct, depth, substrate));
    // The hole keeps cutting the components it affects.
    hole->SetCutAffected(true);
    for (int i = 1; i <= products->Count(); ++i) {
      ICaProduct* p = products->Item(i);
      if (p && !kept.contains(p->Name())) Must(hole->AffectedComponents())->Add(p);
    }
    SetObjectVisibility(sketch, 1);
  }
  root->Update();
}
