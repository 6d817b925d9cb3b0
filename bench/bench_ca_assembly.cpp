// The CATIA link on the stand-in CATIA with the generated board: the board assembly made with
// every component placed from a library model, then read back and moved back. Prints the times
// and the counts; nothing fails on time.
//   bench_ca_assembly [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/catia/ca_link.h"
#include "model/board_model.h"
#include "platform/catia/ca_standin.h"
#include "shell/elements.h"

namespace {

class BenchCA : public cls_CA {
 public:
  using cls_CA::AsmDoc;
  using cls_CA::BoardDoc;
  using cls_CA::CatiaApp;
  // The connection is the board part's business; the stand-in runs.
  bool IsOpen(StatusSink*, bool) override { return CatiaApp != nullptr; }
};

double Elapsed(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);
  QTemporaryDir dir;
  const QString path = LoadGeneratedAltiumBoard(dir.path(), params);
  if (path.isEmpty()) return 1;
  BoardModel& b = Board();
  Load().EcadFileName = QStringLiteral("bench.PcbDoc");
  Load().ElemChecked[15] = Load().ElemChecked[16] = true;
  Elements().ElemThickness[1][0] = QStringLiteral("1,5");

  CaStandInClass cls(dir.path());
  CaApplication* ca = cls.Start();
  BenchCA link;
  link.CatiaApp = ca;
  ICaDocument* board = ca->Add(QStringLiteral("Part"));
  board->SaveAs(dir.filePath(QStringLiteral("bench.CATPart")));
  link.BoardDoc = board;

  // One library model per component type.
  Library().SetMcadMasks(QStringLiteral("1"));
  Library().McadSelected = {false, true, false};
  Library().McadOutputFolder = dir.path();
  const QString lib = dir.filePath(QStringLiteral("lib"));
  QDir().mkpath(lib);
  QSet<QString> types;
  int components = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side) {
      if (!c) continue;
      ++components;
      if (types.contains(c->CompType)) continue;
      types.insert(c->CompType);
      ICaDocument* model = ca->Add(QStringLiteral("Part"));
      model->SaveAs(lib + "/" + c->CompType + ".CATPart");
      model->Close();
      AddModelFileMatch(Library().Models, lib, c->CompType + ".CATPart");
    }

  AssemblyArgs a;
  a.dPlateThick_mm = 1.5;
  QElapsedTimer t;
  t.start();
  link.CreateUpdateAssembly(a);
  const double make = Elapsed(t);
  auto* product = dynamic_cast<CaProductDocument*>(link.AsmDoc);
  const int instances = product ? int(product->product->children.size()) : 0;
  std::printf("assembly of %d components (%lld types) made and saved: %.3f s, %d instances\n",
              components, static_cast<long long>(types.size()), make, instances);
  if (!product) return 1;

  // Every tenth instance moved by 1 mm, then read back and moved back.
  for (int i = 1; i < instances; i += 10) product->product->children[i]->position[9] += 1;
  OccurrencesArgs read;
  t.restart();
  const int moved = link.OccurrencesQueryOrModify(read);
  const double readSeconds = Elapsed(t);
  std::printf("read back: %.3f s, %d found moved\n", readSeconds, moved);
  OccurrencesArgs modify;
  modify.bModify = true;
  t.restart();
  const int put = link.OccurrencesQueryOrModify(modify);
  const double moveSeconds = Elapsed(t);
  std::printf("moved back: %.3f s, %d instances moved\n", moveSeconds, put);
  StandInLifetime::End();
  return 0;
}
