#include "platform/qt/cad_top_view.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

namespace {

// Material left after the cuts: a shape and the heights between which it stands.
struct Solid {
  QPainterPath path;
  double bottom = 0;
  double top = 0;
  int color = -1;
  int group = 0;
};

QPainterPath PathOf(const TopViewArea& area) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const QVector<QPointF>& outline : area.outlines) {
    if (outline.size() < 3) continue;
    path.moveTo(outline.front());
    for (qsizetype i = 1; i < outline.size(); ++i) path.lineTo(outline[i]);
    path.closeSubpath();
  }
  // Simplified paths combine with the others by their filled area, holes included.
  return path.simplified();
}

// Material not coloured by its maker: green for the lowest, through yellow, to red for the
// highest height of the scene.
QColor HeightColor(double top, double lowest, double highest) {
  const double t = highest > lowest ? (top - lowest) / (highest - lowest) : 0;
  return QColor::fromHsvF(float((1 - t) / 3), 0.7f, 0.85f);
}

QColor ValueColor(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

struct PlacedText {
  TopViewText text;
  double top = 0;  // of its area
};

// Draws the lines of a text along its baseline, stretched to the baseline's length.
void DrawText(QPainter& painter, const QTransform& toImage, const TopViewText& t) {
  QString all = t.text;
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = all.split('\n');
  QFont font = painter.font();
  font.setPixelSize(100);
  const QFontMetricsF fm(font);
  double width = 0;
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  if (width <= 0 || t.height <= 0 || t.length <= 0 || fm.capHeight() <= 0) return;
  const double sy = t.height / fm.capHeight();
  const double sx = t.length / width;
  // Glyphs are drawn with y down: flipped into the model's y up, mirrored across the baseline
  // when the text is, turned along the baseline.
  QTransform local = toImage;
  local.translate(t.origin.x(), t.origin.y());
  local.rotateRadians(t.angle);
  if (t.mirrored) local.scale(1, -1);
  local.scale(sx, -sy);
  painter.save();
  painter.setTransform(local);
  painter.setFont(font);
  painter.setPen(t.color >= 0 ? ValueColor(t.color) : QColor(20, 20, 20));
  for (qsizetype i = 0; i < lines.size(); ++i)
    painter.drawText(QPointF(0, i * (t.height + t.lineSpacing) / sy), lines[i]);
  painter.restore();
}

}  // namespace

QImage RenderTopView(const TopViewScene& scene, QSize size) {
  QVector<Solid> solids;
  QVector<PlacedText> texts;
  for (const TopViewArea& area : scene.areas) {
    for (const TopViewText& t : area.texts) texts.push_back({t, std::max(area.bottom, area.top)});
    const QPainterPath path = PathOf(area);
    const double bottom = std::min(area.bottom, area.top);
    const double top = std::max(area.bottom, area.top);
    if (!area.cut) {
      // An area of texts alone adds no material.
      if (!path.isEmpty()) solids.push_back({path, bottom, top, area.color, area.group});
      continue;
    }
    // A cut takes its shape out of the material it passes through; what stands below or above
    // the cut's heights stays, so a pocket shows its floor.
    QVector<Solid> kept;
    for (const Solid& s : solids) {
      if (s.group != area.group || s.top <= bottom || s.bottom >= top || !s.path.intersects(path)) {
        kept.push_back(s);
        continue;
      }
      const QPainterPath outside = s.path.subtracted(path);
      const QPainterPath inside = s.path.intersected(path);
      if (!outside.isEmpty()) kept.push_back({outside, s.bottom, s.top, s.color, s.group});
      if (s.bottom < bottom) kept.push_back({inside, s.bottom, bottom, s.color, s.group});
      if (s.top > top) kept.push_back({inside, top, s.top, s.color, s.group});
    }
    solids = kept;
  }

  QImage image(size, QImage::Format_ARGB32);
  image.fill(QColor(250, 250, 250));
  QRectF box;
  double lowest = 0, highest = 0;
  for (qsizetype i = 0; i < solids.size(); ++i) {
    box = i == 0 ? solids[i].path.boundingRect() : box.united(solids[i].path.boundingRect());
    lowest = i == 0 ? solids[i].top : std::min(lowest, solids[i].top);
    highest = i == 0 ? solids[i].top : std::max(highest, solids[i].top);
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!scene.title.isEmpty()) painter.drawText(QPointF(8, 16), scene.title);
  if (box.isEmpty()) return image;

  const double margin = 24;
  const double scale = std::min((size.width() - 2 * margin) / box.width(),
                                (size.height() - 2 * margin - 16) / box.height());
  QTransform toImage;
  toImage.translate(size.width() / 2.0, (size.height() + 16) / 2.0);
  toImage.scale(scale, -scale);
  toImage.translate(-box.center().x(), -box.center().y());

  std::stable_sort(solids.begin(), solids.end(),
                   [](const Solid& a, const Solid& b) { return a.top < b.top; });
  std::stable_sort(texts.begin(), texts.end(),
                   [](const PlacedText& a, const PlacedText& b) { return a.top < b.top; });
  // A text shows over the material up to its own height; higher material covers it.
  qsizetype nextText = 0;
  for (const Solid& s : solids) {
    for (; nextText < texts.size() && texts[nextText].top < s.top - 1e-9; ++nextText)
      DrawText(painter, toImage, texts[nextText].text);
    // An own colour is shown as it is at the scene's highest top and darker below, so that a
    // pocket's floor stands apart from the face around it.
    const double depth = highest > lowest ? (highest - s.top) / (highest - lowest) : 0;
    const QColor fill = s.color >= 0 ? ValueColor(s.color).darker(100 + int(40 * depth))
                                     : HeightColor(s.top, lowest, highest);
    painter.setBrush(fill);
    painter.setPen(QPen(fill.darker(170), 1.2));
    painter.drawPath(toImage.map(s.path));
  }
  for (; nextText < texts.size(); ++nextText) DrawText(painter, toImage, texts[nextText].text);
  return image;
}

bool WriteTopViewPng(const TopViewScene& scene, const QString& path, QSize size) {
  return RenderTopView(scene, size).save(path, "PNG");
}

namespace {

QByteArray EncodedTopView(const TopViewScene& scene, QSize size, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !RenderTopView(scene, size).save(&buffer, format))
    return QByteArray();
  return bytes;
}

}  // namespace

QByteArray TopViewPngBytes(const TopViewScene& scene, QSize size) {
  return EncodedTopView(scene, size, "PNG");
}

QByteArray TopViewBmpBytes(const TopViewScene& scene, QSize size) {
  return EncodedTopView(scene, size, "BMP");
}
