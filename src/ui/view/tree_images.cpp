#include "ui/view/tree_images.h"

#include <QPainter>
#include <QPixmap>

#include "model/element_tree_scheme.h"

namespace {

enum class Shape { Label, Box, Disc, Line, Arc, Ring, Frame, Text };

// 16 x 16 pictures: a shape in the colour of its kind, and for designator classes the letters.
QIcon Draw(Shape shape, QColor color, const QString& letters = QString()) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color.darker(150), 1.2));
  switch (shape) {
    case Shape::Label: {
      p.setBrush(color);
      p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
      QFont f = p.font();
      f.setPixelSize(letters.size() > 1 ? 7 : 9);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(0, 2, 16, 12), Qt::AlignCenter, letters);
      break;
    }
    case Shape::Box:
      p.setBrush(color);
      p.drawRect(QRectF(2.5, 4.5, 11, 7));
      break;
    case Shape::Disc:
      p.setBrush(color);
      p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      break;
    case Shape::Line:
      p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(2, 13), QPointF(14, 3));
      break;
    case Shape::Arc:
      p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(2, 2, 12, 12), 0, 180 * 16);
      break;
    case Shape::Ring:
      p.setPen(QPen(color, 2.5));
      p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      break;
    case Shape::Frame:
      p.setPen(QPen(color, 2));
      p.drawRect(QRectF(2, 2, 12, 12));
      break;
    case Shape::Text: {
      QFont f = p.font();
      f.setPixelSize(13);
      f.setBold(true);
      p.setFont(f);
      p.setPen(color);
      p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("T"));
      break;
    }
  }
  return QIcon(pixmap);
}

// A pad: round or square, drawn wide, tall or even, with a hole when it has one.
QIcon DrawPad(const QString& key) {
  const bool via = key.startsWith(u'V');
  const bool round = key.contains(QStringLiteral("Circ"));
  const bool hole = key.endsWith(QStringLiteral("Hole"));
  const QString rest = key.mid(8, key.size() - 8 - (hole ? 4 : 0));  // "H", "V" or ""
  QRectF r(2.5, 2.5, 11, 11);
  if (rest == QStringLiteral("H")) r = QRectF(1.5, 4.5, 13, 7);
  if (rest == QStringLiteral("V")) r = QRectF(4.5, 1.5, 7, 13);
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = via ? QColor(0, 140, 70) : QColor(200, 120, 0);
  p.setPen(QPen(color.darker(150), 1));
  p.setBrush(color);
  if (round)
    p.drawEllipse(r);
  else
    p.drawRect(r);
  if (hole) {
    p.setBrush(Qt::white);
    p.drawEllipse(r.center(), 2, 2);
  }
  return QIcon(pixmap);
}

}  // namespace

TreeImageList::TreeImageList() {
  for (const QString& k : ComponentIconKeys())
    icons_.insert(k, Draw(Shape::Label, QColor(40, 90, 170), k));
  icons_.insert(QStringLiteral("Empty"),
                Draw(Shape::Label, QColor(150, 150, 150), QStringLiteral("?")));
  icons_.insert(QStringLiteral("sorvek"), Draw(Shape::Box, QColor(0, 110, 0)));

  const QColor board(90, 140, 60), copper(200, 120, 0), via(0, 140, 70), wire(190, 60, 30),
      pour(210, 150, 40), poly(170, 90, 160), mask(60, 150, 160), silk(230, 200, 0),
      hole(60, 60, 60), top(40, 90, 170), bottom(120, 60, 140);
  const struct {
    const char* key;
    Shape shape;
    QColor color;
  } fixed[] = {
      {"BrdSubstrate", Shape::Box, board},  {"BrdSubstrateCirc", Shape::Disc, board},
      {"CPads", Shape::Box, copper},        {"VPads", Shape::Disc, via},
      {"Wire", Shape::Line, wire},          {"Pours", Shape::Box, pour},
      {"Polys", Shape::Box, poly},          {"Mask", Shape::Frame, mask},
      {"Silk", Shape::Frame, silk},         {"TopComp", Shape::Box, top},
      {"BotComp", Shape::Box, bottom},      {"PHoles", Shape::Ring, hole},
      {"VHoles", Shape::Ring, via},         {"MHoles", Shape::Ring, board},
      {"PHole", Shape::Ring, hole},         {"VHole", Shape::Ring, via},
      {"MHole", Shape::Ring, board},        {"BrdContour", Shape::Frame, board},
      {"BrdLine", Shape::Line, board},      {"BrdArc", Shape::Arc, board},
      {"BrdCirc", Shape::Ring, board},      {"BrdCutout", Shape::Frame, hole},
      {"BrdCutoutCirc", Shape::Ring, hole}, {"BrdCircCutout", Shape::Ring, hole},
      {"WireNet", Shape::Frame, wire},      {"WireLine", Shape::Line, wire},
      {"WireArc", Shape::Arc, wire},        {"WireCirc", Shape::Ring, wire},
      {"WireText", Shape::Text, wire},      {"WireTexts", Shape::Text, wire},
      {"Pour", Shape::Box, pour},           {"PourCut", Shape::Frame, pour},
      {"Poly", Shape::Box, poly},           {"PolyCut", Shape::Frame, poly},
      {"PolyLine", Shape::Line, poly},      {"PolyArc", Shape::Arc, poly},
      {"PolyCirc", Shape::Ring, poly},      {"MaskWind", Shape::Frame, mask},
      {"SilkLine", Shape::Line, silk},      {"SilkArc", Shape::Arc, silk},
      {"SilkCirc", Shape::Ring, silk},      {"SilkText", Shape::Text, silk},
      {"SilkTexts", Shape::Text, silk},     {"SilkFree", Shape::Frame, silk},
  };
  for (const auto& f : fixed) icons_.insert(QString::fromLatin1(f.key), Draw(f.shape, f.color));

  // Every key a pad can get, round pads of unequal sides and oblong via pads included.
  for (const char* kind : {"CPad", "VPad"})
    for (const char* form : {"Rect", "Circ"})
      for (const char* aspect : {"", "H", "V"})
        for (const char* hole : {"", "Hole"}) {
          const QString key = QString::fromLatin1(kind) + QString::fromLatin1(form) +
                              QString::fromLatin1(aspect) + QString::fromLatin1(hole);
          icons_.insert(key, DrawPad(key));
        }
}

const TreeImageList& imlPCB() {
  static const TreeImageList list;
  return list;
}
