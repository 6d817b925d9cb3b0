// The element tree of a large Altium board: the tree fill with the first recount of every layer
// (as the load does it), then unchecking and checking the root (every node of the tree changes
// and all twenty layers are recounted). Prints figures; nothing fails on time.
//   bench_element_tree [components pads vias tracks regions verticesPerRegion]
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "aims.h"
#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "shell/load_state.h"
#include "shell/settings.h"
#include "ui/view/element_tree.h"

namespace {

double Seconds(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// Processor time of the process, s: on a machine shared with other work it moves less than the
// wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Pages the process touched for the first time so far: the fill's cost is mostly memory made
// anew, and this count moves with it however busy the machine is.
long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

int CheckedNodes(QTreeWidget* tree) {
  int n = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->checkState(0) == Qt::Checked) ++n;
  return n;
}

int AllNodes(QTreeWidget* tree) {
  int n = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench_board.PcbDoc"));
  if (WriteAltiumBoard(path, params) < 0) {
    std::fprintf(stderr, "cannot write the board\n");
    return 1;
  }
  PrepareAltiumLoad(path);
  ReadADData(0, nullptr);

  QWidget window;
  QTreeWidget tvPCB(&window), lvComps(&window), lvLoaded(&window);
  QComboBox icbPCB(&window);
  QLineEdit txtLoaded(&window), txtMounted(&window), txtUnmounted(&window);
  QLabel lblUnmounted(&window), panel(&window);
  window.show();
  ElementTreeWidgets w;
  w.window = &window;
  w.tvPCB = &tvPCB;
  w.icbPCB = &icbPCB;
  w.lvComps = &lvComps;
  w.lvLoaded = &lvLoaded;
  w.txtLoaded = &txtLoaded;
  w.txtMounted = &txtMounted;
  w.txtUnmounted = &txtUnmounted;
  w.lblUnmounted = &lblUnmounted;
  w.checkedCountPanel = &panel;
  ElementTree tree(w);

  QElapsedTimer t;
  const double before = load_measures::CurrentMB();
  const long faultsBefore = MinorFaults();
  double cpu = CpuSeconds();
  t.start();
  tree.FillingTree(true);
  const double fill = Seconds(t);
  tree.CountCheckedElements(QStringLiteral("PCB"));
  const double fillAndCount = Seconds(t);
  app.processEvents();
  const double shown = Seconds(t);
  const double fillCpu = CpuSeconds() - cpu;
  const long fillFaults = MinorFaults() - faultsBefore;

  std::printf("tree: %d nodes, %d component rows, %.0f MB\n", AllNodes(&tvPCB),
              lvComps.topLevelItemCount(), load_measures::CurrentMB() - before);
  std::printf(
      "fill %.3f s, with the first recount %.3f s, shown %.3f s (%.3f s of processor time)\n", fill,
      fillAndCount, shown, fillCpu);
  std::printf("fill: %ld pages touched anew (%.0f MB)\n", fillFaults,
              fillFaults * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576);

  QTreeWidgetItem* root = tree.Node(QStringLiteral("PCB"));
  cpu = CpuSeconds();
  t.restart();
  tree.SetNodeChecked(root, false);
  tree.tvPCB_NodeCheck(root);
  app.processEvents();
  const double uncheck = Seconds(t);
  const double uncheckCpu = CpuSeconds() - cpu;
  const int afterUncheck = CheckedNodes(&tvPCB);
  cpu = CpuSeconds();
  t.restart();
  tree.SetNodeChecked(root, true);
  tree.tvPCB_NodeCheck(root);
  app.processEvents();
  const double check = Seconds(t);
  const double checkCpu = CpuSeconds() - cpu;
  std::printf(
      "uncheck the root %.3f s (%.3f s of processor time; %d nodes left checked), check it %.3f s "
      "(%.3f s; %d checked)\n",
      uncheck, uncheckCpu, afterUncheck, check, checkCpu, CheckedNodes(&tvPCB));
  PrintAim("element tree fill, generated board (2,000 components)", fillAndCount, "s", 1.0);
  int counted = 0;
  for (int n : Board().CheckedElemCount) counted += n;
  std::printf("checked elements counted: %d; status: %s\n", counted,
              panel.text().toUtf8().constData());
  return 0;
}
