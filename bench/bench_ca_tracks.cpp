// The CATIA link on the stand-in CATIA with the generated board: every track and silkscreen line
// of both sides grown by layer (up to 50 disjoint strips per sketch and pad) into one part.
// Prints the time, the counts and the memory; nothing fails on time.
//   bench_ca_tracks [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "ecad/altium/ad_reader.h"
#include "generated_board_load.h"
#include "load_measures.h"
#include "mcad/catia/ca_link.h"
#include "model/board_model.h"
#include "platform/catia/ca_standin_shapes.h"
#include "shell/elements.h"

namespace {

class BenchCA : public cls_CA {
 public:
  using cls_CA::CatiaApp;
  using cls_CA::CreateOffsetPlane;
  using cls_CA::CreateWires;
  using cls_CA::NewPartDoc;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  FillingArrays();
  auto& mm = Elements().ElemThickness[1];
  mm[0] = QStringLiteral("1.5");
  for (int i : {5, 6, 13, 14}) mm[size_t(i)] = QStringLiteral("0.035");
  BoardModel& b = Board();
  std::printf(
      "tracks: %zu top, %zu bottom; silkscreen lines: %zu top, %zu bottom, %zu components\n",
      b.WiresTop.size(), b.WiresBot.size(), b.SilkTop.size(), b.SilkBot.size(),
      b.CompsTop.size() + b.CompsBot.size());

  CaStandInClass cls(dir.path());
  CaApplication* ca = cls.Start();
  // The tests' record of every call (millions here) is not part of what is measured.
  ca->journal.recording = false;
  BenchCA link;
  link.CatiaApp = ca;
  ICaPartDocument* pd = link.NewPartDoc(QString());
  auto* part = dynamic_cast<CaPartDocument*>(pd)->part;
  ICaObject* none = nullptr;
  ICaObject* bottom = link.CreateOffsetPlane(pd, none, QStringLiteral("Bottom основание"), 0);
  ICaObject* top = link.CreateOffsetPlane(pd, bottom, QStringLiteral("Top основание"), 1.5);

  const double before = load_measures::CurrentMB();
  const double seconds = Seconds([&] {
    link.CreateWires(b.WiresTop, pd, top, QStringLiteral("Top проводники"),
                     QStringLiteral("Top  проводники"), QStringLiteral("0"), QStringLiteral("255"),
                     0, {}, nullptr);
    link.CreateWires(b.WiresBot, pd, bottom, QStringLiteral("Bottom проводники"),
                     QStringLiteral("Bottom  проводники"), QStringLiteral("0"),
                     QStringLiteral("65280"), 1, {}, nullptr);
    link.CreateWires(b.SilkTop, pd, top, QStringLiteral("Top маркировки"),
                     QStringLiteral("Top  маркировка"), QStringLiteral("0"),
                     QStringLiteral("16777215"), 0, b.CompsTop, nullptr);
    link.CreateWires(b.SilkBot, pd, bottom, QStringLiteral("Bottom маркировки"),
                     QStringLiteral("Bottom  маркировка"), QStringLiteral("0"),
                     QStringLiteral("16777215"), 1, b.CompsBot, nullptr);
  });
  const double after = load_measures::CurrentMB();

  int pads = 0, built = 0;
  size_t curves = 0, constraints = 0;
  for (const CaPrism* p : part->body->shapes) {
    ++pads;
    if (p->built) ++built;
  }
  for (const CaSketch* s : part->body->sketches->items) {
    curves += size_t(s->lines.size() + s->circles.size());
    constraints += size_t(s->constraints->items.size());
  }
  std::printf(
      "CreateWires by layer into one part: %.2f s; %d sketches, %d pads (%d built), "
      "%zu curves, %zu coincidences (journal off)\n",
      seconds, int(part->body->sketches->items.size()), pads, built, curves, constraints);
  std::printf("memory: %.0f MB grown by the step, %.0f MB peak of the process\n", after - before,
              load_measures::PeakMB());
  StandInLifetime::End();
  return 0;
}
