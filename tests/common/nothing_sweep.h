#pragma once
// Every call of a run given as nothing in turn: the run is made once to learn the operations it
// calls on a stand-in automation server, then once more for each of them with the next call of
// that operation giving nothing (no object, False), each from a run not stopped. `prepare` sets
// the scene before each run, with no call failing; `act` is the run; a link that uses what a call
// did not give ends the test program. After each run `after` checks what it left.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/cad_standin/failure_plan.h"
#include "shell/app_state.h"

template <class Server, class Prepare, class Act, class After>
QStringList SweepCallsGivingNothing(Server& server, Prepare prepare, Act act, After after) {
  prepare();
  server.journal.Clear();
  App().bStopProcess = false;
  act();
  QStringList operations;
  QSet<QString> seen;
  for (const auto& call : server.journal.calls)
    if (!seen.contains(call.name)) {
      seen.insert(call.name);
      operations << call.name;
    }
  for (const QString& operation : operations) {
    SCOPED_TRACE(operation.toStdString());
    server.failures.Clear();
    prepare();
    server.failures.FailAt(operation, server.failures.Calls(operation) + 1,
                           PlannedFailure::Nothing);
    App().bStopProcess = false;
    act();
    server.failures.Clear();
    after(operation);
  }
  return operations;
}
