// The whole load of a large Altium board: ReadADData with every element layer, the post-load
// pipeline included. Prints the time of each phase (taken from the reader's progress texts), the
// total and the peak memory of the load, and two floors beside it: the bytes of the file read and
// split into lines and fields, and the same with every line decoded to text first. Figures only;
// nothing fails on time.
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

#include "aims.h"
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

namespace {

// The floor of the load in bytes: the file read and split into lines (CR, LF or CR LF) and each
// line into fields at "|", as the text floor does it, but on the bytes as they are: nothing is
// decoded. The best of `runs` reads counts; `cpu` receives its processor time.
LoadFloor MeasureByteFloor(const QString& path, double& cpu, int runs = 3) {
  LoadFloor best;
  for (int r = 0; r < runs; ++r) {
    LoadFloor f;
    QElapsedTimer t;
    const double cpu0 = CpuSeconds();
    t.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return best;
    const QByteArray bytes = file.readAll();
    f.bytes = bytes.size();
    const char* s = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
      qsizetype end = i;
      while (end < n && s[end] != '\r' && s[end] != '\n') ++end;
      ++f.lines;
      for (QLatin1StringView field :
           QLatin1StringView(s + i, end - i).tokenize(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        (void)field;
        ++f.fields;
      }
      i = end;
      if (i < n && s[i] == '\r') ++i;
      if (i < n && s[i] == '\n') ++i;
    }
    f.seconds = t.nsecsElapsed() / 1e9;
    const double used = CpuSeconds() - cpu0;
    if (r == 0 || f.seconds < best.seconds) best = f;
    if (r == 0 || used < cpu) cpu = used;
  }
  return best;
}

}  // namespace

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
  double bytesCpu = 0;
  const LoadFloor bytes = MeasureByteFloor(path, bytesCpu);
  std::printf(
      "byte floor: %.3f s, %.3f s of processor time (%.1f MB, %lld lines, %lld fields); load / "
      "byte floor %.1f, in processor time %.1f\n",
      bytes.seconds, bytesCpu, bytes.bytes / 1e6, static_cast<long long>(bytes.lines),
      static_cast<long long>(bytes.fields), bytes.seconds > 0 ? f.seconds / bytes.seconds : 0.0,
      bytesCpu > 0 ? f.cpu / bytesCpu : 0.0);
  PrintLoadFloor(MeasureLoadFloor({path}, u'|'), f.seconds);
  const double fileMB = bytes.bytes / 1048576.0;
  PrintAim("Altium load, generated board, load / byte floor", f.seconds / bytes.seconds, "x", 3);
  // On a shared machine the wall times of both wait for the processor; their processor times
  // do not.
  PrintAim("Altium load, generated board, load / byte floor, processor time", f.cpu / bytesCpu, "x",
           3);
  PrintAim("Altium load, generated board, peak memory / file size", f.peak / fileMB, "x", 3);
  return 0;
}
