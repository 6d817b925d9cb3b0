// The board assembly: a new assembly with the board part at its origin, or the active assembly
// with its replaced components deleted; the checked components' models (made from their library
// outlines where the library has none) inserted in one request at their board places, named or
// sorted into the side folders, fixed, given their references; the attribute part.

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "library/model_previews.h"
#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/component_placement.h"
#include "mcad/creation_queue.h"
#include "mcad/mcad_names.h"
#include "mcad/mcad_templates.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

const QString kBoardInstance = QStringLiteral("Плата печатная");
const QString kAttrInstance = QStringLiteral("Атрибуты компонентов");

// The loaded board's file name without its last extension.
QString BoardName() {
  const QString& name = Load().EcadFileName;
  const int dot = name.lastIndexOf('.');
  return dot >= 0 ? name.left(dot) : name;
}

// Lift of a zero-offset component standing on its pads (metres), by the side's pad element.
double PadLift(bool top) {
  if (Settings().ComponentsPlaceOn != QLatin1String("1")) return 0;
  return StrToDouble(Elements().ElemThickness[3][size_t(top ? Elem::PadsTop : Elem::PadsBot)]);
}

// Every entry of the insertion list: the model file, the name row (instance name, side text,
// designator) and the 16 transform values.
struct Insertion {
  QStringList paths;
  QVector<std::array<QString, 3>> names;
  QVector<double> transforms;
};

struct SidePass {
  const ComponentArray* comps;
  int element;
  QString word;  // "TOP", "BOTTOM"
  double side;
  QString status;
  QString attrStatus;
  QString folder;
};

QVector<SidePass> SidePasses() {
  BoardModel& b = Board();
  return {
      {&b.CompsTop, Elem::CompsTop, QStringLiteral("TOP"), 1,
       QStringLiteral("Вставка моделей компонентов со слоя Top..."),
       QStringLiteral("Вставка атрибутов со слоя Top..."), QStringLiteral("Top компоненты")},
      {&b.CompsBot, Elem::CompsBot, QStringLiteral("BOTTOM"), -1,
       QStringLiteral("Вставка моделей компонентов со слоя Bottom..."),
       QStringLiteral("Вставка атрибутов со слоя Bottom..."), QStringLiteral("Bottom компоненты")}};
}

// The component reference by OccurenceReference: the designator, with the side text after or
// before it.
QString ReferenceText(const QString& refDes, const QString& side) {
  const QString& mode = Settings().OccurenceReference;
  if (mode == QLatin1String("1")) return refDes + "   " + side;
  if (mode == QLatin1String("2")) return side + "   " + refDes;
  return refDes;
}

QString Percent(int i, double d) { return "  " + Format(i / d, QStringLiteral("0")) + " %"; }

}  // namespace

std::array<double, 16> cls_SW::ComponentTransform(double X, double Y, double Z, double angle,
                                                  double side) {
  const double c = Round(std::cos(angle), 6);
  const double s = Round(std::sin(angle), 6);
  std::array<double, 16> t{};
  const LoadState& src = Load();
  if (side > 0) {
    t[0] = c, t[1] = s, t[3] = -s, t[4] = c;
  } else if (src.SourcePCAD || src.SourceIDF || src.SourceCAM) {
    t[0] = -c, t[1] = s, t[3] = s, t[4] = c;
  } else {
    t[0] = c, t[1] = s, t[3] = s, t[4] = -c;
  }
  t[8] = side;
  t[9] = Round(X, 7);
  t[10] = Round(Y, 7);
  t[11] = Round(Z, 7);
  t[12] = 1.0;
  return t;
}

void cls_SW::CreateUpdateAssembly(const AssemblyArgs& a) {
  CreateUpdateAssembly(a.iAttrAdd, a.s3DAttrPos, a.sTemplatePart, a.sTemplateAsse, a.dPlateThick_mm,
                       a.bFix, a.sFontSizeMax, a.sFontSizeMin, a.dFontSizeCoef, a.n3DAttrColor,
                       a.bCopyModels, a.bCompsOnlyReplace, a.bCompsOnlyAdd, a.bCompsExcludeFromBOM,
                       a.lblStatus1, a.lblStatus2);
}

void cls_SW::CreateUpdateAssembly(int iAttrAdd, const QString& s3DAttrPos,
                                  const QString& sTemplatePart, const QString& sTemplateAsse,
                                  double dPlateThick_mm, bool bFix, const QString& sFontSizeMax,
                                  const QString& sFontSizeMin, double dFontSizeCoef,
                                  int n3DAttrColor, bool bCopyModels, bool bCompsOnlyReplace,
                                  bool bCompsOnlyAdd, bool bCompsExcludeFromBOM,
                                  StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  if (IsStopProcess()) return;
  try {
    ShowStatus(lblStatus1, QStringLiteral("Подготовка..."));
    if (auto* prefs = dynamic_cast<ISwDocumentsApp*>(&Sw()))
      prefs->SetUserPreferenceToggle(18, false);
    AsmDoc = nullptr;
    QString ffnAsse;
    const bool newAssembly = !bCompsOnlyReplace && !bCompsOnlyAdd;
    if (newAssembly) {
      QString front, top, right;
      AsmDoc = NewAssemblyDoc(sTemplateAsse, front, top, right);
      if (!AsmDoc) return;
      ffnAsse = Library().McadOutputFolder + "/" + BoardName() + QStringLiteral(".sldasm");
      SaveDocAs(AsmDoc, ffnAsse);
      ISwComponent* board = InterfaceOf<ISwAssemblyDoc>(AsmDoc).AddComponent4(
          Doc(MainDoc).GetPathName(), QString(), 0, 0, 0);
      if (!board) throw AutomationError("Плата не вставлена в сборку");
      board->SetVisible(true);
      board->Select2(true, 1);
      board->SetName2(kBoardInstance);
      board->Select2(true, 1);
      InterfaceOf<ISwAssemblyDoc>(AsmDoc).UnfixComponent();
      MateTwoPoints(AsmDoc, GetOriginPointName(AsmDoc), GetOriginPointName(MainDoc), QString(),
                    kBoardInstance);
      InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3();
      ViewOrientationBoard(AsmDoc, 7, nullptr);
      if (!Load().EcadFileName.isEmpty()) {
        SetComponentReference(board, Load().EcadFileName, false);
        AsmDoc->ClearSelection2(true);
        InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3();
      }
    }
    if (!newAssembly || iAttrAdd >= 0) {
      AsmDoc = nullptr;
      IgnoreError([&] {
        ISwModelDoc* active = Sw().ActiveDoc();
        if (active && active->GetType() == SwDocType::Assembly) AsmDoc = active;
      });
      if (IsStopProcess()) return;
      if (!AsmDoc) {
        MsgExclamation(QStringLiteral("Активная сборка не найдена."));
        return;
      }
      ffnAsse = AsmDoc->GetPathName();
      if ((Library().ComponentsPcbFolder.isEmpty() && bCompsOnlyAdd) || bCopyModels)
        Library().ComponentsPcbFolder = EnsureComponentsFolder(ffnAsse);
      if (bCompsOnlyReplace) {
        const int count = DeleteReplacedComponents(AsmDoc, lblStatus1, lblStatus2);
        if (IsStopProcess()) return;
        if (count == 0 &&
            MsgExclamation(QStringLiteral("Не удален ни один компонент для замены.\r\n"
                                          "Все-равно осуществить вставку отмеченных компонентов?"),
                           MsgStyle::YesNo) != MsgAnswer::Yes)
          return;
      }
    }
    InsertComponents(ffnAsse, iAttrAdd, s3DAttrPos, sTemplatePart, dPlateThick_mm, bFix,
                     sFontSizeMax, sFontSizeMin, dFontSizeCoef, n3DAttrColor, bCopyModels,
                     lblStatus1, lblStatus2, bCompsExcludeFromBOM);
    if (IsStopProcess()) return;
    for (int toggle : {5, 6, 196}) Doc(AsmDoc).SetUserPreferenceToggle(toggle, false);
    ViewOrientationBoard(AsmDoc, 7, lblStatus1);
    RemoveEmptyComponentsFolder(ffnAsse);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateUpdateAssembly"), e);
  }
}

void cls_SW::InsertComponents(const QString& ffnAsse, int iAttrAdd, const QString& s3DAttrPos,
                              QString sTemplatePart, double dPlateThick_mm, bool bFix,
                              const QString& sFontSizeMax, const QString& sFontSizeMin,
                              double dFontSizeCoef, int n3DAttrColor, bool bCopyModels,
                              StatusLabel* lblStatus1, StatusLabel* lblStatus2,
                              bool bExcludeFromBOM) {
  bool singleCalls = false;  // from the processing of the inserted components on
  try {
    if (!IsTemplateFile(sTemplatePart, QStringLiteral("*.prtdot"))) sTemplatePart.clear();
    const ElementSwitches& chosen = Load().ElemChecked;
    const bool topOn = chosen[size_t(Elem::CompsTop)];
    const bool botOn = chosen[size_t(Elem::CompsBot)];
    if (topOn || botOn) {
      Create3DComponents(sTemplatePart, bCopyModels, lblStatus1, lblStatus2);
      if (IsStopProcess()) return;
    }
    const double T = dPlateThick_mm * 0.001;
    ISwModelDoc& asmDoc = Doc(AsmDoc);
    if (!asmDoc.GetPathName().isEmpty()) {
      SaveDocAs(AsmDoc, asmDoc.GetPathName());
      long errors = 0;
      Sw().ActivateDoc2(asmDoc.GetTitle(), false, errors);
    }
    if (IsStopProcess()) return;

    Insertion list;
    const QVector<SidePass> passes = SidePasses();
    for (const SidePass& p : passes) {
      if (!chosen[size_t(p.element)]) continue;
      const bool top = p.side > 0;
      const double padLift = PadLift(top);
      ShowStatus(lblStatus1, p.status);
      for (int i = 0; i <= UBoundComps(*p.comps); ++i) {
        clsComponentPCB* comp = (*p.comps)[size_t(i)].get();
        if (IsSkippedComponent(comp)) continue;
        QString refDes, instance;
        double x = 0, y = 0, angle = 0, lift = 0;
        const QString path =
            ComponentModelPath(*comp, p.word, refDes, x, y, angle, lift, 0.001, instance,
                               QStringLiteral(".sldasm"), QStringLiteral(".sldprt"), lblStatus2);
        if (path.isEmpty()) continue;
        ShowStatus(lblStatus2, refDes);
        if (lift == 0) lift = padLift;
        // The assembly's origin lies on the board's bottom face: a top component stands on the
        // top face, a bottom one hangs below the bottom face.
        const double z = top ? T + lift : -lift;
        const std::array<double, 16> t = ComponentTransform(x, y, z, angle, p.side);
        list.paths << path;
        list.names.push_back({instance, p.word, refDes});
        for (double v : t) list.transforms << v;
        if (IsStopProcess()) break;
      }
    }

    const int n = int(list.paths.size());
    if (n > 0) {
      AddAsmConfigurations(AsmDoc);
      ShowStatus(lblStatus2, QStringLiteral("Установка компонентов ..."));
      const QVector<ISwComponent*> inserted =
          InterfaceOf<ISwAssemblyComponents>(AsmDoc).AddComponents3(list.paths, list.transforms,
                                                                    QStringList());
      if (inserted.size() != n) throw AutomationError("Компоненты не вставлены в сборку");
      if (!asmDoc.GetPathName().isEmpty()) SaveDocAs(AsmDoc, asmDoc.GetPathName());
      asmDoc.ClearSelection2(true);
      InterfaceOf<ISwAssemblyComponents>(AsmDoc).ForceRebuild3(true);
      ShowStatus(lblStatus1, QStringLiteral("Обработка вставленных компонентов..."));

      singleCalls = true;
      const double d = (n - 1) / 100.0;
      const bool percents = n > 1;
      if (Settings().OccurenceName != QLatin1String("0")) {
        bool toggle18 = false;
        IgnoreError([&] {
          toggle18 = InterfaceOf<ISwDocumentsApp>(swApp).GetUserPreferenceToggle(18);
          InterfaceOf<ISwDocumentsApp>(swApp).SetUserPreferenceToggle(18, false);
        });
        const QString caption = QStringLiteral("Переименование компонентов...");
        ShowStatus(lblStatus1, caption);
        for (int i = 0; i < n; ++i) {
          const auto& row = list.names[i];
          if (row[0].isEmpty()) continue;
          if (percents) ShowStatus(lblStatus1, caption + Percent(i, d));
          ShowStatus(lblStatus2, row[2] + "..." + " ==> " + '"' + row[0] + '"');
          IgnoreError([&] {
            if (inserted[i]->Select2(false, i)) inserted[i]->SetName2(row[0]);
          });
          Platform().events->ProcessEvents();
          if (IsStopProcess()) break;
        }
        IgnoreError(
            [&] { InterfaceOf<ISwDocumentsApp>(swApp).SetUserPreferenceToggle(18, toggle18); });
      } else {
        // A side without inserted components asks for no folder.
        auto inserted_on = [&](const QString& word) {
          for (const auto& row : list.names)
            if (row[1] == word) return true;
          return false;
        };
        for (const SidePass& p : passes)
          if (chosen[size_t(p.element)] && inserted_on(p.word))
            MoveComponentsToFolder(AsmDoc, inserted, list.names, 1, 2, list.paths, p.folder,
                                   lblStatus1, lblStatus2);
      }
      IgnoreError([&] { asmDoc.ClearSelection2(true); });
      IgnoreError([&] { Must(asmDoc.FeatureManager()).SetEnableFeatureTree(false); });
      if (bFix) {
        ShowStatus(lblStatus1, QStringLiteral("Фиксирование компонентов..."));
        for (int i = 0; i < n; ++i) {
          ShowStatus(lblStatus2, list.names[i][2]);
          IgnoreError([&] { inserted[i]->Select2(true, i); });
          if (IsStopProcess()) break;
        }
        IgnoreError([&] { InterfaceOf<ISwAssemblyComponents>(AsmDoc).FixComponent(); });
        IgnoreError([&] { asmDoc.ClearSelection2(true); });
      }
      const QString refCaption = QStringLiteral("Вставка ссылки на компонент...");
      for (int i = 0; i < n; ++i) {
        const QString reference = ReferenceText(list.names[i][2], list.names[i][1]);
        ShowStatus(lblStatus1, percents ? refCaption + Percent(i, d) : refCaption);
        ShowStatus(lblStatus2, reference);
        IgnoreError([&] { SetComponentReference(inserted[i], reference, bExcludeFromBOM); });
        if (IsStopProcess()) break;
      }
      singleCalls = false;
      SetAsmConfigurationsParams(AsmDoc);
      Must(asmDoc.FeatureManager()).SetEnableFeatureTree(true);
      InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3();
      ShowStatus(lblStatus1, QString());
      ShowStatus(lblStatus2, QString());
    } else if (iAttrAdd < 0) {
      return;
    }

    if (iAttrAdd >= 0) {
      ShowStatus(lblStatus1, passes[0].attrStatus);
      QString front, top, right;
      ISwModelDoc* part = NewPartDoc(sTemplatePart, front, top, right, 1, true, false);
      if (!part) return;
      AttrPlaneCountTop = 0;
      AttrPlaneCountBot = 0;
      int countTop = 0, countBot = 0;
      part->SetUserPreferenceToggle(196, true);
      HideEntitiesByName(part, top, right, QString(), QString(), QStringLiteral("PLANE"));
      RenamePlane(part, front, QStringLiteral("Bottom основание"));
      if (IsStopProcess()) return;
      countTop =
          AttrToPartDoc(Board().CompsTop, part, iAttrAdd, s3DAttrPos, dPlateThick_mm, sFontSizeMax,
                        sFontSizeMin, dFontSizeCoef, n3DAttrColor, AttrPlaneCountTop, lblStatus2);
      ShowStatus(lblStatus1, passes[1].attrStatus);
      // The bottom texts share the part: their planes are numbered on from the top pass's.
      AttrPlaneCountBot = AttrPlaneCountTop;
      countBot =
          AttrToPartDoc(Board().CompsBot, part, iAttrAdd, s3DAttrPos, 0, sFontSizeMax, sFontSizeMin,
                        dFontSizeCoef, n3DAttrColor, AttrPlaneCountBot, lblStatus2);
      if (IsStopProcess()) {
        IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&Sw()).CloseDoc(part->GetPathName()); });
        return;
      }
      if (countTop > 0 || countBot > 0) {
        const QString ffn = ComponentsFolderFile(
            MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, ffnAsse),
            QStringLiteral("TOLMEN_") + QStringLiteral("ATTR_") + BoardName() + ".sldprt");
        if (!ffn.isEmpty() && SaveDocAs(part, ffn) == 0) {
          long errors = 0;
          // The assembly stays the one worked on when it cannot be activated by its path.
          if (ISwModelDoc* active = Sw().ActivateDoc2(ffnAsse, false, errors)) AsmDoc = active;
          ISwComponent* c =
              InterfaceOf<ISwAssemblyDoc>(AsmDoc).AddComponent4(ffn, QString(), 0, 0, 0);
          if (c) {
            c->Select2(true, 1);
            c->SetName2(kAttrInstance);
            c->Select2(true, 1);
            InterfaceOf<ISwAssemblyDoc>(AsmDoc).UnfixComponent();
            MateTwoPoints(AsmDoc, GetOriginPointName(AsmDoc), GetOriginPointName(part), QString(),
                          kAttrInstance);
            InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3();
          }
        }
      }
      IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&Sw()).CloseDoc(part->GetPathName()); });
    }
  } catch (const std::exception& e) {
    if (!singleCalls)
      ReportError(QStringLiteral("InsertComponents"), QStringLiteral("\r\n") + e.what());
  }
}

int cls_SW::DeleteReplacedComponents(ISwModelDoc*& asmDoc, StatusLabel* lblStatus1,
                                     StatusLabel* lblStatus2) {
  int count = 0;
  if (InterfaceOf<ISwAssemblyComponents>(asmDoc).GetComponentCount(true) == 0) {
    Platform().sound->Beep(0, 0);
    MsgExclamation(QStringLiteral("Компоненты для удаления отсутствуют."));
    return 0;
  }
  ShowStatus(lblStatus1, QStringLiteral("Поиск и удаление заменяемых компонентов..."));
  QVector<ISwComponent*> list;
  IgnoreError([&] { list = InterfaceOf<ISwAssemblyDoc>(asmDoc).GetComponents(true); });
  for (ISwComponent*& comp : list) {
    const QString r = GetComponentReference(comp);
    if (!IsComponentOccurrenceName(r)) continue;
    ShowStatus(lblStatus2, r);
    const bool replaced = FindCheckedByRefDes(r);
    if (IsStopProcess()) return count;
    if (!replaced) continue;
    ShowStatus(lblStatus2, r + " " + QStringLiteral("удаление..."));
    QString path;
    bool deleted = false;
    IgnoreError([&] { path = comp->GetPathName(); });
    IgnoreError([&] { asmDoc->ClearSelection2(true); });
    IgnoreError([&] { comp->Select2(true, 0); });
    IgnoreError(
        [&] { deleted = InterfaceOf<ISwModelDocConfigurations>(asmDoc).DeleteSelection(false); });
    QString text = r + " ";
    if (deleted) {
      IgnoreError([&] { InterfaceOf<ISwModelDocConfigurations>(asmDoc).EditRebuild3(); });
      comp = nullptr;
      ++count;
      bool stillUsed = false;
      for (ISwComponent* other : list)
        IgnoreError([&] {
          if (other && !stillUsed) stillUsed = QFileInfo(other->GetPathName()) == QFileInfo(path);
        });
      if (stillUsed)
        text += QStringLiteral("удалено");
      else
        DeleteComponentFile(path, text);
    } else {
      text += QStringLiteral("НЕ УДАЛЕНО!");
    }
    ShowStatus(lblStatus2, text);
  }
  return count;
}

void cls_SW::Create3DComponents(const QString& sTemplatePart, bool bCopyModels,
                                StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  try {
    const ComponentArray list = CheckedComponentsForMCAD();
    if (list.empty() || !list.front() || list.front()->RefDes.isEmpty()) return;
    // A folder no earlier step chose (an update right after a load) is resolved beside the
    // assembly before the first model is copied or made; an assembly never saved has none: said
    // once, and no model is copied or made.
    QString assembly;
    IgnoreError([&] { assembly = Doc(AsmDoc).GetPathName(); });
    if (bCopyModels) MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assembly);
    int i = 0;
    while (i <= int(list.size()) - 1) {
      NextCompForCreate(list, i, bCopyModels, QStringLiteral(".sldasm"), QStringLiteral(".sldprt"));
      if (IsStopProcess() || i > int(list.size()) - 1) return;
      if (ComponentsFolderFile(MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assembly),
                               QString())
              .isEmpty())
        return;
      ShowStatus(lblStatus1, QStringLiteral("Создание недостающих моделей компонентов..."));
      QString front, top, right;
      ISwModelDoc* part = NewPartDoc(sTemplatePart, front, top, right, 2, false, false);
      if (!part) return;
      if (IsStopProcess()) return;
      QString partNumber, documentName, modelId;
      QString desc = ModelDescription(*list[size_t(i)], partNumber, documentName, modelId);
      // The first letter of the word is the Latin "c".
      ShowStatus(lblStatus2, desc + " " + QStringLiteral("cоздание..."));
      int planeCount = 0;
      ExtrudeSimpleFeature(*list[size_t(i)], part, planeCount, front,
                           QStringLiteral("Плоскость высоты"), QStringLiteral("Основание"), true,
                           QStringLiteral("OutlineBoundInLibr"), 0, QString(), QString(), QString(),
                           nullptr);
      if (IsStopProcess()) return;
      HideEntitiesByName(part, QStringLiteral("Плоскость высоты"), QString(), QString(), QString(),
                         QStringLiteral("PLANE"));
      for (int toggle : {5, 6, 196}) part->SetUserPreferenceToggle(toggle, false);
      QString partNumberToStore, userAttr;
      SaveStatusText(desc, partNumberToStore, partNumber, documentName, lblStatus2, userAttr,
                     modelId);
      WriteModelPartNo(part, desc, partNumberToStore, Settings().ModelUserAttrName, userAttr);
      if (IsStopProcess()) return;
      ++i;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Create3DComponents"), e);
  }
}

bool cls_SW::MoveComponentsToFolder(ISwModelDoc*& asmDoc, const QVector<ISwComponent*>& comps,
                                    const QVector<std::array<QString, 3>>& names, int sideColumn,
                                    int textColumn, const QStringList& paths,
                                    const QString& sFolder, StatusLabel* lblStatus1,
                                    StatusLabel* lblStatus2) {
  (void)paths;
  bool result = false;
  IgnoreError([&] { asmDoc->ClearSelection2(true); });
  ShowStatus(lblStatus1, QStringLiteral("Помещение компонентов в папку ") + '"' + sFolder + '"' +
                             QStringLiteral("..."));
  ISwFeature* folder = nullptr;
  IgnoreError([&] { folder = asmDoc->FeatureByName(sFolder); });
  const QString side =
      sFolder.startsWith(QStringLiteral("Top")) ? QStringLiteral("TOP") : QStringLiteral("BOTTOM");
  QVector<ISwComponent*> move;
  for (int i = 0; i < comps.size() && i < names.size(); ++i) {
    if (names[i][size_t(sideColumn)] != side) continue;
    ShowStatus(lblStatus2, names[i][size_t(textColumn)]);
    if (!folder)
      IgnoreError([&] { comps[i]->Select2(true, i); });
    else
      move << comps[i];
    if (IsStopProcess()) break;
  }
  IgnoreError([&] {
    if (!folder) {
      auto* folders = dynamic_cast<ISwFolderManager*>(asmDoc->FeatureManager());
      if (folders && folders->InsertFeatureTreeFolder2(2))
        result = asmDoc->SelectedFeatureProperties(0, 0, 0, 0, 0, 0, 0, true, false, sFolder);
    } else {
      result = InterfaceOf<ISwAssemblyComponents>(asmDoc).ReorderComponents(move, folder, 3);
    }
  });
  return result;
}

void cls_SW::SetComponentReference(ISwObject* comp, const QString& sReference, bool bExclude) {
  auto* c = dynamic_cast<ISwComponent*>(comp);
  if (!c) throw AutomationError("Несоответствие типа");
  c->Select2(false, 0);
  InterfaceOf<ISwComponentPlacement>(comp).SetProperty(QStringLiteral("ComponentReference"),
                                                       sReference);
  InterfaceOf<ISwComponentPlacement>(comp).SetProperty(QStringLiteral("ExcludeFromBOM"), bExclude);
}

QString cls_SW::GetComponentReference(ISwObject* comp) {
  auto* c = dynamic_cast<ISwComponent*>(comp);
  if (!c) return QString();
  QString r;
  try {
    c->Select2(false, 0);
    r = InterfaceOf<ISwComponentPlacement>(comp)
            .GetProperty(QStringLiteral("ComponentReference"))
            .toString();
  } catch (const std::exception&) {
    IgnoreError([&] { r = c->Name2(); });
  }
  return r;
}
