#include "model/final_sorting.h"

#include <cmath>

#include "shell/vb.h"

namespace {
// Beyond this a value is zero for every length the model holds (mm); it also bounds the search.
constexpr int kMaxSignificantDecimals = 15;
}  // namespace

QString FormatSignificant(double value) {
  if (value == 0) return QString();
  int d = 1;
  while (d < kMaxSignificantDecimals && Round(value, d) == 0) ++d;
  return Format(Round(value, d), QStringLiteral("0.") + QString(d, QChar('0')));
}
