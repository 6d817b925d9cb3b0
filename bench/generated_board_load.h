#pragma once
// A generated Altium board written into the folder and read into the board model, the start of
// every MCAD link benchmark. False when the board file could not be written.

#include <QString>

#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"

inline bool LoadGeneratedAltiumBoard(const QString& folder, const AltiumBoardParams& params) {
  const QString path = WriteBenchBoard(folder, params);
  if (path.isEmpty()) return false;
  PrepareAltiumLoad(path);
  ReadADData(0, nullptr);
  return true;
}
