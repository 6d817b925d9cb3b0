// Writes a large synthetic Altium PCB ASCII board:
//   altium_board_generator OUT.PcbDoc [components pads vias tracks regions verticesPerRegion]
// Without counts it writes the benchmark board (2,000 components, 20,000 pads, 10,000 vias,
// 150,000 track segments and four pours with lines of about a megabyte).

#include "altium_board_generator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s OUT.PcbDoc [components pads vias tracks regions verticesPerRegion]\n",
                 argv[0]);
    return 2;
  }
  AltiumBoardParams params;
  int* fields[] = {&params.components, &params.pads,    &params.vias,
                   &params.tracks,     &params.regions, &params.verticesPerRegion};
  for (int i = 2; i < argc && i - 2 < 6; ++i) *fields[i - 2] = std::atoi(argv[i]);
  const qint64 size = WriteAltiumBoard(QString::fromLocal8Bit(argv[1]), params);
  if (size < 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf(
      "%s: %.1f MB, %d components, %d pads, %d vias, %d track segments, %d regions of %d "
      "vertices\n",
      argv[1], size / 1e6, params.components, params.pads, params.vias, params.tracks,
      params.regions, params.verticesPerRegion);
  return 0;
}
