#include "mcad/status_texts.h"

bool IsTopText(const QString& text) {
  const qsizetype top = text.indexOf(QStringLiteral("Top"), 0, Qt::CaseInsensitive);
  if (top < 0) return false;
  const qsizetype bottom = text.indexOf(QStringLiteral("Bottom"), 0, Qt::CaseSensitive);
  return bottom < 0 || top < bottom;
}

bool IsBottomText(const QString& text) {
  return text.contains(QStringLiteral("Bottom"), Qt::CaseSensitive);
}
