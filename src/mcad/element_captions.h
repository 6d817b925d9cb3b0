#pragma once
// Element layers named by captions and switches, as the links read them.

#include <QString>
#include <array>

#include "shell/elements.h"

// The millimetre thickness the table gives the element a caption names ("Top КПК", "Bottom
// заливки"): the first keyword found (letter case ignored) gives the pair, the side test the
// element; 0 when the caption names no element or no side.
double LayerValueByName(const ThicknessTable& thickness, const QString& caption);

// With the flag set: at least one copper element (1 to 10: pads, vias, tracks, pours, polygons)
// is switched on. False without the flag.
bool AnyCopperElement(const std::array<bool, 20>& elements, bool flag);
