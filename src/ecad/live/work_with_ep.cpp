#include "ecad/live/work_with_ep.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "ecad/live/live_link.h"
#include "model/board_model.h"
#include "model/component_outlines.h"
#include "model/func.h"
#include "platform/platform.h"
#include "platform/text_excerpt.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/turns.h"
#include "shell/vb.h"

namespace {

constexpr int kMm = kEpUnitMm;
constexpr int kRad = kEpAngleRad;
// How far (mm) a component's pad 1 may stand from where it was sent and count as there: the turn
// and the move each leave the last bits of a double, and Expedition keeps places in database
// units far finer than this.
constexpr double kPlaceTolerance = 1e-6;
// How far (mm) pad 1 read from the design may stand from where the board reader found it, which
// keeps 6 decimals, and still be that place.
constexpr double kReadTolerance = 1e-5;
// How far (rad) a component's rotation may be from the one it was given: the last bits of a
// double.
constexpr double kTurnTolerance = 1e-9;

// Where a component's pad 1 stands (mm, the design's frame), read as the board reader reads it:
// the pin of the lowest name in natural order (FirstPadPosition), or the placement point of a
// component without pins. `read` is false when a request gave nothing: no pins for a component
// read with a pad 1, or a pin without a name (which would sort first and stand in for pad 1).
struct Pad1Place {
  bool read = false;
  double x = 0, y = 0;
};

Pad1Place ReadPad1(const EpComponent& comp, bool withPins) {
  Pad1Place p;
  const EpCollection<EpPadstack> pins = comp.Pins(QStringLiteral("*"));
  if (pins.Count() < 1) {
    if (withPins) return p;
    p.x = comp.X(kMm);
    p.y = comp.Y(kMm);
    p.read = true;
    return p;
  }
  // The rows carry the pins' indexes where the reader's carry their places: the sort orders the
  // rows by their names alone, so the first row is the reader's.
  PadPositionTable table;
  int index = 0;
  for (const auto& pin : pins) {
    const QString name = pin->Name();
    if (name.isEmpty()) return p;
    table.push_back({name, QString::number(++index), QString()});
  }
  oFunc().SortTwoDimArray(table, 0, 0, static_cast<int>(table.size()) - 1, true);
  const std::shared_ptr<EpPadstack> pin = pins.Item(table[0][1].toInt());
  if (!pin) return p;
  p.x = pin->X(kMm);
  p.y = pin->Y(kMm);
  p.read = true;
  return p;
}

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// A height text as the editors write it: "." decimals, the locale's sign accepted too.
double HeightNumber(const QString& text) {
  bool ok = false;
  const double v = QLocale::c().toDouble(text.trimmed(), &ok);
  if (ok) return v;
  if (!IsNumber(text))
    throw std::invalid_argument(
        QStringLiteral("неверное значение высоты \"%1\"").arg(text).toStdString());
  return StrToDouble(text);
}

}  // namespace

bool WorkWithEP::ConnectExpedition(bool message) {
  if (IsStopProcess()) return false;
  ExpeditionApp = nullptr;
  // A request that fails while attaching has no effect.
  try {
    ExpeditionApp = Platform().expedition->Attach(kExpeditionProgId);
  } catch (const std::exception&) {
  }
  if (!ExpeditionApp) {
    if (message) MsgExclamation(kNoExpeditionAccess);
    return false;
  }
  try {
    ExpeditionApp->SetVisible(true);
  } catch (const std::exception&) {
  }
  try {
    if (const auto doc = ExpeditionApp->ActiveDocument()) Load().EcadFilePath = doc->FullName();
  } catch (const std::exception&) {
  }
  return true;
}

bool WorkWithEP::IsExpeditionDesignModified() {
  if (!ExpeditionDoc) throw std::runtime_error("документ Expedition PCB не загружен");
  return !ExpeditionDoc->Saved();
}

bool WorkWithEP::FileIsSaved() {
  if (!ExpeditionDoc) throw std::runtime_error("документ Expedition PCB не загружен");
  ExpeditionDoc->Save();
  if (ExpeditionDoc->Saved()) {
    Platform().messages->Show(QStringLiteral("Файл сохранен!") + QString(16, u' '),
                              QStringLiteral("Velmora"), MsgStyle::Information + MsgStyle::OkOnly);
    owner_.DesignModified = false;
    return true;
  }
  MsgExclamation(QStringLiteral("Файл не сохранен!") + QStringLiteral("\r\n") +
                 QStringLiteral("FileIsSaved:"));
  return false;
}

namespace {

// What the read-back of a written value says of it.
enum class ReadBack { Took, NotChecked, Refused };

// A number written and read back: equal, or 0 where a value was written (the check gave
// nothing), or another value (the write did not take).
ReadBack NumberReadBack(double read, double written) {
  if (read == written) return ReadBack::Took;
  return read == 0 ? ReadBack::NotChecked : ReadBack::Refused;
}

// The heights read back: both taken, or each taken or not checked, or one not taken.
ReadBack HeightsReadBack(const EpPlacementOutline& placement, double body, double under) {
  const ReadBack b = NumberReadBack(placement.Height(kMm), body);
  const ReadBack u = NumberReadBack(placement.UnderHeight(kMm), under);
  if (b == ReadBack::Refused || u == ReadBack::Refused) return ReadBack::Refused;
  return b == ReadBack::Took && u == ReadBack::Took ? ReadBack::Took : ReadBack::NotChecked;
}

// The property read back: none, or an empty text where a value was written, is a check that gave
// nothing.
ReadBack PropertyReadBack(const EpComponent& comp, const QString& name, const QString& value) {
  const auto p = comp.FindProperty(name);
  if (!p) return ReadBack::NotChecked;
  const QString read = p->Value();
  if (read == value) return ReadBack::Took;
  return read.isEmpty() ? ReadBack::NotChecked : ReadBack::Refused;
}

}  // namespace

int WorkWithEP::CompAttrSet(const QString& name, QString& value, const QStringList& refDes) {
  // Each listed component leaves the list once its value reads back as written, or once its
  // write went through and only the check gave nothing.
  QStringList& notWritten = owner_.NotWritten;
  notWritten.clear();
  for (const QString& rd : refDes)
    if (!rd.isEmpty()) notWritten.push_back(rd);
  if (!ExpeditionDoc) return 0;
  const SettingsMirror& S = Settings();
  int count = 0;
  bool written = false;
  QStringList passedOver, notChecked;
  // The components written whose value Expedition gave nothing to check: they take the value, as
  // the design did, and the user learns that it could not be checked.
  const auto sayNotChecked = [&] {
    if (notChecked.isEmpty()) return;
    MsgExclamation(QStringLiteral("CompAttrSet:") +
                   QStringLiteral("Записанное значение \"%1\" атрибута %2 не удалось проверить "
                                  "у компонентов - %3")
                       .arg(value, name, notChecked.join(QStringLiteral(", "))));
  };
  try {
    if (name == S.AttributeNameOffset) value += QStringLiteral(" (mm)");
    const bool height = name == u"ComponentHeight";
    const bool property = name == S.AttributeNameHeightTotal || name == S.AttributeNameColor ||
                          name == S.AttributeNameOffset || name == S.AttributeNameMass ||
                          name == S.AttributeNameModelName || name == S.AttributeNameModelID;
    double body = 0, under = 0;
    if (height) {
      // "h" or "h/t": the body height, and the space below it is what the total adds.
      const QStringList parts = value.split(u'/');
      body = HeightNumber(parts[0]);
      const double total = parts.size() > 1 ? HeightNumber(parts[1]) : body;
      under = total > body ? total - body : 0;
    }
    for (const QString& rd : refDes) {
      const auto comp = ExpeditionDoc->FindComponent(rd);
      if (!comp) {
        passedOver.push_back(TextExcerpt(rd));
        continue;
      }
      ReadBack back = ReadBack::Refused;
      if (height) {
        const EpCollection<EpPlacementOutline> placements = comp->PlacementOutlines();
        if (placements.Count() < 1) {
          passedOver.push_back(TextExcerpt(rd));
          continue;
        }
        const auto placement = placements.Item(1);
        placement->SetHeight(kMm, body);
        placement->SetUnderHeight(kMm, under);
        written = true;
        back = HeightsReadBack(*placement, body, under);
      } else if (property) {
        comp->PutProperty(name, value);
        written = true;
        back = PropertyReadBack(*comp, name, value);
      } else {
        continue;
      }
      if (back == ReadBack::Refused) continue;
      ++count;
      notWritten.removeOne(rd);
      if (back == ReadBack::NotChecked) notChecked.push_back(TextExcerpt(rd));
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CompAttrSet"), e);
    sayNotChecked();
    if (written) owner_.DesignModified = true;
    return count;
  }
  if (!passedOver.isEmpty())
    MsgExclamation(QStringLiteral("CompAttrSet:") +
                   QStringLiteral("Компоненты не найдены в проекте или не имеют контура "
                                  "размещения, значение \"%1\" не записано в них - %2")
                       .arg(name, passedOver.join(QStringLiteral(", "))));
  sayNotChecked();
  if (written || passedOver.isEmpty()) owner_.DesignModified = true;
  return count;
}

int WorkWithEP::MoveEPComponent(clsComponentPCB& rec, const BoardModel& board, ProgressBarSink* bar,
                                StatusSink* label2) {
  const QString& rd = rec.RefDes;
  const auto comp = ExpeditionDoc->FindComponent(rd);
  if (!comp) {
    const int answer = MsgExclamation(
        QStringLiteral("Компонент ") + TextExcerpt(rd) + QStringLiteral(" не найден. Продолжаем?"),
        MsgStyle::YesNo);
    if (answer == MsgAnswer::No) SetStopProcess(true);
    return 0;
  }
  const double dx = Round(rec.MoveX, 3), dy = Round(rec.MoveY, 3), dA = rec.Rotate;
  if (bar && bar->Maximum() > bar->Value()) bar->SetValue(bar->Value() + 1);
  if (label2) label2->SetText(rd);
  if (StopProcessRequested()) return 0;
  if (!PlaceEPComponent(*comp, rec, board, dx, dy, dA))
    MsgFailure(QStringLiteral("Компонент ") + TextExcerpt(rd) + QStringLiteral(" не переразмещен"));
  return 1;
}

bool WorkWithEP::PlaceEPComponent(EpComponent& comp, clsComponentPCB& rec, const BoardModel& board,
                                  double dx, double dy, double dA) {
  // The reader gives a component without pins its pad 1 at (0, 0) exactly.
  const bool withPins = rec.Pad1X != 0 || rec.Pad1Y != 0;
  // A read that gave nothing must not become a move: pad 1 must stand where the board was read
  // from (the reader keeps 6 decimals), and the rotation is the one read with it.
  const Pad1Place start = ReadPad1(comp, withPins);
  if (!start.read) return false;
  if (withPins && (!Near(start.x, rec.Pad1X + board.BoardMinX, kReadTolerance) ||
                   !Near(start.y, rec.Pad1Y + board.BoardMinY, kReadTolerance)))
    return false;
  const double targetX = start.x + dx;
  const double targetY = start.y + dy;
  const double targetA = rec.RotationAng + dA;
  // The displacement is pad 1's, which the MCAD program turned the component about; Expedition
  // turns it about its own placement point. So it is turned first, and the move then takes pad 1
  // from where the turn left it to where the MCAD program placed it.
  const double centreX = comp.X(kMm), centreY = comp.Y(kMm);
  const double radius = std::hypot(start.x - centreX, start.y - centreY);
  bool failed = false;
  try {
    comp.SetRotation(kRad, targetA);
  } catch (const std::exception&) {
    failed = true;
  }
  // The turn keeps pad 1 at its distance from the placement point: a read after it that does
  // not is one that gave nothing, and the component is not moved by it.
  const Pad1Place turned = ReadPad1(comp, withPins);
  if (!turned.read ||
      !Near(std::hypot(turned.x - centreX, turned.y - centreY), radius, kReadTolerance))
    return false;
  try {
    comp.Move(targetX - turned.x, targetY - turned.y, kMm);
  } catch (const std::exception&) {
    failed = true;
  }
  // What was asked is not what happened until the component is found there: a request may give
  // nothing without an error.
  const Pad1Place now = ReadPad1(comp, withPins);
  if (!now.read || !Near(now.x, targetX, kPlaceTolerance) ||
      !Near(now.y, targetY, kPlaceTolerance) ||
      !Near(TurnBetween(targetA, comp.Rotation(kRad)), 0, kTurnTolerance))
    return false;
  rec.ModelDisplacement = false;
  return !failed;
}

int WorkWithEP::ModifyEPCB(const QString&, int count, ProgressBarSink* bar, StatusSink* label1,
                           StatusSink* label2) {
  return ModifyEPCB(Board(), count, bar, label1, label2);
}

int WorkWithEP::ModifyEPCB(BoardModel& board, int count, ProgressBarSink* bar, StatusSink* label1,
                           StatusSink* label2) {
  int handled = 0;
  try {
    if (!ConnectExpedition(true)) return 0;
    if (!ExpeditionDoc) throw std::runtime_error("документ Expedition PCB не загружен");
    if (bar) {
      bar->SetMaximum(count);
      bar->SetValue(0);
    }
    const QString moving = QStringLiteral("Перемещение/поворот компонента ");
    if (StopProcessRequested()) return 0;
    for (const auto& [side, caption] :
         {std::pair{&board.CompsTop, QStringLiteral(" со слоя Top...")},
          std::pair{&board.CompsBot, QStringLiteral(" со слоя Bottom...")}}) {
      if (label1) label1->SetText(moving + caption);
      if (StopProcessRequested()) break;
      for (const ComponentPtr& c : *side) {
        if (c) {
          if (c->ModelDisplacement) {
            ++handled;
            MoveEPComponent(*c, board, bar, label2);
          } else if (label2) {
            label2->SetText(QStringLiteral("Поиск компонентов..."));
          }
        }
        if (IsStopProcess()) break;
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ModifyEPCB"), e);
  }
  return handled;
}

// --- The program's read -----------------------------------------------------------------------

void WorkWithEP::ReadEPData(BoardModel& board, const LoadContext& ctx,
                            const ElementSwitches& loaded) {
  try {
    ResetObjectIDs();
    ExpeditionApp = Platform().expedition->Attach(kExpeditionProgId);
    ExpeditionDoc = ExpeditionApp ? ExpeditionApp->ActiveDocument() : nullptr;
    if (!ExpeditionDoc) {
      // Expedition quit or its design closed since the load dialog saw it: said as a failed
      // read is, and the load is stopped.
      ReportError(QStringLiteral("ReadEPData"),
                  ExpeditionApp ? kNoExpeditionDesign : kNoExpeditionAccess);
      App().bStopProcess = true;
      return;
    }
    const QString name = ExpeditionDoc->Name();
    Load().EcadFileName = name;
    owner_.EpcbFileName = name;
    // A read that ended short leaves a part of the design: no board to show as loaded.
    if (!ReadEPDocument(ExpeditionDoc, board, ctx, loaded, Settings())) App().bStopProcess = true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadEPData"), e);
    App().bStopProcess = true;
  }
}

void WorkWithEP::ReadEPData(StatusSink* panel) {
  ReadEPData(Board(), ProgramLoadContext(panel), Load().ElemLoaded);
}
