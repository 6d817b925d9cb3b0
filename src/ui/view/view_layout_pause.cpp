#include "ui/view/view_layout_pause.h"

#include <QModelIndex>
#include <QVariant>

namespace {

// How many pauses are open on a view: only the outermost one acts.
const char* const kPauses = "velmoraLayoutPauses";

}  // namespace

ViewLayoutPause::ViewLayoutPause(QTreeView* view) : view_(view) {
  if (!view) return;
  const int open = view->property(kPauses).toInt();
  view->setProperty(kPauses, open + 1);
  outer_ = open == 0;
  if (!outer_) return;
  QHeaderView* header = view->header();
  for (int i = 0; i < header->count(); ++i) {
    if (header->sectionResizeMode(i) != QHeaderView::ResizeToContents) continue;
    sized_ << i;
    header->setSectionResizeMode(i, QHeaderView::Interactive);
  }
  // Expanding nothing, this leaves the view one layout of its rows to do later (when it is next
  // painted or asked where a row stands), so that a node expanded or collapsed meanwhile only
  // notes its state instead of laying out the rows below it anew.
  view->expandRecursively(QModelIndex(), 0);
}

ViewLayoutPause::~ViewLayoutPause() {
  if (!view_) return;
  view_->setProperty(kPauses, view_->property(kPauses).toInt() - 1);
  if (!outer_) return;
  for (int i : sized_) view_->header()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
}
