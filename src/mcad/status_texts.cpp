#include "mcad/status_texts.h"

bool IsTopText(const QString& text) {
  return text.contains(QStringLiteral("Top"), Qt::CaseInsensitive);
}

bool IsBottomText(const QString& text) {
  return text.contains(QStringLiteral("Bottom"), Qt::CaseSensitive);
}
