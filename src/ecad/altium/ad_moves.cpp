#include "ecad/altium/ad_moves.h"

#include <QList>
#include <QPair>
#include <stdexcept>

#include "ecad/altium/ad_writeback.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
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

// Keys shifted by X and by Y for each kind of record.
struct ShiftedKeys {
  QStringList x, y;
};

const ShiftedKeys& KeysOf(ADMovedKind kind) {
  static const ShiftedKeys pad{{QStringLiteral("|X=")}, {QStringLiteral("|Y=")}};
  static const ShiftedKeys track{{QStringLiteral("|X1="), QStringLiteral("|X2=")},
                                 {QStringLiteral("|Y1="), QStringLiteral("|Y2=")}};
  static const ShiftedKeys arc{{QStringLiteral("|LOCATION.X=")}, {QStringLiteral("|LOCATION.Y=")}};
  return kind == ADMovedKind::Pad ? pad : kind == ADMovedKind::Track ? track : arc;
}

// One side's components; false when a stop ended the loop.
bool MoveSide(const ComponentArray& comps, ADMoveFile& lines, ProgressBarSink* bar,
              StatusSink* secondLabel, int& count) {
  for (const ComponentPtr& comp : comps) {
    if (!comp) continue;
    if (comp->ModelDisplacement)
      count += ReplaceComponent(*comp, lines, bar, secondLabel);
    else
      SetText(secondLabel, QStringLiteral("Поиск компонентов..."));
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
  const qsizetype mil = line.indexOf(QStringLiteral("mil"), from);
  if (mil < 0 || mil > end)
    throw std::runtime_error(
        QStringLiteral("Значение поля %1 записано не в mil").arg(name).toStdString());
  QString number = line.mid(from, mil - from);
  number.replace(u',', App().DecimalSign);
  number.replace(u'.', App().DecimalSign);
  const double shifted = Round(StrToDouble(number) + offsetMil, 0);
  return line.left(from) + NumTextDot(shifted) + line.mid(mil);
}

QString FindADComponentID(const ADMoveFile& lines, const QString& refDes) {
  return lines.index.firstIdOfDesignator.value(refDes.toUpper());
}

int ReplaceComponent(const clsComponentPCB& comp, ADMoveFile& lines, ProgressBarSink* bar,
                     StatusSink* secondLabel) {
  try {
    const QString id = FindADComponentID(lines, comp.RefDes);
    if (id.isEmpty()) {
      const int answer =
          MsgExclamation(QStringLiteral("Компонент ") + comp.RefDes +
                             QStringLiteral(" не найден. Продолжаем?"),
                         MsgStyle::YesNo);
      if (answer == MsgAnswer::No) App().bStopProcess = true;
      return 0;
    }
    const double dx = Round(comp.MoveX, 3) * kMilPerMm;
    const double dy = Round(comp.MoveY, 3) * kMilPerMm;
    if (bar && bar->Maximum() > bar->Value()) bar->SetValue(bar->Value() + 1);
    SetText(secondLabel, comp.RefDes);
    if (IsStopProcess()) return 0;

    // Every record is shifted first and only then put into the lines, so a failure part-way
    // leaves the component's lines as they were.
    QList<QPair<int, QString>> shifted;
    for (int line : lines.index.primitivesByComponent.value(id.toUpper())) {
      const ShiftedKeys& keys = KeysOf(lines.index.primitiveKinds.value(line));
      QString text = lines.file.Line(line).toString();
      for (const QString& key : keys.x) text = ShiftMilField(text, key, dx);
      for (const QString& key : keys.y) text = ShiftMilField(text, key, dy);
      shifted.push_back({line, text});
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
  int count = 0;
  try {
    ADMoveFile lines;
    if (!ReadSlotFile(slot, lines.file)) return 0;
    lines.index = IndexADRecords(lines.file, true);
    if (bar) {
      bar->SetMaximum(displacedCount);
      bar->SetValue(0);
    }
    SetText(firstLabel, SideCaption(QStringLiteral("Top")));
    if (IsStopProcess()) return 0;
    if (!MoveSide(Board().CompsTop, lines, bar, secondLabel, count)) return 0;
    SetText(firstLabel, SideCaption(QStringLiteral("Bottom")));
    if (!MoveSide(Board().CompsBot, lines, bar, secondLabel, count)) return 0;
    if (count < 1) return 0;
    return WriteBack(lines.file) ? count : 0;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ModifyAD"), e);
    return count;
  }
}
