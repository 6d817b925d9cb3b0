#pragma once
// Where a loop of a board outline crosses or touches itself (a bow-tie, a figure eight): such a
// loop bounds two lobes that meet in a point, and the MCAD programs take it each their own way
// (one lobe, both lobes, or a refusal), so it cannot be grown as the same board in every one.

#include <QPointF>
#include <optional>
#include <vector>

#include "model/entity.h"

// The first place found where a loop of the outline crosses or touches itself, in the outline's
// millimetres; none when every loop runs clear of itself. A loop is a run of consecutive checked
// entities of one LoopNumber, as the MCAD links draw them; arcs are followed along their
// segments, circles and texts cross nothing. A run whose entities do not meet end to end within
// the gap (mm) is no loop and is not looked at: drawing it fails on its own.
std::optional<QPointF> OutlineSelfCrossing(const EntityArray& outline, double gap);

// Whether a loop encloses nothing: every line and arc of it lies on others of the loop (a side
// drawn two or three times, the same way or out and back; a stray track drawn twice), or the
// whole loop lies within the tolerance (mm) of one point. Such a loop has no inside, and another
// program refuses an outline that holds one. A point lies on a piece within the tolerance.
bool LoopLiesOnItself(const std::vector<const clsEntity*>& loop, double tolerance);

// The loops a contour of one loop is made of where it touches itself at a vertex: two lobes that
// meet at a corner, run as one loop through that corner twice, which no MCAD program grows as one
// profile. Each loop runs from such a vertex back to it; a vertex met more than twice splits more.
// A contour that touches itself nowhere, that is more than one loop (an outline with its cut-outs)
// or that is no chain of lines and arcs end to start comes back as it is, alone. Ends meet within
// a hundred-thousandth of a millimetre.
std::vector<EntityArray> LoopsOfTouchingContour(const EntityArray& contour);
