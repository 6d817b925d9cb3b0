// The Inventor link on the stand-in Inventor with the generated board: every pin, via and
// mounting hole drilled into one part (CreateHoles) and plated (CreateHolesMetall), and the
// outlines of many track slotCount drawn into one sketch (DrawOutlines). Each hole and entity still
// shows its status text and polls for a stop. Prints the times and the counts; nothing fails on
// time.
//   bench_ai_outlines_holes [components pads vias tracks regions verticesPerRegion [slots]]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "ai_bench.h"
#include "generated_board_load.h"
#include "mcad/inventor/ai_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/inventor/ai_standin.h"
#include "shell/elements.h"
#include "shell/sinks.h"

namespace {

class BenchAI : public cls_AI {
 public:
  using cls_AI::CreateHoles;
  using cls_AI::CreateHolesMetall;
  using cls_AI::CreateOffsetPlane;
  using cls_AI::CreateSketch;
  using cls_AI::DrawOutlines;
  using cls_AI::NewPartDoc;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int slotCount = argc > 7 ? std::max(1, atoi(argv[7])) : 10000;
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  BoardModel& b = Board();
  CheckEveryHole(b);
  Elements().ElemThickness[1][Elem::PinHoles] = QStringLiteral("0.025");
  Elements().ElemThickness[1][Elem::ViaHoles] = QStringLiteral("0.02");
  Elements().ElemThickness[1][Elem::MountHoles] = QStringLiteral("0.035");

  BenchAI link;
  AiDocument* part = StartAiPart(dir.path(), link);
  if (!part) return 1;
  IAiWorkPlane* xy = part->Item(3);
  link.CreateOffsetPlane(xy, QStringLiteral("Top основание"), 0.15);
  link.CreateOffsetPlane(xy, QStringLiteral("Top КПК"), 0.155);
  link.CreateOffsetPlane(xy, QStringLiteral("Bottom КПК"), -0.005);
  LastTextLabel label;
  IAiDocument* doc = part;

  ElementSwitches on{};
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  std::array<QString, kElementCount> colours;
  colours.fill(QStringLiteral("39423"));
  const size_t holes = b.PinHoles.size() + b.ViaHoles.size() + b.MountHoles.size();
  QElapsedTimer t;
  t.start();
  link.CreateHoles(doc, on, colours, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"),
                   &label, false, false, false, false, false, false);
  const double drillSeconds = Elapsed(t);
  std::printf("CreateHoles, %zu holes of three classes: %.3f s (%d hole features)\n", holes,
              drillSeconds, int(part->holeFeatures.size()));
  t.restart();
  link.CreateHolesMetall(doc, QStringLiteral("Top КПК"), QStringLiteral("Bottom КПК"), colours,
                         &label);
  const double plateSeconds = Elapsed(t);
  std::printf("CreateHolesMetall, the same holes plated: %.3f s (%d extrusions)\n", plateSeconds,
              int(part->extrusions.size()));

  // Slot outlines of the tracks, taken round again until there are enough.
  EntityArray outlines;
  EntityArray tracks;
  for (const EntityPtr& e : b.WiresTop)
    if (e && e->IsLine()) tracks.push_back(e);
  if (tracks.empty()) return 1;
  for (int k = 0; k < slotCount; ++k) {
    clsEntity track = *tracks[size_t(k) % tracks.size()];
    if (track.LineWidth() <= 0) track.SetLineWidth(0.2);
    for (const EntityPtr& e : track.SlotLAC()) {
      e->LoopNumber = k;
      outlines.push_back(e);
    }
  }
  IAiWorkPlane* top = part->FindPlane(QStringLiteral("Top основание"));
  IAiSketch* sketch = link.CreateSketch(top, QStringLiteral("Top  проводники"), false);
  t.restart();
  link.DrawOutlines(outlines, sketch, 0);
  const double drawSeconds = Elapsed(t);
  std::printf("DrawOutlines, %d slot outlines (%zu entities): %.3f s (%d curves)\n", slotCount,
              outlines.size(), drawSeconds, int(static_cast<AiSketch*>(sketch)->curves.size()));
  StandInLifetime::End();
  InstallInventorClasses(nullptr, nullptr);
  return 0;
}
