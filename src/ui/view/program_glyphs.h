#pragma once
// The pictures of the main window's toolbar, tabs, statistics rows and list headers. A command
// that every desktop has (open, run, save, refresh, settings, about, text) takes the picture of
// the icon theme; what is the program's own (a board layer, a way of drawing components, the
// board, the statistics, a 3D model, the two directions between ECAD and MCAD) is drawn here.

#include <QPixmap>
#include <QString>

// The icon-theme name of the picture of the key ("load" -> "document-open"), or an empty text
// when the key has none.
QString ThemeIconName(const QString& key);

// The theme picture of the key at the size, or a null picture when the key has no theme name or
// the theme lacks it. The first call makes the freely licensed Breeze theme (installed with the
// program's packages) the one looked in when the desktop names no theme, and the fallback of
// the desktop's own theme otherwise.
QPixmap ThemePicture(const QString& key, int size);

// The program's own drawing of the key (without the "1"/"0" of a check button's state; also the
// export dialog's tab keys "Plate…", "comps…", "attrs…", "yes/nomodel", "yes/nodraw"), or a
// null picture when it has none.
QPixmap DrawGlyph(const QString& key, int size);
