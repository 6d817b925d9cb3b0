#include "ecad/idf/idf_format.h"

#include <cmath>
#include <numbers>

#include "shell/vb.h"

QString IdfQuote(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("\"\"");
  if (text.contains(' ')) return '"' + text + '"';
  return text;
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

}  // namespace

QString FormatIdfCoord(double value, double factor) {
  return Dot(Format(value * factor, QStringLiteral("0.0####")));
}

QString FormatIdfNumber(double value, double factor) {
  return Dot(Format(value * factor, QStringLiteral("0.0##")));
}

QString FormatIdfAngleDeg(double degrees) { return Dot(Format(degrees, QStringLiteral("0.0"))); }

QString FormatIdfAngle(double radians) {
  return FormatIdfAngleDeg(radians * (180.0 / std::numbers::pi));
}

QString IdfDateText(const QDateTime& when) {
  // Fixed separators: the locale's date separator is never used in the file.
  return when.toString(QStringLiteral("yyyy/MM/dd.hh:mm:ss"));
}

namespace {

void AppendWords(const QString& piece, QStringList& out) {
  const QStringList words = piece.split(' ', Qt::SkipEmptyParts);
  out.append(words);
}

}  // namespace

QStringList IdfSplitFields(const QString& record, bool* unpairedQuote) {
  if (unpairedQuote) *unpairedQuote = false;
  if (record.isEmpty()) return {QString()};
  QStringList fields;
  if (!record.contains('"')) {
    AppendWords(record, fields);
    if (fields.isEmpty()) fields.append(QString());
    return fields;
  }
  const QStringList pieces = record.split('"');
  // n + 1 pieces for n quotes: an odd number of quotes leaves an even piece count.
  if (pieces.size() % 2 == 0) {
    if (unpairedQuote) *unpairedQuote = true;
    return {QString()};
  }
  for (int i = 0; i < pieces.size(); ++i) {
    if (i % 2 == 0)
      AppendWords(pieces[i], fields);
    else
      fields.append(pieces[i].trimmed());
  }
  if (fields.isEmpty()) fields.append(QString());
  return fields;
}

QString IdfSectionKeyword(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith('.')) return QString();
  const int blank = t.indexOf(' ');
  return blank < 0 ? t : t.left(blank);
}
