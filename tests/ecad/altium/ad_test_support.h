#pragma once
// Loading an Altium fixture the way the board load does: an emptied model, the file in slot 0,
// the chosen element layers, then ReadADData.

#include <QMap>
#include <QPair>
#include <QString>
#include <initializer_list>

#include "common/test_support.h"
#include "ecad/altium/ad_reader.h"
#include "ecad/altium/ad_records.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "shell/app_state.h"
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

// Empties the model and the program state a load starts from.
inline void FreshLoadState() {
  Board().reset();
  ADRecords().reset();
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

// Reads the file into the emptied model from slot 0; the outline layer, when given, is set after
// the model is emptied (emptying the model clears it).
inline void ReadFixture(const QString& path, StatusSink* panel = nullptr,
                        const QString& outlineLayer = QString()) {
  ClearBoardModel();
  Load().AdFilePaths[0] = path;
  Load().ADBoardLayer[0] = outlineLayer;
  ReadADData(0, panel);
}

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
