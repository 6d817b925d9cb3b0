#include "platform/expedition.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/automation_error.h"
#include "platform/platform.h"
#include "platform/standin_session.h"
#include "platform/text_excerpt.h"
#include "platform/window_table.h"

namespace {

QString Arg(double v) { return EpNumberText(v); }
QString Arg(int v) { return QString::number(v); }
QString Arg(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

[[noreturn]] void Refuse(const QString& what) { throw ExpeditionError(what.toStdString()); }

void Expect(bool ok, const QString& request) {
  if (!ok) Refuse(QStringLiteral("%1: wrong argument").arg(request));
}

// Millimetres per unit of the design's own unit.
double DesignUnitMm(const EpItem& root) {
  const QString u = root.Value(QStringLiteral("units")).toLower();
  if (u.isEmpty() || u == u"mm") return 1;
  if (u == u"mil") return 0.0254;
  if (u == u"inch") return 25.4;
  if (u == u"um") return 0.001;
  Refuse(QStringLiteral("unknown design unit %1").arg(TextExcerpt(u)));
}

template <class T>
EpCollection<T> Wrap(const std::shared_ptr<EpServerState>& server,
                     const std::shared_ptr<EpDocumentState>& doc, const QVector<EpItemPtr>& items,
                     const QString& name) {
  QVector<std::shared_ptr<T>> out;
  out.reserve(items.size());
  for (const EpItemPtr& i : items) out.push_back(std::make_shared<T>(server, doc, i, name));
  return EpCollection<T>(std::move(out), server);
}

QVector<EpItemPtr> WithValue(const QVector<EpItemPtr>& items, const QString& key, int value) {
  QVector<EpItemPtr> out;
  for (const EpItemPtr& i : items)
    if (i->Value(key).toInt() == value) out.push_back(i);
  return out;
}

bool IsSide(int side) { return side == kEpSideTop || side == kEpSideBottom; }

}  // namespace

// --- Common -----------------------------------------------------------------------------------

bool EpPlannedFailure(const EpServerState& server, const QString& object, const QString& request) {
  if (!server.planned) return false;
  try {
    return server.planned(object + u'.' + request);
  } catch (const AutomationError&) {
    // As a refused request reads in the program that made it.
    Refuse(QStringLiteral("Method '%1' of object '%2' failed").arg(request, object));
  }
}

bool EpObject::Log(const QString& request, const QStringList& args) const {
  if (!server_->running) Refuse(QStringLiteral("Expedition PCB is not running"));
  if (doc_ && doc_->closed) Refuse(QStringLiteral("The document is closed"));
  server_->journal.push_back(name_ + u'.' + request + u'(' + args.join(u',') + u')');
  return EpPlannedFailure(*server_, name_, request);
}

double EpObject::Length(double mm, int unit) const {
  if (unit == kEpUnitMm) return mm;
  if (unit == kEpUnitDesign) return mm / DesignUnitMm(*doc_->root);
  Refuse(QStringLiteral("unit code %1 not supported").arg(unit));
}

double EpObject::LengthIn(double value, int unit) const {
  if (unit == kEpUnitMm) return value;
  if (unit == kEpUnitDesign) return value * DesignUnitMm(*doc_->root);
  Refuse(QStringLiteral("unit code %1 not supported").arg(unit));
}

double EpObject::Angle(double rad, int code) {
  if (code != kEpAngleRad) Refuse(QStringLiteral("angle code %1 not supported").arg(code));
  return rad;
}

// --- Extents and geometry ---------------------------------------------------------------------

double EpExtents::Edge(int which, int unit, const char* request) const {
  if (Log(QLatin1String(request), {Arg(unit)})) return {};
  double e[4] = {0, 0, 0, 0};
  if (item_->type == u"pin" || item_->type == u"via") {
    bool any = false;
    for (const EpItemPtr& pad : item_->Children(QStringLiteral("pad"))) {
      double x1, y1, x2, y2;
      if (!pad->Geometry().Extents(x1, y1, x2, y2)) continue;
      if (!any) e[0] = x1, e[1] = y1, e[2] = x2, e[3] = y2;
      e[0] = std::min(e[0], x1), e[1] = std::min(e[1], y1);
      e[2] = std::max(e[2], x2), e[3] = std::max(e[3], y2);
      any = true;
    }
    if (!any) {
      e[0] = e[2] = item_->Number(QStringLiteral("x"));
      e[1] = e[3] = item_->Number(QStringLiteral("y"));
    }
  } else {
    item_->Geometry().Extents(e[0], e[1], e[2], e[3]);
  }
  return Length(e[which], unit);
}

double EpExtents::MinX(int unit) const { return Edge(0, unit, "MinX"); }
double EpExtents::MinY(int unit) const { return Edge(1, unit, "MinY"); }
double EpExtents::MaxX(int unit) const { return Edge(2, unit, "MaxX"); }
double EpExtents::MaxY(int unit) const { return Edge(3, unit, "MaxY"); }

EpPointsArray EpGeometry::PointsArray(int unit) const {
  if (Log(QStringLiteral("PointsArray"), {Arg(unit)})) return {};
  EpPointsArray pts = item_->Geometry().Points();
  for (EpPoint& p : pts) p = {Length(p.x, unit), Length(p.y, unit), Length(p.r, unit)};
  return pts;
}

double EpGeometry::LineWidth(int unit) const {
  if (Log(QStringLiteral("LineWidth"), {Arg(unit)})) return {};
  return Length(item_->Geometry().width, unit);
}

bool EpGeometry::IsCircle() const {
  if (Log(QStringLiteral("IsCircle"))) return {};
  return item_->Geometry().shape == EpGeometryData::Shape::Circle;
}

bool EpGeometry::IsRectangle() const {
  if (Log(QStringLiteral("IsRectangle"))) return {};
  return item_->Geometry().shape == EpGeometryData::Shape::Rectangle;
}

bool EpGeometry::IsPointList() const {
  if (Log(QStringLiteral("IsPointList"))) return {};
  const auto s = item_->Geometry().shape;
  return s == EpGeometryData::Shape::Points || s == EpGeometryData::Shape::Rectangle;
}

double EpGeometry::CircleX(int unit) const {
  if (Log(QStringLiteral("CircleX"), {Arg(unit)})) return {};
  return Length(item_->Geometry().cx, unit);
}
double EpGeometry::CircleY(int unit) const {
  if (Log(QStringLiteral("CircleY"), {Arg(unit)})) return {};
  return Length(item_->Geometry().cy, unit);
}
double EpGeometry::Radius(int unit) const {
  if (Log(QStringLiteral("Radius"), {Arg(unit)})) return {};
  return Length(item_->Geometry().r, unit);
}
double EpGeometry::RectMinX(int unit) const {
  if (Log(QStringLiteral("RectMinX"), {Arg(unit)})) return {};
  return Length(item_->Geometry().minX, unit);
}
double EpGeometry::RectMinY(int unit) const {
  if (Log(QStringLiteral("RectMinY"), {Arg(unit)})) return {};
  return Length(item_->Geometry().minY, unit);
}
double EpGeometry::RectMaxX(int unit) const {
  if (Log(QStringLiteral("RectMaxX"), {Arg(unit)})) return {};
  return Length(item_->Geometry().maxX, unit);
}
double EpGeometry::RectMaxY(int unit) const {
  if (Log(QStringLiteral("RectMaxY"), {Arg(unit)})) return {};
  return Length(item_->Geometry().maxY, unit);
}

// --- Outlines ---------------------------------------------------------------------------------

int EpOutline::Side() const {
  if (Log(QStringLiteral("Side"))) return {};
  return item_->Value(QStringLiteral("side")).toInt();
}

int EpOutline::Kind() const {
  if (Log(QStringLiteral("Kind"))) return {};
  return item_->Value(QStringLiteral("kind")).toInt();
}

QString EpOutline::NetName() const {
  if (Log(QStringLiteral("NetName"))) return {};
  return item_->Value(QStringLiteral("net"));
}

std::shared_ptr<EpGeometry> EpOutline::Geometry() const {
  if (Log(QStringLiteral("Geometry"))) return {};
  return std::make_shared<EpGeometry>(server_, doc_, item_, QStringLiteral("Geometry"));
}

std::shared_ptr<EpExtents> EpOutline::Extents() const {
  if (Log(QStringLiteral("Extents"))) return {};
  return std::make_shared<EpExtents>(server_, doc_, item_, QStringLiteral("Extents"));
}

double EpPlacementOutline::Height(int unit) const {
  if (Log(QStringLiteral("Height"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("height")), unit);
}

double EpPlacementOutline::UnderHeight(int unit) const {
  if (Log(QStringLiteral("UnderHeight"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("under")), unit);
}

void EpPlacementOutline::SetHeight(int unit, double value) {
  if (Log(QStringLiteral("SetHeight"), {Arg(unit), Arg(value)})) return;
  item_->SetNumber(QStringLiteral("height"), LengthIn(value, unit));
  Touch();
}

void EpPlacementOutline::SetUnderHeight(int unit, double value) {
  if (Log(QStringLiteral("SetUnderHeight"), {Arg(unit), Arg(value)})) return;
  item_->SetNumber(QStringLiteral("under"), LengthIn(value, unit));
  Touch();
}

// --- Pins, vias, holes, pads ------------------------------------------------------------------

QString EpNet::Name() const {
  if (Log(QStringLiteral("Name"))) return {};
  return item_->Value(QStringLiteral("net"));
}

double EpHole::Diameter(int unit) const {
  if (Log(QStringLiteral("Diameter"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("diameter")), unit);
}

double EpHole::Position(const QString& key, int unit) const {
  if (Log(key.toUpper(), {Arg(unit)})) return {};
  // Read as the file has it: a hole without a position of its own lies at its owner's, which
  // the design keeps (a move of the owner carries it).
  const EpItem& from = item_->Has(key) || !owner_ ? *item_ : *owner_;
  return Length(from.Number(key), unit);
}

double EpHole::X(int unit) const { return Position(QStringLiteral("x"), unit); }

double EpHole::Y(int unit) const { return Position(QStringLiteral("y"), unit); }

int EpPad::Layer() const {
  if (Log(QStringLiteral("Layer"))) return {};
  return item_->Value(QStringLiteral("layer")).toInt();
}

double EpPad::Rotation(int angleCode) const {
  if (Log(QStringLiteral("Rotation"), {Arg(angleCode)})) return {};
  return Angle(item_->Number(QStringLiteral("rotation")), angleCode);
}

EpCollection<EpGeometry> EpPad::Shapes() const {
  if (Log(QStringLiteral("Shapes"))) return EpCollection<EpGeometry>();
  return Wrap<EpGeometry>(server_, doc_, {item_}, QStringLiteral("Geometry"));
}

double EpPadstack::X(int unit) const {
  if (Log(QStringLiteral("X"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("x")), unit);
}

double EpPadstack::Y(int unit) const {
  if (Log(QStringLiteral("Y"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("y")), unit);
}

QString EpPadstack::Name() const {
  if (Log(QStringLiteral("Name"))) return {};
  return item_->Value(QStringLiteral("name"));
}

int EpPadstack::Kind() const {
  if (Log(QStringLiteral("Kind"))) return {};
  return item_->Value(QStringLiteral("kind")).toInt();
}

std::shared_ptr<EpNet> EpPadstack::Net() const {
  if (Log(QStringLiteral("Net"))) return {};
  return std::make_shared<EpNet>(server_, doc_, item_, QStringLiteral("Net"));
}

EpCollection<EpHole> EpPadstack::Holes() const {
  if (Log(QStringLiteral("Holes"))) return EpCollection<EpHole>();
  QVector<std::shared_ptr<EpHole>> holes;
  for (const EpItemPtr& hole : item_->Children(QStringLiteral("hole")))
    holes.push_back(std::make_shared<EpHole>(server_, doc_, hole, item_));
  return EpCollection<EpHole>(std::move(holes), server_);
}

EpCollection<EpPad> EpPadstack::Pads(int a, int b) const {
  if (Log(QStringLiteral("Pads"), {Arg(a), Arg(b)})) return EpCollection<EpPad>();
  Expect(a == 0 && b == 0, QStringLiteral("Pads"));
  // In layer order, whatever order the file lists them in.
  QVector<EpItemPtr> pads = item_->Children(QStringLiteral("pad"));
  std::stable_sort(pads.begin(), pads.end(), [](const EpItemPtr& a, const EpItemPtr& b) {
    return a->Value(QStringLiteral("layer")).toInt() < b->Value(QStringLiteral("layer")).toInt();
  });
  return Wrap<EpPad>(server_, doc_, pads, QStringLiteral("Pad"));
}

std::shared_ptr<EpExtents> EpPadstack::Extents() const {
  if (Log(QStringLiteral("Extents"))) return {};
  return std::make_shared<EpExtents>(server_, doc_, item_, QStringLiteral("Extents"));
}

// --- Texts ------------------------------------------------------------------------------------

QString EpTextFormat::FontName() const {
  if (Log(QStringLiteral("FontName"))) return {};
  return item_->Value(QStringLiteral("font"));
}
int EpTextFormat::HorizontalAlignment() const {
  if (Log(QStringLiteral("HorizontalAlignment"))) return {};
  return item_->Value(QStringLiteral("halign")).toInt();
}
int EpTextFormat::VerticalAlignment() const {
  if (Log(QStringLiteral("VerticalAlignment"))) return {};
  return item_->Value(QStringLiteral("valign")).toInt();
}
bool EpTextFormat::Flipped() const {
  if (Log(QStringLiteral("Flipped"))) return {};
  return item_->Value(QStringLiteral("flipped")).toInt() != 0;
}
double EpTextFormat::Angle(int angleCode) const {
  if (Log(QStringLiteral("Angle"), {Arg(angleCode)})) return {};
  return EpObject::Angle(item_->Number(QStringLiteral("angle")), angleCode);
}
double EpTextFormat::Size(int unit) const {
  if (Log(QStringLiteral("Size"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("size")), unit);
}

QString EpText::String() const {
  if (Log(QStringLiteral("String"))) return {};
  return item_->Value(QStringLiteral("string"));
}
double EpText::X(int unit) const {
  if (Log(QStringLiteral("X"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("x")), unit);
}
double EpText::Y(int unit) const {
  if (Log(QStringLiteral("Y"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("y")), unit);
}
int EpText::Kind() const {
  if (Log(QStringLiteral("Kind"))) return {};
  return item_->Value(QStringLiteral("kind")).toInt();
}
int EpText::Layer() const {
  if (Log(QStringLiteral("Layer"))) return {};
  return item_->Value(QStringLiteral("layer")).toInt();
}
std::shared_ptr<EpTextFormat> EpText::Format() const {
  if (Log(QStringLiteral("Format"))) return {};
  return std::make_shared<EpTextFormat>(server_, doc_, item_, QStringLiteral("TextFormat"));
}

QString EpProperty::Value() const {
  if (Log(QStringLiteral("Value"))) return {};
  return item_->Value(QStringLiteral("value"));
}

// --- Components -------------------------------------------------------------------------------

QString EpComponent::RefDes() const {
  if (Log(QStringLiteral("RefDes"))) return {};
  return item_->Value(QStringLiteral("refdes"));
}
QString EpComponent::PartNumber() const {
  if (Log(QStringLiteral("PartNumber"))) return {};
  return item_->Value(QStringLiteral("part"));
}
QString EpComponent::CellName() const {
  if (Log(QStringLiteral("CellName"))) return {};
  return item_->Value(QStringLiteral("cell"));
}
QVariant EpComponent::Identifier() const {
  if (Log(QStringLiteral("Identifier"))) return {};
  bool ok = false;
  const QString id = item_->Value(QStringLiteral("id"));
  const int n = id.toInt(&ok);
  return ok ? QVariant(n) : QVariant(id);
}
int EpComponent::Side() const {
  if (Log(QStringLiteral("Side"))) return {};
  return item_->Value(QStringLiteral("side")).toInt();
}
double EpComponent::X(int unit) const {
  if (Log(QStringLiteral("X"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("x")), unit);
}
double EpComponent::Y(int unit) const {
  if (Log(QStringLiteral("Y"), {Arg(unit)})) return {};
  return Length(item_->Number(QStringLiteral("y")), unit);
}
double EpComponent::Rotation(int angleCode) const {
  if (Log(QStringLiteral("Rotation"), {Arg(angleCode)})) return {};
  return Angle(item_->Number(QStringLiteral("rotation")), angleCode);
}

void EpComponent::SetRotation(int angleCode, double angle) {
  if (Log(QStringLiteral("SetRotation"), {Arg(angleCode), Arg(angle)})) return;
  const double a = Angle(angle, angleCode);
  const QString refDes = item_->Value(QStringLiteral("refdes"));
  if (server_->refuseRotate.contains(refDes))
    Refuse(QStringLiteral("the component %1 cannot be rotated").arg(refDes));
  const double old = item_->Number(QStringLiteral("rotation"));
  // A bottom component's rotation, and its pads' and texts' angles, are counted as seen from the
  // bottom: its drawing turns the other way round as seen from the top.
  const bool bottom = item_->Value(QStringLiteral("side")).toInt() == kEpSideBottom;
  TurnEpItem(*item_, item_->Number(QStringLiteral("x")), item_->Number(QStringLiteral("y")),
             bottom ? old - a : a - old, a - old);
  item_->SetNumber(QStringLiteral("rotation"), a);
  Touch();
}

void EpComponent::Move(double dx, double dy, int unit) {
  if (Log(QStringLiteral("Move"), {Arg(dx), Arg(dy), Arg(unit)})) return;
  const double mx = LengthIn(dx, unit), my = LengthIn(dy, unit);
  const QString refDes = item_->Value(QStringLiteral("refdes"));
  if (server_->refuseMove.contains(refDes))
    Refuse(QStringLiteral("the component %1 cannot be moved").arg(refDes));
  ShiftEpItem(*item_, mx, my);
  Touch();
}

EpCollection<EpText> EpComponent::Texts(bool a, int b, int c) const {
  if (Log(QStringLiteral("Texts"), {Arg(a), Arg(b), Arg(c)})) return EpCollection<EpText>();
  Expect(a && b == 0 && c == 0, QStringLiteral("Texts"));
  return Wrap<EpText>(server_, doc_, item_->Children(QStringLiteral("text")),
                      QStringLiteral("Text"));
}

EpCollection<EpPlacementOutline> EpComponent::PlacementOutlines() const {
  if (Log(QStringLiteral("PlacementOutlines"))) return EpCollection<EpPlacementOutline>();
  return Wrap<EpPlacementOutline>(server_, doc_, item_->Children(QStringLiteral("placement")),
                                  QStringLiteral("PlacementOutline"));
}

EpCollection<EpOutline> EpComponent::Outlines(int kind, int a, int b) const {
  if (Log(QStringLiteral("Outlines"), {Arg(kind), Arg(a), Arg(b)}))
    return EpCollection<EpOutline>();
  Expect((kind == 1 || kind == 2) && a == 0 && b == 0, QStringLiteral("Outlines"));
  return Wrap<EpOutline>(
      server_, doc_,
      item_->Children(kind == 1 ? QStringLiteral("assembly") : QStringLiteral("silkscreen")),
      QStringLiteral("Outline"));
}

EpCollection<EpPadstack> EpComponent::Pins(const QString& filter) const {
  if (Log(QStringLiteral("Pins"), {filter})) return EpCollection<EpPadstack>();
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(filter));
  QVector<EpItemPtr> pins;
  for (const EpItemPtr& p : item_->Children(QStringLiteral("pin")))
    if (re.match(p->Value(QStringLiteral("name"))).hasMatch()) pins.push_back(p);
  return Wrap<EpPadstack>(server_, doc_, pins, QStringLiteral("Pin"));
}

EpCollection<EpPadstack> EpComponent::Vias() const {
  if (Log(QStringLiteral("Vias"))) return EpCollection<EpPadstack>();
  return Wrap<EpPadstack>(server_, doc_, item_->Children(QStringLiteral("via")),
                          QStringLiteral("Via"));
}

std::shared_ptr<EpProperty> EpComponent::FindProperty(const QString& name) const {
  if (Log(QStringLiteral("FindProperty"), {name})) return {};
  for (const EpItemPtr& p : item_->Children(QStringLiteral("property")))
    if (p->Value(QStringLiteral("name")) == name)
      return std::make_shared<EpProperty>(server_, doc_, p, QStringLiteral("Property"));
  return nullptr;
}

void EpComponent::PutProperty(const QString& name, const QString& value) {
  if (Log(QStringLiteral("PutProperty"), {name, value})) return;
  for (const EpItemPtr& p : item_->Children(QStringLiteral("property")))
    if (p->Value(QStringLiteral("name")) == name) {
      p->Set(QStringLiteral("value"), value);
      Touch();
      return;
    }
  auto p = std::make_shared<EpItem>();
  p->type = QStringLiteral("property");
  p->Set(QStringLiteral("name"), name);
  p->Set(QStringLiteral("value"), value);
  item_->children.push_back(p);
  Touch();
}

// --- Document ---------------------------------------------------------------------------------

QString EpDocument::Name() const {
  if (Log(QStringLiteral("Name"))) return {};
  return QFileInfo(doc_->path).fileName();
}

QString EpDocument::FullName() const {
  if (Log(QStringLiteral("FullName"))) return {};
  return doc_->path;
}

bool EpDocument::Saved() const {
  if (Log(QStringLiteral("Saved"))) return {};
  return doc_->saved;
}

void EpDocument::Save(QVariant* unused) {
  if (Log(QStringLiteral("Save"))) return;
  if (unused) *unused = QVariant();
  if (server_->refuseSave) return;
  if (!WriteEpDesignFile(doc_->path, *doc_->root, doc_->layout)) return;
  doc_->saved = true;
  ++doc_->saves;
}

std::shared_ptr<EpOutline> EpDocument::BoardOutline() const {
  if (Log(QStringLiteral("BoardOutline"))) return {};
  const QVector<EpItemPtr> outlines = item_->Children(QStringLiteral("board-outline"));
  EpItemPtr item = outlines.isEmpty() ? std::make_shared<EpItem>() : outlines.front();
  if (outlines.isEmpty()) item->type = QStringLiteral("board-outline");
  return std::make_shared<EpOutline>(server_, doc_, item, QStringLiteral("BoardOutline"));
}

EpCollection<EpOutline> EpDocument::Cutouts(int a) const {
  if (Log(QStringLiteral("Cutouts"), {Arg(a)})) return EpCollection<EpOutline>();
  Expect(a == 0, QStringLiteral("Cutouts"));
  return Wrap<EpOutline>(server_, doc_, item_->Children(QStringLiteral("cutout")),
                         QStringLiteral("Cutout"));
}

EpCollection<EpPadstack> EpDocument::Vias(int a) const {
  if (Log(QStringLiteral("Vias"), {Arg(a)})) return EpCollection<EpPadstack>();
  Expect(a == 0, QStringLiteral("Vias"));
  return Wrap<EpPadstack>(server_, doc_, item_->Children(QStringLiteral("via")),
                          QStringLiteral("Via"));
}

namespace {
void ExpectLayer(const EpItem& root, int layer, const QString& request) {
  const int layers = std::max(2, root.Value(QStringLiteral("layers")).toInt());
  Expect(layer >= 1 && layer <= layers, request);
}
}  // namespace

EpCollection<EpOutline> EpDocument::Traces(int a, int layer) const {
  if (Log(QStringLiteral("Traces"), {Arg(a), Arg(layer)})) return EpCollection<EpOutline>();
  Expect(a == 0, QStringLiteral("Traces"));
  ExpectLayer(*item_, layer, QStringLiteral("Traces"));
  return Wrap<EpOutline>(server_, doc_,
                         WithValue(item_->Children(QStringLiteral("trace")), "layer", layer),
                         QStringLiteral("Trace"));
}

EpCollection<EpOutline> EpDocument::ConductiveAreas(int a, int layer) const {
  if (Log(QStringLiteral("ConductiveAreas"), {Arg(a), Arg(layer)}))
    return EpCollection<EpOutline>();
  Expect(a == 4, QStringLiteral("ConductiveAreas"));
  ExpectLayer(*item_, layer, QStringLiteral("ConductiveAreas"));
  return Wrap<EpOutline>(server_, doc_,
                         WithValue(item_->Children(QStringLiteral("area")), "layer", layer),
                         QStringLiteral("ConductiveArea"));
}

EpCollection<EpOutline> EpDocument::SilkscreenOutlines(int a, int b, int side, int c) const {
  if (Log(QStringLiteral("SilkscreenOutlines"), {Arg(a), Arg(b), Arg(side), Arg(c)}))
    return EpCollection<EpOutline>();
  Expect(a == 2 && b == 0 && IsSide(side) && c == 0, QStringLiteral("SilkscreenOutlines"));
  return Wrap<EpOutline>(server_, doc_,
                         WithValue(item_->Children(QStringLiteral("silk-outline")), "side", side),
                         QStringLiteral("SilkscreenOutline"));
}

EpCollection<EpText> EpDocument::Texts(int a, int layer, int b) const {
  if (Log(QStringLiteral("Texts"), {Arg(a), Arg(layer), Arg(b)})) return EpCollection<EpText>();
  Expect(a == 0 && b == 0, QStringLiteral("Texts"));
  ExpectLayer(*item_, layer, QStringLiteral("Texts"));
  return Wrap<EpText>(server_, doc_,
                      WithValue(item_->Children(QStringLiteral("text")), "layer", layer),
                      QStringLiteral("Text"));
}

EpCollection<EpText> EpDocument::SilkscreenTexts(int a, int b, int side, int c) const {
  if (Log(QStringLiteral("SilkscreenTexts"), {Arg(a), Arg(b), Arg(side), Arg(c)}))
    return EpCollection<EpText>();
  Expect(a == 2 && b == 0 && IsSide(side) && c == 0, QStringLiteral("SilkscreenTexts"));
  return Wrap<EpText>(server_, doc_,
                      WithValue(item_->Children(QStringLiteral("silk-text")), "side", side),
                      QStringLiteral("Text"));
}

EpCollection<EpPadstack> EpDocument::MountingHoles(int a) const {
  if (Log(QStringLiteral("MountingHoles"), {Arg(a)})) return EpCollection<EpPadstack>();
  Expect(a == 0, QStringLiteral("MountingHoles"));
  return Wrap<EpPadstack>(server_, doc_, item_->Children(QStringLiteral("mounting-hole")),
                          QStringLiteral("MountingHole"));
}

EpCollection<EpPadstack> EpDocument::ToolingHoles(int a) const {
  if (Log(QStringLiteral("ToolingHoles"), {Arg(a)})) return EpCollection<EpPadstack>();
  Expect(a == 0, QStringLiteral("ToolingHoles"));
  return Wrap<EpPadstack>(server_, doc_, item_->Children(QStringLiteral("tooling-hole")),
                          QStringLiteral("ToolingHole"));
}

EpCollection<EpComponent> EpDocument::Components(int a, bool b, int c,
                                                 const QString& filter) const {
  if (Log(QStringLiteral("Components"), {Arg(a), Arg(b), Arg(c), filter}))
    return EpCollection<EpComponent>();
  Expect(a == 0 && b && c == 4, QStringLiteral("Components"));
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(filter));
  QVector<EpItemPtr> comps;
  for (const EpItemPtr& p : item_->Children(QStringLiteral("component")))
    if (re.match(p->Value(QStringLiteral("refdes"))).hasMatch()) comps.push_back(p);
  return Wrap<EpComponent>(server_, doc_, comps, QStringLiteral("Component"));
}

std::shared_ptr<EpComponent> EpDocument::FindComponent(const QString& refDes) const {
  if (Log(QStringLiteral("FindComponent"), {refDes})) return {};
  for (const EpItemPtr& p : item_->Children(QStringLiteral("component")))
    if (p->Value(QStringLiteral("refdes")) == refDes)
      return std::make_shared<EpComponent>(server_, doc_, p, QStringLiteral("Component"));
  return nullptr;
}

// --- Application and server -------------------------------------------------------------------

void EpApplication::SetVisible(bool visible) {
  if (!server_->running) Refuse(QStringLiteral("Expedition PCB is not running"));
  server_->journal.push_back(QStringLiteral("Application.SetVisible(%1)").arg(Arg(visible)));
  if (EpPlannedFailure(*server_, QStringLiteral("Application"), QStringLiteral("SetVisible")))
    return;
  server_->visible = visible;
}

std::shared_ptr<EpDocument> EpApplication::ActiveDocument() const {
  if (!server_->running) Refuse(QStringLiteral("Expedition PCB is not running"));
  server_->journal.push_back(QStringLiteral("Application.ActiveDocument()"));
  if (EpPlannedFailure(*server_, QStringLiteral("Application"), QStringLiteral("ActiveDocument")))
    return nullptr;
  const int a = server_->active;
  if (a < 0 || a >= server_->documents.size()) return nullptr;
  const auto& doc = server_->documents[a];
  return std::make_shared<EpDocument>(server_, doc, doc->root, QStringLiteral("Document"));
}

StandInExpedition::StandInExpedition() : state_(std::make_shared<EpServerState>()) {}

std::shared_ptr<EpApplication> StandInExpedition::Attach(const QString& progId) {
  state_->journal.push_back(QStringLiteral("Attach(%1)").arg(progId));
  if (!state_->running || progId != kExpeditionProgId) return nullptr;
  if (EpPlannedFailure(*state_, QStringLiteral("System"), QStringLiteral("Attach"))) return nullptr;
  return std::make_shared<EpApplication>(state_);
}

void StandInExpedition::Run() { state_->running = true; }

void StandInExpedition::Quit() {
  state_->running = false;
  for (const auto& doc : state_->documents) doc->closed = true;
  state_->documents.clear();
  state_->active = -1;
}

void StandInExpedition::CloseDocument(int index) {
  if (index < 0 || index >= state_->documents.size()) return;
  state_->documents[index]->closed = true;
  state_->documents.removeAt(index);
  if (state_->active == index)
    state_->active = state_->documents.isEmpty() ? -1 : int(state_->documents.size()) - 1;
  else if (state_->active > index)
    --state_->active;
}

int StandInExpedition::OpenDocument(const QString& path, bool makeActive) {
  DocumentTextLayout layout;
  EpItemPtr root = ReadEpDesignFile(path, &layout);
  const int index = AddDocument(path, std::move(root), makeActive);
  state_->documents[index]->layout = std::move(layout);
  return index;
}

int StandInExpedition::AddDocument(const QString& path, EpItemPtr root, bool makeActive) {
  // The design is kept as read, so that a save writes what was read and what changed.
  auto doc = std::make_shared<EpDocumentState>();
  doc->path = path;
  doc->root = std::move(root);
  state_->documents.push_back(doc);
  const int index = state_->documents.size() - 1;
  if (makeActive || state_->active < 0) state_->active = index;
  return index;
}

void StandInExpedition::Activate(int index) { state_->active = index; }

qint32 StandInExpedition::PublishWindow(PublishedWindowTable& windows) {
  QString name;
  if (state_->active >= 0) name = QFileInfo(state_->documents[state_->active]->path).fileName();
  return windows.Publish(StandInExpeditionTitle(name), QStringLiteral("ExpeditionPCB.exe"));
}

EpItemPtr StandInExpedition::ComponentItem(int document, const QString& refDes) const {
  for (const EpItemPtr& p :
       state_->documents[document]->root->Children(QStringLiteral("component")))
    if (p->Value(QStringLiteral("refdes")) == refDes) return p;
  return nullptr;
}

QString StandInExpeditionTitle(const QString& documentName) {
  return documentName.isEmpty() ? QStringLiteral("Expedition PCB")
                                : QStringLiteral("Expedition PCB - ") + documentName;
}

void StartExpeditionStandin(const QStringList& args) {
  auto* server = dynamic_cast<StandInExpedition*>(Platform().expedition.get());
  if (!server || args.isEmpty()) return;
  try {
    server->OpenDocument(args.front());
  } catch (const ExpeditionError& e) {
    // As Expedition: the design stays closed and untouched, and the user is told why.
    Platform().messages->Show(QStringLiteral("Unable to open ") + QString::fromUtf8(e.what()),
                              StandInExpeditionTitle(QString()), MsgStyle::Exclamation);
    return;
  }
  const bool first = !server->State().running;
  server->Run();
  if (!first) return;
  if (auto* windows = dynamic_cast<PublishedWindowTable*>(Platform().windows.get()))
    server->PublishWindow(*windows);
}

void RegisterExpeditionStandinStarter() {
  RegisterStandinStarter(QStringLiteral("expedition"), StartExpeditionStandin);
}
