// The CATIA link's board part on the stand-in CATIA with the generated board: substrate, both
// sides of every element (mask, pours, tracks, polygons, pads, via pads, silkscreen) in the board
// part, every hole drilled and plated. Prints the time, the counts and the memory; nothing fails
// on time.
//   bench_ca_plate [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "ecad/altium/ad_reader.h"
#include "generated_board_load.h"
#include "load_measures.h"
#include "mcad/catia/ca_link.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "platform/catia/ca_standin_shapes.h"
#include "platform/platform.h"
#include "shell/elements.h"
#include "shell/settings.h"

namespace {

class BenchCA : public cls_CA {
 public:
  using cls_CA::CreatePlate;
  using cls_CA::ElemDocs;
};

// The save dialog of the board document, answered with a file in the folder.
class SaveInto : public IDialogs {
 public:
  explicit SaveInto(QString path) : path_(std::move(path)) {}
  std::optional<int> ChooseColor(int, QObject*) override { return std::nullopt; }
  std::optional<FontChoice> ChooseFont(const FontChoice&, QObject*) override {
    return std::nullopt;
  }
  QString OpenFile(const QString&, const QString&, const QString&, QObject*) override {
    return QString();
  }
  QString SaveFile(const QString&, const QString&, const QString&, QObject*) override {
    return path_;
  }
  QString BrowseFolder(const QString&, const QString&, QObject*) override { return QString(); }

 private:
  QString path_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  FillingArrays();
  FillLayerBodyNames();
  auto& mm = Elements().ElemThickness[1];
  const char* thickness[20] = {"1.5",   "0.05",  "0.05",  "0.04",  "0.04",  "0.035", "0.035",
                               "0.035", "0.035", "0.035", "0.035", "0.02",  "0.02",  "0.01",
                               "0.01",  "0",     "0",     "0.025", "0.025", "0"};
  for (int i = 0; i < 20; ++i) mm[size_t(i)] = QString::fromLatin1(thickness[i]);
  for (QString& place : Settings().ElemExtrudePlace) place = QStringLiteral("0");
  BoardModel& b = Board();
  CheckEveryHole(b);
  std::printf(
      "tracks %zu/%zu, pours %zu/%zu, pads %zu/%zu, via pads %zu/%zu, holes %zu pin, %zu via, %zu "
      "mounting\n",
      b.WiresTop.size(), b.WiresBot.size(), b.PoursTop.size(), b.PoursBot.size(), b.CPadsTop.size(),
      b.CPadsBot.size(), b.VPadsTop.size(), b.VPadsBot.size(), b.PinHoles.size(), b.ViaHoles.size(),
      b.MountHoles.size());

  auto cls = std::make_shared<CaStandInClass>(dir.path());
  InstallCatiaClass(cls);
  BenchCA link;
  if (!link.IsCAOpen()) return 1;
  // The tests' record of every call (millions here) is not part of what is measured.
  cls->Running()->journal.recording = false;
  Platform().dialogs = std::make_unique<SaveInto>(dir.filePath("bench.CATPart"));
  ElementSwitches on{};
  for (int i = 0; i <= 14; ++i) on[size_t(i)] = true;
  on[Elem::PinHoles] = on[Elem::ViaHoles] = on[Elem::MountHoles] = true;
  std::array<QString, kElementCount> colors;
  for (int i = 0; i < kElementCount; ++i) colors[size_t(i)] = QString::number(0x102030 * i);

  const double before = load_measures::CurrentMB();
  ICaDocument* doc = nullptr;
  const double seconds = Seconds([&] {
    doc = link.CreatePlate(on, colors, QString(), QString(), false, false, false, false, nullptr,
                           nullptr, false, false);
  });
  const double after = load_measures::CurrentMB();
  auto* part = dynamic_cast<CaPartDocument*>(link.ElemDocs[0]);
  if (!doc || !part) return 1;
  int features = 0, built = 0;
  size_t curves = 0;
  for (const CaPrism* p : part->part->body->shapes) {
    ++features;
    if (p->built && p->active) ++built;
  }
  for (const CaSketch* s : part->part->body->sketches->items)
    curves += size_t(s->lines.size() + s->circles.size());
  std::printf(
      "CreatePlate, both sides into one part: %.2f s; %d sketches, %d features (%d built), %zu "
      "curves (journal off)\n",
      seconds, int(part->part->body->sketches->items.size()), features, built, curves);
  std::printf("memory: %.0f MB grown by the step, %.0f MB peak of the process\n", after - before,
              load_measures::PeakMB());
  StandInLifetime::End();
  InstallCatiaClass(nullptr);
  return 0;
}
