// The CATIA link on the stand-in CATIA with the generated board: the board assembly made with
// every component placed from a library model, then read back and moved back. Prints the times
// and the counts; nothing fails on time.
//   bench_ca_assembly [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "mcad/catia/ca_link.h"
#include "mcad_bench.h"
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadAssemblyBoard(dir.path(), argc, argv)) return 1;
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
  int components = 0;
  const QStringList types = ComponentTypes(Board(), components);
  for (const QString& type : types) {
    ICaDocument* model = ca->Add(QStringLiteral("Part"));
    model->SaveAs(lib + "/" + type + ".CATPart");
    model->Close();
    AddModelFileMatch(Library().Models, lib, type + ".CATPart");
  }

  const double make = MakeAssembly(link);
  auto* product = dynamic_cast<CaProductDocument*>(link.AsmDoc);
  const int instances = product ? int(product->product->children.size()) : 0;
  std::printf("assembly of %d components (%lld types) made and saved: %.3f s, %d instances\n",
              components, static_cast<long long>(types.size()), make, instances);
  if (!product) return 1;

  // Every tenth instance moved by 1 mm, then read back and moved back.
  for (int i = 1; i < instances; i += 10) product->product->children[i]->position[9] += 1;
  ReadBackAndMoveBack(link, "instances");
  StandInLifetime::End();
  return 0;
}
