#pragma once
// The state a board load starts from, for benchmarks that read a generated Altium board: fresh
// settings without a load report, every element layer chosen, the model emptied and the file in
// slot 0. ReadADData(0, ...) reads it then.

#include <QString>

#include "model/board_model.h"
#include "shell/load_state.h"
#include "shell/settings.h"

inline void PrepareAltiumLoad(const QString& path) {
  Settings().reset();
  Settings().CreateLogFile = false;
  Load().reset();
  Load().SetSourceKind(QStringLiteral("1"));
  for (bool& e : Load().ElemLoaded) e = true;
  ClearBoardModel();
  Load().AdFilePaths[0] = path;
}
