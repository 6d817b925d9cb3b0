#include "ecad/altium/ad_moves.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_writeback.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/platform.h"
#include "platform/text_excerpt.h"
#include "shell/angles.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

constexpr double kMilPerMm = 39.37007874015748;

QString SideCaption(const QString& side) {
  return QStringLiteral("Перемещение/поворот компонента ") + QStringLiteral(" со слоя ") + side +
         QStringLiteral("...");
}

void SetText(StatusSink* sink, const QString& text) {
  if (sink) sink->SetText(text);
}

enum class Axis { None, X, Y };

bool IsDigits(QStringView s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

Axis AxisOfLetter(QChar c) { return c == u'X' ? Axis::X : c == u'Y' ? Axis::Y : Axis::None; }

// The axis a coordinate key moves along; arcVertices holds the numbers n whose KINDn is 1.
Axis CoordinateAxis(QStringView key, const QSet<QString>& arcVertices) {
  static const QSet<QString> xs{QStringLiteral("X"), QStringLiteral("X1"), QStringLiteral("X2"),
                                QStringLiteral("LOCATION.X"), QStringLiteral("MODEL.2D.X")};
  static const QSet<QString> ys{QStringLiteral("Y"), QStringLiteral("Y1"), QStringLiteral("Y2"),
                                QStringLiteral("LOCATION.Y"), QStringLiteral("MODEL.2D.Y")};
  const QString k = key.toString();
  if (xs.contains(k)) return Axis::X;
  if (ys.contains(k)) return Axis::Y;
  // A vertex: an optional "M" (main contour) or "H" and a hole number, then "V", the axis and
  // the vertex number.
  QStringView rest = key;
  if (rest.startsWith(u'M')) {
    rest = rest.mid(1);
  } else if (rest.startsWith(u'H')) {
    qsizetype i = 1;
    while (i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9') ++i;
    if (i == 1) return Axis::None;
    rest = rest.mid(i);
  }
  if (rest.size() >= 3 && rest[0] == u'V' && IsDigits(rest.mid(2))) return AxisOfLetter(rest[1]);
  // The centre of an arc vertex.
  if (key.size() >= 3 && key[0] == u'C' && IsDigits(key.mid(2)) &&
      arcVertices.contains(key.mid(2).toString()))
    return AxisOfLetter(key[1]);
  return Axis::None;
}

// The number of a coordinate text in mil ("," or "." as its decimal sign).
double MilNumber(QStringView value, QStringView name) {
  const qsizetype mil = value.indexOf(u"mil", 0, Qt::CaseInsensitive);
  if (mil < 0)
    throw std::runtime_error(
        QStringLiteral("Значение поля %1 записано не в mil").arg(name).toStdString());
  return StrToDouble(FormatNumberLocal(value.left(mil).toString()));
}

// The coordinate text (a number and "mil", the unit and what follows kept) moved by the offset.
QString ShiftedMilValue(QStringView value, double offsetMil, QStringView name) {
  // Four decimals, as the file writes its coordinates: a whole-mil rounding would move the
  // component's own items against one another and leave it off the place the assembly has it.
  const double shifted = Round(MilNumber(value, name) + offsetMil, 4);
  return NumTextDot(shifted) + value.mid(value.indexOf(u"mil", 0, Qt::CaseInsensitive)).toString();
}

// Magnitudes as decimal digit texts without leading zeros ("0" for zero).
QString StripZeros(QString digits) {
  qsizetype lead = 0;
  while (lead + 1 < digits.size() && digits[lead] == u'0') ++lead;
  return digits.mid(lead);
}

int CompareMagnitudes(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

QString AddMagnitudes(const QString& a, const QString& b) {
  QString sum;
  int carry = 0;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    int d = carry;
    if (i < a.size()) d += a[a.size() - 1 - i].unicode() - u'0';
    if (i < b.size()) d += b[b.size() - 1 - i].unicode() - u'0';
    sum.prepend(QChar(u'0' + d % 10));
    carry = d / 10;
  }
  return StripZeros(sum);
}

// a - b for a >= b.
QString SubtractMagnitudes(const QString& a, const QString& b) {
  QString diff;
  int borrow = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    int d = a[a.size() - 1 - i].unicode() - u'0' - borrow;
    if (i < b.size()) d -= b[b.size() - 1 - i].unicode() - u'0';
    borrow = d < 0 ? 1 : 0;
    diff.prepend(QChar(u'0' + d + 10 * borrow));
  }
  return StripZeros(diff);
}

// A plain decimal number written as text (a sign, digits, "." or "," and digits; no exponent,
// no blank) with `steps` units of its `place`-th decimal added (place 0: whole units), computed
// on its digits so that none of them changes but by the sum. It keeps its form: its decimal sign
// and at least its own number of decimals, more only where the sum needs them; a whole number
// stays whole when the steps are whole units. None for a text that is no such number.
std::optional<QString> AddDecimalSteps(QStringView text, qint64 steps, int place) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  const qsizetype intFrom = i;
  while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) ++i;
  const QStringView whole = text.sliced(intFrom, i - intFrom);
  QChar point;
  QStringView fraction;
  if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
    point = text[i++];
    const qsizetype fracFrom = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) ++i;
    fraction = text.sliced(fracFrom, i - fracFrom);
  }
  if (i != text.size() || whole.size() + fraction.size() == 0) return std::nullopt;
  const qsizetype kept = fraction.size();
  const qsizetype decimals = std::max<qsizetype>(kept, place);
  const QString a =
      StripZeros(whole.toString() + fraction.toString() + QString(decimals - kept, u'0'));
  const QString b =
      StripZeros(QString::number(steps < 0 ? -steps : steps) + QString(decimals - place, u'0'));
  QString sum;
  bool sumNegative = negative;
  if (negative == (steps < 0)) {
    sum = AddMagnitudes(a, b);
  } else if (CompareMagnitudes(a, b) >= 0) {
    sum = SubtractMagnitudes(a, b);
  } else {
    sum = SubtractMagnitudes(b, a);
    sumNegative = !negative;
  }
  QString out = sumNegative && sum != u"0" ? QStringLiteral("-") : QString();
  if (sum.size() <= decimals) sum.prepend(QString(decimals + 1 - sum.size(), u'0'));
  QString frac = sum.right(decimals);
  while (frac.size() > kept && frac.endsWith(u'0')) frac.chop(1);
  out += sum.left(sum.size() - decimals);
  if (!frac.isEmpty()) out += (point.isNull() ? QChar(u'.') : point) + frac;
  return out;
}

// A vertex coordinate written without a unit, moved in the unit the load reads it in (ADVertexUnits
// of the record): the internal unit (1/10000 mil, the move times 10000) or mil. The move is taken
// in whole internal units, the four decimals of a mil the other coordinates keep.
QString ShiftedBareValue(QStringView value, double offsetMil, ADBareUnit unit, QStringView name) {
  bool internal = false;
  ADValueOf(value, 1, unit, &internal);
  const double steps = Round(offsetMil * 10000, 0);
  if (!(std::fabs(steps) < 1e15))
    throw std::runtime_error(
        QStringLiteral("Смещение поля %1 не является числом").arg(name).toStdString());
  const std::optional<QString> moved =
      AddDecimalSteps(value, static_cast<qint64>(steps), internal ? 0 : 4);
  if (!moved)
    throw std::runtime_error(
        QStringLiteral("Значение поля %1 записано не в mil").arg(name).toStdString());
  return *moved;
}

// The record's first coordinate of exactly this key ("X") in mm; none without one in mil.
std::optional<double> RecordMm(const QString& line, QStringView key) {
  const QList<QStringView> items = QStringView(line).split(u'|');
  for (qsizetype i = 1; i < items.size(); ++i) {
    const qsizetype eq = items[i].indexOf(u'=');
    if (eq < 0 || items[i].left(eq) != key) continue;
    const QStringView value = items[i].mid(eq + 1);
    if (!value.contains(u"mil", Qt::CaseInsensitive)) return std::nullopt;
    return MilNumber(value, key) / kMilPerMm;
  }
  return std::nullopt;
}

// The displacement (mm) along one axis that brings the place a load reads back (`read`: Pad1X or
// Pad1Y) to where the assembly has the component, read + move, at the comparison's four decimals.
// `recordAt` is the component record's coordinate in the file (mm) when the load reads that,
// rounded to four decimals before the origin shift `min` is taken off; otherwise the load reads
// the first pad to within a micrometre's thousandth, and the place is found again where it is
// put.
double SettledMove(double read, double move, double min, std::optional<double> recordAt) {
  const double target = Round(read + move, 4);
  // The comparison finds this axis in place: it stays as it is.
  if (target == Round(read, 4)) return 0;
  // The record's point goes where its rounding gives the target: the file's digits beyond the
  // four the load keeps would otherwise stay, and the next comparison find them again.
  if (recordAt) return Round(target + min, 4) - *recordAt;
  return target - read;
}

// Whether the comparison found the component turned: its turn, brought into one turn about no
// turn at all, is not nothing at the five decimals the comparison decides by.
bool IsTurned(const clsComponentPCB& comp) {
  double turn = std::fmod(comp.Rotate, TwoPi);
  if (turn > Pi) turn -= TwoPi;
  if (turn <= -Pi) turn += TwoPi;
  return Round(turn, 5) != 0;
}

// Why a component stays where it was: its designator, what could not be read, and the file and
// the line (counted from 1) of the record that holds it.
QString RecordNotMovedText(const clsComponentPCB& comp, const QString& path, int line,
                           const std::exception& e) {
  QString why = QString::fromUtf8(e.what());
  if (why.endsWith(u'.')) why.chop(1);
  return QStringLiteral("Компонент ") + TextExcerpt(comp.RefDes) +
         QStringLiteral(" оставлен на месте. ") + why + QStringLiteral(".\r\n") +
         QDir::toNativeSeparators(path) + QStringLiteral(", строка ") + QString::number(line + 1);
}

// One side's components; false when a stop ended the loop. The designators of the turned
// components it moved go into `turned`, those whose moves it did not write into `notWritten`.
bool MoveSide(const ComponentArray& comps, ADMoveFile& lines, ProgressBarSink* bar,
              StatusSink* secondLabel, int& count, QStringList& turned, QStringList& notWritten) {
  for (const ComponentPtr& comp : comps) {
    if (!comp) continue;
    if (comp->ModelDisplacement) {
      const int done = ReplaceComponent(*comp, lines, bar, secondLabel);
      count += done;
      if (done > 0 && IsTurned(*comp)) turned << TextExcerpt(comp->RefDes);
      if (done == 0 && !StopProcessRequested()) notWritten << TextExcerpt(comp->RefDes);
    } else {
      SetText(secondLabel, QStringLiteral("Поиск компонентов..."));
    }
    if (IsStopProcess()) return false;
  }
  return true;
}

}  // namespace

QString ShiftMilField(const QString& line, const QString& key, double offsetMil) {
  const QString name = key.mid(1).chopped(1);  // "|X=" names the field X
  const qsizetype at = line.indexOf(key);
  if (at < 0)
    throw std::runtime_error(QStringLiteral("В записи нет поля %1").arg(name).toStdString());
  // The unit must stand in the item itself: a "mil" further on belongs to another field, whose
  // text would be lost with the number.
  const qsizetype from = at + key.size();
  qsizetype end = line.indexOf(u'|', from);
  if (end < 0) end = line.size();
  return line.left(from) +
         ShiftedMilValue(QStringView(line).mid(from, end - from), offsetMil, name) + line.mid(end);
}

QString ShiftRecordCoordinates(const QString& line, double dxMil, double dyMil) {
  struct Item {
    qsizetype key, eq, end;  // the item's start, its "=" and the bar after it (or the line's end)
  };
  std::vector<Item> items;
  QSet<QString> arcVertices;
  const QStringView text(line);
  // The piece before the first bar is no field.
  for (qsizetype bar = text.indexOf(u'|'); bar >= 0;) {
    qsizetype end = text.indexOf(u'|', bar + 1);
    if (end < 0) end = text.size();
    const qsizetype eq = text.indexOf(u'=', bar + 1);
    if (eq >= 0 && eq < end) {
      items.push_back({bar + 1, eq, end});
      const QStringView key = text.mid(bar + 1, eq - bar - 1);
      if (key.startsWith(u"KIND") && IsDigits(key.mid(4)) &&
          text.mid(eq + 1, end - eq - 1).trimmed() == u"1")
        arcVertices.insert(key.mid(4).toString());
    }
    bar = end < text.size() ? end : -1;
  }
  QString out;
  qsizetype copied = 0;
  std::optional<ADVertexUnits> units;  // looked for at the first vertex written without a unit
  for (const Item& item : items) {
    const QStringView key = text.mid(item.key, item.eq - item.key);
    const Axis axis = CoordinateAxis(key, arcVertices);
    const double offset = axis == Axis::X ? dxMil : axis == Axis::Y ? dyMil : 0;
    if (offset == 0) continue;
    const QStringView value = text.mid(item.eq + 1, item.end - item.eq - 1);
    out += text.mid(copied, item.eq + 1 - copied);
    if (ADVertexKeyOf(key) != ADVertexKey::None && !value.contains(u"mil", Qt::CaseInsensitive)) {
      if (!units) units.emplace(text);
      out += ShiftedBareValue(value, offset, units->Of(key), key);
    } else {
      out += ShiftedMilValue(value, offset, key);
    }
    copied = item.end;
  }
  if (copied == 0) return line;
  out += text.mid(copied);
  return out;
}

QString FindADComponentID(const ADMoveFile& lines, const QString& refDes) {
  return lines.index.firstIdOfDesignator.value(refDes.toUpper());
}

int ReplaceComponent(const clsComponentPCB& comp, ADMoveFile& lines, ProgressBarSink* bar,
                     StatusSink* secondLabel) {
  try {
    // A component the load read has its own record: a designator may name several.
    const bool byRecord = !comp.CompID.isEmpty();
    const QString id = byRecord ? comp.CompID : FindADComponentID(lines, comp.RefDes);
    const std::vector<int> own =
        id.isEmpty() ? std::vector<int>() : ADComponentRecordsOfId(lines.index, id);
    if (byRecord ? own.empty() : id.isEmpty()) {
      const int answer = MsgExclamation(QStringLiteral("Компонент ") + TextExcerpt(comp.RefDes) +
                                            QStringLiteral(" не найден. Продолжаем?"),
                                        MsgStyle::YesNo);
      if (answer == MsgAnswer::No) SetStopProcess(true);
      return 0;
    }
    const ADPlaceReading& reading = lines.reading;
    std::optional<double> recordX, recordY;
    if (reading.compLocAsAD && !own.empty()) {
      const QString record = lines.file.Line(own.front()).toString();
      recordX = RecordMm(record, u"X");
      recordY = RecordMm(record, u"Y");
    }
    const double dx = SettledMove(comp.Pad1X, comp.MoveX, reading.minX, recordX) * kMilPerMm;
    const double dy = SettledMove(comp.Pad1Y, comp.MoveY, reading.minY, recordY) * kMilPerMm;
    if (bar && bar->Maximum() > bar->Value()) bar->SetValue(bar->Value() + 1);
    SetText(secondLabel, comp.RefDes);
    if (IsStopProcess()) return 0;

    // The component record itself moves with everything the component owns: left behind, it
    // would keep the part's place (and with "CompLocAsAD" its reference point) where it was.
    std::vector<int> records(own.begin(), own.end());
    for (int line : lines.index.ownedByComponent.value(id)) records.push_back(line);
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    // Every record is shifted first and only then put into the lines, so a failure part-way
    // leaves the component's lines as they were; the first record that cannot be moved is named
    // with the component, the file and its line.
    QList<QPair<int, QString>> shifted;
    for (int line : records) {
      try {
        shifted.push_back({line, ShiftRecordCoordinates(lines.file.Line(line).toString(), dx, dy)});
      } catch (const std::exception& e) {
        throw std::runtime_error(
            RecordNotMovedText(comp, lines.file.Path(), line, e).toStdString());
      }
    }
    for (const auto& [line, text] : shifted) lines.file.SetLine(line, text);
    return 1;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReplaceComponent"), e);
    return 0;
  }
}

int ModifyAD(int displacedCount, ProgressBarSink* bar, int slot, StatusSink* firstLabel,
             StatusSink* secondLabel) {
  QString path;
  try {
    path = ADSlotPath(slot);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ModifyAD"), e);
    return 0;
  }
  return ModifyADFile(path, Board(), Settings().CompLocAsAD, displacedCount, bar, firstLabel,
                      secondLabel);
}

int ModifyADFile(const QString& path, const BoardModel& board, bool compLocAsAD, int displacedCount,
                 ProgressBarSink* bar, StatusSink* firstLabel, StatusSink* secondLabel) {
  int count = 0;
  try {
    ADMoveFile lines;
    // Records in a file of another kind are not a board's: it is left as it is, as the height
    // and attribute write-backs leave it.
    if (!ReadADEditedFile(path, lines.file) || !HasADHeader(lines.file)) return 0;
    lines.index = IndexADRecords(lines.file, true);
    lines.reading = {board.BoardMinX, board.BoardMinY, compLocAsAD};
    if (bar) {
      bar->SetMaximum(displacedCount);
      bar->SetValue(0);
    }
    SetText(firstLabel, SideCaption(QStringLiteral("Top")));
    if (IsStopProcess()) return 0;
    QStringList turned, notWritten;
    if (!MoveSide(board.CompsTop, lines, bar, secondLabel, count, turned, notWritten)) return 0;
    SetText(firstLabel, SideCaption(QStringLiteral("Bottom")));
    if (!MoveSide(board.CompsBot, lines, bar, secondLabel, count, turned, notWritten)) return 0;
    // A component not found, or left where it was, had its move asked for all the same: the job
    // did not do all it was asked, whatever the others did.
    if (!notWritten.isEmpty())
      MsgFailure(QString::fromUtf16(kADMovesNotWrittenMessage) + QStringLiteral("\r\n") +
                 QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                 notWritten.join(QStringLiteral(", ")));
    if (count < 1 || !WriteBack(lines.file)) return 0;
    // The file takes moves only: a turn left unsaid would be found again at every comparison
    // and the job end as if it had been written.
    if (!turned.isEmpty())
      MsgExclamation(QString::fromUtf16(kADTurnsNotWrittenMessage) + QStringLiteral("\r\n") +
                     turned.join(QStringLiteral(", ")));
    return count;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ModifyAD"), e);
    return count;
  }
}
