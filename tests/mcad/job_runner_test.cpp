// The job logic of the progress window on a recording link, a recorded main window and
// recorded ECAD writers.

#include "mcad/job_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/test_support.h"
#include "ecad/live/live_link.h"
#include "library/model_library.h"
#include "mcad/color_record.h"
#include "mcad/export_driver.h"
#include "mcad/mcad_fixture.h"
#include "mcad/recording_mcad_link.h"
#include "shell/messages.h"

namespace {

// The main window, the export dialog and the job window as one recorded sequence of events.
class RecordedWindows : public JobHost, public JobWindowView {
 public:
  void ShowMainWindow() override { events << QStringLiteral("show main"); }
  QString MainWindowCaption() const override { return QStringLiteral("Velmora - board"); }
  void RefreshMainWindow() override {
    events << QStringLiteral("refresh main");
    if (refreshStep) refreshStep();
  }
  void RunExport(StatusLabel* l1, StatusLabel* l2) override {
    events << QStringLiteral("export");
    labels = {l1, l2};
    if (exportStep) exportStep();
  }
  void UnloadExportDialog() override { events << QStringLiteral("unload frmExec"); }
  void SetTitle(const QString& t) override { title = t; }
  QString Title() const override { return title; }
  void HideWindow() override { events << QStringLiteral("hide frmProcess"); }
  void UnloadWindow() override { events << QStringLiteral("unload frmProcess"); }

  QStringList events;
  QString title;
  std::pair<StatusLabel*, StatusLabel*> labels{};
  std::function<void()> exportStep;
  std::function<void()> refreshStep;
};

class JobTest : public McadTest {
 protected:
  void SetUp() override {
    McadTest::SetUp();
    InstallMcadLinks([this](int i) { return i == kMcadSolidWorks ? &link : nullptr; });
    Library().McadSelected = {false, false, true};
    auto live = std::make_unique<RecordingLiveLink>();
    liveLink = live.get();
    InstallLiveLink(std::move(live));
    InstallAltiumMoveWriter(
        [this](int count, ProgressBarSink* bar, int slot, StatusSink* l1, StatusSink* l2) {
          altiumWrites.push_back({count, slot});
          EXPECT_TRUE(bar && l1 && l2);
        });
    Settings().SignalDuration = QStringLiteral("0");
    Load().EcadFileName = QStringLiteral("board.PcbDoc");
  }

  ProcessJob Job(int type) {
    ProcessJob job(windows, windows, {&lbl1, &lbl2, &bar, &panel});
    job.Load();
    job.TypeOfWork = type;
    return job;
  }
  QStringList MessageTexts() {
    QStringList texts;
    for (const RecordedMessage& m : Doubles().messages->shown) texts << m.text;
    return texts;
  }
  QString Done(const QString& elapsed) {
    return QStringLiteral("\r\nГотово!             \r\n\r\nВыполнялось: ") + elapsed;
  }

  RecordingMcadLink link;
  RecordingLiveLink* liveLink = nullptr;
  std::vector<std::pair<int, int>> altiumWrites;  // count, slot
  RecordedWindows windows;
  RecordingStatusLabel lbl1, lbl2;
  RecordingProgressBar bar;
  RecordingStatus panel;
};

TEST(ElapsedTime, TextAndClockForms) {
  struct Row {
    qint64 ms;
    const char* text;
    const char* clock;
  };
  const Row rows[] = {
      {0, "0 с", "00:00"},
      {400, "0 с", "00:00"},
      {59000, "59 с", "00:59"},
      {60000, "1 мин 0 с", "01:00"},
      {3725000, "1 ч 2 мин 5 с", "01:02:05"},
      {3605000, "1 ч 5 с", "01:00:05"},
      {36000000 + 61000, "10 ч 1 мин 1 с", "10:01:01"},
  };
  for (const Row& r : rows) {
    QString clock;
    EXPECT_EQ(ElapsedTimeText(1000, 1000 + r.ms, &clock), QString::fromUtf8(r.text)) << r.ms;
    EXPECT_EQ(clock, QString::fromLatin1(r.clock)) << r.ms;
  }
  // The clock is monotonic: a job across midnight counts on (23:59:59 to 00:00:02).
  EXPECT_EQ(ElapsedTimeText(86399000, 86402000), QStringLiteral("3 с"));
}

TEST_F(JobTest, BusyBarCyclesThroughOneToFortyNineAndTheTitleShowsTheClock) {
  ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
  EXPECT_EQ(windows.title, MessageTitle());
  EXPECT_EQ(bar.maximum, 50);
  Doubles().clock->ms = 5000;
  windows.exportStep = [&] {
    Doubles().clock->ms += 3725000;
    QSet<int> seen;
    for (int tick = 0; tick < 150; ++tick) {
      job.Timer1Tick();
      seen.insert(bar.value);
      EXPECT_GE(bar.value, 1);
      EXPECT_LE(bar.value, 49);
    }
    EXPECT_EQ(seen.size(), 49);
    EXPECT_EQ(windows.title, QStringLiteral("01:02:05 ") + MessageTitle());
    EXPECT_EQ(panel.Text(), QStringLiteral("1 ч 2 мин 5 с"));
  };
  job.ProcStart();
  EXPECT_EQ(MessageTexts(), QStringList{Done(QStringLiteral("1 ч 2 мин 5 с"))});

  // The comparison jobs leave the bar to the links.
  ProcessJob compare = Job(ProcessJob::ModifyECAD);
  bar.value = 7;
  compare.Timer1Tick();
  EXPECT_EQ(bar.value, 7);

  // A link that stopped the timer before its closing message: the clock stands still until the
  // next job.
  ProcessJob stopped = Job(ProcessJob::CreateUpdateMCAD);
  EXPECT_TRUE(Export().TimerEnabled);
  Export().TimerEnabled = false;
  windows.title.clear();
  stopped.Timer1Tick();
  EXPECT_TRUE(windows.title.isEmpty());
  Job(ProcessJob::CreateUpdateMCAD);
  EXPECT_TRUE(Export().TimerEnabled);
}

TEST_F(JobTest, StopQuestionSetsTheFlagOnNoAndClearsItOnYes) {
  ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
  Doubles().messages->answers = {MsgAnswer::No, MsgAnswer::Yes};
  job.cmdStop_Click();
  EXPECT_TRUE(App().bStopProcess);
  job.cmdStop_Click();
  EXPECT_FALSE(App().bStopProcess);
  ASSERT_EQ(Doubles().messages->shown.size(), 2);
  const RecordedMessage& m = Doubles().messages->shown[0];
  EXPECT_EQ(m.text, QStringLiteral("Продолжить выполнение?            "));
  EXPECT_EQ(m.title, QStringLiteral("Velmora"));
  EXPECT_EQ(m.style, MsgStyle::YesNo + MsgStyle::Question);
}

// A job whose loop counts its steps and polls after each. The stop is pressed in the poll after
// the fourth step; the question stays open for a few turns of its own event loop, in which the
// window's timer ticks, the clock runs on and the stop is pressed again; then it is answered.
TEST_F(JobTest, TheJobStandsStillWhileTheStopQuestionIsOpen) {
  struct Case {
    int answer;
    int stepsTaken;
    const char* closing;
  };
  for (const Case& c : {Case{MsgAnswer::Yes, 10, "Готово!"},
                        Case{MsgAnswer::No, 4, "Остановлено пользователем."}}) {
    SCOPED_TRACE(c.stepsTaken);
    Doubles().messages->shown.clear();
    ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
    int steps = 0;
    windows.exportStep = [&] {
      while (steps < 10) {
        ++steps;
        job.Timer1Tick();
        if (IsStopProcess()) break;
      }
    };
    int presses = 0;
    Doubles().events->onPump = [&] {
      if (steps == 4 && presses++ < 2) job.cmdStop_Click();
    };
    int questions = 0;
    Doubles().messages->whileOpen = [&](const RecordedMessage& m) {
      if (m.text != kStopQuestion) return;
      ++questions;
      const int bar0 = bar.value;
      const QString title0 = windows.title, panel0 = panel.Text();
      for (int turn = 0; turn < 5; ++turn) {
        Doubles().clock->ms += 1000;
        job.Timer1Tick();
        Doubles().events->ProcessEvents();
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(bar.value, bar0);
        EXPECT_EQ(windows.title, title0);
        EXPECT_EQ(panel.Text(), panel0);
      }
    };
    Doubles().messages->answers = {c.answer};
    job.ProcStart();
    EXPECT_EQ(questions, 1) << "a press while the question is open asks nothing more";
    EXPECT_EQ(steps, c.stepsTaken);
    EXPECT_EQ(MessageTexts().filter(QString::fromUtf8(c.closing)).size(), 1)
        << MessageTexts().join('|').toStdString();
    // "Yes": the bar goes on from where it stood.
    if (c.answer == MsgAnswer::Yes) {
      EXPECT_EQ(bar.value, 10);
    }
  }
}

TEST_F(JobTest, BeepLastsTheSignalDuration) {
  for (const char* seconds : {"0", "2"}) {
    Doubles().sound->beeps.clear();
    Settings().SignalDuration = QString::fromLatin1(seconds);
    Job(ProcessJob::CreateUpdateMCAD).ProcStart();
    if (QLatin1String(seconds) == QLatin1String("0"))
      EXPECT_TRUE(Doubles().sound->beeps.isEmpty());
    else
      EXPECT_EQ(Doubles().sound->beeps, (QVector<std::pair<int, int>>{{440, 2000}}));
  }
}

TEST_F(JobTest, FinishedJobReturnsToTheMainWindowAndUnloadsInOrder) {
  ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
  job.ProcStart();
  EXPECT_EQ(windows.labels, (std::pair<StatusLabel*, StatusLabel*>{&lbl1, &lbl2}));
  EXPECT_EQ(windows.events, (QStringList{"export", "hide frmProcess", "show main", "show main",
                                         "unload frmProcess", "unload frmExec"}));
  EXPECT_EQ(Doubles().events->activated, QStringList{QStringLiteral("Velmora - board")});
  ASSERT_EQ(Doubles().messages->shown.size(), 1);
  const RecordedMessage& m = Doubles().messages->shown[0];
  EXPECT_EQ(m.text, Done(QStringLiteral("0 с")));
  EXPECT_EQ(m.title, MessageTitle());
  EXPECT_EQ(m.style, MsgStyle::Information);
}

TEST_F(JobTest, StoppedJobSaysSoInItsOwnWindowAndClearsTheFlag) {
  ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
  windows.exportStep = [&] {
    Doubles().clock->ms += 59000;
    App().bStopProcess = true;
  };
  job.ProcStart();
  EXPECT_FALSE(App().bStopProcess);
  EXPECT_EQ(Doubles().events->activated, QStringList{MessageTitle()});
  EXPECT_EQ(
      MessageTexts(),
      QStringList{QStringLiteral("\r\nОстановлено пользователем.\r\n\r\nВыполнялось:\r\r 59 с")});
  EXPECT_EQ(windows.events,
            (QStringList{"export", "show main", "unload frmProcess", "unload frmExec"}));
}

// While the job works, a long operation inside the MCAD program asks the job's stop poll, which
// lets the window events run (the stop button) and answers the stop. At the end the MCAD program
// writes its open documents, unless the user stopped the job: what it was making then stays open,
// unwritten, and the files hold what the job saved before the stop.
TEST_F(JobTest, TheMcadProgramAsksTheStopWhileTheJobWorksAndWritesItsDocumentsUnlessStopped) {
  struct Program : IOpenDocuments {
    void AtJobEnd() override { ++writes; }
    int writes = 0;
  };
  struct Case {
    const char* how;
    std::function<void()> ending;
    bool written;
  };
  const Case cases[] = {
      {"done", [] {}, true},
      {"a step failed", [] { App().bStepFailed = App().bStopProcess = true; }, true},
      {"stopped by the user", [] { App().bStopProcess = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto program = std::make_shared<Program>();
    Platform().links.openDocuments = {program};
    ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
    windows.exportStep = [&] {
      const std::function<bool()> poll = Platform().links.busyPoll;
      ASSERT_TRUE(poll);
      // The stop button is pressed while the MCAD program works, and answered "Нет"; the poll
      // lets the events run once their time has come.
      Doubles().events->onPump = [] { App().bStopProcess = true; };
      Doubles().clock->ms += kLoopPumpMs;
      const int pumped = Doubles().events->pumped;
      EXPECT_TRUE(poll());
      EXPECT_GT(Doubles().events->pumped, pumped);
      Doubles().events->onPump = nullptr;
      App().bStopProcess = false;
      EXPECT_FALSE(poll());
      c.ending();
    };
    job.ProcStart();
    EXPECT_FALSE(Platform().links.busyPoll) << "asked only while the job works";
    EXPECT_EQ(program->writes, c.written ? 1 : 0);
  }
}

TEST_F(JobTest, AnErrorEscapingTheWorkIsReportedAndTheJobEndsWithErrors) {
  ProcessJob job = Job(ProcessJob::CreateUpdateMCAD);
  windows.exportStep = [] { throw std::runtime_error("связь прервана"); };
  job.ProcStart();
  EXPECT_EQ(MessageTexts(),
            (QStringList{QStringLiteral("ProcStart:\r\rсвязь прервана"),
                         QStringLiteral("\r\nЗавершено с ошибками.\r\n\r\nВыполнялось:\r\r 0 с")}));
  EXPECT_EQ(Doubles().events->activated, QStringList{MessageTitle()});
  EXPECT_EQ(windows.events,
            (QStringList{"export", "show main", "unload frmProcess", "unload frmExec"}));
  EXPECT_FALSE(App().bStepFailed);
}

TEST_F(JobTest, MovingTheAssemblyComponentsReportsTheCount) {
  link.counts = {4, 0};
  for (int i = 0; i < 2; ++i) Job(ProcessJob::ModifyMCAD).ProcStart();
  EXPECT_EQ(MessageTexts(),
            (QStringList{QStringLiteral("Переразмещено компонентов сборки — 4"), Done("0 с"),
                         QStringLiteral("Компонентов для переразмещения в сборке не обнаружено"),
                         Done("0 с")}));
  EXPECT_EQ(link.log.front(),
            "OccurrencesQueryOrModify(bModify=1, pbAll=pbAll, lblStatus1=lblStatus1, "
            "lblStatus2=lblStatus2, pnStatus=pnStatus)");
  EXPECT_EQ(link.occurrences.front().pbAll, &bar);
  EXPECT_EQ(link.occurrences.front().pnStatus, &panel);
}

// A link that says what it could not read or move, and found or moved nothing: neither job says
// there was nothing to move, and each ends with errors.
TEST_F(JobTest, NothingFoundIsNotSaidWhereTheLinkToldOfAFailure) {
  const QString ended = QStringLiteral("\r\nЗавершено с ошибками.\r\n\r\nВыполнялось:\r\r 0 с");
  link.during = [](const QString&) { MsgFailure(QStringLiteral("Не удалось переместить R1")); };
  for (const int type : {ProcessJob::ModifyMCAD, ProcessJob::ModifyECAD}) {
    SCOPED_TRACE(type);
    Doubles().messages->shown.clear();
    Job(type).ProcStart();
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("Не удалось переместить R1"), ended}));
  }
  EXPECT_TRUE(altiumWrites.empty());
}

TEST_F(JobTest, ComparisonWritesTheMovesIntoTheSourceOnYesAndReloads) {
  struct Row {
    QString kind;
    int slot;
    int answer;
    QList<RecordingLiveLink::MoveWrite> live;
    std::vector<std::pair<int, int>> altium;
    bool reloads;
  };
  const QString file = QStringLiteral("board.PcbDoc");
  const std::vector<Row> rows = {
      // The slot the board was loaded from, not the first file.
      {"1", 1, MsgAnswer::Yes, {}, {{3, 1}}, true},
      {"1", 0, MsgAnswer::Yes, {}, {{3, 0}}, true},
      {"2", 0, MsgAnswer::Yes, {{"ModifyEPCB", file, 3, true}}, {}, true},
      {"3", 0, MsgAnswer::Yes, {{"ModifyPCAD", file, 3, true}}, {}, true},
      // IDF writes nothing, yet the board is read again.
      {"4", 0, MsgAnswer::Yes, {}, {}, true},
      {"1", 0, MsgAnswer::No, {}, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind.toStdString() + " " + std::to_string(r.answer));
    Load().SetSourceKind(r.kind);
    Load().SourceName = QStringLiteral("AD");
    link.counts = {3};
    liveLink->moves.clear();
    altiumWrites.clear();
    windows.events.clear();
    Doubles().messages->shown.clear();
    Doubles().messages->answers = {r.answer};
    ProcessJob job = Job(ProcessJob::ModifyECAD);
    job.IndexAD = r.slot;
    job.ProcStart();
    EXPECT_EQ(liveLink->moves, r.live);
    EXPECT_EQ(altiumWrites, r.altium);
    EXPECT_EQ(windows.events.contains(QStringLiteral("refresh main")), r.reloads);
    ASSERT_GE(Doubles().messages->shown.size(), 1);
    EXPECT_EQ(Doubles().messages->shown[0].text,
              QStringLiteral("В сборке обнаружено смещенных компонентов — 3\r\n\r\n"
                             "Внести изменения в board.PcbDoc?"));
    EXPECT_EQ(Doubles().messages->shown[0].style, MsgStyle::YesNo + MsgStyle::Exclamation);
  }
  EXPECT_EQ(windows.title, QStringLiteral("Переразмещение компонентов AD"));
  EXPECT_FALSE(link.occurrences.back().bModify);
}

// A write-back that says it could not write ends the job with errors; what the main window's
// reload of the board says afterwards is the load's and leaves the job done.
TEST_F(JobTest, AWriteBackThatFailedEndsWithErrorsAndTheReloadAfterItDoesNot) {
  Load().SetSourceKind(QStringLiteral("1"));
  const QString question = QStringLiteral(
      "В сборке обнаружено смещенных компонентов — 2\r\n\r\nВнести изменения в board.PcbDoc?");
  InstallAltiumMoveWriter([](int, ProgressBarSink*, int, StatusSink*, StatusSink*) {
    ReportError(QStringLiteral("ReplaceComponent"), QStringLiteral("В записи нет поля X"));
  });
  link.counts = {2};
  Doubles().messages->answers = {MsgAnswer::Yes};
  Job(ProcessJob::ModifyECAD).ProcStart();
  EXPECT_EQ(MessageTexts(),
            (QStringList{question, QStringLiteral("ReplaceComponent:\r\rВ записи нет поля X"),
                         QStringLiteral("\r\nЗавершено с ошибками.\r\n\r\nВыполнялось:\r\r 0 с")}));
  EXPECT_TRUE(windows.events.contains(QStringLiteral("refresh main")));

  InstallAltiumMoveWriter([](int, ProgressBarSink*, int, StatusSink*, StatusSink*) {});
  windows.refreshStep = [] { MsgExclamation(QStringLiteral("Линии контура не замкнуты")); };
  Doubles().messages->shown.clear();
  link.counts = {2};
  Doubles().messages->answers = {MsgAnswer::Yes};
  Job(ProcessJob::ModifyECAD).ProcStart();
  EXPECT_EQ(MessageTexts(),
            (QStringList{question, QStringLiteral("Линии контура не замкнуты"), Done("0 с")}));
}

TEST_F(JobTest, ComparisonWithNothingDisplacedAsksNothing) {
  Load().SetSourceKind(QStringLiteral("1"));
  Job(ProcessJob::ModifyECAD).ProcStart();
  EXPECT_EQ(
      MessageTexts(),
      (QStringList{QStringLiteral("Компонентов для переразмещения в board.PcbDoc не обнаружено"),
                   Done("0 с")}));
  EXPECT_TRUE(altiumWrites.empty());
  EXPECT_FALSE(windows.events.contains(QStringLiteral("refresh main")));
}

TEST(ColorRecord, SplitsAndComposesTheColourValue) {
  struct Row {
    std::int32_t value;
    int red, green, blue;
    std::int32_t composed;
  };
  const Row rows[] = {
      {255, 255, 0, 0, 255},
      {16711680, 0, 0, 255, 16711680},
      {0x123456, 0x56, 0x34, 0x12, 0x123456},
      {0x7F123456, 0x56, 0x34, 0x12, 0x123456},  // only the low three bytes
      {-1, 255, 0, 0, 255},                      // the divisions truncate towards zero
  };
  for (const Row& r : rows) {
    clsColor c;
    c.SetColor(r.value);
    EXPECT_EQ(c.Red(), r.red) << r.value;
    EXPECT_EQ(c.Green(), r.green) << r.value;
    EXPECT_EQ(c.Blue(), r.blue) << r.value;
    EXPECT_EQ(c.Color(), r.composed) << r.value;
  }
  clsColor c;
  EXPECT_EQ(c.Color(), 0);
  c.SetColor(0x112233);
  c.SetGreen(0xFF);
  EXPECT_EQ(c.Color(), 0x11FF33);
}

}  // namespace
