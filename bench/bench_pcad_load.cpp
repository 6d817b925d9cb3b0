// The whole read of a large design from the stand-in P-CAD PCB: ReadPCData with every element
// layer, the post-load steps included (outline chaining, cut-outs, components without geometry,
// final sorting; no load report file). The stand-in's opening of the design file is timed apart:
// it stands for P-CAD having the design open already. Prints the time of each phase (from the
// reader's progress texts), the total, the DBX calls answered and the peak memory of the read.
// Figures only; nothing fails on time.
//   bench_pcad_load [components pads vias tracks regions verticesPerRegion]

#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>
#include <vector>

#include "ecad/live/work_with_pc.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "pcad_design_generator.h"
#include "pcad_design_load.h"
#include "platform/cad_standin/pcad_standin.h"

using namespace load_measures;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  QString path;
  const double written = Seconds([&] { path = WritePcadBenchDesign(dir.path(), params); });
  if (path.isEmpty()) return 1;
  std::printf("design written in %.3f s\n", written);

  std::shared_ptr<StandinPcad> pcad;
  const double opened = Seconds([&] { pcad = StandinPcad::Start(2006, path, dir.path()); });
  std::printf("stand-in P-CAD opened the design in %.3f s\n", opened);

  PreparePcadRead(*pcad);
  WorkWithPC link;
  if (!link.InstalDBXDLL()) return 1;
  pcad->journal.clear();
  // What writing and parsing the design file freed goes back to the system, so that the memory
  // before the read is what the stand-in keeps of the open design.
  malloc_trim(0);

  const LoadFigures f = MeasureLoad([&link](StatusSink* clock) { link.ReadPCData(clock); });

  // The list of designators names each designator in its progress text: one phase for all.
  std::vector<std::pair<QString, double>> phases;
  for (auto [phase, s] : f.phases) {
    const QString list = QStringLiteral("Формирование массива БПО");
    if (phase.startsWith(list)) phase = list;
    if (!phases.empty() && phases.back().first == phase)
      phases.back().second += s;
    else
      phases.push_back({phase, s});
  }
  for (const auto& [phase, s] : phases)
    std::printf("  %-40s %7.3f s\n", phase.toUtf8().constData(), s);
  PrintModelCounts();
  std::printf(
      "read: %.3f s (%.3f s of processor time), %lld DBX calls; peak memory %.0f MB (%s), "
      "%.0f MB before the read\n",
      f.seconds, f.cpu, static_cast<long long>(pcad->journal.size()), f.peak,
      f.peakReset ? "during the read" : "whole process", f.before);
  StandinPcad::StopAll();
  return 0;
}
