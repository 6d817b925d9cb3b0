// Every real board from another tool that the readers take (read from ../shared/realdata when it
// is there: Altium files and IDF pairs) loads with each component's corners and centre on its
// library box placed at pad 1, the body the IDF export writes and the MCAD bodies are grown on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/library_box_on_board.h"
#include "common/test_support.h"
#include "ecad/altium/ad_test_support.h"
#include "ecad/idf/idf_load.h"
#include "model/board_model.h"
#include "model/component_pcb.h"

namespace {

// The library file of an IDF board file beside it, by the pairs of extensions the program knows;
// empty when there is none.
QString IdfLibraryOf(const QFileInfo& board) {
  const struct {
    const char *board, *library;
  } pairs[] = {{"emn", "emp"}, {"brd", "lib"}, {"brd", "pro"},
               {"bdf", "ldf"}, {"idb", "idl"}, {"idf", "lib"}};
  const QDir dir = board.dir();
  for (const auto& p : pairs) {
    if (board.suffix().compare(QLatin1String(p.board), Qt::CaseInsensitive) != 0) continue;
    const QStringList found =
        dir.entryList({board.completeBaseName() + '.' + QLatin1String(p.library)}, QDir::Files);
    if (!found.isEmpty()) return dir.filePath(found.front());
  }
  return QString();
}

TEST(RealBoardBodies, EveryComponentStandsOnItsLibraryBoxPlacedAtPadOne) {
  const QString dir = RealDataDir();
  if (dir.isEmpty()) GTEST_SKIP() << "../shared/realdata is not beside the project";
  int boards = 0;
  for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
    const bool altium = file.suffix().compare(QLatin1String("pcbdoc"), Qt::CaseInsensitive) == 0;
    const QString library = altium ? QString() : IdfLibraryOf(file);
    if (!altium && library.isEmpty()) continue;
    SCOPED_TRACE(file.fileName().toStdString());
    ++boards;
    FreshLoadState();
    if (altium) {
      ReadFixture(file.filePath());
    } else {
      Load().SetSourceKind(QStringLiteral("4"));
      Load().IdfFiles = {file.fileName(), file.filePath(), QFileInfo(library).fileName(), library};
      ReadIdfData(nullptr);
    }
    EXPECT_TRUE(ShownMessages().isEmpty()) << ShownMessages().join('\n').toStdString();
    int components = 0;
    for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
      for (const ComponentPtr& c : *side) {
        ++components;
        EXPECT_TRUE(StandsOnItsLibraryBox(*c, 0.001));
      }
    EXPECT_GT(components, 0);
  }
  // The three Altium boards and the two IDF pairs of the folder's README.
  EXPECT_GE(boards, 5);
}

}  // namespace
