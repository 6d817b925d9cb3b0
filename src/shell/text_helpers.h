#pragma once
// Small text rules shared by every subsystem.

#include <QString>

// Every run of two or more blanks becomes one blank, then leading and trailing blanks go;
// tabs are not touched.
QString CollapseSpaces(const QString& text);

// The text without the blanks at either end; tabs and line breaks stay.
QString TrimBlanks(const QString& s);

// The nine characters that may not stand in a file name replaced by words, in this order:
// "/" SLASH, "\" BSLASH, "*" ASTER, ":" COLON, "?" QUEST, "|" VLINE, '"' two apostrophes,
// "<" LTHEN, ">" GTHEN.
QString EscapeFileName(const QString& text);
