// The board assembly: a new assembly with the board part at its origin, or the active assembly
// with its replaced components deleted; the checked components' models (made from their library
// outlines where the library has none) inserted in one request at their board places, named or
// sorted into the side folders, fixed, given their references; the attribute part.

#include <QDir>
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
#include "mcad/open_namesakes.h"
#include "mcad/save_prompt.h"
#include "mcad/solidworks/sw_interface_of.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad/step_model_parts.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

const QString kBoardInstance = QStringLiteral("Плата печатная");
const QString kModelsNotInserted =
    QStringLiteral("Модели не вставлены в сборку, компоненты не установлены:");
const QString kAttrInstance = QStringLiteral("Атрибуты компонентов");

// The loaded board's file name without its last extension.
QString BoardName(const ExportContext& x) {
  const QString& name = x.load.EcadFileName;
  const int dot = name.lastIndexOf('.');
  return dot >= 0 ? name.left(dot) : name;
}

// Lift of a zero-offset component standing on its pads (metres), by the side's pad element.
double PadLift(const ExportContext& x, bool top) {
  if (x.settings.ComponentsPlaceOn != QLatin1String("1")) return 0;
  return x.Thickness(3, top ? Elem::PadsTop : Elem::PadsBot);
}

// Every entry of the insertion list: the model file, the name row (instance name, side text,
// designator) and the 16 transform values.
struct Insertion {
  QStringList paths;
  QVector<std::array<QString, 3>> names;
  QVector<double> transforms;
  ComponentArray comps;  // the board's components the entries place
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

QVector<SidePass> SidePasses(const BoardModel& b) {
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
QString ReferenceText(const SettingsMirror& settings, const QString& refDes, const QString& side) {
  const QString& mode = settings.OccurenceReference;
  if (mode == QLatin1String("1")) return refDes + "   " + side;
  if (mode == QLatin1String("2")) return side + "   " + refDes;
  return refDes;
}

QString Percent(int i, double d) { return "  " + Format(i / d, QStringLiteral("0")) + " %"; }

// Whether a component of the assembly bears the instance name: SolidWorks names a component by
// it, "-" and the number of the instance.
bool InstanceNameTaken(const QStringList& componentNames, const QString& instance) {
  for (const QString& name : componentNames) {
    const qsizetype dash = name.lastIndexOf('-');
    if (dash > 0 && name.left(dash).compare(instance, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

std::array<double, 16> cls_SW::ComponentTransform(const LoadState& src, double X, double Y,
                                                  double Z, double angle, double side) {
  const double turn = ModelTurn(src, angle, side);
  const double c = Round(std::cos(turn), 6);
  const double s = Round(std::sin(turn), 6);
  std::array<double, 16> t{};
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
  const LinkContext::Scope scope(Ctx, a.context);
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
  if (Ctx().IsStopProcess()) return;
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
      ffnAsse = NewAssemblyPath(Library().McadOutputFolder);
      const bool free = NewAssemblyPathFree(ffnAsse, bCopyModels);
      const bool saved = free && SaveDocAs(AsmDoc, ffnAsse) == 0;
      if (!saved && Ctx().IsStopProcess()) {
        // The name is another document's, or the old file would not make way (both said, and
        // the job stops): nothing may go into an assembly that is not the job's own, and the
        // new one is dropped.
        IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&Sw()).CloseDoc(AsmDoc->GetTitle()); });
        AsmDoc = nullptr;
        return;
      }
      // A save that failed otherwise leaves the new assembly the job's own document in hand: it
      // is built on, open for the user to save, and the failure is said.
      if (!saved) MsgFailure(QStringLiteral("Не могу сохранить файл.\r\n") + ffnAsse);
      ISwComponent* board = InterfaceOf<ISwAssemblyDoc>(AsmDoc).AddComponent4(
          Doc(MainDoc).GetPathName(), QString(), 0, 0, 0);
      if (!board) throw AutomationError("Плата не вставлена в сборку");
      board->SetVisible(true);
      board->Select2(true, 1);
      board->SetName2(kBoardInstance);
      board->Select2(true, 1);
      InterfaceOf<ISwAssemblyDoc>(AsmDoc).UnfixComponent();
      TellNotMated(MateTwoPoints(AsmDoc, GetOriginPointName(AsmDoc), GetOriginPointName(MainDoc),
                                 QString(), kBoardInstance),
                   kBoardInstance);
      InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3();
      ViewOrientationBoard(AsmDoc, 7, nullptr);
      if (!Ctx().load.EcadFileName.isEmpty()) {
        SetComponentReference(board, Ctx().load.EcadFileName, false);
        TellNotReferenced(board, Ctx().load.EcadFileName);
        AsmDoc->ClearSelection2(true);
        InterfaceOf<ISwModelDocConfigurations>(AsmDoc).EditRebuild3();
      }
    }
    // The new assembly is the document in hand; an update works on the one the user left active.
    if (!newAssembly) {
      AsmDoc = nullptr;
      IgnoreError([&] {
        ISwModelDoc* active = Sw().ActiveDoc();
        if (active && active->GetType() == SwDocType::Assembly) AsmDoc = active;
      });
      if (Ctx().IsStopProcess()) return;
      if (!AsmDoc) {
        MsgFailure(QStringLiteral("Активная сборка не найдена."));
        return;
      }
      ffnAsse = AsmDoc->GetPathName();
      // Models go beside this assembly, not into the folder an earlier export of the session
      // chose.
      QString& folder = Library().ComponentsPcbFolder;
      folder = UpdatedAssemblyComponentsFolder(folder, ffnAsse, bCopyModels);
      if (folder.isEmpty() && bCompsOnlyAdd) folder = EnsureComponentsFolder(ffnAsse);
      if (bCompsOnlyReplace) {
        const int count = DeleteReplacedComponents(AsmDoc, lblStatus1, lblStatus2);
        if (Ctx().IsStopProcess()) return;
        if (count == 0 &&
            MsgExclamation(QStringLiteral("Не удален ни один компонент для замены.\r\n"
                                          "Все-равно осуществить вставку отмеченных компонентов?"),
                           MsgStyle::YesNo) != MsgAnswer::Yes)
          return;
      }
    }
    // A replace with texts: the replaced components' texts in the attribute parts the assembly
    // uses so far go once their new ones are in it, else each would show two.
    const bool replaceTexts = bCompsOnlyReplace && iAttrAdd >= 0;
    const std::optional<QStringList> earlierTexts =
        replaceTexts ? AttributePartFiles(AsmDoc) : QStringList();
    InsertComponents(ffnAsse, iAttrAdd, s3DAttrPos, sTemplatePart, dPlateThick_mm, bFix,
                     sFontSizeMax, sFontSizeMin, dFontSizeCoef, n3DAttrColor, bCopyModels,
                     lblStatus1, lblStatus2, bCompsExcludeFromBOM);
    if (Ctx().IsStopProcess()) return;
    // Parts that could not be read are said there.
    if (replaceTexts && (!earlierTexts || !earlierTexts->isEmpty()))
      RemoveReplacedTexts(earlierTexts, lblStatus2);
    for (int toggle : {5, 6, 196}) Doc(AsmDoc).SetUserPreferenceToggle(toggle, false);
    ViewOrientationBoard(AsmDoc, 7, lblStatus1);
    RemoveEmptyComponentsFolder(ffnAsse);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateUpdateAssembly"), e);
  }
}

// One run of InsertComponents: the assembly, the switches, the insertion list and the inserted
// components; a method per step.
class SwComponentsInsertion {
 public:
  // InsertComponents' arguments.
  struct Switches {
    QString ffnAsse;
    int attrAdd;
    QString attrPos;
    QString templatePart;
    double plateThick_mm;
    bool fix;
    QString fontSizeMax, fontSizeMin;
    double fontSizeCoef;
    int attrColor;
    bool copyModels;
    StatusLabel* lbl1;
    StatusLabel* lbl2;
    bool excludeFromBOM;
  };

  SwComponentsInsertion(cls_SW& sw, Switches switches)
      : sw_(sw),
        x_(sw.Ctx()),
        a_(std::move(switches)),
        chosen_(x_.load.ElemChecked),
        steps_(
            QStringLiteral(".sldprt"),
            [this] {
              return MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, a_.ffnAsse);
            },
            [this](const QString& step, const QString& part) {
              return sw_.ImportStepModel(step, part);
            }) {}

  void Run() {
    try {
      if (!PrepareAssembly()) return;
      ListPlacements();
      steps_.ReportNotImported();
      if (!list_.paths.isEmpty()) {
        InsertIntoAssembly();
        ProcessInserted();
      } else if (a_.attrAdd < 0) {
        return;
      }
      if (a_.attrAdd >= 0) AddAttributePart();
    } catch (const std::exception& e) {
      if (!singleCalls_)
        ReportError(QStringLiteral("InsertComponents"), QStringLiteral("\r\n") + e.what());
    }
  }

 private:
  // The missing models made and the assembly saved and active; false when stopped.
  bool PrepareAssembly() {
    if (!IsTemplateFile(a_.templatePart, QStringLiteral("*.prtdot"))) a_.templatePart.clear();
    const bool topOn = chosen_[size_t(Elem::CompsTop)];
    const bool botOn = chosen_[size_t(Elem::CompsBot)];
    if (topOn || botOn) {
      sw_.Create3DComponents(a_.templatePart, a_.copyModels, a_.lbl1, a_.lbl2);
      if (x_.IsStopProcess()) return false;
    }
    asmDoc_ = &cls_SW::Doc(sw_.AsmDoc);
    if (!asmDoc_->GetPathName().isEmpty()) {
      sw_.SaveDocAs(sw_.AsmDoc, asmDoc_->GetPathName());
      long errors = 0;
      sw_.Sw().ActivateDoc2(asmDoc_->GetTitle(), false, errors);
    }
    return !x_.IsStopProcess();
  }

  // The checked sides' components with a model, each with its place on the board.
  void ListPlacements() {
    passes_ = SidePasses(x_.board);
    const double T = a_.plateThick_mm * 0.001;
    for (const SidePass& p : passes_) {
      if (!chosen_[size_t(p.element)]) continue;
      const bool top = p.side > 0;
      const double padLift = PadLift(x_, top);
      ShowStatus(a_.lbl1, p.status);
      for (int i = 0; i <= UBoundComps(*p.comps); ++i) {
        clsComponentPCB* comp = (*p.comps)[size_t(i)].get();
        if (IsSkippedComponent(comp)) continue;
        QString refDes, instance;
        double x = 0, y = 0, angle = 0, lift = 0;
        const QString model =
            ComponentModelPath(x_.settings, *comp, p.word, refDes, x, y, angle, lift,
                               LinkUnits(kMcadSolidWorks), instance, a_.lbl2);
        if (model.isEmpty()) continue;
        ShowStatus(a_.lbl2, refDes);
        const QString path = steps_.PartToInsert(model, refDes);
        if (path.isEmpty()) continue;
        if (lift == 0) lift = padLift;
        // The assembly's origin lies on the board's bottom face: a top component stands on the
        // top face, a bottom one hangs below the bottom face.
        const double z = top ? T + lift : -lift;
        const std::array<double, 16> t =
            cls_SW::ComponentTransform(x_.load, x, y, z, angle, p.side);
        list_.paths << path;
        list_.names.push_back({instance, p.word, refDes});
        list_.comps.push_back((*p.comps)[size_t(i)]);
        for (double v : t) list_.transforms << v;
        if (x_.IsStopProcess()) break;
      }
    }
    // The imported parts were shown in turn: the assembly is the document worked on.
    if (steps_.Tried() && !asmDoc_->GetPathName().isEmpty()) {
      long errors = 0;
      sw_.Sw().ActivateDoc2(asmDoc_->GetTitle(), false, errors);
    }
  }

  // The whole list inserted in one request, the assembly saved and rebuilt.
  void InsertIntoAssembly() {
    const int n = int(list_.paths.size());
    sw_.AddAsmConfigurations(sw_.AsmDoc);
    ShowStatus(a_.lbl2, QStringLiteral("Установка компонентов ..."));
    inserted_ = InterfaceOf<ISwAssemblyComponents>(sw_.AsmDoc)
                    .AddComponents3(list_.paths, list_.transforms, QStringList());
    if (inserted_.size() != n) InsertOneByOne();
    if (inserted_.isEmpty()) throw AutomationError("Компоненты не вставлены в сборку");
    if (!asmDoc_->GetPathName().isEmpty()) sw_.SaveDocAs(sw_.AsmDoc, asmDoc_->GetPathName());
    asmDoc_->ClearSelection2(true);
    InterfaceOf<ISwAssemblyComponents>(sw_.AsmDoc).ForceRebuild3(true);
    ShowStatus(a_.lbl1, QStringLiteral("Обработка вставленных компонентов..."));
  }

  // SolidWorks refuses the whole request for one model it cannot insert: each model then goes in
  // alone, so that the others are placed, and the models refused are named with their
  // components. The list keeps the components placed.
  void InsertOneByOne() {
    Insertion placed;
    QVector<ISwComponent*> inserted;
    UnplacedModels refused;
    for (int i = 0, n = int(list_.paths.size()); i < n; ++i) {
      const QVector<double> transform = list_.transforms.mid(16 * i, 16);
      QVector<ISwComponent*> one;
      IgnoreError([&] {
        one = InterfaceOf<ISwAssemblyComponents>(sw_.AsmDoc)
                  .AddComponents3({list_.paths[i]}, transform, QStringList());
      });
      if (one.size() == 1 && one[0]) {
        placed.paths << list_.paths[i];
        placed.names << list_.names[i];
        placed.transforms += transform;
        placed.comps.push_back(list_.comps[size_t(i)]);
        inserted << one[0];
      } else {
        refused.Add(list_.paths[i], list_.names[i][2]);
      }
    }
    list_ = placed;
    inserted_ = inserted;
    refused.Report(kModelsNotInserted);
  }

  // The inserted components named or sorted into the side folders, fixed and given their
  // references; a failing call on one of them is passed over.
  void ProcessInserted() {
    singleCalls_ = true;
    const int n = int(list_.paths.size());
    d_ = (n - 1) / 100.0;
    percents_ = n > 1;
    if (x_.settings.OccurenceName != QLatin1String("0"))
      RenameInserted();
    else
      MoveInsertedToSideFolders();
    IgnoreError([&] { asmDoc_->ClearSelection2(true); });
    IgnoreError([&] { Must(asmDoc_->FeatureManager()).SetEnableFeatureTree(false); });
    if (a_.fix) FixInserted();
    SetReferences();
    singleCalls_ = false;
    sw_.SetAsmConfigurationsParams(sw_.AsmDoc);
    Must(asmDoc_->FeatureManager()).SetEnableFeatureTree(true);
    InterfaceOf<ISwModelDocConfigurations>(sw_.AsmDoc).EditRebuild3();
    ShowStatus(a_.lbl1, QString());
    ShowStatus(a_.lbl2, QString());
  }

  void RenameInserted() {
    const int n = int(list_.paths.size());
    bool toggle18 = false;
    IgnoreError([&] {
      toggle18 = InterfaceOf<ISwDocumentsApp>(sw_.swApp).GetUserPreferenceToggle(18);
      InterfaceOf<ISwDocumentsApp>(sw_.swApp).SetUserPreferenceToggle(18, false);
    });
    const QString caption = QStringLiteral("Переименование компонентов...");
    ShowStatus(a_.lbl1, caption);
    for (int i = 0; i < n; ++i) {
      const auto& row = list_.names[i];
      if (row[0].isEmpty()) continue;
      if (percents_) ShowStatus(a_.lbl1, caption + Percent(i, d_));
      ShowStatus(a_.lbl2, row[2] + "..." + " ==> " + '"' + row[0] + '"');
      IgnoreError([&] {
        if (inserted_[i]->Select2(false, i)) inserted_[i]->SetName2(row[0]);
      });
      x_.platform.events->ProcessEvents();
      if (x_.IsStopProcess()) break;
    }
    IgnoreError(
        [&] { InterfaceOf<ISwDocumentsApp>(sw_.swApp).SetUserPreferenceToggle(18, toggle18); });
  }

  void MoveInsertedToSideFolders() {
    // A side without inserted components asks for no folder.
    auto inserted_on = [&](const QString& word) {
      for (const auto& row : list_.names)
        if (row[1] == word) return true;
      return false;
    };
    // Components left outside their side's folder are told: the tree no longer shows the sides.
    for (const SidePass& p : passes_)
      if (chosen_[size_t(p.element)] && inserted_on(p.word) &&
          !sw_.MoveComponentsToFolder(sw_.AsmDoc, inserted_, list_.names, 1, 2, list_.paths,
                                      p.folder, a_.lbl1, a_.lbl2) &&
          !x_.app.bStopProcess)
        MsgFailure(QStringLiteral("Не могу поместить компоненты в папку \"") + p.folder +
                   QStringLiteral("\"."));
  }

  void FixInserted() {
    ShowStatus(a_.lbl1, QStringLiteral("Фиксирование компонентов..."));
    for (int i = 0, n = int(list_.paths.size()); i < n; ++i) {
      ShowStatus(a_.lbl2, list_.names[i][2]);
      IgnoreError([&] { inserted_[i]->Select2(true, i); });
      if (x_.IsStopProcess()) break;
    }
    IgnoreError([&] { InterfaceOf<ISwAssemblyComponents>(sw_.AsmDoc).FixComponent(); });
    IgnoreError([&] { asmDoc_->ClearSelection2(true); });
  }

  void SetReferences() {
    const QString refCaption = QStringLiteral("Вставка ссылки на компонент...");
    for (int i = 0, n = int(list_.paths.size()); i < n; ++i) {
      const QString reference = ReferenceText(x_.settings, list_.names[i][2], list_.names[i][1]);
      ShowStatus(a_.lbl1, percents_ ? refCaption + Percent(i, d_) : refCaption);
      ShowStatus(a_.lbl2, reference);
      IgnoreError([&] { sw_.SetComponentReference(inserted_[i], reference, a_.excludeFromBOM); });
      sw_.TellNotReferenced(inserted_[i], reference);
      if (x_.IsStopProcess()) break;
    }
  }

  // The designator and value texts of both sides in a new part, which, when it holds any, is
  // saved into the components folder and put into the assembly at its origin.
  void AddAttributePart() {
    ShowStatus(a_.lbl1, passes_[0].attrStatus);
    QString front, top, right;
    ISwModelDoc* part = sw_.NewPartDoc(a_.templatePart, front, top, right, 1, true, false);
    if (!part) return;
    sw_.AttrPlaneCountTop = 0;
    sw_.AttrPlaneCountBot = 0;
    part->SetUserPreferenceToggle(196, true);
    sw_.HideEntitiesByName(part, top, right, QString(), QString(), QStringLiteral("PLANE"));
    sw_.RenamePlane(part, front, QStringLiteral("Bottom основание"));
    if (x_.IsStopProcess()) return;
    // Only the components this job placed get texts: an unticked side, or a component without
    // its model in the assembly, shows none.
    ComponentArray placed[2];
    for (size_t i = 0; i < list_.comps.size(); ++i)
      placed[list_.names[int(i)][1] == passes_[0].word ? 0 : 1].push_back(list_.comps[i]);
    const int countTop = sw_.AttrToPartDoc(
        placed[0], part, a_.attrAdd, a_.attrPos, a_.plateThick_mm, a_.fontSizeMax, a_.fontSizeMin,
        a_.fontSizeCoef, a_.attrColor, sw_.AttrPlaneCountTop, a_.lbl2);
    ShowStatus(a_.lbl1, passes_[1].attrStatus);
    // The bottom texts share the part: their planes are numbered on from the top pass's.
    sw_.AttrPlaneCountBot = sw_.AttrPlaneCountTop;
    const int countBot = sw_.AttrToPartDoc(placed[1], part, a_.attrAdd, a_.attrPos, 0,
                                           a_.fontSizeMax, a_.fontSizeMin, a_.fontSizeCoef,
                                           a_.attrColor, sw_.AttrPlaneCountBot, a_.lbl2);
    if (x_.IsStopProcess()) {
      CloseAttributePart(part);
      return;
    }
    if (countTop > 0 || countBot > 0) InsertAttributePart(part);
    CloseAttributePart(part);
  }

  void CloseAttributePart(ISwModelDoc* part) {
    IgnoreError([&] { InterfaceOf<ISwDocumentsApp>(&sw_.Sw()).CloseDoc(part->GetPathName()); });
  }

  // The attribute part's file in the components folder and its instance name: TOLMEN_ATTR_<board>
  // and "Атрибуты компонентов", or, where the assembly has them already (an add or a replace
  // after texts were made), the first numbered pair it does not use: a save over the file of
  // the part in use would take the earlier components' texts out of the assembly. Empty when the
  // folder cannot be used (said).
  QString FreeAttributePart(QString& instance) {
    const QString folder = MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, a_.ffnAsse);
    QStringList paths, names;
    IgnoreError([&] {
      for (ISwComponent* c : InterfaceOf<ISwAssemblyDoc>(sw_.AsmDoc).GetComponents(true)) {
        IgnoreError([&] { paths << QDir::cleanPath(Must(c).GetPathName()); });
        IgnoreError([&] { names << Must(c).Name2(); });
      }
    });
    const QString stem = QStringLiteral("TOLMEN_") + QStringLiteral("ATTR_") + BoardName(x_);
    for (int n = 1;; ++n) {
      const QString number = n == 1 ? QString() : QString::number(n);
      const QString ffn = ComponentsFolderFile(
          folder, number.isEmpty() ? stem + ".sldprt" : stem + "_" + number + ".sldprt");
      if (ffn.isEmpty()) return ffn;
      instance = number.isEmpty() ? kAttrInstance : kAttrInstance + " " + number;
      if (!paths.contains(QDir::cleanPath(ffn), Qt::CaseInsensitive) &&
          !InstanceNameTaken(names, instance))
        return ffn;
    }
  }

  void InsertAttributePart(ISwModelDoc* part) {
    QString instance;
    const QString ffn = FreeAttributePart(instance);
    if (ffn.isEmpty()) return;  // the folder has been said
    if (sw_.SaveDocAs(part, ffn) != 0) {
      // A name refused under an open document has been said and stops the job; a save
      // SolidWorks did not make is said here, as the texts are not in the assembly.
      if (!x_.IsStopProcess()) MsgExclamation(QStringLiteral("Не могу сохранить файл.\r\n") + ffn);
      return;
    }
    long errors = 0;
    // The texts go into the assembly in hand, whichever document the activation finds.
    IgnoreError([&] { sw_.Sw().ActivateDoc2(a_.ffnAsse, false, errors); });
    ISwComponent* c =
        InterfaceOf<ISwAssemblyDoc>(sw_.AsmDoc).AddComponent4(ffn, QString(), 0, 0, 0);
    if (!c) {
      MsgExclamation(QStringLiteral("Не могу вставить \"") + instance + "\"");
      return;
    }
    c->Select2(true, 1);
    c->SetName2(instance);
    c->Select2(true, 1);
    InterfaceOf<ISwAssemblyDoc>(sw_.AsmDoc).UnfixComponent();
    sw_.TellNotMated(sw_.MateTwoPoints(sw_.AsmDoc, sw_.GetOriginPointName(sw_.AsmDoc),
                                       sw_.GetOriginPointName(part), QString(), instance),
                     instance);
    InterfaceOf<ISwModelDocConfigurations>(sw_.AsmDoc).EditRebuild3();
  }

  cls_SW& sw_;
  const ExportContext& x_;
  Switches a_;
  const ElementSwitches& chosen_;
  QVector<SidePass> passes_;
  ISwModelDoc* asmDoc_ = nullptr;
  StepModelParts steps_;
  Insertion list_;
  QVector<ISwComponent*> inserted_;
  bool singleCalls_ = false;  // from the processing of the inserted components on
  double d_ = 0;              // a hundredth of the last index, for the percents
  bool percents_ = false;
};

void cls_SW::InsertComponents(const QString& ffnAsse, int iAttrAdd, const QString& s3DAttrPos,
                              QString sTemplatePart, double dPlateThick_mm, bool bFix,
                              const QString& sFontSizeMax, const QString& sFontSizeMin,
                              double dFontSizeCoef, int n3DAttrColor, bool bCopyModels,
                              StatusLabel* lblStatus1, StatusLabel* lblStatus2,
                              bool bExcludeFromBOM) {
  SwComponentsInsertion(*this, {ffnAsse, iAttrAdd, s3DAttrPos, std::move(sTemplatePart),
                                dPlateThick_mm, bFix, sFontSizeMax, sFontSizeMin, dFontSizeCoef,
                                n3DAttrColor, bCopyModels, lblStatus1, lblStatus2, bExcludeFromBOM})
      .Run();
}

QString cls_SW::NewAssemblyPath(const QString& folder) const {
  return folder + "/" + BoardName(Ctx()) + QStringLiteral(".sldasm");
}

bool cls_SW::NewAssemblyPathFree(const QString& ffnAsse, bool bCopyModels) {
  if (!Ctx().state.OpenAtJobStart) {
    ISwModelDoc* open = nullptr;
    IgnoreError([&] { open = Sw().GetOpenDocumentByName(ffnAsse); });
    if (open) {
      RefuseSaveUnderPath(Ctx(), ffnAsse);
      return false;
    }
  }
  // SolidWorks holds one document of a file name: the assembly of the board, its models or its
  // attribute part from another folder keep the names taken.
  return FreeNamesOfJob(Ctx(), *this,
                        JobFiles(Ctx(), QString(), ffnAsse, QStringLiteral(".sldprt"), bCopyModels),
                        true);
}

bool cls_SW::JobNamesFree(const QString& file, bool newAssembly, bool bCopyModels) {
  const QString assembly = newAssembly ? NewAssemblyPath(DocumentFolder(file)) : QString();
  return FreeNamesOfJob(Ctx(), *this,
                        JobFiles(Ctx(), file, assembly, QStringLiteral(".sldprt"), bCopyModels),
                        newAssembly);
}

int cls_SW::DeleteReplacedComponents(ISwModelDoc*& asmDoc, StatusLabel* lblStatus1,
                                     StatusLabel* lblStatus2) {
  int count = 0;
  if (InterfaceOf<ISwAssemblyComponents>(asmDoc).GetComponentCount(true) == 0) {
    Ctx().Beep();
    MsgExclamation(QStringLiteral("Компоненты для удаления отсутствуют."));
    return 0;
  }
  ShowStatus(lblStatus1, QStringLiteral("Поиск и удаление заменяемых компонентов..."));
  QVector<ISwComponent*> list;
  IgnoreError([&] { list = InterfaceOf<ISwAssemblyDoc>(asmDoc).GetComponents(true); });
  for (ISwComponent*& comp : list) {
    // Whatever the designator (LCD, Reset, +Battery-): a component whose reference names a
    // checked component of the board is one of the board's, as the read-back takes it.
    const QString r = GetComponentReference(comp);
    if (r.isEmpty() || IsBoardDocName(r, Ctx().load.EcadFileName)) continue;
    ShowStatus(lblStatus2, r);
    const bool replaced = FindCheckedByRefDes(Ctx(), r);
    if (Ctx().IsStopProcess()) return count;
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
    const ComponentArray list = CheckedComponentsForMCAD(Ctx());
    if (list.empty() || !list.front() || list.front()->RefDes.isEmpty()) return;
    // A folder no earlier step chose (an update right after a load) is resolved beside the
    // assembly before the first model is copied or made; an assembly never saved has none: said
    // once, and no model is copied or made.
    QString assembly;
    IgnoreError([&] { assembly = Doc(AsmDoc).GetPathName(); });
    if (bCopyModels) MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assembly);
    int i = 0;
    while (i <= int(list.size()) - 1) {
      NextCompForCreate(Ctx(), list, i, bCopyModels, QStringLiteral(".sldasm"),
                        QStringLiteral(".sldprt"));
      if (Ctx().IsStopProcess() || i > int(list.size()) - 1) return;
      if (ComponentsFolderFile(MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assembly),
                               QString())
              .isEmpty())
        return;
      ShowStatus(lblStatus1, QStringLiteral("Создание недостающих моделей компонентов..."));
      QString front, top, right;
      ISwModelDoc* part = NewPartDoc(sTemplatePart, front, top, right, 2, false, false);
      if (!part) return;
      if (Ctx().IsStopProcess()) return;
      QString partNumber, documentName, modelId;
      QString desc = ModelDescription(*list[size_t(i)], partNumber, documentName, modelId);
      // The first letter of the word is the Latin "c".
      ShowStatus(lblStatus2, desc + " " + QStringLiteral("cоздание..."));
      int planeCount = 0;
      const bool grown = ExtrudeSimpleFeature(
          *list[size_t(i)], part, planeCount, front, QStringLiteral("Плоскость высоты"),
          QStringLiteral("Основание"), true, QStringLiteral("OutlineBoundInLibr"), 0, QString(),
          QString(), QString(), nullptr);
      if (Ctx().IsStopProcess()) return;
      // The model is still saved and placed, so that the component keeps its place and its
      // reference in the assembly; the user is told that it has no body.
      if (!grown)
        MsgFailure(QStringLiteral("Не могу выдавить тело модели \"") + desc +
                   QStringLiteral("\"."));
      HideEntitiesByName(part, QStringLiteral("Плоскость высоты"), QString(), QString(), QString(),
                         QStringLiteral("PLANE"));
      for (int toggle : {5, 6, 196}) part->SetUserPreferenceToggle(toggle, false);
      QString partNumberToStore, userAttr;
      SaveStatusText(Ctx().settings, desc, partNumberToStore, partNumber, documentName, lblStatus2,
                     userAttr, modelId);
      WriteModelPartNo(part, desc, partNumberToStore, Ctx().settings.ModelUserAttrName, userAttr);
      if (Ctx().IsStopProcess()) return;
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
    if (Ctx().IsStopProcess()) break;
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

void cls_SW::TellNotReferenced(ISwObject* comp, const QString& sReference) {
  QString kept;
  IgnoreError([&] {
    kept = InterfaceOf<ISwComponentPlacement>(comp)
               .GetProperty(QStringLiteral("ComponentReference"))
               .toString();
  });
  if (kept != sReference)
    MsgFailure(QStringLiteral("Не могу записать ссылку \"") + sReference +
               QStringLiteral("\" в компонент сборки."));
}

QString cls_SW::GetComponentReference(ISwObject* comp, bool* referenceRead) {
  if (referenceRead) *referenceRead = false;
  auto* c = dynamic_cast<ISwComponent*>(comp);
  if (!c) return QString();
  QString r;
  try {
    c->Select2(false, 0);
    r = InterfaceOf<ISwComponentPlacement>(comp)
            .GetProperty(QStringLiteral("ComponentReference"))
            .toString();
    if (referenceRead) *referenceRead = true;
  } catch (const std::exception&) {
    IgnoreError([&] { r = c->Name2(); });
  }
  return r;
}
