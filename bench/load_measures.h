#pragma once
// What the load benchmarks measure besides the wall time: the process's memory, its processor
// time, and the time of each phase of a load, told apart by the reader's progress texts.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "model/board_model.h"
#include "shell/sinks.h"

namespace load_measures {

// Peak resident memory of the process in MB (VmHWM), after an optional reset of the mark.
inline double PeakMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

inline double CurrentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

// Processor time of the process, s: on a machine shared with other work it moves less than the
// wall time.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

inline bool ResetPeak() {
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

// The figures of one load: wall and processor time, memory before it and its peak, and its
// phases.
struct LoadFigures {
  double seconds = 0, cpu = 0, before = 0, peak = 0;
  bool peakReset = false;  // the peak is the load's own, not the whole process's
  std::vector<std::pair<QString, double>> phases;
};

// Runs the load with a status sink that clocks its phases.
template <typename F>
LoadFigures MeasureLoad(F&& load) {
  LoadFigures f;
  f.before = CurrentMB();
  f.peakReset = ResetPeak();
  QElapsedTimer timer;
  PhaseClock clock(timer);
  const double cpu0 = CpuSeconds();
  timer.start();
  load(static_cast<StatusSink*>(&clock));
  f.seconds = timer.nsecsElapsed() / 1e9;
  f.cpu = CpuSeconds() - cpu0;
  clock.Close();
  f.peak = PeakMB();
  f.phases = std::move(clock.phases_);
  return f;
}

// The lines this benchmark prints when started again with `args`, in a process of its own: a
// load timed from the start of a fresh process, as a user's first load is.
inline QList<QByteArray> OutputOfThisProgram(const QStringList& args) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), args);
  p.waitForFinished(-1);
  return p.readAllStandardOutput().split('\n');
}

// One line of what the load put into the model.
inline void PrintModelCounts() {
  const BoardModel& B = Board();
  std::printf(
      "model: %zu+%zu components, %zu+%zu pads, %zu+%zu via pads, %zu+%zu conductors, "
      "%zu+%zu silkscreen, %zu+%zu pours, %zu pin holes, %zu via holes, %zu outline "
      "entities\n",
      B.CompsTop.size(), B.CompsBot.size(), B.CPadsTop.size(), B.CPadsBot.size(), B.VPadsTop.size(),
      B.VPadsBot.size(), B.WiresTop.size(), B.WiresBot.size(), B.SilkTop.size(), B.SilkBot.size(),
      B.PoursTop.size(), B.PoursBot.size(), B.PinHoles.size(), B.ViaHoles.size(),
      B.BoardLAC.size());
}

}  // namespace load_measures
