// Load of a generated IDF pair with 20,000 placements and 50,000 drilled holes, then its export:
// wall time of each step and the growth of the peak resident memory. Prints figures; never fails
// on time.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_writer.h"
#include "idf_board_generator.h"
#include "load_floor.h"
#include "model/board_model.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

// Processor time of the process, ms: on a machine shared with other work it moves less than the
// wall time.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int placements = 20000, holes = 50000;
  QTemporaryDir dir;
  QElapsedTimer t;
  t.start();
  const IdfGeneratedPair pair = GenerateIdfPair(dir.path(), placements, holes);
  std::printf("generated %d placements, %d holes, %d packages in %lld ms (%lld + %lld bytes)\n",
              placements, holes, pair.packages, static_cast<long long>(t.elapsed()),
              static_cast<long long>(QFile(pair.boardPath).size()),
              static_cast<long long>(QFile(pair.libraryPath).size()));

  FillingArrays();
  Load().ElemLoaded.fill(true);
  Load().SourceIDF = true;
  Load().IdfFiles = {"generated.emn", pair.boardPath, "generated.emp", pair.libraryPath};
  const long before = PeakRssKb();
  t.restart();
  double cpu = CpuMs();
  ReadIdfData(nullptr);
  const qint64 loadMs = t.elapsed();
  const double loadCpuMs = CpuMs() - cpu;
  const long after = PeakRssKb();
  const BoardModel& b = Board();
  std::printf(
      "ReadIdfData: %lld ms (%.0f ms of processor time), peak memory +%ld KiB (%ld KiB total); "
      "%zu top + %zu bottom components, %zu pin + %zu via + %zu mounting hole rows\n",
      static_cast<long long>(loadMs), loadCpuMs, after - before, after, b.CompsTop.size(),
      b.CompsBot.size(), b.PinHoles.size(), b.ViaHoles.size(), b.MountHoles.size());
  PrintLoadFloor(MeasureLoadFloor({pair.boardPath, pair.libraryPath}, u' '), loadMs / 1e3);

  Board().PinHolesChecked = b.PinHoles;
  Board().ViaHolesChecked = b.ViaHoles;
  Board().MountHolesChecked = b.MountHoles;
  Load().EcadFilePath = pair.boardPath;
  t.restart();
  cpu = CpuMs();
  ExportIdf(1);
  std::printf("ExportIdf: %lld ms (%.0f ms of processor time), peak memory %ld KiB\n",
              static_cast<long long>(t.elapsed()), CpuMs() - cpu, PeakRssKb());
  return 0;
}
