#pragma once
// Outlines of components whose footprint yields none: a rectangle around the component's pads,
// fetched from the source. And the position of a component's first pad.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "model/component_pcb.h"

class StatusSink;
struct BoardModel;
struct LoadContext;

// Pad names and positions of one component as a reader collects them: field 0 the pad name,
// 1 X and 2 Y as the source wrote them (mm, source coordinates).
using PadPositionTable = std::vector<std::array<QString, 3>>;

// The pad that counts as pad 1: the table is sorted in place by the natural order of the pad
// names and the first row is taken (an unnamed pad sorts last). Its position in the coordinates
// of the board (rounded to 6 decimals, minus its BoardMinX/BoardMinY). (0, 0) for an empty table.
void FirstPadPosition(const BoardModel& board, PadPositionTable& pads, double& X, double& Y);
// The same on Board().
void FirstPadPosition(PadPositionTable& pads, double& X, double& Y);
// The row of `count` pads, named by nameOf(row), that the sort of FirstPadPosition puts first,
// found without the table: the one pad whose name has the lowest natural key (a single pad
// without a look at its name). -1 when several pads share that key: which of them comes first is
// then the sort's to say, and the caller sorts the table. A component of a few hundred thousand
// pads is then not held a second time as texts.
int FirstPadRow(int count, const std::function<QString(int)>& nameOf);

// Fetches the pads of the listed components from the source into the top and bottom arrays: by
// designator, or by identifier when the list of identifiers is not empty. Each reader passes its
// own, over the read that still holds the source; the pads carry RefDes, CompID, side and corners.
using ComponentPadFinder =
    std::function<void(ComponentArray& top, ComponentArray& bottom, const QStringList& refDes,
                       const QStringList& compIds)>;

// For the designators (and, from the Altium reader, the identifiers) of the components without
// geometry, one per line: fetches their pads from the source and gives each a rectangle around
// its pads; a component without pads is removed from the board's CompsTop/CompsBot and its
// designator goes into the returned report (one per line). When components were removed, the
// load's statistics show the number of components left in the board.
QString FindComponentsWithoutGeometry(BoardModel& board, const LoadContext& ctx,
                                      const ComponentPadFinder& findPads, const QString& refDesList,
                                      const QString& compIdList = QString());
// The same on pads at hand (the board's own, when the reader made them all), read where they are.
QString FindComponentsWithoutGeometry(BoardModel& board, const LoadContext& ctx,
                                      const ComponentArray& padsTop, const ComponentArray& padsBot,
                                      const QString& refDesList, const QString& compIdList);

// One side: gives the first component matching each designator (or identifier) its rectangle;
// removed components leave the array, which keeps the order of the others (an array whose
// every component was removed is empty). Appends removed designators to report. Returns the
// number removed.
int ContoursFromPads(ComponentArray& comps, const ComponentArray& pads, const QStringList& refDes,
                     const QStringList& compIds, QString& report, bool matchById);

// The rectangle around the component's pads (those with its RefDes and CompID), made 0.15 mm
// smaller on each side: corners X1..Y4, centre Xc/Yc and the library box LibrMinX0..LibrMaxY0.
// Without any pad the component becomes null.
void ContourFromPads(ComponentPtr& comp, const ComponentArray& pads);
