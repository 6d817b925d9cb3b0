#include "shell/refdes_compare.h"

namespace {

bool IsCapital(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// True when a character of the first class is directly followed by one of the second.
template <class First, class Second>
bool HasPair(const QString& s, First first, Second second) {
  for (qsizetype i = 0; i + 1 < s.size(); ++i)
    if (first(s[i]) && second(s[i + 1])) return true;
  return false;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

QString RefDesLetters(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && !IsCapital(s[i])) ++i;
  const qsizetype from = i;
  while (i < s.size() && IsCapital(s[i])) ++i;
  return s.mid(from, i - from);
}

QString RefDesLeadingNumber(const QString& text) {
  const QString s = TrimBlanks(text);
  if (!HasPair(s, IsDigit, IsCapital)) return {};
  qsizetype k = 1;
  while (k < s.size() && !IsCapital(s[k])) ++k;
  qsizetype from = k;
  while (from > 0 && IsDigit(s[from - 1])) --from;
  return s.mid(from, k - from);
}

QString RefDesNumber(const QString& text) {
  const QString s = TrimBlanks(text);
  if (HasPair(s, IsCapital, IsDigit)) {
    qsizetype k = s.size() - 2;
    while (k >= 0 && !IsCapital(s[k])) --k;
    qsizetype to = k + 1;
    while (to < s.size() && IsDigit(s[to])) ++to;
    return s.mid(k + 1, to - k - 1);
  }
  if (s.isEmpty()) return {};
  for (QChar c : s)
    if (!IsDigit(c)) return {};
  return s;
}

int CompareDigitStrings(const QString& a, const QString& b) {
  qsizetype ia = 0;
  qsizetype ib = 0;
  while (ia < a.size() && a[ia] == '0') ++ia;
  while (ib < b.size() && b[ib] == '0') ++ib;
  const qsizetype la = a.size() - ia;
  const qsizetype lb = b.size() - ib;
  if (la != lb) return la < lb ? -1 : 1;
  for (; ia < a.size(); ++ia, ++ib)
    if (a[ia] != b[ib]) return a[ia] < b[ib] ? -1 : 1;
  return 0;
}

RefDesSortParts RefDesSortParts::Of(const QString& refDes) {
  return {RefDesLeadingNumber(refDes), RefDesLetters(refDes), RefDesNumber(refDes)};
}

int RefDesSortParts::Compare(const RefDesSortParts& a, const RefDesSortParts& b) {
  if (int c = CompareDigitStrings(a.leading, b.leading)) return c;
  if (int c = Sign(QString::compare(a.letters, b.letters, Qt::CaseSensitive))) return c;
  return CompareDigitStrings(a.number, b.number);
}

int CompareRefDes(const QString& a, const QString& b) {
  return RefDesSortParts::Compare(RefDesSortParts::Of(a), RefDesSortParts::Of(b));
}
