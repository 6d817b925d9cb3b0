#pragma once
// The attribute editors of the main window below the window: board thickness and density,
// and for the remembered component or component-type node its height and total height, colour,
// mounting offset, area, mass and 3D model name. Each change is written into the source of the
// loaded board at once (the Altium file of the load's slot, the live P-CAD or Expedition design)
// as far as the source takes it, then mirrored into the board model, the component list, the
// statistics and the tree. The window implements AttributeEditorWindow; tests pass a recorder.
// What the editors change besides the window comes in an AttributeEditing: the window passes the
// program's (ProgramAttributeEditing).

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/board_model.h"
#include "shell/elements.h"

class BoardStatisticsSink;
class IDialogs;
class IEventPump;
class ILiveLink;
struct LoadState;
struct SettingsMirror;

// What the editors read and change: the board, the load state (the source the board came from,
// the plate density), the settings (the attribute names, the model search), the element
// thickness table, the link of a live design the board came from, and the event pump of the
// busy cursor (none: no cursor, no events). The Altium writes go to the file of the window's
// slot, and a live P-CAD design takes the plate density and thicknesses its link holds for the
// program (ILiveLink::UpdatePlateDensity): both are the program's, as the main window's board is.
struct AttributeEditing {
  BoardModel& board;
  LoadState& load;
  const SettingsMirror& settings;
  ThicknessTable& thickness;
  ILiveLink& live;
  IEventPump* events = nullptr;
};

// The program's: Board(), Load(), Settings(), Elements().ElemThickness, LiveLink() and the
// platform's event pump.
AttributeEditing ProgramAttributeEditing();

// A numeric box as the editors read and write it: its text and its colour (red: invalid).
struct EditorBox {
  QString text;
  bool red = false;
};

// The main window as the editors reach it. "The node" is the remembered component or
// component-type node (mCompNode).
class AttributeEditorWindow {
 public:
  virtual ~AttributeEditorWindow() = default;
  virtual bool HasNode() const = 0;
  virtual QString NodeText() const = 0;
  virtual QString NodeKey() const = 0;
  // Texts of the node's ancestors and its own, joined by "\".
  virtual QString NodeFullPath() const = 0;
  // The component's index in CompsTop or CompsBot; -1 when the node has none.
  virtual int NodeTag() const = 0;
  // A component-type node has children; a component node has none.
  virtual bool NodeHasChildren() const = 0;
  virtual QString NodeParentText() const = 0;
  // A component node's weight; for a type node, the weight of its component nodes but for those
  // whose text is in passedOver (components a write did not reach), which keep theirs.
  virtual void SetNodeBold(bool bold, const QStringList& passedOver) = 0;
  // Every tree node whose text is oldText gets newText.
  virtual void RenameNodes(const QString& oldText, const QString& newText) = 0;
  // Printed components' nodes unchecked and grey, every other node black.
  virtual void RemarkPrintedNodes() = 0;
  // GetTreeCheck over the array without the list's check boxes: the checked count.
  virtual int TreeCheck(const ComponentArray& components) = 0;
  // lvComps: the cell (a column of CompCol) of the row "Key_" & designator, and the row's text
  // colour.
  virtual void SetListCell(const QString& refDes, int column, const QString& text) = 0;
  virtual void SetListRowColor(const QString& refDes, int color) = 0;
  virtual BoardStatisticsSink& Statistics() = 0;
  // mnuFileSave and the toolbar button "save".
  virtual void EnableSave() = 0;
  virtual void DrawPCB() = 0;
  virtual void FocusTree() = 0;
  // The found-model label of the model page (lblFound(0)).
  virtual void SetFoundModelLabel(const QString& text) = 0;
  // tvPCB_NodeClick for the node again.
  virtual void NodeClickAgain() = 0;
  // The Altium file slot the board was loaded from.
  virtual int AltiumSlot() const = 0;
  // The component whose values the panel shows for the node (a type node's first component
  // node's); none: the editors take the first component of the type on the node's side.
  virtual const clsComponentPCB* PanelComponent(const BoardModel& board) const {
    (void)board;
    return nullptr;
  }
};

// The texts the attribute panel shows of a component: the heights and the offset with three
// decimals, the area (its AreaDef while it has none) and the mass with two, in the locale's
// decimal sign.
struct PanelTexts {
  QString height, total, offset, area, mass;
};
PanelTexts PanelTextsOf(const clsComponentPCB& c);

// A node of the model library window's component tree, for the marks of a model name.
class ModelTreeNode {
 public:
  virtual ~ModelTreeNode() = default;
  virtual ModelTreeNode* Parent() const = 0;
  virtual QList<ModelTreeNode*> Children() const = 0;
  virtual bool Bold() const = 0;
  virtual void SetBold(bool bold) = 0;
  virtual void SetForeColor(int color) = 0;
};

// The model library window as the model-name update reaches it.
class ModelLibraryWindowSink {
 public:
  virtual ~ModelLibraryWindowSink() = default;
  // The selected node of its component tree, or none.
  virtual ModelTreeNode* SelectedNode() = 0;
  // Shows the previews of the selected component for the model name.
  virtual void ShowPreviews(const QString& modelName) = 0;
  virtual void ClearFirstPreview() = 0;
  virtual void SetFoundModelLabel(const QString& text) = 0;
};

// The component type of a type node's text: from the first run of three blanks on, trimmed;
// nullopt when the text has no such run (a component node).
std::optional<QString> NodeComponentType(const QString& nodeText);
// Designators of all components of the type (exact), top side first, each side in array order;
// one empty element when none matches.
QStringList CompsOfType(const BoardModel& board, const QString& type);

// Enter in txtPlateThick and txtDens. A red box changes and writes nothing.
void ApplyPlateThickness(const AttributeEditing& e, EditorBox& box);
void ApplyPlateDensity(const AttributeEditing& e, EditorBox& box);

// Enter in txtHeight (inTotal false) or txtHeightTotal (true). Only a height whose text differs
// from what the boxes showed for the type (the panel's component) is written, from the text
// typed; the other keeps its value in the source and the board. After a write refused for any
// component both boxes show the heights the panel's component holds. A height that is no number
// of at least 0.0005 (zero with three decimals) is refused, as its box shows it red.
void ApplyComponentHeight(const AttributeEditing& e, AttributeEditorWindow& w, EditorBox& height,
                          EditorBox& total, bool inTotal);
// The colour dialog of lblColor, over the window of `owner`: the chosen colour when it differs
// from the current one.
std::optional<int> PickComponentColor(IDialogs& dialogs, int currentColor, QObject* owner);
// A colour's decimal text, or empty for the colour from height.
void ApplyComponentColor(const AttributeEditing& e, AttributeEditorWindow& w,
                         const QString& colorText);
// Enter in txtOffset. After a write of a type refused for some components the box shows the
// offset the panel's component holds.
void ApplyComponentOffset(const AttributeEditing& e, AttributeEditorWindow& w, EditorBox& box);
// The top of the side picture lblComp (hC its height) against the board picture lblPCB (top tP,
// height hP) for the node key and the offset box.
double OffsetPictureTop(const QString& nodeKey, const EditorBox& box, double hC, double hP,
                        double tP);

enum class AreaOrMass { Area, Mass };
// A key in txtArea or txtMass; acts on Enter (13) only. After a write refused for any component
// the box shows the value the panel's component holds.
void ApplyTypeAreaMass(const AttributeEditing& e, AttributeEditorWindow& w, int keyAscii,
                       EditorBox& box, AreaOrMass which);

// The model library window's apply: the model name into the source and the model.
void UpdateComponentModelName(const AttributeEditing& e, AttributeEditorWindow& w,
                              ModelLibraryWindowSink* models, const QString& sModelName, int Index);
// The model tree's marks for the selected node: bold with a model name; a type's children
// follow it; otherwise the parent is bold when any child is, and grey when not all are.
void MarkModelTreeNode(ModelTreeNode& node, bool bold);
