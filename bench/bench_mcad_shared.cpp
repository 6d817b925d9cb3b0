// What the MCAD links share, on the generated board: the holes each copper element cuts (every
// hole class against each of the ten copper elements), the batches of disjoint tracks of each
// side and the batches of pads (both in batches of 50 until the array is spent). Prints the
// times and the counts; nothing fails on time.
//   bench_mcad_shared [components pads vias tracks regions verticesPerRegion]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "ecad/altium/ad_reader.h"
#include "generated_board_load.h"
#include "mcad/body_batches.h"
#include "mcad/holes_per_element.h"
#include "mcad_bench.h"
#include "model/board_model.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!LoadGeneratedAltiumBoard(dir.path(), AltiumBoardParamsFrom(argc, argv))) return 1;
  BoardModel& b = Board();
  // Every hole checked, as after a load with the whole tree checked.
  CheckEveryHole(b);
  std::printf(
      "board: %zu+%zu pads, %zu+%zu via pads, %zu+%zu tracks, %zu+%zu pours; %zu pin, "
      "%zu via, %zu mounting holes\n",
      b.CPadsTop.size(), b.CPadsBot.size(), b.VPadsTop.size(), b.VPadsBot.size(), b.WiresTop.size(),
      b.WiresBot.size(), b.PoursTop.size(), b.PoursBot.size(), b.PinHoles.size(), b.ViaHoles.size(),
      b.MountHoles.size());

  // GetHolesForElem of every hole class for each copper element.
  struct Element {
    const char* name;
    const ComponentArray* pads;
    const ComponentArray* vias;
    const EntityArray* tracks;
    const PolygonArray* pours;
    const PolygonArray* polys;
  };
  const Element elements[] = {
      {"T_CPad", &b.CPadsTop, nullptr, nullptr, nullptr, nullptr},
      {"B_CPad", &b.CPadsBot, nullptr, nullptr, nullptr, nullptr},
      {"T_VPad", nullptr, &b.VPadsTop, nullptr, nullptr, nullptr},
      {"B_VPad", nullptr, &b.VPadsBot, nullptr, nullptr, nullptr},
      {"T_Wire", nullptr, nullptr, &b.WiresTop, nullptr, nullptr},
      {"B_Wire", nullptr, nullptr, &b.WiresBot, nullptr, nullptr},
      {"T_Pour", nullptr, nullptr, nullptr, &b.PoursTop, nullptr},
      {"B_Pour", nullptr, nullptr, nullptr, &b.PoursBot, nullptr},
      {"T_Poly", nullptr, nullptr, nullptr, nullptr, &b.PolysTop},
      {"B_Poly", nullptr, nullptr, nullptr, nullptr, &b.PolysBot},
  };
  const ComponentArray noComps;
  const EntityArray noEntities;
  const PolygonArray noPolys;
  QElapsedTimer all;
  all.start();
  for (const Element& e : elements) {
    QElapsedTimer t;
    t.start();
    size_t found = 0;
    for (const HoleTable* table : {&b.PinHolesChecked, &b.ViaHolesChecked, &b.MountHolesChecked})
      found += GetHolesForElem(*table, e.pads ? *e.pads : noComps, e.vias ? *e.vias : noComps,
                               e.tracks ? *e.tracks : noEntities, e.pours ? *e.pours : noPolys,
                               e.polys ? *e.polys : noPolys)
                   .size();
    std::printf("  GetHolesForElem %-7s %8zu holes  %7.3f s\n", e.name, found, Elapsed(t));
  }
  std::printf("GetHolesForElem, all hole classes for the ten copper elements: %.3f s\n",
              Elapsed(all));

  // DisjointEntities over each side's tracks, batches of 50.
  for (const auto& [name, source] : {std::pair{"top", &b.WiresTop}, {"bottom", &b.WiresBot}}) {
    EntityArray tracks = *source;
    QElapsedTimer t;
    t.start();
    int batches = 0, count = 0;
    size_t members = 0;
    for (;;) {
      const EntityArray batch = DisjointEntities(tracks, count, 49);
      if (batch.empty()) break;
      ++batches;
      members += batch.size();
    }
    std::printf("DisjointEntities, %s tracks: %zu in %d batches  %.3f s\n", name, members, batches,
                Elapsed(t));
  }

  // EqualHeightComponents over all pads, batches of 50.
  for (const auto& [name, source] : {std::pair{"top pads", &b.CPadsTop},
                                     {"bottom pads", &b.CPadsBot},
                                     {"top via pads", &b.VPadsTop},
                                     {"bottom via pads", &b.VPadsBot}}) {
    ComponentArray pads = *source;
    QElapsedTimer t;
    t.start();
    int batches = 0;
    size_t members = 0;
    double offset = 0;
    QString group;
    for (;;) {
      const ComponentArray batch =
          EqualHeightComponents(Elements().ElemThickness, pads, offset, group, 49);
      if (batch.empty()) break;
      ++batches;
      members += batch.size();
    }
    std::printf("EqualHeightComponents, %s: %zu in %d batches  %.3f s\n", name, members, batches,
                Elapsed(t));
  }
  return 0;
}
