#include "shell/vb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "shell/app_state.h"

namespace {

// Matches one bracket list starting after '[' at pattern index pi; returns the index after ']'
// or -1 when the list is not closed.
int MatchBracket(const QString& pattern, int pi, QChar c, bool& matched) {
  bool negate = false;
  if (pi < pattern.size() && pattern[pi] == '!') {
    negate = true;
    ++pi;
  }
  bool any = false;
  int i = pi;
  for (; i < pattern.size() && pattern[i] != ']'; ++i) {
    QChar lo = pattern[i];
    QChar hi = lo;
    if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
      hi = pattern[i + 2];
      i += 2;
    }
    if (c >= lo && c <= hi) any = true;
  }
  if (i >= pattern.size()) return -1;
  matched = negate ? !any : any;
  return i + 1;
}

bool LikeAt(const QString& t, int ti, const QString& p, int pi) {
  while (pi < p.size()) {
    const QChar pc = p[pi];
    if (pc == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      for (int k = ti; k <= t.size(); ++k)
        if (LikeAt(t, k, p, pi)) return true;
      return false;
    }
    if (ti >= t.size()) return false;
    const QChar tc = t[ti];
    if (pc == '?') {
      ++ti;
      ++pi;
    } else if (pc == '#') {
      if (!tc.isDigit() || tc.unicode() > '9') return false;
      ++ti;
      ++pi;
    } else if (pc == '[') {
      bool matched = false;
      const int next = MatchBracket(p, pi + 1, tc, matched);
      if (next < 0) {  // an unclosed bracket stands for itself
        if (tc != pc) return false;
        ++ti;
        ++pi;
        continue;
      }
      if (!matched) return false;
      ++ti;
      pi = next;
    } else {
      if (tc != pc) return false;
      ++ti;
      ++pi;
    }
  }
  return ti == t.size();
}

// Shortest decimal text of |value| with the given number of decimals, rounded half away from
// zero on the decimal representation.
QString FixedAwayFromZero(double value, int decimals) {
  // Round on the 17-digit decimal text so that 0.125 -> 0.13 and 2.675 -> 2.68 as written.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", std::fabs(value));
  const double cleaned = std::strtod(buf, nullptr);
  const double scale = std::pow(10.0, decimals);
  double scaled = cleaned * scale;
  double r = std::floor(scaled + 0.5);
  // A half up to binary noise only: the cleaned value has 15 significant digits, so anything
  // farther from the half than a few units in the last place is a real digit.
  if (std::fabs(scaled - (std::floor(scaled) + 0.5)) <
      8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(scaled)))
    r = std::floor(scaled) + 1.0;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r / scale);
  return QString::fromLatin1(buf);
}

}  // namespace

bool Like(const QString& text, const QString& pattern) { return LikeAt(text, 0, pattern, 0); }

namespace {

QString FormatWithSign(double value, const QString& pattern, const QString& decimalSign) {
  const int dot = pattern.indexOf('.');
  const QString intPart = dot < 0 ? pattern : pattern.left(dot);
  const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
  const int minInt = intPart.count('0');
  const int minFrac = fracPart.count('0');
  const int maxFrac = fracPart.size();
  QString digits = FixedAwayFromZero(value, maxFrac);
  QString ip = digits;
  QString fp;
  const int d = digits.indexOf('.');
  if (d >= 0) {
    ip = digits.left(d);
    fp = digits.mid(d + 1);
  }
  while (fp.size() > minFrac && fp.endsWith('0')) fp.chop(1);
  if (ip == "0" && minInt == 0) ip.clear();
  while (ip.size() < minInt) ip.prepend('0');
  bool zero = true;
  for (QChar c : ip + fp)
    if (c != '0') zero = false;
  QString out = ip;
  if (!fp.isEmpty()) out += decimalSign + fp;
  if (value < 0 && !zero) out.prepend('-');
  return out;
}

}  // namespace

QString Format(double value, const QString& pattern) {
  if (pattern.compare("General Number", Qt::CaseInsensitive) == 0) return NumText(value);
  return FormatWithSign(value, pattern, App().DecimalSign);
}

QString FormatDot(double value, const QString& pattern) {
  if (pattern.compare("General Number", Qt::CaseInsensitive) == 0) return NumTextDot(value);
  return FormatWithSign(value, pattern, QStringLiteral("."));
}

namespace {

// The text of a value that is a short decimal: m / 10^k for some k up to 8 and |m| below 10^15,
// the quotient giving the value back exactly. Such a decimal has at most 15 significant digits
// and lies within half a unit in the last place of the value, far closer than half a step of 15
// digits, so it is exactly what "%.15g" (or the 15-decimal form for small values) writes. Most
// coordinates a load formats are such decimals; the general path costs several times as much.
// Returns 0 when the value is not one.
int ShortDecimalChars(double value, char* buf) {
  constexpr double kLimit = 1e15;
  const double a = std::fabs(value);
  if (!(a >= 1e-8 && a < kLimit)) return 0;
  for (int k = 0; k <= 8; ++k) {
    const double scale = vb_detail::PowerOfTen(k);
    // Below 10^15 (< 2^50) adding a half is exact, so this rounds (no library call); a larger
    // product fails the bound either way.
    const double m = static_cast<double>(static_cast<long long>(a * scale + 0.5));
    if (m >= kLimit) return 0;
    if (m / scale != a) continue;
    // m is a whole number below 10^15: exact as an integer.
    auto digits = static_cast<long long>(m);
    char tmp[24];
    int n = 0;
    for (int d = 0; d < k; ++d, digits /= 10) tmp[n++] = static_cast<char>('0' + digits % 10);
    // Trailing zeros dropped, as printf drops them (a k that leaves one is found at k - 1 first).
    int start = 0;
    while (start < n && tmp[start] == '0') ++start;
    int len = 0;
    if (value < 0) buf[len++] = '-';
    char whole[24];
    int w = 0;
    do {
      whole[w++] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    } while (digits > 0);
    while (w > 0) buf[len++] = whole[--w];
    if (start < n) {
      buf[len++] = '.';
      for (int d = n - 1; d >= start; --d) buf[len++] = tmp[d];
    }
    return len;
  }
  return 0;
}

}  // namespace

int NumTextDotChars(double value, char* buf) {
  if (value == 0) {
    buf[0] = '0';
    return 1;
  }
  if (!std::isfinite(value)) return std::snprintf(buf, kNumTextChars, "%.15g", value);
  if (const int n = ShortDecimalChars(value, buf)) return n;
  // std::to_chars writes the digits printf's "%.15g" and "%.15f" write, at a fraction of the
  // cost: loads format a number for every hole and pad.
  char* end = std::to_chars(buf, buf + kNumTextChars, value, std::chars_format::general, 15).ptr;
  const char* e = std::find(buf, end, 'e');
  if (e != end) {
    // Ordinary magnitudes are written without an exponent.
    const double a = std::fabs(value);
    if (a >= 1e-10 && a < 1e15) {
      end = std::to_chars(buf, buf + kNumTextChars, value, std::chars_format::fixed, 15).ptr;
      if (std::find(buf, end, '.') != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
      }
    } else {
      buf[e - buf] = 'E';
    }
  }
  return static_cast<int>(end - buf);
}

QString NumTextDot(double value) {
  char buf[kNumTextChars];
  return QString::fromLatin1(buf, NumTextDotChars(value, buf));
}

QString NumText(double value) {
  QString s = NumTextDot(value);
  if (App().DecimalSign != ".") s.replace('.', App().DecimalSign);
  return s;
}

double Val(const QString& text) {
  QString s;
  int i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
      ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) s += text[i++];
  bool dot = false, exp = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == ' ' || c == '\t') continue;  // the language ignores blanks inside the number
    if (c >= '0' && c <= '9') {
      s += c;
    } else if (c == '.' && !dot && !exp) {
      dot = true;
      s += c;
    } else if ((c == 'e' || c == 'E') && !exp && !s.isEmpty()) {
      exp = true;
      s += 'e';
      if (i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+')) s += text[++i];
    } else {
      break;
    }
  }
  bool ok = false;
  double v = s.toDouble(&ok);
  if (ok) return v;
  // Drop a dangling exponent or sign.
  while (!s.isEmpty() && !ok) {
    s.chop(1);
    v = s.toDouble(&ok);
  }
  return ok ? v : 0.0;
}

namespace {

// The rounded magnitude r (the value times 10^decimals) written with `decimals` digits after the
// decimal sign, a minus before it when asked.
void AppendScaledDigits(QString& out, bool minus, qint64 r, int decimals) {
  char16_t digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + r % 10);
    r /= 10;
  } while (r > 0 || n <= decimals);
  // Appended in one piece: the text, its sign and its decimal sign written from the left.
  char16_t text[32];
  int len = 0;
  if (minus) text[len++] = u'-';
  const QString& sign = App().DecimalSign;
  for (int i = n - 1; i >= 0; --i) {
    if (i == decimals - 1)
      for (QChar c : sign)
        if (len < 30) text[len++] = c.unicode();
    text[len++] = digits[i];
  }
  out += QStringView(text, len);
}

}  // namespace

void AppendFormatFixed(QString& out, double value, int decimals) {
  // Far from a half of the last decimal, as nearly every length of a board is, the value rounds
  // as its 15-digit decimal does (the two differ by less than 1e-5 of the last decimal below a
  // billion of them): the digits come from the rounded integer, without writing the value as
  // text and reading it back, which took a tree of a large board's nodes a tenth of its time.
  if (decimals >= 0 && decimals <= 9) {
    const double scaled = std::fabs(value) * vb_detail::PowerOfTen(decimals);
    if (scaled < 1e9) {
      const double lower = std::floor(scaled);
      const double fraction = scaled - lower;
      if (std::fabs(fraction - 0.5) > 1e-5) {
        const auto r = static_cast<qint64>(fraction > 0.5 ? lower + 1 : lower);
        AppendScaledDigits(out, value < 0 && r != 0, r, decimals);
        return;
      }
    }
  }
  // FixedAwayFromZero and Format with an all-zero pattern, step by step: the value cleaned to 15
  // significant digits, rounded half away from zero on that decimal value, written with exactly
  // `decimals` digits. std::to_chars writes what printf writes, without its cost.
  char buf[64];
  const double magnitude = std::fabs(value);
  char* end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, 15).ptr;
  double cleaned = 0;
  std::from_chars(buf, end, cleaned);
  const double scale = vb_detail::PowerOfTen(decimals);
  const double scaled = cleaned * scale;
  double r = std::floor(scaled + 0.5);
  if (std::fabs(scaled - (std::floor(scaled) + 0.5)) <
      8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(scaled)))
    r = std::floor(scaled) + 1.0;
  end = std::to_chars(buf, buf + sizeof buf, r / scale, std::chars_format::fixed, decimals).ptr;
  bool zero = true;
  for (const char* c = buf; c != end; ++c)
    if (*c >= '1' && *c <= '9') zero = false;
  if (value < 0 && !zero) out += u'-';
  const char* dot = std::find(buf, end, '.');
  for (const char* c = buf; c != dot; ++c) out += QChar(static_cast<char16_t>(*c));
  if (dot != end) {
    out += App().DecimalSign;
    for (const char* c = dot + 1; c != end; ++c) out += QChar(static_cast<char16_t>(*c));
  }
}

QString FormatFixed(double value, int decimals) {
  QString out;
  out.reserve(24);
  AppendFormatFixed(out, value, decimals);
  return out;
}
