// The Inventor link on the stand-in Inventor with the generated board: a new board assembly of
// every component, all of one model and so under alike occurrence names, then the read-back of
// the positions, the move back to the board and the replace of every component. Prints the times
// and the counts; nothing fails on time.
//   bench_ai_assembly [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/inventor/ai_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/inventor/ai_standin.h"
#include "shell/load_state.h"
#include "shell/settings.h"

namespace {

class BenchAI : public cls_AI {
 public:
  using cls_AI::CreateUpdateAssembly;
  using cls_AI::oAssemblyDoc;
  using cls_AI::OccurrencesQueryOrModify;
  using cls_AI::oPlateDoc;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  BoardModel& board = Board();
  int components = 0;
  for (ComponentArray* side : {&board.CompsTop, &board.CompsBot})
    for (const ComponentPtr& c : *side) {
      c->CompType = QStringLiteral("R0805");
      c->ModelName.clear();
      c->Checked = true;
      ++components;
    }

  auto classes = std::make_shared<AiStandInClasses>(dir.path());
  InstallInventorClasses(classes, classes);
  AiApplication* inventor = classes->Start();
  BenchAI link;
  if (!link.IsAIOpen()) return 1;
  QDir(dir.path()).mkpath(QStringLiteral("lib"));
  QDir(dir.path()).mkpath(QStringLiteral("out"));
  for (const QString& name : {QStringLiteral("lib/R0805.ipt"), QStringLiteral("out/board.ipt")}) {
    IAiDocument* doc = inventor->Add(AiValue::kPartDocument, QString(), true);
    doc->SetFullFileName(dir.filePath(name));
    doc->Save();
    if (name.startsWith(QLatin1String("out"))) link.oPlateDoc = doc;
  }
  Library().SetMcadMasks(QStringLiteral("0"));
  Library().McadSelected = {true, false, false};
  Library().ComponentsPcbFolder.clear();
  Library().McadOutputFolder = dir.filePath(QStringLiteral("out"));
  AddModelFileMatch(Library().Models, dir.filePath(QStringLiteral("lib")),
                    QStringLiteral("R0805.ipt"));
  Settings().OccurenceName = QStringLiteral("1");
  Load().ElemChecked[15] = Load().ElemChecked[16] = true;

  QElapsedTimer t;
  t.start();
  link.CreateUpdateAssembly(-1, QStringLiteral("0"), QString(), QString(), 1.5, false, false,
                            QStringLiteral("2"), QStringLiteral("1"), 0.5, 0, false, false, false,
                            false, nullptr, nullptr);
  const double assemblySeconds = Elapsed(t);
  auto* assembly = static_cast<AiDocument*>(link.oAssemblyDoc);
  const int occurrences = assembly ? int(assembly->occurrences.size()) : 0;
  std::printf(
      "CreateUpdateAssembly of %d components under alike names: %.3f s (%d occurrences, "
      "last named \"%s\")\n",
      components, assemblySeconds, occurrences,
      occurrences ? qPrintable(assembly->occurrences.back().name) : "");
  if (!assembly) return 1;

  t.restart();
  const long found = link.OccurrencesQueryOrModify(false, nullptr, nullptr, nullptr);
  std::printf("read-back of %d occurrences: %.3f s (%ld displaced)\n", occurrences, Elapsed(t),
              found);
  // Every component moved by 1 mm in Inventor, then read back and moved back.
  for (AiOccurrence& o : assembly->occurrences) o.matrix[3] += 0.1;
  t.restart();
  const long displaced = link.OccurrencesQueryOrModify(false, nullptr, nullptr, nullptr);
  std::printf("read-back after a move of all: %.3f s (%ld displaced)\n", Elapsed(t), displaced);
  t.restart();
  const long moved = link.OccurrencesQueryOrModify(true, nullptr, nullptr, nullptr);
  std::printf("move back to the board: %.3f s (%ld moved)\n", Elapsed(t), moved);
  // Every component replaced in the active assembly.
  t.restart();
  link.CreateUpdateAssembly(-1, QStringLiteral("0"), QString(), QString(), 1.5, false, false,
                            QStringLiteral("2"), QStringLiteral("1"), 0.5, 0, false, true, false,
                            false, nullptr, nullptr);
  std::printf("replace of every component: %.3f s (%d occurrences)\n", Elapsed(t),
              int(assembly->occurrences.size()));
  StandInLifetime::End();
  InstallInventorClasses(nullptr, nullptr);
  return 0;
}
