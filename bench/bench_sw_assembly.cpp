// The SolidWorks link on the stand-in SolidWorks with the generated board: the board assembly
// with a model made for every component type (the library has none) and every component placed
// in one request, then read back and moved back. Prints the times and the counts; nothing fails
// on time.
//   bench_sw_assembly [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/elements.h"
#include "shell/settings.h"

namespace {

class BenchSW : public cls_SW {
 public:
  using cls_SW::AsmDoc;
  using cls_SW::MainDoc;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadAssemblyBoard(dir.path(), argc, argv)) return 1;
  Elements().ElemThickness[3][0] = QStringLiteral("0.0015");

  auto cls = std::make_shared<SwStandInClass>(dir.path());
  InstallSolidWorksClass(cls);
  SwApplication* sw = cls->Start();
  BenchSW link;
  if (!link.IsSWOpen()) return 1;
  auto* board = static_cast<SwDocument*>(sw->NewPart());
  board->SaveAs3(dir.filePath(QStringLiteral("bench.sldprt")), 0, 0);
  link.MainDoc = board;

  Library().SetMcadMasks(QStringLiteral("2"));
  Library().McadSelected = {false, false, true};
  Library().McadOutputFolder = dir.path();
  Library().ComponentsPcbFolder = dir.filePath(QStringLiteral("ComponentsPCB"));
  QDir().mkpath(Library().ComponentsPcbFolder);
  int components = 0;
  const QStringList types = ComponentTypes(Board(), components);

  const double make = MakeAssembly(link);
  auto* asmDoc = static_cast<SwDocument*>(link.AsmDoc);
  const int placed = asmDoc ? int(asmDoc->components.size()) - 1 : 0;
  std::printf("assembly of %d components (%lld types, models made) saved: %.3f s, %d placed\n",
              components, static_cast<long long>(types.size()), make, placed);
  if (!asmDoc) return 1;

  // Every tenth component moved by 1 mm, then read back and moved back.
  for (int i = 1; i < asmDoc->components.size(); i += 10)
    asmDoc->components[i].transform[9] += 0.001;
  ReadBackAndMoveBack(link, "components");
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  return 0;
}
