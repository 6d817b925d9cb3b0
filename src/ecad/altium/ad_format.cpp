#include "ecad/altium/ad_format.h"

#include <QDir>
#include <QFile>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "shell/messages.h"
#include "shell/text_codec.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

using CharBuf = QVarLengthArray<char, 64>;

// Reads a plain decimal number written with "." (optional sign, digits, at most one point, no
// exponent). False when the text is anything else.
bool ParsePlainDecimal(const char* b, const char* e, double& out) {
  bool negative = false;
  if (b < e && (*b == '+' || *b == '-')) {
    negative = *b == '-';
    ++b;
  }
  if (b == e) return false;
  int digits = 0, points = 0;
  for (const char* p = b; p < e; ++p) {
    if (*p >= '0' && *p <= '9')
      ++digits;
    else if (*p == '.')
      ++points;
    else
      return false;
  }
  if (digits == 0 || points > 1) return false;
  double v = 0;
  const auto r = std::from_chars(b, e, v, std::chars_format::fixed);
  if (r.ec == std::errc::result_out_of_range) {
    v = std::numeric_limits<double>::infinity();
  } else if (r.ec != std::errc() || r.ptr != e) {
    return false;
  }
  out = negative ? -v : v;
  return true;
}

// Copies the text without blanks into buf, with "," turned into "."; false for a character
// that cannot be part of a number written in Latin digits.
bool ToNumberChars(QStringView text, CharBuf& buf) {
  buf.clear();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u' ') continue;
    if (u > 0x7f) return false;
    buf.append(u == u',' ? '.' : static_cast<char>(u));
  }
  return true;
}

// The same for UTF-8 bytes (any byte of a character beyond ASCII is above 0x7f). A value that
// is already plain (no blank, no ",") is used where it stands: [*b, *e) then views it and buf
// stays unused.
bool ToNumberChars(QByteArrayView text, CharBuf& buf, const char*& b, const char*& e) {
  const char* s = text.data();
  const qsizetype n = text.size();
  qsizetype i = 0;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c == ' ' || c == ',' || static_cast<unsigned char>(c) > 0x7f) break;
  }
  if (i == n) {
    b = s;
    e = s + n;
    return true;
  }
  buf.clear();
  buf.append(s, i);
  for (; i < n; ++i) {
    const char c = s[i];
    if (c == ' ') continue;
    if (static_cast<unsigned char>(c) > 0x7f) return false;
    buf.append(c == ',' ? '.' : c);
  }
  b = buf.constData();
  e = b + buf.size();
  return true;
}

bool EqualsNoCase(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

}  // namespace

QString ADNotAsciiFileMessage(const QString& path) {
  return QString::fromUtf16(kADNotAsciiFileMessage) + QStringLiteral("\r\n") +
         QDir::toNativeSeparators(path);
}

bool IsADAsciiFile(const QString& line, const QString& path) {
  // The exact header; then the same header with version 5.00/5.01 written with "." or ",".
  if (line.contains(u"KIND=Protel_Advanced_PCB|VERSION=5.00", Qt::CaseInsensitive)) return true;
  static const QString stem = QStringLiteral("KIND=PROTEL_ADVANCED_PCB|VERSION=5");
  const QString upper = line.toUpper();
  for (qsizetype at = upper.indexOf(stem); at >= 0; at = upper.indexOf(stem, at + 1)) {
    if (Like(QStringView(upper).mid(at, stem.size() + 3).toString(),
             QStringLiteral("KIND=PROTEL_ADVANCED_PCB|VERSION=5[.,]0[01]")))
      return true;
  }
  MsgExclamation(ADNotAsciiFileMessage(path), 0);
  return false;
}

QString ReadFirstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Файл не найден: %1").arg(path).toStdString());
  // Only the first line is wanted; a file of one huge line is read in pieces up to its end.
  QByteArray bytes;
  for (;;) {
    const QByteArray chunk = file.read(1 << 16);
    if (chunk.isEmpty()) break;
    const qsizetype from = bytes.size();
    bytes += chunk;
    qsizetype cut = -1;
    for (qsizetype i = from; i < bytes.size() && cut < 0; ++i)
      if (bytes[i] == '\r' || bytes[i] == '\n') cut = i;
    if (cut >= 0) {
      bytes.truncate(cut);
      break;
    }
  }
  return CollapseSpaces(DecodeText(bytes).text);
}

QStringView ADFieldValue(QStringView field, QStringView key) {
  if (field.size() < key.size()) return {};
  if (!field.startsWith(key, Qt::CaseInsensitive)) return {};
  return field.mid(key.size());
}

namespace {

// Where "mil" (any case) begins in the number text, looked for from its second character on;
// null when it has none.
const char* MilAt(const char* b, const char* e) {
  for (const char* p = b + 1; p + 3 <= e; ++p)
    if (EqualsNoCase(p[0], 'm') && EqualsNoCase(p[1], 'i') && EqualsNoCase(p[2], 'l')) return p;
  return nullptr;
}

}  // namespace

namespace {

// ADValueOf on the characters of a value without blanks, "," already turned into ".".
double ValueOfChars(const char* b, const char* e, double scale, ADBareUnit bareUnit,
                    bool* readInternal) {
  if (readInternal) *readInternal = false;
  if (b == e) return 0;

  // Unit: "mil" from the second character on; else angles are plain numbers; a bare length in
  // a record that speaks mil is in mil; else the bare value "1" is a plain number and anything
  // else bare is in 1/10000 mil, the file's whole internal unit. Some exporters leave "mil" off
  // their lengths ("HOLESIZE=12.0078"): a bare length written with a fractional part cannot be
  // in the whole internal unit, so it is read in mil.
  double factor = 1;
  bool bare = false;
  const char* milAt = MilAt(b, e);
  if (milAt) {
    e = milAt;
    factor = 0.0254;
  } else if (scale == 1 && bareUnit == ADBareUnit::Mil) {
    factor = 0.0254;
  } else if (scale == 1 && bareUnit == ADBareUnit::InternalOnly) {
    bare = true;
    factor = 0.0254;
  } else if (!(scale != 1 || (e - b == 1 && *b == '1'))) {
    bare = true;
    factor = 0.0254;
  }

  // Exponent: the text after the first "E".
  const char* expAt = nullptr;
  for (const char* p = b; p < e; ++p) {
    if (*p == 'E' || *p == 'e') {
      expAt = p;
      break;
    }
  }
  const char* mantissaEnd = expAt ? expAt : e;
  double mantissa = 0;
  if (!ParsePlainDecimal(b, mantissaEnd, mantissa) || mantissa == 0 || !std::isfinite(mantissa))
    return 0;
  if (bare && bareUnit != ADBareUnit::InternalOnly && std::find(b, mantissaEnd, '.') != mantissaEnd)
    bare = false;  // in mil
  double exponent = 0;
  if (expAt && !ParsePlainDecimal(expAt + 1, e, exponent)) exponent = 0;
  double v = expAt ? mantissa * std::pow(10.0, exponent) : mantissa;
  if (!std::isfinite(v)) return 0;
  if (bare) v *= 0.0001;
  if (readInternal) *readInternal = bare || (scale == 1 && factor == 1);
  if (scale == 1) return Round(v * factor, 6);
  return v * scale;
}

// Whether the characters (blanks gone, "," turned into ".") are a number with the unit "mil".
bool IsMilChars(const char* b, const char* e) {
  if (e - b < 4) return false;
  const char* milAt = MilAt(b, e);
  if (!milAt || milAt + 3 != e) return false;
  // A number before the unit, with or without an exponent.
  const char* expAt = std::find_if(b, milAt, [](char c) { return c == 'E' || c == 'e'; });
  double v = 0;
  if (!ParsePlainDecimal(b, expAt, v)) return false;
  return expAt == milAt || ParsePlainDecimal(expAt + 1, milAt, v);
}

}  // namespace

double ADValueOf(QStringView value, double scale, ADBareUnit bareUnit, bool* readInternal) {
  if (readInternal) *readInternal = false;
  CharBuf buf;
  if (!ToNumberChars(value, buf)) return 0;
  return ValueOfChars(buf.constData(), buf.constData() + buf.size(), scale, bareUnit, readInternal);
}

double ADValueOfBytes(QByteArrayView value, double scale, ADBareUnit bareUnit, bool* readInternal) {
  if (readInternal) *readInternal = false;
  CharBuf buf;
  const char* b = nullptr;
  const char* e = nullptr;
  if (!ToNumberChars(value, buf, b, e)) return 0;
  return ValueOfChars(b, e, scale, bareUnit, readInternal);
}

double ADValueMm(QStringView field, QStringView key, double scale, ADBareUnit bare) {
  // Blanks do not count, also inside the key.
  if (field.contains(u' ')) {
    QString compact = field.toString();
    compact.remove(u' ');
    return ADValueOf(ADFieldValue(compact, key), scale, bare);
  }
  const QStringView value = ADFieldValue(field, key);
  if (value.isEmpty()) return 0;
  return ADValueOf(value, scale, bare);
}

bool ADIsMilValue(QStringView value) {
  CharBuf buf;
  if (!ToNumberChars(value, buf)) return false;
  return IsMilChars(buf.constData(), buf.constData() + buf.size());
}

bool ADFieldIsMil(QStringView field) {
  // Only a field ending in "l" (blanks aside) can hold the unit; the others are passed over at
  // the cost of a look at their last character.
  qsizetype end = field.size();
  while (end > 0 && field[end - 1] == u' ') --end;
  if (end == 0 || (field[end - 1] != u'l' && field[end - 1] != u'L')) return false;
  const qsizetype eq = field.indexOf(u'=');
  return eq >= 0 && ADIsMilValue(field.sliced(eq + 1, end - eq - 1));
}

bool ADFieldIsMilBytes(QByteArrayView field) {
  qsizetype end = field.size();
  while (end > 0 && field[end - 1] == ' ') --end;
  if (end == 0 || (field[end - 1] != 'l' && field[end - 1] != 'L')) return false;
  const qsizetype eq = field.indexOf('=');
  if (eq < 0) return false;
  CharBuf buf;
  const char* b = nullptr;
  const char* e = nullptr;
  if (!ToNumberChars(field.sliced(eq + 1, end - eq - 1), buf, b, e)) return false;
  return IsMilChars(b, e);
}

ADBareUnit ADRecordBareUnit(QStringView line) {
  for (qsizetype from = 0; from <= line.size();) {
    qsizetype bar = line.indexOf(u'|', from);
    if (bar < 0) bar = line.size();
    if (ADFieldIsMil(line.sliced(from, bar - from))) return ADBareUnit::Mil;
    from = bar + 1;
  }
  return ADBareUnit::Internal;
}

namespace {

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }
char16_t CharAt(QStringView s, qsizetype i) { return UpperAscii(s[i].unicode()); }
char16_t CharAt(QByteArrayView s, qsizetype i) {
  return UpperAscii(static_cast<unsigned char>(s[i]));
}

// Whether the key from `from` on is one or more digits and nothing else.
template <class View>
bool DigitsFrom(View key, qsizetype from) {
  if (from >= key.size()) return false;
  for (qsizetype i = from; i < key.size(); ++i)
    if (CharAt(key, i) < u'0' || CharAt(key, i) > u'9') return false;
  return true;
}

template <class View>
ADVertexKey VertexKeyOf(View key) {
  if (key.isEmpty()) return ADVertexKey::None;
  auto axis = [&](qsizetype i) {
    return i < key.size() && (CharAt(key, i) == u'X' || CharAt(key, i) == u'Y');
  };
  switch (CharAt(key, 0)) {
    case u'V':  // VXn, VYn
    case u'C':  // CXn, CYn
      return axis(1) && DigitsFrom(key, 2) ? ADVertexKey::Shape : ADVertexKey::None;
    case u'R':  // Rn
      return DigitsFrom(key, 1) ? ADVertexKey::Shape : ADVertexKey::None;
    case u'M':  // MVXn, MVYn
      return key.size() > 1 && CharAt(key, 1) == u'V' && axis(2) && DigitsFrom(key, 3)
                 ? ADVertexKey::Point
                 : ADVertexKey::None;
    case u'H': {  // HhVXn, HhVYn
      qsizetype i = 1;
      while (i < key.size() && CharAt(key, i) >= u'0' && CharAt(key, i) <= u'9') ++i;
      if (i == 1 || i >= key.size() || CharAt(key, i) != u'V') return ADVertexKey::None;
      return axis(i + 1) && DigitsFrom(key, i + 2) ? ADVertexKey::Point : ADVertexKey::None;
    }
    default:
      return ADVertexKey::None;
  }
}

bool FieldIsMil(QStringView field) { return ADFieldIsMil(field); }
bool FieldIsMil(QByteArrayView field) { return ADFieldIsMilBytes(field); }
double BareValueMm(QStringView value, ADBareUnit unit) { return ADValueOf(value, 1, unit); }
double BareValueMm(QByteArrayView value, ADBareUnit unit) { return ADValueOfBytes(value, 1, unit); }

}  // namespace

ADVertexKey ADVertexKeyOf(QStringView key) { return VertexKeyOf(key); }

ADVertexUnits::ADVertexUnits(QStringView line) { Look(line); }
ADVertexUnits::ADVertexUnits(QByteArrayView asciiLine) { Look(asciiLine); }

template <class View>
void ADVertexUnits::Look(View line) {
  constexpr double kMaxCoordinateMm = kADMaxCoordinateMil * 0.0254;
  // Every piece counts, the one before the first bar too, as the vertex readers look at it.
  for (qsizetype from = 0; from <= line.size();) {
    qsizetype bar = line.indexOf('|', from);
    if (bar < 0) bar = line.size();
    const View field = line.sliced(from, bar - from);
    from = bar + 1;
    if (FieldIsMil(field)) {
      record_ = ADBareUnit::Mil;
      continue;
    }
    if (altiumOwn_) continue;
    const qsizetype eq = field.indexOf('=');
    if (eq <= 0) continue;
    const ADVertexKey kind = VertexKeyOf(field.first(eq));
    if (kind == ADVertexKey::None) continue;
    // A value the unit rules read as a bare number (not one with "mil", checked above).
    const double mil = BareValueMm(field.sliced(eq + 1), ADBareUnit::Mil);
    if (mil == 0) continue;
    altiumOwn_ = kind == ADVertexKey::Point || std::fabs(mil) > kMaxCoordinateMm;
  }
}

ADBareUnit ADVertexUnits::Of(QStringView key) const {
  switch (ADVertexKeyOf(key)) {
    case ADVertexKey::Point:
      return kPoint;
    case ADVertexKey::Shape:
      return Shape();
    default:
      return Record();
  }
}

namespace {

constexpr double kTurn = 2 * 3.141592653589793;

// The angle brought into one turn; one within it (0 and a whole turn included) as it is.
double IntoOneTurn(double angle) {
  if (!std::isfinite(angle) || (angle >= 0 && angle <= kTurn)) return angle;
  double a = std::fmod(angle, kTurn);
  if (a < 0) a += kTurn;
  return a + 0.0;  // no negative zero
}

}  // namespace

ADArcAngles ADArcAnglesOf(double start, double end) {
  ADArcAngles a{IntoOneTurn(start), IntoOneTurn(end)};
  if (a.start == start && a.end == end) return a;
  // A sweep of whole turns is a whole circle, however the two angles came out of the reduction
  // (their last bits may differ, or the end land on 0 where the start stays at a whole turn).
  const double turns = (end - start) / kTurn;
  if (std::isfinite(turns) && std::round(turns) != 0 && std::fabs(turns - std::round(turns)) < 1e-9)
    a.end = a.start;
  return a;
}

QString ADWideStringText(QStringView codes) {
  QString text;
  for (const QStringView piece : codes.split(u',')) {
    bool ok = false;
    const uint code = piece.trimmed().toUInt(&ok);
    // Surrogate halves and values beyond the last plane are no characters of their own.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
    const char32_t c = code;
    text += QString::fromUcs4(&c, 1);
  }
  return TextLinesCrLf(text);
}

qint32 SafeCLng(const QString& text) {
  CharBuf buf;
  if (!ToNumberChars(text.trimmed(), buf) || buf.isEmpty()) return 0;
  const char* b = buf.constData();
  const char* e = b + buf.size();
  const char* expAt = nullptr;
  for (const char* p = b; p < e; ++p) {
    if (*p == 'E' || *p == 'e') {
      expAt = p;
      break;
    }
  }
  double v = 0;
  if (!ParsePlainDecimal(b, expAt ? expAt : e, v)) return 0;
  if (expAt) {
    double exponent = 0;
    if (!ParsePlainDecimal(expAt + 1, e, exponent)) return 0;
    v *= std::pow(10.0, exponent);
  }
  v = Round(v, 0);
  if (!std::isfinite(v) || v > std::numeric_limits<qint32>::max() ||
      v < std::numeric_limits<qint32>::min())
    return 0;
  return static_cast<qint32>(v);
}
