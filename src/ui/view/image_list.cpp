#include "ui/view/image_list.h"

#include <QPainter>

#include "ui/view/program_glyphs.h"

ImageList::ImageList(const QStringList& keys, int size, Look look) : size_(size), look_(look) {
  for (const QString& k : keys) Add(k);
}

void ImageList::Add(const QString& key, const QPixmap& picture) {
  keys_.push_back(key);
  Source source = Source::Given;
  images_.push_back(picture.isNull() ? Draw(key, source) : picture);
  sources_.push_back(source);
}

QIcon ImageList::Icon(const QString& key) const {
  const qsizetype i = keys_.indexOf(key);
  return i < 0 ? QIcon() : QIcon(images_[i]);
}

QPixmap ImageList::Image(const QString& key) const {
  const qsizetype i = keys_.indexOf(key);
  return i < 0 ? QPixmap() : images_[i];
}

ImageList::Source ImageList::SourceOf(const QString& key) const {
  const qsizetype i = keys_.indexOf(key);
  return i < 0 ? Source::Badge : sources_[i];
}

namespace {

// The picture with every pixel's opacity scaled.
QPixmap Faded(const QPixmap& picture, double opacity) {
  QPixmap out(picture.size());
  out.setDevicePixelRatio(picture.devicePixelRatio());
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setOpacity(opacity);
  p.drawPixmap(0, 0, picture);
  return out;
}

// The picture in shades of grey, lighter than it was: how a disabled button shows it.
QPixmap Greyed(const QPixmap& picture) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = 110 + qGray(line[x]) * 120 / 255;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 3);
    }
  }
  return QPixmap::fromImage(image);
}

// The picture a little lighter: how a button under the mouse shows it.
QPixmap Lighter(const QPixmap& picture) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(line[x]).lighter(120);
      line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(line[x]));
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap ImageList::Draw(const QString& key, Source& source) const {
  // A check button's two images share the picture; "0" (released) is faded.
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
  QPixmap picture = ThemePicture(name, size_);
  source = Source::Theme;
  if (picture.isNull()) {
    picture = DrawGlyph(name, size_);
    source = Source::Glyph;
  }
  if (picture.isNull()) {
    source = Source::Badge;
    return Badge(name, pressed, released);
  }
  if (released) picture = Faded(picture, 0.55);
  if (look_ == Look::Hot) picture = Lighter(picture);
  if (look_ == Look::Disabled) picture = Greyed(picture);
  return picture;
}

QPixmap ImageList::Badge(const QString& name, bool pressed, bool released) const {
  QPixmap pm(size_, size_);
  pm.fill(Qt::transparent);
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
