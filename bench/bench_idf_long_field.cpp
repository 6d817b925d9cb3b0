// The IDF load of a small pair whose one bad record carries a field of 1 to 50 MB (a run of
// letters where a hole's X belongs): the record is skipped and reported. Each size is read in a
// process of its own (this program started again), so that the peak memory is the read's own.
// Prints the read's time, its peak memory above the start and the length of the message shown;
// figures only, nothing fails on time.
//   bench_idf_long_field [largest MB]
//   bench_idf_long_field --one <MB>      one read, one line

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "ecad/idf/idf_load.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/load_context.h"

using namespace load_measures;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// "read <s> <MiB above the start> <characters of the messages shown>"
int RunOne(int megabytes) {
  QTemporaryDir dir;
  const QString board = dir.filePath("long.emn"), library = dir.filePath("long.emp");
  QByteArray text =
      ".HEADER\r\nBOARD_FILE 3.0 \"B\" 2025/01/01.00:00:00 1\r\n\"B\" MM\r\n.END_HEADER\r\n"
      ".BOARD_OUTLINE UNOWNED\r\n1.6\r\n0 0.0 0.0 0.0\r\n0 10.0 0.0 0.0\r\n0 10.0 10.0 0.0\r\n"
      "0 0.0 10.0 0.0\r\n0 0.0 0.0 0.0\r\n.END_BOARD_OUTLINE\r\n.DRILLED_HOLES\r\n"
      "1.0 2.0 2.0 PTH R1 PIN ECAD\r\n1.0 ";
  text += QByteArray(qsizetype(megabytes) << 20, 'x');
  text +=
      " 3.0 PTH R1 PIN ECAD\r\n.END_DRILLED_HOLES\r\n.PLACEMENT\r\nP R R1\r\n"
      "5.0 5.0 0.0 0.0 TOP PLACED\r\n.END_PLACEMENT\r\n";
  const QByteArray lib =
      ".HEADER\r\nLIBRARY_FILE 3.0 x 2025/01/01.00:00:00 1\r\n.END_HEADER\r\n.ELECTRICAL\r\n"
      "P R MM 1.0\r\n0 0.0 0.0 0.0\r\n0 1.0 0.0 0.0\r\n0 1.0 1.0 0.0\r\n0 0.0 0.0 0.0\r\n"
      ".END_ELECTRICAL\r\n";
  if (!WriteFile(board, text) || !WriteFile(library, lib)) return 1;
  text.clear();
  text.squeeze();
  // Messages kept as the message box keeps its text while it is shown.
  const PlatformDoubles doubles = InstallPlatformDoubles();
  FillingArrays();
  ElementSwitches all;
  all.fill(true);
  BoardModel model;
  const LoadContext quiet;
  const LoadFigures f =
      MeasureLoad([&](StatusSink*) { ReadIdfPair(board, library, all, model, quiet); });
  qsizetype shown = 0;
  for (const RecordedMessage& m : doubles.messages->shown) shown += m.text.size();
  std::printf("read %.3f %.1f %lld\n", f.seconds, f.peak - f.before, static_cast<long long>(shown));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 2 && QByteArray(argv[1]) == "--one") return RunOne(std::atoi(argv[2]));
  const int largest = argc > 1 ? std::atoi(argv[1]) : 50;
  std::printf("%8s %10s %14s %16s\n", "field MB", "read s", "peak MiB", "message chars");
  for (int mb : {1, 2, 10, 50}) {
    if (mb > largest) break;
    const QList<QByteArray> out = OutputOfThisProgram({"--one", QString::number(mb)});
    const QList<QByteArray> f = out.value(0).split(' ');
    if (f.size() != 4 || f[0] != "read") {
      std::printf("%8d the read gave no figures\n", mb);
      continue;
    }
    std::printf("%8d %10s %14s %16s\n", mb, f[1].constData(), f[2].constData(), f[3].constData());
  }
  return 0;
}
