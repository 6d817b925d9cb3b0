#include "ecad/live/pc_mover.h"

#include "ecad/live/work_with_pc.h"
#include "platform/platform.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"

namespace {
const QString kFixed = QStringLiteral(" (Fixed)");
}  // namespace

void PcadMover::PumpAndWait(int ms) {
  platform_.events->ProcessEvents();
  platform_.sound->Sleep(ms);
}

bool PcadMover::StepFits(double mm) { return MmFitsDbx(mm); }

void PcadMover::Direction(int index, qint32 e, qint32& dx, qint32& dy) {
  static constexpr int kX[] = {0, 1, 1, 1, 0, -1, -1, -1};
  static constexpr int kY[] = {1, 1, 0, -1, -1, -1, 0, 1};
  dx = dy = 0;
  if (index < 0 || index > 7) return;
  dx = kX[index] * e;
  dy = kY[index] * e;
}

int PcadMover::Refresh(bool& fixedListed) {
  MoveList = link_.ReadRefDesList(nullptr, true, settings_.LoadRefDesByGOST);
  fixedListed = false;
  if (MoveList.isEmpty() || MoveList.first().isEmpty()) {
    MoveList = QStringList{QString()};
    MsgInformation(QStringLiteral("Перемещаемые компоненты должны быть подсвечены (Highlighted)"));
    return 0;
  }
  for (const QString& entry : MoveList) fixedListed = fixedListed || entry.contains(kFixed);
  return static_cast<int>(MoveList.size());
}

int PcadMover::MoveHighlighted(int direction, const QString& stepText, bool stepValid,
                               bool moveFixed) {
  const double step = StrToDouble(stepText);
  if (!stepValid || !StepFits(step)) {
    MsgExclamation(QStringLiteral("Не задан шаг перемещения"));
    MoveButtonHeld = false;
    return 0;
  }
  const qint32 e = MmToDbx(step);
  qint32 dx = 0, dy = 0;
  Direction(direction, e, dx, dy);
  int moved = 0;
  while (MoveButtonHeld) {
    const int n = MoveComponentsStep(MoveList, dx, dy, moveFixed);
    moved += n;
    if (n <= 0) break;
    PumpAndWait(300);
  }
  MoveButtonHeld = false;
  return moved;
}

int PcadMover::MoveComponentsStep(const QStringList& list, qint32& dx, qint32& dy, bool moveFixed) {
  if (list.isEmpty() || list.first().isEmpty()) return 0;
  // The link ends a conversation a refused close left open before it opens this one.
  if (link_.PCADStatus() != 0) return 0;
  IDbx* dbx = link_.Dbx();
  int count = 0;
  bool failed = false;
  while (MoveButtonHeld && !failed) {
    const int before = count;
    for (const QString& entry : list) {
      if (entry.contains(kFixed) && !moveFixed) continue;
      QString refDes = entry;
      refDes.remove(kFixed);
      DbxComponentRecord comp;
      link_.DbxStatus = dbx->TGetCompByRefDes(link_.Conversation, refDes, comp);
      if (link_.DbxStatus != 0) {
        MsgExclamation(QStringLiteral("Не доступен компонент ") + refDes);
        failed = true;
        break;
      }
      link_.DbxStatus = dbx->TMoveComponent(link_.Conversation, dx, dy, comp);
      if (link_.DbxStatus != 0) {
        MsgExclamation(QStringLiteral("Не удалось переместить компонент ") + refDes);
        failed = true;
        break;
      }
      ++count;
    }
    if (failed) count = 0;
    if (failed || count == before) break;
    PumpAndWait(250);
  }
  MoveButtonHeld = false;
  // A close P-CAD refuses is told; left unsaid, the next operation would find P-CAD "Already
  // Connected".
  link_.CloseAfterWrite(QStringLiteral("MoveComponentsStep"));
  return count;
}
