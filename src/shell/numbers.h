#pragma once
// Numbers written by the user or by other programs with either decimal sign, and numbers shown
// with the locale's decimal sign (App().DecimalSign).

#include <QString>
#include <optional>

// The locale conversion of a whole text to a number: surrounding blanks, an optional sign,
// digits with at most one locale decimal sign, an optional exponent. Digit grouping is not
// accepted, so "1,5" under a "." locale is not read as 15. nullopt when the text is not such a
// number.
std::optional<double> LocaleToDouble(const QString& text);
// The locale conversion to a 32-bit integer, halves to the even neighbour; nullopt when the
// text is not a number or the value is out of range.
std::optional<int> LocaleToInt32(const QString& text);

// The locale's decimal sign ("." or ","), the one every conversion here reads and writes with; for
// the routines that put a number's text together themselves.
const QString& LocaleDecimalSign();

// Locale conversion; when it fails, one swap of decimal sign is tried (a text with "," has every
// "," made "."; else a text with "." has every "." made ","); 0 when empty or not a number.
double StrToDouble(const QString& text);
// True when the locale conversion of the text succeeds (an empty text is not a number).
bool IsNumber(const QString& text);
// The first signed decimal number found in the text, written with "," as decimal sign
// («R12,5 мм» gives «12,5»); empty when there is none.
QString NumberFromText(const QString& text);
// Every "." and "," becomes the locale decimal sign; with a pattern ("0.000", ...) the text is
// then formatted as a number, a text that is not a number coming back unchanged.
QString FormatNumberLocal(const QString& text, const QString& pattern = QString());

// Whether a box's value can be written wherever the program writes it: its three-decimal text in
// the finest unit it is converted to (millimetres to micrometres, 1000 times) keeps every digit in
// a double, and so does its text in mil with four decimals. Beyond that a value turns into "inf"
// or loses its digits on the way into a file.
bool FitsNumberBox(double value);
// False when the text is a number, with either decimal sign, that does not fit a box (too large
// or beyond a double, "1e309"); true for any other text, which a box's own rule judges.
bool NumberTextFitsBox(const QString& text);
// What a numeric text box shows after a change: the text rewritten with the locale decimal
// sign and whether it is valid (black) or not (red). Valid is a number greater than 0, or any
// number in the mounting-offset box "txtOffset", that fits a box (FitsNumberBox); in the height
// boxes "txtHeight" and "txtHeightTotal" one that is above 0 with three decimals too.
struct NumberBoxState {
  QString text;
  bool valid = false;
};
NumberBoxState CheckNumberText(const QString& text, const QString& boxName);
// The text a numeric box shows when it loses the focus: trimmed, "0" when empty, formatted.
QString FormatBoxText(const QString& text, const QString& pattern);
