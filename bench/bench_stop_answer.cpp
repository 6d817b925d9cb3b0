// How soon a stop is answered while a link grows the generated board's board part (every element
// layer of the board part with the pours' cut-outs at 0.2 mm, the three hole kinds with plating)
// on the stand-in SolidWorks, Autodesk Inventor and CATIA. The stop button is only seen while
// window events run, so the figure is the processor time between two event pumps: the longest
// such time of a whole run is the longest a user waits for "Продолжить выполнение?". A second
// run presses stop once it has used a set processor time (5 s unless named) and prints the time
// to the question and from the answer to the end of the step. Nothing fails on time.
//   bench_stop_answer [components pads vias tracks regions verticesPerRegion [stop-after-s
//                      [runs]]]
// Without arguments the board is a tenth of the generated board of the other benchmarks. Runs are
// letters: S SolidWorks in a new board part, U SolidWorks in an untitled part (without the
// in-place saves SolidWorks makes of a part that has a file, at every turn of the view), I
// Autodesk Inventor, C CATIA; all four unless named. A lower-case letter runs only the stopped
// run (the whole board's new part in SolidWorks runs for over 40 minutes, nearly all of it in the
// stand-in's saves; Inventor's cut-outs for hours).
//
// The whole job: from the "Нет" to the stop question to the job's end, in each link.
//   bench_stop_answer --job [solidworks|inventor|catia|all] [C | c,p,v,t,r,n] [stop-at-s ...]
// runs the job "Создать новую сборку" of the generated board of C components (4,000 unless
// named; as bench_export_links makes it), or of the six numbers given (components, pads, vias,
// tracks, regions, vertices per region), in a process of its own for each link and each stop
// time (wall seconds after the job's start; 3 10 20 unless named; "none" runs the job without a
// stop), presses stop then and answers "Нет", and prints where the job was, the wall and
// processor seconds from the answer to the job's closing message (aim: 1 s) and to the end of
// the export's work, the longest wait between two event pumps after the answer and where it
// was, every wait of the job longer than half a second (BENCH_STOP_NOTICED, ms) with the calls
// into the MCAD program made meanwhile, how the job ended, and every file the job left in the
// export folder with its size. BENCH_STOP_TIMEOUT (seconds, default 1800) ends a job that runs
// longer.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "aims.h"
#include "export_job.h"
#include "generated_board_load.h"
#include "library/model_library.h"
#include "mcad/catia/ca_link.h"
#include "mcad/inventor/ai_link.h"
#include "mcad/mcad_link.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/catia/ca_standin.h"
#include "platform/doubles.h"
#include "platform/inventor/ai_standin.h"
#include "platform/platform_core.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

// Processor time of this thread, s.
double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The window events of the job window from the start of the step: each pump ends a gap. The stop
// button is pressed once the step has used stopAfter seconds, and its question, asked at the next
// pump, is answered No.
class GapPump : public IEventPump {
 public:
  GapPump(LastTextLabel& l1, LastTextLabel& l2) : l1_(l1), l2_(l2) {}
  void Start(double stopAfter) {
    stopAfter_ = stopAfter;
    start_ = last_ = ThreadCpu();
    started_ = true;
  }
  void ProcessEvents() override {
    if (!started_) return;
    const double now = ThreadCpu();
    ++pumps;
    const QString at = l1_.text + QStringLiteral(" / ") + l2_.text;
    if (now - last_ > worst) {
      worst = now - last_;
      worstAt = at;
    }
    // Every time a user would notice, as it happens.
    if (now - last_ > 1.0)
      std::printf("  %.2f s without events, from %.2f s into the step until \"%s\"\n", now - last_,
                  last_ - start_, qPrintable(at));
    last_ = now;
    if (stopAfter_ >= 0 && asked_ < 0 && now - start_ >= stopAfter_) {
      asked_ = now;
      App().bStopProcess = true;
    }
  }
  void LockWindowUpdate(QObject*) override {}
  void SetHourglass(bool) override {}
  bool ActivateWindow(const QString&) override { return true; }
  bool IsHourglass() override { return false; }
  // Seconds from the press to the question; -1 when the step ended first.
  double ToQuestion() const { return asked_ < 0 ? -1 : asked_ - (start_ + stopAfter_); }
  double Asked() const { return asked_; }

  double worst = 0;
  QString worstAt;
  long pumps = 0;

 private:
  LastTextLabel& l1_;
  LastTextLabel& l2_;
  bool started_ = false;
  double stopAfter_ = -1;
  double start_ = 0, last_ = 0, asked_ = -1;
};

struct Run {
  double seconds = 0;  // processor time of the step
  double worst = 0;
  QString worstAt;
  long pumps = 0;
  double toQuestion = -1;  // stopped run: press to question
  double toEnd = -1;       // stopped run: answer to the end of the step
};

std::shared_ptr<CaStandInClass> catia;
SwApplication* solidworks = nullptr;

// The link of one system on its stand-in, started in the folder.
std::unique_ptr<IMcadLink> StartLink(int mcad, const QString& folder) {
  if (mcad == kMcadSolidWorks) {
    auto cls = std::make_shared<SwStandInClass>(folder);
    InstallSolidWorksClass(cls);
    solidworks = cls->Start();
    return std::make_unique<cls_SW>();
  }
  if (mcad == kMcadInventor) {
    auto classes = std::make_shared<AiStandInClasses>(folder);
    InstallInventorClasses(classes, classes);
    classes->Start();
    return std::make_unique<cls_AI>();
  }
  catia = std::make_shared<CaStandInClass>(folder);
  InstallCatiaClass(catia);
  return std::make_unique<cls_CA>();
}

void StopLink(int mcad) {
  StandInLifetime::End();
  if (mcad == kMcadSolidWorks) InstallSolidWorksClass(nullptr);
  if (mcad == kMcadInventor) InstallInventorClasses(nullptr, nullptr);
  if (mcad == kMcadCatia) InstallCatiaClass(nullptr);
}

const char* kExtension[] = {".ipt", ".CATPart", ".sldprt"};

// The board part of one system; untitled: SolidWorks grows it in an untitled active part.
Run RunPlate(int mcad, bool untitled, double stopAfter) {
  Run r;
  QTemporaryDir dir;
  PlatformDoubles doubles = InstallPlatformDoubles();
  doubles.dialogs->files = {dir.filePath(QStringLiteral("bench_board")) + kExtension[mcad]};
  LastTextLabel l1, l2;
  auto pump = std::make_unique<GapPump>(l1, l2);
  GapPump* gaps = pump.get();
  Platform().events = std::move(pump);
  Library().McadOutputFolder = dir.path();
  std::unique_ptr<IMcadLink> link = StartLink(mcad, dir.path());
  if (!link->IsOpen(nullptr, false)) return r;
  // The tests' record of every call (millions here) is not part of what is measured.
  if (mcad == kMcadCatia) catia->Running()->journal.recording = false;
  PlateArgs a;
  for (int i = 0; i <= 14; ++i) a.bElemExtr[size_t(i)] = true;
  a.bElemExtr[Elem::PinHoles] = a.bElemExtr[Elem::ViaHoles] = a.bElemExtr[Elem::MountHoles] = true;
  a.sArrColor.fill(QStringLiteral("3381759"));
  a.dTopClearance_mm = a.dBotClearance_mm = 0.2;
  a.lblStatus1 = &l1;
  a.lblStatus2 = &l2;
  App().bStopProcess = false;
  gaps->Start(stopAfter);
  const double start = ThreadCpu();
  if (untitled) {
    auto* sw = static_cast<cls_SW*>(link.get());
    solidworks->NewPart();
    sw->CreatePlate(a.bElemExtr, a.sArrColor, QString(), QString(), false, false, false, false,
                    a.dTopClearance_mm, a.dBotClearance_mm, &l1, &l2, false, false, true);
  } else {
    link->CreatePlate(a);
  }
  const double end = ThreadCpu();
  r.seconds = end - start;
  r.worst = gaps->worst;
  r.worstAt = gaps->worstAt;
  r.pumps = gaps->pumps;
  r.toQuestion = gaps->ToQuestion();
  if (gaps->Asked() >= 0) r.toEnd = end - gaps->Asked();
  App().bStopProcess = false;
  link.reset();
  StopLink(mcad);
  return r;
}

// ---------------------------------------------------------------------------------------------
// The whole job, stopped

// Processor time of the process, s.
double ProcessCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The job window's events: the stop button pressed at the first pump after stopAt wall seconds,
// its question answered "Нет"; after the answer every pump ends a wait, the longest of which is
// kept with the progress texts it ended at.
class StopPressPump : public IEventPump {
 public:
  StopPressPump(RecordingMessageSink& messages, LastTextLabel& l1, LastTextLabel& l2, double stopAt)
      : messages_(messages), l1_(l1), l2_(l2), stopAt_(stopAt) {}
  void Start(ProcessJob* job, std::function<const CallJournal*()> journal) {
    journal_ = std::move(journal);
    job_ = job;
    clock_.start();
  }
  void ProcessEvents() override {
    if (!job_) return;
    const double now = Elapsed(clock_);
    // Every wait a user would notice, as it happens: the stop question could not come sooner.
    // The calls into the MCAD program made meanwhile say where it was.
    const CallJournal* journal = journal_ ? journal_() : nullptr;
    const qsizetype calls = journal ? journal->calls.size() : 0;
    if (now - last_ > noticed_) {
      QStringList names;
      for (qsizetype i = callsAtLast_; i < calls && names.size() < 4; ++i)
        names << journal->calls[i].name;
      std::printf("gap %.3f %.3f %s [%lld calls: %s]\n", last_, now - last_, qPrintable(Texts()),
                  static_cast<long long>(calls - callsAtLast_), qPrintable(names.join(u',')));
    }
    callsAtLast_ = calls;
    if (now - last_ > worst) {
      worst = now - last_;
      worstIn = Texts();
    }
    if (answered >= 0) {
      if (now - last_ > worstAfter) {
        worstAfter = now - last_;
        worstAt = Texts();
      }
      last_ = now;
      ++pumpsAfter;
      return;
    }
    last_ = now;
    if (stopAt_ < 0 || now < stopAt_) return;
    pressedAt = now;
    pressedIn = Texts();
    messages_.answers.push_front(MsgAnswer::No);
    job_->cmdStop_Click();
    answered = last_ = Elapsed(clock_);
    answeredCpu = ProcessCpu();
  }
  void LockWindowUpdate(QObject*) override {}
  void SetHourglass(bool) override {}
  bool ActivateWindow(const QString&) override { return true; }
  bool IsHourglass() override { return false; }
  double Now() const { return Elapsed(clock_); }
  // The wait from the last pump until now (the job's closing message).
  void Close(const QString& where) {
    if (answered < 0) return;
    if (Now() - last_ > worstAfter) {
      worstAfter = Now() - last_;
      worstAt = where;
    }
  }
  QString Texts() const { return l1_.text + QStringLiteral(" / ") + l2_.text; }

  double pressedAt = -1, answered = -1, answeredCpu = 0, worstAfter = 0;
  long pumpsAfter = 0;
  QString pressedIn, worstAt;
  // The longest wait between two pumps of the whole job: the longest a press waits for the
  // question.
  double worst = 0;
  QString worstIn;

 private:
  RecordingMessageSink& messages_;
  LastTextLabel& l1_;
  LastTextLabel& l2_;
  double stopAt_;
  // BENCH_STOP_NOTICED (ms, default 500): the waits printed.
  double noticed_ = qEnvironmentVariableIntValue("BENCH_STOP_NOTICED") > 0
                        ? qEnvironmentVariableIntValue("BENCH_STOP_NOTICED") / 1000.0
                        : 0.5;
  ProcessJob* job_ = nullptr;
  std::function<const CallJournal*()> journal_;
  qsizetype callsAtLast_ = 0;
  QElapsedTimer clock_;
  double last_ = 0;
};

// One stopped job in this process. Prints "stop <pressed s> <answer to the closing message, wall
// s> <the same, processor s> <longest wait s> <answer to the export's return, wall s>"
// ("stop none ..." when the job ended before the stop), then "in", "wait" and "ended" lines with
// the texts, and a "left <bytes> <file>" line for every file in the export folder.
int RunStoppedJob(const ExportLink& link, const QByteArray& size, const QString& folder,
                  double stopAt) {
  QDir().mkpath(folder + QStringLiteral("/board"));
  AltiumBoardParams params = ExportBoardOf(size.toInt());
  if (size.contains(',')) {
    const QList<QByteArray> v = size.split(',');
    int* fields[] = {&params.components, &params.pads,    &params.vias,
                     &params.tracks,     &params.regions, &params.verticesPerRegion};
    for (int i = 0; i < 6 && i < v.size(); ++i) *fields[i] = v[i].toInt();
  }
  const QString board = WriteBenchBoard(folder + QStringLiteral("/board"), params);
  if (board.isEmpty()) return 1;
  PlatformDoubles doubles = InstallPlatformDoubles();
  // The loops' poll lets events run by the clock as well as by the count, as in the program.
  Platform().clock = std::make_unique<SystemClock>();
  const StandInLink l = PrepareExportJob(link, board, folder, *doubles.dialogs);
  LastTextLabel l1, l2;
  auto owned = std::make_unique<StopPressPump>(*doubles.messages, l1, l2, stopAt);
  StopPressPump& pump = *owned;
  Platform().events = std::move(owned);
  double closedAt = -1, closedCpu = 0;
  QString closing;
  doubles.messages->whileOpen = [&](const RecordedMessage& m) {
    if (m.text == kStopQuestion) return;
    closedAt = pump.Now();
    closedCpu = ProcessCpu();
    closing = m.text.simplified();
    pump.Close(QStringLiteral("(the job's end steps)"));
  };
  const ExportChoices choices = NewAssemblyOfEverything(link.mcad);
  ExportDriver driver(choices);
  if (!driver.cmdExecute(nullptr)) {
    std::fprintf(stderr, "the execute command did not connect\n");
    return 1;
  }
  // The export's work ends before the job's end steps (the open documents written, the report).
  class Window : public ExportJobWindow {
   public:
    Window(ExportDriver& d, StopPressPump& p) : ExportJobWindow(d), pump_(p) {}
    void RunExport(StatusLabel* a, StatusLabel* b) override {
      ExportJobWindow::RunExport(a, b);
      workEnded = pump_.Now();
    }
    double workEnded = -1;

   private:
    StopPressPump& pump_;
  } window(driver, pump);
  ProcessJob job(window, window, {&l1, &l2, nullptr, nullptr});
  job.Load();
  job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
  pump.Start(&job, l.journal);
  job.ProcStart();
  if (pump.answered < 0)
    std::printf("stop none %.3f\n", pump.Now());
  else
    std::printf("stop %.3f %.3f %.3f %.3f %.3f\n", pump.pressedAt, closedAt - pump.answered,
                closedCpu - pump.answeredCpu, pump.worstAfter, window.workEnded - pump.answered);
  std::printf("in %s\nwait %s\nended %s\nlongest %.3f %s\n", qPrintable(pump.pressedIn),
              qPrintable(pump.worstAt), qPrintable(closing), pump.worst, qPrintable(pump.worstIn));
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  const QDir root(folder);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString name = root.relativeFilePath(file);
    if (name.startsWith(QStringLiteral("board/"))) continue;
    std::printf("left %lld %s\n", static_cast<long long>(QFileInfo(file).size()), qPrintable(name));
  }
  std::fflush(stdout);
  QDir(folder).removeRecursively();
  std::_Exit(0);
}

// Each link, each stop time, each in a process of its own.
int RunStoppedJobs(int argc, char** argv) {
  QVector<const ExportLink*> links;
  int components = 0;
  QString board;
  QVector<double> stops;
  for (int i = 2; i < argc; ++i) {
    if (QByteArray(argv[i]) == "all") {
      for (const ExportLink& l : kExportLinks) links << &l;
    } else if (const ExportLink* l = ExportLinkNamed(argv[i])) {
      links << l;
    } else if (QByteArray(argv[i]).contains(',')) {
      // Another board: components,pads,vias,tracks,regions,verticesPerRegion.
      board = QString::fromLatin1(argv[i]);
    } else if (components == 0 && board.isEmpty() && std::atoi(argv[i]) > 0) {
      components = std::atoi(argv[i]);
    } else {
      // "none": the whole job without a stop, for its waits without events.
      stops << (QByteArray(argv[i]) == "none" ? -1 : std::atof(argv[i]));
    }
  }
  if (links.isEmpty())
    for (const ExportLink& l : kExportLinks) links << &l;
  if (components == 0) components = 4000;
  if (stops.isEmpty()) stops = {3, 10, 20};
  const int timeout = qEnvironmentVariableIntValue("BENCH_STOP_TIMEOUT") > 0
                          ? qEnvironmentVariableIntValue("BENCH_STOP_TIMEOUT")
                          : 1800;
  const QString shown = board.isEmpty() ? QStringLiteral("%1 components").arg(components) : board;
  for (const ExportLink* link : links) {
    double worst = -1, longest = 0;
    for (double stopAt : stops) {
      QTemporaryDir dir;
      const QString folder = dir.filePath(QStringLiteral("export"));
      QProcess p;
      p.setWorkingDirectory(dir.path());
      p.start(
          QCoreApplication::applicationFilePath(),
          {QStringLiteral("--job-one"), QString::fromLatin1(link->name),
           board.isEmpty() ? QString::number(components) : board, folder, QString::number(stopAt)});
      if (stopAt < 0)
        std::printf("%s, %s, no stop: ", link->name, qPrintable(shown));
      else
        std::printf("%s, %s, stop at %.1f s: ", link->name, qPrintable(shown), stopAt);
      if (!p.waitForFinished(timeout * 1000)) {
        p.kill();
        p.waitForFinished(-1);
        std::printf("not finished in %d s\n", timeout);
        continue;
      }
      QStringList left;
      qint64 leftBytes = 0;
      for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (line.startsWith("stop none")) {
          std::printf("the job ended (%s s) before the stop\n", line.mid(10).constData());
        } else if (line.startsWith("stop ")) {
          const QList<QByteArray> v = line.split(' ');
          if (v.size() < 6) continue;
          std::printf(
              "question after %.3f s; job ended %s s after the answer (processor %s "
              "s; the work %s s, then the end steps), longest wait after it %s s\n",
              v[1].toDouble() - stopAt, v[2].constData(), v[3].constData(), v[5].constData(),
              v[4].constData());
          worst = std::max(worst, v[2].toDouble());
        } else if (line.startsWith("longest ")) {
          const QList<QByteArray> v = line.split(' ');
          std::printf("    longest wait without events %s s, until \"%s\"\n",
                      v.value(1).constData(), qPrintable(text.section(QLatin1Char(' '), 2)));
          longest = std::max(longest, v.value(1).toDouble());
        } else if (line.startsWith("gap ")) {
          const QList<QByteArray> v = line.split(' ');
          std::printf("    no events for %s s from %s s, until \"%s\"\n", v.value(2).constData(),
                      v.value(1).constData(), qPrintable(text.section(QLatin1Char(' '), 3)));
        } else if (line.startsWith("in ")) {
          if (line.size() > 3) std::printf("    stopped in \"%s\"\n", qPrintable(text.mid(3)));
        } else if (line.startsWith("wait ")) {
          if (line.size() > 5)
            std::printf("    after the answer, the longest wait until \"%s\"\n",
                        qPrintable(text.mid(5)));
        } else if (line.startsWith("ended ")) {
          std::printf("    the job said \"%s\"\n", qPrintable(text.mid(6)));
        } else if (line.startsWith("left ")) {
          const int blank = text.indexOf(QLatin1Char(' '), 5);
          leftBytes += text.mid(5, blank - 5).toLongLong();
          left << text.mid(blank + 1) + QStringLiteral(" (") + text.mid(5, blank - 5) +
                      QStringLiteral(" bytes)");
        }
      }
      std::printf("    left on disk: %lld files, %.1f MB%s%s\n",
                  static_cast<long long>(left.size()), double(leftBytes) / 1e6,
                  left.isEmpty() ? "" : ": ", qPrintable(left.join(QStringLiteral(", "))));
      std::fflush(stdout);
    }
    if (worst >= 0)
      PrintAim(std::string(link->name) + ": a stopped job's end after the answer", worst, "s", 1);
    PrintAim(std::string(link->name) + ": longest wait for the stop question", longest, "s", 1);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The whole jobs never touch the user's settings file.
  const bool jobs = argc >= 2 && QByteArray(argv[1]).startsWith("--job");
  if (jobs) QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  if (jobs && QByteArray(argv[1]) == "--job") return RunStoppedJobs(argc, argv);
  if (argc >= 6 && QByteArray(argv[1]) == "--job-one") {
    const ExportLink* link = ExportLinkNamed(argv[2]);
    if (!link) return 2;
    return RunStoppedJob(*link, QByteArray(argv[3]), QString::fromLocal8Bit(argv[4]),
                         std::atof(argv[5]));
  }
  QTemporaryDir dir;
  const double stopAfter = argc > 7 ? std::atof(argv[7]) : 5.0;
  const QString runs = argc > 8 ? QString::fromLatin1(argv[8]) : QStringLiteral("SUIC");
  if (!LoadBoardPartBoard(dir.path(), argc, argv)) return 1;
  const BoardModel& b = Board();
  // Inventor reads the centimetre column.
  for (int i = 0; i < kElementCount; ++i) FillThicknessUnitsRow(Elements().ElemThickness, i);
  for (QString& place : Settings().ElemExtrudePlace) place = QStringLiteral("0");
  Load().EcadFileName = QStringLiteral("bench_board.PcbDoc");
  std::printf("board: %zu pads, %zu via pads, %zu tracks, %zu holes\n",
              b.CPadsTop.size() + b.CPadsBot.size(), b.VPadsTop.size() + b.VPadsBot.size(),
              b.WiresTop.size() + b.WiresBot.size(),
              b.PinHoles.size() + b.ViaHoles.size() + b.MountHoles.size());
  struct Kind {
    char letter;
    int mcad;
    bool untitled;
    const char* name;
  };
  const Kind kinds[] = {{'S', kMcadSolidWorks, false, "SolidWorks, new part"},
                        {'U', kMcadSolidWorks, true, "SolidWorks, untitled part"},
                        {'I', kMcadInventor, false, "Autodesk Inventor"},
                        {'C', kMcadCatia, false, "CATIA"}};
  for (const Kind& k : kinds) {
    const QChar letter = QLatin1Char(k.letter);
    if (!runs.contains(letter, Qt::CaseInsensitive)) continue;
    if (runs.contains(letter)) {
      const Run whole = RunPlate(k.mcad, k.untitled, -1);
      std::printf(
          "%s: CreatePlate %.2f s processor time, %ld event pumps, longest time without events "
          "%.3f s (at \"%s\")\n",
          k.name, whole.seconds, whole.pumps, whole.worst, qPrintable(whole.worstAt));
      PrintAim(std::string(k.name) + ", longest wait for the stop question", whole.worst, "s", 1);
    }
    const Run stopped = RunPlate(k.mcad, k.untitled, stopAfter);
    if (stopped.toQuestion < 0)
      std::printf("%s: the step ended (%.2f s) before the stop at %.1f s\n", k.name,
                  stopped.seconds, stopAfter);
    else
      std::printf("%s: stop at %.1f s: question after %.3f s, step ended %.3f s after the answer\n",
                  k.name, stopAfter, stopped.toQuestion, stopped.toEnd);
    std::fflush(stdout);
  }
  return 0;
}
