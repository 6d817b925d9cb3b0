#pragma once
// Every call of a run given as nothing in turn: the run is made once to learn the operations it
// calls on a stand-in automation server, then, for each of them, once with the next call of that
// operation giving nothing (no object, False) and once with every call of it giving nothing (a
// refusal that a retry does not mend), each from a run not stopped. With `failing` on, each
// operation is also made to raise an automation error, at its next call and at every call, as a
// refused automation call does. Each place the run calls an operation from is failed on its own
// too (`eachPlace`, on unless a sweep turns it off). `prepare` sets the scene before each run, with
// no call failing; `act` is the run; a link that uses what a call did not give ends the test
// program, and an error that escapes the run fails the test. After each run `after` checks what it
// left.
//
// With `work` given, a run must not lose work in silence: `work` names what the run made (one
// text per thing: an occurrence, a note, a feature...; SavedRecords counts what the saved files
// hold), and a run that made fewer of one kind than the run with no call failing must have shown
// the user a message other than the job's closing "Готово!", or have ended on the stop flag (the
// job then says it was stopped). An operation called once in the run is not given as nothing a
// second time. `silent` lists the operations whose loss the program leaves unsaid on purpose (a
// call whose failure the run passes over by design), each with its reason beside it in the test.
//
// With `jobs` on, the runs are jobs through the job window: the run with no call failing must end
// every job "Готово!", and a run that lost work or showed a message saying work was not done
// (an error report, an exclamation with OK only) must have ended a job "Завершено с ошибками." or
// "Остановлено пользователем.", never all of them "Готово!".

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "common/test_support.h"
#include "platform/cad_standin/failure_plan.h"
#include "platform/cad_standin/text_document.h"
#include "shell/app_state.h"
#include "shell/messages.h"

struct NothingSweep {
  std::function<void()> prepare;
  std::function<void()> act;
  std::function<void(const QString& operation)> after = [](const QString&) {};
  std::function<QStringList()> work;
  QSet<QString> silent;
  // Each operation also raises an automation error in turn, besides giving nothing.
  bool failing = false;
  // The runs are jobs through the job window, whose closing lines are checked.
  bool jobs = false;
  // Each place the run calls an operation from is also failed on its own: the first call of the
  // operation after each pair of operations the run calls just before it (a save after the texts
  // of a part, say, besides the first save and every save).
  bool eachPlace = true;
  // The runs the sweep made, the one with no call failing among them.
  mutable int runs = 0;
};

namespace nothing_sweep {

// The job's closing lines: what a job says last.
inline const QString kDone = QStringLiteral("\r\nГотово!");
inline const QString kEndedWithErrors = QStringLiteral("\r\nЗавершено с ошибками.");
inline const QString kStopped = QStringLiteral("\r\nОстановлено пользователем.");

inline bool IsClosing(const QString& text) {
  return text.startsWith(kDone) || text.startsWith(kEndedWithErrors) || text.startsWith(kStopped);
}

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

// Messages shown from index `from` on, the job's closing "Готово!" left out; with `jobs`, every
// closing line is left out (they name nothing).
inline QStringList Shown(qsizetype from, bool jobs = false) {
  QStringList shown;
  const QStringList all = ShownMessages();
  for (qsizetype i = from; i < all.size(); ++i)
    if (!all[i].startsWith(kDone) && !(jobs && IsClosing(all[i]))) shown << all[i];
  return shown;
}

// How the jobs whose closing lines were shown from `from` on ended.
struct Closings {
  int done = 0;
  int badly = 0;  // with errors, or stopped
};

inline Closings ClosingsFrom(qsizetype from) {
  Closings c;
  const QStringList all = ShownMessages();
  for (qsizetype i = from; i < all.size(); ++i) {
    if (all[i].startsWith(kDone)) ++c.done;
    if (all[i].startsWith(kEndedWithErrors) || all[i].startsWith(kStopped)) ++c.badly;
  }
  return c;
}

// Whether a message shown from `from` on, other than a closing line, says that work was not done,
// by the rule the job follows (the text as the caller gave it: the message routine's line breaks
// after colons taken out again).
inline bool ShowedAnError(qsizetype from) {
  const auto& shown = Doubles().messages->shown;
  for (qsizetype i = from; i < shown.size(); ++i) {
    if (IsClosing(shown[i].text)) continue;
    QString text = shown[i].text;
    text.replace(QStringLiteral(":\r\r"), QStringLiteral(":"));
    if (SaysWorkNotDone(text, shown[i].style)) return true;
  }
  return false;
}

// Runs the act; an error escaping it fails the test (a link catches what its calls raise).
inline void Act(const NothingSweep& sweep) {
  try {
    sweep.act();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "escaped the run: " << e.what();
  }
}

}  // namespace nothing_sweep

// A base folder for the files of a sweep's runs: a sweep saves the same documents a hundred times
// and every save syncs its file to disk, so it works in memory where the system offers a folder
// there, and in the temporary folder elsewhere.
inline QString SweepFilesBase() {
  const QFileInfo memory(QStringLiteral("/dev/shm"));
  return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

// What the documents saved in a folder and its subfolders (ComponentsPCB) hold, for a sweep's
// `work`: one text per record of the kinds given, "<file> <kind> <name>" (the record's "name"
// field, when it has one), from every file that is a stand-in's document. Counted on disk, a
// feature an open document holds but its saved file lost shows.
inline QStringList SavedRecords(const QString& folder, const QStringList& kinds) {
  QStringList held;
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The first line names the stand-in's format: "velmora-standin FORMAT".
    const QList<QByteArray> head = file.readLine(256).trimmed().split(' ');
    if (head.size() != 2 || head[0] != "velmora-standin") continue;
    const std::optional<TextDocument> doc =
        ReadTextDocument(path, QString::fromUtf8(head[1]), nullptr);
    if (!doc) continue;
    const QString name = QDir(folder).relativeFilePath(path);
    for (const TextRecord& r : doc->records)
      if (kinds.contains(r.kind))
        held << name + QLatin1Char(' ') + r.kind +
                    (r.Has(QStringLiteral("name")) ? QLatin1Char(' ') + r.Text("name") : QString());
  }
  held.sort();
  return held;
}

template <class Server>
QStringList SweepCallsGivingNothing(Server& server, const NothingSweep& sweep) {
  sweep.prepare();
  server.journal.Clear();
  App().bStopProcess = false;
  const qsizetype shownFirst = ShownMessages().size();
  nothing_sweep::Act(sweep);
  sweep.runs = 1;
  const QStringList made = sweep.work ? sweep.work() : QStringList();
  // What the run tells with no call failing (a list of models without drawings, say) tells
  // nothing of a loss.
  const QStringList shownAlways = nothing_sweep::Shown(shownFirst, sweep.jobs);
  if (sweep.jobs) {
    const nothing_sweep::Closings c = nothing_sweep::ClosingsFrom(shownFirst);
    EXPECT_TRUE(c.done > 0 && c.badly == 0)
        << "the run with no call failing must end every job \"Готово!\": "
        << ShownMessages().mid(shownFirst).join(u'|').toStdString();
  }
  QStringList operations;
  QHash<QString, int> calls;
  // Per operation, the calls (counted from 1) that fail on their own: the first, and with
  // `eachPlace` the first after each pair of operations called just before it.
  QHash<QString, QList<int>> alone;
  QSet<QString> places;
  QString before, before2;
  for (const auto& call : server.journal.calls) {
    const int nth = ++calls[call.name];
    if (nth == 1) operations << call.name;
    const QString place = before2 + QLatin1Char('>') + before + QLatin1Char('>') + call.name;
    if (!places.contains(place) && (nth == 1 || sweep.eachPlace)) alone[call.name] << nth;
    places.insert(place);
    before2 = before;
    before = call.name;
  }
  QList<PlannedFailure> ways{PlannedFailure::Nothing};
  if (sweep.failing) ways << PlannedFailure::AutomationError;
  for (const QString& operation : operations) {
    for (const PlannedFailure how : ways) {
      // 0 stands for every call.
      QList<int> which = alone.value(operation);
      // An operation called once fails for good when its call does.
      if (calls.value(operation) >= 2) which << 0;
      for (const int nth : which) {
        const bool every = nth == 0;
        SCOPED_TRACE((operation + (how == PlannedFailure::Nothing ? " gives nothing" : " fails") +
                      (every      ? QStringLiteral(" (every call)")
                       : nth == 1 ? QStringLiteral(" (next call)")
                                  : QStringLiteral(" (call %1)").arg(nth)))
                         .toStdString());
        server.failures.Clear();
        sweep.prepare();
        if (every)
          server.failures.FailAlways(operation, how);
        else
          server.failures.FailAt(operation, server.failures.Calls(operation) + nth, how);
        const qsizetype shownBefore = ShownMessages().size();
        App().bStopProcess = false;
        nothing_sweep::Act(sweep);
        ++sweep.runs;
        // A run that ends on the stop flag is told by the job, which says it was stopped.
        const bool stopped = App().bStopProcess;
        server.failures.Clear();
        sweep.after(operation);
        if (sweep.silent.contains(operation)) continue;
        const QStringList lost =
            sweep.work ? nothing_sweep::Beyond(made, sweep.work()) : QStringList();
        if (sweep.work) {
          const QStringList told =
              nothing_sweep::Beyond(nothing_sweep::Shown(shownBefore, sweep.jobs), shownAlways);
          const bool jobStopped =
              !ShownMessages().mid(shownBefore).filter(nothing_sweep::kStopped).isEmpty();
          EXPECT_TRUE(lost.isEmpty() || !told.isEmpty() || stopped || jobStopped)
              << "lost in silence: " << lost.join(", ").toStdString();
        }
        if (sweep.jobs && (!lost.isEmpty() || nothing_sweep::ShowedAnError(shownBefore))) {
          EXPECT_GT(nothing_sweep::ClosingsFrom(shownBefore).badly, 0)
              << "a job that lost work or said so ended \"Готово!\": "
              << (lost.isEmpty() ? ShownMessages().mid(shownBefore).join(u'|')
                                 : lost.join(QStringLiteral(", ")))
                     .toStdString();
        }
      }
    }
  }
  return operations;
}
