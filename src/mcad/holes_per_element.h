#pragma once
// The holes the MCAD links cut into the parts they build: the checked holes that touch the
// elements of one part, and the runs of equal holes cut as one feature each, with their captions;
// the length of a plated hole's barrel.
//
// Hole tables are those of the board model (board_model.h); an empty table is an empty
// container (the tables of the board have no row not in use). The sorts are in
// model/hole_sorts.h.

#include <QString>
#include <functional>

#include "mcad/export_context.h"
#include "model/board_model.h"
#include "model/hole_sorts.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/sinks.h"

// The board's checked holes of elements 17, 18 and 19 that touch the chosen objects of one side
// (top when the side text holds "Top" in any letter case). With no object chosen the three
// checked tables come back whole; an element switched off gives an empty table.
void HolesForSelection(const BoardModel& board, const ElementSwitches& elements, bool compPads,
                       bool viaPads, bool tracks, bool pours, bool polygons, const QString& side,
                       HoleTable& pinHoles, HoleTable& viaHoles, HoleTable& mountHoles);

// Whether the table has no hole in use (empty, or its first row unused).
inline bool NoHoles(const HoleTable& holes) {
  return holes.empty() || holes[0][HoleField::Diameter].isEmpty();
}

// The rows whose box (centre plus and minus the diameter) strictly overlaps the box of a checked
// object of the five arrays: pads, via pads, tracks (their slot outline), pours, polygons. A
// failure is reported as "cls_AI.GetHolesForElem:" and gives the rows found so far.
HoleTable GetHolesForElem(const HoleTable& table, const ComponentArray& compPads,
                          const ComponentArray& viaPads, const EntityArray& tracks,
                          const PolygonArray& pours, const PolygonArray& polygons);

// The next run of equal holes (the same diameter text) from the first row in use that qualifies:
// through holes, or with blind true blind holes. At most m + 1 rows are taken; their fields 0 to
// 12 are cleared in the table. The caption names the count, the kind and the diameter ("12 вывод.
// отв. диам. 0.8 мм"; a blind group has its side in front) and radius receives half the
// diameter (mm); upperIndex receives the group's upper index. An empty group (no row left)
// comes back empty with upperIndex 0, caption and radius as they were.
HoleTable NextHoleGroup(HoleTable& table, double& radius, int& upperIndex, QString& caption, int m,
                        bool blind);

// The caption word of a hole kind ("PIN", "VIA", "MTG", "TOOL", "Other").
QString HoleKindWord(const QString& kind, bool blind);

// The length of a plated hole's barrel in the link's unit: board plus both pad layers of the
// thickness table, when any of elements 17 to 19 is switched on and any of their wall metal
// layers is thicker than 0; else 0.
double HoleBarrelLength(const ThicknessTable& thickness, const ElementSwitches& elements,
                        double factor);

// The three hole classes drilled into one part, in order, each after its status text ("Отверстия
// под выводы...", "Отверстия переходные...", "Отверстия монтажные..."): the classes chosen in
// elements, pin and mounting holes only when not blindOnly, via holes blind when blindOnly.
// drill(holes, element, blind) drills one class; a stop (the context's poll) after a class gives
// false at once, else the status is cleared and the result is true.
bool DrillHoleClasses(const ExportContext& context, const ElementSwitches& elements,
                      const HoleTable& pinHoles, const HoleTable& viaHoles,
                      const HoleTable& mountHoles, bool blindOnly, StatusLabel* label,
                      const std::function<void(const HoleTable&, int element, bool blind)>& drill);

// One class of the board's checked holes to plate: its element, its status text, its table and
// the element whose colour the plating takes (Top pads, Top via pads, Top tracks).
struct PlatingClass {
  int element;
  QString status;
  const HoleTable* holes;
  int colorElement;
};
// The pin, via and mounting holes of the board model, in that order.
QVector<PlatingClass> PlatingClasses(const BoardModel& board);
