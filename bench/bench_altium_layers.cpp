// The layer list of a large Altium board, as the load dialog asks for it at every opening,
// refresh and tab change: the first reading of the file, a repeated one (the file unchanged),
// one after the file changed, and for comparison the reading of all its lines that the whole
// load does. Figures only; nothing fails on time.
//   bench_altium_layers [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "altium_board_generator.h"
#include "ecad/altium/ad_reader.h"
#include "model/line_files.h"
#include "shell/load_state.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;
  Load().AdFilePaths[0] = path;
  Load().AdFilePaths[1] = path;

  QStringList layers;
  const double first = Seconds([&] { layers = ReadADLayers(0); });
  std::printf("ReadADLayers, first reading:        %.3f s (%lld layers)\n", first,
              static_cast<long long>(layers.size()));
  const double again = Seconds([&] { layers = ReadADLayers(1); });
  std::printf("ReadADLayers, file unchanged:       %.4f s\n", again);
  {
    QFile f(path);
    if (f.open(QIODevice::Append)) f.write("|RECORD=Track|LAYER=MECHANICAL7|X1=0mil\r\n");
  }
  const double changed = Seconds([&] { layers = ReadADLayers(0); });
  std::printf("ReadADLayers, after the file changed: %.3f s (%lld layers)\n", changed,
              static_cast<long long>(layers.size()));
  const double lines = Seconds([&] { ReadFileLines(path); });
  std::printf("for comparison, reading all lines:  %.3f s\n", lines);
  return 0;
}
