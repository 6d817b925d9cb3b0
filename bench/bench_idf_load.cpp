// Load of a generated IDF pair with 20,000 placements and 50,000 drilled holes, then its export,
// and the same load at a quarter, half and twice that board to show how it grows. Each load runs
// in a process of its own (this program started again), so that its memory is counted from the
// start of a process that has done nothing else. Prints figures; never fails on time.
//
//   bench_idf_load                      all sizes, the figures beside their aims
//   bench_idf_load --one <board> <library> [--export]
//                                       one load (and export) of the given pair, one line each
//   bench_idf_load --generate <folder> <scale>
//                                       writes the pair at that scale of the board into the
//                                       folder, for timing --one from outside

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "aims.h"
#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_writer.h"
#include "idf_board_generator.h"
#include "load_floor.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

using namespace load_measures;

namespace {

// One load of the pair in this process: "load <s> <cpu s> <MiB above the start> <components>
// <hole rows>", and with the export "export <s> <cpu s> <peak MiB above the board> <MiB written>".
int RunOne(const QString& board, const QString& library, bool exportToo) {
  const double start = CurrentMB();
  FillingArrays();
  Load().ElemLoaded.fill(true);
  Load().SourceIDF = true;
  Load().IdfFiles = {"generated.emn", board, "generated.emp", library};
  QElapsedTimer t;
  double cpu = CpuSeconds();
  t.start();
  ReadIdfData(nullptr);
  const double loadSeconds = t.nsecsElapsed() / 1e9;
  const double loadCpu = CpuSeconds() - cpu;
  const BoardModel& b = Board();
  std::printf("load %.4f %.4f %.1f %zu %zu\n", loadSeconds, loadCpu, PeakMB() - start,
              b.CompsTop.size() + b.CompsBot.size(),
              b.PinHoles.size() + b.ViaHoles.size() + b.MountHoles.size());
  if (!exportToo) return 0;

  Board().PinHolesChecked = b.PinHoles;
  Board().ViaHolesChecked = b.ViaHoles;
  Board().MountHolesChecked = b.MountHoles;
  // Written beside the pair under the names of extension row 1, so that the pair read is not
  // the pair written.
  Load().EcadFilePath = board;
  const double before = CurrentMB();
  ResetPeak();
  cpu = CpuSeconds();
  t.restart();
  ExportIdf(1);
  const double exportSeconds = t.nsecsElapsed() / 1e9;
  const double exportCpu = CpuSeconds() - cpu;
  const double peak = PeakMB() - before;
  // The export names its files after the design in capitals: whatever it wrote beside the pair.
  const QFileInfo source(board);
  double written = 0;
  for (const QFileInfo& f : source.dir().entryInfoList(QDir::Files))
    if (f.fileName() != source.fileName() && f.fileName() != QFileInfo(library).fileName())
      written += f.size() / 1048576.0;
  std::printf("export %.4f %.4f %.1f %.2f\n", exportSeconds, exportCpu, peak, written);
  return 0;
}

struct Run {
  double seconds = 0, cpu = 0, mib = 0;
  double exportSeconds = 0, exportCpu = 0, exportPeak = 0, written = 0;
};

// One load (and export) of the pair in a process of its own.
Run RunProcess(const QString& board, const QString& library, bool exportToo) {
  QStringList args{"--one", board, library};
  if (exportToo) args << "--export";
  Run one;
  for (const QByteArray& line : OutputOfThisProgram(args)) {
    const QList<QByteArray> f = line.split(' ');
    if (f.value(0) == "load" && f.size() >= 4) {
      one.seconds = f[1].toDouble();
      one.cpu = f[2].toDouble();
      one.mib = f[3].toDouble();
    } else if (f.value(0) == "export" && f.size() >= 5) {
      one.exportSeconds = f[1].toDouble();
      one.exportCpu = f[2].toDouble();
      one.exportPeak = f[3].toDouble();
      one.written = f[4].toDouble();
    }
  }
  return one;
}

// The best time of the runs so far, the memory of the first (it is the same each time).
void KeepBest(Run& best, const Run& one, bool first) {
  if (first) {
    best = one;
    return;
  }
  best.seconds = std::min(best.seconds, one.seconds);
  best.cpu = std::min(best.cpu, one.cpu);
  best.exportSeconds = std::min(best.exportSeconds, one.exportSeconds);
  best.exportCpu = std::min(best.exportCpu, one.exportCpu);
  best.exportPeak = std::max(best.exportPeak, one.exportPeak);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 4 && args[1] == "--one")
    return RunOne(args[2], args[3], args.contains("--export"));
  const int placements = 20000, holes = 50000;
  if (args.size() >= 4 && args[1] == "--generate") {
    const double scale = args[3].toDouble();
    const IdfGeneratedPair pair = GenerateIdfPair(args[2], static_cast<int>(placements * scale),
                                                  static_cast<int>(holes * scale));
    std::printf("%s %s\n", qPrintable(pair.boardPath), qPrintable(pair.libraryPath));
    return 0;
  }

  struct Size {
    const char* name;
    double scale;
  };
  const Size sizes[] = {{"1/4", 0.25}, {"1/2", 0.5}, {"1", 1}, {"2", 2}};
  // The sizes take turns, round after round, so that a slow spell of the shared machine falls on
  // all of them alike instead of on the one being timed then; each keeps its best round.
  constexpr int kRounds = 5;
  std::vector<std::unique_ptr<QTemporaryDir>> dirs;
  std::vector<IdfGeneratedPair> pairs;
  for (const Size& s : sizes) {
    dirs.push_back(std::make_unique<QTemporaryDir>());
    pairs.push_back(GenerateIdfPair(dirs.back()->path(), static_cast<int>(placements * s.scale),
                                    static_cast<int>(holes * s.scale)));
  }
  std::vector<Run> runs(std::size(sizes));
  for (int round = 0; round < kRounds; ++round)
    for (size_t k = 0; k < std::size(sizes); ++k)
      KeepBest(runs[k], RunProcess(pairs[k].boardPath, pairs[k].libraryPath, sizes[k].scale == 1),
               round == 0);
  for (size_t k = 0; k < std::size(sizes); ++k) {
    const Size& s = sizes[k];
    const IdfGeneratedPair& pair = pairs[k];
    const Run& r = runs[k];
    std::printf(
        "%-3s board: %6d placements, %6d holes (%.1f MB): load %.3f s (%.3f s processor), "
        "memory +%.1f MiB above the process's start\n",
        s.name, static_cast<int>(placements * s.scale), static_cast<int>(holes * s.scale),
        (QFile(pair.boardPath).size() + QFile(pair.libraryPath).size()) / 1e6, r.seconds, r.cpu,
        r.mib);
    if (s.scale != 1) continue;
    PrintLoadFloor(MeasureLoadFloor({pair.boardPath, pair.libraryPath}, u' '), r.seconds);
    std::printf(
        "    export: %.3f s (%.3f s processor), peak +%.1f MiB above the loaded board for "
        "%.1f MiB written (%.2f x)\n",
        r.exportSeconds, r.exportCpu, r.exportPeak, r.written,
        r.written > 0 ? r.exportPeak / r.written : 0.0);
  }
  double worst = 0;
  for (size_t k = 1; k < runs.size(); ++k)
    if (runs[k - 1].seconds > 0) worst = std::max(worst, runs[k].seconds / runs[k - 1].seconds);
  const Run& whole = runs[2];
  PrintAim("IDF load, 20,000 placements / 50,000 holes, s", whole.seconds, "s", 0.25);
  PrintAim("IDF load, memory above the process's start, MiB", whole.mib, "MiB", 60);
  PrintAim("IDF load, 1/4 board, s", runs[0].seconds, "s", 0.25 / 4);
  PrintAim("IDF load, 1/2 board, s", runs[1].seconds, "s", 0.25 / 2);
  PrintAim("IDF load, 2x board, s", runs[3].seconds, "s", 0.25 * 2);
  PrintAim("IDF load, growth per doubling from 1/4 to 2x, worst", worst, "x", 2.1);
  PrintAim("IDF export of that board, s", whole.exportSeconds, "s", 0.25);
  PrintAim("IDF export, peak memory / size written",
           whole.written > 0 ? whole.exportPeak / whole.written : 0, "x", 3);
  return 0;
}
