#include "ui/view/image_list.h"

#include <QPainter>

ImageList::ImageList(const QStringList& keys, int size, Look look) : size_(size), look_(look) {
  for (const QString& k : keys) Add(k);
}

void ImageList::Add(const QString& key, const QPixmap& picture) {
  keys_.push_back(key);
  images_.push_back(picture.isNull() ? Draw(key) : picture);
}

QIcon ImageList::Icon(const QString& key) const {
  const qsizetype i = keys_.indexOf(key);
  return i < 0 ? QIcon() : QIcon(images_[i]);
}

QPixmap ImageList::Image(const QString& key) const {
  const qsizetype i = keys_.indexOf(key);
  return i < 0 ? QPixmap() : images_[i];
}

QPixmap ImageList::Draw(const QString& key) const {
  QPixmap pm(size_, size_);
  pm.fill(Qt::transparent);
  // A check button's two images share the tile; "1" (pressed) is framed and darker.
  QString name = key;
  bool pressed = false;
  bool released = false;
  if (name.endsWith('1') && name.size() > 1 && name.startsWith(QStringLiteral("View"))) {
    pressed = true;
    name.chop(1);
  } else if (name.endsWith('0') && name.size() > 1 && name.startsWith(QStringLiteral("View"))) {
    released = true;
    name.chop(1);
  }
  const size_t hash = qHash(name);
  QColor tile = QColor::fromHsv(static_cast<int>(hash % 360), 150, pressed ? 170 : 215);
  if (look_ == Look::Hot) tile = tile.lighter(125);
  if (look_ == Look::Disabled) tile = QColor(190, 190, 190);
  if (released) tile.setAlpha(150);

  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pressed ? QPen(Qt::black, 1.5) : QPen(tile.darker(160), 1));
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(0.5, 0.5, size_ - 1, size_ - 1), 3, 3);
  // Initials: the capitals of the name after "View" (TopCPad -> TC), else its first letters.
  QString label;
  const QString bare = name.startsWith(QStringLiteral("View")) ? name.mid(4) : name;
  for (const QChar c : bare)
    if (c.isUpper() && label.size() < 2) label += c;
  if (label.isEmpty()) label = bare.left(2);
  QFont f;
  f.setPixelSize(size_ * 9 / 16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(look_ == Look::Disabled ? QColor(120, 120, 120) : Qt::white);
  p.drawText(QRect(0, 0, size_, size_), Qt::AlignCenter, label);
  return pm;
}
