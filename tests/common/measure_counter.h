#pragma once
// Counts the cells a view measures for its layout and its columns sized to their contents,
// passing every call on to the view's own delegate, which it stands in for while it lives. A new
// delegate has the view lay its rows out anew: that is done at once, so that the view counted is
// one laid out as before.

#include <QAbstractItemView>
#include <QPointer>
#include <QStyledItemDelegate>

class MeasureCounter : public QStyledItemDelegate {
 public:
  explicit MeasureCounter(QAbstractItemView* view)
      : QStyledItemDelegate(view), view_(view), inner_(view->itemDelegate()) {
    view->setItemDelegate(this);
    view->doItemsLayout();
    measured = 0;
  }
  ~MeasureCounter() override {
    if (view_ && view_->itemDelegate() == this) view_->setItemDelegate(inner_);
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    ++measured;
    return inner_->sizeHint(o, i);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    inner_->paint(p, o, i);
  }
  bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o,
                   const QModelIndex& i) override {
    return inner_->editorEvent(e, m, o, i);
  }

  mutable long long measured = 0;

 private:
  QPointer<QAbstractItemView> view_;
  QAbstractItemDelegate* inner_;
};
