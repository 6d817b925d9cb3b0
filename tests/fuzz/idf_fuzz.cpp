// The IDF reader: any board file (read with the project's hand-made library file) or library
// file (read with its board file) reads without a fault, and a board that read with components
// is written as an IDF pair that reads back with the same designators.
// Seeds: tests/data/idf

#include <QDir>
#include <QStringList>

#include "ecad/idf/idf_load.h"
#include "ecad/idf/idf_writer.h"
#include "fuzz_support.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "shell/app_state.h"
#include "shell/load_context.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

QStringList Designators(const BoardModel& b) {
  QStringList d;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side) d << c->RefDes + QLatin1Char(c->SignSide > 0 ? '+' : '-');
  d.sort();
  return d;
}

ElementSwitches All() {
  ElementSwitches all;
  all.fill(true);
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  Board().reset();
  ObjectIds().reset();
  Load().reset();
  Settings().reset();
  App().DecimalSign = QStringLiteral(".");
  App().bStopProcess = false;
  const QByteArray bytes = FuzzBytes(data, size);
  const QString fixtures = QStringLiteral(VELMORA_SOURCE_DIR "/tests/data/idf/");
  QString boardPath = fixtures + QStringLiteral("hand.emn");
  QString libraryPath = fixtures + QStringLiteral("hand.emp");
  if (bytes.contains("LIBRARY_FILE")) {
    libraryPath = FuzzScratchPath(QStringLiteral("input.emp"));
    FuzzWriteFile(libraryPath, bytes);
  } else {
    boardPath = FuzzScratchPath(QStringLiteral("input.emn"));
    FuzzWriteFile(boardPath, bytes);
  }
  const LoadContext quiet;
  BoardModel board;
  ReadIdfPair(boardPath, libraryPath, All(), board, quiet);
  if (board.CompsTop.empty() && board.CompsBot.empty()) return 0;

  const QString folder = FuzzScratchPath(QStringLiteral("written"));
  QDir().mkpath(folder);
  if (!WriteIdfPair(board, folder, QStringLiteral("fuzz"), QStringLiteral("fuzz.emn"),
                    QStringLiteral("fuzz.emp"), IdfWriteOptions{}))
    return 0;
  BoardModel back;
  ReadIdfPair(folder + QStringLiteral("/fuzz.emn"), folder + QStringLiteral("/fuzz.emp"), All(),
              back, quiet);
  FuzzCheck(Designators(back) == Designators(board),
            "a board written as IDF reads back with the same designators");
  return 0;
}
