#include "shell/text_helpers.h"

QString CollapseSpaces(const QString& text) {
  // One pass: every run of blanks becomes one, then one blank goes from each end.
  const qsizetype n = text.size();
  const QChar* in = text.constData();
  qsizetype firstRun = -1;
  for (qsizetype i = 1; i < n; ++i)
    if (in[i] == u' ' && in[i - 1] == u' ') {
      firstRun = i;
      break;
    }
  QString t;
  if (firstRun < 0) {
    t = text;
  } else {
    t.resize(n);
    QChar* out = t.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < firstRun; ++i) out[k++] = in[i];
    for (qsizetype i = firstRun; i < n; ++i)
      if (in[i] != u' ' || out[k - 1] != u' ') out[k++] = in[i];
    t.truncate(k);
  }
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

QString TextLinesCrLf(const QString& text) {
  const qsizetype n = text.size();
  const QChar* in = text.constData();
  qsizetype first = 0;
  while (first < n && in[first].unicode() >= 32) ++first;
  if (first == n) return text;
  QString out;
  out.reserve(n + 8);
  out.append(in, first);
  for (qsizetype i = first; i < n; ++i) {
    const char16_t c = in[i].unicode();
    if (c >= 32) {
      out += in[i];
    } else if (c == u'\n' || c == u'\r') {
      // One break: the other of the pair after it, and Altium's SOH after LF CR, belong to it.
      const char16_t pair = c == u'\n' ? u'\r' : u'\n';
      if (i + 1 < n && in[i + 1].unicode() == pair) {
        ++i;
        if (c == u'\n' && i + 1 < n && in[i + 1].unicode() == 1) ++i;
      }
      out += QLatin1String("\r\n");
    } else if (c == u'\t') {
      out += u' ';
    }
  }
  return out;
}

QString TextOnOneLine(const QString& text) {
  QString t = TextLinesCrLf(text);
  t.replace(QLatin1String("\r\n"), QLatin1String(" "));
  return t;
}
