// The Inventor link on the stand-in Inventor with the generated board: the Top pads and via pads
// grown in groups of up to 100 (CreateSimpleFeatures, mode "0") and the Top tracks in groups of
// up to 50 (ExtrudeEntities, mode "0"), all into one part. Prints the times, the counts and the
// peak memory; nothing fails on time.
//   bench_ai_layers [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "ai_bench.h"
#include "generated_board_load.h"
#include "load_measures.h"
#include "mcad/inventor/ai_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/inventor/ai_standin.h"
#include "shell/elements.h"
#include "shell/sinks.h"

namespace {

class BenchAI : public cls_AI {
 public:
  using cls_AI::CreateOffsetPlane;
  using cls_AI::CreateSimpleFeatures;
  using cls_AI::ExtrudeEntities;
  using cls_AI::NewPartDoc;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  BoardModel& b = Board();
  ElementTables& t = Elements();
  t.ElemThickness[2][0] = QStringLiteral("0.15");
  t.ElemThickness[1][Elem::PadsTop] = QStringLiteral("0.05");
  t.ElemThickness[1][Elem::ViasTop] = QStringLiteral("0.05");
  t.ElemThickness[1][Elem::WiresTop] = QStringLiteral("0.035");

  BenchAI link;
  AiDocument* part = StartAiPart(dir.path(), link);
  if (!part) return 1;
  IAiWorkPlane* xy = part->Item(3);
  IAiWorkPlane* top = link.CreateOffsetPlane(xy, QStringLiteral("Top основание"), 0.15);
  IAiWorkPlane* pads = link.CreateOffsetPlane(xy, QStringLiteral("Top КПК"), 0.155);
  LastTextLabel label;

  QElapsedTimer timer;
  timer.start();
  link.CreateSimpleFeatures(b.CPadsTop, top, QStringLiteral("Top  КПК"), "39423", "0", &label, pads,
                            "0", 0);
  const double padSeconds = Elapsed(timer);
  const int padFeatures = int(part->extrusions.size());
  std::printf("CreateSimpleFeatures, %zu Top pads: %.3f s (%d features)\n", b.CPadsTop.size(),
              padSeconds, padFeatures);
  timer.restart();
  link.CreateSimpleFeatures(b.VPadsTop, top, QStringLiteral("Top  КППО"), "26316", "0", &label,
                            pads, "0", 0);
  const double viaSeconds = Elapsed(timer);
  const int viaFeatures = int(part->extrusions.size()) - padFeatures;
  std::printf("CreateSimpleFeatures, %zu Top via pads: %.3f s (%d features)\n", b.VPadsTop.size(),
              viaSeconds, viaFeatures);
  timer.restart();
  IAiWorkPlane* wires = nullptr;
  link.ExtrudeEntities(b.WiresTop, top, QStringLiteral("Top проводники"),
                       QStringLiteral("Top  проводники"), "52479", "0", {}, &label, wires, 0);
  const double trackSeconds = Elapsed(timer);
  std::printf("ExtrudeEntities, %zu Top tracks: %.3f s (%d features)\n", b.WiresTop.size(),
              trackSeconds, int(part->extrusions.size()) - padFeatures - viaFeatures);
  std::printf("All grown into one part: %.3f s, %d features, peak memory %.0f MB\n",
              padSeconds + viaSeconds + trackSeconds, int(part->extrusions.size()),
              load_measures::PeakMB());
  // The part is dropped unsaved: writing it is not what is measured.
  part->Close(true);
  StandInLifetime::End();
  InstallInventorClasses(nullptr, nullptr);
  return 0;
}
