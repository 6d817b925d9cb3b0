// The main window's commands that change many nodes of the element tree at once, in the program's
// own windows: «Развернуть все», «Свернуть все» and the marking by the list of every designator
// of the board (the clipboard holding them all: «Установить метки только для БПО из буфера
// обмена», then «Удалить метки ...»), each beside the time the window takes to fill its tree on
// the same board in the same process. Aim: none of them takes longer than one fill. Each board is
// loaded in a process of its own, from the load dialog's button, as a user loads it. Prints
// figures; nothing fails on time.
//
//   bench_tree_bulk                  the generated board of 2,000 components and every shared
//                                    real board (Altium and IDF) found beside the project
//   bench_tree_bulk BOARD...         those boards (*.PcbDoc, or an IDF board file)
//   bench_tree_bulk --one BOARD      one board in this process
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "aims.h"
#include "altium_board_generator.h"
#include "load_measures.h"
#include "model/board_model.h"
#include "model/refdes_lists.h"
#include "platform/platform.h"
#include "program_start.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"
#include "ui/view/element_tree.h"

namespace {

using load_measures::CpuSeconds;

struct Timed {
  double wall = 1e9;
  double cpu = 0;
};

// The best of `runs` runs of `what`, the window's events handled after each.
template <typename F>
Timed Best(int runs, F&& what) {
  Timed best;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    const double cpu = CpuSeconds();
    t.start();
    what();
    QApplication::processEvents();
    const double wall = t.nsecsElapsed() / 1e9;
    if (wall < best.wall) best = {wall, CpuSeconds() - cpu};
  }
  return best;
}

struct TreeState {
  int nodes = 0, expanded = 0, checked = 0;
};

TreeState StateOf(QTreeWidget* tree) {
  TreeState s;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    ++s.nodes;
    if ((*it)->isExpanded()) ++s.expanded;
    if ((*it)->checkState(0) == Qt::Checked) ++s.checked;
  }
  return s;
}

int CheckedCounted() {
  int n = 0;
  for (int c : Board().CheckedElemCount) n += c;
  return n;
}

void PrintLine(const char* what, const Timed& t, double fill, QTreeWidget* tree) {
  const TreeState s = StateOf(tree);
  // Padded by characters: the Russian names take two bytes a letter.
  const QString name = QString::fromUtf8(what).leftJustified(40);
  std::printf(
      "  %s %8.3f s (%.3f s of processor time), %6.2f fills; %d of %d nodes expanded, %d "
      "checked; %d elements counted\n",
      qPrintable(name), t.wall, t.cpu, t.wall / fill, s.expanded, s.nodes, s.checked,
      CheckedCounted());
}

int RunOne(const QString& board) {
  QTemporaryDir dir;
  StartProgram(board, dir.path() + QStringLiteral("/program"));
  frmLoad* dialog = Forms().LoadDialog();
  if (!dialog) return 1;
  QApplication::processEvents();
  dialog->cmdLoad->click();
  frmMain* main = Forms().MainWindow();
  if (!main || !main->isVisible() || !main->Tree()) {
    std::fprintf(stderr, "no main window after the load of %s\n", qPrintable(board));
    return 1;
  }
  frmMain& w = *main;
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  const int runs = 3;
  // The fill as the load makes it: the whole tree anew with its first marks, every layer
  // recounted, the window's events handled.
  const Timed fill = Best(runs, [&w] {
    w.FillingTree(true);
    w.Tree()->CountCheckedElements(QStringLiteral("PCB"));
  });
  const TreeState filled = StateOf(w.tvPCB);
  std::printf("%s: %d components, %d tree nodes\n", qPrintable(QFileInfo(board).fileName()),
              w.lvComps->topLevelItemCount(), filled.nodes);
  PrintLine("fill the tree", fill, fill.wall, w.tvPCB);

  // Each command from the tree as the fill leaves it.
  const Timed expand = Best(runs, [&w] {
    w.ExpandAllNodes(false);
    QApplication::processEvents();
    w.ExpandAllNodes(true);
  });
  // The collapse above is timed with the expansion; timed alone from the expanded tree.
  PrintLine("«Развернуть все» (with «Свернуть все»)", expand, fill.wall, w.tvPCB);
  Timed collapse;
  for (int i = 0; i < runs; ++i) {
    w.ExpandAllNodes(true);
    QApplication::processEvents();
    const Timed one = Best(1, [&w] { w.ExpandAllNodes(false); });
    if (one.wall < collapse.wall) collapse = one;
  }
  PrintLine("«Свернуть все»", collapse, fill.wall, w.tvPCB);
  Timed expandAlone;
  for (int i = 0; i < runs; ++i) {
    w.ExpandAllNodes(false);
    QApplication::processEvents();
    const Timed one = Best(1, [&w] { w.ExpandAllNodes(true); });
    if (one.wall < expandAlone.wall) expandAlone = one;
  }
  PrintLine("«Развернуть все»", expandAlone, fill.wall, w.tvPCB);

  // Every designator of the board in the clipboard, one list.
  const QStringList all = RefDesOfComponents(Board().CompsTop, Board().CompsBot);
  Platform().clipboard->SetText(all.join(QStringLiteral(", ")));
  const Timed mark = Best(runs, [&w] { w.mnuCompChecked_Click(1); });
  PrintLine("marks set by the whole list", mark, fill.wall, w.tvPCB);
  std::printf("    status: %s\n", qPrintable(w.stPanel[2]->text()));
  const Timed unmark = Best(runs, [&w] { w.mnuCompChecked_Click(0); });
  PrintLine("marks taken off by the whole list", unmark, fill.wall, w.tvPCB);
  std::printf("    status: %s\n", qPrintable(w.stPanel[2]->text()));

  const std::string name = QFileInfo(board).fileName().toStdString();
  PrintAim("«Развернуть все», fills of the tree, " + name, expandAlone.wall / fill.wall, "x", 1);
  PrintAim("«Свернуть все», fills of the tree, " + name, collapse.wall / fill.wall, "x", 1);
  PrintAim("marking by the whole list, fills of the tree, " + name,
           std::max(mark.wall, unmark.wall) / fill.wall, "x", 1);
  // The windows are not taken down: that is no part of what is measured.
  std::fflush(stdout);
  dir.remove();
  std::_Exit(0);
}

QStringList SharedBoards() {
  QStringList boards;
  const QDir real(QStringLiteral(VELMORA_REALDATA));
  for (const QFileInfo& f : real.entryInfoList(QDir::Files, QDir::Name)) {
    const QString suffix = f.suffix().toLower();
    if (suffix == u"pcbdoc" || suffix == u"emn") boards << f.filePath();
  }
  return boards;
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark never touches the user's settings file.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == u"--one") return RunOne(args[2]);

  QTemporaryDir dir;
  QStringList boards = args.mid(1);
  if (boards.isEmpty()) {
    const QString generated = WriteBenchBoard(dir.path(), AltiumBoardParams{});
    if (generated.isEmpty()) return 1;
    boards << generated << SharedBoards();
  }
  for (const QString& board : boards)
    for (const QByteArray& line :
         load_measures::OutputOfThisProgram({QStringLiteral("--one"), board}))
      if (!line.isEmpty()) std::printf("%s\n", line.constData());
  return 0;
}
