// The whole load of a large Altium board: ReadADData with every element layer, the post-load
// pipeline included. Prints the time of each phase (taken from the reader's progress texts), the
// total and the peak memory of the load, and two floors beside it: the bytes of the file read and
// split into lines and fields, and the same with every line decoded to text first. The load runs
// in a process of its own (this program started again), as a user's first load does, three times
// in turns with the byte floor; each keeps its best time. Figures only; nothing fails on time.
//   bench_altium_load [components pads vias tracks regions verticesPerRegion]
//   bench_altium_load --one <board>     one load of the given board, its figures as lines

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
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

// One load of the board in this process, its figures as lines for the process that started it:
// "phase <s> <name>" for each phase, the model's counts, and "load <s> <processor s> <peak MB>
// <MB before> <1 when the peak is the load's own>".
int RunOne(const QString& path) {
  PrepareAltiumLoad(path);
  const LoadFigures f = MeasureLoad([](StatusSink* clock) { ReadADData(0, clock); });
  for (const auto& [phase, s] : f.phases)
    std::printf("phase %.6f %s\n", s, phase.toUtf8().constData());
  PrintModelCounts();
  std::printf("load %.6f %.6f %.3f %.3f %d\n", f.seconds, f.cpu, f.peak, f.before,
              f.peakReset ? 1 : 0);
  return 0;
}

struct OneLoad {
  LoadFigures figures;
  QByteArray model;  // the model's counts as the load printed them
};

// One load of the board in a process of its own; no time when the process printed none.
OneLoad RunProcess(const QString& path) {
  OneLoad one;
  for (const QByteArray& line : OutputOfThisProgram({QStringLiteral("--one"), path})) {
    if (line.startsWith("phase ")) {
      const qsizetype name = line.indexOf(' ', 6);
      if (name < 0) continue;
      one.figures.phases.emplace_back(QString::fromUtf8(line.mid(name + 1)),
                                      line.mid(6, name - 6).toDouble());
    } else if (line.startsWith("model: ")) {
      one.model = line;
    } else if (line.startsWith("load ")) {
      const QList<QByteArray> f = line.split(' ');
      if (f.size() < 6) continue;
      one.figures.seconds = f[1].toDouble();
      one.figures.cpu = f[2].toDouble();
      one.figures.peak = f[3].toDouble();
      one.figures.before = f[4].toDouble();
      one.figures.peakReset = f[5] == "1";
    }
  }
  return one;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc >= 3 && QByteArray(argv[1]) == "--one") return RunOne(QString::fromLocal8Bit(argv[2]));
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;

  // The load and the byte floor take turns, so that a slow spell of the shared machine does not
  // fall on one of them alone; the best time of each counts, and of the load the phases of its
  // best run, its least processor time and its highest peak.
  constexpr int kRounds = 3;
  OneLoad best;
  LoadFigures f;
  LoadFloor bytes;
  double bytesCpu = 0;
  for (int round = 0; round < kRounds; ++round) {
    OneLoad one = RunProcess(path);
    if (one.figures.seconds <= 0) {
      std::fprintf(stderr, "the load in a process of its own printed no figures\n");
      return 1;
    }
    if (round == 0 || one.figures.seconds < best.figures.seconds) best = one;
    f.cpu = round == 0 ? one.figures.cpu : std::min(f.cpu, one.figures.cpu);
    f.peak = std::max(f.peak, one.figures.peak);
    double cpu = 0;
    const LoadFloor b = MeasureByteFloor(path, cpu, 1);
    if (round == 0 || b.seconds < bytes.seconds) bytes = b;
    if (round == 0 || cpu < bytesCpu) bytesCpu = cpu;
  }
  f.seconds = best.figures.seconds;
  f.before = best.figures.before;
  f.peakReset = best.figures.peakReset;
  for (const auto& [phase, s] : best.figures.phases)
    std::printf("  %-40s %7.3f s\n", phase.toUtf8().constData(), s);
  std::printf("%s\n", best.model.constData());
  std::printf(
      "load: %.3f s (%.3f s of processor time); peak memory %.0f MB (%s), %.0f MB before "
      "the load; the best of %d, each in a process of its own\n",
      f.seconds, f.cpu, f.peak, f.peakReset ? "during the load" : "whole process", f.before,
      kRounds);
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
