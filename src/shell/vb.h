#pragma once
// The few Basic-language semantics the program's rules are written in: pattern matching,
// rounding and number formatting. Everyone uses these; nobody writes a second one.

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

// Pattern match with "?", "*", "#", "[abc]", "[a-z]" and "[!...]"; case-sensitive.
bool Like(const QString& text, const QString& pattern);

// Rounds to the given number of decimals, halves to the even digit (2.5 -> 2, 3.5 -> 4,
// 0.125 at 2 decimals -> 0.12). Halves are judged on the decimal value as written, so a value
// that is a half only up to binary noise still counts as a half.
// Inline: it runs in the inner loops of the geometry and of every load.
inline double Round(double value, int decimals = 0);

// Number formatting with a pattern as the program uses them:
//   "0", "00", "000", "0.0", "0.00", "0.000", "0.0###", "0.0##", "#", "#.###", "0.####", ...
//   "General Number" (up to 15 significant digits, no grouping).
// Digits after the decimal point: "0" always shown, "#" shown when not zero. Rounding is half
// away from zero, as the system's number formatting does. The decimal sign is App().DecimalSign.
QString Format(double value, const QString& pattern);
// The same with "." as decimal sign whatever the locale: names that read the same everywhere.
QString FormatDot(double value, const QString& pattern);

// Format(value, "0.") with `decimals` zeros after the point ("0.000" for 3; "0" for 0), the
// same text, for the places that format numbers by the hundred thousand (tree nodes).
// `decimals` from 0 to 15.
QString FormatFixed(double value, int decimals);
// The same appended to a text, without a text of its own.
void AppendFormatFixed(QString& out, double value, int decimals);

// Text of a number as the language converts it implicitly: up to 15 significant digits, no
// exponent for ordinary magnitudes, decimal sign App().DecimalSign.
QString NumText(double value);

// Same, always with "." as decimal sign (numbers written to files).
QString NumTextDot(double value);
// NumTextDot's characters written to `buf` (room for kNumTextChars); returns how many.
constexpr int kNumTextChars = 64;
int NumTextDotChars(double value, char* buf);

// The leading number of a text, read with "." only; blanks are skipped; 0 when there is none.
double Val(const QString& text);

// ---------------------------------------------------------------------------------------------

namespace vb_detail {
inline double PowerOfTen(int decimals) {
  static constexpr double kTable[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals >= 0 && decimals < 16) return kTable[decimals];
  return std::pow(10.0, decimals);
}
}  // namespace vb_detail

inline double Round(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = vb_detail::PowerOfTen(decimals);
  const double scaled = value * scale;
  if (!std::isfinite(scaled)) return value;
  const double lower = std::floor(scaled);
  const double diff = scaled - lower;
  double r;
  // A half only up to the noise of the decimal-to-binary conversion and the scaling (a few
  // units in the last place of the scaled value) still counts as a half.
  const double noise =
      8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(scaled));
  if (std::fabs(diff - 0.5) <= noise)
    r = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
  else
    r = diff < 0.5 ? lower : lower + 1.0;
  return r / scale;
}
