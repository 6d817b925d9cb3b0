#pragma once
// Colour of a component that has no colour of its own, by its height.

#include <QtGlobal>

// Turns a height in millimetres into the colour of the scheme Settings().ColorSchema (1..6; 0
// counts as 1). The absolute height is rounded to three decimals, then to a whole millimetre n,
// both halves to even: n = 0 is red, n of 36 or more blue, 1..35 the scheme's colour of that
// millimetre. For any other scheme the three channels keep the values passed in. Returns
// red + 256 * green + 65536 * blue.
qint32 ColorByHeight(double height, quint8& red, quint8& green, quint8& blue);
// The same by the colour scheme given (the setting ColorSchema).
qint32 ColorByHeight(int colorSchema, double height, quint8& red, quint8& green, quint8& blue);
