#pragma once
// Every call of a run given as nothing in turn: the run is made once to learn the operations it
// calls on a stand-in automation server, then, for each of them, once with the next call of that
// operation giving nothing (no object, False) and once with every call of it giving nothing (a
// refusal that a retry does not mend), each from a run not stopped. `prepare` sets the scene
// before each run, with no call failing; `act` is the run; a link that uses what a call did not
// give ends the test program. After each run `after` checks what it left.
//
// With `work` given, a run must not lose work in silence: `work` names what the run made (one
// text per thing: an occurrence, a note, a feature...), and a run that made fewer of one kind
// than the run with no call failing must have shown the user a message other than the job's
// closing "Готово!", or have ended on the stop flag (the job then says it was stopped). An
// operation called once in the run is not given as nothing a second time. `silent` lists the
// operations whose loss the program leaves unsaid on purpose (a call whose failure the run passes
// over by design), each with its reason beside it in the test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/test_support.h"
#include "platform/cad_standin/failure_plan.h"
#include "shell/app_state.h"

struct NothingSweep {
  std::function<void()> prepare;
  std::function<void()> act;
  std::function<void(const QString& operation)> after = [](const QString&) {};
  std::function<QStringList()> work;
  QSet<QString> silent;
};

namespace nothing_sweep {

// The texts that `more` holds more often than `fewer`, each with how many more.
inline QStringList Beyond(const QStringList& more, const QStringList& fewer) {
  QHash<QString, int> count;
  for (const QString& w : more) ++count[w];
  for (const QString& w : fewer) --count[w];
  QStringList beyond;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > 0) beyond << it.key() + QStringLiteral(" x") + QString::number(it.value());
  beyond.sort();
  return beyond;
}

// Messages shown from index `from` on, the job's closing message left out.
inline QStringList Shown(qsizetype from) {
  QStringList shown;
  const QStringList all = ShownMessages();
  for (qsizetype i = from; i < all.size(); ++i)
    if (!all[i].startsWith(QStringLiteral("\r\nГотово!"))) shown << all[i];
  return shown;
}

}  // namespace nothing_sweep

// A base folder for the files of a sweep's runs: a sweep saves the same documents a hundred times
// and every save syncs its file to disk, so it works in memory where the system offers a folder
// there, and in the temporary folder elsewhere.
inline QString SweepFilesBase() {
  const QFileInfo memory(QStringLiteral("/dev/shm"));
  return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

template <class Server>
QStringList SweepCallsGivingNothing(Server& server, const NothingSweep& sweep) {
  sweep.prepare();
  server.journal.Clear();
  App().bStopProcess = false;
  const qsizetype shownFirst = ShownMessages().size();
  sweep.act();
  const QStringList made = sweep.work ? sweep.work() : QStringList();
  // What the run tells with no call failing (a list of models without drawings, say) tells
  // nothing of a loss.
  const QStringList shownAlways = nothing_sweep::Shown(shownFirst);
  QStringList operations;
  QHash<QString, int> calls;
  for (const auto& call : server.journal.calls)
    if (calls[call.name]++ == 0) operations << call.name;
  for (const QString& operation : operations) {
    for (const bool every : {false, true}) {
      // An operation called once gives nothing for good when its next call does.
      if (every && calls.value(operation) < 2) continue;
      SCOPED_TRACE((operation + (every ? " (every call)" : " (next call)")).toStdString());
      server.failures.Clear();
      sweep.prepare();
      if (every)
        server.failures.FailAlways(operation, PlannedFailure::Nothing);
      else
        server.failures.FailAt(operation, server.failures.Calls(operation) + 1,
                               PlannedFailure::Nothing);
      const qsizetype shownBefore = ShownMessages().size();
      App().bStopProcess = false;
      sweep.act();
      // A run that ends on the stop flag is told by the job, which says it was stopped.
      const bool stopped = App().bStopProcess;
      server.failures.Clear();
      sweep.after(operation);
      if (!sweep.work || sweep.silent.contains(operation)) continue;
      const QStringList lost = nothing_sweep::Beyond(made, sweep.work());
      const QStringList told =
          nothing_sweep::Beyond(nothing_sweep::Shown(shownBefore), shownAlways);
      EXPECT_TRUE(lost.isEmpty() || !told.isEmpty() || stopped)
          << "lost in silence: " << lost.join(", ").toStdString();
    }
  }
  return operations;
}
