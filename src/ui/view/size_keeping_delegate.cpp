#include "ui/view/size_keeping_delegate.h"

#include <QIcon>
#include <QModelIndex>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// A role's value as the styled delegate takes it: set and not null.
bool Given(const QVariant& v) { return v.isValid() && !v.isNull(); }

enum CellFlag {
  kDisplay = 1,
  kFont = 2,
  kAlignment = 4,
  kCheck = 8,
  kDecoration = 16,
  kCheckStateShift = 5,  // two bits of the check state
};

// Past this many different cells the sizes kept are forgotten: a list shows a few thousand rows.
constexpr qsizetype kMostSizesKept = 200000;
constexpr size_t kMostViews = 4;

}  // namespace

size_t qHash(const SizeKeepingDelegate::CellKey& key, size_t seed) {
  return qHashMulti(seed, key.text, key.font, key.decoration.width(), key.decoration.height(),
                    key.flags, key.alignment);
}

bool SizeKeepingDelegate::ViewKey::operator==(const ViewKey& o) const {
  return widget == o.widget && style == o.style && features == o.features && state == o.state &&
         decorationSize == o.decorationSize && decorationPosition == o.decorationPosition &&
         displayAlignment == o.displayAlignment && textElideMode == o.textElideMode &&
         direction == o.direction && pixelRatio == o.pixelRatio && dpi == o.dpi && font == o.font &&
         locale == o.locale;
}

qsizetype SizeKeepingDelegate::KeptSizes() const {
  qsizetype n = 0;
  for (const Kept& k : kept_) n += k.sizes.size();
  return n;
}

bool SizeKeepingDelegate::KeyOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                                CellKey& key) const {
  if (Given(index.data(Qt::SizeHintRole))) return false;
  // Wrapped text takes its size from the cell's width.
  if (option.features & QStyleOptionViewItem::WrapText) return false;
  const QVariant display = index.data(Qt::DisplayRole);
  if (Given(display)) {
    if (display.userType() != QMetaType::QString) return false;
    key.text = display.toString();
    key.flags |= kDisplay;
  }
  const QVariant font = index.data(Qt::FontRole);
  if (Given(font)) {
    if (font.userType() != QMetaType::QFont) return false;
    key.font = font.value<QFont>();
    key.flags |= kFont;
  }
  const QVariant alignment = index.data(Qt::TextAlignmentRole);
  if (Given(alignment)) {
    key.alignment = alignment.toInt();
    key.flags |= kAlignment;
  }
  const QVariant check = index.data(Qt::CheckStateRole);
  if (Given(check)) key.flags |= kCheck | (check.toInt() & 3) << kCheckStateShift;
  const QVariant decoration = index.data(Qt::DecorationRole);
  if (Given(decoration)) {
    if (decoration.userType() != QMetaType::QIcon) return false;
    const QIcon icon = decoration.value<QIcon>();
    if (!icon.isNull()) {
      // The picture's size as the styled delegate takes it.
      const QIcon::Mode mode = !(option.state & QStyle::State_Enabled)   ? QIcon::Disabled
                               : (option.state & QStyle::State_Selected) ? QIcon::Selected
                                                                         : QIcon::Normal;
      const QIcon::State state = option.state & QStyle::State_Open ? QIcon::On : QIcon::Off;
      const QSize actual = icon.actualSize(option.decorationSize, mode, state);
      key.decoration = QSize(std::min(option.decorationSize.width(), actual.width()),
                             std::min(option.decorationSize.height(), actual.height()));
      key.flags |= kDecoration;
    }
  }
  return true;
}

QSize SizeKeepingDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  if (!keep_) return QStyledItemDelegate::sizeHint(option, index);
  CellKey key;
  if (!KeyOf(option, index, key)) return QStyledItemDelegate::sizeHint(option, index);
  ViewKey view;
  view.font = option.font;
  view.locale = option.locale;
  view.decorationSize = option.decorationSize;
  view.decorationPosition = option.decorationPosition;
  view.displayAlignment = static_cast<int>(option.displayAlignment);
  view.features = static_cast<int>(option.features);
  view.textElideMode = option.textElideMode;
  view.state = static_cast<int>(option.state);
  view.direction = option.direction;
  view.widget = option.widget;
  view.style = option.widget ? option.widget->style() : nullptr;
  view.pixelRatio = option.widget ? option.widget->devicePixelRatioF() : 1;
  view.dpi = option.widget ? option.widget->logicalDpiX() : 0;
  auto place =
      std::find_if(kept_.begin(), kept_.end(), [&view](const Kept& k) { return k.view == view; });
  if (place == kept_.end()) {
    // A view asks with one set of options, or a few (a column fitted, a row measured).
    if (kept_.size() >= kMostViews) kept_.erase(kept_.begin());
    kept_.push_back({view, {}});
    place = kept_.end() - 1;
  }
  QHash<CellKey, QSize>& sizes = place->sizes;
  if (sizes.size() >= kMostSizesKept) sizes.clear();
  auto kept = sizes.constFind(key);
  if (kept != sizes.constEnd()) return *kept;
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  sizes.insert(key, size);
  return size;
}
