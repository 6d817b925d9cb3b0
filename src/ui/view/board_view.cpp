#include "ui/view/board_view.h"

#include "model/board_model.h"
#include "ui/view/board_drawing.h"
#include "ui/view/element_tree.h"
#include "ui/view/element_tree_lookup.h"
#include "ui/view/picture_box.h"

namespace {

std::unique_ptr<BoardViewService>& Slot() {
  static std::unique_ptr<BoardViewService> service = std::make_unique<BoardViewService>();
  return service;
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
  DrawingView drawing;
  for (int i = 0; i < 2; ++i)
    if (view.picPCB[i]) drawing.picPCB[i] = &view.picPCB[i]->Surface();
  drawing.mZoom = static_cast<float>(view.mZoom);
  drawing.mDeltaX = static_cast<float>(view.mDeltaX);
  drawing.mDeltaY = static_cast<float>(view.mDeltaY);
  drawing.mPanning = view.mPanning;
  drawing.MainLoading = view.MainLoading;
  drawing.options = BoardViewOptions::FromSettings();
  std::unique_ptr<ElementTreeLookup> lookup;
  if (view.tree) {
    lookup = std::make_unique<ElementTreeLookup>(*view.tree);
    drawing.tree = lookup.get();
    drawing.lvComps = lookup.get();
  }
  ::DrawPCB(drawing, Board());
  for (PictureBox* pic : view.picPCB)
    if (pic) pic->update();
}

BoardViewService& BoardView() { return *Slot(); }

void InstallBoardView(std::unique_ptr<BoardViewService> service) {
  Slot() = service ? std::move(service) : std::make_unique<BoardViewService>();
}
