#include "model/refdes.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "model/func.h"
#include "model/model_sorts.h"
#include "model/quicksort_scheme.h"
#include "platform/text_excerpt.h"
#include "shell/messages.h"
#include "shell/refdes_compare.h"

namespace {

// Range delimiters in the order they are looked for.
const QString kDelimiters[] = {QStringLiteral("..."), QStringLiteral("-"), QString(QChar(0x2013)),
                               QString(QChar(0x2014))};

// GroupToSingle unfolds at most this many designators in one call: lists are tens to a few
// thousand designators, and a mistyped range such as R1-R2000000000 must not exhaust memory.
constexpr qint64 kMaxUnfolded = 100000;

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool IsCapital(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }
bool IsLatinLetter(QChar c) { return IsCapital(c) || (c.unicode() >= 'a' && c.unicode() <= 'z'); }

bool AllDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), IsDigit);
}

// One, two or three digits ("#", "##" or "###").
bool IsShortNumber(const QString& s) { return s.size() <= 3 && AllDigits(s); }

// Whether the text reads as a number: blanks around, an optional sign, digits with at most one
// decimal sign ("." or ",").
bool IsNumberText(const QString& text) {
  const QString s = TrimBlanks(text);
  qsizetype i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digit = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digit = true;
    } else if ((s[i] == '.' || s[i] == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

bool EndsWithAsterisk(const QString& s) { return s.endsWith(QLatin1Char('*')); }

// A failure of a list operation, with its description for the error report.
struct RefDesError {
  QString description;
};

// A number of a designator as a 32-bit integer; text that is not a number, or a number beyond
// the 32-bit range, is an error.
qint32 ToInt32(const QString& digits, const QString& context) {
  if (!AllDigits(digits))
    throw RefDesError{
        QStringLiteral("в %1 нет номера позиционного обозначения").arg(QuotedText(context))};
  qint64 value = 0;
  for (QChar c : digits) {
    value = value * 10 + (c.unicode() - '0');
    if (value > std::numeric_limits<qint32>::max())
      throw RefDesError{QStringLiteral("номер %1 в %2 больше наибольшего допустимого")
                            .arg(TextExcerpt(digits), QuotedText(context))};
  }
  return static_cast<qint32>(value);
}

QString PadNumber(const QString& number) {
  return number.size() >= 5 ? number : QString(5 - number.size(), QLatin1Char('0')) + number;
}

}  // namespace

clsRefDes& oRefDes() {
  static clsRefDes instance;
  return instance;
}

QString clsRefDes::WithoutAsterics(const QString& sRefDes, QString* sAsterics) const {
  qsizetype end = sRefDes.size();
  while (end > 0 && sRefDes[end - 1] == '*') --end;
  if (sAsterics) *sAsterics = sRefDes.mid(end);
  return sRefDes.left(end);
}

QString clsRefDes::RefDesAsterics(const QString& sRefDes) const {
  QString marks;
  WithoutAsterics(sRefDes, &marks);
  return marks;
}

bool clsRefDes::IsRefDes(const QString& sRefDes) const {
  const QString s = WithoutAsterics(sRefDes);
  qsizetype i = 0;
  while (i < s.size() && IsDigit(s[i])) ++i;
  const qsizetype leading = i;
  while (i < s.size() && IsCapital(s[i])) ++i;
  const qsizetype letters = i - leading;
  while (i < s.size() && IsDigit(s[i])) ++i;
  const qsizetype trailing = i - leading - letters;
  return i == s.size() && leading <= 4 && letters >= 1 && letters <= 2 && trailing >= 1 &&
         trailing <= 4;
}

QString clsRefDes::Char(const QString& sRefDes) const {
  if (sRefDes.isEmpty()) return {};
  const QString s = WithoutAsterics(sRefDes);
  const qsizetype first = std::find_if(s.begin(), s.end(), IsLatinLetter) - s.begin();
  if (first < s.size() && std::any_of(s.begin() + first + 1, s.end(), IsDigit)) {
    qsizetype end = first;
    while (end < s.size() && IsLatinLetter(s[end])) ++end;
    return s.mid(first, end - first);
  }
  if (IsNumberText(s)) return QStringLiteral("No");
  return s;
}

void clsRefDes::RefDesTypeNumber(const QString& sRefDes, QString& sRefDesType,
                                 QString& sRefDesNumber) const {
  sRefDesType = sRefDes;
  sRefDesNumber = QStringLiteral("0");
  const QString s = WithoutAsterics(sRefDes);
  if (s.isEmpty() || !IsDigit(s.back())) return;
  qsizetype k = s.size();
  while (k > 0 && IsDigit(s[k - 1])) --k;
  sRefDesType = s.left(k);
  sRefDesNumber = s.mid(k);
}

QString clsRefDes::NumLeft(const QString& sRefDes) const {
  const QString s = WithoutAsterics(sRefDes);
  if (IsShortNumber(s)) return {};
  if (s.isEmpty() || !IsDigit(s[0])) return {};
  qsizetype letter = 1;
  while (letter < s.size() && !IsLatinLetter(s[letter])) ++letter;
  if (letter == s.size()) return {};
  qsizetype from = letter;
  while (from > 0 && IsDigit(s[from - 1])) --from;
  return s.mid(from, letter - from);
}

QString clsRefDes::NumRight(const QString& sRefDes, QString* sRefDesLeft) const {
  const QString s = WithoutAsterics(sRefDes);
  if (IsShortNumber(s)) return s;
  if (s.isEmpty() || !IsDigit(s.back())) return {};
  qsizetype letter = s.size() - 1;
  while (letter >= 0 && !IsLatinLetter(s[letter])) --letter;
  if (letter < 0) return {};
  if (sRefDesLeft) *sRefDesLeft = s.left(letter + 1);
  qsizetype end = letter + 1;
  while (end < s.size() && IsDigit(s[end])) ++end;
  return s.mid(letter + 1, end - letter - 1);
}

QString clsRefDes::RefDesPartKey(const QString& sRefDes) const {
  return Char(sRefDes) + PadNumber(NumLeft(sRefDes)) + PadNumber(NumRight(sRefDes));
}

QString clsRefDes::RefDesForSort(const QString& sRefDes) const {
  if (sRefDes.isEmpty()) return {};
  const QStringList parts = sRefDes.split(QLatin1Char('-'));
  if (parts.size() == 1) return QStringLiteral("00000") + RefDesPartKey(parts[0]);
  QString key;
  for (const QString& part : parts) key += RefDesPartKey(part);
  return key;
}

void clsRefDes::SortByRefDes(QStringList& arrRefDes, int l, int h) const {
  if (l >= h) return;
  CheckSortRange("clsRefDes.SortByRefDes", arrRefDes.size(), l, h);
  NumericKeyErrorScope scope;
  // The natural key of each element is worked out once and moves with its element.
  std::vector<QString> keys;
  keys.reserve(static_cast<size_t>(h - l + 1));
  for (int k = l; k <= h; ++k) keys.push_back(oFunc().StringForNumericSort(arrRefDes.at(k)));
  HoareQuickSort(
      l, h, [&](qsizetype i) -> const QString& { return keys[i - l]; },
      [](const QString& a, const QString& b) { return a < b; },
      [&](qsizetype i, qsizetype j) {
        arrRefDes.swapItemsAt(i, j);
        std::swap(keys[i - l], keys[j - l]);
      });
}

QString clsRefDes::SingleToGroup(const QString& sStringRefDes, const QString& sRefDesDelim) const {
  if (sStringRefDes.isEmpty() || !sStringRefDes.contains(QLatin1Char(','))) return sStringRefDes;
  try {
    QString text = sStringRefDes;
    text.remove(QLatin1Char(' '));
    QStringList entries = text.split(QLatin1Char(','));
    const int h = static_cast<int>(entries.size()) - 1;
    SortByRefDes(entries, 0, h);

    QString out;
    QString rememberedType;
    int i = 0;
    while (i <= h) {
      QString type;
      QString number;
      RefDesTypeNumber(entries[i], type, number);
      int j = i;
      // A marked designator never starts a run in the middle of its type's designators.
      const bool mayGrow = !(EndsWithAsterisk(entries[i]) && type == rememberedType);
      if (mayGrow) {
        QString lastNumber = number;
        while (j + 1 <= h) {
          const QString& next = entries[j + 1];
          if (EndsWithAsterisk(next)) break;
          QString nextType;
          QString nextNumber;
          RefDesTypeNumber(next, nextType, nextNumber);
          if (nextType != type) break;
          // An equal number continues the run as well (R1,R1,R2 gives R1...R2).
          const qint64 step =
              static_cast<qint64>(ToInt32(nextNumber, next)) - ToInt32(lastNumber, entries[j]);
          if (step > 1) break;
          lastNumber = nextNumber;
          ++j;
        }
      }
      if (j - i >= 2) {
        out += entries[i] + sRefDesDelim + entries[j] + QStringLiteral(", ");
      } else {
        out += entries[i] + QStringLiteral(", ");
        if (j > i) out += entries[j] + QStringLiteral(", ");
      }
      i = j + 1;
      rememberedType = type;
    }
    out = TrimBlanks(out);
    out.chop(1);
    return out;
  } catch (const RefDesError& e) {
    ReportError(QStringLiteral("clsRefDes.SingleToGroup"), e.description);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("clsRefDes.SingleToGroup"), e);
  }
  return sStringRefDes;
}

std::vector<clsRefDes::UnfoldedEntry> clsRefDes::UnfoldEntries(const QString& sStringRefDes) const {
  std::vector<UnfoldedEntry> entries;
  if (sStringRefDes.isEmpty()) return entries;
  QString text = sStringRefDes;
  text.remove(QLatin1Char(' '));
  text.replace(QStringLiteral("\r\n"), QStringLiteral(","));
  QString prefix;  // letters of the last range; a bare first number keeps them
  qint64 unfolded = 0;
  for (const QString& entry : text.split(QLatin1Char(','))) {
    UnfoldedEntry& u = entries.emplace_back();
    u.entry = entry;
    qsizetype at = -1;
    qsizetype delimLength = 0;
    for (const QString& delim : kDelimiters) {
      at = entry.indexOf(delim);
      if (at >= 0) {
        delimLength = delim.size();
        break;
      }
    }
    if (at < 0) {
      u.designators << entry;
      continue;
    }
    try {
      const QString first = entry.left(at);
      const QString last = entry.mid(at + delimLength);
      // The designators are the first one's letters with the numbers up to the last one's:
      // the letters of the last designator play no part (R1-C3 is R1, R2, R3).
      QString letters = prefix;
      const qint32 start = ToInt32(NumRight(first, &letters), entry);
      const qint32 end = ToInt32(NumRight(last), entry);
      // A range written downwards lists the same designators, in ascending order.
      const qint32 lo = std::min(start, end);
      const qint32 hi = std::max(start, end);
      const qint64 count = static_cast<qint64>(hi) - lo + 1;
      if (unfolded + count > kMaxUnfolded)
        throw RefDesError{QStringLiteral("диапазон «%1» слишком длинный: в списке больше %2 "
                                         "позиционных обозначений")
                              .arg(TextExcerpt(entry))
                              .arg(kMaxUnfolded)};
      unfolded += count;
      prefix = letters;
      for (qint64 n = lo; n <= hi; ++n) u.designators << prefix + QString::number(n);
    } catch (const RefDesError& e) {
      u.error = e.description;
    }
  }
  return entries;
}

QString clsRefDes::GroupToSingle(const QString& sStringRefDes) const {
  if (sStringRefDes.isEmpty()) return {};
  try {
    QString out;
    for (const UnfoldedEntry& u : UnfoldEntries(sStringRefDes)) {
      if (!u.error.isEmpty()) throw RefDesError{u.error};
      for (const QString& d : u.designators) {
        if (!out.isEmpty()) out += QLatin1Char(',');
        out += d;
      }
    }
    return out;
  } catch (const RefDesError& e) {
    ReportError(QStringLiteral("clsRefDes.GroupToSingle"), e.description);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("clsRefDes.GroupToSingle"), e);
  }
  return {};
}

QStringList clsRefDes::RefDesByRows(const QString& sStrRefDes, bool bSpaceAfterComma,
                                    const QString& sRefDesDelim) const {
  if (sStrRefDes.isEmpty()) return {QString()};
  const QString grouped = SingleToGroup(sStrRefDes, sRefDesDelim);
  const QString separator = bSpaceAfterComma ? QStringLiteral(" ") : QString();
  QStringList entries = grouped.split(QLatin1Char(','));
  for (QString& e : entries) e = TrimBlanks(e);
  const qsizetype n = entries.size() - 1;

  QStringList rows(entries.size() + 1);
  qsizetype r = 0;
  bool open = false;
  for (qsizetype k = 0; k <= n; ++k) {
    const QString& e = entries[k];
    if (e.isEmpty()) continue;
    const bool isLast = k == n;
    const QString item = isLast ? e : e + QLatin1Char(',');
    const bool range = e.contains(sRefDesDelim);
    if (!open) {
      rows[r] = item;
      if (range) {
        if (!isLast) ++r;
      } else {
        open = true;
      }
    } else if (range) {
      ++r;
      rows[r] = item;
      if (!isLast) {
        ++r;
        open = false;
      }
    } else {
      rows[r] += separator + item;
      if (!isLast) {
        ++r;
        open = false;
      }
    }
  }
  if (rows[r].isEmpty()) --r;
  // A list without any designator (a lone comma) gives one empty row, as an empty list does.
  if (r < 0) return {QString()};
  return rows.mid(0, r + 1);
}

bool clsRefDes::StartsWithRefDes(const QString& strRefDes) const {
  if (strRefDes.isEmpty()) return false;
  qsizetype end = strRefDes.size();
  for (const QString& sep : {QStringLiteral(","), QStringLiteral("-"), QStringLiteral("..."),
                             QString(QChar(0x2013)), QString(QChar(0x2014))}) {
    const qsizetype at = strRefDes.indexOf(sep);
    if (at >= 0) end = std::min(end, at);
  }
  return IsRefDes(strRefDes.left(end));
}
