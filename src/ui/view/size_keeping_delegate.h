#pragma once
// A styled delegate that remembers the size it gave a cell by everything that size depends on:
// the cell's text, font, alignment, check box and picture size, and the view's options. Fitting
// a list's columns to their texts asks each column for up to a thousand rows, and each answer
// lays the text out anew; a list made again with the same rows (the component list after every
// class shown in the tree) then asks the very same questions. The size given is always the one
// the plain styled delegate gives: only an answer for equal inputs is reused.

#include <QFont>
#include <QHash>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <vector>

class QStyle;

class SizeKeepingDelegate : public QStyledItemDelegate {
 public:
  // keepSizes false: the plain styled delegate's sizes, nothing kept.
  SizeKeepingDelegate(QObject* parent, bool keepSizes)
      : QStyledItemDelegate(parent), keep_(keepSizes) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // How many sizes are kept (for tests).
  qsizetype KeptSizes() const;

  // What a cell's size depends on besides the view's options.
  struct CellKey {
    QString text;
    QFont font;
    QSize decoration;
    int flags = 0;  // which roles are set, the check state
    int alignment = 0;
    friend bool operator==(const CellKey& a, const CellKey& b) {
      return a.flags == b.flags && a.alignment == b.alignment && a.decoration == b.decoration &&
             a.text == b.text && a.font == b.font;
    }
  };

 private:
  // The view's options a size depends on: the sizes are kept apart for each of a few.
  struct ViewKey {
    QFont font;
    QLocale locale;
    QSize decorationSize;
    int decorationPosition = 0;
    int displayAlignment = 0;
    int features = 0;
    int textElideMode = 0;
    int state = 0;
    int direction = 0;
    const QWidget* widget = nullptr;
    const QStyle* style = nullptr;
    qreal pixelRatio = 1;
    int dpi = 0;
    bool operator==(const ViewKey& o) const;
  };
  // False when the cell holds what the key cannot tell apart (a size of its own, a picture
  // other than an icon, a value other than text): its size is then measured every time.
  bool KeyOf(const QStyleOptionViewItem& option, const QModelIndex& index, CellKey& key) const;

  struct Kept {
    ViewKey view;
    QHash<CellKey, QSize> sizes;
  };
  bool keep_;
  mutable std::vector<Kept> kept_;
};

size_t qHash(const SizeKeepingDelegate::CellKey& key, size_t seed = 0);
