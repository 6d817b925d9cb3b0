// CreatePlate of the generated board on the stand-in SolidWorks: a new board part with every
// element layer of the board part chosen (substrate, pads, vias, tracks, pours, polygons, masks,
// silkscreen, the three hole kinds with plating). The same run in an untitled active part does
// the same work without the in-place saves the view turns make while the part has a file; the
// difference is the time those saves take. Prints the times and the counts; nothing fails on
// time.
//   bench_sw_plate [components pads vias tracks regions verticesPerRegion]
// Without arguments the board is a tenth of the other benchmarks' generated board: each in-place
// save writes the whole part, so the run grows with the saves times the part's size, and on the
// whole board it ran for over 40 minutes without ending.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/doubles.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/elements.h"
#include "shell/load_state.h"

namespace {

class BenchSW : public cls_SW {
 public:
  using cls_SW::ElemDoc;
};

struct Figures {
  double seconds = 0;
  int saves = 0;     // documents written
  int features = 0;  // bodies and cuts in the board part
  bool made = false;
};

Figures RunPlate(const QString& folder, bool activePart, bool composite = false) {
  Figures f;
  auto cls = std::make_shared<SwStandInClass>(folder);
  InstallSolidWorksClass(cls);
  SwApplication* app = cls->Start();
  BenchSW link;
  if (!link.IsSWOpen()) return f;
  if (activePart) app->NewPart();
  PlatformDoubles doubles = InstallPlatformDoubles();
  doubles.dialogs->files = {folder + (composite ? "/bench_board.sldasm" : "/bench_board.sldprt")};
  ElementSwitches on{};
  on.fill(true);
  on[Elem::CompsTop] = on[Elem::CompsBot] = false;
  std::array<QString, kElementCount> colors;
  colors.fill(QStringLiteral("3381759"));
  QElapsedTimer t;
  t.start();
  ISwModelDoc* doc = link.CreatePlate(on, colors, {}, {}, composite, false, composite, composite,
                                      0.2, 0.2, nullptr, nullptr, false, false, activePart);
  f.seconds = Elapsed(t);
  f.made = doc != nullptr;
  f.saves = app->journal.Count(QStringLiteral("SaveAs3"));
  if (composite) doc = f.made ? link.ElemDoc[0] : nullptr;  // the substrate part
  if (auto* part = static_cast<SwDocument*>(doc))
    for (const auto& feature : part->features())
      if (feature->kind() == SwFeatureKind::Extrusion) ++f.features;
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadBoardPartBoard(dir.path(), argc, argv)) return 1;
  const BoardModel& b = Board();
  std::printf("board: %zu pin holes, %zu via holes, %zu mounting holes, %zu pads, %zu tracks\n",
              b.PinHoles.size(), b.ViaHoles.size(), b.MountHoles.size(),
              b.CPadsTop.size() + b.CPadsBot.size(), b.WiresTop.size() + b.WiresBot.size());

  QTemporaryDir newDir, activeDir, compositeDir;
  const Figures whole = RunPlate(newDir.path(), false);
  const Figures unsaved = RunPlate(activeDir.path(), true);
  const Figures composite = RunPlate(compositeDir.path(), false, true);
  std::printf("CreatePlate, new part: %.3f s (%s, %d bodies and cuts, %d documents written)\n",
              whole.seconds, whole.made ? "made" : "failed", whole.features, whole.saves);
  std::printf("the same in an untitled active part: %.3f s (%d bodies and cuts, %d written)\n",
              unsaved.seconds, unsaved.features, unsaved.saves);
  std::printf("in-place saves of the view turns: %d, about %.3f s (%.0f%% of the new part's run)\n",
              whole.saves - unsaved.saves, whole.seconds - unsaved.seconds,
              whole.seconds > 0 ? 100 * (whole.seconds - unsaved.seconds) / whole.seconds : 0);
  std::printf(
      "composite board (top and bottom element parts, plating part): %.3f s (%s, %d "
      "documents written)\n",
      composite.seconds, composite.made ? "made" : "failed", composite.saves);
  return 0;
}
