#include "ui/view/program_glyphs.h"

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStandardPaths>
#include <functional>

namespace {

// Colours of the drawings, dark enough to stand on a light toolbar.
const QColor kBoard(60, 120, 60);      // the board's substrate
const QColor kCopperTop(200, 60, 30);  // copper of the top side
const QColor kCopperBot(40, 90, 200);  // copper of the bottom side
const QColor kMask(30, 150, 110);      // solder mask
const QColor kSilk(190, 150, 0);       // silkscreen
const QColor kBody(60, 70, 90);        // a component's body
const QColor kLine(50, 50, 50);        // outlines and text
const QColor kHole(40, 40, 40);        // drilled holes

// Keys with a picture of the icon theme.
const QHash<QString, QString>& ThemeNames() {
  static const QHash<QString, QString> names{
      {QStringLiteral("load"), QStringLiteral("document-open")},
      {QStringLiteral("exec"), QStringLiteral("system-run")},
      {QStringLiteral("save"), QStringLiteral("document-save")},
      {QStringLiteral("refresh"), QStringLiteral("view-refresh")},
      {QStringLiteral("setts"), QStringLiteral("configure")},
      {QStringLiteral("help"), QStringLiteral("help-about")},
      {QStringLiteral("ViewTexts"), QStringLiteral("insert-text")},
      {QStringLiteral("attr"), QStringLiteral("document-properties")},
  };
  return names;
}

void UseTheme() {
  static const bool chosen = [] {
    // Without a desktop (offscreen, a bare X server) Qt neither names a theme nor knows where
    // the themes are installed.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
      if (!paths.contains(dir)) paths << dir;
    QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QStringLiteral("hicolor"))
      QIcon::setThemeName(QStringLiteral("breeze"));
    else
      QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    return true;
  }();
  Q_UNUSED(chosen);
}

// The side strip of a layer picture: the board below a top layer, above a bottom one.
void BoardStrip(QPainter& p, bool top) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBoard);
  p.drawRect(top ? QRectF(0.5, 13, 15, 2.5) : QRectF(0.5, 0.5, 15, 2.5));
}

// The room left for the element above (top) or below (bottom) the strip.
QRectF Room(bool top) { return top ? QRectF(1, 0.5, 14, 11.5) : QRectF(1, 4, 14, 11.5); }

void Pads(QPainter& p, const QRectF& r, const QColor& c) {
  p.setPen(QPen(c.darker(140), 0.8));
  p.setBrush(c);
  const double w = 4.5, h = 7;
  const double y = r.center().y() - h / 2;
  p.drawRect(QRectF(r.left() + 1.5, y, w, h));
  p.drawRect(QRectF(r.right() - 1.5 - w, y, w, h));
}

void ViaPad(QPainter& p, const QRectF& r, const QColor& c) {
  const QPointF m = r.center();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(m, 5, 5);
  p.setBrush(Qt::white);
  p.drawEllipse(m, 2, 2);
}

void Wire(QPainter& p, const QRectF& r, const QColor& c) {
  p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPolygonF line;
  line << QPointF(r.left() + 1, r.bottom() - 1.5) << QPointF(r.left() + 6, r.bottom() - 1.5)
       << QPointF(r.right() - 5, r.top() + 2) << QPointF(r.right() - 0.5, r.top() + 2);
  p.drawPolyline(line);
}

void Pour(QPainter& p, const QRectF& r, const QColor& c) {
  // A filled area with a clearance cut around a pad.
  QPainterPath area;
  area.addRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  QPainterPath cut;
  cut.addEllipse(r.center() + QPointF(1.5, 0), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(area.subtracted(cut));
  p.drawEllipse(r.center() + QPointF(1.5, 0), 1.4, 1.4);
}

void Poly(QPainter& p, const QRectF& r, const QColor& c) {
  // A polygon: a five-sided outline with a cross hatch.
  QPolygonF shape;
  shape << QPointF(r.left() + 0.5, r.bottom() - 0.5) << QPointF(r.left() + 0.5, r.top() + 4)
        << QPointF(r.left() + 6, r.top() + 0.5) << QPointF(r.right() - 0.5, r.top() + 3)
        << QPointF(r.right() - 0.5, r.bottom() - 0.5);
  p.setPen(QPen(c, 1.3));
  QBrush hatch(c, Qt::DiagCrossPattern);
  p.setBrush(hatch);
  p.drawPolygon(shape);
}

void Mask(QPainter& p, const QRectF& r) {
  // The mask with a window opened over a pad.
  QPainterPath sheet;
  sheet.addRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  QPainterPath window;
  window.addRect(QRectF(r.center().x() - 3, r.center().y() - 2.5, 6, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(kMask);
  p.drawPath(sheet.subtracted(window));
  p.setBrush(kCopperTop.lighter(110));
  p.drawRect(QRectF(r.center().x() - 2, r.center().y() - 1.5, 4, 3));
}

void Silk(QPainter& p, const QRectF& r) {
  // The printed outline of a component with its first-pin mark.
  p.setPen(QPen(kSilk, 1.4));
  p.setBrush(Qt::NoBrush);
  const QRectF body = r.adjusted(1.5, 1.5, -1.5, -1.5);
  p.drawRect(body);
  p.setBrush(kSilk);
  p.setPen(Qt::NoPen);
  p.drawEllipse(body.topLeft() + QPointF(2.3, 2.3), 1.2, 1.2);
}

void Chip(QPainter& p, const QRectF& r, const QColor& body) {
  // A component body with its legs.
  const QRectF b = r.adjusted(3, 1.5, -3, -1.5);
  p.setPen(QPen(kLine, 1));
  for (int i = 0; i < 3; ++i) {
    const double y = b.top() + 2 + i * (b.height() - 4) / 2;
    p.drawLine(QPointF(r.left() + 0.5, y), QPointF(b.left(), y));
    p.drawLine(QPointF(b.right(), y), QPointF(r.right() - 0.5, y));
  }
  p.setBrush(body);
  p.setPen(QPen(body.darker(150), 0.8));
  p.drawRect(b);
}

void Hole(QPainter& p, double outer, double inner, const QColor& ring) {
  const QPointF m(8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(ring);
  p.drawEllipse(m, outer, outer);
  p.setBrush(Qt::white);
  p.drawEllipse(m, inner, inner);
  p.setPen(QPen(kHole, 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(m, inner, inner);
}

// A component as the board view draws it in one of its four ways.
void Pattern(QPainter& p, const QString& kind) {
  if (kind == QStringLiteral("Assy")) {
    // Assembly drawing: the body with its polarity bevel.
    QPolygonF outline;
    outline << QPointF(5.5, 3) << QPointF(13, 3) << QPointF(13, 13) << QPointF(3, 13)
            << QPointF(3, 5.5);
    p.setPen(QPen(kCopperBot, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    p.drawLine(QPointF(6, 8), QPointF(10, 8));
    p.drawLine(QPointF(8, 6), QPointF(8, 10));
  } else if (kind == QStringLiteral("Silk")) {
    Silk(p, QRectF(1.5, 1.5, 13, 13));
  } else if (kind == QStringLiteral("Contour")) {
    // Bounding rectangle: a dashed box around a round part.
    p.setPen(QPen(kLine, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kBody, 1.2));
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
  } else if (kind == QStringLiteral("Out")) {
    // The component's own outline, following its shape.
    QPolygonF outline;
    outline << QPointF(2, 5) << QPointF(6, 5) << QPointF(6, 2) << QPointF(10, 2) << QPointF(10, 5)
            << QPointF(14, 5) << QPointF(14, 14) << QPointF(2, 14);
    p.setPen(QPen(kMask.darker(130), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
  }
}

void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& c, int pixels) {
  QFont f;
  f.setPixelSize(pixels);
  f.setBold(true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

// A cube seen from above and aside: the 3D model of a component.
void Cube(QPainter& p, const QPointF& at, double s, const QColor& c) {
  const double h = s * 0.5;
  QPolygonF top, left, right;
  top << at + QPointF(s, 0) << at + QPointF(0, -h) << at + QPointF(s, -2 * h)
      << at + QPointF(2 * s, -h);
  left << at + QPointF(0, -h) << at + QPointF(s, 0) << at + QPointF(s, 2 * h) << at + QPointF(0, h);
  right << at + QPointF(s, 0) << at + QPointF(2 * s, -h) << at + QPointF(2 * s, h)
        << at + QPointF(s, 2 * h);
  p.setPen(QPen(c.darker(170), 0.8));
  p.setBrush(c.lighter(135));
  p.drawPolygon(top);
  p.setBrush(c);
  p.drawPolygon(left);
  p.setBrush(c.darker(125));
  p.drawPolygon(right);
}

// A small board seen flat, with a pad row.
void Board(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kBoard.darker(140), 0.8));
  p.setBrush(kBoard);
  p.drawRoundedRect(r, 1, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 190, 90));
  const double y = r.center().y() - 1;
  for (double x = r.left() + 2; x + 2 <= r.right() - 1; x += 3.5) p.drawRect(QRectF(x, y, 2, 2));
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(kLine, 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::max(1e-9, std::hypot((to - from).x(), (to - from).y()));
  const QPointF n(-d.y(), d.x());
  QPolygonF head;
  head << to + d * 1.0 << to - d * 3.0 + n * 2.6 << to - d * 3.0 - n * 2.6;
  p.setBrush(kLine);
  p.setPen(Qt::NoPen);
  p.drawPolygon(head);
}

// The view tab of one side: the board with that side's copper on it.
void Side(QPainter& p, const QRectF& r, bool top) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBoard);
  const double strip = r.height() * 0.3;
  p.drawRect(top ? QRectF(r.left(), r.bottom() - strip, r.width(), strip)
                 : QRectF(r.left(), r.top(), r.width(), strip));
  const QColor c = top ? kCopperTop : kCopperBot;
  p.setBrush(c);
  const double h = r.height() - strip - 1;
  const double y = top ? r.top() : r.top() + strip + 1;
  // The pads sit on the board: above it on the top side, under it on the bottom side.
  const double padTop = top ? y + h * 0.35 : y;
  p.drawRect(QRectF(r.left() + 1, padTop, r.width() * 0.3, h * 0.65));
  p.drawRect(QRectF(r.right() - 1 - r.width() * 0.3, padTop, r.width() * 0.3, h * 0.65));
}

void Bars(QPainter& p) {
  // Statistics: a bar chart.
  p.setPen(QPen(kLine, 1));
  p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
  p.setPen(Qt::NoPen);
  const QColor colours[3] = {kCopperBot, kCopperTop, kBoard};
  const double heights[3] = {6, 11, 8.5};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(colours[i]);
    p.drawRect(QRectF(2.5 + i * 4, 14 - heights[i], 3, heights[i]));
  }
}

void HeightMark(QPainter& p, bool total) {
  // A body on the board with the height measured beside it: above the board, or all of it.
  p.setPen(Qt::NoPen);
  p.setBrush(kBoard);
  p.drawRect(QRectF(0.5, 11, 15, 2.5));
  p.setBrush(kBody);
  p.drawRect(QRectF(2, 4, 7, 7));
  if (total) p.drawRect(QRectF(3.5, 13.5, 4, 2));
  p.setPen(QPen(kCopperTop, 1.2));
  const double from = total ? 15.5 : 11;
  p.drawLine(QPointF(12.5, 4), QPointF(12.5, from));
  p.drawLine(QPointF(10.5, 4), QPointF(14.5, 4));
  p.drawLine(QPointF(10.5, from - 0.3), QPointF(14.5, from - 0.3));
}

void Offset(QPainter& p) {
  // A body lifted off the board by a gap.
  p.setPen(Qt::NoPen);
  p.setBrush(kBoard);
  p.drawRect(QRectF(0.5, 12.5, 15, 2.5));
  p.setBrush(kBody);
  p.drawRect(QRectF(2, 3, 7, 6));
  p.setPen(QPen(kCopperTop, 1.2));
  p.drawLine(QPointF(12.5, 9), QPointF(12.5, 12.5));
  p.drawLine(QPointF(10.5, 9), QPointF(14.5, 9));
}

void Area(QPainter& p) {
  // A component's footprint, hatched.
  p.setPen(QPen(kBody, 1.2));
  p.setBrush(QBrush(kBody, Qt::BDiagPattern));
  p.drawRect(QRectF(2.5, 2.5, 11, 11));
}

void Weight(QPainter& p) {
  // A weight with its handle.
  QPainterPath body;
  body.moveTo(4, 6);
  body.lineTo(12, 6);
  body.lineTo(14.5, 14.5);
  body.lineTo(1.5, 14.5);
  body.closeSubpath();
  p.setPen(QPen(kLine, 0.8));
  p.setBrush(kBody);
  p.drawPath(body);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kLine, 1.4));
  p.drawEllipse(QPointF(8, 3.8), 2.2, 2.2);
}

using Painter = std::function<void(QPainter&)>;

const QHash<QString, Painter>& Glyphs() {
  static const QHash<QString, Painter> glyphs = [] {
    QHash<QString, Painter> g;
    // Board layers: the element over the board (top) or under it (bottom).
    for (bool top : {true, false}) {
      const QString side = top ? QStringLiteral("ViewTop") : QStringLiteral("ViewBot");
      const QColor copper = top ? kCopperTop : kCopperBot;
      auto layer = [top](std::function<void(QPainter&, const QRectF&)> element) {
        return [top, element](QPainter& p) {
          BoardStrip(p, top);
          element(p, Room(top));
        };
      };
      g.insert(side + QStringLiteral("CPad"),
               layer([copper](QPainter& p, const QRectF& r) { Pads(p, r, copper); }));
      g.insert(side + QStringLiteral("VPad"),
               layer([copper](QPainter& p, const QRectF& r) { ViaPad(p, r, copper); }));
      g.insert(side + QStringLiteral("Wire"),
               layer([copper](QPainter& p, const QRectF& r) { Wire(p, r, copper); }));
      g.insert(side + QStringLiteral("Pour"),
               layer([copper](QPainter& p, const QRectF& r) { Pour(p, r, copper); }));
      g.insert(side + QStringLiteral("Poly"),
               layer([copper](QPainter& p, const QRectF& r) { Poly(p, r, copper); }));
      g.insert(side + QStringLiteral("Mask"),
               layer([](QPainter& p, const QRectF& r) { Mask(p, r); }));
      g.insert(side + QStringLiteral("Silk"),
               layer([](QPainter& p, const QRectF& r) { Silk(p, r); }));
      g.insert(side + QStringLiteral("Comp"),
               layer([copper](QPainter& p, const QRectF& r) { Chip(p, r, copper.darker(130)); }));
    }
    // Holes: for component pins (plated, with copper), vias (small) and mounting (large).
    g.insert(QStringLiteral("ViewCHoles"), [](QPainter& p) { Hole(p, 6, 2.8, kCopperTop); });
    g.insert(QStringLiteral("ViewVHoles"), [](QPainter& p) { Hole(p, 4, 1.6, kMask); });
    g.insert(QStringLiteral("ViewMHoles"),
             [](QPainter& p) { Hole(p, 7.3, 4.6, QColor(150, 150, 150)); });
    // The four ways of drawing components, and the designators.
    for (const char* kind : {"Assy", "Silk", "Contour", "Out"}) {
      const QString k = QString::fromLatin1(kind);
      g.insert(QStringLiteral("ViewPatt") + k, [k](QPainter& p) { Pattern(p, k); });
    }
    g.insert(QStringLiteral("ViewRefDes"), [](QPainter& p) {
      p.setPen(QPen(kBody, 0.8, Qt::DotLine));
      p.drawRect(QRectF(0.5, 2.5, 15, 11));
      Text(p, QRectF(0, 0, 16, 16), QStringLiteral("R1"), kCopperBot.darker(120), 9);
    });
    g.insert(QStringLiteral("ViewTexts"),
             [](QPainter& p) { Text(p, QRectF(0, 0, 16, 16), QStringLiteral("Aa"), kLine, 10); });
    // Commands of the program's own.
    g.insert(QStringLiteral("models"),
             [](QPainter& p) { Cube(p, QPointF(1.5, 8), 6.3, QColor(120, 140, 190)); });
    g.insert(QStringLiteral("tomcad"), [](QPainter& p) {
      Board(p, QRectF(0.5, 10, 7, 5));
      Cube(p, QPointF(8.5, 5), 3.4, QColor(120, 140, 190));
      Arrow(p, QPointF(3, 8), QPointF(8, 3));
    });
    g.insert(QStringLiteral("toecad"), [](QPainter& p) {
      Cube(p, QPointF(0.5, 5), 3.4, QColor(120, 140, 190));
      Board(p, QRectF(8.5, 10, 7, 5));
      Arrow(p, QPointF(8, 3), QPointF(12.5, 8));
    });
    // View tabs: one side, or both side by side or one above the other.
    g.insert(QStringLiteral("Top"), [](QPainter& p) { Side(p, QRectF(1, 2, 14, 12), true); });
    g.insert(QStringLiteral("Bottom"), [](QPainter& p) { Side(p, QRectF(1, 2, 14, 12), false); });
    g.insert(QStringLiteral("TopBottomVer"), [](QPainter& p) {
      Side(p, QRectF(0.5, 3, 7, 10), true);
      Side(p, QRectF(8.5, 3, 7, 10), false);
    });
    g.insert(QStringLiteral("TopBottomHor"), [](QPainter& p) {
      Side(p, QRectF(2, 0.5, 12, 7), true);
      Side(p, QRectF(2, 8.5, 12, 7), false);
    });
    // Attribute tabs, statistics rows and list headers.
    g.insert(QStringLiteral("stat"), [](QPainter& p) { Bars(p); });
    g.insert(QStringLiteral("pcb"), [](QPainter& p) {
      Board(p, QRectF(1, 3, 14, 10));
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(3.5, 5.5), 1, 1);
      p.drawEllipse(QPointF(12.5, 10.5), 1, 1);
    });
    g.insert(QStringLiteral("attr0"), [](QPainter& p) {
      // A sheet of attributes, greyed: no component chosen.
      p.setPen(QPen(QColor(150, 150, 150), 1));
      p.setBrush(QColor(235, 235, 235));
      p.drawRect(QRectF(3.5, 1.5, 9, 13));
      for (double y = 4.5; y < 13; y += 2.5) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    });
    g.insert(QStringLiteral("model"),
             [](QPainter& p) { Cube(p, QPointF(1.5, 8), 6.3, QColor(120, 140, 190)); });
    g.insert(QStringLiteral("model0"),
             [](QPainter& p) { Cube(p, QPointF(1.5, 8), 6.3, QColor(170, 170, 170)); });
    g.insert(QStringLiteral("compscount"),
             [](QPainter& p) { Chip(p, QRectF(1, 2, 14, 12), kBody.lighter(130)); });
    g.insert(QStringLiteral("padscount"),
             [](QPainter& p) { Pads(p, QRectF(0.5, 1, 15, 14), kCopperTop); });
    g.insert(QStringLiteral("holescount"), [](QPainter& p) { Hole(p, 6, 3, kCopperTop); });
    g.insert(QStringLiteral("compsarea"), [](QPainter& p) { Area(p); });
    g.insert(QStringLiteral("area"), [](QPainter& p) { Area(p); });
    g.insert(QStringLiteral("compsmass"), [](QPainter& p) { Weight(p); });
    g.insert(QStringLiteral("mass"), [](QPainter& p) { Weight(p); });
    g.insert(QStringLiteral("compsmass0"), [](QPainter& p) {
      Weight(p);
      p.setPen(QPen(kCopperTop, 1.6));
      p.drawLine(QPointF(2, 14), QPointF(14, 2));
    });
    g.insert(QStringLiteral("height"), [](QPainter& p) { HeightMark(p, false); });
    g.insert(QStringLiteral("heightmax"), [](QPainter& p) { HeightMark(p, true); });
    g.insert(QStringLiteral("offset"), [](QPainter& p) { Offset(p); });
    return g;
  }();
  return glyphs;
}

// The export dialog's tab pictures: what the tab's page will build, in colour when it builds
// something, in grey when it builds nothing.
const QColor kOff(175, 175, 175);

void Strip(QPainter& p, const QRectF& r, const QColor& c, bool on) {
  p.setPen(on ? QPen(c.darker(140), 0.8) : QPen(kOff, 0.8));
  p.setBrush(on ? QBrush(c) : QBrush(Qt::NoBrush));
  p.drawRect(r);
}

// "Plate" followed by "Sub", "Top" and "Bot" for the parts of the board part that are built.
void PlateTab(QPainter& p, const QString& key) {
  Strip(p, QRectF(1.5, 1.5, 13, 3), kCopperTop, key.contains(QStringLiteral("Top")));
  Strip(p, QRectF(1.5, 5.5, 13, 5), kBoard, key.contains(QStringLiteral("Sub")));
  Strip(p, QRectF(1.5, 11.5, 13, 3), kCopperBot, key.contains(QStringLiteral("Bot")));
}

// "comps" (both sides), "compsTop", "compsBot" or "compsdis" (none).
void CompsTab(QPainter& p, const QString& key) {
  const bool top = key == QStringLiteral("comps") || key == QStringLiteral("compsTop");
  const bool bottom = key == QStringLiteral("comps") || key == QStringLiteral("compsBot");
  p.setPen(Qt::NoPen);
  p.setBrush(top || bottom ? kBoard : kOff);
  p.drawRect(QRectF(0.5, 6.5, 15, 3));
  Strip(p, QRectF(4, 1, 8, 5), kBody.lighter(140), top);
  Strip(p, QRectF(4, 10, 8, 5), kBody.lighter(140), bottom);
}

bool ExportTab(QPainter& p, const QString& key) {
  if (key.startsWith(QStringLiteral("Plate"))) {
    PlateTab(p, key);
  } else if (key.startsWith(QStringLiteral("comps"))) {
    CompsTab(p, key);
  } else if (key == QStringLiteral("attrs") || key == QStringLiteral("attrsdis")) {
    // Designators grown as 3D texts.
    const bool on = key == QStringLiteral("attrs");
    Strip(p, QRectF(1.5, 3.5, 13, 9), QColor(235, 240, 255), on);
    Text(p, QRectF(0, 0, 16, 16), QStringLiteral("R1"), on ? kCopperBot.darker(120) : kOff, 9);
  } else if (key == QStringLiteral("yesmodel") || key == QStringLiteral("nomodel")) {
    Cube(p, QPointF(1.5, 8), 6.3,
         key == QStringLiteral("yesmodel") ? QColor(120, 140, 190) : QColor(205, 205, 205));
  } else if (key == QStringLiteral("yesdraw") || key == QStringLiteral("nodraw")) {
    // A drawing sheet with its frame and a view on it.
    const bool on = key == QStringLiteral("yesdraw");
    p.setPen(QPen(on ? kLine : kOff, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(QPen(on ? kCopperBot : kOff, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 5, 5, 4));
    p.drawLine(QPointF(10.5, 11), QPointF(13, 11));
  } else {
    return false;
  }
  return true;
}

}  // namespace

QString ThemeIconName(const QString& key) { return ThemeNames().value(key); }

QPixmap ThemePicture(const QString& key, int size) {
  const QString name = ThemeIconName(key);
  if (name.isEmpty()) return QPixmap();
  UseTheme();
  if (!QIcon::hasThemeIcon(name)) return QPixmap();
  return QIcon::fromTheme(name).pixmap(size, size);
}

QPixmap DrawGlyph(const QString& key, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  const auto it = Glyphs().constFind(key);
  if (it != Glyphs().constEnd())
    (*it)(p);
  else if (!ExportTab(p, key))
    return QPixmap();
  return pixmap;
}
