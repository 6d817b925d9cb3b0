#include "shell/refdes_compare.h"

namespace {

bool IsCapital(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// True when a character of the first class is directly followed by one of the second.
template <class First, class Second>
bool HasPair(QStringView s, First first, Second second) {
  for (qsizetype i = 0; i + 1 < s.size(); ++i)
    if (first(s[i]) && second(s[i + 1])) return true;
  return false;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The parts are found on views, so that a sort can take a designator apart without a text of
// its own; the functions that give texts copy the views.

QStringView WithoutBlanks(QStringView s) {
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && s[from] == u' ') ++from;
  while (to > from && s[to - 1] == u' ') --to;
  return s.sliced(from, to - from);
}

QStringView LettersIn(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && !IsCapital(s[i])) ++i;
  const qsizetype from = i;
  while (i < s.size() && IsCapital(s[i])) ++i;
  return s.sliced(from, i - from);
}

// s without the blanks around it.
QStringView LeadingNumberIn(QStringView s) {
  if (!HasPair(s, IsDigit, IsCapital)) return {};
  qsizetype k = 1;
  while (k < s.size() && !IsCapital(s[k])) ++k;
  qsizetype from = k;
  while (from > 0 && IsDigit(s[from - 1])) --from;
  return s.sliced(from, k - from);
}

// s without the blanks around it.
QStringView NumberIn(QStringView s) {
  if (HasPair(s, IsCapital, IsDigit)) {
    qsizetype k = s.size() - 2;
    while (k >= 0 && !IsCapital(s[k])) --k;
    qsizetype to = k + 1;
    while (to < s.size() && IsDigit(s[to])) ++to;
    return s.sliced(k + 1, to - k - 1);
  }
  if (s.isEmpty()) return {};
  for (QChar c : s)
    if (!IsDigit(c)) return {};
  return s;
}

int CompareDigitViews(QStringView a, QStringView b) {
  qsizetype ia = 0;
  qsizetype ib = 0;
  while (ia < a.size() && a[ia] == u'0') ++ia;
  while (ib < b.size() && b[ib] == u'0') ++ib;
  const qsizetype la = a.size() - ia;
  const qsizetype lb = b.size() - ib;
  if (la != lb) return la < lb ? -1 : 1;
  for (; ia < a.size(); ++ia, ++ib)
    if (a[ia] != b[ib]) return a[ia] < b[ib] ? -1 : 1;
  return 0;
}

}  // namespace

QString RefDesLetters(const QString& s) { return LettersIn(s).toString(); }

QString RefDesLeadingNumber(const QString& text) {
  return LeadingNumberIn(WithoutBlanks(text)).toString();
}

QString RefDesNumber(const QString& text) { return NumberIn(WithoutBlanks(text)).toString(); }

int CompareDigitStrings(const QString& a, const QString& b) { return CompareDigitViews(a, b); }

RefDesSortParts RefDesSortParts::Of(const QString& refDes) {
  const RefDesSortViews v = RefDesSortViews::Of(refDes);
  return {v.leading.toString(), v.letters.toString(), v.number.toString()};
}

int RefDesSortParts::Compare(const RefDesSortParts& a, const RefDesSortParts& b) {
  return RefDesSortViews::Compare({a.leading, a.letters, a.number},
                                  {b.leading, b.letters, b.number});
}

RefDesSortViews RefDesSortViews::Of(QStringView refDes) {
  const QStringView s = WithoutBlanks(refDes);
  return {LeadingNumberIn(s), LettersIn(s), NumberIn(s)};
}

int RefDesSortViews::Compare(const RefDesSortViews& a, const RefDesSortViews& b) {
  if (int c = CompareDigitViews(a.leading, b.leading)) return c;
  if (int c = Sign(a.letters.compare(b.letters, Qt::CaseSensitive))) return c;
  return CompareDigitViews(a.number, b.number);
}

int CompareRefDes(const QString& a, const QString& b) {
  return RefDesSortViews::Compare(RefDesSortViews::Of(a), RefDesSortViews::Of(b));
}
