#include "mcad/element_captions.h"

#include "mcad/status_texts.h"
#include "shell/numbers.h"

double LayerValueByName(const ThicknessTable& thickness, const QString& caption) {
  struct Keyword {
    const char* word;
    int top;
  };
  // In search order; a plural form contains its singular unless listed.
  static const Keyword kKeywords[] = {
      {"КПК", 1},     {"КППО", 3},   {"проводник", 5}, {"заливка", 7},     {"заливки", 7},
      {"полигон", 9}, {"маска", 11}, {"маски", 11},    {"маркировка", 13}, {"маркировки", 13},
  };
  for (const Keyword& k : kKeywords) {
    if (!caption.contains(QString::fromUtf8(k.word), Qt::CaseInsensitive)) continue;
    int element = 0;
    if (IsTopText(caption))
      element = k.top;
    else if (IsBottomText(caption))
      element = k.top + 1;
    else
      return 0;
    return StrToDouble(thickness[1][size_t(element)]);
  }
  return 0;
}

bool AnyCopperElement(const std::array<bool, 20>& elements, bool flag) {
  if (!flag) return false;
  for (int i = 1; i <= 10; ++i)
    if (elements[size_t(i)]) return true;
  return false;
}
