#include "shell/text_helpers.h"

QString CollapseSpaces(const QString& text) {
  QString t = text;
  while (t.contains(QStringLiteral("  "))) t.replace(QStringLiteral("  "), QStringLiteral(" "));
  if (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
  if (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t;
}

QString TrimBlanks(const QString& s) {
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && s[from] == ' ') ++from;
  while (to > from && s[to - 1] == ' ') --to;
  return s.mid(from, to - from);
}

QString EscapeFileName(const QString& text) {
  static const struct {
    const char* from;
    const char* to;
  } kTable[] = {{"/", "SLASH"}, {"\\", "BSLASH"}, {"*", "ASTER"}, {":", "COLON"}, {"?", "QUEST"},
                {"|", "VLINE"}, {"\"", "''"},     {"<", "LTHEN"}, {">", "GTHEN"}};
  QString t = text;
  for (const auto& r : kTable)
    t.replace(QLatin1String(r.from), QLatin1String(r.to), Qt::CaseSensitive);
  return t;
}
