// The Altium load of a small board whose second line is a run of blanks of 2 to 50 MB: every step
// of the reading must stay linear in the length of a line. Prints the load time per size and the
// time per megabyte of the blank line; figures only, nothing fails on time.
//   bench_long_line [largest MB]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"

namespace {

// The board with `megabytes` MB of blanks (and a CR LF) inserted after its first line.
QString WriteWithBlankLine(const QString& folder, const QByteArray& board, int megabytes) {
  QByteArray bytes = board;
  const qsizetype firstEnd = bytes.indexOf('\n');
  if (firstEnd < 0) return QString();
  bytes.insert(firstEnd + 1, QByteArray(qsizetype(megabytes) << 20, ' ') + "\r\n");
  const QString path = folder + QStringLiteral("/blank_%1.PcbDoc").arg(megabytes);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return QString();
  return path;
}

double LoadSeconds(const QString& path) {
  PrepareAltiumLoad(path);
  QElapsedTimer timer;
  timer.start();
  ReadADData(0, nullptr);
  return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int largest = argc > 1 ? std::atoi(argv[1]) : 50;
  QTemporaryDir dir;
  AltiumBoardParams small;
  small.components = 20;
  small.pads = 200;
  small.vias = 100;
  small.tracks = 1000;
  small.regions = 1;
  small.verticesPerRegion = 100;
  const QString boardPath = WriteBenchBoard(dir.path(), small);
  if (boardPath.isEmpty()) return 1;
  QFile boardFile(boardPath);
  if (!boardFile.open(QIODevice::ReadOnly)) return 1;
  const QByteArray board = boardFile.readAll();

  const double without = LoadSeconds(boardPath);
  std::printf("without a blank line: %.3f s\n", without);
  std::printf("%10s %10s %14s\n", "blank MB", "load s", "s per MB");
  for (int mb : {2, 4, 8, 16, 50}) {
    if (mb > largest) break;
    const QString path = WriteWithBlankLine(dir.path(), board, mb);
    if (path.isEmpty()) return 1;
    const double s = LoadSeconds(path);
    std::printf("%10d %10.3f %14.4f\n", mb, s, (s - without) / mb);
    QFile::remove(path);
  }
  return 0;
}
