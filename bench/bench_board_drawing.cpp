// The board drawing on the generated board (bench/altium_board_generator, 2,000 components),
// two pictures of 1600 x 1000 pixels: a full redraw of both sides, a redraw during a pan drag
// (outline and holes), and a full redraw with the top conductors' group highlighted (every
// conductor, hole, pad and component looked up by key through the element tree's index). Prints the
// best and the median of the runs, and the median processor time of the drawing thread; nothing
// fails on time.
//   bench_board_drawing [runs]

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "aims.h"
#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "model/board_model.h"
#include "platform/qt/image_surface.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/view/board_drawing.h"
#include "ui/view/element_tree.h"
#include "ui/view/element_tree_lookup.h"

namespace {

// Processor time of this thread, ms: on a shared machine it moves far less than the wall time.
double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Best and median of the runs, ms, and the median processor time; returns the median.
double Measure(const char* what, int runs, const std::function<void()>& draw) {
  std::vector<double> ms, cpu;
  draw();  // warm-up
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    const double c0 = ThreadMs();
    t.start();
    draw();
    ms.push_back(t.nsecsElapsed() / 1e6);
    cpu.push_back(ThreadMs() - c0);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("  %-48s best %8.2f ms, median %8.2f ms, processor %8.2f ms (%d runs)\n", what,
              ms.front(), ms[ms.size() / 2], cpu[cpu.size() / 2], runs);
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench_board.PcbDoc"));
  AltiumBoardParams params;
  if (WriteAltiumBoard(path, params) < 0) {
    std::fprintf(stderr, "cannot write the board\n");
    return 1;
  }
  PrepareAltiumLoad(path);
  ReadADData(0, nullptr);

  BoardModel& b = Board();
  // The element tree as the load fills it: node keys, checked holes, the one key-to-node index.
  QWidget window;
  QTreeWidget tvPCB(&window), lvComps(&window);
  ElementTreeWidgets widgets;
  widgets.window = &window;
  widgets.tvPCB = &tvPCB;
  widgets.lvComps = &lvComps;
  ElementTree tree(widgets);
  tree.FillingTree(true);
  tree.CountCheckedElements(QStringLiteral("PCB"));
  std::printf(
      "board: %zu+%zu components, %zu+%zu pads, %zu+%zu via pads, %zu+%zu conductors, %zu+%zu "
      "silkscreen, %zu pours, %zu pin holes, %zu via holes; %d tree nodes\n",
      b.CompsTop.size(), b.CompsBot.size(), b.CPadsTop.size(), b.CPadsBot.size(), b.VPadsTop.size(),
      b.VPadsBot.size(), b.WiresTop.size(), b.WiresBot.size(), b.SilkTop.size(), b.SilkBot.size(),
      b.PoursTop.size() + b.PoursBot.size(), b.PinHolesChecked.size(), b.ViaHolesChecked.size(),
      tree.TreeNodeCount());

  ImageSurface top(0, 1600, 1000), bottom(1, 1600, 1000);
  for (ImageSurface* pic : {&top, &bottom}) {
    pic->SetBackColor(Settings().GraphicalWindowBackColor);
    pic->SetForeColor(Settings().GraphicalWindowFontColor);
  }
  DrawingView view;
  view.picPCB = {&top, &bottom};
  view.mZoom = 0.9f;
  view.options = BoardViewOptions::FromSettings();
  const auto draw = [&] {
    ElementTreeLookup lookup(tree);  // one per redraw, as the main window makes it
    view.tree = &lookup;
    view.lvComps = &lookup;
    DrawPCB(view, b);
    top.Image();  // the painting finished
    bottom.Image();
  };

  std::printf("pictures 1600 x 1000 pixels, both sides:\n");
  Measure("full redraw", runs, draw);
  view.mPanning = true;
  Measure("pan redraw (outline and holes)", runs, [&] {
    view.mDeltaX += 15;
    draw();
  });
  view.mPanning = false;
  view.mDeltaX = 0;
  view.selectedNodeKey = QStringLiteral("WIRE_TOP");  // the top conductors' group
  const double wires = Measure("full redraw, top conductors highlighted", runs, draw);
  view.selectedNodeKey = QStringLiteral("CPADS_TOP");
  const double pads = Measure("full redraw, top component pads highlighted", runs, draw);
  view.selectedNodeKey = QStringLiteral("COMPS_TOP");
  const double comps = Measure("full redraw, top components highlighted", runs, draw);
  PrintAim("full redraw of both sides, \"Top проводники\" highlighted (median)", wires, "ms", 100);
  PrintAim("full redraw of both sides, \"Top КПК\" highlighted (median)", pads, "ms", 100);
  PrintAim("full redraw of both sides, \"Top компоненты\" highlighted (median)", comps, "ms", 100);
  return 0;
}
