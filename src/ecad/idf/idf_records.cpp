#include "ecad/idf/idf_records.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "ecad/idf/idf_format.h"
#include "platform/text_excerpt.h"
#include "shell/vb.h"

namespace {

constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The common shape of a number in these files, [+-]digits[.digits][(E|e)[+-]digits] with "." or
// ",", read without building a second string. A zero (the usual offset and angle of a placement)
// is read here too when it has no exponent, its sign kept as the general reading keeps it. False
// for anything else (blanks, a value beyond the ordinary range included), which the general
// reading below then takes.
bool ReadPlainNumber(QStringView text, double& out) {
  const qsizetype n = text.size();
  if (n == 0 || n > 40) return false;
  char buf[48];
  const QChar* s = text.constData();
  bool nonZero = false;
  qsizetype i = 0;
  int k = 0;
  // The mantissa's digits as a whole number too, while they fit (the short path below).
  std::int64_t whole = 0;
  auto digitRun = [&](bool mantissa) {
    const qsizetype from = i;
    for (; i < n && s[i] >= u'0' && s[i] <= u'9'; ++i) {
      const char digit = static_cast<char>(s[i].unicode());
      buf[k++] = digit;
      if (!mantissa) continue;
      if (digit != '0') nonZero = true;
      if (k <= 18) whole = whole * 10 + (digit - '0');
    }
    return i > from;
  };
  if (s[0] == u'-') buf[k++] = '-';
  if (s[0] == u'-' || s[0] == u'+') ++i;
  if (!digitRun(true)) return false;
  int fraction = -1;  // where the point stands in buf
  if (i < n && (s[i] == u'.' || s[i] == u',')) {
    fraction = k;
    buf[k++] = '.';
    ++i;
    if (!digitRun(true)) return false;
  }
  const bool exponent = i < n && (s[i] == u'E' || s[i] == u'e');
  if (exponent) {
    buf[k++] = 'e';
    ++i;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) buf[k++] = static_cast<char>(s[i++].unicode());
    if (!digitRun(false)) return false;
  }
  if (i != n) return false;
  if (!nonZero) {
    if (exponent) return false;
    out = s[0] == u'-' ? -0.0 : 0.0;
    return true;
  }
  // Up to 15 digits without an exponent: the digits as a whole number and a power of ten are
  // both exact, so their quotient is the correctly rounded value that from_chars gives too.
  const int digits = k - (s[0] == u'-' ? 1 : 0) - (fraction >= 0 ? 1 : 0);
  if (!exponent && digits <= 15) {
    const int decimals = fraction >= 0 ? k - fraction - 1 : 0;
    const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
    out = s[0] == u'-' ? -magnitude : magnitude;
    return true;
  }
  double v = 0;
  const auto r = std::from_chars(buf, buf + k, v);
  if (r.ec != std::errc() || r.ptr != buf + k) return false;
  const double a = std::fabs(v);
  if (!(a >= 1e-300 && a <= 1e300)) return false;
  out = v;
  return true;
}

}  // namespace

double IdfToDouble(const QString& text, bool* ok) { return IdfToDouble(QStringView(text), ok); }

double IdfToDouble(QStringView text, bool* ok) {
  double fast = 0;
  if (ReadPlainNumber(text, fast)) {
    if (ok) *ok = true;
    return fast;
  }
  if (ok) *ok = false;
  // A character no finite number has makes the text no number: the general reading below would
  // refuse it too, after copying the whole field (a damaged file may hold megabytes in one).
  const QStringView t = text.trimmed();
  bool comma = false;
  for (QChar c : t) {
    if (c == u',') {
      comma = true;
    } else if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' ||
                 c == u'E')) {
      return 0.0;
    }
  }
  bool good = false;
  const double v = comma ? t.toString().replace(u',', u'.').toDouble(&good) : t.toDouble(&good);
  if (ok) *ok = good && std::isfinite(v);
  return good && std::isfinite(v) ? v : 0.0;
}

namespace {

// The first `max` fields of a record split at blanks (runs of blanks as one), as views; returns
// how many there are. The common records are split here without the general tokenizer.
int BlankSeparatedFields(QStringView record, QStringView* fields, int max) {
  const QChar* p = record.constData();
  const qsizetype n = record.size();
  int count = 0;
  qsizetype i = 0;
  while (count < max) {
    while (i < n && p[i] == u' ') ++i;
    if (i == n) break;
    const qsizetype from = i;
    while (i < n && p[i] != u' ') ++i;
    fields[count++] = record.sliced(from, i - from);
  }
  return count;
}

}  // namespace

double IdfLoopCoordMm(double fileValue, double unitFactor) {
  return Round(fileValue * unitFactor, 4);
}

qint16 ParseIdfLoopPoint(const QString& record, double unitFactor, double& x, double& y,
                         double& angle) {
  x = 0;
  y = 0;
  angle = 0;
  // The first four fields as views: outlines have a point record for every corner.
  QStringView f[4];
  const int count = BlankSeparatedFields(record, f, 4);
  if (count < 4)
    throw IdfRecordError(
        QStringLiteral("в записи точки контура %1 меньше четырёх полей").arg(QuotedText(record)));
  bool okLabel = false, okX = false, okY = false;
  const double label = IdfToDouble(f[0], &okLabel);
  const double fx = IdfToDouble(f[1], &okX);
  const double fy = IdfToDouble(f[2], &okY);
  if (!okLabel || !okX || !okY)
    throw IdfRecordError(
        QStringLiteral("в записи точки контура %1 не число").arg(QuotedText(record)));
  const double rounded = Round(label);
  if (rounded < -32768 || rounded > 32767)
    throw IdfRecordError(QStringLiteral("номер контура в записи %1 вне допустимого диапазона")
                             .arg(QuotedText(record)));
  bool okAngle = false;
  const double a = IdfToDouble(f[3], &okAngle);
  if (!okAngle)
    throw IdfRecordError(
        QStringLiteral("в записи точки контура %1 угол не число").arg(QuotedText(record)));
  x = IdfLoopCoordMm(fx, unitFactor);
  y = IdfLoopCoordMm(fy, unitFactor);
  angle = a;
  return static_cast<qint16>(rounded);
}

IdfHoleFields ParseIdfHoleFields(const QString& record, double unitFactor) {
  // The associated part is a name, quoted when it holds a blank.
  QStringView f[6];
  bool unpaired = false;
  const int count = IdfSplitFieldViews(record, f, 6, &unpaired);
  if (unpaired) throw IdfRecordError(QStringLiteral("Есть непарная кавычка"));
  if (count < 6)
    throw IdfRecordError(
        QStringLiteral("в записи отверстия %1 меньше шести полей").arg(QuotedText(record)));
  bool okD = false, okX = false, okY = false;
  const double d = IdfToDouble(f[0], &okD), x = IdfToDouble(f[1], &okX),
               y = IdfToDouble(f[2], &okY);
  if (!okD || !okX || !okY)
    throw IdfRecordError(QStringLiteral("в записи отверстия %1 не число").arg(QuotedText(record)));
  const double k = unitFactor;
  IdfHoleFields h;
  h.diameter = Round(d * k, 3);
  h.x = x * k;
  h.y = y * k;
  h.part = f[4];
  h.type = f[5];
  return h;
}

IdfHoleRecord ParseIdfHole(const QString& record, double unitFactor) {
  const IdfHoleFields f = ParseIdfHoleFields(record, unitFactor);
  return {f.diameter, f.x, f.y, f.part.toString(), f.type.toString()};
}

namespace {

// Colour notes by element index; components (15, 16) travel in the library file.
const char* const kColorKeys[20] = {"COLOR_SUBSTR",
                                    "COLOR_T_CPAD",
                                    "COLOR_B_CPAD",
                                    "COLOR_T_VPAD",
                                    "COLOR_B_VPAD",
                                    "COLOR_T_WIRE",
                                    "COLOR_B_WIRE",
                                    "COLOR_T_POUR",
                                    "COLOR_B_POUR",
                                    "COLOR_T_POLY",
                                    "COLOR_B_POLY",
                                    "COLOR_T_MASK",
                                    "COLOR_B_MASK",
                                    "COLOR_T_SILK",
                                    "COLOR_B_SILK",
                                    "",
                                    "",
                                    "COLOR_PHOLES",
                                    "COLOR_VHOLES",
                                    "COLOR_MHOLES"};

}  // namespace

int IdfColorNoteElement(const QString& key) {
  if (key.isEmpty()) return -1;
  for (int i = 0; i < 20; ++i)
    if (key == QLatin1String(kColorKeys[i])) return i;
  return -1;
}

QString IdfColorNoteKey(int element) {
  return element >= 0 && element < 20 ? QString::fromLatin1(kColorKeys[element]) : QString();
}

bool ParseIdfColorNote(const QString& record, int& element, qint32& color) {
  bool unpaired = false;
  const QStringList fields = IdfSplitFields(record, &unpaired);
  const QStringList words = unpaired ? QStringList() : IdfSplitFields(fields.last(), &unpaired);
  if (unpaired) throw IdfRecordError(QStringLiteral("Есть непарная кавычка"));
  element = IdfColorNoteElement(words.value(0));
  if (element < 0) return false;
  bool ok = false;
  const double v = IdfToDouble(words.value(1), &ok);
  if (!ok || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
    throw IdfRecordError(
        QStringLiteral("в примечании %1 цвет не целое число").arg(QuotedText(record)));
  color = static_cast<qint32>(v);
  return true;
}
