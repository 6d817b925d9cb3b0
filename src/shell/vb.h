#pragma once
// The few Basic-language semantics the program's rules are written in: pattern matching,
// rounding and number formatting. Everyone uses these; nobody writes a second one.

#include <QString>

// Pattern match with "?", "*", "#", "[abc]", "[a-z]" and "[!...]"; case-sensitive.
bool Like(const QString& text, const QString& pattern);

// Rounds to the given number of decimals, halves to the even digit (2.5 -> 2, 3.5 -> 4,
// 0.125 at 2 decimals -> 0.12). Halves are judged on the decimal value as written, so a value
// that is a half only up to binary noise still counts as a half.
double Round(double value, int decimals = 0);

// Number formatting with a pattern as the program uses them:
//   "0", "00", "000", "0.0", "0.00", "0.000", "0.0###", "0.0##", "#", "#.###", "0.####", ...
//   "General Number" (up to 15 significant digits, no grouping).
// Digits after the decimal point: "0" always shown, "#" shown when not zero. Rounding is half
// away from zero, as the system's number formatting does. The decimal sign is App().DecimalSign.
QString Format(double value, const QString& pattern);

// Text of a number as the language converts it implicitly: up to 15 significant digits, no
// exponent for ordinary magnitudes, decimal sign App().DecimalSign.
QString NumText(double value);

// Same, always with "." as decimal sign (numbers written to files).
QString NumTextDot(double value);

// The leading number of a text, read with "." only; blanks are skipped; 0 when there is none.
double Val(const QString& text);
