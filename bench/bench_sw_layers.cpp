// The SolidWorks link on the stand-in SolidWorks with the generated board: the tracks of both
// sides and the silkscreen with the components' lines grown by layer (up to 50 slots that do
// not overlap per feature), and the component pads of both sides grown by layer (groups of like
// pads). Prints the times and the counts; nothing fails on time.
//   bench_sw_layers [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "generated_board_load.h"
#include "mcad/solidworks/sw_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/solidworks/sw_standin.h"
#include "shell/elements.h"
#include "sw_bench.h"

namespace {

class BenchSW : public cls_SW {
 public:
  using cls_SW::CreateSimpleFeatures;
  using cls_SW::CreateWiresAndTexts;
  using cls_SW::NewPartDoc;
};

int Extrusions(const SwDocument* doc) {
  int n = 0;
  for (const auto& f : doc->features())
    if (f->kind() == SwFeatureKind::Extrusion) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  BoardModel& b = Board();
  for (int e :
       {Elem::PadsTop, Elem::PadsBot, Elem::WiresTop, Elem::WiresBot, Elem::SilkTop, Elem::SilkBot})
    Elements().ElemThickness[1][size_t(e)] = QStringLiteral("0.035");

  BenchSW link;
  QString front;
  SwDocument* part = StartSwBoardPart(dir.path(), link, front);
  if (!part) return 1;
  ISwModelDoc* doc = part;
  part->AddPlane(QStringLiteral("Bottom основание"), front, 0, false);
  part->AddPlane(QStringLiteral("Top КПК"), QStringLiteral("Top основание"), 0.000035, false);
  part->AddPlane(QStringLiteral("Bottom КПК"), QStringLiteral("Bottom основание"), 0.000035, true);

  struct Layer {
    const char* what;
    const EntityArray* lines;
    const ComponentArray* comps;
    const char* plane;
    const char* caption;
  };
  const Layer layers[] = {
      {"tracks top", &b.WiresTop, nullptr, "Top проводники", "Top  проводники"},
      {"tracks bottom", &b.WiresBot, nullptr, "Bottom проводники", "Bottom  проводники"},
      {"silkscreen top", &b.SilkTop, &b.CompsTop, "Top маркировки", "Top  маркировка"},
      {"silkscreen bottom", &b.SilkBot, &b.CompsBot, "Bottom маркировки", "Bottom  маркировка"},
  };
  QElapsedTimer t;
  double linesSeconds = 0;
  size_t lines = 0;
  for (const Layer& l : layers) {
    const int before = Extrusions(part);
    int count = part->planesMade();
    const QString base = QString::fromUtf8(l.caption).startsWith(QStringLiteral("Top"))
                             ? QStringLiteral("Top основание")
                             : QStringLiteral("Bottom основание");
    t.start();
    link.CreateWiresAndTexts(*l.lines, doc, count, base, QString::fromUtf8(l.plane),
                             QString::fromUtf8(l.caption), QStringLiteral("65280"),
                             QStringLiteral("0"), l.comps ? *l.comps : ComponentArray{}, nullptr,
                             0);
    const double s = Elapsed(t);
    linesSeconds += s;
    lines += l.lines->size();
    std::printf("%-18s %7zu entities: %.3f s (%d features)\n", l.what, l.lines->size(), s,
                Extrusions(part) - before);
  }
  std::printf("tracks and silkscreen by layer, %zu entities: %.3f s\n", lines, linesSeconds);

  double padSeconds = 0;
  for (const auto& [what, pads, caption, plane] :
       {std::tuple{"pads top", &b.CPadsTop, "Top  КПК", "Top КПК"},
        std::tuple{"pads bottom", &b.CPadsBot, "Bottom  КПК", "Bottom КПК"}}) {
    const int before = Extrusions(part);
    int count = part->planesMade();
    t.start();
    link.CreateSimpleFeatures(*pads, doc, count, QString::fromUtf8(caption), QStringLiteral("255"),
                              QStringLiteral("0"), QString::fromUtf8(plane), nullptr, QString(), 0);
    const double s = Elapsed(t);
    padSeconds += s;
    std::printf("%-18s %7zu pads: %.3f s (%d features)\n", what, pads->size(), s,
                Extrusions(part) - before);
  }
  std::printf("pads by layer: %.3f s\n", padSeconds);
  StandInLifetime::End();
  InstallSolidWorksClass(nullptr);
  return 0;
}
