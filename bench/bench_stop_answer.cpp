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

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "aims.h"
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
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
