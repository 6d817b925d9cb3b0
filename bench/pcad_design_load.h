#pragma once
// The state a read of the stand-in P-CAD PCB's design starts from, for the benchmarks that read
// one: fresh settings without a load report, every element layer chosen, the model emptied and
// the instance's window and DBX version as the load dialog leaves them. WorkWithPC::ReadPCData
// reads it then, once the link has loaded the instance's library.

#include <QString>

#include "model/board_model.h"
#include "platform/cad_standin/pcad_standin.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

inline void PreparePcadRead(const StandinPcad& pcad) {
  Settings().reset();
  Settings().CreateLogFile = false;
  Load().reset();
  Load().SetSourceKind(QStringLiteral("3"));
  for (bool& e : Load().ElemLoaded) e = true;
  FillingArrays();
  ClearBoardModel();
  EcadWin().PcadWindowHandle = pcad.Window();
  EcadWin().DbxVersion = pcad.Version();
}
