// Final checks of a load on generated boards: coincident via pads and via holes, conductors
// inside conductors, and the final sorts. The largest board has 50,000 via pads (and as many
// via holes) and 200,000 conductor segments; boards of a quarter, half and twice that size at the
// same density show how the time grows. Prints figures beside their aims; never fails on time.
//   bench_final_checks [runs]
// runs: repeats of the conductors check and of the whole step, the best of which counts (3);
// the via checks are repeated at least 25 times.

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "aims.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/final_sorting.h"
#include "shell/load_context.h"
#include "shell/vb.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// A board of the given size at a fixed density: vias and tracks spread over a square whose side
// grows with the square root of the element count, as larger boards are larger, not denser.
void GenerateBoard(int vias, int segments, unsigned seed) {
  ClearBoardModel();
  BoardModel& b = Board();
  std::mt19937 rng(seed);
  // 50,000 vias on a 250 mm square board.
  const double side = 250.0 * std::sqrt(vias / 50000.0);
  std::uniform_real_distribution<double> pos(0, side);
  // Vias on a 0.05 mm grid; about one in fifty repeats an earlier position.
  auto snap = [](double v) { return std::round(v * 20) / 20; };
  std::vector<std::pair<double, double>> placed;
  for (int i = 0; i < vias; ++i) {
    double x, y;
    if (!placed.empty() && rng() % 50 == 0) {
      std::tie(x, y) = placed[rng() % placed.size()];
    } else {
      x = snap(pos(rng));
      y = snap(pos(rng));
      placed.push_back({x, y});
    }
    AddPad(b, LoadContext(), true, i % 2 ? b.VPadsBot : b.VPadsTop, i % 2 ? -1 : 1, true, false,
           false, 0.6, 0.6, x, y, 0, false, true, 0.3, QString(), QString(),
           QStringLiteral("N%1").arg(i % 997), QString(), false);
    AddHole(b, LoadContext(), b.ViaHoles, QString(), QStringLiteral("VIA"), x, y,
            (rng() % 2) ? 0.3 : 0.4);
  }
  // Tracks at 45° steps, 0.5..4 mm long; about one in a hundred is a narrower piece of an earlier
  // track (the kind of double a source delivers), which the check removes.
  std::uniform_real_distribution<double> len(0.5, 4), width(0.15, 0.5);
  for (int i = 0; i < segments; ++i) {
    EntityArray& wires = i % 2 ? b.WiresBot : b.WiresTop;
    if (wires.size() > 10 && rng() % 100 == 0) {
      const clsEntity& w = *wires[rng() % wires.size()];
      AddLineToArray(wires, w.Xs + 0.25 * (w.Xe - w.Xs), w.Ys + 0.25 * (w.Ye - w.Ys),
                     w.Xs + 0.5 * (w.Xe - w.Xs), w.Ys + 0.5 * (w.Ye - w.Ys), w.SignSide,
                     w.LineWidth() / 2, w.NetName(), 0, false);
      continue;
    }
    const double x = pos(rng), y = pos(rng), a = (rng() % 8) * M_PI / 4, l = len(rng);
    AddLineToArray(wires, x, y, x + l * std::cos(a), y + l * std::sin(a), i % 2 ? -1 : 1,
                   width(rng), QStringLiteral("N%1").arg(rng() % 997), 0, false);
  }
}

struct Figures {
  double vias = 1e9, holes = 1e9, wires = 1e9, total = 1e9;  // best of the repeats, s
  size_t viasLeft = 0, holesLeft = 0, wiresLeft = 0;
  size_t reportHash = 0;  // of the conductor report: a changed result or order shows here
};

// The via pad and via hole checks take milliseconds, so one run slowed by the shared machine
// moves their figure, and their growth per doubling, by as much as the check itself: each is
// repeated this many times at every size and the best counts.
constexpr int kShortCheckRepeats = 25;

// Each check, and then the whole final step, on fresh copies of one generated board; the best
// (least disturbed on a shared machine) of kShortCheckRepeats repeats of each via check and of
// `runs` of the conductors check and of the whole step. The checks change only the arrays and
// the hole rows they are given (and write into a conductor the same reference values each
// time), so a copy of those, made before the clock starts, is the same input for every repeat.
// The checks take turns, so that a slow spell of the machine does not fall on one of them.
Figures Run(int vias, int segments, int runs) {
  Figures f;
  GenerateBoard(vias, segments, 12345);
  const BoardModel& generated = Board();
  const ComponentArray viasTop = generated.VPadsTop, viasBot = generated.VPadsBot;
  const HoleTable holes = generated.ViaHoles;
  const EntityArray wiresTop = generated.WiresTop, wiresBot = generated.WiresBot;
  const int repeats = std::max(runs, kShortCheckRepeats);
  for (int run = 0; run < repeats; ++run) {
    {
      ComponentArray top = viasTop, bot = viasBot;
      const auto t = Clock::now();
      CheckViasCoincidence(top, nullptr);
      CheckViasCoincidence(bot, nullptr);
      f.vias = std::min(f.vias, Seconds(t));
      f.viasLeft = top.size() + bot.size();
    }
    {
      HoleTable table = holes;
      const auto t = Clock::now();
      CheckViaHolesCoincidence(table, nullptr);
      f.holes = std::min(f.holes, Seconds(t));
      f.holesLeft = table.size();
    }
    if (run >= runs) continue;
    EntityArray wTop = wiresTop, wBot = wiresBot;
    QString report;
    const auto t = Clock::now();
    CheckLinesInsideLines(wTop, nullptr, report);
    CheckLinesInsideLines(wBot, nullptr, report);
    f.wires = std::min(f.wires, Seconds(t));
    f.wiresLeft = wTop.size() + wBot.size();
    f.reportHash = qHash(report);
  }
  // The whole final step, sorts included, on the board as generated.
  for (int run = 0; run < runs; ++run) {
    BoardModel& b = Board();
    b.VPadsTop = viasTop;
    b.VPadsBot = viasBot;
    b.ViaHoles = holes;
    b.WiresTop = wiresTop;
    b.WiresBot = wiresBot;
    QString viaReport, wireReport;
    const auto t = Clock::now();
    FinalSorting(b, true, nullptr, viaReport, wireReport);
    f.total = std::min(f.total, Seconds(t));
  }
  return f;
}

QString Growth(double now, double before) {
  return before > 0 ? QStringLiteral("x") + Format(now / before, "0.00") : QStringLiteral("-");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  QTextStream out(stdout);
  out << "Final checks on generated boards (constant density), seconds, each the best of "
      << std::max(runs, kShortCheckRepeats) << " repeats (via pads, via holes) or of " << runs
      << " (conductors, the whole FinalSorting), every repeat on a fresh copy of the board; "
         "growth against the board half the size\n";
  out << "vias\tsegments\tvias chk\tholes chk\twires chk\tFinalSorting\tgrowth (vias/holes/"
         "wires/all)\tleft (vias/holes/wires)\treport hash\n";
  Figures previous;
  bool first = true;
  double worst[4] = {0, 0, 0, 0};
  for (int scale : {4, 2, 1}) {
    const int vias = 50000 / scale, segments = 200000 / scale;
    const Figures f = Run(vias, segments, runs);
    const double now[4] = {f.vias, f.holes, f.wires, f.total};
    const double before[4] = {previous.vias, previous.holes, previous.wires, previous.total};
    out << vias << '\t' << segments << '\t' << Format(f.vias, "0.0000") << '\t'
        << Format(f.holes, "0.0000") << '\t' << Format(f.wires, "0.000") << '\t'
        << Format(f.total, "0.000") << '\t';
    for (int k = 0; k < 4; ++k) {
      out << (first ? QStringLiteral("-") : Growth(now[k], before[k])) << (k < 3 ? "/" : "\t");
      if (!first) worst[k] = std::max(worst[k], now[k] / before[k]);
    }
    out << f.viasLeft << '/' << f.holesLeft << '/' << f.wiresLeft << '\t' << Qt::hex << f.reportHash
        << Qt::dec << '\n';
    out.flush();
    previous = f;
    first = false;
    if (scale == 1) PrintAim("final checks at 50,000 vias / 200,000 segments", f.total, "s", 0.6);
  }
  // A last doubling, to 2x the board, for the growth of every check.
  const Figures f = Run(100000, 400000, runs);
  const double now[4] = {f.vias, f.holes, f.wires, f.total};
  const double before[4] = {previous.vias, previous.holes, previous.wires, previous.total};
  out << 100000 << '\t' << 400000 << '\t' << Format(f.vias, "0.0000") << '\t'
      << Format(f.holes, "0.0000") << '\t' << Format(f.wires, "0.000") << '\t'
      << Format(f.total, "0.000") << '\t';
  for (int k = 0; k < 4; ++k) {
    out << Growth(now[k], before[k]) << (k < 3 ? "/" : "\t");
    worst[k] = std::max(worst[k], now[k] / before[k]);
  }
  out << f.viasLeft << '/' << f.holesLeft << '/' << f.wiresLeft << '\t' << Qt::hex << f.reportHash
      << Qt::dec << '\n';
  out.flush();
  const char* names[4] = {"via pads", "via holes", "conductors", "the whole final step"};
  for (int k = 0; k < 4; ++k)
    PrintAim(std::string("final checks, growth per doubling (1/4 to 2x), ") + names[k], worst[k],
             "x", 2.1);
  return 0;
}
