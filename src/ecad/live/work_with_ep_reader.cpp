// The Expedition board reader: outline and cut-outs, vias, components with their pads and pin
// holes, traces, conductive areas, silkscreen, texts and mounting holes of the active document.

#include <cmath>
#include <stdexcept>

#include "ecad/live/work_with_ep.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "model/entity_array.h"
#include "model/final_sorting.h"
#include "model/geometry.h"
#include "model/load_report.h"
#include "model/pour_clearance.h"
#include "platform/automation_error.h"
#include "shell/angles.h"
#include "shell/load_context.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

constexpr int kMm = kEpUnitMm;
constexpr int kRad = kEpAngleRad;

// Appends an entity: an empty last place is filled, else the array grows.
void AppendEntity(EntityArray& entities, EntityPtr e) {
  if (!entities.empty() && !entities.back())
    entities.back() = std::move(e);
  else
    entities.push_back(std::move(e));
}

QString PanelText(StatusSink* panel) { return panel ? panel->Text() : QString(); }

// A read ended at a request Expedition refused, already told to the user with the name of the
// routine it failed in. No handler takes it for an error of its own: the read ends, and the load
// with it, rather than a board with a part of the design missing being shown as loaded.
struct ReadAbandoned {};

// The object a request answered; none is a failed request, as it is to a program that goes on
// to use it.
template <class T>
std::shared_ptr<T> Got(std::shared_ptr<T> object, const char* request) {
  if (!object)
    throw AutomationError(
        QStringLiteral("запрос %1 не вернул объект").arg(QLatin1String(request)).toStdString());
  return object;
}

// A routine that goes on after an error of the design's content ends the read at a refused
// request, after telling it under its own name.
void EndAtRefusedRequest(const QString& routine, const std::exception& error) {
  ReportError(routine, error);
  if (dynamic_cast<const AutomationError*>(&error)) throw ReadAbandoned();
}

// One read of the active document into a board.
class EPRead {
 public:
  EPRead(BoardModel& board, const LoadContext& ctx, const ElementSwitches& loaded,
         const SettingsMirror& settings, std::shared_ptr<EpDocument> doc)
      : B(board), ctx(ctx), E(loaded), S(settings), doc(std::move(doc)) {}

  bool BoardOutline();
  void ReadEPVias();
  void AddEPVias(const EpCollection<EpPadstack>& vias, StatusSink* panel);
  void ReadComponents();
  void ReadEPTraces();
  void ReadEPPolygons();
  void ReadEPSilkOutlines();
  void ReadEPTexts();
  void ReadEPMountingHoles();

 private:
  void LinArc(const EpPointsArray& points, EntityArray& entities, double side, double width,
              const QString& refDes, const QString& net, int loop) {
    LinArcFromPointsArray(points, entities, side, width, refDes, net, loop, B.BoardMinX,
                          B.BoardMinY);
  }
  void AddEPGeometry(const EpGeometry& geometry, EntityArray& entities, double side,
                     const QString& net);
  void AddEPPolygon(const EpOutline& area, PolygonArray& polygons, double side);
  void AddEPLayerTexts(EntityArray& entities, const EpCollection<EpText>& texts, int layer);
  void AddEPSilkTexts(EntityArray& entities, const EpCollection<EpText>& texts);
  void AddEPText(EntityArray& entities, const EpTextFormat& format, const QString& text, double x,
                 double y);
  // The pads' rotations are counted from the side of their component (onBottom: seen from the
  // bottom), a via's from the top. The pad builder writes no progress: it takes no panel.
  void AddPadsToArrays(ComponentArray& top, ComponentArray& bottom, const EpCollection<EpPad>& pads,
                       QString refDes, double x, double y, bool loadTop, bool loadBottom,
                       const QString& net, double holeDiameter, const QString& pinNumber,
                       bool onBottom);
  void AddCompHolesAndPadsToArrays(const EpComponent& comp, bool withPads, bool onBottom);
  void EPFirstPadPosition(const EpComponent& comp, double& x, double& y);
  int ReadEPCompOutlines(const EpComponent& comp, int kind, EntityArray& entities, double& minX,
                         double& minY, double& maxX, double& maxY);
  // The component's designator text: its place on the board, angle and font.
  struct RefDesText {
    double x = 0, y = 0, angle = 0, size = 0;
    QString font;
  };
  RefDesText ReadEPRefDesText(const EpComponent& comp);
  // Where the component's outlines put it: the placement contour with the heights above and
  // below the board, the assembly and silkscreen drawings, the extents in the component's own
  // frame about the first pad, the centre and the four corners on the board.
  struct ComponentShape {
    EntityArray contour, assembly, silk;
    double bodyHeight = 0, heightTotal = 0, radius = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0, xc = 0, yc = 0;
    bool isCircle = false;
    double corners[8] = {};
  };
  ComponentShape ReadEPComponentShape(const EpComponent& comp, const QString& refDes,
                                      double rotation, bool bottom, double pad1X, double pad1Y);
  // The component record of one placed component, its properties read.
  ComponentPtr NewEPComponent(const EpComponent& comp, const QString& refDes,
                              const QString& partNumber, bool bottom);
  // Puts the record at the end of its side's components (an empty last place is filled).
  void AddToSide(const ComponentPtr& c, bool bottom);
  void ReadEPCompProperties(const EpComponent& comp, QString& value, QString& color, double& offset,
                            double& area, double& mass, QString& modelName, QString& naim);
  bool Stop() const { return ctx.StopRequested(); }
  double SX(double x) const { return x - B.BoardMinX; }
  double SY(double y) const { return y - B.BoardMinY; }

  BoardModel& B;
  const LoadContext& ctx;
  const ElementSwitches& E;
  const SettingsMirror& S;
  std::shared_ptr<EpDocument> doc;

 public:
  StatusSink* panel() const { return ctx.status; }
};

// --- Outline ----------------------------------------------------------------------------------

bool EPRead::BoardOutline() {
  try {
    const auto outline = Got(doc->BoardOutline(), "BoardOutline");
    const auto extents = Got(outline->Extents(), "Extents");
    B.BoardMinX = extents->MinX(kMm);
    B.BoardMinY = extents->MinY(kMm);
    B.BoardMaxX = extents->MaxX(kMm);
    B.BoardMaxY = extents->MaxY(kMm);
    const auto geometry = Got(outline->Geometry(), "Geometry");
    LinArc(geometry->PointsArray(kMm), B.BoardLAC, 0, geometry->LineWidth(kMm), QString(),
           QString(), 0);
    int loop = 1;
    const EpCollection<EpOutline> cutouts = doc->Cutouts(0);
    for (const auto& cutout : cutouts) {
      if (Stop()) return false;
      if (cutout->Kind() == 0) {
        const auto g = Got(cutout->Geometry(), "Geometry");
        if (g->IsCircle()) {
          auto e = std::make_shared<clsEntity>();
          e->LoopNumber = loop;
          e->Xc = SX(g->CircleX(kMm));
          e->Yc = SY(g->CircleY(kMm));
          e->Rc = g->Radius(kMm);
          B.BoardLAC.push_back(e);
        } else if (g->IsPointList()) {
          LinArc(g->PointsArray(kMm), B.BoardLAC, 0, g->LineWidth(kMm), QString(), QString(), loop);
        }
      }
      ++loop;  // a cut-out passed over still uses up its number
    }
    if (!IsEmptyEntityArray(B.BoardLAC)) return true;
    MsgExclamation(kEpOutlineUnavailable);
    return false;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("BoardOutline"), e);
    return false;
  }
}

// --- Geometry ---------------------------------------------------------------------------------

void EPRead::AddEPGeometry(const EpGeometry& geometry, EntityArray& entities, double side,
                           const QString& net) {
  const EpPointsArray points = geometry.PointsArray(kMm);
  double width = geometry.LineWidth(kMm);
  if (width == 0) width = 0.5;
  const QString text = PanelText(panel());
  ShowLoadProgress(panel(), text, 0, static_cast<int>(entities.size()));
  LinArc(points, entities, side, width, QString(), net, 0);
  ShowLoadProgress(panel(), text);
}

// --- Vias -------------------------------------------------------------------------------------

void EPRead::ReadEPVias() {
  if (!E[Elem::ViasTop] && !E[Elem::ViasBot] && !E[Elem::ViaHoles]) return;
  const EpCollection<EpPadstack> vias = doc->Vias(0);
  if (vias.Count() < 1) return;
  ShowLoadProgress(panel(), E[Elem::ViaHoles] ? QStringLiteral("Поиск переходных отверстий...")
                                              : QStringLiteral("Поиск КППО..."));
  AddEPVias(vias, panel());
}

void EPRead::AddEPVias(const EpCollection<EpPadstack>& vias, StatusSink* panel) {
  if (vias.Count() == 0) return;
  const QString text = PanelText(panel);
  const bool pads = E[Elem::ViasTop] || E[Elem::ViasBot];
  int holes = 0, padsAsked = 0;
  for (const auto& via : vias) {
    const double x = SX(via->X(kMm)), y = SY(via->Y(kMm));
    const QString net = Got(via->Net(), "Net")->Name();
    const EpCollection<EpHole> viaHoles = via->Holes();
    const double diameter = viaHoles.Count() > 0 ? viaHoles.Item(1)->Diameter(kMm) : 0;
    if (diameter > 0 && E[Elem::ViaHoles]) {
      AddHole(B, ctx, B.ViaHoles, net, QStringLiteral("VIA"), x, y, diameter);
      ++holes;
    }
    if (pads) {
      AddPadsToArrays(B.VPadsTop, B.VPadsBot, via->Pads(0, 0), QString(), x, y, E[Elem::ViasTop],
                      E[Elem::ViasBot], net, diameter, QString(), false);
      padsAsked += 2;
    }
    if (E[Elem::ViaHoles]) {
      if (holes % 10 == 0) ShowLoadProgress(panel, text, 0, holes);
    } else if (pads && padsAsked % 10 == 0) {
      ShowLoadProgress(panel, text, 0, padsAsked);
    }
  }
}

// --- Pads and pin holes -----------------------------------------------------------------------

void EPRead::AddPadsToArrays(ComponentArray& top, ComponentArray& bottom,
                             const EpCollection<EpPad>& pads, QString refDes, double x, double y,
                             bool loadTop, bool loadBottom, const QString& net, double holeDiameter,
                             const QString& pinNumber, bool onBottom) {
  try {
    if (pads.Count() == 0) return;
    const bool compPad = !pinNumber.isEmpty();
    if (refDes.isEmpty()) refDes = QStringLiteral("Board Via Pads");
    pads.Prepare();
    for (const auto& pad : pads) {
      const int layer = pad->Layer();
      const bool isTop = layer == 1;
      const bool isBottom = !isTop && layer == pads.Item(pads.Count())->Layer();
      if (!((isTop && loadTop) || (isBottom && loadBottom))) continue;
      // Seen from the top, a pad of a bottom component is turned the other way round (and
      // mirrored), on every layer: its shape is measured and its corners put at that angle.
      const double rotation = pad->Rotation(kRad);
      const double seen = onBottom ? -rotation : rotation;
      const auto geometry = pad->Shapes().Item(1);
      double width = 0, height = 0;
      bool isCircle = false;
      if (geometry->IsCircle()) {
        width = height = 2 * geometry->Radius(kMm);
        x = SX(geometry->CircleX(kMm));
        y = SY(geometry->CircleY(kMm));
        isCircle = true;
      } else {
        EntityArray outline;
        LinArc(geometry->PointsArray(kMm), outline, 0, geometry->LineWidth(kMm), refDes, QString(),
               0);
        double radius = 0, minX = 0, minY = 0, maxX = 0, maxY = 0;
        EntitiesExtentsInFrame(outline, x, y, seen, radius, minX, minY, maxX, maxY, isCircle, width,
                               height);
        width = maxX - minX;
        height = maxY - minY;
      }
      if (width <= 0 || height <= 0) continue;
      ComponentArray& target = isTop ? top : bottom;
      AddPad(B, ctx, false, target, isTop ? 1 : -1, isCircle, false, false, width, height, x, y,
             seen, compPad, !compPad, holeDiameter, refDes, pinNumber, net, QString(), false);
    }
  } catch (const std::exception& e) {
    EndAtRefusedRequest(QStringLiteral("AddPadsToArrays"), e);
  }
}

void EPRead::AddCompHolesAndPadsToArrays(const EpComponent& comp, bool withPads, bool onBottom) {
  try {
    const QString refDes = comp.RefDes();
    const EpCollection<EpPadstack> pins = comp.Pins(QStringLiteral("*"));
    if (pins.Count() < 1) return;
    pins.Prepare();
    for (const auto& pin : pins) {
      double diameter = 0;
      if (E[Elem::PinHoles]) {
        const EpCollection<EpHole> holes = pin->Holes();
        if (holes.Count() >= 1) {
          const auto hole = holes.Item(1);
          diameter = hole->Diameter(kMm);
          if (diameter > 0)
            AddHole(B, ctx, B.PinHoles, refDes, QStringLiteral("PIN"), SX(hole->X(kMm)),
                    SY(hole->Y(kMm)), diameter);
        }
      }
      if (!withPads) continue;
      const auto extents = Got(pin->Extents(), "Extents");
      const double x = SX((extents->MinX(kMm) + extents->MaxX(kMm)) / 2);
      const double y = SY((extents->MinY(kMm) + extents->MaxY(kMm)) / 2);
      const QString net = Got(pin->Net(), "Net")->Name();
      const QString name = pin->Name();
      AddPadsToArrays(B.CPadsTop, B.CPadsBot, pin->Pads(0, 0), refDes, x, y, E[Elem::PadsTop],
                      E[Elem::PadsBot], net, diameter, name, onBottom);
    }
  } catch (const std::exception& e) {
    EndAtRefusedRequest(QStringLiteral("AddCompHolesAndPadsToArrays"), e);
  }
}

// --- Components -------------------------------------------------------------------------------

void EPRead::EPFirstPadPosition(const EpComponent& comp, double& x, double& y) {
  PadPositionTable table;
  for (const auto& pin : comp.Pins(QStringLiteral("*")))
    table.push_back({pin->Name(), NumText(pin->X(kMm)), NumText(pin->Y(kMm))});
  FirstPadPosition(B, table, x, y);
}

int EPRead::ReadEPCompOutlines(const EpComponent& comp, int kind, EntityArray& entities,
                               double& minX, double& minY, double& maxX, double& maxY) {
  entities.clear();
  minX = minY = maxX = maxY = 0;
  const QString refDes = comp.RefDes();
  const EpCollection<EpOutline> outlines = comp.Outlines(kind, 0, 0);
  const int n = outlines.Count();
  if (n == 1) {
    const auto outline = outlines.Item(1);
    const int code = outline->Side();
    const double side = code == kEpSideTop ? 1 : code == kEpSideBottom ? -1 : 0;
    const auto g = Got(outline->Geometry(), "Geometry");
    if (g->IsCircle()) {
      auto e = std::make_shared<clsEntity>();
      e->SignSide = side;
      e->Xc = SX(g->CircleX(kMm));
      e->Yc = SY(g->CircleY(kMm));
      e->Rc = g->Radius(kMm);
      e->RefDes = refDes;
      e->SetLineWidth(g->LineWidth(kMm));
      AppendEntity(entities, e);
      minX = e->Xc - e->Rc, maxX = e->Xc + e->Rc;
      minY = e->Yc - e->Rc, maxY = e->Yc + e->Rc;
    } else {
      if (g->IsRectangle()) {
        minX = SX(g->RectMinX(kMm)), minY = SY(g->RectMinY(kMm));
        maxX = SX(g->RectMaxX(kMm)), maxY = SY(g->RectMaxY(kMm));
      } else {
        const auto ext = Got(outline->Extents(), "Extents");
        minX = SX(ext->MinX(kMm)), minY = SY(ext->MinY(kMm));
        maxX = SX(ext->MaxX(kMm)), maxY = SY(ext->MaxY(kMm));
      }
      LinArc(g->PointsArray(kMm), entities, 0, g->LineWidth(kMm), refDes, QString(), 0);
    }
  } else if (n > 1) {
    bool first = true;
    for (const auto& outline : outlines) {
      const auto ext = Got(outline->Extents(), "Extents");
      const double x1 = SX(ext->MinX(kMm)), y1 = SY(ext->MinY(kMm));
      const double x2 = SX(ext->MaxX(kMm)), y2 = SY(ext->MaxY(kMm));
      if (first) minX = x1, minY = y1, maxX = x2, maxY = y2;
      minX = std::min(minX, x1), minY = std::min(minY, y1);
      maxX = std::max(maxX, x2), maxY = std::max(maxY, y2);
      first = false;
      const auto g = Got(outline->Geometry(), "Geometry");
      LinArc(g->PointsArray(kMm), entities, 0, g->LineWidth(kMm), refDes, QString(), 0);
    }
  }
  return n;
}

QString EPPropertyValue(const EpComponent& comp, const QString& name) {
  const auto property = comp.FindProperty(name);
  return property ? property->Value() : QString();
}

void EPRead::ReadEPCompProperties(const EpComponent& comp, QString& value, QString& color,
                                  double& offset, double& area, double& mass, QString& modelName,
                                  QString& naim) {
  value.clear(), color.clear(), modelName.clear(), naim.clear();
  offset = area = mass = 0;
  // A property the component lacks stays empty; one Expedition refuses to give ends the read.
  auto read = [&comp](const QString& name) {
    try {
      return EPPropertyValue(comp, name);
    } catch (const std::exception& e) {
      EndAtRefusedRequest(QStringLiteral("ReadEPCompProperties"), e);
      return QString();
    }
  };
  value = read(QStringLiteral("Value"));
  color = read(S.AttributeNameColor);
  QString offsetText = read(S.AttributeNameOffset);
  if (!offsetText.isEmpty()) offset = StrToDouble(offsetText.remove(QStringLiteral(" (mm)")));
  area = StrToDouble(read(S.AttributeNameArea));
  mass = StrToDouble(read(S.AttributeNameMass));
  modelName = read(S.AttributeNameModelName);
  naim = read(S.AttributeNameNaim);
}

void EPRead::ReadComponents() {
  const EpCollection<EpComponent> comps = doc->Components(0, true, 4, QStringLiteral("*"));
  if (comps.Count() == 0) {
    MsgExclamation(kEpComponentsUnavailable);
    return;
  }
  comps.Prepare();
  const QString searching = QStringLiteral("Поиск компонентов...");
  ShowLoadProgress(panel(), searching);
  const bool readTop = E[Elem::CompsTop] || E[Elem::PadsTop];
  const bool readBottom = E[Elem::CompsBot] || E[Elem::PadsBot];
  B.CompCountTop = B.CompCountBot = 0;
  double areaSum = 0, massSum = 0;
  int withoutMass = 0;

  for (const auto& comp : comps) {
    const int sideCode = comp->Side();
    const bool onSide = sideCode == kEpSideTop || sideCode == kEpSideBottom;
    const bool read =
        (sideCode == kEpSideTop && readTop) || (sideCode == kEpSideBottom && readBottom);
    // A component of a side that is not read still gives its pin holes.
    const bool holesOnly = !read && onSide && E[Elem::PinHoles];
    if (!read && !holesOnly) continue;
    const QString refDes = comp->RefDes();
    const QString partNumber = comp->PartNumber();
    if (S.LoadRefDesByGOST && !Like(refDes, QStringLiteral("*[A-Z]#*"))) continue;
    if (holesOnly) {
      AddCompHolesAndPadsToArrays(*comp, false, false);
      continue;
    }
    const bool bottom = sideCode == kEpSideBottom;
    const ComponentPtr c = NewEPComponent(*comp, refDes, partNumber, bottom);
    AddToSide(c, bottom);

    AddCompHolesAndPadsToArrays(*comp, true, bottom);
    double area = c->Area, mass = c->Mass, areaDef = 0;
    const int count = B.CompCountTop + B.CompCountBot;
    UpdateBoardStatistics(ctx, area, areaSum, areaDef, mass, massSum, withoutMass, count);
    if (count % 10 == 0) ShowLoadProgress(panel(), searching, count, comps.Count());
  }
}

EPRead::RefDesText EPRead::ReadEPRefDesText(const EpComponent& comp) {
  RefDesText ref;
  const EpCollection<EpText> texts = comp.Texts(true, 0, 0);
  for (int i = 1; i <= texts.Count(); ++i) {
    const auto text = texts.Item(i);
    if (text->Kind() != 1) continue;
    ref.x = SX(text->X(kMm));
    ref.y = SY(text->Y(kMm));
    const auto format = Got(text->Format(), "Format");
    ref.angle = format->Angle(kRad);
    ref.font = format->FontName();
    ref.size = format->Size(kEpUnitDesign);
    break;
  }
  return ref;
}

EPRead::ComponentShape EPRead::ReadEPComponentShape(const EpComponent& comp, const QString& refDes,
                                                    double rotation, bool bottom, double pad1X,
                                                    double pad1Y) {
  ComponentShape shape;
  double underHeight = 0;
  const EpCollection<EpPlacementOutline> placements = comp.PlacementOutlines();
  for (const auto& placement : placements) {
    shape.bodyHeight = std::max(shape.bodyHeight, placement->Height(kMm));
    underHeight = std::max(underHeight, placement->UnderHeight(kMm));
    const auto g = Got(placement->Geometry(), "Geometry");
    LinArc(g->PointsArray(kMm), shape.contour, 0, g->LineWidth(kMm), refDes, QString(), 0);
  }
  shape.heightTotal = underHeight + shape.bodyHeight;
  double fWidth = 0, fHeight = 0;
  // Seen from the top a bottom component stands turned the other way round (its rotation is
  // counted from below): it is measured in the frame it stands in, the frame of its corners.
  const double seen = bottom ? -rotation : rotation;
  if (!IsEmptyEntityArray(shape.contour))
    EntitiesExtentsInFrame(shape.contour, pad1X, pad1Y, seen, shape.radius, shape.minX, shape.minY,
                           shape.maxX, shape.maxY, shape.isCircle, fWidth, fHeight);
  if (E[Elem::ViasTop] || E[Elem::ViasBot] || E[Elem::ViaHoles]) AddEPVias(comp.Vias(), nullptr);
  double aMinX, aMinY, aMaxX, aMaxY, sMinX, sMinY, sMaxX, sMaxY;
  ReadEPCompOutlines(comp, 1, shape.assembly, aMinX, aMinY, aMaxX, aMaxY);
  ReadEPCompOutlines(comp, 2, shape.silk, sMinX, sMinY, sMaxX, sMaxY);
  // The centre: of the placement outline, else of the assembly drawing, else of the silkscreen,
  // else of the frame about the first pad.
  double& xc = shape.xc;
  double& yc = shape.yc;
  if (!IsEmptyEntityArray(shape.contour)) {
    // The middle of the outline's box in the frame it stands in, carried back onto the board
    // about the first pad: there the box stands, also for a cell turned off the axes whose
    // outline is not symmetric.
    FramePointOnBoard(pad1X, pad1Y, seen, (shape.minX + shape.maxX) / 2,
                      (shape.minY + shape.maxY) / 2, xc, yc);
  } else if (!IsEmptyEntityArray(shape.assembly)) {
    xc = (aMinX + aMaxX) / 2, yc = (aMinY + aMaxY) / 2;
  } else if (!IsEmptyEntityArray(shape.silk)) {
    xc = (sMinX + sMaxX) / 2, yc = (sMinY + sMaxY) / 2;
  } else {
    xc = (shape.minX + shape.maxX) / 2 + pad1X, yc = (shape.minY + shape.maxY) / 2 + pad1Y;
  }
  if (bottom) {
    const double y1 = -shape.maxY, y2 = -shape.minY;
    shape.minY = y1, shape.maxY = y2;
  }
  const double libWidth = shape.maxX - shape.minX, libHeight = shape.maxY - shape.minY;
  double* p = shape.corners;
  RectCorners(libWidth, libHeight, seen, xc, yc, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  return shape;
}

ComponentPtr EPRead::NewEPComponent(const EpComponent& comp, const QString& refDes,
                                    const QString& partNumber, bool bottom) {
  const double rotation = comp.Rotation(kRad);
  const RefDesText ref = ReadEPRefDesText(comp);
  const QString cell = comp.CellName();
  const QString id = comp.Identifier().toString();
  double pad1X = 0, pad1Y = 0;
  EPFirstPadPosition(comp, pad1X, pad1Y);
  const ComponentShape shape = ReadEPComponentShape(comp, refDes, rotation, bottom, pad1X, pad1Y);

  QString value, color, modelName, naim;
  double offset = 0, area = 0, mass = 0;
  ReadEPCompProperties(comp, value, color, offset, area, mass, modelName, naim);
  const bool naimIsPartNumber =
      S.AttributeNameNaim.compare(QStringLiteral("Part Number"), Qt::CaseInsensitive) == 0;

  auto c = std::make_shared<clsComponentPCB>();
  c->SetFromEPCB(true);
  c->SetIsComp(true);
  c->CompType = c->GraphicName = cell;
  c->CompID = id;
  c->RefDes = refDes;
  c->PartNumber = partNumber;
  c->Value = value;
  c->Color = color;
  c->Offset = offset;
  c->Area = area;
  c->AreaDef = 0;
  c->Mass = mass;
  c->ModelName = modelName;
  c->Naimenovanie = naimIsPartNumber ? partNumber : naim;
  c->SetHeight(shape.bodyHeight);
  c->HeightTotal = shape.heightTotal;
  c->SetRefDesX(ref.x);
  c->SetRefDesY(ref.y);
  c->RefDesA = ref.angle;
  c->RefDesFontName = ref.font;
  c->RefDesFontSize = ref.size;
  c->RotationAng = rotation;
  c->Pad1X = pad1X;
  c->Pad1Y = pad1Y;
  c->IsCircle = shape.isCircle;
  c->Radius = shape.isCircle ? shape.radius : 0;
  c->LibrMinX0 = shape.minX, c->LibrMaxX0 = shape.maxX;
  c->LibrMinY0 = shape.minY, c->LibrMaxY0 = shape.maxY;
  c->CylinderXc = (shape.minX + shape.maxX) / 2;
  c->CylinderYc = (shape.minY + shape.maxY) / 2;
  c->Xc = shape.xc, c->Yc = shape.yc;
  const double* p = shape.corners;
  if (shape.isCircle) {
    c->X1 = p[4], c->X2 = p[6], c->X3 = p[0], c->X4 = p[2];
    c->Y1 = p[1], c->Y2 = p[3], c->Y3 = p[5], c->Y4 = p[7];
  } else if (bottom) {
    c->X1 = p[0], c->X2 = p[2], c->X3 = p[4], c->X4 = p[6];
    c->Y1 = p[1], c->Y2 = p[3], c->Y3 = p[5], c->Y4 = p[7];
  } else {
    // Clockwise from the lower left corner of the unturned body, as the X of opposite corners
    // exchanged give it unturned; exchanged at any other angle they would mirror the body onto
    // the other angle, off its outline and its pads.
    c->X1 = p[6], c->X2 = p[4], c->X3 = p[2], c->X4 = p[0];
    c->Y1 = p[7], c->Y2 = p[5], c->Y3 = p[3], c->Y4 = p[1];
  }
  c->SetContourPcb(shape.contour);
  c->SetAssyLAC(shape.assembly);
  c->SetSilkLAC(shape.silk);
  return c;
}

void EPRead::AddToSide(const ComponentPtr& c, bool bottom) {
  ComponentArray& side = bottom ? B.CompsBot : B.CompsTop;
  if (!side.empty() && !side.back())
    side.back() = c;
  else
    side.push_back(c);
  c->CompIndex = static_cast<int>(side.size()) - 1;
  c->SignSide = bottom ? -1 : 1;
  ++(bottom ? B.CompCountBot : B.CompCountTop);
}

// --- Layers -----------------------------------------------------------------------------------

void EPRead::ReadEPTraces() {
  const struct {
    int element, layer;
    EntityArray& wires;
    double side;
    const char* caption;
  } sides[] = {{Elem::WiresTop, 1, B.WiresTop, 1, "Поиск Top проводников..."},
               {Elem::WiresBot, 2, B.WiresBot, -1, "Поиск Bottom проводников..."}};
  for (const auto& s : sides) {
    if (!E[s.element]) continue;
    ShowLoadProgress(panel(), QString::fromUtf8(s.caption));
    for (const auto& trace : doc->Traces(0, s.layer))
      AddEPGeometry(*Got(trace->Geometry(), "Geometry"), s.wires, s.side, trace->NetName());
  }
}

void EPRead::AddEPPolygon(const EpOutline& area, PolygonArray& polygons, double side) {
  EntityArray contour;
  const auto geometry = Got(area.Geometry(), "Geometry");
  const QString net = area.NetName();
  const QString text = PanelText(panel());
  ShowLoadProgress(panel(), text + u' ' + net);
  AddEPGeometry(*geometry, contour, side, net);
  AddPolygon(polygons, contour, side, 0, net, false);
  ShowLoadProgress(panel(), text);
}

void EPRead::ReadEPPolygons() {
  if (E[Elem::PolysTop]) {
    ShowLoadProgress(panel(), QStringLiteral("Поиск Top полигонов..."));
    for (const auto& area : doc->ConductiveAreas(4, 1)) AddEPPolygon(*area, B.PolysTop, 1);
  }
  if (E[Elem::PolysBot]) {
    ShowLoadProgress(panel(), QStringLiteral("Поиск Bottom полигонов..."));
    for (const auto& area : doc->ConductiveAreas(4, 2)) AddEPPolygon(*area, B.PolysBot, -1);
  }
}

void EPRead::ReadEPSilkOutlines() {
  const QString text = PanelText(panel());
  if (E[Elem::SilkTop])
    for (const auto& o : doc->SilkscreenOutlines(2, 0, kEpSideTop, 0))
      AddEPGeometry(*Got(o->Geometry(), "Geometry"), B.SilkTop, 1, QString());
  if (E[Elem::SilkBot])
    for (const auto& o : doc->SilkscreenOutlines(2, 0, kEpSideBottom, 0))
      AddEPGeometry(*Got(o->Geometry(), "Geometry"), B.SilkBot, -1, QString());
  ShowLoadProgress(panel(), text);
}

void EPRead::AddEPText(EntityArray& entities, const EpTextFormat& format, const QString& text,
                       double x, double y) {
  if (text.trimmed().isEmpty()) return;
  auto e = std::make_shared<clsEntity>();
  e->Text = text;
  e->Xt = SX(x);
  e->Yt = SY(y);
  e->TextRotation = format.Angle(kRad);
  const int vertical = format.VerticalAlignment();
  const int horizontal = format.HorizontalAlignment();
  if (vertical == 0) e->TextVerAlign = clsEntity::TEXT_CENTER;
  if (vertical == 1) e->TextVerAlign = clsEntity::TEXT_TOP;
  if (horizontal == -1) e->TextHorAlign = clsEntity::TEXT_LEFT;
  if (horizontal == 0) e->TextHorAlign = clsEntity::TEXT_CENTER;
  if (horizontal == 1) e->TextHorAlign = clsEntity::TEXT_RIGHT;
  e->TextIsFlipped = format.Flipped();
  e->TextFontSize = format.Size(kMm);
  e->TextFontName = format.FontName();
  e->TextIsTrueType = true;
  AppendEntity(entities, e);
}

void EPRead::AddEPLayerTexts(EntityArray& entities, const EpCollection<EpText>& texts, int layer) {
  for (const auto& t : texts) {
    if (t->Layer() == layer)
      AddEPText(entities, *Got(t->Format(), "Format"), t->String(), t->X(kMm), t->Y(kMm));
    if (Stop()) break;
  }
}

void EPRead::AddEPSilkTexts(EntityArray& entities, const EpCollection<EpText>& texts) {
  for (const auto& t : texts) {
    AddEPText(entities, *Got(t->Format(), "Format"), t->String(), t->X(kMm), t->Y(kMm));
    if (Stop()) break;
  }
}

void EPRead::ReadEPTexts() {
  ShowLoadProgress(panel(), QStringLiteral("Поиск текста..."));
  if (E[Elem::WiresTop]) AddEPLayerTexts(B.WiresTop, doc->Texts(0, 1, 0), 1);
  if (E[Elem::WiresBot]) AddEPLayerTexts(B.WiresBot, doc->Texts(0, 2, 0), 2);
  if (E[Elem::SilkTop]) AddEPSilkTexts(B.SilkTop, doc->SilkscreenTexts(2, 0, kEpSideTop, 0));
  if (E[Elem::SilkBot]) AddEPSilkTexts(B.SilkBot, doc->SilkscreenTexts(2, 0, kEpSideBottom, 0));
}

void EPRead::ReadEPMountingHoles() {
  if (!E[Elem::MountHoles]) return;
  int counter = 0;
  const QString owner = QStringLiteral("Монтажн. отверстия");
  auto take = [&](const EpCollection<EpPadstack>& items, int kind, const QString& holeKind) {
    for (const auto& item : items) {
      if (item->Kind() != kind) continue;
      const double x = SX(item->X(kMm)), y = SY(item->Y(kMm));
      const EpCollection<EpHole> holes = item->Holes();
      const double diameter = holes.Count() > 0 ? holes.Item(1)->Diameter(kMm) : 0;
      AddHole(B, ctx, B.MountHoles, owner, holeKind, x, y, diameter);
      if (++counter % 10 == 0)
        ShowLoadProgress(panel(), QStringLiteral("Поиск монтажных и технологических отверстий..."),
                         0, counter);
    }
  };
  take(doc->MountingHoles(0), 8, QStringLiteral("MTG"));
  take(doc->ToolingHoles(0), 16, QStringLiteral("TOOL"));
}

}  // namespace

// --- Points arrays ----------------------------------------------------------------------------

void LinArcFromPointsArray(const EpPointsArray& points, EntityArray& entities, double side,
                           double lineWidth, const QString& refDes, const QString& netName,
                           int loopNumber, double originX, double originY) {
  try {
    const int n = static_cast<int>(points.size()) - 1;
    for (int i = 1; i <= n; ++i) {
      const double r = points[i].r;
      const double xs = points[i - 1].x - originX, ys = points[i - 1].y - originY;
      auto e = std::make_shared<clsEntity>();
      e->SignSide = side;
      e->RefDes = refDes;
      e->SetNetName(netName);
      e->SetLineWidth(lineWidth);
      e->LoopNumber = loopNumber;
      if (r != 0) {
        if (i + 1 > n)
          throw std::out_of_range(QStringLiteral("дуга без конечной точки (точка %1 из %2)")
                                      .arg(i)
                                      .arg(n + 1)
                                      .toStdString());
        const double xc = points[i].x - originX, yc = points[i].y - originY;
        const double xe = points[i + 1].x - originX, ye = points[i + 1].y - originY;
        e->Xc = xc, e->Yc = yc, e->Rc = std::abs(r);
        if (xs != xe || ys != ye) {
          e->Xs = xs, e->Ys = ys, e->Xe = xe, e->Ye = ye;
          double as = LineAngle(xs, ys, xc, yc), ae = LineAngle(xe, ye, xc, yc);
          double middle;
          if (r > 0) {
            e->As_rad = ae, e->Ae_rad = as;
            if (as == 0) as = TwoPi;
            if (ae > as) as += TwoPi;
            middle = ae + (as - ae) / 2;
          } else {
            e->As_rad = as, e->Ae_rad = ae;
            if (ae == 0) ae = TwoPi;
            if (as > ae) ae += TwoPi;
            middle = as + (ae - as) / 2;
          }
          e->Xm = xc + std::abs(r) * std::cos(middle);
          e->Ym = yc + std::abs(r) * std::sin(middle);
        }
        ++i;  // the centre is used up
      } else {
        e->Xs = xs, e->Ys = ys;
        e->Xe = points[i].x - originX, e->Ye = points[i].y - originY;
        // A repeated point is no line: a line of length 0 would count as an arc about the
        // origin wherever outlines are measured.
        if (e->Xe == xs && e->Ye == ys) continue;
      }
      AppendEntity(entities, e);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("LinArcFromPointsArray"), e);
  }
}

// --- The read ---------------------------------------------------------------------------------

bool ReadEPDocument(const std::shared_ptr<EpDocument>& doc, BoardModel& board,
                    const LoadContext& ctx, const ElementSwitches& loaded,
                    const SettingsMirror& settings) {
  EPRead read(board, ctx, loaded, settings, doc);
  if (!read.BoardOutline()) return false;
  if (ctx.StopRequested()) return true;
  try {
    read.ReadEPVias();
    read.ReadComponents();
    ShowLoadProgress(ctx.status, QString());
    read.ReadEPTraces();
    read.ReadEPPolygons();
    read.ReadEPSilkOutlines();
    read.ReadEPTexts();
    read.ReadEPMountingHoles();
  } catch (const ReadAbandoned&) {
    return false;
  }
  // Coincident vias and nested conductors go into the report under their own headings.
  QString withoutGeometry, coincidence, nesting;
  FinalSorting(board, settings.FindWiresInsideWires, ctx.status, coincidence, nesting);
  WriteLoadReport(ctx, withoutGeometry, coincidence, nesting);
  return true;
}
