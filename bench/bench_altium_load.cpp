// The whole load of a large Altium board: ReadADData with every element layer, the post-load
// pipeline included. Prints the time of each phase (taken from the reader's progress texts), the
// total and the peak memory of the load. Figures only; nothing fails on time.
//   bench_altium_load [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "load_floor.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

using namespace load_measures;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;

  PrepareAltiumLoad(path);

  const LoadFigures f = MeasureLoad([](StatusSink* clock) { ReadADData(0, clock); });
  for (const auto& [phase, s] : f.phases)
    std::printf("  %-40s %7.3f s\n", phase.toUtf8().constData(), s);
  PrintModelCounts();
  std::printf(
      "load: %.3f s (%.3f s of processor time); peak memory %.0f MB (%s), %.0f MB before "
      "the load\n",
      f.seconds, f.cpu, f.peak, f.peakReset ? "during the load" : "whole process", f.before);
  // After the load, so that its own peak is not counted in the load's.
  PrintLoadFloor(MeasureLoadFloor({path}, u'|'), f.seconds);
  return 0;
}
