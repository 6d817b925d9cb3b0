#pragma once
// Failures on demand for the stand-in automation servers: a test names an operation and the call
// (counted from 1 for each operation) at which it fails, and how: the call gives nothing (no
// object, False, a failed status) or raises "Automation error" as a refused automation call does.

#include <QHash>
#include <QString>

#include "platform/automation_error.h"

enum class PlannedFailure {
  Nothing,          // the call gives its empty result
  AutomationError,  // the call raises AutomationError
};

class FailurePlan {
 public:
  // The n-th call of the operation (1 = the next first call; counted over the whole plan's life)
  // fails. Calls already made count: plan before the calls you mean.
  void FailAt(const QString& operation, int nthCall, PlannedFailure how);
  // Every call of the operation from now on fails.
  void FailAlways(const QString& operation, PlannedFailure how);
  // Counts a call of the operation. Returns true when the call must give nothing; throws
  // AutomationError when it must raise.
  bool Fails(const QString& operation);
  // Calls of the operation counted so far.
  int Calls(const QString& operation) const { return calls_.value(operation); }
  void Clear();

 private:
  QHash<QString, int> calls_;
  QHash<QString, QHash<int, PlannedFailure>> atCall_;
  QHash<QString, PlannedFailure> always_;
};
