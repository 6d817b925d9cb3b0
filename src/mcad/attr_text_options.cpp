#include "mcad/attr_text_options.h"

#include "mcad/exec_dialog.h"
#include "shell/numbers.h"
#include "shell/vb.h"

std::optional<double> SliderCoefficient(int position) {
  if (position < 1 || position > 15) return std::nullopt;
  return (16 - position) / 10.0;
}

QString CoefficientCaption(double coefficient) {
  return QStringLiteral("x&") +
         Format(coefficient, QStringLiteral("0.0")).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString CoefficientSettingText(double coefficient) { return NumText(coefficient); }

bool SameHeight(const QString& a, const QString& b) {
  const QString pattern = QStringLiteral("0.0");
  return FormatNumberLocal(a, pattern) == FormatNumberLocal(b, pattern);
}

QString NotesActionCaption(const QString& kind) {
  const QStringList& lines = Actions()[5].lines;
  return lines[0] + QLatin1Char('\n') + lines[1] + QLatin1Char('\n') + kind;
}
