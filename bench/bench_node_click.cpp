// Selecting on the element tree of a large Altium board in the main window: a click on a
// component-type node, on a component node, on two groups and on the root (side turned, board
// redrawn with the highlight, panel and model search filled), and the element class selector
// choosing one class and then "PCB" again (the whole tree rebuilt with the marks restored from
// the model). Prints figures beside their aims.
// Prints figures; nothing fails on time.
//   bench_node_click [components pads vias tracks regions verticesPerRegion]
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "aims.h"
#include "altium_board_generator.h"
#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/elements.h"
#include "ui/main/frm_main.h"
#include "ui/view/element_tree.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

struct Figure {
  double wall = 0;
  double cpu = 0;
};

// Best of `runs` (wall time and its processor time), the window's events let run after each.
Figure Best(int runs, const std::function<void()>& action) {
  Figure best{1e9, 1e9};
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    const double cpu = CpuSeconds();
    t.start();
    action();
    QApplication::processEvents();
    const double wall = t.nsecsElapsed() / 1e9;
    if (wall < best.wall) best = {wall, CpuSeconds() - cpu};
  }
  return best;
}

void Print(const char* what, const Figure& f) {
  std::printf("%-44s %.3f s (%.3f s of processor time)\n", what, f.wall, f.cpu);
}

// The figure with its aim line.
void Print(const char* what, const Figure& f, const char* aimText, double aim) {
  Print(what, f);
  PrintAim(aimText, f.wall, "s", aim);
}

int AllNodes(QTreeWidget* tree) {
  int n = 0;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) ++n;
  return n;
}

void Choose(frmMain& w, const QString& key) {
  w.icbPCB->setCurrentIndex(w.icbPCB->findData(key));
  w.icbPCB_Click();
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark never touches the user's settings file.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  InstallQtPlatform();
  Platform().settings = std::make_unique<MemorySettingsStore>();
  Platform().messages = std::make_unique<RecordingMessageSink>();
  const AltiumBoardParams params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;
  FillingArrays();
  PrepareAltiumLoad(path);
  ReadADData(0, nullptr);

  frmMain w;
  w.resize(1400, 950);
  w.show();
  QApplication::processEvents();
  QElapsedTimer t;
  t.start();
  w.FillingTree(true);
  QApplication::processEvents();
  std::printf("tree: %d nodes, %d component rows, filled in %.3f s\n", AllNodes(w.tvPCB),
              w.lvComps->topLevelItemCount(), t.nsecsElapsed() / 1e9);

  const BoardModel& b = Board();
  if (b.CompsTop.empty() || b.CompsBot.empty()) {
    std::fprintf(stderr, "the board needs components on both sides\n");
    return 1;
  }
  QTreeWidgetItem* component = w.Tree()->Node(b.CompsBot.front()->TreeNodeKey);
  QTreeWidgetItem* type = w.Tree()->Node(b.CompsTop.front()->TreeNodeKey)->parent();
  QTreeWidgetItem* pads = w.Tree()->Node(QStringLiteral("CPADS_TOP"));
  const int runs = 5;
  // Each click turns the side tab, so every run turns it again.
  Print("type node click (Bottom -> Top)",
        Best(runs,
             [&] {
               w.tsLayer->setCurrentIndex(1);
               w.tvPCB_NodeClick(type);
             }),
        "node click, a component type", 0.3);
  Print("component node click (Top -> Bottom)",
        Best(runs,
             [&] {
               w.tsLayer->setCurrentIndex(0);
               w.tvPCB_NodeClick(component);
             }),
        "node click, a component", 0.3);
  Print("pad group click (side unchanged)", Best(runs, [&] { w.tvPCB_NodeClick(pads); }),
        "node click, a group (Top КПК)", 0.3);
  QTreeWidgetItem* wires = w.Tree()->Node(QStringLiteral("WIRE_TOP"));
  Print("conductor group click", Best(runs, [&] { w.tvPCB_NodeClick(wires); }),
        "node click, a group (Top проводники)", 0.3);
  QTreeWidgetItem* root = w.Tree()->Node(QStringLiteral("PCB"));
  Print("root click (\"PCB\", the whole board)", Best(runs, [&] { w.tvPCB_NodeClick(root); }),
        "node click, the root \"PCB\"", 0.3);
  w.tvPCB_NodeClick(pads);
  Print("drawing alone, a group highlighted", Best(runs, [&] { w.DrawPCB(0, 0); }));
  w.tvPCB_NodeClick(component);
  Print("drawing alone, a component highlighted", Best(runs, [&] { w.DrawPCB(0, 0); }));
  QTreeWidgetItem* clicked = w.View().mClickedNode;
  w.View().mClickedNode = nullptr;
  Print("drawing alone, nothing highlighted", Best(runs, [&] { w.DrawPCB(0, 0); }));
  w.View().mClickedNode = clicked;
  Print("tree highlight alone (HighlightNode)", Best(runs, [&] { w.HighlightNode(); }));

  Print("class \"Top компоненты\" alone", Best(1, [&] { Choose(w, QStringLiteral("COMPS_TOP")); }),
        "class selection, \"Top компоненты\"", 0.3);
  Print("\"PCB\" reselected (whole tree, marks restored)",
        Best(1, [&] { Choose(w, QStringLiteral("PCB")); }),
        "class selection, \"PCB\" (whole tree, marks restored)", 0.3);
  Print("class \"Top проводники\" alone", Best(1, [&] { Choose(w, QStringLiteral("WIRE_TOP")); }),
        "class selection, \"Top проводники\"", 0.3);
  Print("\"PCB\" reselected after the top tracks",
        Best(1, [&] { Choose(w, QStringLiteral("PCB")); }));
  std::printf("tree after the reselection: %d nodes\n", AllNodes(w.tvPCB));
  return 0;
}
