#include "shell/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "shell/app_state.h"
#include "shell/vb.h"

namespace {

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Parses sign, digits, one decimal sign, exponent; returns the text in C form or empty.
QString CanonicalNumber(const QString& text, QChar decimal) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  QString out;
  qsizetype i = 0;
  if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) out += t[i++];
  int digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (IsAsciiDigit(c)) {
      out += c;
      ++digits;
    } else if (c == decimal && !point) {
      point = true;
      out += QLatin1Char('.');
    } else {
      break;
    }
  }
  if (digits == 0) return {};
  if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    out += QLatin1Char('e');
    ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) out += t[i++];
    int expDigits = 0;
    for (; i < t.size() && IsAsciiDigit(t[i]); ++i, ++expDigits) out += t[i];
    if (expDigits == 0) return {};
  }
  if (i != t.size()) return {};
  return out;
}

// A plain decimal text, "-" digits with at most one "." or ",", reads the same under either
// decimal sign (the other sign is taken by the swap): read it at once. Such texts fill the hole
// tables the board view converts at every redraw. nullopt for any other text.
std::optional<double> PlainDecimal(const QString& text) {
  const qsizetype n = text.size();
  if (n == 0 || n > 40) return std::nullopt;
  char buf[48];
  qsizetype k = 0, i = 0;
  if (text[0] == QLatin1Char('-')) buf[k++] = '-', ++i;
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (IsAsciiDigit(c)) {
      buf[k++] = static_cast<char>(c.unicode());
      ++digits;
    } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !point) {
      point = true;
      if (digits == 0) buf[k++] = '0';
      buf[k++] = '.';
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  if (buf[k - 1] == '.') --k;
  double v = 0;
  const auto [end, ec] = std::from_chars(buf, buf + k, v);
  if (ec != std::errc() || end != buf + k || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

const QString& LocaleDecimalSign() { return App().DecimalSign; }

std::optional<double> LocaleToDouble(const QString& text) {
  const QString sign = App().DecimalSign;
  const QChar decimal = sign.isEmpty() ? QLatin1Char('.') : sign[0];
  const QString c = CanonicalNumber(text, decimal);
  if (c.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = c.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> LocaleToInt32(const QString& text) {
  const auto v = LocaleToDouble(text);
  if (!v) return std::nullopt;
  const double r = Round(*v);
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(r);
}

double StrToDouble(const QString& text) {
  if (text.isEmpty()) return 0;
  if (auto v = PlainDecimal(text)) return *v;
  if (auto v = LocaleToDouble(text)) return *v;
  QString swapped = text;
  if (text.contains(QLatin1Char(','))) {
    swapped.replace(QLatin1Char(','), QLatin1Char('.'));
  } else if (text.contains(QLatin1Char('.'))) {
    swapped.replace(QLatin1Char('.'), QLatin1Char(','));
  } else {
    return 0;
  }
  return LocaleToDouble(swapped).value_or(0);
}

bool IsNumber(const QString& text) { return LocaleToDouble(text).has_value(); }

QString NumberFromText(const QString& text) {
  auto isDecimal = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); };
  qsizetype i = 0;
  while (i < text.size() && !IsAsciiDigit(text[i]) && text[i] != QLatin1Char('-') &&
         !isDecimal(text[i]))
    ++i;
  if (i >= text.size()) return {};
  QString out;
  bool point = false;
  if (isDecimal(text[i])) {
    out = QStringLiteral("0,");
    point = true;
  } else {
    out = text[i];
  }
  for (++i; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsAsciiDigit(c)) {
      out += c;
    } else if (isDecimal(c) && !point) {
      point = true;
      out += QLatin1Char(',');
    } else {
      break;
    }
  }
  if (out.endsWith(QLatin1Char(','))) out.chop(1);
  if (out == QStringLiteral("-")) out = QStringLiteral("0");
  return out;
}

QString FormatNumberLocal(const QString& text, const QString& pattern) {
  QString t = text;
  t.replace(QLatin1Char('.'), App().DecimalSign);
  t.replace(QLatin1Char(','), App().DecimalSign);
  if (pattern.isEmpty()) return t;
  const auto v = LocaleToDouble(t);
  if (!v) return t;
  return Format(*v, pattern);
}

bool FitsNumberBox(double value) {
  // 1e9 mm is 1e15 thousandths of a micrometre, below 2^53 (about 9.007e15), where a double
  // stops holding every whole number.
  constexpr double kLargest = 1e9;
  return std::isfinite(value) && std::fabs(value) <= kLargest;
}

bool NumberTextFitsBox(const QString& text) {
  for (const QChar decimal : {QLatin1Char('.'), QLatin1Char(',')}) {
    const QString c = CanonicalNumber(text, decimal);
    if (c.isEmpty()) continue;
    // Out of range, the conversion gives an infinity (and says it failed): that is the point.
    return FitsNumberBox(c.toDouble());
  }
  return true;
}

NumberBoxState CheckNumberText(const QString& text, const QString& boxName) {
  NumberBoxState s;
  s.text = FormatNumberLocal(text);
  const QString body = s.text.startsWith(QLatin1Char('-')) ? s.text.mid(1) : s.text;
  // The whole text must be a number as well: "--5" has a numeric body but reads as 0.
  const double v = StrToDouble(s.text);
  s.valid = IsNumber(body) && IsNumber(s.text) && FitsNumberBox(v) &&
            (v > 0 || boxName == QStringLiteral("txtOffset"));
  // A height is written with the three decimals its box shows: one that shows 0.000 (below
  // 0.0005) would go into the design as no height at all.
  if (s.valid &&
      (boxName == QStringLiteral("txtHeight") || boxName == QStringLiteral("txtHeightTotal")))
    s.valid = StrToDouble(FormatNumberLocal(s.text, QStringLiteral("0.000"))) > 0;
  return s;
}

QString FormatBoxText(const QString& text, const QString& pattern) {
  QString t = text.trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  return FormatNumberLocal(t, pattern);
}
