#pragma once
// Loading an Altium fixture the way the board load does: an emptied model, the file in slot 0,
// the chosen element layers, then ReadADData.

#include <QMap>
#include <QPair>
#include <QString>
#include <initializer_list>
#include <memory>

#include "common/test_support.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/altium/ad_records.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

inline QString AltiumFixture(const QString& name) {
  return TestDataDir() + QStringLiteral("/altium/") + name;
}

// Chooses exactly the given element layers (none given: all twenty).
inline void ChooseElements(std::initializer_list<int> elements = {}) {
  for (bool& e : Load().ElemLoaded) e = elements.size() == 0;
  for (int e : elements) Load().ElemLoaded[e] = true;
}

// The read of the last fixture: its record tables stay for the tests to look at, and the
// builders can be run on it again.
inline std::unique_ptr<ADRead>& LastRead() {
  static std::unique_ptr<ADRead> read;
  return read;
}

// Empties the model and the program state a load starts from.
inline void FreshLoadState() {
  Board().reset();
  LastRead().reset();
  ProgramLoad().reset();
  ObjectIds().reset();
  Load().reset();
  Settings().reset();
  App().DecimalSign = QStringLiteral(".");
  App().bStopProcess = false;
  Load().SetSourceKind(QStringLiteral("1"));
  // No load report file beside the fixtures.
  Settings().CreateLogFile = false;
  ChooseElements();
}

// Reads the file into the emptied model as the program reads slot 0 (its layers, the element
// switches of Load() and the program's load context); the outline layer, when given, is set
// after the model is emptied (emptying the model clears it). The read is kept in LastRead().
inline ADRead& ReadFixture(const QString& path, StatusSink* panel = nullptr,
                           const QString& outlineLayer = QString()) {
  ClearBoardModel();
  Load().AdFilePaths[0] = path;
  Load().ADBoardLayer[0] = outlineLayer;
  static LoadContext ctx;
  ctx = ProgramLoadContext(panel);
  const LoadState& load = Load();
  LastRead() = std::make_unique<ADRead>(
      Board(), ctx,
      ADFileLayers{load.ADBoardLayer[0], load.ADTopAssyLayer[0], load.ADBotAssyLayer[0]},
      load.ElemLoaded, Settings());
  ReadADFile(path, *LastRead());
  return *LastRead();
}

#ifdef VELMORA_EXAMPLES
// The examples' demo board read afresh, with every hole checked, as the element tree leaves them
// after a load.
inline BoardModel& ReadDemoBoardEveryHoleChecked() {
  FreshLoadState();
  ReadFixture(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"));
  BoardModel& b = Board();
  b.PinHolesChecked = b.PinHoles;
  b.ViaHolesChecked = b.ViaHoles;
  b.MountHolesChecked = b.MountHoles;
  return b;
}
#endif

// True when every contour of the array is closed: each end point of its lines and arcs (at 3
// decimals) is shared by an even number of ends.
inline bool ContoursClosed(const EntityArray& items) {
  QMap<int, QMap<QPair<qint64, qint64>, int>> ends;
  auto key = [](double x, double y) { return qMakePair(qRound64(x * 1000), qRound64(y * 1000)); };
  for (const EntityPtr& e : items) {
    if (!e || e->IsCircle()) continue;
    ends[e->LoopNumber][key(e->Xs, e->Ys)]++;
    ends[e->LoopNumber][key(e->Xe, e->Ye)]++;
  }
  for (const auto& loop : ends)
    for (int n : loop)
      if (n % 2 != 0) return false;
  return true;
}
