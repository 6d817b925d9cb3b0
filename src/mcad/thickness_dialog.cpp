#include "mcad/thickness_dialog.h"

#include "shell/element_layers.h"
#include "shell/numbers.h"

namespace {

const char* const kSubstrate = "0,200 0,254 0,500 0,508 1,000 1,016 1,500 1,600 2,000";
const char* const kCopper = "0,017 0,018 0,025 0,035 0,050";
const char* const kLayers = "0,017 0,018 0,025 0,035 0,040 0,045 0,050";
const char* const kPlating =
    "0,000 0,005 0,010 0,015 0,017 0,018 0,020 0,025 0,035 0,040 0,045 0,050";

}  // namespace

QStringList ThicknessPresets(int element) {
  const char* list = nullptr;
  if (element == 0)
    list = kSubstrate;
  else if (element >= 1 && element <= 6)
    list = kCopper;
  else if (element >= 7 && element <= 14)
    list = kLayers;
  else if (IsPlatingElement(element))
    list = kPlating;
  if (!list) return {};
  return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool IsPlatingElement(int element) { return element >= 17 && element < kElementCount; }

ThicknessTextState CheckThicknessText(const QString& text) {
  const NumberBoxState state = CheckNumberText(text, QStringLiteral("txtThick"));
  return {state.text, state.valid};
}

std::optional<QString> ThicknessHistoryText(int element, const QString& text) {
  if (!CheckThicknessText(text).valid && !IsPlatingElement(element)) return std::nullopt;
  return FormatNumberLocal(text, QStringLiteral("0.000"));
}

std::optional<QString> ThicknessToStore(int element, const QString& text) {
  if (!IsPlatingElement(element) && !CheckThicknessText(text).valid) return std::nullopt;
  const QString number = NumberFromText(text);
  if (number.isEmpty()) return std::nullopt;
  const double value = StrToDouble(number);
  if (value < 0) return std::nullopt;
  // "-0" is a plain 0.
  return FormatNumberLocal(value == 0 ? QStringLiteral("0") : number, QStringLiteral("0.000"));
}
