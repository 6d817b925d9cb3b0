#include "ecad/idf/idf_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/code_page.h"
#include "shell/numbers.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

IdfFieldPieces IdfQuotePieces(const QString& text) {
  if (text.isEmpty()) return {u"\"\"", {}, {}};
  if (text.contains(u' ')) return {u"\"", text, u"\""};
  return {{}, text, {}};
}

QString IdfQuote(const QString& text) {
  const IdfFieldPieces f = IdfQuotePieces(text);
  QString field;
  field.reserve(f.open.size() + f.text.size() + f.close.size());
  field.append(f.open).append(f.text).append(f.close);
  return field;
}

void IdfNameField::Set(const QString& name) {
  bool cleaned = false, wide = false;
  for (QChar c : name) {
    cleaned = cleaned || c.unicode() < 0x20 || c == u'"';
    wide = wide || c.unicode() >= 0x80;
  }
  const QString* text = &name;
  if (cleaned) {
    cleaned_ = TextOnOneLine(name);
    cleaned_.replace(u'"', u'\'');
    text = &cleaned_;
  }
  // A letter the files' code page lacks is written "?".
  bool lossless = true;
  if (wide) EncodeWindows1251(*text, &lossless);
  lossy_ = !lossless;
  pieces_ = IdfQuotePieces(*text);
  const bool marked = text->startsWith(u'#') || text->startsWith(u'.');
  if (marked && pieces_.open.isEmpty()) pieces_ = {u"\"", *text, u"\""};
  altered_ = cleaned || lossy_ || ReadTrimmed();
}

QStringView IdfNameField::ReadBackView() const {
  // A quoted field is read without the blanks at its ends (a no-break space among them).
  return pieces_.open.isEmpty() ? pieces_.text : pieces_.text.trimmed();
}

QString IdfNameField::Written() const {
  QString field;
  field.append(pieces_.open).append(pieces_.text).append(pieces_.close);
  return lossy_ ? DecodeWindows1251(EncodeWindows1251(field)) : field;
}

QString IdfNameField::ReadBack() const {
  const QString text = ReadBackView().toString();
  return lossy_ ? DecodeWindows1251(EncodeWindows1251(text)) : text;
}

QString IdfDesignatorOf(const QString& refDes) {
  const IdfNameField field(refDes);
  const QString read = field.ReadBack();
  if (read == QLatin1String("BOARD") || read == QLatin1String("UNPLACED")) return refDes + u'_';
  return refDes;
}

int IdfUnitCode(const QString& unit) {
  if (unit == QLatin1String("MM")) return 1;
  if (unit == QLatin1String("THOU")) return 4;
  return 0;
}

double MmToIdfUnit(const QString& unit) {
  if (unit == QLatin1String("MM")) return 1.0;
  if (unit == QLatin1String("THOU")) return 1000.0 / 25.4;  // thou (mil) per millimetre
  return 0.0;
}

double IdfUnitToMm(const QString& unit) {
  if (unit == QLatin1String("MM")) return 1.0;
  if (unit == QLatin1String("THOU")) return 0.0254;
  return 0.0;
}

QString IdfExportUnit(const QString& setting) {
  return setting.toUpper() == QLatin1String("THOU") ? QStringLiteral("THOU") : QStringLiteral("MM");
}

namespace {

// The file's numbers never follow the locale: whatever the decimal sign, "." is written.
QString Dot(QString text) {
  text.replace(',', '.');
  return text;
}

// The text of a whole number of steps of 10^-maxFrac: its digits with the point put in, the
// fraction's trailing zeros dropped down to one. Below 2^52 steps the double nearest the quotient
// prints at maxFrac decimals as these very digits, so this is what std::to_chars writes.
int WholeStepsText(char* out, unsigned long long steps, int maxFrac, bool negative) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + steps % 10);
    steps /= 10;
  } while (steps > 0 || n <= maxFrac);
  int len = 0;
  if (negative) out[len++] = '-';
  for (int k = n - 1; k >= maxFrac; --k) out[len++] = digits[k];
  out[len++] = '.';
  int last = 0;  // the lowest decimal kept: the first that is not zero, but at least one
  while (last < maxFrac - 1 && digits[last] == '0') ++last;
  for (int k = maxFrac - 1; k >= last; --k) out[len++] = digits[k];
  return len;
}

// The rounding of FixedChars below without its two conversions, for a value whose scaled
// fraction lies clear of a half: cleaning to 15 significant digits moves the scaled value by at
// most 5e-15 of it, and the half's noise band is 8 epsilon wide, so then both round to the same
// whole number of steps. 0 for a value near a half, or too large, which the full steps take.
int WholeStepsChars(char* out, double value, int maxFrac) {
  if (maxFrac < 1 || maxFrac > 15) return 0;
  const double scaled = std::fabs(value) * vb_detail::PowerOfTen(maxFrac);
  if (!(scaled < 1e12)) return 0;
  const double lower = std::floor(scaled);
  const double fraction = scaled - lower;
  if (std::fabs(fraction - 0.5) <= 2e-14 * std::max(1.0, scaled)) return 0;
  const auto steps = static_cast<unsigned long long>(lower) + (fraction > 0.5 ? 1 : 0);
  return WholeStepsText(out, steps, maxFrac, value < 0 && steps != 0);
}

// Format(value, "0.0" and maxFrac - 1 "#") with "." for the decimal sign, step for step
// (FixedAwayFromZero: the value cleaned to 15 significant digits, rounded half away from zero to
// maxFrac decimals; then the fraction's zeros dropped down to one), written through
// std::to_chars, which gives the digits printf gives without its cost: an export writes three
// numbers for every hole. The length written into out (at least 64 characters), or -1, with
// nothing written, for what the general routine must take: a value that is not finite or too
// large for the buffer, or a decimal sign other than "." or "," (which Format would write and "."
// would not replace).
int FixedChars(char* out, double value, int maxFrac) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15)) return -1;
  const QString& sign = LocaleDecimalSign();
  if (sign.size() != 1 || (sign[0] != u'.' && sign[0] != u',')) return -1;
  if (const int n = WholeStepsChars(out, value, maxFrac); n > 0) return n;
  char buf[64];
  char* end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, 15).ptr;
  double cleaned = 0;
  std::from_chars(buf, end, cleaned);
  const double scale = std::pow(10.0, maxFrac);
  const double scaled = cleaned * scale;
  double r = std::floor(scaled + 0.5);
  if (std::fabs(scaled - (std::floor(scaled) + 0.5)) <
      8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(scaled)))
    r = std::floor(scaled) + 1.0;
  end = std::to_chars(buf, buf + sizeof buf, r / scale, std::chars_format::fixed, maxFrac).ptr;
  const char* dot = std::find(buf, end, '.');
  while (end - dot > 2 && end[-1] == '0') --end;
  const bool zero = std::all_of(buf, end, [](char c) { return c == '0' || c == '.'; });
  int n = 0;
  if (value < 0 && !zero) out[n++] = '-';
  for (const char* c = buf; c != end; ++c) out[n++] = *c;
  return n;
}

bool AppendFixed(QString& out, double value, int maxFrac) {
  char buf[72];
  const int n = FixedChars(buf, value, maxFrac);
  if (n < 0) return false;
  out += QLatin1StringView(buf, n);
  return true;
}

QString FormatFile(double value, int maxFrac, const QString& pattern) {
  QString out;
  out.reserve(16);
  if (AppendFixed(out, value, maxFrac)) return out;
  return Dot(Format(value, pattern));
}

}  // namespace

QString FormatIdfCoord(double value, double factor) {
  return FormatFile(value * factor, 5, QStringLiteral("0.0####"));
}

QString FormatIdfNumber(double value, double factor) {
  return FormatFile(value * factor, 3, QStringLiteral("0.0##"));
}

QString FormatIdfAngleDeg(double degrees) { return FormatFile(degrees, 1, QStringLiteral("0.0")); }

QString FormatIdfAngle(double radians) {
  return FormatIdfAngleDeg(radians * (180.0 / std::numbers::pi));
}

IdfNumberText::IdfNumberText(double value, int maxFrac, const QString& pattern) {
  char buf[72];
  const int n = FixedChars(buf, value, maxFrac);
  if (n < 0) {
    general_ = Dot(Format(value, pattern));
    return;
  }
  for (int k = 0; k < n; ++k) text_[k] = static_cast<char16_t>(buf[k]);
  size_ = n;
}

IdfNumberText IdfCoordText(double value, double factor) {
  return IdfNumberText(value * factor, 5, QStringLiteral("0.0####"));
}

IdfNumberText IdfValueText(double value, double factor) {
  return IdfNumberText(value * factor, 3, QStringLiteral("0.0##"));
}

IdfNumberText IdfAngleText(double radians) {
  return IdfNumberText(radians * (180.0 / std::numbers::pi), 1, QStringLiteral("0.0"));
}

IdfNumberText IdfAngleDegText(double degrees, int decimals) {
  decimals = std::clamp(decimals, 1, 15);
  return IdfNumberText(degrees, decimals,
                       QStringLiteral("0.0") + QString(decimals - 1, QLatin1Char('#')));
}

QString IdfDateText(const QDateTime& when) {
  // Fixed separators: the locale's date separator is never used in the file.
  return when.toString(QStringLiteral("yyyy/MM/dd.hh:mm:ss"));
}

namespace {

// The fields of a record in order, to `take`: outside double quotes the words between blanks,
// a quoted piece as one field, trimmed. False, with nothing emitted, for an odd number of double
// quotes. One walk over the characters: records are taken apart by the hundred thousand.
template <class Emit>
bool ForEachIdfField(QStringView r, Emit&& take) {
  const qsizetype n = r.size();
  const QChar* s = r.data();
  qsizetype quotes = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (s[i] == u'"') ++quotes;
  if (quotes % 2 != 0) return false;
  bool quoted = false;
  qsizetype from = -1;  // where the word or the quoted piece being read began
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    if (quoted) {
      if (c == u'"') {
        take(r.sliced(from, i - from).trimmed());
        quoted = false;
        from = -1;
      }
    } else if (c == u' ' || c == u'"') {
      if (from >= 0) take(r.sliced(from, i - from));
      from = -1;
      if (c == u'"') {
        quoted = true;
        from = i + 1;
      }
    } else if (from < 0) {
      from = i;
    }
  }
  if (from >= 0) take(r.sliced(from, n - from));
  return true;
}

}  // namespace

QList<QStringView> IdfSplitFieldViews(QStringView r, bool* unpairedQuote) {
  QList<QStringView> fields;
  fields.reserve(8);
  const bool paired = ForEachIdfField(r, [&](QStringView f) { fields.append(f); });
  if (unpairedQuote) *unpairedQuote = !paired;
  if (!paired) fields.clear();
  if (fields.isEmpty()) fields.append(QStringView());
  return fields;
}

int IdfSplitFieldViews(QStringView r, QStringView* out, int capacity, bool* unpairedQuote) {
  int count = 0;
  const bool paired = ForEachIdfField(r, [&](QStringView f) {
    if (count < capacity) out[count] = f;
    ++count;
  });
  if (unpairedQuote) *unpairedQuote = !paired;
  if (!paired || count == 0) {
    if (capacity > 0) out[0] = QStringView();
    count = 1;
  }
  return count;
}

QStringList IdfSplitFields(const QString& record, bool* unpairedQuote) {
  if (record.isEmpty()) {
    if (unpairedQuote) *unpairedQuote = false;
    return {QString()};
  }
  const QList<QStringView> views = IdfSplitFieldViews(record, unpairedQuote);
  QStringList fields;
  fields.reserve(views.size());
  for (QStringView v : views) fields.append(v.toString());
  return fields;
}

QString IdfSectionKeyword(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith('.')) return QString();
  const int blank = t.indexOf(' ');
  return blank < 0 ? t : t.left(blank);
}

QString IdfIdentifierName(const QString& name, bool fieldFollows) {
  const QChar dash = QLatin1Char('-');
  const bool splits = name.contains(QLatin1String("---")) || (fieldFollows && name.endsWith(dash));
  if (!splits) return name;
  QString out = name;
  out.replace(dash, QLatin1Char('~'));
  return out;
}

QString IdfIdentifierNameRead(const QString& part) {
  if (!part.contains(QLatin1Char('~'))) return part;
  QString out = part;
  out.replace(QLatin1Char('~'), QLatin1Char('-'));
  return out;
}
