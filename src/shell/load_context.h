#pragma once
// What a load reports to and listens to while it runs. Every load step is handed one: the
// readers, the model's builders and the post-load steps reach a window only through it, so a
// board can be read with no window at all, or two boards side by side.

#include <QDateTime>
#include <QString>
#include <functional>

class IEventPump;
class StatusSink;
class BoardStatisticsSink;

// How a load writes its report beside the design file (model/load_report.h). The program's load
// takes these from its settings (CreateLogFile), its clock and its version; a load given none
// writes no report file and still shows its findings.
struct LoadReportOptions {
  bool createLogFile = false;
  std::function<QDateTime()> now;  // the stamp's moment, read only when a file is written
  QString version;                 // for the file's header
};

struct LoadContext {
  // Progress texts; none: nothing is shown.
  StatusSink* status = nullptr;
  // Statistics rows of a window that follows the load; none: no window follows it.
  BoardStatisticsSink* statistics = nullptr;
  // Runs pending window events between steps; none: no window events run during the load.
  IEventPump* events = nullptr;
  // Whether the user asked to stop; none: the load is never stopped.
  std::function<bool()> stopPoll;
  // The design file the load report goes beside, and its name as the report's header gives it.
  QString designPath;
  QString designName;
  // How the load report is written.
  LoadReportOptions report;

  // The load is followed by a window's statistics (what the main window calls its main load).
  bool HasStatistics() const { return statistics != nullptr; }
  // Writes the row's value and lets window events run; nothing without statistics.
  void ShowStatistic(const QString& rowKey, const QString& value) const;
  // The same for a count, which is put into words only when a window follows the load. The
  // builders call it for every item: the row takes every count, and window events run after the
  // first and then after every kCountsPerPump-th. Run after every count, they took a board of
  // tens of thousands of pads and holes more time than its items did; this often the count is
  // still seen to move and a stop answers within milliseconds.
  void ShowCount(const QString& rowKey, int count) const;
  static constexpr int kCountsPerPump = 64;
  void PumpEvents() const;
  bool StopRequested() const { return stopPoll && stopPoll(); }

 private:
  // Counts shown since window events last ran after one (each copy of the context keeps its own).
  mutable int countsUnpumped_ = 0;
};

// Where the program's own loads into Board() report beyond their status panel: the main window
// puts its statistics list here while its load runs and takes it away after.
struct ProgramLoadState {
  BoardStatisticsSink* statistics = nullptr;
  void reset() { *this = ProgramLoadState(); }
};
ProgramLoadState& ProgramLoad();

// The report options of the program's loads: the setting CreateLogFile, the platform's clock and
// the program's version.
LoadReportOptions ProgramLoadReportOptions();

// The context of a load into the board the windows show: the given status panel, the statistics
// of ProgramLoad(), the platform's event pump, the program's stop poll (IsStopProcess), the design
// file of Load() and the program's report options.
LoadContext ProgramLoadContext(StatusSink* status);
