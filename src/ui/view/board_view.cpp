#include "ui/view/board_view.h"

#include <QTimer>

#include "library/model_library.h"
#include "model/board_model.h"
#include "platform/program_state.h"
#include "ui/view/board_drawing.h"
#include "ui/view/element_tree.h"
#include "ui/view/element_tree_lookup.h"
#include "ui/view/picture_box.h"

namespace {

std::unique_ptr<BoardViewService>& Slot() {
  static std::unique_ptr<BoardViewService> service = [] {
    RegisterStateReset("BoardView()", [] { InstallBoardView(nullptr); });
    return std::make_unique<BoardViewService>();
  }();
  return service;
}

// What the drawing reads of the main window for one redraw; the view into the tree lives in
// `lookup` as long as the drawing needs it.
DrawingView DrawingOf(const MainView& view, std::unique_ptr<ElementTreeLookup>& lookup) {
  DrawingView drawing;
  for (int i = 0; i < 2; ++i)
    if (view.picPCB[i]) drawing.picPCB[i] = &view.picPCB[i]->Surface();
  drawing.mZoom = static_cast<float>(view.mZoom);
  drawing.mDeltaX = static_cast<float>(view.mDeltaX);
  drawing.mDeltaY = static_cast<float>(view.mDeltaY);
  drawing.mPanning = view.mPanning;
  drawing.MainLoading = view.MainLoading;
  drawing.options = BoardViewOptions::FromSettings();
  drawing.kept = view.kept.get();
  if (view.tree) {
    lookup = std::make_unique<ElementTreeLookup>(*view.tree);
    drawing.tree = lookup.get();
    drawing.lvComps = lookup.get();
  }
  // The branch of the node last clicked in the tree is highlighted.
  if (view.mClickedNode) drawing.selectedNodeKey = ElementTree::NodeKey(view.mClickedNode);
  return drawing;
}

}  // namespace

void BoardViewService::FillingTree(MainView& view, bool checkMarks) {
  if (view.tree) view.tree->FillingTree(checkMarks);
}

void BoardViewService::CountCheckedElements(MainView& view, const QString& nodeKey) {
  if (view.tree) view.tree->CountCheckedElements(nodeKey);
}

// The offsets are 0 for every caller.
void BoardViewService::DrawPCB(MainView& view, double, double) {
  if (!view.kept) view.kept = std::make_shared<KeptBoard>();
  std::unique_ptr<ElementTreeLookup> lookup;
  ::DrawPCB(DrawingOf(view, lookup), Board());
  for (PictureBox* pic : view.picPCB)
    if (pic) pic->update();
  // The tree nodes a redraw of the highlight asks for are found while the window waits for the
  // user, not at the first click; the view's window owns its tree as long as the view.
  if (view.tree && view.tvPCB)
    QTimer::singleShot(0, view.kept->Life(), [&view] {
      std::unique_ptr<ElementTreeLookup> ahead;
      BoardPainter(DrawingOf(view, ahead)).FindNodesAhead(Board());
    });
}

void BoardViewService::DrawHighlight(MainView& view) {
  std::unique_ptr<ElementTreeLookup> lookup;
  // Nothing kept (nothing drawn yet, or a drawing of other means): drawn whole.
  if (!view.kept || !BoardPainter(DrawingOf(view, lookup)).DrawHighlight(Board())) {
    DrawPCB(view, 0, 0);
    return;
  }
  for (PictureBox* pic : view.picPCB)
    if (pic) pic->update();
}

void BoardViewService::DrawComp(MainView& view, const ComponentArray& items, int i, bool bTop) {
  ModelLibrary& library = Library();
  IDrawingSurface* top = library.picComp(0);
  IDrawingSurface* bottom = library.picComp(1);
  if (!top || !bottom) return;
  std::unique_ptr<ElementTreeLookup> lookup;
  ::DrawComp(DrawingOf(view, lookup), items, i, bTop, *top, *bottom, library.Window());
  library.ShowComponentPictures();
}

BoardViewService& BoardView() { return *Slot(); }

void InstallBoardView(std::unique_ptr<BoardViewService> service) {
  Slot() = service ? std::move(service) : std::make_unique<BoardViewService>();
}
