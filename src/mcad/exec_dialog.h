#pragma once
// What the export dialog decides without a window: its state (loading guards, option copies),
// the counters of what the loaded board holds per element row, the row states of an action, the
// thickness texts, the placement halves, the one-file counts, the tab icon keys, the MCAD and
// action texts, and the windows outside the dialog it drives (the host) and the layer-thickness
// dialog it opens. The form frmExec wires its controls to these.

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "mcad/export_options.h"
#include "model/board_model.h"
#include "shell/element_layers.h"
#include "shell/load_state.h"
#include "shell/settings.h"

// System colours as the controls keep them (the 0x80000000 range names a system colour by
// index); any other value is red + 256 × green + 65536 × blue.
namespace ExecColor {
inline constexpr quint32 White = 0xFFFFFF;
inline constexpr quint32 Window = 0x80000005;
inline constexpr quint32 WindowText = 0x80000008;
inline constexpr quint32 ButtonFace = 0x8000000F;
inline constexpr quint32 GrayText = 0x80000011;
inline constexpr quint32 Red = 0xFF;
}  // namespace ExecColor

// The dialog's own state: the two guards and the option copies of the settings store.
struct ExecDialogState {
  // True from the start of the load to its last step: no handler stores anything meanwhile.
  bool DialogLoading = false;
  // True while the element grid itself changes the one-file boxes.
  bool OneFileUpdating = false;
  ExecOptions options;
  // The template of each row (0 part .. 4 assembly drawing) for the chosen MCAD system, as the
  // row remembers it; the export takes these.
  std::array<QString, 5> TemplatePaths;
};

// ---- what the board holds ----

// Counts over a model array: every record counts in the total, the checked ones in the checked
// count; empty slots are passed over. True when the checked count is above 0.
bool EntityIsExist(const EntityArray& items, int& nCheckedCount, int& nTotalCount);
bool CompsIsExist(const ComponentArray& items, int& nCheckedCount, int& nTotalCount);
// Polygons count themselves and, when drawn with a line width, every entity of their contour.
bool PolysIsExist(const PolygonArray& items, int& nCheckedCount, int& nTotalCount);
// Components count in the total; the checked count holds those whose silkscreen has a checked
// entity.
bool CompSilkIsExist(const ComponentArray& items, int& nCheckedCount, int& nTotalCount);
// Rows of a checked-holes table; 0 when its first row has no diameter.
int CheckedHoleRows(const HoleTable& checked);

// One element row as EnablePlateAndComps sets it.
struct ElemRowState {
  bool enabled = false;
  int checked = 0;
  int total = 0;
};
// The count label: the checked count, followed by "/" and the total when the total is above 0.
QString ElemCountCaption(int checked, int total);
// The rows of every element (15 and 16 included) for an action that grows only components,
// only attributes, only mounting views, or (all false) the board itself.
std::array<ElemRowState, kElementCount> PlateAndCompsRows(const BoardModel& board, bool bOnlyComps,
                                                          bool bOnlyAttr, bool bOnlyMView);

// ---- thicknesses ----

struct ThicknessTexts {
  QString caption;
  QString toolTip;
};
// The board's thickness button: the mm text followed by " мм", twice.
ThicknessTexts BoardThicknessTexts(const QString& mmText);
// Element 1..19: the caption in micrometres and the tooltip in mm (1 mm or more) or µm; hole
// rows 17..19 name the plating.
ThicknessTexts LayerThicknessTexts(int element, const QString& mmText);
// The copper buttons 1..10 (captions, enabled states) show one thickness: every enabled one has
// the caption of the first enabled one (also true when none is enabled).
bool CopperEqualThick(const std::array<QString, kElementCount>& captions,
                      const std::array<bool, kElementCount>& enabled);

// ---- placement of an element (1..16) ----

struct ExtrudePlacement {
  QString value;       // "1" own file, "0" on the board base part
  bool atTop = false;  // the row's colour box and thickness button at the label's upper edge
  QString toolTip;     // what a click on the other half would do
};
// While loading: the stored value shown. Otherwise a click at height y in a label of height h:
// the half next to the substrate bar means the base part, the far half a file of its own (the
// middle counts as the lower half).
ExtrudePlacement PlaceElement(int element, const QString& stored, bool loading, double y, double h);

// Rows 1..14 that are loaded, chosen (the load's switches), on and placed in a file of their own
// (the settings' ElemExtrudePlace; copper rows 1..10 left out when the copper goes in one
// component), by side.
struct OneFileCounts {
  int top = 0;
  int bot = 0;
};
OneFileCounts CountOneFileRows(const LoadState& load, const SettingsMirror& settings,
                               const std::array<bool, kElementCount>& rowOn, bool copperOne);

// ---- tab icons ----

// "Plate" followed by "Sub", "Top", "Bot" for the board rows that are on.
QString PlateTabKey(const std::array<bool, kElementCount>& rowOn);
QString CompsTabKey(bool topOn, bool botOn);
QString AttrsTabKey(bool attrsOn);

// ---- MCAD system and action ----

// Option captions "Autodesk &Inventor", "&CATIA", "Solid&Works"; empty for another index.
QString McadOptionCaption(int mcadIndex);
QString WithoutAmpersands(QString text);
// "Выполнить " and the system's name.
QString ExecCaption(int mcadIndex);
// "&Шаблоны " and the system's name.
QString TemplatesTabCaption(int mcadIndex);
// "LastMCADTemplate" followed by the MCAD index and the template row.
QString TemplateKey(int mcadIndex, int row);
// Actions 1, 5 and 6 are offered only for Autodesk Inventor and SolidWorks.
bool ActionOfferedFor(int action, bool inventorOrSolidWorks);

struct ActionInfo {
  QStringList lines;  // the caption's lines
  QString toolTip;
};
const std::array<ActionInfo, 7>& Actions();
QString ActionCaption(int action);  // lines joined by line breaks

// The window's main tab (1 "&Модели", 2 "&Чертежи") an action opens, and the models tab (2
// "Компоненты") it opens as well; 0 leaves that tab as it is.
struct ActionTabs {
  int execTab = 1;
  int modelsTab = 0;
};
ActionTabs TabsOfAction(int action);

// The 21 clearance items 0.00 .. 1.00 mm in steps of 0.05 with the locale's decimal sign, and the
// index of a stored text (0 when no item has that text).
QStringList ClearanceItems();
int ClearanceIndex(const QString& stored);

// ---- windows outside the dialog ----

// The windows the export dialog drives: the main window's MCAD menus, tool tips, thickness box
// and models command, the library window's rescan and the load dialog's element colours.
class ExecHost {
 public:
  virtual ~ExecHost() = default;
  // frmMain.mnuEditMCAD(index) enabled.
  virtual void SetEditMcadEnabled(int index, bool enabled) = 0;
  // frmMain.mnuMcadToEcad caption.
  virtual void SetMcadToEcadCaption(const QString& caption) = 0;
  // Tooltip of the main window's toolbar button by key ("tomcad", "toecad").
  virtual void SetToolButtonTip(const QString& key, const QString& tip) = 0;
  // frmMain.txtPlateThick takes the text and tooltip and its Enter handling runs.
  virtual void ApplyPlateThick(const QString& text, const QString& tip) = 0;
  // frmModels.cmdLibrUpdate_Click: the library rescanned for the chosen system.
  virtual void LibrUpdate() = 0;
  // frmLoad.ChangeElemLoad: the load dialog repaints its element colours.
  virtual void ChangeElemLoad() = 0;
  // frmMain.cmdModels_Click: the library window, centred, modal.
  virtual void ShowModels() = 0;
  // frmMain.CheckedComponentsCount: the checked components of the tree group (for example
  // "Top компоненты") and their designators grouped in ranges.
  virtual int CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes) = 0;
};

// A host that records every call as one line ("SetEditMcadEnabled(2, 1)"), for tests.
class RecordingExecHost : public ExecHost {
 public:
  void SetEditMcadEnabled(int index, bool enabled) override;
  void SetMcadToEcadCaption(const QString& caption) override;
  void SetToolButtonTip(const QString& key, const QString& tip) override;
  void ApplyPlateThick(const QString& text, const QString& tip) override;
  void LibrUpdate() override;
  void ChangeElemLoad() override;
  void ShowModels() override;
  // Answers from checkedComponents by group key (0 and no designators for another group);
  // not logged in calls.
  int CheckedComponentsCount(const QString& sLayerKey, QString& sStrRefDes) override;
  QStringList calls;
  QMap<QString, QPair<int, QString>> checkedComponents;
};

// The layer-thickness dialog as the thickness buttons open it: its settings section and key, the
// element, the text it starts with and its caption. left and top (twips, screen) are the middle
// of the button's top edge: the dialog's left is left - 0.3 × its width, its top is top - 0.7 ×
// its height. Shown modal; what it stores is its own.
struct ThicknessRequest {
  QString RegSect;
  QString RegKey;
  int ThickIndex = 0;
  QString txtThick;
  QString caption;
  double left = 0;
  double top = 0;
};
// Opens the layer-thickness dialog; until one is installed it opens nothing.
void OpenThicknessDialog(const ThicknessRequest& request);
// The program installs the dialog, tests a recorder; an empty function opens nothing again.
void InstallThicknessOpener(std::function<void(const ThicknessRequest&)> opener);
// Titles of the thickness dialog per element ("Толщина Top КПК"); empty for 15 and 16.
QString ThicknessDialogTitle(int element);

// Slider position 1..15 of a text-height coefficient: 1 for 1.5 and more down to 15 below 0.2.
int CoefToSliderPos(double coefficient);

// ---- enabling rules of the option groups ----

// What the chosen action, the MCAD system and the loaded board allow, group by group.
struct OptionGroupStates {
  bool partAction = false;         // actions 0, 1, 2: the board is grown
  bool onlyComps = false;          // actions 3, 4: only components
  bool compsAllowed = false;       // components loaded and the action is neither 5 nor 6
  bool placeOn = false;            // chkPlaceOn(0..1), lblCompPlaceOn, chkFix
  bool occuRef = false;            // cbOccuRef, lblOccuRef, chkExcludeFromBOM
  bool occuRefWhite = false;       // cbOccuRef's background white, else button face
  bool occuName = false;           // cbOccuName, lblOccuName (white when enabled)
  bool attrToFile = false;         // fraAttrToFile, cbAttrPnum, lblAttrPnum
  bool attrToFileSw = false;       // cbAttrUserValue, txtAttrUserName, lblOnlySW(0)
  bool attrs3D = false;            // the page "3D-атрибуты"
  bool createDrawing = false;      // fraCreateDrawing and its six controls
  bool onlyAttr = false;           // fraOnlyAttr and its four controls
  bool applyToDraw = false;        // fraApplyToDraw and its controls
  bool mountView = false;          // fraMountView and its controls
  bool drawHandlersAgain = false;  // the drawing boxes' handlers run once more
};
// action: 0..6 (-1 none); compsLoaded: ElemLoaded(15) or ElemLoaded(16).
OptionGroupStates OptionGroupsFor(int action, bool inventor, bool solidWorks, bool compsLoaded);

// One element row as frmExec.EnableThick shows it: the thickness button, and the colour box
// with the placement label ("shown").
struct ThickRowState {
  bool thickVisible = false;
  bool shown = false;
};
// rowOn: the row's box is on (checked and enabled) and its element loaded. The substrate and
// component-pad buttons stay for every action that grows the board or components; the
// components' colour boxes only for the board actions.
std::array<ThickRowState, kElementCount> ThickRowStates(
    bool bExtrudeOrAsse, bool bOnlyComps, const std::array<bool, kElementCount>& rowOn);
