// The component reader of the P-CAD link: placement, outline from the pattern's drawings,
// attributes.

#include <QStringList>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "ecad/live/pc_read.h"
#include "ecad/live/pc_units.h"
#include "ecad/live/work_with_pc.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/geometry.h"
#include "model/load_report.h"
#include "shell/angles.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/segments.h"
#include "shell/settings.h"
#include "shell/vb.h"

using namespace pcad;

namespace {

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Ya(const QString& v) {
  QString s = v;
  return s.replace(QStringLiteral("<ya>"), QStringLiteral("я"));
}

QString Decimals(const QString& value, const char* pattern) {
  return FormatNumberLocal(NumberFromText(value), QString::fromLatin1(pattern));
}

double SideOfLayer(qint32 layer) {
  switch (layer) {
    case 1:
    case 4:
    case 6:
    case 10:
      return 1;
    case 2:
    case 5:
    case 7:
    case 11:
      return -1;
    default:
      return 0;
  }
}

}  // namespace

double PCRead::ComponentBoxArea(const DbxComponentRecord& c) {
  const float w = DbxToMmSingle(c.Long(DbxComponentRecord::kX2)) -
                  DbxToMmSingle(c.Long(DbxComponentRecord::kX1));
  const float h = DbxToMmSingle(c.Long(DbxComponentRecord::kY2)) -
                  DbxToMmSingle(c.Long(DbxComponentRecord::kY1));
  return static_cast<double>(h * w);
}

void PCRead::PadOnePosition(const QString& refDes, double& x, double& y) {
  x = y = 0;
  DbxPadRecord pad;
  link.DbxStatus = link.Dbx()->TGetFirstCompPad(link.Conversation, refDes, pad);
  if (link.DbxStatus == DbxCode::ComponentNotFound) return;
  const char* call = "TGetFirstCompPad";
  while (Walking("PadOnePosition", call)) {
    if (pad.Long(DbxPadRecord::kPadNumber) == 1) {
      x = X(pad.Long(DbxPadRecord::kX));
      y = Y(pad.Long(DbxPadRecord::kY));
      return;
    }
    call = "TGetNextCompPad";
    link.DbxStatus = link.Dbx()->TGetNextCompPad(link.Conversation, pad);
  }
}

void PCRead::ReadComponentAttributes(const QString& refDes, clsComponentPCB& c, QString& docName) {
  const SettingsMirror& s = settings;
  c.Value.clear();
  c.SetRefDesX(0);
  c.SetRefDesY(0);
  c.RefDesA = 0;
  c.RefDesFontName.clear();
  c.RefDesFontSize = 0;
  c.Color.clear();
  c.Offset = c.Area = c.Mass = 0;
  c.ModelName.clear();
  c.ModelID.clear();
  c.PartNumber.clear();
  docName.clear();
  QString heightText, totalText;
  DbxAttributeRecord a;
  link.DbxStatus = link.Dbx()->TGetFirstCompAttribute(link.Conversation, refDes, a);
  const char* call = "TGetFirstCompAttribute";
  // A designator the library does not know has no attributes.
  if (link.DbxStatus == DbxCode::ComponentNotFound) link.DbxStatus = DbxCode::NoMoreItems;
  while (Walking("ReadComponentAttributes", call)) {
    const QString name = TrimAtNull(a.Name());
    const QString value = TrimAtNull(a.Value());
    if (Same(name, QStringLiteral("Value"))) {
      if (!value.isEmpty()) c.Value = Like(value, QStringLiteral("*{*}*")) ? QString() : value;
    } else if (Same(name, QStringLiteral("RefDes"))) {
      const qint32 x1 = a.Long(DbxAttributeRecord::kX1), x2 = a.Long(DbxAttributeRecord::kX2);
      const qint32 y1 = a.Long(DbxAttributeRecord::kY1), y2 = a.Long(DbxAttributeRecord::kY2);
      c.SetRefDesX(X(static_cast<qint32>((static_cast<qint64>(x1) + x2) / 2)));
      c.SetRefDesY(Y(static_cast<qint32>((static_cast<qint64>(y1) + y2) / 2)));
      c.RefDesA = Angle(a.Long(DbxAttributeRecord::kRotation));
      DbxTextStyleRecord style;
      const qint32 styled = link.Dbx()->TGetTextStyle(
          link.Conversation, a.Long(DbxAttributeRecord::kTextStyleId), style);
      // A style the design does not hold leaves the font values empty.
      if (Found("ReadComponentAttributes", "TGetTextStyle", styled, DbxCode::ItemNotFound)) {
        if (style.Long(DbxTextStyleRecord::kTrueType) != 0) {
          c.RefDesFontName = TrimAtNull(
              style.Text(DbxTextStyleRecord::kFontName, DbxTextStyleRecord::kFontNameLength));
          c.RefDesFontSize = DbxToMm(style.Long(DbxTextStyleRecord::kTrueTypeHeight));
        } else {
          c.RefDesFontSize = DbxToMm(style.Long(DbxTextStyleRecord::kHeight));
        }
      }
    } else if (Same(name, QStringLiteral("ComponentHeight")) ||
               Same(name, QStringLiteral("MaxComponentHeight"))) {
      if (!value.isEmpty()) {
        const QStringList parts = value.split(u'/');
        heightText = Decimals(parts[0], "0.000");
        if (parts.size() > 1 && totalText.isEmpty()) totalText = Decimals(parts[1], "0.000");
      }
    } else if (Same(name, s.AttributeNameHeightTotal)) {
      if (!value.isEmpty()) totalText = Decimals(value.split(u'/')[0], "0.000");
    } else if (Same(name, s.AttributeNameColor) || Same(name, QStringLiteral("sorvekColor"))) {
      c.Color = NumberFromText(value);
    } else if (Same(name, s.AttributeNameOffset) || Same(name, QStringLiteral("sorvekOffset"))) {
      c.Offset = StrToDouble(Decimals(value, "0.000"));
    } else if (Same(name, s.AttributeNameArea)) {
      c.Area = StrToDouble(Decimals(value, "0.00"));
    } else if (Same(name, s.AttributeNameMass)) {
      c.Mass = StrToDouble(Decimals(value, "0.00"));
    } else if (Same(name, s.AttributeNameModelName) ||
               Same(name, QStringLiteral("Component3Dname")) ||
               Same(name, QStringLiteral("sorvek3Dname"))) {
      c.ModelName = Ya(value);
    } else if (Same(name, s.AttributeNameModelID)) {
      c.ModelID = Ya(value);
    } else if (Same(name, s.AttributeNameNaim)) {
      docName = Ya(value);
      if (Same(s.AttributeNameNaim, QStringLiteral("Part Number"))) c.PartNumber = docName;
    } else if (Same(name, QStringLiteral("Part Number"))) {
      c.PartNumber = Ya(value);
    }
    call = "TGetNextCompAttribute";
    link.DbxStatus = link.Dbx()->TGetNextCompAttribute(link.Conversation, a);
  }
  c.SetHeight(StrToDouble(heightText));
  c.HeightTotal = StrToDouble(totalText);
  if (c.HeightTotal == 0) c.HeightTotal = c.Height();
}

void PCRead::AddPatternCopperItem(const PcItem& item, qint32 layer) {
  BoardModel& b = board;
  if (item.kind == DbxItem::Line) {
    if (layer == 1 && On(Elem::WiresTop)) AddLineToLAC(item.line, b.WiresTop, 1, false);
    if (layer == 2 && On(Elem::WiresBot)) AddLineToLAC(item.line, b.WiresBot, -1, false);
    if (layer == 3) AddLineToLAC(item.line, b.BoardLAC, 0, true);
    if (layer == 4 && On(Elem::MasksTop)) AddLineToPoly(item.line, b.MasksTop, 1);
    if (layer == 5 && On(Elem::MasksBot)) AddLineToPoly(item.line, b.MasksBot, -1);
  } else {
    if (layer == 1 && On(Elem::WiresTop)) AddArcToLAC(item.arc, b.WiresTop, layer, 1);
    if (layer == 2 && On(Elem::WiresBot)) AddArcToLAC(item.arc, b.WiresBot, layer, -1);
    if (layer == 3) AddArcToLAC(item.arc, b.BoardLAC, layer, 0);
    if (layer == 4 && On(Elem::MasksTop)) AddArcToPoly(item.arc, b.MasksTop, layer, 1);
    if (layer == 5 && On(Elem::MasksBot)) AddArcToPoly(item.arc, b.MasksBot, layer, -1);
  }
}

void PCRead::AddPatternPolygon(const PcItem& item) {
  BoardModel& b = board;
  // Pattern pours carry their geometry in the polygon fields, as polygons do.
  const qint32 layer = item.poly.layer;
  const qint32 last = item.poly.pointCount - 1;
  PolygonArray* target = nullptr;
  double side = 1;
  const bool anyPoly = On(7) || On(8) || On(9) || On(10) || On(11) || On(12);
  const bool anyPour = On(7) || On(8);
  if (item.kind == DbxItem::Polygon && anyPoly) {
    if (layer == 1 && On(9)) target = &b.PolysTop;
    if (layer == 2 && On(10)) target = &b.PolysBot, side = -1;
    if (layer == 4 && On(11)) target = &b.MasksTop;
    if (layer == 5 && On(12)) target = &b.MasksBot, side = -1;
  } else if (item.kind == DbxItem::Pour && anyPour) {
    if (layer == 1 && On(7)) target = &b.PoursTop;
    if (layer == 2 && On(8)) target = &b.PoursBot, side = -1;
  } else if (item.kind == DbxItem::Cutout && anyPour) {
    if (layer == 1 && On(7)) target = &TopCutoutItems;
    if (layer == 2 && On(8)) target = &BotCutoutItems, side = -1;
    if (layer == 3 && On(0)) target = &BoardCutoutItems, side = 0;
  }
  if (target && last > 0) {
    const qint32 id = item.poly.itemId;
    const EntityArray ring = PolyPointsToLAC(id, last, side, 0);
    AddPolygon(*target, ring, side, 0, QString(), false);
    link.DbxStatus = 0;
  }
}

std::vector<std::array<double, 6>> PCRead::OutlineComponent(
    const QString& refDes, double px, double py, double frameAngle, double& minX, double& minY,
    double& maxX, double& maxY, EntityArray& assy, EntityArray& silk, double& circleX,
    double& circleY, double& circleR, double& tolerance) {
  using Rows = std::vector<std::array<double, 6>>;
  Rows assyRows, silkRows;
  double aMin[4] = {0, 0, 0, 0}, sMin[4] = {0, 0, 0, 0};
  try {
    PcItem item;
    link.GetFirstCompItem(refDes, item);
    const char* call = "TGetFirstCompItem";
    if (link.DbxStatus == DbxCode::ComponentNotFound) link.DbxStatus = DbxCode::NoMoreItems;
    while (Walking("OutlineComponent", call)) {
      const bool isLine = item.kind == DbxItem::Line, isArc = item.kind == DbxItem::Arc;
      if (isLine || isArc) {
        const qint32 layer = isLine ? item.line.layer : item.arc.layer;
        const double side = SideOfLayer(layer);
        // Arc geometry, and the largest full circle on any layer.
        double xc = 0, yc = 0, r = 0, w = 0, xs = 0, ys = 0, xe = 0, ye = 0, xm = 0, ym = 0;
        double as = 0, ae = 0, am = kPi;
        if (isArc) {
          xc = X(item.arc.centerX);
          yc = Y(item.arc.centerY);
          r = DbxToMm(item.arc.radius);
          w = DbxToMm(item.arc.width);
          if (item.arc.startAngle == item.arc.endAngle) {
            if (r >= circleR) {
              circleX = xc;
              circleY = yc;
              circleR = r;
              tolerance = w;
            }
          } else {
            as = Angle(item.arc.startAngle);
            ae = Angle(item.arc.endAngle);
            ArcEndPoints(xc, yc, r, as, ae, xs, ys, xe, ye, xm, ym, am);
          }
        }
        if (layer == 6 || layer == 7 || layer == 10 || layer == 11) {
          const bool isAssy = layer >= 10;
          EntityArray& drawing = isAssy ? assy : silk;
          double* ext = isAssy ? aMin : sMin;
          double mnX = 0, mnY = 0, mxX = 0, mxY = 0;
          const bool fresh = ext[0] == 0 && ext[1] == 0 && ext[2] == 0 && ext[3] == 0;
          if (!fresh) {
            mnX = ext[0];
            mnY = ext[1];
            mxX = ext[2];
            mxY = ext[3];
          }
          auto e = std::make_shared<clsEntity>();
          e->SignSide = side;
          e->RefDes = refDes;
          if (isLine) {
            e->Xs = X(item.line.startX);
            e->Ys = Y(item.line.startY);
            e->Xe = X(item.line.endX);
            e->Ye = Y(item.line.endY);
            e->SetLineWidth(DbxToMm(item.line.width));
            if (fresh) {
              // The first stroke sets the extents: start from its own start point.
              double fx = e->Xs, fy = e->Ys;
              RotatePoint(px, py, -frameAngle, fx, fy);
              mnX = mxX = fx - px;
              mnY = mxY = fy - py;
            }
            LineExtentsInFrame(e->Xs, e->Ys, e->Xe, e->Ye, px, py, frameAngle, mnX, mnY, mxX, mxY);
          } else {
            e->Xs = xs;
            e->Ys = ys;
            e->Xe = xe;
            e->Ye = ye;
            e->Xm = xm;
            e->Ym = ym;
            e->Xc = xc;
            e->Yc = yc;
            e->Rc = r;
            e->As_rad = as;
            e->Ae_rad = ae;
            e->mAm_rad = am;
            e->SetLineWidth(w);
            // Empty extents are set by the arc's own box: its end points and the axis points it
            // passes (a full circle's centre plus and minus the radius), never its centre alone.
            ArcExtentsInFrame(xs, ys, xe, ye, px, py, frameAngle, xc, yc, r, mnX, mnY, mxX, mxY);
          }
          ext[0] = mnX;
          ext[1] = mnY;
          ext[2] = mxX;
          ext[3] = mxY;
          Append(drawing, e);
          const qint32 x1 = isLine ? item.line.x1 : item.arc.x1;
          const qint32 y1 = isLine ? item.line.y1 : item.arc.y1;
          const qint32 x2 = isLine ? item.line.x2 : item.arc.x2;
          const qint32 y2 = isLine ? item.line.y2 : item.arc.y2;
          (isAssy ? assyRows : silkRows)
              .push_back({static_cast<double>(item.kind), X(x1), Y(y1), X(x2), Y(y2),
                          static_cast<double>(layer)});
        } else {
          AddPatternCopperItem(item, layer);
        }
      } else if (item.kind == DbxItem::Polygon || item.kind == DbxItem::Pour ||
                 item.kind == DbxItem::Cutout) {
        AddPatternPolygon(item);
      }
      call = "TGetNextCompItem";
      link.GetNextCompItem(item);
    }
  } catch (const std::exception& e) {
    MsgExclamation(QStringLiteral("OutlineComponent:") + QString::fromUtf8(e.what()) +
                   QStringLiteral("\r\nRefDes = ") + refDes);
    return {};
  }
  if (!assyRows.empty() && (assyRows[0][5] == 10 || assyRows[0][5] == 11)) {
    minX = aMin[0], minY = aMin[1], maxX = aMin[2], maxY = aMin[3];
    return assyRows;
  }
  if (!silkRows.empty() && (silkRows[0][5] == 6 || silkRows[0][5] == 7)) {
    minX = sMin[0], minY = sMin[1], maxX = sMin[2], maxY = sMin[3];
    return silkRows;
  }
  return Rows{{0, 0, 0, 0, 0, 0}};
}

void PCRead::FindComps(const QStringList& refDesList, StatusSink* panel, QString& noOutline) {
  noOutline.clear();
  const bool gost = settings.LoadRefDesByGOST;
  BoardModel& b = board;
  int count = 0, withoutMass = 0;
  double areaSum = 0, massSum = 0;
  const auto note = [&noOutline](const QString& ref) {
    QString dummy;
    AppendTextLine(ref, noOutline, QString(), dummy);
  };
  try {
    for (const QString& ref : refDesList) {
      if (ref.isEmpty() || (gost && !RefDesByGost(ref))) continue;
      DbxComponentRecord rec;
      link.DbxStatus = link.Dbx()->TGetCompByRefDes(link.Conversation, ref, rec);
      // A designator the library does not know is passed over; one it refuses to give would be a
      // component missing from the board.
      if (!Found("FindComps", "TGetCompByRefDes", link.DbxStatus, DbxCode::ComponentNotFound))
        continue;
      const double side = rec.Long(DbxComponentRecord::kFlip) == 0 ? 1 : -1;
      if ((side > 0 && !On(Elem::CompsTop)) || (side < 0 && !On(Elem::CompsBot))) continue;
      const double rotation = Angle(rec.Long(DbxComponentRecord::kRotation));
      double p1x = 0, p1y = 0;
      PadOnePosition(ref, p1x, p1y);
      if (p1x == 0 && p1y == 0) {
        p1x = X(rec.Long(DbxComponentRecord::kRefX));
        p1y = Y(rec.Long(DbxComponentRecord::kRefY));
      }
      const double frameAngle = side > 0 ? rotation : -rotation;
      EntityArray assy{nullptr}, silk{nullptr};
      double lMinX = 0, lMinY = 0, lMaxX = 0, lMaxY = 0, cx = 0, cy = 0, cr = 0, tol = 0;
      const auto rows = OutlineComponent(ref, p1x, p1y, frameAngle, lMinX, lMinY, lMaxX, lMaxY,
                                         assy, silk, cx, cy, cr, tol);
      if (rows.empty()) throw std::runtime_error("OutlineComponent");
      auto c = std::make_shared<clsComponentPCB>();
      c->SetFromPCAD(true);
      c->SetIsComp(true);
      c->CompType = rec.Text(DbxComponentRecord::kCompType, DbxComponentRecord::kNameLength);
      c->patternName = rec.Text(DbxComponentRecord::kPatternName, DbxComponentRecord::kNameLength);
      c->GraphicName = rec.Text(DbxComponentRecord::kGraphicName, DbxComponentRecord::kNameLength);
      c->AreaDef = ComponentBoxArea(rec);
      c->RefDes = ref;
      c->SignSide = side;
      c->RotationAng = rotation;
      c->Pad1X = p1x;
      c->Pad1Y = p1y;
      bool listed = false, round = false;
      double w = 0, h = 0;
      if (rows[0][5] == 0) {
        note(ref);
        listed = true;
      } else {
        std::vector<Segment> segs;
        for (const auto& r : rows) segs.push_back({r[1], r[2], r[3], r[4]});
        double mnX = 0, mnY = 0, mxX = 0, mxY = 0;
        SegmentsBounds(segs, mnX, mnY, mxX, mxY);
        // The centre is the middle of the drawing's box in the part's frame, carried back onto
        // the board about pad 1: the box stands where the pattern is placed, also when the part
        // is turned off the axes and its drawing is not symmetric.
        FramePointOnBoard(p1x, p1y, frameAngle, (lMinX + lMaxX) / 2, (lMinY + lMaxY) / 2, c->Xc,
                          c->Yc);
        round = std::abs(mnX - (cx - cr)) <= tol && std::abs(mxX - (cx + cr)) <= tol &&
                std::abs(mnY - (cy - cr)) <= tol && std::abs(mxY - (cy + cr)) <= tol;
        // The centre in the part's own frame, where a bottom part's X is mirrored (below): a
        // round body grown there is placed with the mirror undone.
        c->CylinderXc = Round((lMinX + lMaxX) / 2 * side, 4);
        c->CylinderYc = Round((lMinY + lMaxY) / 2, 4);
        w = Round(lMaxX - lMinX, 4);
        h = Round(lMaxY - lMinY, 4);
      }
      double P[8] = {0, 0, 0, 0, 0, 0, 0, 0};
      if (w != 0 && h != 0) {
        RectCorners(w, h, rotation, c->Xc, c->Yc, P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7]);
      } else if (!listed) {
        note(ref);
      }
      if (side < 0) {
        const double oldMin = lMinX;
        lMinX = -lMaxX;
        lMaxX = -oldMin;
      }
      c->LibrMinX0 = lMinX;
      c->LibrMinY0 = lMinY;
      c->LibrMaxX0 = lMaxX;
      c->LibrMaxY0 = lMaxY;
      c->IsCircle = round;
      if (round) c->Radius = cr;
      if (round || side > 0) {
        c->X1 = P[0], c->Y1 = P[1], c->X2 = P[2], c->Y2 = P[3];
        c->X3 = P[4], c->Y3 = P[5], c->X4 = P[6], c->Y4 = P[7];
      } else {
        c->X1 = P[4], c->X2 = P[6], c->X3 = P[0], c->X4 = P[2];
        c->Y1 = P[1], c->Y2 = P[3], c->Y3 = P[5], c->Y4 = P[7];
      }
      c->SetAssyLAC(assy);
      c->SetSilkLAC(silk);
      QString docName;
      ReadComponentAttributes(ref, *c, docName);
      c->Naimenovanie =
          Same(settings.AttributeNameNaim, QStringLiteral("Part Number")) ? c->PartNumber : docName;
      ++count;
      if (count % 10 == 0) ShowLoadProgress(panel, QStringLiteral("Поиск компонентов..."), count);
      ComponentArray& comps = side > 0 ? b.CompsTop : b.CompsBot;
      if (!comps.empty() && !comps.back())
        comps.back() = c;
      else
        comps.push_back(c);
      c->CompIndex = static_cast<int>(comps.size()) - 1;
      double area = c->Area, areaDef = c->AreaDef, mass = c->Mass;
      UpdateBoardStatistics(ctx, area, areaSum, areaDef, mass, massSum, withoutMass, count);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("FindComps"), e);
  }
}
