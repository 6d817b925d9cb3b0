// The SolidWorks link on the stand-in SolidWorks with the generated board: one copper pour drawn
// into a sketch and grown by an offset, and every via hole cut through a slab in groups of 50.
// Prints the times and the counts; nothing fails on time.
//   bench_sw_outlines_holes [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "model/polygon.h"
#include "platform/solidworks/sw_standin.h"
#include "sw_bench.h"

namespace {

class BenchSW : public cls_SW {
 public:
  using cls_SW::DrawOutlines;
  using cls_SW::ExtrudeFeature;
  using cls_SW::ExtrudeHoles;
  using cls_SW::InsertNamedSketch;
  using cls_SW::NewPartDoc;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  BoardModel& b = Board();
  if (b.PoursTop.empty()) return 1;
  const EntityArray pour = b.PoursTop.front()->PolyLAC();

  BenchSW link;
  QString front;
  SwDocument* part = StartSwBoardPart(dir.path(), link, front);
  if (!part) return 1;
  ISwModelDoc* doc = part;

  // The pour drawn and grown by 0.2 mm.
  QString sketchName;
  link.InsertNamedSketch(doc, front, QStringLiteral("Top заливка"), 0, 0, 0, sketchName);
  double px = 0, py = 0;
  QElapsedTimer t;
  t.start();
  const bool drawn = link.DrawOutlines(pour, doc, 0.2, px, py, false);
  const double drawSeconds = Elapsed(t);
  const int segments = part->openSketch() ? int(part->openSketch()->segments.size()) : 0;
  part->InsertSketch(true);
  std::printf("pour of %zu entities drawn and grown: %.3f s (%s, %d segments left)\n", pour.size(),
              drawSeconds, drawn ? "done" : "failed", segments);

  // A slab under the vias, then the vias cut through it.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const HoleRow& r : b.ViaHoles) {
    x0 = std::min(x0, r[4].toDouble() * 0.001);
    y0 = std::min(y0, r[5].toDouble() * 0.001);
    x1 = std::max(x1, r[4].toDouble() * 0.001);
    y1 = std::max(y1, r[5].toDouble() * 0.001);
  }
  SwSketch* slab = part->AddSketch(QStringLiteral("Эскиз плита"), front);
  const QPointF c[4] = {{x0 - 0.01, y0 - 0.01},
                        {x1 + 0.01, y0 - 0.01},
                        {x1 + 0.01, y1 + 0.01},
                        {x0 - 0.01, y1 + 0.01}};
  for (int i = 0; i < 4; ++i) slab->AddSegment(ProfileCurve::Line(c[i], c[(i + 1) % 4]));
  part->AddExtrusion(QStringLiteral("Плита"), slab->name(), true, 0.0015);
  t.restart();
  link.ExtrudeHoles(b.ViaHoles, doc, QStringLiteral("Top основание"), front, QStringLiteral("0"),
                    nullptr, false);
  const double holeSeconds = Elapsed(t);
  int cuts = 0;
  for (const auto& f : part->features())
    if (auto* e = dynamic_cast<SwExtrusion*>(f.get()); e && !e->boss) ++cuts;
  std::printf("%zu via holes cut in groups of 50: %.3f s (%d cuts)\n", b.ViaHoles.size(),
              holeSeconds, cuts);
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  return 0;
}
