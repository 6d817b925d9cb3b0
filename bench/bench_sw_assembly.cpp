// The SolidWorks link on the stand-in SolidWorks with the generated board: the board assembly
// with a model made for every component type (the library has none) and every component placed
// in one request, then read back and moved back. Prints the times and the counts; nothing fails
// on time.
//   bench_sw_assembly [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "library/model_library.h"
#include "mcad/solidworks/sw_link.h"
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
  QSet<QString> types;
  int components = 0;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) {
        ++components;
        types.insert(c->CompType);
      }

  AssemblyArgs a;
  a.dPlateThick_mm = 1.5;
  QElapsedTimer t;
  t.start();
  link.CreateUpdateAssembly(a);
  const double make = Elapsed(t);
  auto* asmDoc = static_cast<SwDocument*>(link.AsmDoc);
  const int placed = asmDoc ? int(asmDoc->components.size()) - 1 : 0;
  std::printf("assembly of %d components (%lld types, models made) saved: %.3f s, %d placed\n",
              components, static_cast<long long>(types.size()), make, placed);
  if (!asmDoc) return 1;

  // Every tenth component moved by 1 mm, then read back and moved back.
  for (int i = 1; i < asmDoc->components.size(); i += 10)
    asmDoc->components[i].transform[9] += 0.001;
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
  std::printf("moved back: %.3f s, %d components moved\n", moveSeconds, put);
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  return 0;
}
