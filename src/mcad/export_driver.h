#pragma once
// The export driver: the checks of the export dialog's execute command and the connection, and
// the export's steps in their fixed order on the link of the chosen MCAD system (the board and
// components as one part, or the board part and the assembly; the board drawing; the assembly
// drawing with attribute notes on its top and bottom views; the mounting views), polling the
// stop flag between the steps. The dialog fills an ExportChoices snapshot of what it shows; the
// driver reads the board, the load's switches and the settings of its context and hands that
// context to the link in every member's arguments.

#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "mcad/export_context.h"
#include "mcad/mcad_link.h"

// A combo box as the driver reads it: its text and whether it is visible and enabled.
struct ComboChoice {
  QString text;
  bool visible = true;
  bool enabled = true;
};

// Every value of the export dialog the driver reads. "On" means checked and enabled.
struct ExportChoices {
  // The first optAct option that is set ("0".."6" as 0..6); -1: none.
  int action = -1;
  // The MCAD option that is set (0 Autodesk Inventor, 1 CATIA, 2 SolidWorks); -1: none.
  int mcad = -1;
  // Check box i of the element grid is on.
  ElementFlags gridOn{};
  bool copperOneFileOn = false;   // chkCopperOneFile
  bool elemTopOneFileOn = false;  // chkElemOneFile(0)
  bool elemBotOneFileOn = false;  // chkElemOneFile(1)
  // cboClearance(7) top pours and cboClearance(8) bottom pours.
  ComboChoice clearanceTop, clearanceBot;
  // 3D attribute texts: chk3dAttrExec on and the list index of cb3DAttr.
  bool attr3DExecOn = false;
  int attr3DIndex = 0;
  // Drawing notes: list indices of cb2DOnlyAttr (action 5) and cbApplyAttr (assembly drawing);
  // chkAttrFromLayer checked and cb2DAttrFromLayer's index (0 Top, 1 Bottom).
  int attr2DOnlyIndex = 0;
  int applyAttrIndex = 0;
  bool attrFromLayerChecked = false;
  int attrFromLayerIndex = 0;
  // chkRefDesDel checked: the notes of the clipboard's designators are deleted (action 5).
  bool refDesDelChecked = false;
  // Font texts: cbo3DFontSizeMax, cbo3DFontSizeMin, cboAttrFontSize, and which of them are not
  // a height (red: not a positive number).
  QString fontSizeMax3D, fontSizeMin3D, attrFontSize;
  bool fontSizeMax3DInvalid = false;
  bool fontSizeMin3DInvalid = false;
  bool attrFontSizeInvalid = false;
  // Templates cboTmpl(0) part, (1) assembly, (2) board drawing, (4) assembly drawing.
  QString tmplPart, tmplAsse, tmplDrawPlate, tmplDrawAsse;
  // Drawings: chkCreateDrawPlate and chkCreateDrawAsse on, the scale texts ("2,5 : 1").
  bool drawPlateOn = false;
  bool drawAsseOn = false;
  QString drawPlateScale, drawAsseScale;
  // Sheet and mounting views: optOnActSheet set; chkCreateMV, chkReplaceMV,
  // chkOnlyMissingViews on; optReplaceAll, optReplaceSel set.
  bool onActiveSheet = false;
  bool createMVOn = false;
  bool replaceMVOn = false;
  bool onlyMissingViewsOn = false;
  bool replaceAll = false;
  bool replaceSel = false;
  bool excludeFromBOMChecked = false;  // chkExcludeFromBOM
  // txtPlateThick: the board thickness text (mm) and whether it is shown red.
  QString plateThick;
  bool plateThickInvalid = false;
  // The dialog's option fields.
  QString attrPosition3D;           // 3DAttrPosition
  double attrCoefficient3D = 0.5;   // 3DAttrCoefficient
  int attrColor3D = 0;              // 3DAttrColor
  QString attrPosition2D;           // 2DAttrPosition
  bool execAttrInSideView = false;  // ExecAttrInSideView
  bool fixComponents = false;       // FixComponents
  // The one thing the driver does to the dialog on a failure: focus the attribute font size and
  // select its whole text.
  std::function<void()> focusAttrFontSize;
};

// Captions of the actions' and systems' messages.
inline const QString kNothingToDo = QStringLiteral("Не выбрано что выполнить");
inline const QString kNoMcadChosen = QStringLiteral("Не выбрана MCAD программа");
inline const QString kNoBoardOutline = QStringLiteral("Линии контура печатной платы не доступны");
inline const QString kNoPlateThick = QStringLiteral("Не задана толщина печатной платы");
inline const QString kWhatToRun = QStringLiteral("Что выполняем?");
inline const QString kNoMcadSelected = QStringLiteral("Не выбрана MCAD-программа");
inline const QString kNoFontSize = QStringLiteral("Не задана высота шрифта");
// The 3D texts' heights: the box "Max" or "Min" of the page "3D-атрибуты" holds no height.
inline const QString kNo3DFontSizeMax = QStringLiteral("Не задана высота 3D-атрибутов (Max)");
inline const QString kNo3DFontSizeMin = QStringLiteral("Не задана высота 3D-атрибутов (Min)");
// A new assembly with components but no element of the board part: the components would have
// nothing to stand on, and the job would make nothing.
inline const QString kNoBoardForAssembly = QStringLiteral(
    "Новая сборка не будет создана. Компоненты устанавливаются на деталь печатной платы, а для "
    "нее не выбран ни один элемент.\r\r"
    "Отметьте основание печатной платы на странице «Плата печатная» или выберите действие "
    "«Добавить компоненты в активную сборку».");

// The execute command's refusal of a board outline that crosses itself at the point (mm).
QString SelfCrossingOutlineText(QPointF at);

class ExportDriver {
 public:
  // The program's export: its board, settings and state (ProgramExportContext()).
  explicit ExportDriver(const ExportChoices& choices)
      : ExportDriver(choices, ProgramExportContext()) {}
  ExportDriver(const ExportChoices& choices, const ExportContext& context)
      : c_(choices), x_(context) {}

  // The execute command: the checks in order (the first failing one is shown and ends it; a red
  // height of the 3D texts is refused after the board thickness, a new assembly of components
  // without any element of its board part after the rest, and after it a board outline that
  // crosses itself where the job grows the substrate or a mask),
  // "Подключение к <system>..." in the dialog's status bar, the connection. Connected: the
  // shared ElemChecked(3..16) follow the grid and the result is true (the dialog hides);
  // otherwise false and the dialog stays open. The status bar is cleared at the end.
  bool cmdExecute(StatusSink* sbExec);
  // The export, run by the job window with its two status labels.
  void Execute(StatusLabel* lblStatus1, StatusLabel* lblStatus2);

  // Element flags and colour texts for one creating call; true when any element is set.
  bool BuildElemSelection(bool withComponents, ElementFlags& bElemExtr,
                          ElementColors& sArrColor) const;
  // Cut-out clearance (mm) of cboClearance(7) or (8); 0 when that combo is neither visible nor
  // enabled.
  double ClearanceValue(int index) const;
  // At least one element 1..14 is on, loaded and set to grow in a part file of its own.
  bool CombinedBoard() const;
  // A new assembly is asked with its component rows or their 3D texts on, but no element of the
  // board part is chosen: no board part would be made, and so no assembly either.
  bool ComponentsWithoutBoardPart() const;
  // The chosen action runs at least one step: a drawing, notes, mounting views, or an element
  // row it grows that the grid shows on and the board has.
  bool RunsAnyStep() const;
  // The chosen action grows a part and the grid has the substrate or a solder mask on (loaded):
  // both are grown from the board outline.
  bool GrowsBoardOutline() const;

  void CallCreateMonolith(IMcadLink& link, bool bCPCB, bool bActiveMonolit);
  std::optional<McadDocumentRef> CallCreatePlate(IMcadLink& link, bool bCPCB);
  void CallCreateUpdateAssembly(IMcadLink& link, bool bCPCB);
  void ApplyAttrToDrawView(double dSignSide, int lNumbView);

 private:
  // The selection and the nine arguments after it; true when any element is selected.
  bool FillBoardElements(bool withComponents, bool bCPCB, BoardElementArgs& a) const;
  int AttrAdd3D() const { return c_.attr3DExecOn ? c_.attr3DIndex : -1; }
  // The message of a 3D text height the job would read and that is no height; empty when none.
  QString Red3DTextHeight() const;
  IMcadLink* Link() const { return McadLink(c_.mcad); }
  // The steps of the chosen action on the link.
  void RunSteps(IMcadLink& link);
  // Whether the board part (or, with `assembly`, the assembly) the link holds may be drawn: a
  // job of the session that made one on this link made it for the loaded board and ran to its
  // end. Otherwise the drawing is refused, said as a failed step, and the export stops.
  bool HoldsBoardDocumentToDraw(bool assembly) const;

  const ExportChoices& c_;
  const ExportContext& x_;
  StatusLabel* lbl1_ = nullptr;
  StatusLabel* lbl2_ = nullptr;
  // Copied at the start of Execute.
  QString fontMax_, fontMin_, fontAttr_;
  int attrChoice_ = 0;
};

// The scale of a drawing scale text: the number before ":" ("2,5 : 1" gives 2.5).
double DrawingScale(const QString& text);
// The MCAD system's name as its option shows it without "&".
QString McadSystemName(int mcadIndex);
