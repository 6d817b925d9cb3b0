// The whole export of a generated board on each MCAD link's stand-in, as a user runs it: the
// execute command, then the progress window's job "Создать новую сборку" with every element row
// on (the board part with its pours' clearance cuts, holes and plating, then the assembly with a
// model made for every component type) until the job has written its open documents and said how
// it ended. Each export runs in a process of its own, on a board of C components, 4 C pads, C
// vias, 8 C track segments (the components' overlay frames among them) and two pours of C / 2
// vertices, so that everything on the board grows with C. Prints the times, their growth per
// doubling of the board from one size to the next (aim: at most 2.2, the worst step) and over the
// whole range, how each job ended, and what the link asked of the program; nothing fails on time.
//   bench_export_links [solidworks|inventor|catia|all] [C ...]   default: all 250 500 1000
// (the figures in bench/README.md add 4000: `bench_export_links all 250 500 1000 4000`)
//   bench_export_links --one LINK C FOLDER [six numbers | FILE]   one export, its figures
// BENCH_EXPORT_TIMEOUT (seconds, default 1800) ends an export that runs longer; its line then
// says how far it got (the progress window's texts when it was ended). BENCH_EXPORT_RUNS
// (default 1) runs each export that many times and keeps the best times.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "aims.h"
#include "export_board.h"
#include "export_job.h"
#include "library/model_library.h"
#include "load_measures.h"
#include "platform/doubles.h"
#include "shell/app_state.h"
#include "shell/load_state.h"

using namespace load_measures;

namespace {

// The progress window's two labels: the last text of each, written to a file now and then, so
// that an export ended for its time still says where it was.
class Progress {
 public:
  explicit Progress(QString file) : file_(std::move(file)) { clock_.start(); }
  void Changed() {
    if (clock_.elapsed() < 1000) return;
    clock_.restart();
    QFile f(file_);
    if (f.open(QIODevice::WriteOnly))
      f.write((first.text + QStringLiteral(" / ") + second.text).toUtf8());
  }
  class Label : public LastTextLabel {
   public:
    explicit Label(Progress& p) : p_(p) {}
    void SetText(const QString& t) override {
      LastTextLabel::SetText(t);
      p_.Changed();
    }

   private:
    Progress& p_;
  };
  Label first{*this}, second{*this};

 private:
  QString file_;
  QElapsedTimer clock_;
};

// One export in this process; prints "export <wall s> <processor s> <peak MiB> <ended>" and the
// texts the job showed.
int RunOne(const ExportLink& link, const AltiumBoardParams& params, const QString& folder,
           const QString& file = QString()) {
  QDir().mkpath(folder + QStringLiteral("/board"));
  QString board = file;
  if (!file.isEmpty()) {
    board = folder + QStringLiteral("/board/") + QFileInfo(file).fileName();
    QFile::copy(file, board);
  } else {
    board = WriteBenchBoard(folder + QStringLiteral("/board"), params);
  }
  if (board.isEmpty()) return 1;
  PlatformDoubles doubles = InstallPlatformDoubles();
  // The program's own journal of the calls, as the stand-in keeps it while the program runs.
  const StandInLink l = PrepareExportJob(link, board, folder, *doubles.dialogs);
  const std::function<const CallJournal*()>& journal = l.journal;
  Progress progress(folder + QStringLiteral("/progress.txt"));

  QElapsedTimer timer;
  const double cpu0 = CpuSeconds();
  timer.start();
  // The driver keeps the choices it is given, as the dialog keeps its controls.
  const ExportChoices choices = NewAssemblyOfEverything(link.mcad);
  ExportDriver driver(choices);
  if (!driver.cmdExecute(nullptr)) {
    std::fprintf(stderr, "the execute command did not connect\n");
    for (const RecordedMessage& m : doubles.messages->shown)
      std::fprintf(stderr, "%s\n", qPrintable(m.text));
    return 1;
  }
  ExportJobWindow window(driver);
  ProcessJob job(window, window, {&progress.first, &progress.second, nullptr, nullptr});
  job.Load();
  job.TypeOfWork = ProcessJob::CreateUpdateMCAD;
  job.ProcStart();
  const double wall = timer.nsecsElapsed() / 1e9;
  const double cpu = CpuSeconds() - cpu0;

  QStringList shown;
  for (const RecordedMessage& m : doubles.messages->shown) shown << m.text.simplified();
  const bool done = !shown.filter(QStringLiteral("Готово!")).isEmpty();
  std::printf("export %.3f %.3f %.1f %s\n", wall, cpu, PeakMB(), done ? "done" : "errors");
  for (const QString& text : shown) std::printf("shown %s\n", qPrintable(text));
  // What the link asked of the program, the most frequent calls first.
  if (const CallJournal* j = journal()) {
    QHash<QString, int> counts;
    for (const JournalCall& call : j->calls) ++counts[call.name];
    QVector<std::pair<int, QString>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      byCount.push_back({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    std::printf("calls %lld", static_cast<long long>(j->calls.size()));
    for (qsizetype i = 0; i < byCount.size() && i < 12; ++i)
      std::printf(", %s %d", qPrintable(byCount[i].second), byCount[i].first);
    std::printf("; saves: SaveAs3 %d, Save %d, files written %d", counts.value("SaveAs3"),
                counts.value("Save"), counts.value("WriteFile"));
    std::printf("\n");
  }
  if (qEnvironmentVariableIsSet("BENCH_EXPORT_DEBUG"))
    std::printf("labels: %s / %s\n", qPrintable(progress.first.text),
                qPrintable(progress.second.text));
  std::fflush(stdout);
  // The stand-in's documents and the board go with the folder; nothing else is taken down.
  if (!qEnvironmentVariableIsSet("BENCH_EXPORT_KEEP")) QDir(folder).removeRecursively();
  std::_Exit(0);
}

struct Figure {
  bool finished = false;
  double wall = 0, cpu = 0, peak = 0;
  QString ended;         // "done", "errors", or how far an export ended for its time got
  QStringList failures;  // what the job said went wrong
  QString calls;         // what the link asked of the program
};

Figure RunProcess(const ExportLink& link, int components, int timeoutSeconds) {
  Figure f;
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("export"));
  QProcess p;
  // A model looked for without a library folder is looked for in the working folder: the
  // export's own, not wherever the benchmark was started.
  p.setWorkingDirectory(dir.path());
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--one"), QString::fromLatin1(link.name), QString::number(components),
           folder});
  if (!p.waitForFinished(timeoutSeconds * 1000)) {
    p.kill();
    p.waitForFinished(-1);
    QFile progress(folder + QStringLiteral("/progress.txt"));
    f.ended = QStringLiteral("not finished in %1 s, at \"%2\"")
                  .arg(timeoutSeconds)
                  .arg(progress.open(QIODevice::ReadOnly) ? QString::fromUtf8(progress.readAll())
                                                          : QStringLiteral("?"));
    f.wall = timeoutSeconds;
    return f;
  }
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    if (line.startsWith("export ")) {
      const QList<QByteArray> v = line.split(' ');
      if (v.size() < 5) continue;
      f.finished = true;
      f.wall = v[1].toDouble();
      f.cpu = v[2].toDouble();
      f.peak = v[3].toDouble();
      f.ended = QString::fromLatin1(v[4]);
    } else if (line.startsWith("calls ")) {
      f.calls = QString::fromUtf8(line);
    } else if (line.startsWith("shown ") && !line.contains("Готово!") &&
               !line.contains("Выполнялось")) {
      f.failures << QString::fromUtf8(line.mid(6));
    }
  }
  if (!f.finished) f.ended = QStringLiteral("the export printed no figures");
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark never touches the user's settings file.
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  if (argc >= 5 && QByteArray(argv[1]) == "--one") {
    const ExportLink* link = ExportLinkNamed(argv[2]);
    if (!link) return 2;
    // Six numbers after the folder name another board (components pads vias tracks regions
    // verticesPerRegion), or one more argument an Altium file to export, for looking into one
    // export.
    if (argc == 6)
      return RunOne(*link, {}, QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    const AltiumBoardParams params =
        argc >= 11 ? AltiumBoardParamsFrom(argc - 4, argv + 4) : ExportBoardOf(std::atoi(argv[3]));
    return RunOne(*link, params, QString::fromLocal8Bit(argv[4]));
  }
  QVector<const ExportLink*> links;
  QVector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "all")
      for (const ExportLink& l : kExportLinks) links << &l;
    else if (const ExportLink* l = ExportLinkNamed(argv[i]))
      links << l;
    else if (std::atoi(argv[i]) > 0)
      sizes << std::atoi(argv[i]);
  }
  if (links.isEmpty())
    for (const ExportLink& l : kExportLinks) links << &l;
  if (sizes.isEmpty()) sizes = {250, 500, 1000};
  const int timeout = std::max(1, qEnvironmentVariableIntValue("BENCH_EXPORT_TIMEOUT") > 0
                                      ? qEnvironmentVariableIntValue("BENCH_EXPORT_TIMEOUT")
                                      : 1800);
  const int runs = std::max(1, qEnvironmentVariableIntValue("BENCH_EXPORT_RUNS"));

  for (const ExportLink* link : links) {
    Figure last, first;
    int lastSize = 0, firstSize = 0;
    double worstWall = 0, worstCpu = 0;
    for (int size : sizes) {
      // The least disturbed of the runs: each keeps its best wall and processor time.
      Figure f = RunProcess(*link, size, timeout);
      for (int run = 1; run < runs && f.finished; ++run) {
        const Figure again = RunProcess(*link, size, timeout);
        if (!again.finished) break;
        if (again.wall < f.wall) f.wall = again.wall;
        f.cpu = std::min(f.cpu, again.cpu);
      }
      std::printf("%s, %d components: ", link->name, size);
      if (f.finished)
        std::printf("%.1f s (%.1f s processor), peak %.0f MiB, %s", f.wall, f.cpu, f.peak,
                    f.ended == "done" ? "\"Готово!\"" : "ended with errors");
      else
        std::printf("%s", qPrintable(f.ended));
      if (last.finished && f.finished && last.wall > 0 && last.cpu > 0 && size > lastSize) {
        // The growth for twice the board, from two boards of any sizes.
        const double doublings = std::log2(double(size) / lastSize);
        const double wall = std::pow(f.wall / last.wall, 1 / doublings);
        const double cpu = std::pow(f.cpu / last.cpu, 1 / doublings);
        std::printf("; x%.2f (processor x%.2f) per doubling from %d", wall, cpu, lastSize);
        worstWall = std::max(worstWall, wall);
        worstCpu = std::max(worstCpu, cpu);
      }
      std::printf("\n");
      for (const QString& failure : f.failures.mid(0, 5))
        std::printf("    said: %s\n", qPrintable(failure));
      if (f.failures.size() > 5) std::printf("    and %lld more\n", f.failures.size() - 5LL);
      if (!f.calls.isEmpty()) std::printf("    %s\n", qPrintable(f.calls));
      std::fflush(stdout);
      last = f;
      lastSize = size;
      if (firstSize == 0 && f.finished && f.wall > 0 && f.cpu > 0) {
        first = f;
        firstSize = size;
      }
    }
    // One step's growth swings with the machine's load; over the whole range of sizes it does
    // less.
    if (firstSize > 0 && last.finished && lastSize > firstSize && last.cpu > 0) {
      const double doublings = std::log2(double(lastSize) / firstSize);
      std::printf("%s, %d to %d components: x%.2f (processor x%.2f) per doubling\n", link->name,
                  firstSize, lastSize, std::pow(last.wall / first.wall, 1 / doublings),
                  std::pow(last.cpu / first.cpu, 1 / doublings));
    }
    if (worstWall > 0) {
      PrintAim(std::string(link->name) + ": whole export, time per doubling of the board",
               worstWall, "x", 2.2);
      PrintAim(std::string(link->name) + ": the same, processor time", worstCpu, "x", 2.2);
    }
  }
  return 0;
}
