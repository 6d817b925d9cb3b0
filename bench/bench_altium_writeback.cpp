// Write-backs into a large generated Altium board: a height edit of a list of several hundred
// components (height, then total height, as the editor does), a model-name attribute of the same
// list, and the moves of every component. Each writer call reads the file, rewrites it and (for
// the heights and attributes) reads it again. Figures only; nothing fails on time.
//   bench_altium_writeback [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "altium_board_generator.h"
#include "ecad/altium/ad_moves.h"
#include "ecad/altium/ad_writeback.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "shell/app_state.h"
#include "shell/load_state.h"
#include "shell/sinks.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);
  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;
  Load().reset();
  Load().AdFilePaths[0] = path;
  App().DecimalSign = QStringLiteral(".");

  // Every fourth component: a type of several hundred placed on the board.
  QStringList list;
  for (int c = 0; c < params.components; c += 4) list.push_back(QStringLiteral("U%1").arg(c));

  int written = 0;
  double t = Seconds([&] { written = ModifyADHeight(QStringLiteral("1.5"), list, 0); });
  std::printf("height of %lld components: %d records, %.3f s\n",
              static_cast<long long>(list.size()), written, t);
  t = Seconds([&] {
    written =
        ModifyADHeight(QStringLiteral("2.5"), list, 0, QStringLiteral("ComponentHeightTotal"));
  });
  std::printf("total height of the same: %d records, %.3f s\n", written, t);
  t = Seconds([&] {
    written = ModifyADAttribute(QStringLiteral("ComponentModelName"),
                                QStringLiteral("SOIC-8 Bench"), list, 0);
  });
  std::printf("model name of the same: %d records, %.3f s\n", written, t);

  // Every component displaced; the generator puts every fourth on the bottom side.
  Board().reset();
  for (int c = 0; c < params.components; ++c) {
    auto comp = std::make_shared<clsComponentPCB>();
    comp->RefDes = QStringLiteral("U%1").arg(c);
    comp->MoveX = 0.127;
    comp->MoveY = -0.254;
    comp->ModelDisplacement = true;
    (c % 4 == 3 ? Board().CompsBot : Board().CompsTop).push_back(comp);
  }
  RecordingProgressBar bar;
  RecordingStatus first, second;
  t = Seconds([&] { written = ModifyAD(params.components, &bar, 0, &first, &second); });
  std::printf("moves of all %d components: %d processed, %.3f s\n", params.components, written, t);
  return 0;
}
