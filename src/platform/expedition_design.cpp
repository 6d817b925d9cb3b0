#include "platform/expedition_design.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/document_text.h"
#include "platform/expedition.h"
#include "platform/file_write.h"
#include "platform/text_excerpt.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double ParseNumber(const QString& text, bool* ok = nullptr) {
  return QLocale::c().toDouble(text.trimmed(), ok);
}

QVector<double> ParseNumbers(const QString& text, int expected, const QString& what) {
  const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
  if (parts.size() != expected)
    throw ExpeditionError(
        QStringLiteral("%1: %2 numbers expected").arg(what).arg(expected).toStdString());
  QVector<double> v;
  for (const QString& p : parts) {
    bool ok = false;
    v.push_back(ParseNumber(p, &ok));
    if (!ok)
      throw ExpeditionError(
          QStringLiteral("%1: not a number: %2").arg(what, TextExcerpt(p)).toStdString());
  }
  return v;
}

// Directions 0, pi/2, pi, 3pi/2 that a counter-clockwise sweep from a to b passes.
void AddArcExtremes(double cx, double cy, double r, double a, double b, double& x1, double& y1,
                    double& x2, double& y2) {
  while (b <= a) b += kTwoPi;
  for (int k = 0; k < 8; ++k) {
    const double d = k * std::numbers::pi / 2;
    if (d > a && d < b) {
      const double x = cx + r * std::cos(d), y = cy + r * std::sin(d);
      x1 = std::min(x1, x), x2 = std::max(x2, x);
      y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
  }
}

void TurnPoint(double& px, double& py, double x, double y, double angle) {
  const double dx = px - x, dy = py - y;
  const double c = std::cos(angle), s = std::sin(angle);
  px = x + dx * c - dy * s;
  py = y + dx * s + dy * c;
}

bool NeedsQuotes(const QString& v) {
  if (v.isEmpty()) return true;
  for (const QChar c : v)
    if (c.isSpace() || c == u'"' || c == u'=' || c == u'\\') return true;
  return false;
}

QString Quoted(const QString& v) {
  if (!NeedsQuotes(v)) return v;
  QString out = QStringLiteral("\"");
  for (const QChar c : v) {
    if (c == u'\n') {
      out += QStringLiteral("\\n");
    } else if (c == u'\r') {
      out += QStringLiteral("\\r");
    } else {
      if (c == u'"' || c == u'\\') out += u'\\';
      out += c;
    }
  }
  return out + u'"';
}

// A quoted value as written between its quotes. A backslash that escapes nothing the writer
// escapes is a person's (a folder in a path): then the value is taken as it stands, as is a value
// written as a Windows path ("C:\Users\...").
QString Unquoted(const QString& raw) {
  if (!raw.contains(u'\\') || IsHandWrittenWindowsPath(raw)) return raw;
  QString out;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'\\') {
      out += raw[i];
      continue;
    }
    if (i + 1 >= raw.size()) return raw;
    const QChar c = raw[++i];
    if (c == u'"' || c == u'\\')
      out += c;
    else if (c == u'n')
      out += u'\n';
    else if (c == u'r')
      out += u'\r';
    else
      return raw;
  }
  return out;
}

}  // namespace

QString EpNumberText(double v) {
  if (v == 0) return QStringLiteral("0");
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// --- Geometry ---------------------------------------------------------------------------------

EpPointsArray EpGeometryData::Points() const {
  switch (shape) {
    case Shape::Points:
      return points;
    case Shape::Circle:
      return {{cx + r, cy, 0}, {cx, cy, r}, {cx + r, cy, 0}};
    case Shape::Rectangle:
      return {{minX, minY, 0}, {maxX, minY, 0}, {maxX, maxY, 0}, {minX, maxY, 0}, {minX, minY, 0}};
    default:
      return {};
  }
}

bool EpGeometryData::Extents(double& x1, double& y1, double& x2, double& y2) const {
  if (shape == Shape::Circle) {
    x1 = cx - r, y1 = cy - r, x2 = cx + r, y2 = cy + r;
    return true;
  }
  if (shape == Shape::Rectangle) {
    x1 = minX, y1 = minY, x2 = maxX, y2 = maxY;
    return true;
  }
  if (shape != Shape::Points || points.isEmpty()) return false;
  x1 = x2 = points[0].x;
  y1 = y2 = points[0].y;
  const int n = points.size();
  for (int i = 1; i < n; ++i) {
    const EpPoint& p = points[i];
    if (p.r != 0 && i + 1 < n) {
      const EpPoint& s = points[i - 1];
      const EpPoint& e = points[i + 1];
      const double r = std::abs(p.r);
      double a = std::atan2(s.y - p.y, s.x - p.x), b = std::atan2(e.y - p.y, e.x - p.x);
      if (s.x == e.x && s.y == e.y) {
        x1 = std::min(x1, p.x - r), x2 = std::max(x2, p.x + r);
        y1 = std::min(y1, p.y - r), y2 = std::max(y2, p.y + r);
      } else {
        if (p.r > 0) std::swap(a, b);  // clockwise from s to e: counter-clockwise from e to s
        if (a < 0) a += kTwoPi;
        if (b < 0) b += kTwoPi;
        AddArcExtremes(p.x, p.y, r, a, b, x1, y1, x2, y2);
      }
      continue;  // the centre is no point of the outline
    }
    x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
    y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
  }
  return true;
}

void EpGeometryData::Shift(double dx, double dy) {
  for (EpPoint& p : points) p.x += dx, p.y += dy;
  cx += dx, cy += dy;
  minX += dx, maxX += dx, minY += dy, maxY += dy;
}

void EpGeometryData::Turn(double x, double y, double angle) {
  if (shape == Shape::Rectangle) {
    const double quarter = angle / (std::numbers::pi / 2);
    if (std::abs(quarter - std::round(quarter)) > 1e-12) {
      points = Points();
      shape = Shape::Points;
    } else {
      double ax = minX, ay = minY, bx = maxX, by = maxY;
      TurnPoint(ax, ay, x, y, angle);
      TurnPoint(bx, by, x, y, angle);
      minX = std::min(ax, bx), maxX = std::max(ax, bx);
      minY = std::min(ay, by), maxY = std::max(ay, by);
      return;
    }
  }
  for (EpPoint& p : points) TurnPoint(p.x, p.y, x, y, angle);
  TurnPoint(cx, cy, x, y, angle);
}

// --- Items ------------------------------------------------------------------------------------

QString EpItem::Value(const QString& key) const {
  for (const auto& [k, v] : values)
    if (k == key) return v;
  return QString();
}

bool EpItem::Has(const QString& key) const {
  for (const auto& kv : values)
    if (kv.first == key) return true;
  return false;
}

double EpItem::Number(const QString& key) const { return ParseNumber(Value(key)); }

void EpItem::Set(const QString& key, const QString& value) {
  geometry_.reset();
  for (auto& kv : values)
    if (kv.first == key) {
      kv.second = value;
      return;
    }
  values.push_back({key, value});
}

void EpItem::SetNumber(const QString& key, double value) { Set(key, EpNumberText(value)); }

QVector<EpItemPtr> EpItem::Children(const QString& childType) const {
  QVector<EpItemPtr> out;
  for (const EpItemPtr& c : children)
    if (c->type == childType) out.push_back(c);
  return out;
}

bool EpItem::HasGeometry() const {
  return Has(QStringLiteral("points")) || Has(QStringLiteral("circle")) ||
         Has(QStringLiteral("rect")) || Has(QStringLiteral("other"));
}

const EpGeometryData& EpItem::Geometry() const {
  if (geometry_) return *geometry_;
  EpGeometryData g;
  g.width = Number(QStringLiteral("width"));
  if (Has(QStringLiteral("points"))) {
    g.shape = EpGeometryData::Shape::Points;
    for (const QString& p : Value(QStringLiteral("points")).split(u';', Qt::SkipEmptyParts)) {
      const QVector<double> v = ParseNumbers(p, 3, QStringLiteral("points"));
      g.points.push_back({v[0], v[1], v[2]});
    }
  } else if (Has(QStringLiteral("circle"))) {
    const QVector<double> v =
        ParseNumbers(Value(QStringLiteral("circle")), 3, QStringLiteral("circle"));
    g.shape = EpGeometryData::Shape::Circle;
    g.cx = v[0], g.cy = v[1], g.r = v[2];
  } else if (Has(QStringLiteral("rect"))) {
    const QVector<double> v =
        ParseNumbers(Value(QStringLiteral("rect")), 4, QStringLiteral("rect"));
    g.shape = EpGeometryData::Shape::Rectangle;
    g.minX = std::min(v[0], v[2]), g.maxX = std::max(v[0], v[2]);
    g.minY = std::min(v[1], v[3]), g.maxY = std::max(v[1], v[3]);
  } else if (Has(QStringLiteral("other"))) {
    g.shape = EpGeometryData::Shape::Other;
  }
  geometry_ = g;
  return *geometry_;
}

void EpItem::SetGeometry(const EpGeometryData& g) {
  for (const char* key : {"points", "circle", "rect", "other"})
    values.removeIf([&](const auto& kv) { return kv.first == QLatin1String(key); });
  switch (g.shape) {
    case EpGeometryData::Shape::Points: {
      QStringList pts;
      for (const EpPoint& p : g.points)
        pts.push_back(EpNumberText(p.x) + u' ' + EpNumberText(p.y) + u' ' + EpNumberText(p.r));
      Set(QStringLiteral("points"), pts.join(QStringLiteral("; ")));
      break;
    }
    case EpGeometryData::Shape::Circle:
      Set(QStringLiteral("circle"),
          EpNumberText(g.cx) + u' ' + EpNumberText(g.cy) + u' ' + EpNumberText(g.r));
      break;
    case EpGeometryData::Shape::Rectangle:
      Set(QStringLiteral("rect"), EpNumberText(g.minX) + u' ' + EpNumberText(g.minY) + u' ' +
                                      EpNumberText(g.maxX) + u' ' + EpNumberText(g.maxY));
      break;
    case EpGeometryData::Shape::Other:
      Set(QStringLiteral("other"), QString());
      break;
    case EpGeometryData::Shape::None:
      break;
  }
  geometry_ = g;
}

void ShiftEpItem(EpItem& item, double dx, double dy) {
  if (item.Has(QStringLiteral("x"))) item.SetNumber(QStringLiteral("x"), item.Number("x") + dx);
  if (item.Has(QStringLiteral("y"))) item.SetNumber(QStringLiteral("y"), item.Number("y") + dy);
  if (item.HasGeometry()) {
    EpGeometryData g = item.Geometry();
    g.Shift(dx, dy);
    item.SetGeometry(g);
  }
  for (const EpItemPtr& c : item.children) ShiftEpItem(*c, dx, dy);
}

void TurnEpItem(EpItem& item, double x, double y, double angle, double valueAngle) {
  for (const EpItemPtr& c : item.children) {
    EpItem& child = *c;
    if (child.Has(QStringLiteral("x")) && child.Has(QStringLiteral("y"))) {
      double px = child.Number(QStringLiteral("x")), py = child.Number(QStringLiteral("y"));
      TurnPoint(px, py, x, y, angle);
      child.SetNumber(QStringLiteral("x"), px);
      child.SetNumber(QStringLiteral("y"), py);
    }
    for (const char* key : {"angle", "rotation"})
      if (child.Has(QLatin1String(key)))
        child.SetNumber(QLatin1String(key), child.Number(QLatin1String(key)) + valueAngle);
    if (child.HasGeometry()) {
      EpGeometryData g = child.Geometry();
      g.Turn(x, y, angle);
      child.SetGeometry(g);
    }
    TurnEpItem(child, x, y, angle, valueAngle);
  }
}

// --- File -------------------------------------------------------------------------------------

namespace {

// Splits "type key=value key="quoted value"" into the type and the values.
EpItemPtr ParseLine(const QString& line, int lineNo) {
  auto item = std::make_shared<EpItem>();
  int i = 0;
  const int n = line.size();
  auto skipBlanks = [&] {
    while (i < n && line[i].isSpace()) ++i;
  };
  auto fail = [&](const char* what) {
    throw ExpeditionError(
        QStringLiteral("line %1: %2").arg(lineNo).arg(QLatin1String(what)).toStdString());
  };
  skipBlanks();
  while (i < n && !line[i].isSpace()) item->type += line[i++];
  if (item->type.isEmpty()) fail("item type expected");
  for (;;) {
    skipBlanks();
    if (i >= n) break;
    QString key;
    while (i < n && line[i] != u'=' && !line[i].isSpace()) key += line[i++];
    if (key.isEmpty() || i >= n || line[i] != u'=') fail("key=value expected");
    ++i;
    QString value;
    if (i < n && line[i] == u'"') {
      ++i;
      bool closed = false;
      QString raw;
      while (i < n) {
        if (line[i] == u'\\' && i + 1 < n) {
          raw += line[i];
          raw += line[i + 1];
          i += 2;
        } else if (line[i] == u'"') {
          ++i;
          closed = true;
          break;
        } else {
          raw += line[i++];
        }
      }
      if (!closed) fail("unclosed quote");
      value = Unquoted(raw);
    } else {
      while (i < n && !line[i].isSpace()) value += line[i++];
    }
    item->values.push_back({key, value});
  }
  return item;
}

void WriteItem(const EpItem& item, int depth, QString& out) {
  out += QString(depth * 2, u' ') + item.type;
  for (const auto& [k, v] : item.values) out += u' ' + k + u'=' + Quoted(v);
  out += u'\n';
  for (const EpItemPtr& c : item.children) WriteItem(*c, depth + 1, out);
}

}  // namespace

namespace {

// The values that hold numbers. A length or an angle must be finite and within reach of any unit
// conversion; a whole number must read as one.
const QSet<QString>& NumberKeys() {
  static const QSet<QString> keys{"x",      "y",     "rotation", "angle", "size",
                                  "height", "under", "diameter", "width"};
  return keys;
}
const QSet<QString>& WholeKeys() {
  static const QSet<QString> keys{"side", "kind", "layer", "halign", "valign", "flipped", "layers"};
  return keys;
}
constexpr double kLargestNumber = 1e9;

void CheckNumbers(const EpItem& item, int lineNo) {
  auto fail = [&](const QString& key, const QString& what) {
    throw ExpeditionError(
        QStringLiteral("line %1: %2 %3").arg(lineNo).arg(key, what).toStdString());
  };
  for (const auto& [key, value] : item.values) {
    bool ok = false;
    if (NumberKeys().contains(key)) {
      const double v = ParseNumber(value, &ok);
      if (!ok || !std::isfinite(v)) fail(key, QStringLiteral("is not a number"));
      if (std::abs(v) > kLargestNumber) fail(key, QStringLiteral("is out of range"));
    } else if (WholeKeys().contains(key)) {
      value.toInt(&ok);
      if (!ok) fail(key, QStringLiteral("is not a whole number"));
    }
  }
  if (!item.HasGeometry()) return;
  try {
    const EpGeometryData& g = item.Geometry();
    const double numbers[] = {g.cx, g.cy, g.r, g.minX, g.minY, g.maxX, g.maxY};
    bool finite = std::all_of(std::begin(numbers), std::end(numbers),
                              [](double v) { return std::abs(v) <= kLargestNumber; });
    for (const EpPoint& p : g.points)
      finite = finite && std::abs(p.x) <= kLargestNumber && std::abs(p.y) <= kLargestNumber &&
               std::abs(p.r) <= kLargestNumber;
    if (!finite) fail(QStringLiteral("geometry"), QStringLiteral("is out of range"));
    // A point with r <> 0 is the centre of an arc that ends at the point after it: a list that
    // ends on one has lost its arc, and the outline its closing piece.
    if (g.shape == EpGeometryData::Shape::Points && !g.points.isEmpty() && g.points.last().r != 0)
      fail(QStringLiteral("points"),
           QStringLiteral("end on the centre of an arc without its end point"));
  } catch (const ExpeditionError& e) {
    if (QString::fromUtf8(e.what()).startsWith(QStringLiteral("line "))) throw;
    throw ExpeditionError(QStringLiteral("line %1: %2").arg(lineNo).arg(e.what()).toStdString());
  }
}

// The items the server knows, each under the items it belongs to: a design's own items, a
// component's, and the holes and pads of the padstacks (pins, vias, mounting and tooling holes).
// An item anywhere else is one the server never asks for: what the file means by it is lost.
const QHash<QString, QSet<QString>>& ItemsUnder() {
  static const QHash<QString, QSet<QString>> under{
      {"design",
       {"board-outline", "cutout", "via", "trace", "area", "silk-outline", "text", "silk-text",
        "mounting-hole", "tooling-hole", "component"}},
      {"component", {"text", "placement", "assembly", "silkscreen", "pin", "via", "property"}},
      {"pin", {"hole", "pad"}},
      {"via", {"hole", "pad"}},
      {"mounting-hole", {"hole", "pad"}},
      {"tooling-hole", {"hole", "pad"}},
  };
  return under;
}

// Refuses an item the server does not know, one out of its place, a hole of negative diameter and
// a designator used twice: the server finds a component by its designator, so the second one
// could never be reached.
void CheckPlace(const EpItem& parent, const EpItem& item, int lineNo, QSet<QString>& designators) {
  const auto fail = [&](const QString& why) {
    throw ExpeditionError(QStringLiteral("line %1: %2").arg(lineNo).arg(why).toStdString());
  };
  bool known = false;
  for (const QSet<QString>& types : ItemsUnder()) known = known || types.contains(item.type);
  if (!known) fail(QStringLiteral("no such record: ") + TextExcerpt(item.type));
  if (!ItemsUnder().value(parent.type).contains(item.type)) {
    if (item.type == u"pad" || item.type == u"hole")
      fail(QStringLiteral("%1 outside a pin or via").arg(item.type));
    fail(QStringLiteral("%1 is no item of %2").arg(item.type, parent.type));
  }
  if (item.Has(QStringLiteral("diameter")) && item.Number(QStringLiteral("diameter")) < 0)
    fail(QStringLiteral("diameter is negative"));
  if (item.type != u"component") return;
  // Expedition places a component on the top or the bottom and names it: one on another side
  // would vanish from a load, one without a designator could not be found again.
  if (item.Has(QStringLiteral("side"))) {
    const int side = item.Value(QStringLiteral("side")).toInt();
    if (side != kEpSideTop && side != kEpSideBottom)
      fail(QStringLiteral("side %1 is neither top (%2) nor bottom (%3)")
               .arg(TextExcerpt(item.Value(QStringLiteral("side"))))
               .arg(kEpSideTop)
               .arg(kEpSideBottom));
  }
  const QString refDes = item.Value(QStringLiteral("refdes"));
  if (refDes.trimmed().isEmpty()) fail(QStringLiteral("component without refdes"));
  if (designators.contains(refDes))
    fail(QStringLiteral("designator %1 is used twice").arg(TextExcerpt(refDes)));
  designators.insert(refDes);
}

EpItemPtr ParseLines(const QVector<DocumentLine>& lines) {
  EpItemPtr root;
  QVector<EpItemPtr> stack;  // stack[d + 1] the last item of depth d, stack[0] the design
  QSet<QString> designators;
  for (const DocumentLine& line : lines) {
    int blanks = 0;
    while (blanks < line.text.size() && line.text[blanks] == u' ') ++blanks;
    const int depth = blanks / 2;
    EpItemPtr item = ParseLine(line.text, line.number);
    CheckNumbers(*item, line.number);
    if (!root) {
      if (depth != 0 || item->type != u"design")
        throw ExpeditionError(QStringLiteral("line %1: the file does not begin with a design line")
                                  .arg(line.number)
                                  .toStdString());
      root = item;
      stack = {root};
      continue;
    }
    // The design's own items stand at the left margin, theirs two blanks further in.
    if (depth >= stack.size())
      throw ExpeditionError(
          QStringLiteral("line %1: wrong indentation").arg(line.number).toStdString());
    stack.resize(depth + 1);
    CheckPlace(*stack[depth], *item, line.number, designators);
    stack[depth]->children.push_back(item);
    stack.push_back(item);
  }
  if (!root) throw ExpeditionError("empty design file");
  return root;
}

QStringList EpDesignLines(const EpItem& root) {
  QString out;
  WriteItem(root, 0, out);
  // The design line alone at the margin; its items too.
  QStringList lines = out.split(u'\n');
  lines.removeLast();  // after the last line end
  for (int i = 1; i < lines.size(); ++i) lines[i].remove(0, 2);
  return lines;
}

}  // namespace

EpItemPtr ParseEpDesign(const QString& text) {
  return ParseLines(SplitDocumentText(text.toUtf8()).records);
}

EpItemPtr ReadEpDesignFile(const QString& path, DocumentTextLayout* layout) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw ExpeditionError(QStringLiteral("cannot open %1").arg(path).toStdString());
  DocumentText text = SplitDocumentText(f.readAll());
  EpItemPtr root;
  try {
    root = ParseLines(text.records);
  } catch (const ExpeditionError& e) {
    throw ExpeditionError(
        (path + QStringLiteral(", ") + QString::fromUtf8(e.what())).toStdString());
  }
  if (layout) *layout = std::move(text.layout);
  return root;
}

QString EpDesignText(const EpItem& root) { return EpDesignLines(root).join(u'\n') + u'\n'; }

bool WriteEpDesignFile(const QString& path, const EpItem& root, const DocumentTextLayout& layout) {
  return static_cast<bool>(ReplaceFileContent(path, JoinDocumentText(layout, EpDesignLines(root))));
}
