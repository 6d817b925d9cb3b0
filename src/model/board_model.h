#pragma once
// The loaded board: one array per element layer and side, the three hole tables with their
// checked copies, the outline extents and the counters. Every reader fills it through the
// builders below; the view, the tree, the post-load checks, the IDF writer and the MCAD links
// read it directly through Board().
//
// Arrays are plain containers in load order: an empty array is an empty container and the
// "upper bound" is size() - 1. Records are shared: a record lives as long as an array or a
// caller holds it.

#include <QString>
#include <array>
#include <vector>

#include "model/component_pcb.h"
#include "model/deferred_components.h"
#include "model/entity.h"
#include "model/hole_row.h"
#include "model/polygon.h"

template <class T>
class RecordBlock;

class StatusSink;
struct LoadContext;

// One hole: fields 0..12 as the readers write them, field 13 only in the checked copies (the key
// of the hole's tree node). A row is in use when field 6 (the diameter) is not empty.
using HoleTable = std::vector<HoleRow>;

// Fields of a hole row.
namespace HoleField {
constexpr int ItemId = 0;
constexpr int Owner = 2;     // designator of the owning component, or a group text
constexpr int Kind = 3;      // "PIN", "VIA", "MTG", "TOOL" or "Other"
constexpr int X = 4;         // mm, locale number text
constexpr int Y = 5;         // mm, locale number text
constexpr int Diameter = 6;  // mm, locale number text; empty: the row is not in use
constexpr int Side = 7;      // "Top" or "Bottom" for a blind hole, empty for a through hole
constexpr int Extra = 8;
constexpr int NodeKey = 13;  // checked copies only
constexpr int Count = 13;    // fields of a row of the hole tables proper
}  // namespace HoleField

// Keywords of the drilled holes of IDF 3.0.
inline const QString PLATING_STYLE_PTH = QStringLiteral("PTH");
inline const QString PLATING_STYLE_NPTH = QStringLiteral("NPTH");
inline const QString ASSO_PART_BOARD = QStringLiteral("BOARD");
inline const QString ASSO_PART_PANEL = QStringLiteral("PANEL");
inline const QString ASSO_PART_NOREFDES = QStringLiteral("NOREFDES");
inline const QString HOLE_TYPE_PIN = QStringLiteral("PIN");
inline const QString HOLE_TYPE_VIA = QStringLiteral("VIA");
inline const QString HOLE_TYPE_MTG = QStringLiteral("MTG");
inline const QString HOLE_TYPE_TOOL = QStringLiteral("TOOL");
inline const QString OWNER_ECAD = QStringLiteral("ECAD");
inline const QString OWNER_MCAD = QStringLiteral("MCAD");
inline const QString OWNER_UNOWNED = QStringLiteral("UNOWNED");

struct BoardModel {
  // Element layer 0: board outline and cut-outs (lines, arcs, circles).
  EntityArray BoardLAC;
  // Layers 1/2 and 3/4: component pads and via pads.
  ComponentArray CPadsTop, CPadsBot;
  ComponentArray VPadsTop, VPadsBot;
  // Layers 5/6: conductors and their texts.
  EntityArray WiresTop, WiresBot;
  // Layers 7/8, 9/10, 11/12: pours, polygons, solder-mask windows.
  PolygonArray PoursTop, PoursBot;
  PolygonArray PolysTop, PolysBot;
  PolygonArray MasksTop, MasksBot;
  // Layers 13/14: silkscreen that belongs to no component.
  EntityArray SilkTop, SilkBot;
  // Layers 15/16: components.
  ComponentArray CompsTop, CompsBot;
  // Library records of an IDF library file, matched to the components by the IDF load; each is
  // made when it is first asked for.
  DeferredComponents IdfLibComps;

  // Layers 17, 18, 19 and the rows of each whose tree node is checked (built by the tree).
  HoleTable PinHoles, PinHolesChecked;
  HoleTable ViaHoles, ViaHolesChecked;
  HoleTable MountHoles, MountHolesChecked;

  // Outline extents in the source's coordinates, mm. After the origin shift BoardMinX and
  // BoardMinY are the offset subtracted from every loaded coordinate.
  double BoardMinX = 0, BoardMinY = 0, BoardMaxX = 0, BoardMaxY = 0;
  // Width, height and outline centre from the minimum corner, mm; set by the board drawing.
  double BoardWidth = 0, BoardHeight = 0, BoardCenterX = 0, BoardCenterY = 0;

  int PadCount = 0;  // pads appended by AddPad since the last reset
  // Components read on each side by the live-design readers (set to 0 when their component
  // loop starts).
  int CompCountTop = 0, CompCountBot = 0;
  int HoleCount = 0;  // rows appended by AddHole since the last reset
  // Checked tree items per element layer 0..19, kept by the element tree.
  std::array<int, 20> CheckedElemCount{};
  // Gap within which outline ends are joined, mm. The load sets it before every read; the
  // chaining writes back the tolerance it used.
  double OutlineGap = 0.01;

  // Everything back to the start-up state (tests, and the program's first load).
  void reset();
};

BoardModel& Board();

// Empties the arrays, the hole tables, the pad and hole counts and the extents of a model. Keeps
// IdfLibComps, OutlineGap, CheckedElemCount and the values the drawing derives.
void ClearBoardModel(BoardModel& board);
// The same for Board(), and both Altium outline-layer names of Load(). Keeps the object counter.
void ClearBoardModel();

// Upper bound of a model array or of the rows of a hole table: the number of items minus one,
// -1 when empty.
int UBoundComps(const ComponentArray& items);
int UBoundPolys(const PolygonArray& items);
int UBoundEntities(const EntityArray& items);
int UBoundTableRows(const HoleTable& table);

// Element indices: odd 1..15 are top-side layers, even 2..16 bottom-side ones.
bool IsOdd(int n);
bool IsEven(int n);

// Progress of a reader in a status panel: the text, then "  n/m" (or " n", or "  m") and
// " suffix". Nothing happens without a panel.
void ShowLoadProgress(StatusSink* panel, const QString& text, int n = 0, int m = 0,
                      const QString& suffix = QString());

// Appends a pad to one of the board's pad arrays (CPadsTop, CPadsBot, VPadsTop or VPadsBot): a
// round pad gets its radius, any other the corners of its turned rectangle (a bottom pad mirrored
// left-right about its centre when the source gives bottom pads as seen from the top, as every
// source but an Altium file does). Counts it in the board's PadCount and shows every tenth count
// in the load's statistics. A reader that makes many pads at once gives a block to make them in
// (the pad is made as usual when the block is full).
void AddPad(BoardModel& board, const LoadContext& ctx, bool bottomSeenFromTop, ComponentArray& pads,
            double side, bool isCircle, bool isSlot, bool isOctagonal, double lenX, double lenY,
            double x, double y, double angle, bool isCompPad, bool isViaPad, double holeDiam,
            const QString& refDes, const QString& pinNumber, const QString& netName,
            const QString& compId, bool isDeadHole, RecordBlock<clsComponentPCB>* block = nullptr);

// Appends a pour, polygon, mask window or cut-out with the given contour. When the contour cannot
// be built the error goes to the caller and nothing is appended.
void AddPolygon(PolygonArray& polygons, const EntityArray& contour, double side, double lineWidth,
                const QString& netName, bool isCutout);

// Appends one hole row (a new one only when the last row is in use), counts it in the board's
// HoleCount and shows the count in the load's statistics.
void AddHole(BoardModel& board, const LoadContext& ctx, HoleTable& table, const QString& owner,
             const QString& kind, double x, double y, double diameter,
             const QString& side = QString(), const QString& extra = QString());
