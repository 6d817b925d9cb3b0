#pragma once
// Windows bitmap files made without a window system: the stand-in servers save and hand out
// real pictures through them, so that the program's loading of pictures is real.

#include <QByteArray>
#include <QtGlobal>

// A 24-bit Windows bitmap file of the size, every pixel of the colour (0xRRGGBB).
QByteArray WindowsBitmap(int width, int height, quint32 rgb);
