#pragma once
// Windows kept on the screen: a stored or computed window rectangle brought within the part of
// the screen a window may take.

#include <QRect>
#include <QSize>

// The window's outer rectangle (its frame included) moved, and made smaller where it is larger,
// so that it lies within `area`; never smaller than `minimum`, which wins on a screen too small
// for it (the window then starts at the area's left or top). Any one unit (twips or pixels).
QRect WindowRectWithin(const QRect& outer, const QRect& area, const QSize& minimum = QSize());
