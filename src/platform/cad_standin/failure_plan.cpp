#include "platform/cad_standin/failure_plan.h"

void FailurePlan::FailAt(const QString& operation, int nthCall, PlannedFailure how) {
  atCall_[operation].insert(nthCall, how);
}

void FailurePlan::FailAlways(const QString& operation, PlannedFailure how) {
  always_.insert(operation, how);
}

bool FailurePlan::Fails(const QString& operation) {
  const int n = ++calls_[operation];
  PlannedFailure how;
  if (always_.contains(operation)) {
    how = always_.value(operation);
  } else {
    const auto planned = atCall_.constFind(operation);
    if (planned == atCall_.cend() || !planned->contains(n)) return false;
    how = planned->value(n);
  }
  if (how == PlannedFailure::AutomationError) throw AutomationError();
  return true;
}

void FailurePlan::Clear() {
  calls_.clear();
  atCall_.clear();
  always_.clear();
}
