// The whole load of a large Altium board as the user waits for it: from the click on the load
// dialog's "Загрузить" to the main window drawn with the board (its tree, lists and pictures
// filled and painted), in the program's own windows, off screen. Beside it the reader alone
// (ReadADData, as bench_altium_load times it), each in a process of its own as a user's first
// load is, three times in turns; each keeps its best. Figures only; nothing fails on time.
//   bench_whole_load [components pads vias tracks regions verticesPerRegion]
//   bench_whole_load --whole <board>    one whole load, its figures as a line
//   bench_whole_load --reader <board>   the reader alone, its figures as a line
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "aims.h"
#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "load_measures.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "program_start.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"

using namespace load_measures;

namespace {

// The time of the last paint of a board picture of the main window.
class PaintClock : public QObject {
 public:
  explicit PaintClock(const QElapsedTimer& timer) : timer_(timer) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName().startsWith("picPCB"))
      lastPaint = timer_.nsecsElapsed() / 1e9;
    return false;
  }
  double lastPaint = 0;

 private:
  const QElapsedTimer& timer_;
};

int RunWhole(const QString& board) {
  QTemporaryDir program;
  StartProgram(board, program.path());
  frmLoad* dialog = Forms().LoadDialog();
  if (!dialog) {
    std::fprintf(stderr, "no load dialog\n");
    if (auto* m = dynamic_cast<RecordingMessageSink*>(Platform().messages.get()))
      for (const auto& shown : m->shown) std::fprintf(stderr, "%s\n", qPrintable(shown.text));
    return 1;
  }
  QApplication::processEvents();
  QElapsedTimer timer;
  PaintClock clock(timer);
  qApp->installEventFilter(&clock);
  const double cpu0 = CpuSeconds();
  timer.start();
  dialog->cmdLoad->click();
  const double loaded = timer.nsecsElapsed() / 1e9;
  frmMain* main = Forms().MainWindow();
  if (!main || !main->isVisible()) {
    std::fprintf(stderr, "no main window after the load\n");
    if (auto* m = dynamic_cast<RecordingMessageSink*>(Platform().messages.get()))
      for (const auto& shown : m->shown) std::fprintf(stderr, "%s\n", qPrintable(shown.text));
    return 1;
  }
  // What the load left for the event loop: the window's paint among it.
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  const double drawn = std::max(clock.lastPaint, loaded);
  const double cpu = CpuSeconds() - cpu0;
  std::printf("whole %.6f %.6f %.6f %.3f\n", drawn, cpu, loaded, PeakMB());
  std::fflush(stdout);
  // The process ends without taking the windows down: that is no part of the load. The program's
  // folder goes first, as no destructor runs after _Exit.
  program.remove();
  std::_Exit(0);
}

int RunReader(const QString& board) {
  PrepareAltiumLoad(board);
  const LoadFigures f = MeasureLoad([](StatusSink* clock) { ReadADData(0, clock); });
  std::printf("reader %.6f %.6f\n", f.seconds, f.cpu);
  std::fflush(stdout);
  std::_Exit(0);
}

struct Figure {
  double wall = 0, cpu = 0;
};

Figure RunProcess(const char* mode, const QString& board, double* loaded = nullptr) {
  Figure f;
  for (const QByteArray& line : OutputOfThisProgram({QString::fromLatin1(mode), board})) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 3 || fields[0] != QByteArray(mode + 2)) continue;
    f.wall = fields[1].toDouble();
    f.cpu = fields[2].toDouble();
    if (loaded && fields.size() >= 4) *loaded = fields[3].toDouble();
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark never touches the user's settings file.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  if (argc >= 3 && QByteArray(argv[1]) == "--whole")
    return RunWhole(QString::fromLocal8Bit(argv[2]));
  if (argc >= 3 && QByteArray(argv[1]) == "--reader")
    return RunReader(QString::fromLocal8Bit(argv[2]));
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;

  // The two take turns, so that a slow spell of the shared machine does not fall on one alone.
  constexpr int kRounds = 3;
  Figure whole{1e9, 1e9}, reader{1e9, 1e9};
  double loaded = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Figure r = RunProcess("--reader", path);
    double returned = 0;
    const Figure w = RunProcess("--whole", path, &returned);
    if (r.wall <= 0 || w.wall <= 0) {
      std::fprintf(stderr, "a load in a process of its own printed no figures\n");
      return 1;
    }
    std::printf(
        "round %d: reader %.3f s (%.3f s processor), whole load %.3f s (%.3f s processor)\n",
        round + 1, r.wall, r.cpu, w.wall, w.cpu);
    std::fflush(stdout);
    if (r.wall < reader.wall) reader = r;
    if (w.wall < whole.wall) {
      whole = w;
      loaded = returned;
    }
    reader.cpu = std::min(reader.cpu, r.cpu);
    whole.cpu = std::min(whole.cpu, w.cpu);
  }
  std::printf("reader alone: %.3f s (%.3f s of processor time)\n", reader.wall, reader.cpu);
  std::printf(
      "whole load, \"Загрузить\" to the drawn main window: %.3f s (%.3f s of processor time; the "
      "button's click returned after %.3f s)\n",
      whole.wall, whole.cpu, loaded);
  PrintAim("whole load / reader alone, generated board", whole.wall / reader.wall, "x", 2);
  PrintAim("whole load / reader alone, processor time", whole.cpu / reader.cpu, "x", 2);
  return 0;
}
