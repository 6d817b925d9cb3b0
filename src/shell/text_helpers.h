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

// A text of several lines as the program holds it: lines separated by CR LF. Every line break
// another program may write becomes one CR LF: Altium's LF CR SOH (codes 10, 13, 1), CR LF,
// LF CR, a lone LF or a lone CR. A tab becomes a blank; any other character below 32 goes.
// No other character changes, so a text with no control character comes back as it is.
QString TextLinesCrLf(const QString& text);

// The same text on one line, for a field of a line-based file: each line break a blank.
QString TextOnOneLine(const QString& text);
