#pragma once
// The last step of every load: via pads and via holes delivered twice are reduced to one,
// conductors lying inside other conductors are removed (when the setting asks for it), and the
// model's arrays are sorted into the order the tree, the lists and the exports expect.

#include <QString>

// The value with as few decimals as show it non-zero (at least one), with the locale's decimal
// sign: 3 gives "3.0", 12.345 "12.3", 0.0004 "0.0004"; 0 gives "".
QString FormatSignificant(double value);
