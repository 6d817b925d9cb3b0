#pragma once
// Turns a loose board outline (or a polygon contour) into closed, numbered loops whose entities
// follow one another end to start, and moves the board outline to the common origin: the
// lower-left corner of the outline's extents becomes (0, 0).
//
// Millimetres; the arrays are those of the board model (entity.h, polygon.h).

#include "model/entity.h"
#include "model/polygon.h"

struct BoardModel;

// Extents of the entities, arcs and circles by their true extents (all four 0 when the array
// holds no entity), and the lowest X and the lowest Y of the end points alone, each taken
// separately. An error is reported as "ProfileExtremity:" and the values reached so far stay.
void ProfileExtremity(const EntityArray& items, double& minX, double& minY, double& maxX,
                      double& maxY, double& lowEndX, double& lowEndY);

// Subtracts the board's BoardMinX and BoardMinY from every coordinate of its BoardLAC (the anchor
// of a text); radii, angles and the extents stay.
void ShiftBoardOutlineToOrigin(BoardModel& board);
// The same on Board().
void ShiftBoardOutlineToOrigin();

// Moves the first circle that strictly surrounds every other entity (a round board) to index 0,
// marks it IsCrcleOutline with loop 0 and numbers the other circles 1, 2, ... in array order.
// Nothing changes when there is no such circle.
void PutOuterOutlineFirst(EntityArray& items);

// Joining tolerance of an outline from its lines and arcs: below the shortest segment, bridging
// a smallest gap of up to 0.6 mm; rounded to 8 decimals.
double ProfileTolerance(const EntityArray& items);

// The one test of coinciding points: the distance rounded to 5 decimals is at most the
// tolerance rounded to 5 decimals.
bool PointsCoincide(double x1, double y1, double x2, double y2, double tolerance);

// Chains the entities into closed loops: reorders them, turns them end to start, snaps the
// joints and numbers the loops from 0 (an outer circle first, inner circles last, one loop
// each). The tolerance is computed from the entities unless it is passed as -1 (exact joining)
// and is written back. The chaining starts at the entity with an end exactly at startX; startY
// is not used. A loop that encloses nothing (its lines retraced on one another) fails it as the
// extra lines they are. On failure shows why, sets the stop flag and returns false; the array keeps
// its order then.
bool ProfilesContinuous(EntityArray& items, double startX, double startY, double& tolerance);

// Chains the contour of every polygon with a tolerance computed from that contour; a loop of a
// contour may enclose nothing.
void NormalizePolygonContours(PolygonArray& polygons);
