#pragma once
// Where a loop of a board outline crosses or touches itself (a bow-tie, a figure eight): such a
// loop bounds two lobes that meet in a point, and the MCAD programs take it each their own way
// (one lobe, both lobes, or a refusal), so it cannot be grown as the same board in every one.

#include <QPointF>
#include <optional>

#include "model/entity.h"

// The first place found where a loop of the outline crosses or touches itself, in the outline's
// millimetres; none when every loop runs clear of itself. A loop is a run of consecutive checked
// entities of one LoopNumber, as the MCAD links draw them; arcs are followed along their
// segments, circles and texts cross nothing. A run whose entities do not meet end to end within
// the gap (mm) is no loop and is not looked at: drawing it fails on its own.
std::optional<QPointF> OutlineSelfCrossing(const EntityArray& outline, double gap);
