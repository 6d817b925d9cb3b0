#pragma once
// What the element tree, the component lists and the board drawing work on: the main window's
// widgets and view state, handed over by the window (the code here never includes the window).
// The window reaches the tree filler, the check counter and the drawing through BoardView(),
// so that tests can put a recorder in its place.

#include <QString>
#include <array>
#include <memory>

#include "model/component_pcb.h"

class ElementTree;
class ImageList;
class KeptBoard;
class PictureBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

struct MainView {
  // The element tree, the element class selector, the component list and the loaded list.
  QTreeWidget* tvPCB = nullptr;
  QComboBox* icbPCB = nullptr;
  QTreeWidget* lvComps = nullptr;
  QTreeWidget* lvLoaded = nullptr;
  // Loaded, mounted and unmounted component counts beside the loaded list.
  QLineEdit* txtLoaded = nullptr;
  QLineEdit* txtMounted = nullptr;
  QLineEdit* txtUnmounted = nullptr;
  // The element tree built over the widgets above, and the icons of the list headers and tabs.
  ElementTree* tree = nullptr;
  const ImageList* ilComps = nullptr;
  // The board pictures: 0 top, 1 bottom.
  std::array<PictureBox*, 2> picPCB{};

  // Zoom factor (1: the board fills the picture by its limiting side) and pan offsets in twips.
  double mZoom = 1;
  double mDeltaX = 0;
  double mDeltaY = 0;
  // A pan is in progress: only the substrate and the holes are drawn.
  bool mPanning = false;
  // The node whose elements the drawing highlights, and the component node the attribute
  // editors act on; none after a load.
  QTreeWidgetItem* mClickedNode = nullptr;
  QTreeWidgetItem* mCompNode = nullptr;
  // Nodes of the element tree.
  int TreeNodeCount = 0;
  // True while the main window sets itself up: the drawing draws nothing.
  bool MainLoading = false;
  // What the last drawing of the pictures leaves for a redraw of the highlight alone.
  std::shared_ptr<KeptBoard> kept;
};

class BoardViewService {
 public:
  virtual ~BoardViewService() = default;
  // Rebuilds the element tree, the class selector and the lists from the board model; with the
  // flag every node is checked (printed components not).
  virtual void FillingTree(MainView& view, bool checkMarks);
  // Recounts the checked elements of every layer ("PCB": the whole tree).
  virtual void CountCheckedElements(MainView& view, const QString& nodeKey);
  // Redraws both board pictures from the board model, shifted by the offsets.
  virtual void DrawPCB(MainView& view, double addOffsetX, double addOffsetY);
  // The same after a change of the highlighted node (mClickedNode) alone: the board drawn
  // without it is not drawn again, only the layers from the first the highlight reaches. Any
  // other change since the last drawing is to be drawn with DrawPCB.
  virtual void DrawHighlight(MainView& view);
  // Draws item i of a component array, enlarged, into the model library window's top preview
  // (bTop) or its bottom one; nothing while the window has no previews.
  virtual void DrawComp(MainView& view, const ComponentArray& items, int i, bool bTop);
};

// The program's tree filler and drawing.
BoardViewService& BoardView();
// Replaces them (tests with a recorder); nullptr puts the program's own back.
void InstallBoardView(std::unique_ptr<BoardViewService> service);
