#pragma once
// What a click on an element-tree node and the board pictures' mouse decide, apart from any
// widget: the side tab to turn to, the hidden layers to show, the panel branch, the colour of the
// total height, the pan offsets and the clamping of a dragged point.

#include <QList>
#include <QString>

// The tab of tsLayer to select for a node of that key while the view shows one side
// (currentTab "Top" or "Bottom"); empty when the tab stays. A two-side view never changes.
QString SideTabForNode(const QString& key, const QString& currentTab);

// The element layers (1..19) a node of that key shows, in the order they are switched on.
QList<int> LayersOfNodeKey(const QString& key);

// True for the nodes below a component group (component types and components), by the node's
// full path. Every such node takes the component branch, whatever its text.
bool IsComponentBranchNode(const QString& fullPath);

// The attribute frames follow the tab only for such nodes (the group nodes themselves excluded).
bool IsBelowComponentGroup(const QString& fullPath);

// The total height is shown red when it is 0 or below the height above the board.
bool TotalHeightIsRed(double height, double heightTotal);

// Keeps a dragged point within 1 % .. 99 % of the picture's width and height.
void ClampToPicture(double width, double height, double& x, double& y);

// The middle-button pan shared by both pictures. On the bottom picture the axis the drawing
// mirrors (X, or Y in layout "4") runs the other way.
struct PanState {
  double startX = 0;
  double startY = 0;
  // Anchors the drag at (x, y) on picture `index` (0 top, 1 bottom) with the current offsets.
  void Start(int index, const QString& layout, double x, double y, double deltaX, double deltaY);
  // The offsets for the pointer at (x, y), already clamped.
  void Move(int index, const QString& layout, double x, double y, double& deltaX,
            double& deltaY) const;
};

// The designator search of the find box: the first row text that is the typed text as a whole
// word at its start; -1 for none or for an empty (all-blank) text.
int FindDesignatorRow(const QList<QString>& rowTexts, const QString& typed);
