#include "ecad/load/source_reader.h"

#include "ecad/altium/ad_reader.h"
#include "ecad/idf/idf_load.h"
#include "ecad/live/live_link.h"
#include "shell/ecad_windows.h"
#include "shell/load_state.h"
#include "shell/settings.h"

int AltiumFileSlot(bool fileLoad0, bool fileLoad1) {
  if (fileLoad0) return 0;
  return fileLoad1 ? 1 : 0;
}

bool ReadSourceBoard(int nFile, StatusSink* panel) {
  const QString& kind = Settings().SourceKind;
  const LoadState& load = Load();
  if (kind == u"3" && !EcadWin().PcadWindowTitle.isEmpty()) {
    ReadPCData(panel);
  } else if (kind == u"2" && !EcadWin().ExpeditionWindowTitle.isEmpty()) {
    ReadEPData(panel);
  } else if (kind == u"1" && (nFile == 0 || nFile == 1) && !load.AdFileNames[nFile].isEmpty()) {
    ReadADData(nFile, panel);
  } else if (kind == u"4" && !load.IdfFiles[0].isEmpty()) {
    ReadIdfData(panel);
  } else if (kind == u"5" && !load.IdfFiles[0].isEmpty()) {
    // The CAM source has no reader yet: the load goes on with the empty model.
  } else {
    return false;
  }
  return true;
}
