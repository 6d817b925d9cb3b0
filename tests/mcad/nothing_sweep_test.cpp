// The sweep's own checks, on a tiny server and a run that loses what the server does not make in
// one of four ways: in silence, told, asked about only, or with the server's error escaping. The
// sweep must fail a run that loses work in silence, a job that lost work or said so and still
// ended "Готово!", and an error that escapes the run; and pass the runs that do right.

#include "common/nothing_sweep.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "mcad/job_runner.h"
#include "platform/automation_error.h"
#include "platform/cad_standin/call_journal.h"
#include "platform/platform.h"
#include "shell/messages.h"

namespace {

// Two features, each made by one call that a failure plan can refuse.
struct TinyServer {
  CallJournal journal;
  FailurePlan failures;
  QStringList made;
  bool Make(const QString& feature) {
    journal.Record(QStringLiteral("Make"), {feature});
    if (failures.Fails(QStringLiteral("Make"))) return false;
    made << feature;
    return true;
  }
};

// What the link does with a feature not made: nothing, a message, a question only; or, telling
// what was not made, it lets the server's error escape.
enum class Loss { Silent, Told, Asked, Escapes };

// The run of a link that takes a refused feature as `loss` says.
void MakeFeatures(TinyServer& server, Loss loss) {
  for (const QString& feature : {QStringLiteral("основание"), QStringLiteral("маска")}) {
    bool made = false;
    if (loss == Loss::Escapes) {
      made = server.Make(feature);
    } else {
      try {
        made = server.Make(feature);
      } catch (const AutomationError&) {
      }
    }
    if (made) continue;
    if (loss == Loss::Told || loss == Loss::Escapes)
      MsgExclamation(QStringLiteral("Не могу выдавить ") + feature);
    if (loss == Loss::Asked)
      MsgExclamation(feature + QStringLiteral(" не выдавлен. Продолжить?"), MsgStyle::YesNo);
  }
}

// The job window over the run, which stands for the export.
class TinyJobHost : public JobHost, public JobWindowView {
 public:
  explicit TinyJobHost(std::function<void()> run) : run_(std::move(run)) {}
  void ShowMainWindow() override {}
  QString MainWindowCaption() const override { return QStringLiteral("main"); }
  void RefreshMainWindow() override {}
  void RunExport(StatusLabel*, StatusLabel*) override { run_(); }
  void UnloadExportDialog() override {}
  void SetTitle(const QString& t) override { title_ = t; }
  QString Title() const override { return title_; }
  void HideWindow() override {}
  void UnloadWindow() override {}

 private:
  std::function<void()> run_;
  QString title_;
};

// The sweep's failures of one sweep, each as its message.
QStringList SweepFailures(TinyServer& server, Loss loss, bool jobs, bool failing) {
  NothingSweep sweep;
  sweep.failing = failing;
  sweep.jobs = jobs;
  sweep.prepare = [&] { server.made.clear(); };
  sweep.act = [&] {
    if (!jobs) return MakeFeatures(server, loss);
    TinyJobHost host([&] { MakeFeatures(server, loss); });
    ProcessJob job(host, host, {});
    job.Load();
    job.ProcStart();
  };
  sweep.work = [&] { return server.made; };
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    SweepCallsGivingNothing(server, sweep);
  }
  QStringList failures;
  for (int i = 0; i < results.size(); ++i)
    failures << QString::fromUtf8(results.GetTestPartResult(i).message());
  return failures;
}

TEST(NothingSweepHarness, FailsTheRunsThatLoseWorkUnseenOrEndDoneAndPassesTheOthers) {
  const QString silence = QStringLiteral("lost in silence");
  const QString done = QStringLiteral("ended \"Готово!\"");
  const QString escaped = QStringLiteral("escaped the run: Automation error");
  struct Row {
    const char* what;
    Loss loss;
    bool jobs;
    bool failing;
    QStringList found;  // what the sweep's failures say, each piece at least once; none: passes
  };
  const Row rows[] = {
      {"silent", Loss::Silent, false, false, {silence}},
      {"told", Loss::Told, false, true, {}},
      {"told in a job", Loss::Told, true, true, {}},
      {"asked only in a job", Loss::Asked, true, false, {done}},
      {"silent in a job", Loss::Silent, true, false, {silence, done}},
      {"error escaping", Loss::Escapes, false, true, {escaped, silence}},
      // The job reports what escapes its work and ends with errors.
      {"error escaping a job", Loss::Escapes, true, true, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TinyServer server;
    const QStringList failures = SweepFailures(server, r.loss, r.jobs, r.failing);
    for (const QString& piece : r.found)
      EXPECT_FALSE(failures.filter(piece).isEmpty()) << piece.toStdString();
    for (const QString& f : failures)
      EXPECT_TRUE(std::any_of(r.found.cbegin(), r.found.cend(), [&](const QString& piece) {
        return f.contains(piece);
      })) << f.toStdString();
  }
}

// With `jobs`, the run with no call failing must end its jobs "Готово!": a sweep that starts from
// a job with errors cannot tell a job that loses work from one that did not.
TEST(NothingSweepHarness, AJobsSweepStartsFromAJobThatEndsDone) {
  TinyServer server;
  NothingSweep sweep;
  sweep.jobs = true;
  sweep.prepare = [] {};
  sweep.act = [&] {
    TinyJobHost host([&] {
      server.journal.Record(QStringLiteral("Make"));
      ReportError(QStringLiteral("CreatePlate"), QStringLiteral("Object variable not set"));
    });
    ProcessJob job(host, host, {});
    job.Load();
    job.ProcStart();
  };
  EXPECT_NONFATAL_FAILURE(SweepCallsGivingNothing(server, sweep), "must end every job");
}

// The saved files count too: the records of the kinds asked, of every stand-in document in the
// folder and its subfolders, and nothing of the other files.
TEST(NothingSweepHarness, SavedRecordsListsTheRecordsOfTheSavedDocuments) {
  QTemporaryDir dir;
  TextDocument part;
  part.format = QStringLiteral("inventor");
  part.Add(QStringLiteral("extrusion")).Set(QStringLiteral("name"), QStringLiteral("Top  маска"));
  part.Add(QStringLiteral("sketch")).Set(QStringLiteral("name"), QStringLiteral("S1"));
  part.Add(QStringLiteral("extrusion"));
  ASSERT_TRUE(WriteTextDocument(dir.filePath(QStringLiteral("board.ipt")), part));
  QDir(dir.path()).mkdir(QStringLiteral("ComponentsPCB"));
  TextDocument model;
  model.format = QStringLiteral("inventor");
  model.Add(QStringLiteral("extrusion")).Set(QStringLiteral("name"), QStringLiteral("R1"));
  ASSERT_TRUE(WriteTextDocument(dir.filePath(QStringLiteral("ComponentsPCB/R1.ipt")), model));
  QFile other(dir.filePath(QStringLiteral("board.PcbDoc")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("|RECORD=Board|extrusion\n");
  other.close();
  EXPECT_EQ(SavedRecords(dir.path(), {QStringLiteral("extrusion")}),
            (QStringList{"ComponentsPCB/R1.ipt extrusion R1", "board.ipt extrusion",
                         "board.ipt extrusion Top  маска"}));
}

}  // namespace
