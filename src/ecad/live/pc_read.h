#pragma once
// One read of the design open in P-CAD PCB: the model it builds, the context it reports to, the
// element switches and settings it follows, and the cut-out items it gathers until the outline is
// known to close. The conversation is the link's; every length is taken relative to the outline
// corner of this read's model, so two designs can be read into two models side by side.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "ecad/live/work_with_pc.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/element_layers.h"

class StatusSink;
struct BoardModel;
struct LoadContext;
struct SettingsMirror;

// A read ended at a DBX call the library refused, already told to the user with the names of the
// routine and the call and the library's status text. No handler takes it for an error of its
// own (it is no std::exception): the read ends, and the load with it, as stopped, rather than a
// board with a part of the design missing being shown as loaded.
struct PcReadAbandoned {};

class PCRead {
 public:
  PCRead(WorkWithPC& owner, BoardModel& target, const LoadContext& context,
         const ElementSwitches& elements, const SettingsMirror& values)
      : link(owner), board(target), ctx(context), loaded(elements), settings(values) {}
  PCRead(const PCRead&) = delete;
  PCRead& operator=(const PCRead&) = delete;

  // The whole read inside the link's open conversation: outline first (without it nothing else
  // is read and "Контур печатной платы недоступен" is shown), then the element layers switched
  // on, the components without geometry, the cut-outs merged into a closed outline, the final
  // sorting and the load report.
  void ReadBoard();

  // --- Item converters ---
  void ReadLayerItems(qint32 layerId, EntityArray& items, StatusSink* panel);
  bool AddLineToLAC(const PcItem::Line& line, EntityArray& items, double side, bool joinShort);
  void AddLineToPoly(const PcItem::Line& line, PolygonArray& polygons, double side);
  bool AddArcToLAC(const PcItem::Arc& arc, EntityArray& items, qint32 layerId, double side);
  void AddArcToPoly(const PcItem::Arc& arc, PolygonArray& polygons, qint32 layerId, double side);
  EntityArray PolyPointsToLAC(qint32 itemId, qint32 lastPoint, double side, double width);
  static void SetPCTextAlignment(clsEntity& text, qint32 justification);

  void ReadPoursAndPolygons(PolygonArray& polygons, qint32 layerId, qint32 kind, StatusSink* panel);
  void OutlineLoopsToCutouts(EntityArray& outline, PolygonArray& cutoutItems);
  void MarkPourCutouts(PolygonArray& pours, PolygonArray& cutoutItems);
  void ReadVias(StatusSink* panel);
  void ReadMountingHoles(StatusSink* panel);
  void FindCPads(ComponentArray& top, ComponentArray& bottom, const QStringList& refDes,
                 bool pinHoles, StatusSink* panel);

  // Components of the listed designators into CompsTop/CompsBot; the designators of those
  // without outline go into noOutline, one per line.
  void FindComps(const QStringList& refDes, StatusSink* panel, QString& noOutline);
  void ReadComponentAttributes(const QString& refDes, clsComponentPCB& comp, QString& docName);
  void PadOnePosition(const QString& refDes, double& x, double& y);
  static double ComponentBoxArea(const DbxComponentRecord& comp);
  // A pattern's line or arc on a copper, board or mask layer into the model.
  void AddPatternCopperItem(const PcItem& item, qint32 layer);
  // A pattern's polygon, pour or cut-out into the model's polygons, pours or cut-out items.
  void AddPatternPolygon(const PcItem& item);
  // The pattern's items: copper, board, mask, polygon, pour and cut-out items into the model,
  // the assembly and silkscreen drawings, their extents in the frame at (x, y) turned by
  // frameAngle, and the largest full circle. Returns the outline rows {kind, x1, y1, x2, y2,
  // layer}: the assembly drawing's, else the silkscreen's, else one row of zeros; empty after an
  // error.
  std::vector<std::array<double, 6>> OutlineComponent(const QString& refDes, double x, double y,
                                                      double frameAngle, double& minX, double& minY,
                                                      double& maxX, double& maxY, EntityArray& assy,
                                                      EntityArray& silk, double& circleX,
                                                      double& circleY, double& circleR,
                                                      double& tolerance);

  // The net's name; empty for no net (a net id the design does not know). A refused look-up
  // ends the read.
  QString NetName(qint32 netId);

  WorkWithPC& link;
  BoardModel& board;
  const LoadContext& ctx;
  ElementSwitches loaded;
  const SettingsMirror& settings;
  // Cut-out items of the board layer and of the copper layers, merged after the read.
  PolygonArray BoardCutoutItems, TopCutoutItems, BotCutoutItems;

 private:
  // DBX lengths (1/100000 mm) as model millimetres from the outline's minimum corner.
  double X(qint32 v) const;
  double Y(qint32 v) const;
  bool On(int element) const { return loaded[static_cast<size_t>(element)]; }
  // Tells the DBX call the library refused in the routine and ends the read (PcReadAbandoned).
  [[noreturn]] void Refused(const char* routine, const char* call, qint32 status) const;
  // After a first or next call of a walk (its status in link.DbxStatus): true while it gives an
  // element, false at the library's "no more"; any other status is a refusal (Refused).
  bool Walking(const char* routine, const char* call) const;
  // After a look-up: true when found, false when the library answers `notFound` (the design does
  // not hold what was asked for); any other status is a refusal (Refused).
  bool Found(const char* routine, const char* call, qint32 status, qint32 notFound) const;
  // Appends the contour as a cut-out to the polygons of each side it overlaps.
  void CutPolygonsWith(const EntityArray& contour);
};
