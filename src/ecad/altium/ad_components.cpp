#include "ecad/altium/ad_components.h"

#include <array>
#include <span>

#include "ecad/altium/ad_board.h"
#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_lookup.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "model/entity_array.h"
#include "model/geometry.h"
#include "model/load_report.h"
#include "model/pour_clearance.h"
#include "model/record_block.h"
#include "shell/angles.h"
#include "shell/element_layers.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

void WidenBy(const EntityArray& entities, double& minX, double& minY, double& maxX, double& maxY) {
  bool first = true;
  for (const EntityPtr& e : entities) {
    if (!e) continue;
    double a, b, c, d;
    e->BoundRect(a, b, c, d);
    if (first) {
      minX = a, minY = b, maxX = c, maxY = d;
      first = false;
    } else {
      minX = std::min(minX, a), minY = std::min(minY, b);
      maxX = std::max(maxX, c), maxY = std::max(maxY, d);
    }
  }
}

}  // namespace

ADComponentTexts ADComponentTextsOf(ADRead& read, const QString& compId) {
  ADComponentTexts named;
  const ADRecordTable& texts = read.records.ADTextRecords;
  for (int r : ADRowsOfComponent(read.records, texts, compId)) {
    if (texts.Str(r, ADCol::Designator).startsWith(u'T')) {
      named.refDesRow = r;
      named.refDes = texts.Str(r, ADCol::Text).trimmed();
      if (named.refDes.isEmpty() && texts.Num(r, ADCol::Height) > 0)
        named.refDes = QStringLiteral("ID") + compId;
    } else if (texts.Str(r, ADCol::Comment).startsWith(u'T')) {
      named.value = texts.Str(r, ADCol::Text);
    }
    if (!named.refDes.isEmpty() && !named.value.isEmpty()) break;
  }
  return named;
}

void ReadADComponentBodyShapes(ADRead& read) {
  ADRecordsState& R = read.records;
  ADRecordLines& lines = R.ADComponentBodyLines;
  if (lines.isEmpty()) return;
  // The lookup is built on the lines; it goes with the shapes, which are numbered as the lines.
  ADComponentBodyLine(R, QString());
  read.bodyShapeOf = std::move(R.lookups.bodies.first);
  read.bodyShapes = ADRegionShapes();
  for (qsizetype i = 0; i < lines.size(); ++i) read.bodyShapes.Add(read.board, lines.Bytes(i));
  read.bodiesAsShapes = true;
  lines.clear();
  R.lookups.bodies = ADLookups::RowIndex();
}

EntityArray ComponentBodyContour(ADRead& read, const QString& compId) {
  EntityArray contour;
  if (read.bodiesAsShapes) {
    const int shape = read.bodyShapeOf.value(compId, -1);
    if (shape >= 0) read.bodyShapes.AddTo(shape, contour, 0);
    return contour;
  }
  const int i = ADComponentBodyLine(read.records, compId);
  if (i < 0) return contour;
  double width = 0;
  QString net;
  ADRegionBytesToEntities(read.board, contour, read.records.ADComponentBodyLines.Bytes(i), 0, width,
                          net);
  return contour;
}

EntityArray ComponentLayerContour(ADRead& read, const QString& compId, const QString& refDes,
                                  const QString& layer, double& minX, double& minY, double& maxX,
                                  double& maxY) {
  minX = minY = maxX = maxY = 0;
  EntityArray out;
  if (layer.isEmpty()) return out;
  ADRecordsState& R = read.records;
  const double dx = read.board.BoardMinX;
  const double dy = read.board.BoardMinY;

  const ADRecordTable& tracks = R.ADTrackRecords;
  for (int r : ADRowsOfComponent(read.records, tracks, compId)) {
    if (tracks.Str(r, ADCol::Layer).compare(layer, Qt::CaseInsensitive) != 0) continue;
    if (AddLineToArray(out, tracks.Num(r, ADCol::X1) - dx, tracks.Num(r, ADCol::Y1) - dy,
                       tracks.Num(r, ADCol::X2) - dx, tracks.Num(r, ADCol::Y2) - dy, 0,
                       tracks.Num(r, ADCol::Width), QString(), 0, false))
      out.back()->RefDes = refDes;
  }
  const ADRecordTable& arcs = R.ADArcRecords;
  for (int r : ADRowsOfComponent(read.records, arcs, compId)) {
    if (arcs.Str(r, ADCol::Layer) != layer) continue;
    double width = arcs.Num(r, ADCol::Width);
    const ADArcAngles a =
        ADArcAnglesOf(arcs.Num(r, ADCol::StartAngle), arcs.Num(r, ADCol::EndAngle));
    if (AddArcToArray(out, arcs.Num(r, ADCol::LocationX) - dx, arcs.Num(r, ADCol::LocationY) - dy,
                      arcs.Num(r, ADCol::Radius), a.start, a.end, 0, width, QString(), 0))
      out.back()->RefDes = refDes;
  }
  WidenBy(out, minX, minY, maxX, maxY);
  return out;
}

bool ComponentFirstPad(ADRead& read, const QString& compId, const QString& refDes, double& x,
                       double& y) {
  const ADRecordTable& pads = read.records.ADPadRecords;
  const double dx = read.board.BoardMinX;
  const double dy = read.board.BoardMinY;
  const std::span<const int> rows = ADRowsOfComponent(read.records, pads, compId);
  if (rows.empty()) return false;
  // The pin holes are a layer of their own: with its switch off none is made.
  if (read.loaded[Elem::PinHoles]) {
    for (int r : rows) {
      const double hole = pads.Num(r, ADCol::HoleSize);
      if (hole > 0)
        AddHole(read.board, read.ctx, read.board.PinHoles, refDes, QStringLiteral("PIN"),
                pads.Num(r, ADCol::X) - dx, pads.Num(r, ADCol::Y) - dy, hole, QString(), QString());
    }
  }
  // The position goes through its text as the table would hold it, so that either way gives
  // the same number.
  const auto positionOf = [&pads](int r) -> std::array<QString, 3> {
    return {pads.Str(r, ADCol::Name), NumText(pads.Num(r, ADCol::X)),
            NumText(pads.Num(r, ADCol::Y))};
  };
  const int first = FirstPadRow(static_cast<int>(rows.size()), [&pads, rows](int k) {
    return pads.Text(rows[static_cast<size_t>(k)], ADCol::Name);
  });
  PadPositionTable table;
  if (first >= 0) {
    table.push_back(positionOf(rows[static_cast<size_t>(first)]));
  } else {
    table.reserve(rows.size());
    for (int r : rows) table.push_back(positionOf(r));
  }
  FirstPadPosition(read.board, table, x, y);
  return true;
}

void FindComps(ADRead& read, QString& refDesList, QString& idList) {
  StatusSink* panel = read.ctx.status;
  refDesList.clear();
  idList.clear();
  try {
    ADRecordsState& R = read.records;
    const ADRecordTable& comps = R.ADComponentRecords;
    if (comps.IsEmpty()) return;
    const ADRecordTable& texts = R.ADTextRecords;
    BoardModel& B = read.board;
    const auto& E = read.loaded;
    double areaTotal = 0, massTotal = 0;
    int withoutMass = 0;
    int made = 0;
    const auto chosen = [&comps, &E](int i) {
      const QString& layer = comps.Str(i, ADCol::Layer);
      return (layer == u"TOP" && E[Elem::CompsTop]) || (layer == u"BOTTOM" && E[Elem::CompsBot]);
    };
    // The components are made in one block, with room for every one of the chosen sides.
    std::size_t room = 0;
    for (int i = 0; i < comps.Rows(); ++i) room += chosen(i);
    RecordBlock<clsComponentPCB> block(room);

    for (int i = 0; i < comps.Rows(); ++i) {
      if (!chosen(i)) continue;
      const bool top = comps.Str(i, ADCol::Layer) == u"TOP";
      const QString& id = comps.Str(i, ADCol::Id);

      const ADComponentTexts named = ADComponentTextsOf(read, id);
      const QString& refDes = named.refDes;
      const QString& value = named.value;
      const int refRow = named.refDesRow;
      if (refDes.isEmpty()) continue;
      if (read.settings.LoadRefDesByGOST && !Like(refDes, QStringLiteral("*[A-Z]#*"))) continue;

      const double height = comps.Num(i, ADCol::Height);
      double total = comps.Num(i, ADCol::HeightTotal);
      if (total == 0) total = height;
      double rot = comps.Num(i, ADCol::Rotation);
      if (Round(rot, 6) > Round(TwoPi, 6)) rot = Round(rot, 6) - Round(TwoPi, 6);
      // A negative rotation is the same placement a turn later.
      if (rot < 0) rot += TwoPi;

      // A component without pads of its own (a key switch whose pads belong to another
      // footprint) stands at its own insertion point, not at the file's zero point off the board.
      double px = comps.Num(i, ADCol::X) - B.BoardMinX;
      double py = comps.Num(i, ADCol::Y) - B.BoardMinY;
      ComponentFirstPad(read, id, refDes, px, py);
      if (read.settings.CompLocAsAD) {
        px = Round(comps.Num(i, ADCol::X), 4) - B.BoardMinX;
        py = Round(comps.Num(i, ADCol::Y), 4) - B.BoardMinY;
      }

      const EntityArray body = ComponentBodyContour(read, id);
      double a0, a1, a2, a3, s0, s1, s2, s3;
      const EntityArray assy = ComponentLayerContour(
          read, id, refDes, top ? read.layers.topAssy : read.layers.botAssy, a0, a1, a2, a3);
      const EntityArray silk = ComponentLayerContour(
          read, id, refDes, top ? QStringLiteral("TOPOVERLAY") : QStringLiteral("BOTTOMOVERLAY"),
          s0, s1, s2, s3);

      ComponentPtr c = MakeRecord(&block);
      const EntityArray* source = !IsEmptyEntityArray(body)   ? &body
                                  : !IsEmptyEntityArray(assy) ? &assy
                                  : !IsEmptyEntityArray(silk) ? &silk
                                                              : nullptr;
      bool withoutGeometry = source == nullptr;
      if (source) {
        double radius = 0, minX = 0, minY = 0, maxX = 0, maxY = 0, w = 0, h = 0;
        bool circle = false;
        EntitiesExtentsInFrame(*source, px, py, rot, radius, minX, minY, maxX, maxY, circle, w, h);
        // The centre is the middle of the box in the part's own frame carried back onto the
        // board about pad 1, where the part stands: the middle of the drawing's extents along the
        // board's axes is elsewhere for a part turned off the axes whose drawing is not
        // symmetric, and the corners about it would stand beside the body.
        FramePointOnBoard(px, py, rot, (minX + maxX) / 2, (minY + maxY) / 2, c->Xc, c->Yc);
        // A bottom part stands mirrored top to bottom (its model is turned over about its X
        // axis): its own frame is the measured one mirrored in Y.
        if (!top) {
          const double frameMinY = minY;
          minY = -maxY;
          maxY = -frameMinY;
        }
        c->LibrMinX0 = minX;
        c->LibrMinY0 = minY;
        c->LibrMaxX0 = maxX;
        c->LibrMaxY0 = maxY;
        c->IsCircle = circle;
        c->Radius = radius;
        c->CylinderXc = Round((minX + maxX) / 2, 4);
        c->CylinderYc = Round((minY + maxY) / 2, 4);
        const double length = maxX - minX;
        const double width = maxY - minY;
        if (length == 0 || width == 0) {
          withoutGeometry = true;
        } else {
          RectCorners(length, width, rot, c->Xc, c->Yc, c->X1, c->Y1, c->X2, c->Y2, c->X3, c->Y3,
                      c->X4, c->Y4);
        }
      }
      if (withoutGeometry) AppendTextLine(refDes, refDesList, id, idList);

      c->SetFromAD(true);
      c->SetIsComp(true);
      c->CompID = id;
      c->RefDes = refDes;
      if (refRow >= 0) {
        c->SetRefDesX(texts.Num(refRow, ADCol::X) - B.BoardMinX);
        c->SetRefDesY(texts.Num(refRow, ADCol::Y) - B.BoardMinY);
        c->RefDesA = texts.Num(refRow, ADCol::Rotation);
        c->RefDesFontName = texts.Str(refRow, ADCol::FontName);
        c->RefDesFontSize = texts.Num(refRow, ADCol::Height);
      }
      c->Value = value;
      c->SetHeight(height);
      c->HeightTotal = total;
      const QString& modelName = comps.Str(i, ADCol::ComponentModelName);
      c->ModelName = modelName.isEmpty() ? comps.Str(i, ADCol::DefaultPcb3DModel) : modelName;
      const QString& pattern = comps.Str(i, ADCol::Pattern);
      c->CompType = pattern.isEmpty() ? comps.Str(i, ADCol::SourceLibReference) : pattern;
      c->GraphicName = c->CompType;
      c->PartNumber = comps.Str(i, ADCol::SourceLibReference);
      c->RotationAng = rot;
      c->Pad1X = px;
      c->Pad1Y = py;
      c->SetContourPcb(body);
      c->SetAssyLAC(assy);
      c->SetSilkLAC(silk);
      ComponentArray& target = top ? B.CompsTop : B.CompsBot;
      c->SignSide = top ? 1 : -1;
      c->CompIndex = static_cast<int>(target.size());
      target.push_back(c);

      // Every component counts in the statistics with its own area.
      ++made;
      if ((i + 1) % 10 == 0) ShowLoadProgress(panel, QStringLiteral("Поиск компонентов..."), i + 1);
      double area = 0, ownArea = c->BoundRectArea(), mass = 0;
      UpdateBoardStatistics(read.ctx, area, areaTotal, ownArea, mass, massTotal, withoutMass, made);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("FindComps"), e);
  }
}
