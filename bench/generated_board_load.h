#pragma once
// A generated Altium board written into the folder and read into the board model, the start of
// every MCAD link benchmark. Gives the board file's path, or "" when it could not be written.

#include <QString>

#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"

inline QString LoadGeneratedAltiumBoard(const QString& folder, const AltiumBoardParams& params) {
  const QString path = WriteBenchBoard(folder, params);
  if (path.isEmpty()) return path;
  PrepareAltiumLoad(path);
  ReadADData(0, nullptr);
  return path;
}
