#pragma once
// A tree view left to lay itself out once, after many of its nodes have changed: while a pause is
// open, columns sized to their contents are not measured again after each change (the element
// tree's first column measures a thousand rows every time) and a node expanded or collapsed only
// notes its state; when the last pause on the view ends, the columns are sized and the rows laid
// out once.

#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QTreeView>

class ViewLayoutPause {
 public:
  explicit ViewLayoutPause(QTreeView* view);
  ~ViewLayoutPause();
  ViewLayoutPause(const ViewLayoutPause&) = delete;
  ViewLayoutPause& operator=(const ViewLayoutPause&) = delete;

 private:
  QPointer<QTreeView> view_;
  bool outer_ = false;
  // The sections sized to their contents, set to keep their width meanwhile.
  QList<int> sized_;
};
