#pragma once
// A long operation of a running MCAD program (a document of many records laid out for its file,
// the profiles of a sketch of many curves) asks the running job now and then whether to go on.
// The program's window events run meanwhile, as they run while a call into the MCAD program
// waits, so the job's stop button is answered; once the job is stopped, the operation ends there,
// undone, as the MCAD program's own cancel ends it. An operation of little work never asks.

#include <QtGlobal>
#include <functional>
#include <utility>

class OperationPoll {
 public:
  // The job's question (LinkServices::busyPoll): true when the job was stopped. Empty: the
  // operation runs to its end.
  explicit OperationPoll(std::function<bool()> stopped) : stopped_(std::move(stopped)) {}

  // Counts the work done since the last call (records, curves, comparisons); true once the job
  // was stopped, and from then on.
  bool Stopped(qsizetype work = 1) {
    if (stopped) return true;
    if (!stopped_) return false;
    work_ += work;
    if (work_ < kWorkPerQuestion) return false;
    work_ = 0;
    stopped = stopped_();
    return stopped;
  }

  // The work between two questions: well under a millisecond of a stand-in's work, so that the
  // job's own poll (which lets events run only now and then) is asked often enough.
  static constexpr qsizetype kWorkPerQuestion = 4096;
  bool stopped = false;

 private:
  std::function<bool()> stopped_;
  qsizetype work_ = 0;
};
