#include "platform/text_excerpt.h"

QString TextExcerpt(QStringView text) {
  if (text.size() <= kExcerptChars) return text.toString();
  qsizetype kept = kExcerptChars - 1;
  if (text[kept - 1].isHighSurrogate()) --kept;
  return text.left(kept).toString() + QChar(0x2026);
}

QString QuotedText(QStringView text) { return QChar(0x00AB) + TextExcerpt(text) + QChar(0x00BB); }
