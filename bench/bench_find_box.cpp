// Typing designators into the main window's find box «Поиск по БПО» on a large Altium board, as a
// user does, key by key: how long each keystroke takes until the box shows its colour and the
// component is selected (the window's events run after each key). Three texts: one that exists
// (U3999), one whose last character names no component (U4999) and a short one (U250). Then the
// same texts typed ahead, every key waiting in the queue before the first is handled, as a fast
// typist's keys wait while the window is busy: the box must end in the state of the whole text.
// Prints figures; nothing fails on time.
//   bench_find_box [components pads vias tracks regions verticesPerRegion]
// Runs without a display when QT_QPA_PLATFORM=offscreen is set.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "aims.h"
#include "altium_board_generator.h"
#include "load_measures.h"
#include "platform/doubles.h"
#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "program_start.h"
#include "ui/main/frm_load.h"
#include "ui/main/frm_main.h"
#include "ui/main/program_forms.h"

namespace {

using load_measures::CpuSeconds;

struct Keystrokes {
  double slowest = 0;     // s, wall
  double slowestCpu = 0;  // s, processor time of that keystroke
  double total = 0;       // s, wall, the whole text
};

// An empty box with the focus, as after Ctrl+F.
void StartTyping(frmMain& w) {
  w.tvPCB->setFocus();
  QApplication::processEvents();
  w.txtFind->setFocus();
  QApplication::processEvents();
}

Keystrokes TypeKeyByKey(frmMain& w, const QString& text) {
  StartTyping(w);
  Keystrokes k;
  for (const QChar c : text) {
    QElapsedTimer t;
    const double cpu = CpuSeconds();
    t.start();
    QTest::keyClick(w.txtFind, c.toLatin1());
    QApplication::processEvents();
    const double wall = t.nsecsElapsed() / 1e9;
    k.total += wall;
    if (wall > k.slowest) k = {wall, CpuSeconds() - cpu, k.total};
  }
  return k;
}

// The slowest keystroke of the least disturbed of `rounds` rounds.
Keystrokes Best(frmMain& w, const QString& text, int rounds) {
  Keystrokes best{1e9, 1e9, 1e9};
  for (int i = 0; i < rounds; ++i) {
    const Keystrokes k = TypeKeyByKey(w, text);
    if (k.slowest < best.slowest) best = k;
  }
  return best;
}

// Every key posted before the first is handled; returns the time until the queue is empty.
double TypeAhead(frmMain& w, const QString& text) {
  StartTyping(w);
  QElapsedTimer t;
  t.start();
  for (const QChar c : text) {
    QCoreApplication::postEvent(
        w.txtFind, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c));
    QCoreApplication::postEvent(
        w.txtFind, new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c));
  }
  QApplication::processEvents();
  return t.nsecsElapsed() / 1e9;
}

QString Selected(const frmMain& w) {
  const QList<QTreeWidgetItem*> s = w.tvPCB->selectedItems();
  return s.isEmpty() ? QStringLiteral("nothing") : s.first()->text(0);
}

// The component list's current row and whether the list shows it whole.
QString ListRow(const frmMain& w) {
  const QTreeWidgetItem* row = w.lvComps->currentItem();
  if (!row) return QStringLiteral("no row");
  const QRect r = w.lvComps->visualItemRect(row);
  const bool shown = w.lvComps->viewport()->rect().contains(QRect(0, r.y(), 1, r.height()));
  return row->text(0) + (shown ? QStringLiteral(" in view") : QStringLiteral(" out of view"));
}

const char* BoxState(const frmMain& w) {
  const QColor back = w.txtFind->palette().color(QPalette::Base);
  if (back == QColor(192, 255, 192)) return "green";
  if (back == QColor(255, 192, 192)) return "red";
  return "neither";
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmark never touches the user's settings file.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  // The board of the report: 4,000 components, 250,000 track segments, 20,000 vias.
  AltiumBoardParams params{4000, 20000, 20000, 250000, 4, 8000};
  if (argc > 1) params = AltiumBoardParamsFrom(argc, argv);

  QTemporaryDir dir;
  const QString path = WriteBenchBoard(dir.path(), params);
  if (path.isEmpty()) return 1;
  StartProgram(path, dir.path() + QStringLiteral("/program"));
  frmLoad* dialog = Forms().LoadDialog();
  if (!dialog) return 1;
  QApplication::processEvents();
  dialog->cmdLoad->click();
  frmMain* main = Forms().MainWindow();
  if (!main || !main->isVisible()) {
    std::fprintf(stderr, "no main window after the load\n");
    return 1;
  }
  frmMain& w = *main;
  // Keys go to the active window: on a window system the main window is made the active one.
  w.activateWindow();
  if (!QTest::qWaitForWindowActive(&w)) std::printf("the main window did not become active\n");
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  std::printf("component rows: %d\n", w.lvComps->topLevelItemCount());

  const int rounds = 3;
  for (const char* text : {"U3999", "U4999", "U250"}) {
    const Keystrokes k = Best(w, QString::fromLatin1(text), rounds);
    std::printf(
        "%-6s key by key: slowest keystroke %.3f s (%.3f s of processor time), %.3f s "
        "in all; box %s, selected %s, list row %s\n",
        text, k.slowest, k.slowestCpu, k.total, BoxState(w), qPrintable(Selected(w)),
        qPrintable(ListRow(w)));
    PrintAim(std::string("find box, slowest keystroke typing ") + text, k.slowest, "s", 0.1);
  }
  for (const char* text : {"U3999", "U4999"}) {
    const double s = TypeAhead(w, QString::fromLatin1(text));
    std::printf("%-6s typed ahead: %.3f s until handled; box %s, selected %s, list row %s\n", text,
                s, BoxState(w), qPrintable(Selected(w)), qPrintable(ListRow(w)));
  }
  // The process ends without taking the windows down: that is no part of the typing. The
  // generated board (70 MB) goes first, as no destructor runs after _Exit.
  std::fflush(stdout);
  dir.remove();
  std::_Exit(0);
}
