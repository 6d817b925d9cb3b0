#pragma once
// The last step of every load: via pads and via holes delivered twice are reduced to one,
// conductors lying inside other conductors are removed (when the setting asks for it), and the
// model's arrays are sorted into the order the tree, the lists and the exports expect.
//
// The checks find their candidates through hashing (exact positions) and a uniform grid of
// bounding boxes (conductors), so they stay fast on boards with hundreds of thousands of
// elements; they keep the results and the report order of a pass that compares every element
// with every later one.

#include <QString>

#include "model/board_model.h"

class StatusSink;
struct BoardModel;

// Via pads, via holes and (when findWiresInsideWires, the setting FindWiresInsideWires of a
// program's load) conductors checked, then component pads, via pads, conductors and components
// sorted, all of the board given. The reports receive the coincident via-hole positions and the
// start points of removed conductors (entries as FormatSignificant writes them); both start
// empty.
void FinalSorting(BoardModel& board, bool findWiresInsideWires, StatusSink* status,
                  QString& viaHoleReport, QString& wireReport);
// The same on Board() with the program's setting.
void FinalSorting(StatusSink* status, QString& viaHoleReport, QString& wireReport);

// Via pads with exactly the same centre (Xc, Yc) as an earlier one are removed; the rest keep
// their order. An error is reported as "CheckViasCoincidence:" and ends the check.
void CheckViasCoincidence(ComponentArray& vias, StatusSink* status);

// Via-hole rows at the same position (X and Y texts equal character for character) are reduced
// to the one with the largest diameter (of equal ones the later row); removed rows leave the
// table. Returns the report of the positions, one entry per removed row.
QString CheckViaHolesCoincidence(HoleTable& holes, StatusSink* status);

// Conductors whose slot outline lies wholly inside the slot outline of another of the array are
// removed; the start point of each goes into the report. Outlines that cross are kept.
void CheckLinesInsideLines(EntityArray& items, StatusSink* status, QString& report);

// The value with as few decimals as show it non-zero (at least one), with the locale's decimal
// sign: 3 gives "3.0", 12.345 "12.3", 0.0004 "0.0004"; 0 gives "".
QString FormatSignificant(double value);
