#include "ecad/load/board_load.h"

#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/load_state.h"
#include "shell/numbers.h"
#include "shell/sinks.h"

namespace {

// Rows of the thickness table that no setting gives a default for: the two layers the settings
// dialog shows no thickness of.
bool HasThicknessDefault(int row) { return row != 15 && row != 16; }

// The last board goes with everything kept for it: the trees' nodes, the library folder of its
// components, the model and its counts and the IDF library records (which the model's emptying
// keeps, for a board that is drawn again). The Altium outline layers are the user's choice in the
// load dialog, which this load is to read with, and the reload after a write-back as well.
void ForgetLastBoard(BoardLoad& job, BoardLoadWindow& window) {
  job.board.OutlineGap = 0.01;
  job.componentsFolder.clear();
  // The tree forgets its nodes with them: the model tree, filled again before the element tree,
  // must not mark a node of the last load.
  window.ClearTrees();
  job.board.IdfLibComps.clear();
  ClearBoardModel(job.board);
  for (const char* key : {"compscount", "padscount", "holescount"})
    job.statistics.SetStat(QString::fromLatin1(key), QStringLiteral("0"));
  job.events.ProcessEvents();
}

// Empty thickness cells take the settings' defaults; the other units of every row follow its mm
// value. The density defaults to 1.
void FillThickness(BoardLoad& job, BoardLoadWindow& window,
                   const std::array<QString, kElementCount>& defaults) {
  if (job.load.PlateDensity.isEmpty()) job.load.PlateDensity = QStringLiteral("1");
  ThicknessTable& thickness = job.thickness;
  for (int i = 0; i < kElementCount; ++i) {
    if (!HasThicknessDefault(i)) continue;
    if (thickness[1][i].isEmpty()) thickness[1][i] = defaults[i];
    FillThicknessUnitsRow(thickness, i);
  }
  window.ShowThickness(FormatNumberLocal(job.load.PlateDensity, QStringLiteral("0.000")),
                       FormatNumberLocal(thickness[1][0], QStringLiteral("0.000")));
}

// The tree is filled under the busy cursor; the board is drawn with the window's drawing held.
bool FillTreeAndDraw(BoardLoad& job, BoardLoadWindow& window) {
  IEventPump& events = job.events;
  job.status.SetText(QStringLiteral("Заполнение дерева PCB..."));
  events.LockWindowUpdate(nullptr);
  events.ProcessEvents();
  const bool ownHourglass = !job.hourglassShown;
  if (ownHourglass) {
    events.SetHourglass(true);
    events.ProcessEvents();
  }
  window.FillTree();
  if (window.StopAsked()) return false;
  events.LockWindowUpdate(job.window);
  job.status.SetText(QStringLiteral("Обновление графического окна..."));
  window.DrawBoard();
  if (ownHourglass) events.SetHourglass(false);
  events.LockWindowUpdate(nullptr);
  job.status.SetText(QString());
  return true;
}

}  // namespace

bool RunBoardLoad(BoardLoad& job, BoardLoadWindow& window) {
  job.status.SetText(QStringLiteral("Загрузка списка файлов..."));
  const std::array<QString, kElementCount> defaults = window.ReadSettings();
  ForgetLastBoard(job, window);
  FillThickness(job, window, defaults);
  if (!window.ReadBoard()) return false;
  // The builders show every tenth pad and hole only: the rows get the whole counts.
  job.statistics.SetStat(QStringLiteral("padscount"), QString::number(job.board.PadCount));
  job.statistics.SetStat(QStringLiteral("holescount"), QString::number(job.board.HoleCount));
  return FillTreeAndDraw(job, window);
}
