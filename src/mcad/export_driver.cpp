#include "mcad/export_driver.h"

#include "mcad/open_namesakes.h"
#include "model/board_model.h"
#include "model/outline_crossing.h"
#include "model/pour_clearance.h"
#include "model/refdes_lists.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/element_layers.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/scope_exit.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

// Actions by their index of optAct.
constexpr int kNewMonolith = 0;
constexpr int kActiveMonolith = 1;
constexpr int kNewAssembly = 2;
constexpr int kReplaceInAssembly = 3;
constexpr int kAddToAssembly = 4;
constexpr int kNotesOnView = 5;

bool IsMonolith(int action) { return action == kNewMonolith || action == kActiveMonolith; }

// The loaded board as the board documents of the session's jobs are told apart by: its design
// file and its source.
QString LoadedDesign(const LoadState& load) {
  return load.SourceName + QLatin1Char('|') + QString(load.EcadFilePath).replace('\\', '/') +
         QLatin1Char('|') + load.EcadFileName;
}

// Drawing views of the drawing just made that carry the notes of each side.
constexpr int kTopView = 1;
constexpr int kBottomView = 3;

}  // namespace

QString SelfCrossingOutlineText(QPointF at) {
  const auto mm = [](double v) { return Format(Round(v, 3), QStringLiteral("0.###")); };
  return QStringLiteral("Контур печатной платы пересекает сам себя в точке X = ") + mm(at.x()) +
         QStringLiteral(" мм, Y = ") + mm(at.y()) +
         QStringLiteral(
             " мм. Основание печатной платы и маски по такому контуру не строятся.\r\r"
             "Исправьте контур в проекте платы или снимите отметки основания и масок "
             "на странице «Плата печатная».");
}

double DrawingScale(const QString& text) {
  return StrToDouble(text.section(QLatin1Char(':'), 0, 0).trimmed());
}

QString McadSystemName(int mcadIndex) {
  switch (mcadIndex) {
    case kMcadInventor:
      return QStringLiteral("Autodesk Inventor");
    case kMcadCatia:
      return QStringLiteral("CATIA");
    case kMcadSolidWorks:
      return QStringLiteral("SolidWorks");
    default:
      return QString();
  }
}

bool ExportDriver::cmdExecute(StatusSink* sbExec) {
  x_.app.bStopProcess = false;
  if (c_.action < 0) {
    MsgExclamation(kNothingToDo);
    return false;
  }
  const QString system = McadSystemName(c_.mcad);
  if (system.isEmpty()) {
    MsgExclamation(kNoMcadChosen);
    return false;
  }
  const EntityArray& outline = x_.board.BoardLAC;
  if (outline.empty() || !outline.front()) {
    MsgExclamation(kNoBoardOutline);
    return false;
  }
  if (c_.plateThickInvalid) {
    MsgExclamation(kNoPlateThick);
    return false;
  }
  if (const QString red = Red3DTextHeight(); !red.isEmpty()) {
    MsgExclamation(red);
    return false;
  }
  if (!RunsAnyStep()) {
    MsgExclamation(kWhatToRun);
    return false;
  }
  if (ComponentsWithoutBoardPart()) {
    MsgExclamation(kNoBoardForAssembly);
    return false;
  }
  // A loop that crosses itself bounds two lobes meeting in a point, which one MCAD program grows
  // whole, another as one lobe and a third refuses: no board of it is the board drawn.
  if (GrowsBoardOutline())
    if (const std::optional<QPointF> at = OutlineSelfCrossing(outline, x_.board.OutlineGap)) {
      MsgExclamation(SelfCrossingOutlineText(*at));
      return false;
    }

  if (sbExec) sbExec->SetText(QStringLiteral("Подключение к ") + system + QStringLiteral("..."));
  x_.platform.events->ProcessEvents();

  bool connected = false;
  if (IMcadLink* link = Link()) {
    // Actions on the active document only attach to a SolidWorks that already runs.
    const bool onlyLoaded = c_.mcad == kMcadSolidWorks &&
                            (c_.action == kActiveMonolith || c_.action == kReplaceInAssembly ||
                             c_.action == kAddToAssembly);
    connected = link->IsOpen(nullptr, onlyLoaded);
  } else {
    MsgExclamation(kNoMcadSelected);
  }
  if (connected)
    for (int i = 3; i <= 16; ++i) x_.load.ElemChecked[i] = c_.gridOn[i];
  if (sbExec) sbExec->SetText(QString());
  return connected;
}

QString ExportDriver::Red3DTextHeight() const {
  // Texts placed as the design's designators take the design's heights: the boxes are not read.
  if (!c_.attr3DExecOn || c_.attrPosition3D == QLatin1String("2")) return QString();
  if (c_.fontSizeMax3DInvalid) return kNo3DFontSizeMax;
  if (c_.fontSizeMin3DInvalid) return kNo3DFontSizeMin;
  return QString();
}

bool ExportDriver::RunsAnyStep() const {
  if (c_.drawAsseOn || c_.drawPlateOn || c_.action == kNotesOnView || c_.createMVOn ||
      c_.replaceMVOn)
    return true;
  // The rows as the grid shows them, and of those only what the action grows: a switch an earlier
  // export stored on a row the action leaves out runs nothing.
  const bool componentsOnly = c_.action == kReplaceInAssembly || c_.action == kAddToAssembly;
  for (int i = 0; i < kElementCount; ++i)
    if (c_.gridOn[i] && x_.load.ElemLoaded[i] &&
        (!componentsOnly || i == Elem::CompsTop || i == Elem::CompsBot))
      return true;
  // 3D texts stand on the components the job places: alone they grow nothing. A new assembly
  // asked for them is refused with the reason of its own (ComponentsWithoutBoardPart).
  return c_.attr3DExecOn && c_.action == kNewAssembly;
}

bool ExportDriver::GrowsBoardOutline() const {
  if (c_.action != kNewMonolith && c_.action != kActiveMonolith && c_.action != kNewAssembly)
    return false;
  for (int i : {Elem::Board, Elem::MasksTop, Elem::MasksBot})
    if (c_.gridOn[size_t(i)] && x_.load.ElemLoaded[size_t(i)]) return true;
  return false;
}

bool ExportDriver::BuildElemSelection(bool withComponents, ElementFlags& bElemExtr,
                                      ElementColors& sArrColor) const {
  bool any = false;
  for (int i = 0; i < kElementCount; ++i) {
    bool on = c_.gridOn[i];
    if (i == 15 || i == 16)
      on = on && withComponents && IsMonolith(c_.action);
    else if (i != 17)
      on = on && x_.load.ElemLoaded[i];
    bElemExtr[i] = on;
    sArrColor[i] = QString::number(x_.settings.ElemExtrudeColor[i]);
    any = any || on;
  }
  return any;
}

double ExportDriver::ClearanceValue(int index) const {
  const ComboChoice* combo = index == 7   ? &c_.clearanceTop
                             : index == 8 ? &c_.clearanceBot
                                          : nullptr;
  if (!combo || !(combo->visible || combo->enabled)) return 0;
  return StrToDouble(NumberFromText(combo->text));
}

bool ExportDriver::CombinedBoard() const {
  for (int i = 1; i <= 14; ++i)
    if (c_.gridOn[i] && x_.load.ElemLoaded[i] &&
        x_.settings.ElemExtrudePlace[i] == QLatin1String("1"))
      return true;
  return false;
}

bool ExportDriver::ComponentsWithoutBoardPart() const {
  if (c_.action != kNewAssembly) return false;
  // The components' 3D texts stand in the assembly as well: with no board part they too make
  // nothing.
  const bool components = (c_.gridOn[15] && x_.load.ElemLoaded[15]) ||
                          (c_.gridOn[16] && x_.load.ElemLoaded[16]) || c_.attr3DExecOn;
  ElementFlags plate{};
  ElementColors colors;
  return components && !BuildElemSelection(false, plate, colors);
}

bool ExportDriver::FillBoardElements(bool withComponents, bool bCPCB, BoardElementArgs& a) const {
  const bool any = BuildElemSelection(withComponents, a.bElemExtr, a.sArrColor);
  a.sTemplatePlate = c_.tmplPart;
  a.sTemplateAsse = c_.tmplAsse;
  a.bCPCB = bCPCB;
  a.bCopperOneFile = c_.copperOneFileOn;
  a.bElemTopOneFile = c_.elemTopOneFileOn;
  a.bElemBotOneFile = c_.elemBotOneFileOn;
  a.dTopClearance_mm = ClearanceValue(7);
  a.dBotClearance_mm = ClearanceValue(8);
  return any;
}

void ExportDriver::CallCreateMonolith(IMcadLink& link, bool bCPCB, bool bActiveMonolit) {
  MonolithArgs a;
  FillBoardElements(true, bCPCB, a);
  a.iAttrAdd = AttrAdd3D();
  a.s3DAttrPos = c_.attrPosition3D;
  a.s3DFontSizeMax = fontMax_;
  a.s3DFontSizeMin = fontMin_;
  a.d3DFontSizeCoef = c_.attrCoefficient3D;
  a.n3DAttrColor = c_.attrColor3D;
  a.bActiveMonolit = bActiveMonolit;
  a.lblStatus1 = lbl1_;
  a.lblStatus2 = lbl2_;
  a.context = &x_;
  link.CreateMonolith(a);
}

std::optional<McadDocumentRef> ExportDriver::CallCreatePlate(IMcadLink& link, bool bCPCB) {
  PlateArgs a;
  if (!FillBoardElements(false, bCPCB, a)) return std::nullopt;
  a.lblStatus1 = lbl1_;
  a.lblStatus2 = lbl2_;
  a.bCopyModels = x_.settings.CopyModels;
  a.bEmptyCompsPCB = x_.settings.ClearComponentsPCB;
  // The board part is made here only for a new assembly.
  a.bNewAssemblyFollows = true;
  a.context = &x_;
  const PourBoxesKept pourBoxes;
  return link.CreatePlate(a);
}

void ExportDriver::CallCreateUpdateAssembly(IMcadLink& link, bool bCPCB) {
  if (c_.action != kReplaceInAssembly && c_.action != kAddToAssembly) {
    std::optional<ExportState::MadeFor>& part = x_.state.BoardPartOf[size_t(c_.mcad)];
    part = ExportState::MadeFor{LoadedDesign(x_.load), false};
    if (!CallCreatePlate(link, bCPCB)) return;
    if (x_.IsStopProcess()) return;
    part->whole = true;
  }
  std::optional<ExportState::MadeFor>& assembly = x_.state.AssemblyOf[size_t(c_.mcad)];
  assembly = ExportState::MadeFor{LoadedDesign(x_.load), false};
  const ScopeExit whole([&] {
    if (!x_.app.bStopProcess) assembly->whole = true;
  });
  AssemblyArgs a;
  a.iAttrAdd = AttrAdd3D();
  a.s3DAttrPos = c_.attrPosition3D;
  a.sTemplatePart = c_.tmplPart;
  a.sTemplateAsse = c_.tmplAsse;
  a.dPlateThick_mm = x_.state.PlateThick;
  a.bFix = c_.fixComponents;
  a.sFontSizeMax = fontMax_;
  a.sFontSizeMin = fontMin_;
  a.dFontSizeCoef = c_.attrCoefficient3D;
  a.n3DAttrColor = c_.attrColor3D;
  a.bCopyModels = x_.settings.CopyModels;
  a.bCompsOnlyReplace = c_.action == kReplaceInAssembly;
  a.bCompsOnlyAdd = c_.action == kAddToAssembly;
  a.bCompsExcludeFromBOM = c_.excludeFromBOMChecked;
  a.lblStatus1 = lbl1_;
  a.lblStatus2 = lbl2_;
  a.context = &x_;
  link.CreateUpdateAssembly(a);
}

void ExportDriver::ApplyAttrToDrawView(double dSignSide, int lNumbView) {
  IMcadLink* link = Link();
  if (!link) return;
  AttrToDrawViewArgs a;
  a.dSignSide = dSignSide;
  a.arrComp = dSignSide > 0 ? &x_.board.CompsTop : &x_.board.CompsBot;
  a.iAttrAdd = attrChoice_;
  a.sAttrPos = c_.attrPosition2D;
  a.sFontSize = fontAttr_;
  a.bOnlyInSideView = c_.execAttrInSideView;
  a.lblStatus1 = lbl1_;
  a.lblStatus2 = lbl2_;
  a.lNumbView = lNumbView;
  a.context = &x_;
  link->AttrToDrawView(a);
}

void ExportDriver::Execute(StatusLabel* lblStatus1, StatusLabel* lblStatus2) {
  lbl1_ = lblStatus1;
  lbl2_ = lblStatus2;
  fontMax_ = c_.fontSizeMax3D;
  fontMin_ = c_.fontSizeMin3D;
  fontAttr_ = c_.attrFontSize;
  IMcadLink* link = Link();
  if (!link) return;
  // What the job brings into the MCAD program and leaves open is noted, so that a later new
  // assembly knows the documents it may close; what was open before it holds the names the job
  // saves.
  const QStringList before = link->OpenDocumentFiles();
  x_.state.OpenAtJobStart = before;
  {
    const ScopeExit jobEnds([this] { x_.state.OpenAtJobStart.reset(); });
    RunSteps(*link);
  }
  NoteDocumentsMade(x_.state, before, link->OpenDocumentFiles());
}

bool ExportDriver::HoldsBoardDocumentToDraw(bool assembly) const {
  // A job of the session that made one on this link must have made it for this board, to its
  // end; without one the link tells what it holds.
  const std::optional<ExportState::MadeFor>& made =
      (assembly ? x_.state.AssemblyOf : x_.state.BoardPartOf)[size_t(c_.mcad)];
  if (!made || (made->whole && made->design == LoadedDesign(x_.load))) return true;
  MsgFailure(assembly ? kNoAssemblyToDraw : kNoBoardPartToDraw);
  x_.RequestStop();
  return false;
}

void ExportDriver::RunSteps(IMcadLink& link) {
  if (c_.action == kNotesOnView) {
    attrChoice_ = c_.attr2DOnlyIndex;
    x_.state.ItemsLeft = x_.board.CheckedElemCount[15] + x_.board.CheckedElemCount[16];
    if (c_.attrFromLayerChecked) {
      if (c_.attrFromLayerIndex == 0)
        ApplyAttrToDrawView(1, -1);
      else if (c_.attrFromLayerIndex == 1)
        ApplyAttrToDrawView(-1, -1);
    } else if (c_.refDesDelChecked) {
      // The designators are read from the clipboard as the marking reads them.
      QString grouped;
      QStringList unreadable;
      const QStringList designators = ArrayRefDesFromClipboard(
          grouped, false, RefDesOfComponents(x_.board.CompsTop, x_.board.CompsBot), &unreadable);
      if (IsEmptyRefDesList(designators)) return;
      link.RefDesDelelte(designators, lbl1_, lbl2_);
      // The notes of entries that could not be read stay in the sketch: the job did not do all
      // it was asked.
      if (!unreadable.isEmpty()) MsgFailure(UnreadEntriesText(unreadable));
    }
    return;
  }

  if (c_.attrFontSizeInvalid && c_.drawAsseOn) {
    MsgExclamation(kNoFontSize);
    if (c_.focusAttrFontSize) c_.focusAttrFontSize();
    return;
  }
  x_.state.PlateThick = StrToDouble(c_.plateThick);
  // Outline ends are joined more tightly for the MCAD sketches than for the loads; P-CAD
  // outlines keep the load's gap.
  if (!x_.load.SourcePCAD) x_.board.OutlineGap = 0.001;

  const bool bCPCB = CombinedBoard();
  bool anyElement = false;
  for (int i = 0; i < kElementCount && !anyElement; ++i)
    anyElement = c_.gridOn[i] && x_.load.ElemLoaded[i];
  if (anyElement) {
    if (IsMonolith(c_.action)) {
      std::optional<ExportState::MadeFor>& part = x_.state.BoardPartOf[size_t(c_.mcad)];
      part = ExportState::MadeFor{LoadedDesign(x_.load), false};
      CallCreateMonolith(link, bCPCB, c_.action == kActiveMonolith);
      if (!x_.app.bStopProcess) part->whole = true;
    } else {
      CallCreateUpdateAssembly(link, bCPCB);
    }
    if (x_.IsStopProcess()) return;
  }

  if (c_.drawPlateOn) {
    if (!HoldsBoardDocumentToDraw(false)) return;
    link.CreateDrawingViews({DrawingScale(c_.drawPlateScale), true, bCPCB, false, c_.tmplDrawPlate,
                             QString(), lbl1_, lbl2_, &x_});
  }
  if (x_.IsStopProcess()) return;
  if (c_.drawAsseOn) {
    const double scale = DrawingScale(c_.drawAsseScale);
    attrChoice_ = c_.applyAttrIndex;
    // Everything in one part: its drawing is the board drawing.
    const bool onePart = IsMonolith(c_.action) && !bCPCB;
    if (!HoldsBoardDocumentToDraw(!onePart)) return;
    if (onePart)
      link.CreateDrawingViews(
          {scale, true, true, false, c_.tmplDrawPlate, QString(), lbl1_, lbl2_, &x_});
    else
      link.CreateDrawingViews(
          {scale, false, false, true, QString(), c_.tmplDrawAsse, lbl1_, lbl2_, &x_});
    if (x_.IsStopProcess()) return;
    ApplyAttrToDrawView(1, kTopView);
    if (x_.IsStopProcess()) return;
    ApplyAttrToDrawView(-1, kBottomView);
    if (x_.IsStopProcess()) return;
  }
  if (x_.IsStopProcess()) return;

  // SolidWorks and Autodesk Inventor insert mounting views; CATIA offers none.
  if (!link.OffersMountingViews()) return;
  if (c_.createMVOn) {
    link.InsertMountingViews({c_.onActiveSheet, c_.onlyMissingViewsOn, false, false,
                              x_.settings.CopyModels, lbl1_, lbl2_, &x_});
    x_.IsStopProcess();
  } else if (c_.replaceMVOn) {
    link.InsertMountingViews({c_.onActiveSheet, false, c_.replaceAll, c_.replaceSel,
                              x_.settings.CopyModels, lbl1_, lbl2_, &x_});
  }
}
