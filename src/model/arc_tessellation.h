#pragma once
// Arcs and circles as chains of straight segments of about 0.6 mm, for code that only knows
// lines (intersection tests, slot outlines with arcs split).

#include <vector>

#include "model/entity.h"

// The segments of an arc or circle, in order from its start point to its end point. Every point
// lies on the arc, whichever way the arc's end points are listed: the chain starts exactly at
// Xs, Ys, turns in the arc's own direction (DirectionArc) and ends exactly at Xe, Ye. Each
// segment is a new line taking Checked, SignSide, LoopNumber, LineWidth and NetName of the arc.
// An arc too short for six segments even at the smallest step (below about 0.29 mm) gives its
// chord. On a failure the routine reports it ("ArcToLines:") and returns nothing.
EntityArray ArcToLines(const clsEntity& arc);
// The start points of the segments ArcToLines makes, in order, appended to x and y; returns how
// many segments it makes. Makes no object; throws where ArcToLines reports a failure.
int ArcToLineStarts(const clsEntity& arc, std::vector<double>& x, std::vector<double>& y);

// The outline with every arc and circle replaced by its segments; lines are kept as the same
// objects, empty places and texts are dropped. On a failure it reports "ArcsToLines:" and returns
// an empty array.
EntityArray ArcsToLines(const EntityArray& outline);
