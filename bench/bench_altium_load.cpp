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
#include "load_floor.h"
#include "ecad/altium/ad_reader.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "shell/sinks.h"

namespace {

// Peak resident memory of the process in MB (VmHWM), after an optional reset of the mark.
double PeakMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

double CurrentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

// Processor time of the process, s: on a machine shared with other work it moves less than the
// wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear);
}

// Notes when the reader's progress text moves to another phase.
class PhaseClock : public StatusSink {
 public:
  explicit PhaseClock(QElapsedTimer& t) : timer_(t) {}
  void SetText(const QString& text) override {
    text_ = text;
    QString phase = text.section(QStringLiteral("..."), 0, 0);
    if (phase.isEmpty() || phase == current_) return;
    Close();
    current_ = phase;
    start_ = timer_.nsecsElapsed();
  }
  QString Text() const override { return text_; }
  void Close() {
    if (!current_.isEmpty()) phases_.push_back({current_, (timer_.nsecsElapsed() - start_) / 1e9});
    current_.clear();
  }
  std::vector<std::pair<QString, double>> phases_;

 private:
  QElapsedTimer& timer_;
  QString text_, current_;
  qint64 start_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;

  PrepareAltiumLoad(path);

  const double before = CurrentMB();
  const bool peakReset = ResetPeak();
  QElapsedTimer timer;
  PhaseClock clock(timer);
  const double cpu0 = CpuSeconds();
  timer.start();
  ReadADData(0, &clock);
  const double seconds = timer.nsecsElapsed() / 1e9;
  const double cpu = CpuSeconds() - cpu0;
  clock.Close();
  const double peak = PeakMB();

  for (const auto& [phase, s] : clock.phases_)
    std::printf("  %-40s %7.3f s\n", phase.toUtf8().constData(), s);
  const BoardModel& B = Board();
  std::printf(
      "model: %zu+%zu components, %zu+%zu pads, %zu+%zu via pads, %zu+%zu conductors, "
      "%zu+%zu silkscreen, %zu+%zu pours, %zu pin holes, %zu via holes, %zu outline "
      "entities\n",
      B.CompsTop.size(), B.CompsBot.size(), B.CPadsTop.size(), B.CPadsBot.size(), B.VPadsTop.size(),
      B.VPadsBot.size(), B.WiresTop.size(), B.WiresBot.size(), B.SilkTop.size(), B.SilkBot.size(),
      B.PoursTop.size(), B.PoursBot.size(), B.PinHoles.size(), B.ViaHoles.size(),
      B.BoardLAC.size());
  std::printf(
      "load: %.3f s (%.3f s of processor time); peak memory %.0f MB (%s), %.0f MB before "
      "the load\n",
      seconds, cpu, peak, peakReset ? "during the load" : "whole process", before);
  // After the load, so that its own peak is not counted in the load's.
  PrintLoadFloor(MeasureLoadFloor({path}, u'|'), seconds);
  return 0;
}
