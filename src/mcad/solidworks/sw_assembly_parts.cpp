// The composite board: the element parts of the board saved into the ComponentsPCB folder,
// inserted into the composite board assembly under fixed instance names and held at its origin
// by point mates.

#include <QSet>

#include "library/model_previews.h"
#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_link.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/settings.h"
#include "shell/show_status.h"

namespace {

const QString kSubstrateName = QStringLiteral("Основание печатной платы");
// Point mates: the coincident type and the fixed rest of the call (metres, radians: 30°).
constexpr int kPointMate = 20;
constexpr int kPlaneMate = 0;
constexpr double kAngleLimit = 0.5235987755983;

ISwAssemblyDoc& AssemblyOf(ISwModelDoc* doc) {
  auto* a = dynamic_cast<ISwAssemblyDoc*>(doc);
  if (!a) throw AutomationError("Объектная переменная не задана");
  return *a;
}

ISwModelDocConfigurations& RebuildOf(ISwModelDoc* doc) {
  auto* c = dynamic_cast<ISwModelDocConfigurations*>(doc);
  if (!c) throw AutomationError("Объектная переменная не задана");
  return *c;
}

QString PartFile(const QString& folder, const QString& name) {
  return folder + "/" + name + QStringLiteral(".sldprt");
}

// An entity of an instance as SolidWorks names it in the assembly; the assembly's own entity
// keeps its name.
QString QualifiedName(const QString& entity, const QString& instance, const QString& title) {
  if (instance.isEmpty()) return entity;
  return entity + "@" + instance + "-1@" + title;
}

}  // namespace

ISwModelDoc* cls_SW::CreateCPCB(const QString& sFolder, ISwModelDoc*& asmDoc,
                                std::array<ISwModelDoc*, kElementCount>& elemDocs,
                                ISwModelDoc*& topElemDoc, ISwModelDoc*& botElemDoc,
                                ISwModelDoc*& copperDoc, ISwModelDoc*& platingDoc,
                                StatusLabel* lblStatus) {
  try {
    if (!asmDoc) {
      MsgExclamation(QStringLiteral("Составная плата не доступна для сборки"));
      return asmDoc;
    }
    if (!elemDocs[0]) {
      MsgExclamation(QStringLiteral("Основание ПП недоступно для создания составной платы"));
      return asmDoc;
    }
    const QString path = asmDoc->GetPathName();
    const QString title = FileTitle(path);
    SaveDocAs(asmDoc, path);
    long errors = 0;
    Sw().ActivateDoc2(title, false, errors);
    asmDoc->SetUserPreferenceToggle(196, false);
    ViewOrientationBoard(asmDoc, 7, lblStatus);

    const auto& bodies = Ctx().elements.ElemBodyName;
    if (!AddSubstrate(asmDoc, elemDocs[0], PartFile(sFolder, bodies[0]), lblStatus)) {
      MsgExclamation(QStringLiteral("Основание ПП не вставлено в составную плату"));
      return asmDoc;
    }
    asmDoc->ViewZoomtofit2();

    // Each document goes in once, however many elements share it.
    QSet<ISwModelDoc*> inserted{elemDocs[0]};
    const std::pair<ISwModelDoc**, QString> shared[] = {
        {&copperDoc, Ctx().ElementPartName(QStringLiteral("Copper"))},
        {&topElemDoc, Ctx().ElementPartName(QStringLiteral("T_Elem"))},
        {&botElemDoc, Ctx().ElementPartName(QStringLiteral("B_Elem"))}};
    for (const auto& [doc, name] : shared) {
      if (!*doc || inserted.contains(*doc)) continue;
      inserted.insert(*doc);
      AddExtrOccu(asmDoc, *doc, PartFile(sFolder, name), name, lblStatus);
      if (Ctx().IsStopProcess()) return asmDoc;
    }
    for (int i = 1; i <= Elem::CompsBot; ++i) {
      ISwModelDoc*& doc = elemDocs[size_t(i)];
      if (!doc || Ctx().settings.ElemExtrudePlace[size_t(i)] == QStringLiteral("0") ||
          inserted.contains(doc))
        continue;
      inserted.insert(doc);
      AddExtrOccu(asmDoc, doc, PartFile(sFolder, bodies[size_t(i)]), bodies[size_t(i)], lblStatus);
      if (Ctx().IsStopProcess()) return asmDoc;
    }
    if (!copperDoc && platingDoc && !inserted.contains(platingDoc)) {
      const QString name = Ctx().ElementPartName(QStringLiteral("Holes_Metall"));
      AddExtrOccu(asmDoc, platingDoc, PartFile(sFolder, name), name, lblStatus);
    }
    if (Ctx().IsStopProcess()) return asmDoc;
    asmDoc->SaveAs3(path, 0, 0);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateCPCB"), e);
  }
  return asmDoc;
}

ISwComponent* cls_SW::AddSubstrate(ISwModelDoc*& asmDoc, ISwModelDoc*& substrateDoc,
                                   const QString& ffn, StatusLabel* lblStatus) {
  ISwComponent* comp = nullptr;
  try {
    // The word is stored with a Latin "o" as its second letter.
    ShowStatus(lblStatus, QStringLiteral("Сoхранение основания печатной платы..."));
    ISwModelDoc& sub = Doc(substrateDoc);
    sub.SetUserPreferenceToggle(5, false);
    sub.SetUserPreferenceToggle(196, false);
    sub.SaveAs3(ffn, 0, 0);
    ShowStatus(lblStatus, QStringLiteral("Вставка основания печатной платы..."));
    comp = AssemblyOf(asmDoc).AddComponent4(ffn, QString(), 0, 0, 0);
    if (!comp) {
      MsgExclamation(QStringLiteral("Не могу вставить \"") + kSubstrateName + "\"");
      return nullptr;
    }
    auto* prefs = dynamic_cast<ISwDocumentsApp*>(&Sw());
    const bool toggle18 = prefs && prefs->GetUserPreferenceToggle(18);
    if (prefs) prefs->SetUserPreferenceToggle(18, false);
    comp->SetVisible(true);
    comp->Select2(true, 1);
    comp->SetName2(kSubstrateName);
    comp->Select2(true, 1);
    AssemblyOf(asmDoc).UnfixComponent();
    TellNotMated(MateTwoPoints(asmDoc, GetOriginPointName(asmDoc), GetOriginPointName(substrateDoc),
                               QString(), kSubstrateName),
                 kSubstrateName);
    if (prefs) prefs->SetUserPreferenceToggle(18, toggle18);
    RebuildOf(asmDoc).EditRebuild3();
    sub.SaveAs3(ffn, 0, 0);
    if (prefs) prefs->CloseDoc(ffn);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddSubstrate"), e);
  }
  return comp;
}

ISwComponent* cls_SW::AddExtrOccu(ISwModelDoc*& asmDoc, ISwModelDoc*& elemDoc, const QString& ffn,
                                  const QString& sName, StatusLabel* lblStatus) {
  if (!elemDoc) return nullptr;
  // Every step runs on after a failed one.
  // The word starts with a Latin "C".
  IgnoreError([&] { ShowStatus(lblStatus, QStringLiteral("Cохранение ") + sName + "..."); });
  IgnoreError([&] { elemDoc->SetUserPreferenceToggle(5, false); });
  IgnoreError([&] { elemDoc->SetUserPreferenceToggle(196, false); });
  IgnoreError([&] { elemDoc->SaveAs3(ffn, 0, 0); });
  IgnoreError([&] { ShowStatus(lblStatus, QStringLiteral("Вставка ") + sName + "..."); });
  ISwComponent* comp = nullptr;
  IgnoreError([&] { comp = AssemblyOf(asmDoc).AddComponent4(ffn, QString(), 0, 0, 0); });
  if (!comp) {
    MsgExclamation(QStringLiteral("Не могу вставить \"") + sName + "\"");
    return nullptr;
  }
  IgnoreError([&] { comp->Select2(true, 1); });
  IgnoreError([&] { comp->SetName2(sName); });
  IgnoreError([&] { comp->Select2(true, 1); });
  IgnoreError([&] { AssemblyOf(asmDoc).UnfixComponent(); });
  ISwFeature* mate = nullptr;
  IgnoreError([&] {
    mate = MateTwoPoints(asmDoc, GetOriginPointName(asmDoc), GetOriginPointName(elemDoc), QString(),
                         sName);
  });
  TellNotMated(mate, sName);
  IgnoreError([&] { RebuildOf(asmDoc).EditRebuild3(); });
  IgnoreError([&] {
    if (auto* prefs = dynamic_cast<ISwDocumentsApp*>(&Sw())) prefs->CloseDoc(ffn);
  });
  return comp;
}

void cls_SW::TellNotMated(const ISwFeature* mate, const QString& sInstance) {
  if (mate) return;
  MsgFailure(QStringLiteral("Не могу сопрячь \"") + sInstance +
             QStringLiteral("\" с исходной точкой сборки."));
}

ISwFeature* cls_SW::MateTwoPoints(ISwModelDoc*& asmDoc, const QString& sPoint1,
                                  const QString& sPoint2, const QString& sComp1Name,
                                  const QString& sComp2Name) {
  return MateTwoEntities(asmDoc, sPoint1, sPoint2, sComp1Name, sComp2Name,
                         QStringLiteral("EXTSKETCHPOINT"), kPointMate);
}

ISwFeature* cls_SW::ConstraintTwoPlanes(ISwModelDoc*& oAsseDoc, const QString& sPlaneMate1,
                                        const QString& sPlaneMate2, const QString& sComp1Name,
                                        const QString& sComp2Name) {
  try {
    return MateTwoEntities(oAsseDoc, sPlaneMate1, sPlaneMate2, sComp1Name, sComp2Name,
                           QStringLiteral("PLANE"), kPlaneMate);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ConstraintTwoPlanes"), e);
    return nullptr;
  }
}

ISwFeature* cls_SW::MateTwoEntities(ISwModelDoc*& asmDoc, const QString& sName1,
                                    const QString& sName2, const QString& sComp1Name,
                                    const QString& sComp2Name, const QString& sType,
                                    int nMateType) {
  const QString title = FileTitle(Doc(asmDoc).GetPathName());
  const QString name1 = QualifiedName(sName1, sComp1Name, title);
  const QString name2 = QualifiedName(sName2, sComp2Name, title);
  SelectEntitiesForMate(asmDoc, name1, name2, QString(), QString(), sType);
  long errors = 0;
  ISwFeature* mate = AssemblyOf(asmDoc).AddMate2(nMateType, 0, false, 0, 0, 0, 0.001, 0.001, 0.001,
                                                 kAngleLimit, kAngleLimit, errors);
  HideEntitiesByName(asmDoc, name1, name2, QString(), QString(), sType);
  return mate;
}
