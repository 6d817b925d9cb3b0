// The Inventor link's board assembly: a new assembly with the board part and the components, or
// the active one updated; the read-back of the component positions and their move back to the
// board.

#include <QHash>
#include <exception>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/body_batches.h"
#include "mcad/component_placement.h"
#include "mcad/creation_queue.h"
#include "mcad/export_driver.h"
#include "mcad/inventor/ai_calls.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_names.h"
#include "mcad/mcad_templates.h"
#include "mcad/occurrence_match.h"
#include "mcad/open_namesakes.h"
#include "mcad/save_prompt.h"
#include "mcad/step_model_parts.h"
#include "model/board_model.h"
#include "platform/held_files.h"
#include "platform/platform.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/show_status.h"
#include "shell/vb.h"

namespace {

constexpr int kTopComponents = 15;
constexpr int kBotComponents = 16;
constexpr int kCmColumn = 2;

// The component pads' thickness (cm) under components that stand on them, else 0.
double PadThicknessCm(const ExportContext& x, int element) {
  return x.settings.ComponentsPlaceOn == QLatin1String("1") ? x.Thickness(kCmColumn, element) : 0;
}

// P-CAD, IDF and CAM boards turn a bottom model over about its Y axis, so the image of its X axis
// points the other way.
bool FlipsAboutY(const LoadState& load) {
  return !load.SourceAD && !load.SourceEPCB &&
         (load.SourcePCAD || load.SourceIDF || load.SourceCAM);
}

IAiOccurrences& OccurrencesOf(IAiDocument* assembly) {
  return Must(Must(Must(assembly).ComponentDefinition()).Occurrences());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The contract

bool cls_AI::IsOpen(StatusSink*, bool) { return IsAIOpen(); }

void cls_AI::CreateUpdateAssembly(const AssemblyArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  CreateUpdateAssembly(a.iAttrAdd, a.s3DAttrPos, a.sTemplatePart, a.sTemplateAsse, a.dPlateThick_mm,
                       a.bFix, false, a.sFontSizeMax, a.sFontSizeMin, a.dFontSizeCoef,
                       a.n3DAttrColor, a.bCopyModels, a.bCompsOnlyReplace, a.bCompsOnlyAdd,
                       a.bCompsExcludeFromBOM, a.lblStatus1, a.lblStatus2);
}

int cls_AI::OccurrencesQueryOrModify(const OccurrencesArgs& a) {
  const LinkContext::Scope scope(Ctx, a.context);
  return int(OccurrencesQueryOrModify(a.bModify, a.pbAll, a.lblStatus1, a.lblStatus2));
}

// ---------------------------------------------------------------------------------------------
// The assembly

void cls_AI::CreateUpdateAssembly(int iAttrAdd, const QString& s3DAttrPos,
                                  const QString& sTemplatePart, const QString& sTemplateAsse,
                                  double dPlateThick_mm, bool bFix, bool,
                                  const QString& sFontSizeMax, const QString& sFontSizeMin,
                                  double dFontSizeCoef, long n3DAttrColor, bool bCopyModels,
                                  bool bCompsReplace, bool bCompsAdd, bool, StatusLabel* lblStatus1,
                                  StatusLabel* lblStatus2) {
  if (Ctx().IsStopProcess()) return;
  const NotMadeReport report(*this);
  try {
    const double dPlateThick_cm = dPlateThick_mm * 0.1;
    const bool update = bCompsReplace || bCompsAdd;
    // A new assembly gets its file at the end, in the output folder; an update has its own.
    assemblyFile_ = NewAssemblyPath(Library().McadOutputFolder);
    if (!update) {
      oAssemblyDoc = NewAssemblyDoc(sTemplateAsse, Ctx().load.EcadFileName);
      if (Ctx().IsStopProcess() || !oAssemblyDoc) return;
      bool placed = false;
      CheckBaseOccurrence(placed);
      if (!placed) return;
    } else {
      oAssemblyDoc = nullptr;
      IAiDocument* active = Inventor().ActiveDocument();
      if (active && active->DocumentType() == AiValue::kAssemblyDocument) oAssemblyDoc = active;
      if (Ctx().IsStopProcess()) return;
      if (!oAssemblyDoc) {
        MsgFailure(QStringLiteral("Активная сборка не найдена."));
        return;
      }
      assemblyFile_ = oAssemblyDoc->FullFileName();
      // Models go beside this assembly, not into the folder an earlier export of the session
      // chose.
      Library().ComponentsPcbFolder = UpdatedAssemblyComponentsFolder(Library().ComponentsPcbFolder,
                                                                      assemblyFile_, bCopyModels);
      if (bCompsReplace && DeleteReplacedComponents(lblStatus1, lblStatus2) == 0) {
        const int answer =
            MsgExclamation(QStringLiteral("Не удален ни один компонент для замены.\r\n"
                                          "Все-равно осуществить вставку отмеченных компонентов?"),
                           MsgStyle::YesNo);
        if (answer == MsgAnswer::No) return;
      }
    }
    // A replace with texts: the replaced components' texts in the sketches the assembly has so
    // far go once their new ones are made, else each would show two.
    const bool texts = bCompsReplace && iAttrAdd >= 0 && AIMajorVersion > 10;
    const int earlierSketches = texts ? SketchCount(oAssemblyDoc) : 0;
    InsertComponents(iAttrAdd, s3DAttrPos, sTemplatePart, dPlateThick_cm, bFix, sFontSizeMax,
                     sFontSizeMin, dFontSizeCoef, n3DAttrColor, bCopyModels, lblStatus1,
                     lblStatus2);
    if (Ctx().IsStopProcess()) return;
    if (earlierSketches != 0)
      RemoveReplacedTexts(oAssemblyDoc, earlierSketches, Ctx().load.ElemChecked[kBotComponents],
                          lblStatus2);
    SetViewOrientation(oAssemblyDoc, AiValue::kIsoTopRightView);
    // An updated assembly stays unsaved in Inventor.
    if (update) return;
    // A new assembly that cannot be saved is reported: the export must not say it is done.
    oAssemblyDoc->SetFullFileName(assemblyFile_);
    oAssemblyDoc->Save();
    RemoveEmptyComponentsFolder(assemblyFile_);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateUpdateAssembly"), e);
  }
}

QString cls_AI::NewAssemblyPath(const QString& folder) const {
  QString stem = Ctx().load.EcadFileName;
  stem.replace(QStringLiteral(".pcb"), QString(), Qt::CaseInsensitive);
  QString base = QString(folder).replace('\\', '/');
  if (!base.isEmpty() && !base.endsWith('/')) base += '/';
  return base + stem + QStringLiteral(".iam");
}

IAiDocument* cls_AI::OpenDocument(const QString& path) {
  IAiDocument* open = nullptr;
  const QString key = HeldFileKey(path);
  if (key.isEmpty()) return nullptr;
  IgnoreError([&] {
    IAiDocuments& docs = Must(Inventor().Documents());
    for (int i = 1, n = docs.Count(); i <= n && !open; ++i) {
      IAiDocument& doc = Must(docs.Item(i));
      if (HeldFileKey(doc.FullFileName()).compare(key, Qt::CaseInsensitive) == 0) open = &doc;
    }
  });
  return open;
}

bool cls_AI::JobNamesFree(const QString& file, bool newAssembly, bool bCopyModels) {
  const QString assembly = newAssembly ? NewAssemblyPath(DocumentFolder(file)) : QString();
  return FreeNamesOfJob(Ctx(), *this,
                        JobFiles(Ctx(), file, assembly, QStringLiteral(".ipt"), bCopyModels),
                        newAssembly);
}

void cls_AI::CheckBaseOccurrence(bool& bSuccess) {
  bSuccess = false;
  QString file;
  IgnoreError([&] {
    file = Must(oPlateDoc).FullFileName();
    const AiMatrix identity = Must(Inventor().TransientGeometry()).CreateMatrix();
    bSuccess = OccurrencesOf(oAssemblyDoc).AddWithMatrix(file, identity) != nullptr;
  });
  if (bSuccess) return;
  BoardNotPlacedInAssembly(Ctx(), file);
}

void cls_AI::InsertComponents(int iAttrAdd, const QString& sAttrPos, const QString& sTemplatePart,
                              double dPlateThick_cm, bool bFix, const QString& sFontSizeMax,
                              const QString& sFontSizeMin, double dFontSizeCoef, long n3DAttrColor,
                              bool bCopyModels, StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  try {
    const ElementSwitches& checked = Ctx().load.ElemChecked;
    bool modelsMade = false;
    if (checked[kTopComponents] || checked[kBotComponents]) {
      modelsMade = Create3DComponents(sTemplatePart, bCopyModels, lblStatus1, lblStatus2);
      if (Ctx().IsStopProcess()) return;
    }
    if (oPendingPartDoc) IgnoreError([&] { oPendingPartDoc->Close(true); });
    oPendingPartDoc = nullptr;
    Must(oAssemblyDoc).Activate();
    if (Ctx().IsStopProcess()) return;

    struct Side {
      int element;
      const ComponentArray* comps;
      const char* word;
      double sign;
      long view;
    };
    const Side sides[] = {
        {kTopComponents, &Ctx().board.CompsTop, "Top", 1, AiValue::kFrontView},
        {kBotComponents, &Ctx().board.CompsBot, "Bottom", -1, AiValue::kBackView},
    };
    StepModelParts steps(
        QStringLiteral(".ipt"),
        [this] { return MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assemblyFile_); },
        [this](const QString& step, const QString& part) {
          const bool saved = ImportStepModel(step, part);
          // The imported part was shown: the assembly is the document worked on.
          IgnoreError([&] { Must(oAssemblyDoc).Activate(); });
          return saved;
        });
    // Only the components this job places get texts.
    ComponentArray placed[2];
    for (const Side& side : sides) {
      if (!checked[size_t(side.element)]) continue;
      const QString word = QString::fromLatin1(side.word);
      ShowStatus(lblStatus1, QStringLiteral("Вставка моделей компонентов со слоя ") + word +
                                 QStringLiteral("..."));
      SetViewOrientation(oAssemblyDoc, side.view);
      if (Ctx().IsStopProcess()) return;
      const double pad = PadThicknessCm(Ctx(), side.element == kTopComponents ? 1 : 2);
      for (const ComponentPtr& comp : *side.comps) {
        if (!IsSkippedComponent(comp.get())) {
          QString refDes, occurrenceName;
          double x = 0, y = 0, rotation = 0, offset = 0;
          const QString found =
              ComponentModelPath(Ctx().settings, *comp, word.toUpper(), refDes, x, y, rotation,
                                 offset, LinkUnits(kMcadInventor), occurrenceName, lblStatus2);
          if (!found.isEmpty()) ShowStatus(lblStatus2, refDes);
          const QString model = found.isEmpty() ? found : steps.PartToInsert(found, refDes);
          if (!model.isEmpty()) {
            if (offset == 0) offset = pad;
            // A top model stands on the top face; a bottom one, turned over, hangs below the
            // bottom face at Z = 0.
            const double z = side.sign > 0 ? dPlateThick_cm + offset : offset;
            // A component Inventor refused (said) gets no text standing where it is not.
            if (AssemblyComponentAdd(model, refDes, occurrenceName, bFix, x, y, z, rotation,
                                     side.sign))
              placed[side.sign > 0 ? 0 : 1].push_back(comp);
            --Ctx().state.ItemsLeft;
          } else if (modelsMade) {
            // Its part was to be made above and is not there.
            NotMade(QStringLiteral("Не могу вставить \"") + comp->RefDes + QLatin1Char('"'));
          }
        }
        if (Ctx().IsStopProcess()) return;
      }
    }
    steps.ReportNotImported();
    // The designator and value texts above the components; Inventor 10 writes none into an
    // assembly. The Bottom side's, below its components, when they were placed.
    if (iAttrAdd >= 0 && AIMajorVersion > 10) {
      const double thickness_mm = Ctx().ThicknessMm(0);
      if (checked[kTopComponents]) {
        ShowStatus(lblStatus1, QStringLiteral("Вставка атрибутов со слоя Top..."));
        AttrToAssembly(placed[0], oAssemblyDoc, iAttrAdd, sAttrPos, thickness_mm, sFontSizeMax,
                       sFontSizeMin, dFontSizeCoef, n3DAttrColor, lblStatus2);
      }
      if (Ctx().IsStopProcess()) return;
      if (checked[kBotComponents]) {
        ShowStatus(lblStatus1, QStringLiteral("Вставка атрибутов со слоя Bottom..."));
        AttrToAssembly(placed[1], oAssemblyDoc, iAttrAdd, sAttrPos, 0, sFontSizeMax, sFontSizeMin,
                       dFontSizeCoef, n3DAttrColor, lblStatus2);
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("InsertComponents"), e);
  }
}

bool cls_AI::AssemblyComponentAdd(const QString& sModelFile, const QString& sRefDes,
                                  const QString& sOccuName, bool bFix, double X, double& Y,
                                  double Z, double dRotation, double dSignSide) {
  int a = 0;
  try {
    a = 1;
    const AiMatrix matrix = ComponentTransform(X, Y, Z, dRotation, dSignSide);
    a = 2;
    IAiOccurrence& occurrence = Must(OccurrencesOf(oAssemblyDoc).AddWithMatrix(sModelFile, matrix));
    a = 3;
    if (!sOccuName.isEmpty()) SetUniqueOccurrenceName(&occurrence, sOccuName);
    if (Ctx().IsStopProcess()) return true;
    a = 4;
    occurrence.SetGrounded(bFix);
    a = 5;
    // Without its designator the read-back cannot find the component.
    if (!ValueToAttr(occurrence.AttributeSets(), QStringLiteral("RefDes"), sRefDes))
      NotMade(QStringLiteral("Не могу записать RefDes компонента \"") + sRefDes + QLatin1Char('"'));
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AssemblyComponentAdd"), e);
    MsgExclamation(QStringLiteral("a = ") + QString::number(a));
    // Up to its second step the component did not reach the assembly; after it, it stands there
    // without its designator.
    NotMade((a <= 2 ? QStringLiteral("Не могу вставить \"")
                    : QStringLiteral("Не могу записать RefDes компонента \"")) +
            sRefDes + QLatin1Char('"'));
    return a > 2;
  }
}

AiMatrix cls_AI::ComponentTransform(double X, double Y, double Z, double dRotation,
                                    double dSignSide) {
  IAiTransientGeometry& geometry = Must(Inventor().TransientGeometry());
  AiMatrix matrix = geometry.CreateMatrix();
  const AiPoint origin = geometry.CreatePoint(0, 0, 0);
  const AiVector axisX = geometry.CreateVector(1, 0, 0);
  const AiVector axisY = geometry.CreateVector(0, 1, 0);
  const AiVector axisZ = geometry.CreateVector(0, 0, 1);
  if (dSignSide > 0) {
    matrix.SetToRotation(dRotation, axisZ, origin);
  } else {
    AiMatrix flip = geometry.CreateMatrix();
    AiMatrix turn = geometry.CreateMatrix();
    const LoadState& load = Ctx().load;
    if (load.SourceAD || load.SourceEPCB) {
      flip.SetToRotation(Pi, axisX, origin);
      turn.SetToRotation(ModelTurn(Ctx().load, dRotation, dSignSide), axisZ, origin);
    } else if (load.SourcePCAD || load.SourceIDF || load.SourceCAM) {
      flip.SetToRotation(Pi, axisY, origin);
      turn.SetToRotation(-dRotation, axisZ, origin);
    }
    // Turned over first, then rotated.
    flip.TransformBy(turn);
    matrix = flip;
  }
  matrix.SetTranslation(geometry.CreateVector(X, Y, Z * dSignSide));
  return matrix;
}

void cls_AI::SetUniqueOccurrenceName(IAiOccurrence* oOccurrence, const QString& sName) {
  // The names in use are kept for the assembly, so that a run of alike names does not try every
  // taken number with Inventor; a refusal the list does not explain is looked at once more with
  // the assembly's own names, and a refusal that is not a taken name ends the search.
  if (occurrenceNamesOf_ != oAssemblyDoc) {
    occurrenceNames_.clear();
    occurrenceNamesOf_ = nullptr;
  }
  const auto readNames = [&] {
    occurrenceNames_.clear();
    IAiOccurrences& all = OccurrencesOf(oAssemblyDoc);
    for (int i = 1, n = all.Count(); i <= n; ++i)
      occurrenceNames_.insert(Must(all.Item(i)).Name().toLower());
    occurrenceNamesOf_ = oAssemblyDoc;
  };
  try {
    if (!occurrenceNamesOf_) readNames();
    const QString own = Must(oOccurrence).Name().toLower();
    bool reread = false;
    for (long n = 1;; ++n) {
      const QString name = sName + QLatin1Char(':') + QString::number(n);
      const QString key = name.toLower();
      if (key == own || !occurrenceNames_.contains(key)) {
        try {
          oOccurrence->SetName(name);
          occurrenceNames_.remove(own);
          occurrenceNames_.insert(key);
          return;
        } catch (const std::exception&) {
          if (reread) return;
          readNames();
          reread = true;
          if (!occurrenceNames_.contains(key) || key == own) return;
        }
      }
      if (Ctx().IsStopProcess()) return;
    }
  } catch (const std::exception&) {
  }
}

long cls_AI::DeleteReplacedComponents(StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  IAiOccurrences& occurrences = OccurrencesOf(oAssemblyDoc);
  if (occurrences.Count() == 0) {
    Ctx().Beep();
    MsgExclamation(QStringLiteral("Компоненты для удаления отсутствуют."));
    return 0;
  }
  occurrenceNamesOf_ = nullptr;
  long count = 0;
  IgnoreError([&] {
    ShowStatus(lblStatus1, QStringLiteral("Поиск и удаление заменяемых компонентов..."));
    const auto modelOf = [&](IAiOccurrence* occurrence) {
      QString model;
      IgnoreError([&] {
        model = AIMajorVersion > 10 ? occurrence->ReferencedFullDocumentName()
                                    : occurrence->FullFileName();
      });
      return model;
    };
    // The occurrences are taken first: deleting shifts those after. How many show each model
    // file tells when the last of them goes.
    QVector<IAiOccurrence*> all;
    QHash<QString, int> users;
    for (int i = 1, n = occurrences.Count(); i <= n; ++i)
      IgnoreError([&] {
        IAiOccurrence* occurrence = &Must(occurrences.Item(i));
        all << occurrence;
        ++users[modelOf(occurrence).toLower()];
      });
    for (IAiOccurrence* occurrence : all) {
      IgnoreError([&] {
        // Whatever the designator (LCD, Reset, +Battery-): an occurrence whose designator names a
        // checked component of the board is one of the board's, as the read-back takes it.
        const QString refDes = AttrValue(occurrence->AttributeSets(), QStringLiteral("RefDes"));
        if (refDes.isEmpty()) return;
        ShowStatus(lblStatus2, refDes);
        if (!FindCheckedByRefDes(Ctx(), refDes)) return;
        QString text = refDes + QLatin1Char(' ');
        ShowStatus(lblStatus2, text + QStringLiteral("удаление..."));
        const QString model = modelOf(occurrence);
        occurrence->Delete();
        ++count;
        // A model file that another occurrence still shows stays where it is.
        if (--users[model.toLower()] <= 0) {
          IAiDocument* open = OpenDocument(model);
          if (open) {
            IgnoreError([&] { open->Close(true); });
            DeleteComponentFile(model, text);
          } else {
            text += QStringLiteral("НЕ УДАЛЕНО!");
          }
        }
        ShowStatus(lblStatus2, text);
      });
    }
  });
  return count;
}

bool cls_AI::Create3DComponents(const QString& sTemplatePart, bool bCopyModels,
                                StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  if (Ctx().IsStopProcess()) return false;
  try {
    ShowStatus(lblStatus1, QStringLiteral("Создание недостающих моделей компонентов..."));
    const QString templ =
        IsTemplateFile(sTemplatePart, QStringLiteral("*.ipt")) ? sTemplatePart : QString();
    const ComponentArray list = CheckedComponentsForMCAD(Ctx());
    if (list.empty() || list.front()->RefDes.isEmpty()) return false;
    // A folder no earlier step chose (an update right after a load) is resolved beside the
    // assembly (a new one is saved in the output folder at the end) before the first model is
    // copied or made; an assembly never saved has none: said once, and no model is copied or
    // made.
    if (bCopyModels) MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assemblyFile_);
    int index = 0;
    for (;;) {
      NextCompForCreate(Ctx(), list, index, bCopyModels, QStringLiteral(".iam"),
                        QStringLiteral(".ipt"));
      if (Ctx().IsStopProcess()) return false;
      if (index > UBoundComps(list)) return true;
      if (ComponentsFolderFile(
              MakeSureOfComponentsFolder(Library().ComponentsPcbFolder, assemblyFile_), QString())
              .isEmpty())
        return false;
      clsComponentPCB& comp = *list[size_t(index)];
      QString partNumber, documentName, modelId;
      QString name = ModelDescription(comp, partNumber, documentName, modelId);
      ShowStatus(lblStatus2, name + QStringLiteral(" cоздание..."));
      IAiDocument* part = NewPartDoc(templ, false);
      // The component's simple body from its library outline, standing on the XY plane.
      IAiWorkPlane* xy = nullptr;
      IgnoreError([&] { xy = Must(Must(Must(part).ComponentDefinition()).WorkPlanes()).Item(3); });
      IAiWorkPlane* noPlane = nullptr;
      notMadeModel_ = name;
      if (xy)
        ExtrudeSimpleFeature(&comp, xy, true, QStringLiteral("Основание"), AiValue::kPositiveExtent,
                             lblStatus2, 0, QString(), QString(), noPlane);
      else
        NotMade(QStringLiteral("Не могу выдавить \"Основание\""));
      notMadeModel_.clear();
      if (Ctx().IsStopProcess()) return false;
      QString partNumberToStore, userAttr;
      SaveStatusText(Ctx().settings, name, partNumberToStore, partNumber, documentName, lblStatus2,
                     userAttr, modelId);
      SavePart(part, name, partNumberToStore);
      if (Ctx().IsStopProcess()) return false;
      oPendingPartDoc = part;
      ++index;
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Create3DComponents"), e);
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Read-back and move

bool cls_AI::MatricesEqual(const AiMatrix& m1, const AiMatrix& m2) {
  std::array<double, 16> a{}, b{};
  m1.GetMatrixData(a);
  m2.GetMatrixData(b);
  for (size_t i = 0; i < a.size(); ++i)
    if (Round(a[i], 4) != Round(b[i], 4)) return false;
  return true;
}

long cls_AI::OccurrencesQueryOrModify(bool bModify, ProgressBarSink* pbAll, StatusLabel* lblStatus1,
                                      StatusLabel* lblStatus2) {
  long count = 0;
  IAiApplication* app = nullptr;
  IgnoreError([&] { app = Must(InventorClass()).GetObject(); });
  if (!app) {
    MsgExclamation(QStringLiteral("Сборка Autodesk Inventor не доступна"));
    return 0;
  }
  oApp = app;
  IAiDocument* assembly = nullptr;
  IgnoreError([&] {
    IAiDocument* active = app->ActiveDocument();
    if (active && active->DocumentType() == AiValue::kAssemblyDocument) assembly = active;
  });
  if (!assembly) {
    MsgExclamation(QStringLiteral("Сборка не активна"));
    return 0;
  }
  const QString ecadFileName = Ctx().load.EcadFileName;
  QString boardFile;
  IgnoreError([&] {
    boardFile = AttrValue(Must(assembly->ComponentDefinition()).AttributeSets(),
                          QStringLiteral("FileNamePCB"));
  });
  if (boardFile.compare(ecadFileName, Qt::CaseInsensitive) != 0) {
    MsgExclamation(QStringLiteral("Внести изменения можно только в сборку, созданную по файлу ") +
                   ecadFileName);
    return 0;
  }
  const double plateThick = Ctx().Thickness(kCmColumn, 0);
  const double padTop = PadThicknessCm(Ctx(), 1);
  const double padBot = PadThicknessCm(Ctx(), 2);

  BoardModel& board = Ctx().board;
  if (!bModify)  // no stale move of a missing occurrence
    for (const ComponentArray* comps : {&board.CompsTop, &board.CompsBot})
      for (const ComponentPtr& comp : *comps)
        if (comp) comp->ModelDisplacement = false;

  IAiOccurrences* occurrences = nullptr;
  int total = 0;
  bool listed = false;
  IgnoreError([&] {
    occurrences = &OccurrencesOf(assembly);
    total = occurrences->Count();
    listed = true;
  });
  if (!listed) {
    ReportUnreadComponentList();
    return 0;
  }
  // The occurrences that could not be read, or whose place could not: said at the end.
  QStringList unread;
  // Every occurrence with its designator first: namesakes are told apart by where they stand.
  QVector<IAiOccurrence*> items(total, nullptr);
  QStringList designators;
  for (int i = 1; i <= total; ++i) {
    QString refDes;
    IgnoreError([&] { items[i - 1] = occurrences->Item(i); });
    // An occurrence whose attributes Inventor did not give may be a component: it cannot be told
    // from the board or a part added by hand, so it is named.
    if (!ReadDesignator(items[i - 1], refDes)) unread << OccurrenceName(items[i - 1], i);
    designators << refDes;
  }
  const bool flipY = FlipsAboutY(Ctx().load);
  // Where an occurrence stands (mm) and how it is turned, read as for a component of the side.
  const auto placed = [&](IAiOccurrence* occurrence, double sign, double& x, double& y) {
    AiPoint origin;
    AiVector axisX, axisY, axisZ;
    occurrence->Transformation().GetCoordinateSystem(origin, axisX, axisY, axisZ);
    x = Round(origin.x, 5) * 10;
    y = Round(origin.y, 5) * 10;
    // The angle is taken from the axis as it stands: components rounded to 5 decimals first
    // would turn an unmoved component at 0.5 rad by 1e-5 rad. A bottom model turned over about
    // Y shows its X axis mirrored.
    const double ax = sign < 0 && flipY ? -axisX.x : axisX.x;
    return RotationOfModelTurn(Ctx().load, LineAngle(ax, axisX.y, 0, 0), sign);
  };
  // The matrix of a component's board place.
  const auto target = [&](const clsComponentPCB& comp, double sign) {
    double offset = comp.Offset * 0.1;
    if (offset == 0) offset = sign > 0 ? padTop : padBot;
    const double z = sign > 0 ? plateThick + offset : offset;
    return ComponentTransform(comp.Pad1X * 0.1, comp.Pad1Y * 0.1, z, comp.RotationAng, sign);
  };
  const OccurrenceMatches matches =
      MatchOccurrences(board, true, designators, [&](int k, const SideComponent& c) {
        bool at = false;
        IgnoreError([&] {
          if (bModify) {
            at = MatricesEqual(target(*c.comp, c.sign), Must(items[k]).Transformation());
          } else {
            double x = 0, y = 0;
            const double rotation = placed(&Must(items[k]), c.sign, x, y);
            at = StandsAtBoardPlace(*c.comp, x, y, rotation);
          }
        });
        return at;
      });
  ReportUntoldNamesakes(matches.untold);

  if (pbAll) pbAll->SetMaximum(total);
  ShowStatus(lblStatus1, QStringLiteral("Считывание расположения компонентов сборки"));
  // The occurrences Inventor did not move to their places: said at the end.
  QStringList notMoved;
  for (int i = 0; i < total; ++i) {
    if (pbAll) pbAll->SetValue(pbAll->Value() + 1);
    const QString& refDes = designators[i];
    if (refDes.isEmpty()) {
      ShowStatus(lblStatus2, QStringLiteral("Поиск..."));
      continue;
    }
    ShowStatus(lblStatus2, refDes);
    if (Ctx().IsStopProcess()) break;
    const SideComponent found = matches.of[size_t(i)];
    if (!found.comp) continue;
    clsComponentPCB& comp = *found.comp;
    IAiOccurrence* occurrence = items[i];
    bool read = false;
    if (!bModify) {
      IgnoreError([&] {
        double x = 0, y = 0;
        const double rotation = placed(&Must(occurrence), found.sign, x, y);
        read = true;
        count += DetectMovedComponent(comp, x, y, rotation, lblStatus2);
      });
    } else {
      IgnoreError([&] {
        const AiMatrix place = target(comp, found.sign);
        const AiMatrix now = Must(occurrence).Transformation();
        read = true;
        if (MatricesEqual(place, now)) return;
        ShowStatus(lblStatus2, refDes + QStringLiteral(" перемещение..."));
        if (MoveOccurrence(*occurrence, place))
          ++count;
        else
          notMoved << refDes;
      });
    }
    if (!read) unread << refDes;
  }
  ReportUnreadPlaces(unread);
  ReportNotMoved(notMoved);
  return count;
}

bool cls_AI::MoveOccurrence(IAiOccurrence& occurrence, const AiMatrix& place) {
  // Inventor refuses to move a grounded occurrence, and a move it passes over leaves the
  // occurrence where it stood: where its place can be read again, moved is only what stands
  // there.
  bool moved = false;
  IgnoreError([&] {
    occurrence.SetTransformation(place);
    moved = true;
  });
  if (moved) IgnoreError([&] { moved = MatricesEqual(place, occurrence.Transformation()); });
  return moved;
}

bool cls_AI::ReadDesignator(IAiOccurrence* occurrence, QString& refDes) {
  bool read = false;
  if (occurrence)
    IgnoreError([&] {
      refDes = AttrValue(occurrence->AttributeSets(), QStringLiteral("RefDes"));
      read = true;
    });
  return read;
}

QString cls_AI::OccurrenceName(IAiOccurrence* occurrence, int number) {
  QString name;
  if (occurrence) IgnoreError([&] { name = occurrence->Name(); });
  return name.isEmpty() ? UnreadComponentName(number) : name;
}
