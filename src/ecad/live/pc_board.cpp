// The board reader of the P-CAD link: the outline, the layer items, pours, polygons, masks,
// vias, mounting holes and component pads of the open design, into the model of one read.

#include <QStringList>
#include <numbers>
#include <stdexcept>

#include "ecad/live/pc_read.h"
#include "ecad/live/pc_units.h"
#include "ecad/live/work_with_pc.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "model/entity_array.h"
#include "model/final_sorting.h"
#include "model/line_files.h"
#include "model/load_report.h"
#include "model/model_sorts.h"
#include "model/outline_chaining.h"
#include "model/pour_clearance.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/vb.h"

using namespace pcad;

namespace {

// A polygon made from a contour only to be measured.
PolygonPtr Probe(const EntityArray& contour) {
  auto p = std::make_shared<clsPolygon>();
  p->SetPolyLAC(contour);
  return p;
}

}  // namespace

void PCRead::CutPolygonsWith(const EntityArray& contour) {
  BoardModel& b = board;
  const PolygonPtr probe = Probe(contour);
  if (IntersectionCutPolyWithPolys(b.PolysTop, probe.get()))
    AddPolygon(b.PolysTop, contour, 1, 0, QString(), true);
  if (IntersectionCutPolyWithPolys(b.PolysBot, probe.get()))
    AddPolygon(b.PolysBot, contour, -1, 0, QString(), true);
}

namespace {

// Tells a DBX call the library refused during a read, under the routine it was made in, and ends
// the read.
[[noreturn]] void EndReadAtRefusal(const char* routine, const char* call, qint32 status) {
  ReportError(QLatin1String(routine),
              QLatin1String(call) + QStringLiteral(" - ") + DbxStatusText(status));
  throw PcReadAbandoned();
}

}  // namespace

void PCRead::Refused(const char* routine, const char* call, qint32 status) const {
  EndReadAtRefusal(routine, call, status);
}

bool PCRead::Walking(const char* routine, const char* call) const {
  const qint32 status = link.DbxStatus;
  if (status == 0) return true;
  if (DbxEndsWalk(status)) return false;
  Refused(routine, call, status);
}

bool PCRead::Found(const char* routine, const char* call, qint32 status, qint32 notFound) const {
  if (status == 0) return true;
  if (status == notFound) return false;
  Refused(routine, call, status);
}

QString PCRead::NetName(qint32 netId) {
  DbxNetRecord net;
  link.DbxStatus = link.Dbx()->TGetNetById(link.Conversation, netId, net);
  // An item without a net names none the design knows.
  if (!Found("NetNameById", "TGetNetById", link.DbxStatus, DbxCode::NetNotFound)) return QString();
  return TrimAtNull(net.Name());
}

double PCRead::X(qint32 v) const { return DbxToMm(v) - board.BoardMinX; }
double PCRead::Y(qint32 v) const { return DbxToMm(v) - board.BoardMinY; }

bool RefDesByGost(const QString& refDes) { return Like(refDes, QStringLiteral("*[A-Z]#*")); }

// --- Item records -------------------------------------------------------------------------------

namespace {
// The record of the DBX version in use, made on first use; nullptr for any other version.
DbxItemRecord* RecordOf(std::unique_ptr<DbxItemRecord>& r16, std::unique_ptr<DbxItemRecord>& r18) {
  const qint32 v = EcadWin().DbxVersion;
  if (v != kDbxVersion16 && v != kDbxVersion18) return nullptr;
  std::unique_ptr<DbxItemRecord>& r = v == kDbxVersion16 ? r16 : r18;
  if (!r) r = std::make_unique<DbxItemRecord>(v);
  return r.get();
}
}  // namespace

DbxItemRecord* WorkWithPC::LayerRecord() { return RecordOf(layerItem16_, layerItem18_); }
DbxItemRecord* WorkWithPC::CompRecord() { return RecordOf(compItem16_, compItem18_); }

void WorkWithPC::CopyItem(const DbxItemRecord& r, PcItem& item) const {
  using S = DbxItemRecord::Sub;
  using R = DbxItemRecord;
  item.kind = r.Kind();
  item.line = {
      r.Get(S::Line, R::kLineWidth), r.Get(S::Line, R::kLineStartX), r.Get(S::Line, R::kLineStartY),
      r.Get(S::Line, R::kLineEndX),  r.Get(S::Line, R::kLineEndY),   r.Get(S::Line, R::kLineNetId),
      r.Get(S::Line, R::kExtX1),     r.Get(S::Line, R::kExtY1),      r.Get(S::Line, R::kExtX2),
      r.Get(S::Line, R::kExtY2),     r.Get(S::Line, R::kExtLayer)};
  item.arc = {r.Get(S::Arc, R::kArcWidth),      r.Get(S::Arc, R::kArcRadius),
              r.Get(S::Arc, R::kArcCenterX),    r.Get(S::Arc, R::kArcCenterY),
              r.Get(S::Arc, R::kArcStartAngle), r.Get(S::Arc, R::kArcEndAngle),
              r.Get(S::Arc, R::kArcNetId),      r.Get(S::Arc, R::kExtX1),
              r.Get(S::Arc, R::kExtY1),         r.Get(S::Arc, R::kExtX2),
              r.Get(S::Arc, R::kExtY2),         r.Get(S::Arc, R::kExtLayer)};
  item.text.styleId = r.Get(S::Text, R::kTextStyleId);
  item.text.justification = r.Get(S::Text, R::kTextJustification);
  item.text.x = r.Get(S::Text, R::kTextX);
  item.text.y = r.Get(S::Text, R::kTextY);
  item.text.rotation = r.Get(S::Text, R::kTextRotation);
  item.text.mirrored = r.Get(S::Text, R::kTextMirrored);
  item.text.text = item.kind == DbxItem::Text
                       ? TrimAtNull(r.Text(r.Offset(S::Text, R::kTextText), R::kTextLength))
                       : QString();
  item.poly = {r.Get(S::Polygon, R::kPolyItemId), r.Get(S::Polygon, R::kPolyPointCount),
               r.Get(S::Polygon, R::kPolyNetId), r.Get(S::Polygon, R::kPolyLayer)};
  item.pour = {r.Get(S::Pour, R::kPourItemId), r.Get(S::Pour, R::kPourWidth),
               r.Get(S::Pour, R::kPourPointCount), r.Get(S::Pour, R::kPourNetId)};
  item.via = {r.Get(S::Via, R::kViaNetId), r.Get(S::Via, R::kViaX), r.Get(S::Via, R::kViaY),
              r.Get(S::Via, R::kViaRotation), r.Get(S::Via, R::kViaStyleId)};
  item.pad = {r.Get(S::Pad, DbxPadRecord::kStyleId), r.Get(S::Pad, DbxPadRecord::kX),
              r.Get(S::Pad, DbxPadRecord::kY)};
}

qint32 WorkWithPC::GetFirstLayerItem(qint32 layerId, PcItem& item) {
  DbxItemRecord* rec = LayerRecord();
  DbxStatus = rec ? Dbx()->TGetFirstLayerItem(Conversation, layerId, *rec) : DbxCode::BadInput;
  if (DbxStatus == 0) CopyItem(*rec, item);
  return DbxStatus;
}

qint32 WorkWithPC::GetNextLayerItem(PcItem& item) {
  DbxItemRecord* rec = LayerRecord();
  DbxStatus = rec ? Dbx()->TGetNextLayerItem(Conversation, *rec) : DbxCode::BadInput;
  if (DbxStatus == 0) CopyItem(*rec, item);
  return DbxStatus;
}

qint32 WorkWithPC::GetFirstCompItem(const QString& refDes, PcItem& item) {
  DbxItemRecord* rec = CompRecord();
  DbxStatus = rec ? Dbx()->TGetFirstCompItem(Conversation, refDes, *rec) : DbxCode::BadInput;
  if (DbxStatus == 0) CopyItem(*rec, item);
  return DbxStatus;
}

qint32 WorkWithPC::GetNextCompItem(PcItem& item) {
  DbxItemRecord* rec = CompRecord();
  DbxStatus = rec ? Dbx()->TGetNextCompItem(Conversation, *rec) : DbxCode::BadInput;
  if (DbxStatus == 0) CopyItem(*rec, item);
  return DbxStatus;
}

// --- Designators (the link's own conversation in move mode) ------------------------------------

QStringList WorkWithPC::ReadRefDesList(StatusSink* panel, bool moveMode) {
  return ReadRefDesList(panel, moveMode, Settings().LoadRefDesByGOST);
}

QStringList WorkWithPC::ReadRefDesList(StatusSink* panel, bool moveMode, bool byGost) {
  QStringList list{QString()};
  if (moveMode && PCADStatus() != 0) return list;
  list.clear();
  DbxComponentRecord comp;
  const char* call = "TGetFirstComponent";
  DbxStatus = Dbx()->TGetFirstComponent(Conversation, comp);
  while (DbxStatus == 0) {
    const QString refDes = TrimAtNull(comp.RefDes());
    if (!byGost || RefDesByGost(refDes)) {
      if (!moveMode) {
        ShowLoadProgress(
            panel, QStringLiteral("Формирование массива БПО ") + refDes + QStringLiteral("..."));
        list.append(refDes);
      } else if (comp.Long(DbxComponentRecord::kHighlighted) != 0) {
        list.append(comp.Long(DbxComponentRecord::kFixed) != 0 ? refDes + QStringLiteral(" (Fixed)")
                                                               : refDes);
      }
    }
    call = "TGetNextComponent";
    DbxStatus = Dbx()->TGetNextComponent(Conversation, comp);
  }
  // A walk the library broke off would leave the board without the components after it, their
  // pads and pin holes.
  if (!moveMode && !DbxEndsWalk(DbxStatus)) EndReadAtRefusal("ReadRefDesList", call, DbxStatus);
  if (moveMode) CloseDesign();
  if (list.isEmpty()) list.append(QString());
  ShowLoadProgress(panel, QStringLiteral("Сортировка массива БПО..."));
  QuickSortRefDesStrings(list, 0, static_cast<int>(list.size()) - 1);
  ShowLoadProgress(panel, QString());
  return list;
}

// --- Item converters ----------------------------------------------------------------------------

bool PCRead::AddLineToLAC(const PcItem::Line& line, EntityArray& items, double side,
                          bool joinShort) {
  // P-CAD has no negative workspace coordinates: a line starting at X 0 or left of it is no
  // drawn line.
  if (line.startX <= 0) return false;
  AddLineToArray(items, X(line.startX), Y(line.startY), X(line.endX), Y(line.endY), side,
                 DbxToMm(line.width), NetName(line.netId), 0, joinShort);
  return true;
}

void PCRead::AddLineToPoly(const PcItem::Line& line, PolygonArray& polygons, double side) {
  EntityArray one;
  AddLineToLAC(line, one, side, true);
  if (one.empty() || !one.front()) return;
  AddPolygon(polygons, one.front()->SlotLAC(false), side, 0, QString(), false);
}

bool PCRead::AddArcToLAC(const PcItem::Arc& arc, EntityArray& items, qint32, double side) {
  try {
    const double xc = X(arc.centerX), yc = Y(arc.centerY), r = DbxToMm(arc.radius);
    double width = DbxToMm(arc.width);
    const QString net = NetName(arc.netId);
    const bool full = arc.startAngle == arc.endAngle;
    const qint32 a2 = arc.endAngle == 0 ? 3600 : arc.endAngle;
    if (full) {
      AddArcToArray(items, xc, yc, r, 0, kPi, side, width, net, 0);
      AddArcToArray(items, xc, yc, r, kPi, 2 * kPi, side, width, net, 0);
    } else {
      AddArcToArray(items, xc, yc, r, Angle(arc.startAngle), Angle(a2), side, width, net, 0);
    }
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddArcToLAC"), e);
    return false;
  }
}

void PCRead::AddArcToPoly(const PcItem::Arc& arc, PolygonArray& polygons, qint32 layerId,
                          double side) {
  try {
    EntityArray arcs;
    AddArcToLAC(arc, arcs, layerId, side);
    for (const EntityPtr& e : arcs)
      if (e && e->IsArc()) AddPolygon(polygons, e->SlotLAC(false), side, 0, QString(), false);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("AddArcToPoly"), e);
  }
}

EntityArray PCRead::PolyPointsToLAC(qint32 itemId, qint32 lastPoint, double side, double width) {
  EntityArray ring;
  if (lastPoint < 0) return ring;
  std::vector<std::pair<double, double>> points(static_cast<size_t>(lastPoint) + 1, {0.0, 0.0});
  DbxPointRecord point;
  // The item names its number of points: a point the library does not give is a refused call,
  // which would put the point at the origin.
  link.DbxStatus = link.Dbx()->TGetFirstPolyPoint(link.Conversation, itemId, point);
  for (size_t i = 0; i < points.size(); ++i) {
    if (link.DbxStatus != 0)
      Refused("PolyPointsToLAC", i == 0 ? "TGetFirstPolyPoint" : "TGetNextPolyPoint",
              link.DbxStatus);
    points[i] = {X(point.Long(DbxPointRecord::kX)), Y(point.Long(DbxPointRecord::kY))};
    if (i + 1 < points.size())
      link.DbxStatus = link.Dbx()->TGetNextPolyPoint(link.Conversation, point);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    EntityPtr e = NewLineEntity(side, a.first, a.second, b.first, b.second);
    e->SetLineWidth(width);
    ring.push_back(e);
  }
  return ring;
}

void PCRead::SetPCTextAlignment(clsEntity& text, qint32 j) {
  if (j < 0 || j > 10 || j % 4 == 3) return;
  static constexpr int kVer[] = {clsEntity::TEXT_BOTTOM, clsEntity::TEXT_CENTER,
                                 clsEntity::TEXT_TOP};
  static constexpr int kHor[] = {clsEntity::TEXT_LEFT, clsEntity::TEXT_CENTER,
                                 clsEntity::TEXT_RIGHT};
  text.TextVerAlign = kVer[j / 4];
  text.TextHorAlign = kHor[j % 4];
}

void PCRead::ReadLayerItems(qint32 layerId, EntityArray& items, StatusSink* panel) {
  QString text;
  double side = 1;
  switch (layerId) {
    case 0:
    case 1:
      text = QStringLiteral("Поиск Top проводников...");
      break;
    case 2:
      text = QStringLiteral("Поиск Bottom проводников...");
      side = -1;
      break;
    case 3:
      text = QStringLiteral("Поиск контура платы...");
      side = 0;
      break;
    case 4:
      text = QStringLiteral("Поиск Top масок...");
      break;
    case 5:
      text = QStringLiteral("Поиск Bottom масок...");
      side = -1;
      break;
    case 6:
      text = QStringLiteral("Поиск Top маркировки...");
      break;
    case 7:
      text = QStringLiteral("Поиск Bottom маркировки...");
      side = -1;
      break;
    default:
      break;
  }
  const bool withTexts = layerId == 1 || layerId == 2 || layerId == 6 || layerId == 7;
  int count = 0;
  PcItem item;
  link.GetFirstLayerItem(layerId, item);
  const char* call = "TGetFirstLayerItem";
  while (Walking("ReadLayerItems", call)) {
    if (item.kind == DbxItem::Line) {
      if (AddLineToLAC(item.line, items, side, false)) ++count;
    } else if (item.kind == DbxItem::Arc) {
      if (AddArcToLAC(item.arc, items, layerId, side)) ++count;
    } else if (item.kind == DbxItem::Text && withTexts) {
      DbxTextStyleRecord style;
      const qint32 styled = link.Dbx()->TGetTextStyle(link.Conversation, item.text.styleId, style);
      // A text of a style the design does not hold is not read.
      if (Found("ReadLayerItems", "TGetTextStyle", styled, DbxCode::ItemNotFound)) {
        auto e = std::make_shared<clsEntity>();
        e->Text = item.text.text;
        SetPCTextAlignment(*e, item.text.justification);
        e->Xt = X(item.text.x);
        e->Yt = Y(item.text.y);
        e->SignSide = side;
        e->TextRotation = Angle(item.text.rotation);
        e->TextIsFlipped = item.text.mirrored != 0;
        e->TextFontSize = DbxToMm(style.Long(DbxTextStyleRecord::kHeight));
        const QString font = TrimAtNull(
            style.Text(DbxTextStyleRecord::kFontName, DbxTextStyleRecord::kFontNameLength));
        if (FontIsInstalled(font)) e->TextFontName = font;
        e->TextIsTrueType = style.Long(DbxTextStyleRecord::kTrueType) != 0;
        e->RefDes = QStringLiteral("Text");
        Append(items, e);
        ++count;
      }
    }
    ShowLoadProgress(panel, text, count);
    call = "TGetNextLayerItem";
    link.GetNextLayerItem(item);
  }
  ShowLoadProgress(panel, QString());
}

// --- Pours, polygons, cut-outs ------------------------------------------------------------------

void PCRead::ReadPoursAndPolygons(PolygonArray& polygons, qint32 layerId, qint32 kind,
                                  StatusSink* panel) {
  const bool taken = (kind == DbxItem::Polygon &&
                      (layerId == 1 || layerId == 2 || layerId == 4 || layerId == 5)) ||
                     (kind == DbxItem::Pour && (layerId == 1 || layerId == 2)) ||
                     (kind == DbxItem::Cutout && layerId >= 1 && layerId <= 3);
  if (!taken) return;
  QString text;
  double side = 1;
  const auto byKind = [kind](const char* polys, const char* pours, const char* cutouts) {
    return QString::fromUtf8(kind == DbxItem::Polygon ? polys
                             : kind == DbxItem::Pour  ? pours
                                                      : cutouts);
  };
  if (layerId == 1) {
    text = byKind("Поиск Top полигонов...", "Поиск Top заливки...", "Поиск Top вырезов...");
  } else if (layerId == 2) {
    text =
        byKind("Поиск Bottom полигонов...", "Поиск Bottom заливки...", "Поиск Bottom вырезов...");
    side = -1;
  } else if (layerId == 4) {
    text = QStringLiteral("Поиск Top масок...");
  } else if (layerId == 5) {
    text = QStringLiteral("Поиск Bottom масок...");
    side = -1;
  }
  if (!text.isEmpty()) ShowLoadProgress(panel, text);
  int added = 0;
  PcItem item;
  link.GetFirstLayerItem(layerId, item);
  const char* call = "TGetFirstLayerItem";
  while (Walking("ReadPoursAndPolygons", call)) {
    if (item.kind == kind) {
      qint32 itemId = 0, count = 0, netId = 0;
      double width = 0;
      if (kind == DbxItem::Pour) {
        itemId = item.pour.itemId;
        count = item.pour.pointCount;
        netId = item.pour.netId;
        width = DbxToMm(item.pour.width);
      } else {
        itemId = item.poly.itemId;
        count = item.poly.pointCount;
        netId = item.poly.netId;
      }
      if (count >= 2) {
        const QString net = NetName(netId);
        const EntityArray contour = PolyPointsToLAC(itemId, count - 1, side, width);
        AddPolygon(polygons, contour, side, width, net, false);
        ++added;
        if (!text.isEmpty()) ShowLoadProgress(panel, text, added);
      }
    }
    call = "TGetNextLayerItem";
    link.GetNextLayerItem(item);
  }
}

void PCRead::OutlineLoopsToCutouts(EntityArray& outline, PolygonArray& cutoutItems) {
  std::vector<EntityPtr> items;
  for (const EntityPtr& e : outline)
    if (e) items.push_back(e);
  // Every loop after the first is an opening of the board.
  size_t i = 0;
  while (i < items.size() && items[i]->LoopNumber == items.front()->LoopNumber) ++i;
  while (i < items.size()) {
    const int loop = items[i]->LoopNumber;
    EntityArray contour;
    while (i < items.size() && items[i]->LoopNumber == loop)
      contour.push_back(CopyArcEntity(*items[i++]));
    CutPolygonsWith(contour);
  }
  for (const PolygonPtr& p : cutoutItems) {
    if (!p) continue;
    const EntityArray contour = p->PolyLAC();
    CutPolygonsWith(contour);
    int last = 0;
    for (const EntityPtr& e : outline)
      if (e) last = e->LoopNumber;
    for (const EntityPtr& e : contour) {
      if (!e) continue;
      EntityPtr copy = CopyArcEntity(*e);
      copy->LoopNumber = last + 1;
      Append(outline, copy);
    }
  }
}

void PCRead::MarkPourCutouts(PolygonArray& pours, PolygonArray& cutoutItems) {
  const auto empty = [](const PolygonArray& a) { return a.empty() || !a.front(); };
  if (empty(pours) || empty(cutoutItems)) return;
  for (const PolygonPtr& c : cutoutItems) {
    if (!c || !IntersectionWithPour(board, 0, nullptr, nullptr, c.get())) continue;
    c->IsCoutout = true;
    pours.push_back(c);
  }
}

// --- Vias and mounting holes --------------------------------------------------------------------

void PCRead::ReadVias(StatusSink* panel) {
  BoardModel& b = board;
  int count = 0;
  PcItem item;
  link.GetFirstLayerItem(DbxLayer::FreePadsAndVias, item);
  const char* call = "TGetFirstLayerItem";
  // A shape the style has on the layer, or none: only the library's answer that there is none
  // (for a style it does not hold) counts as no pad.
  const auto shapeOn = [&](qint32 layer, DbxShapeRecord& shape) {
    const qint32 status =
        link.Dbx()->TGetViaShapeByLayer(link.Conversation, item.via.styleId, layer, shape);
    if (!Found("ReadVias", "TGetViaShapeByLayer", status, DbxCode::ItemNotFound))
      shape.SetLong(DbxShapeRecord::kKind, DbxShapeRecord::kNoPad);
  };
  while (Walking("ReadVias", call)) {
    call = "TGetNextLayerItem";
    DbxPadViaStyleRecord style;
    if (item.kind == DbxItem::Via &&
        Found("ReadVias", "TGetViaStyle",
              link.Dbx()->TGetViaStyle(link.Conversation, item.via.styleId, style),
              DbxCode::ItemNotFound) &&
        style.Long(DbxPadViaStyleRecord::kKind) == DbxPadViaStyleRecord::kVia) {
      ++count;
      if (count % 10 == 0)
        ShowLoadProgress(panel, QStringLiteral("Поиск переходных отверстий..."), count);
      const double hole = DbxToMm(style.Long(DbxPadViaStyleRecord::kHoleDiameter));
      const double rotation = Angle(item.via.rotation);
      const double x = X(item.via.x), y = Y(item.via.y);
      const QString net = NetName(item.via.netId);
      DbxShapeRecord top, bottom;
      shapeOn(1, top);
      shapeOn(2, bottom);
      const bool noTop = top.Long(DbxShapeRecord::kKind) == DbxShapeRecord::kNoPad;
      const bool noBottom = bottom.Long(DbxShapeRecord::kKind) == DbxShapeRecord::kNoPad;
      const auto addPad = [&](ComponentArray& pads, const DbxShapeRecord& s, double side,
                              bool blind) {
        const double w = DbxToMm(s.Long(DbxShapeRecord::kWidth));
        const double h = DbxToMm(s.Long(DbxShapeRecord::kHeight));
        if (w <= 0 || h <= 0) return;
        // A via is no flipped part: its rotation is seen from the top, for both of its pads.
        AddPad(board, ctx, false, pads, side, s.Long(DbxShapeRecord::kKind) == 0 && w == h, false,
               false, w, h, x, y, rotation, false, true, hole, QString(), QString(), net, QString(),
               blind);
      };
      if (On(Elem::ViasTop)) addPad(b.VPadsTop, top, 1, noBottom);
      if (On(Elem::ViasBot)) addPad(b.VPadsBot, bottom, -1, noTop);
      if (On(Elem::ViaHoles) && hole > 0 && !(noTop && noBottom))
        AddHole(b, ctx, b.ViaHoles, net, HOLE_TYPE_VIA, x, y, hole,
                noBottom ? QStringLiteral("Top")
                : noTop  ? QStringLiteral("Bottom")
                         : QString());
    }
    link.GetNextLayerItem(item);
  }
}

void PCRead::ReadMountingHoles(StatusSink* panel) {
  int count = 0;
  PcItem item;
  link.GetFirstLayerItem(DbxLayer::FreePadsAndVias, item);
  const char* call = "TGetFirstLayerItem";
  while (Walking("ReadMountingHoles", call)) {
    call = "TGetNextLayerItem";
    DbxPadViaStyleRecord style;
    if (item.kind == DbxItem::Pad &&
        Found("ReadMountingHoles", "TGetPadStyle",
              link.Dbx()->TGetPadStyle(link.Conversation, item.pad.styleId, style),
              DbxCode::ItemNotFound) &&
        style.Long(DbxPadViaStyleRecord::kKind) == DbxPadViaStyleRecord::kMountingHolePad &&
        style.Long(DbxPadViaStyleRecord::kHoleDiameter) > 0) {
      AddHole(board, ctx, board.MountHoles, QStringLiteral("Mount Holes"), HOLE_TYPE_MTG,
              X(item.pad.x), Y(item.pad.y),
              DbxToMm(style.Long(DbxPadViaStyleRecord::kHoleDiameter)));
      ++count;
      if (count % 10 == 0)
        ShowLoadProgress(panel, QStringLiteral("Поиск свободных отверстий..."), count);
    }
    link.GetNextLayerItem(item);
  }
}

// --- Designators and pads -----------------------------------------------------------------------

void PCRead::FindCPads(ComponentArray& top, ComponentArray& bottom, const QStringList& refDes,
                       bool pinHoles, StatusSink* panel) {
  try {
    IDbx& dbx = *link.Dbx();
    const bool gost = settings.LoadRefDesByGOST;
    int count = 0;
    for (const QString& ref : refDes) {
      if (ref.isEmpty() || (gost && !RefDesByGost(ref))) continue;
      DbxPadRecord pad;
      link.DbxStatus = dbx.TGetFirstCompPad(link.Conversation, ref, pad);
      // A designator the library does not know adds nothing.
      if (link.DbxStatus == DbxCode::ComponentNotFound) continue;
      const char* call = "TGetFirstCompPad";
      while (Walking("FindCPads", call)) {
        call = "TGetNextCompPad";
        const bool flip = pad.Long(DbxPadRecord::kFlip) != 0;
        const qint32 styleId = pad.Long(DbxPadRecord::kStyleId);
        const double x = X(pad.Long(DbxPadRecord::kX)), y = Y(pad.Long(DbxPadRecord::kY));
        const QString pin = QString::number(pad.Long(DbxPadRecord::kPadNumber));
        // The rotation is counted from the side of the pad's component, as the component's is:
        // seen from the top a flipped pad is mirrored, on either copper layer, so that it lies
        // along its mirrored pattern. The corners are put at the angle seen from the top.
        const double rotation = Angle(pad.Long(DbxPadRecord::kRotation));
        const double seen = flip ? -rotation : rotation;
        double hole = 0, wT = 0, hT = 0, wB = 0, hB = 0;
        bool roundT = false, roundB = false, addable = true;
        const auto isRound = [](const DbxShapeRecord& s) {
          const qint32 k = s.Long(DbxShapeRecord::kKind);
          const qint32 w = s.Long(DbxShapeRecord::kWidth), h = s.Long(DbxShapeRecord::kHeight);
          return (k == 0 || k == 1) && w == h && w > 0;
        };
        DbxShapeRecord shape;
        link.DbxStatus = dbx.TGetPadShapeByLayer(link.Conversation, styleId, 1, shape);
        // A style the design does not hold shows nothing here; the bottom shape's request tells
        // it.
        if (Found("FindCPads", "TGetPadShapeByLayer", link.DbxStatus, DbxCode::ItemNotFound)) {
          DbxPadViaStyleRecord style;
          link.DbxStatus = dbx.TGetPadStyle(link.Conversation, styleId, style);
          if (link.DbxStatus != 0) {
            MsgExclamation(QStringLiteral("Не определены размеры контаной площадки ") + pin +
                           QStringLiteral(" компонента ") + ref);
          } else {
            wT = DbxToMm(shape.Long(DbxShapeRecord::kWidth));
            hT = DbxToMm(shape.Long(DbxShapeRecord::kHeight));
            roundT = isRound(shape);
            addable = shape.Long(DbxShapeRecord::kKind) != 10;
            const qint32 drill = shape.Long(DbxShapeRecord::kHoleDiameter);
            if (pinHoles && On(Elem::PinHoles) && drill > 0) {
              hole = DbxToMm(drill);
              AddHole(board, ctx, board.PinHoles,
                      RefDesByGost(ref) ? ref : QStringLiteral("@") + ref, HOLE_TYPE_PIN, x, y,
                      hole);
            }
          }
        }
        link.DbxStatus = dbx.TGetPadShapeByLayer(link.Conversation, styleId, 2, shape);
        if (link.DbxStatus != 0) {
          MsgExclamation(QStringLiteral("Не удалось определить размеры контактной площадки ") +
                         pin + QStringLiteral(" компонента ") + ref);
        } else {
          wB = DbxToMm(shape.Long(DbxShapeRecord::kWidth));
          hB = DbxToMm(shape.Long(DbxShapeRecord::kHeight));
          roundB = isRound(shape);
        }
        if (wT > 0 && hT > 0 && flip && wB == 0 && hB == 0) {
          wB = wT;
          hB = hT;
          roundB = roundT;
          wT = hT = 0;
        } else if (wT == 0 && hT == 0 && !flip && wB > 0 && hB > 0) {
          wT = wB;
          hT = hB;
          roundT = roundB;
          wB = hB = 0;
        }
        if (On(Elem::PadsTop) && wT > 0 && hT > 0 && addable) {
          AddPad(board, ctx, false, top, 1, roundT, false, false, wT, hT, x, y, seen, true, false,
                 hole, ref, pin, QString(), QString(), false);
          ++count;
        }
        if (On(Elem::PadsBot) && wB > 0 && hB > 0 && addable) {
          AddPad(board, ctx, false, bottom, -1, roundB, false, false, wB, hB, x, y, seen, true,
                 false, hole, ref, pin, QString(), QString(), false);
          ++count;
        }
        if (count % 10 == 0) ShowLoadProgress(panel, QStringLiteral("Поиск КПК..."), 0, count);
        link.DbxStatus = dbx.TGetNextCompPad(link.Conversation, pad);
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("FindCPads"), e);
  }
}

// --- The whole read -----------------------------------------------------------------------------

void PCRead::ReadBoard() {
  BoardCutoutItems.clear();
  TopCutoutItems.clear();
  BotCutoutItems.clear();
  BoardModel& b = board;
  StatusSink* panel = ctx.status;
  ReadLayerItems(DbxLayer::BoardOutline, b.BoardLAC, panel);
  if (IsEmptyEntityArray(b.BoardLAC)) {
    MsgExclamation(QStringLiteral("Контур печатной платы недоступен"));
    return;
  }
  PutOuterOutlineFirst(b.BoardLAC);
  double lowX = 0, lowY = 0;
  ProfileExtremity(b.BoardLAC, b.BoardMinX, b.BoardMinY, b.BoardMaxX, b.BoardMaxY, lowX, lowY);
  ShiftBoardOutlineToOrigin(b);
  ReadPoursAndPolygons(BoardCutoutItems, DbxLayer::BoardOutline, DbxItem::Cutout, panel);

  QStringList refDes;
  if (On(Elem::PadsTop) || On(Elem::PadsBot) || On(Elem::CompsTop) || On(Elem::CompsBot) ||
      On(Elem::PinHoles))
    refDes = link.ReadRefDesList(panel, false, settings.LoadRefDesByGOST);
  if (On(Elem::PadsTop) || On(Elem::PadsBot) || On(Elem::PinHoles))
    FindCPads(b.CPadsTop, b.CPadsBot, refDes, true, panel);
  if (On(Elem::ViasTop) || On(Elem::ViasBot) || On(Elem::ViaHoles)) ReadVias(panel);
  if (On(Elem::WiresTop)) ReadLayerItems(DbxLayer::TopCopper, b.WiresTop, panel);
  if (On(Elem::WiresBot)) ReadLayerItems(DbxLayer::BottomCopper, b.WiresBot, panel);
  if (On(Elem::PoursTop)) {
    ReadPoursAndPolygons(b.PoursTop, 1, DbxItem::Pour, panel);
    ReadPoursAndPolygons(TopCutoutItems, 1, DbxItem::Cutout, panel);
  }
  if (On(Elem::PoursBot)) {
    ReadPoursAndPolygons(b.PoursBot, 2, DbxItem::Pour, panel);
    ReadPoursAndPolygons(BotCutoutItems, 2, DbxItem::Cutout, panel);
  }
  if (On(Elem::PolysTop)) ReadPoursAndPolygons(b.PolysTop, 1, DbxItem::Polygon, panel);
  if (On(Elem::PolysBot)) ReadPoursAndPolygons(b.PolysBot, 2, DbxItem::Polygon, panel);
  const auto readMasks = [&](PolygonArray& masks, qint32 layer, double side) {
    ReadPoursAndPolygons(masks, layer, DbxItem::Polygon, panel);
    EntityArray strokes;
    ReadLayerItems(layer, strokes, panel);
    for (const EntityPtr& e : strokes)
      if (e) AddPolygon(masks, e->SlotLAC(false), side, 0, QString(), false);
  };
  if (On(Elem::MasksTop)) readMasks(b.MasksTop, DbxLayer::TopMask, 1);
  if (On(Elem::MasksBot)) readMasks(b.MasksBot, DbxLayer::BottomMask, -1);
  if (On(Elem::SilkTop)) ReadLayerItems(DbxLayer::TopSilk, b.SilkTop, panel);
  if (On(Elem::SilkBot)) ReadLayerItems(DbxLayer::BottomSilk, b.SilkBot, panel);
  QString withoutGeometry;
  if (On(Elem::CompsTop) || On(Elem::CompsBot)) {
    QString noOutline;
    FindComps(refDes, panel, noOutline);
    // The components without outline get one from their pads, fetched again by designator
    // without a second record of their pin holes.
    const ComponentPadFinder findPads = [this](ComponentArray& top, ComponentArray& bottom,
                                               const QStringList& refs, const QStringList&) {
      FindCPads(top, bottom, refs, false, nullptr);
    };
    withoutGeometry = FindComponentsWithoutGeometry(b, ctx, findPads, noOutline);
  }
  if (On(Elem::MountHoles)) ReadMountingHoles(panel);

  double gap = b.OutlineGap;
  const bool closed = ProfilesContinuous(b.BoardLAC, lowX - b.BoardMinX, lowY - b.BoardMinY, gap);
  b.OutlineGap = gap;
  if (closed) {
    OutlineLoopsToCutouts(b.BoardLAC, BoardCutoutItems);
    MarkPourCutouts(b.PoursTop, TopCutoutItems);
    MarkPourCutouts(b.PoursBot, BotCutoutItems);
    NormalizePolygonContours(b.PoursTop);
    NormalizePolygonContours(b.PoursBot);
    NormalizePolygonContours(b.PolysTop);
    NormalizePolygonContours(b.PolysBot);
  }
  // An outline that does not close still gets its sorting and its report: the components
  // dropped for lack of geometry are said all the same. Only the cut-out merging needs loops.
  QString coincidentVias, nestedConductors;
  FinalSorting(b, settings.FindWiresInsideWires, panel, coincidentVias, nestedConductors);
  WriteLoadReport(ctx, withoutGeometry, coincidentVias, nestedConductors);
}

void WorkWithPC::ReadPCData(BoardModel& board, const LoadContext& ctx,
                            const ElementSwitches& loaded, const SettingsMirror& settings) {
  // A read that could not start, or ended short, leaves a part of the design: no board to show
  // as loaded. The load ends as stopped (its messages have said why).
  if (PCADStatus() != 0) {
    SetStopProcess(true);
    return;
  }
  try {
    PCRead read(*this, board, ctx, loaded, settings);
    read.ReadBoard();
    CloseDesign();
  } catch (const PcReadAbandoned&) {
    CloseDesign();
    SetStopProcess(true);
  } catch (const std::exception& e) {
    CloseDesign();
    ReportError(QStringLiteral("ReadPCData"), e);
  }
}

void WorkWithPC::ReadPCData(StatusSink* panel) {
  if (!PcadIsOpen(QString())) {
    SetStopProcess(true);
    return;
  }
  // The context is made after the check, which names the design file its report goes beside.
  ReadPCData(Board(), ProgramLoadContext(panel), Load().ElemLoaded, Settings());
}
