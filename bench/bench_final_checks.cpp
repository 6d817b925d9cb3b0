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
#include <ctime>
#include <random>
#include <string>
#include <vector>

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

// Wall time, which the aims are held against, and beside it the processor time of the process,
// which a machine shared by many hardly moves: a check of a few milliseconds on a loaded machine
// is interrupted in every run. The best of each is kept.
struct Best {
  double wall = 1e9, cpu = 1e9;
};

class Stopwatch {
 public:
  Stopwatch() : wall_(Clock::now()), cpu_(std::clock()) {}
  void KeepBest(Best& best) const {
    best.wall = std::min(best.wall, Seconds(wall_));
    best.cpu = std::min(best.cpu, static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC);
  }

 private:
  Clock::time_point wall_;
  std::clock_t cpu_;
};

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
  Best vias, holes, wires, total;  // best of the repeats, s
  Best viasCold, holesCold;        // the via checks from cold caches (below), s
  size_t viasLeft = 0, holesLeft = 0, wiresLeft = 0;
  size_t reportHash = 0;  // of the conductor report: a changed result or order shows here
};

// The via pad and via hole checks take milliseconds, so one run slowed by the shared machine
// moves their figure, and their growth per doubling, by as much as the check itself: each is
// repeated this many times at every size and the best counts.
constexpr int kShortCheckRepeats = 25;

// The via checks once more from cold caches: a fresh copy of the board's arrays is made just
// before each repeat, which leaves a small board in the caches and a large one mostly not, so
// the figure above grows faster than the checks' own work as soon as the board outgrows them.
// Writing a block larger than the caches between the copy and the check starts every size alike
// from memory; the growth of this figure is that of the checks' own work.
constexpr int kColdRepeats = 9;
constexpr size_t kCacheFlushBytes = size_t{128} << 20;

void FlushCaches() {
  static std::vector<char> block(kCacheFlushBytes);
  for (size_t k = 0; k < block.size(); k += 64) ++block[k];
}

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
      const Stopwatch t;
      CheckViasCoincidence(top, nullptr);
      CheckViasCoincidence(bot, nullptr);
      t.KeepBest(f.vias);
      f.viasLeft = top.size() + bot.size();
    }
    {
      HoleTable table = holes;
      const Stopwatch t;
      CheckViaHolesCoincidence(table, nullptr);
      t.KeepBest(f.holes);
      f.holesLeft = table.size();
    }
    if (run >= runs) continue;
    EntityArray wTop = wiresTop, wBot = wiresBot;
    QString report;
    const Stopwatch t;
    CheckLinesInsideLines(wTop, nullptr, report);
    CheckLinesInsideLines(wBot, nullptr, report);
    t.KeepBest(f.wires);
    f.wiresLeft = wTop.size() + wBot.size();
    f.reportHash = qHash(report);
  }
  for (int run = 0; run < kColdRepeats; ++run) {
    {
      ComponentArray top = viasTop, bot = viasBot;
      FlushCaches();
      const Stopwatch t;
      CheckViasCoincidence(top, nullptr);
      CheckViasCoincidence(bot, nullptr);
      t.KeepBest(f.viasCold);
    }
    HoleTable table = holes;
    FlushCaches();
    const Stopwatch t;
    CheckViaHolesCoincidence(table, nullptr);
    t.KeepBest(f.holesCold);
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
    const Stopwatch t;
    FinalSorting(b, true, nullptr, viaReport, wireReport);
    t.KeepBest(f.total);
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
  // The board at a quarter, half, once and twice 50,000 vias / 200,000 segments.
  std::vector<Figures> figures;
  double worst[4] = {0, 0, 0, 0}, worstCpu[4] = {0, 0, 0, 0};
  for (int scale : {1, 2, 4, 8}) {
    const int vias = 12500 * scale, segments = 50000 * scale;
    figures.push_back(Run(vias, segments, runs));
    const Figures& f = figures.back();
    const Figures* previous = figures.size() > 1 ? &figures[figures.size() - 2] : nullptr;
    const Best now[4] = {f.vias, f.holes, f.wires, f.total};
    out << vias << '\t' << segments << '\t' << Format(f.vias.wall, "0.0000") << '\t'
        << Format(f.holes.wall, "0.0000") << '\t' << Format(f.wires.wall, "0.000") << '\t'
        << Format(f.total.wall, "0.000") << '\t';
    for (int k = 0; k < 4; ++k) {
      if (previous) {
        const Best before[4] = {previous->vias, previous->holes, previous->wires, previous->total};
        out << Growth(now[k].wall, before[k].wall);
        worst[k] = std::max(worst[k], now[k].wall / before[k].wall);
        worstCpu[k] = std::max(worstCpu[k], now[k].cpu / before[k].cpu);
      } else {
        out << '-';
      }
      out << (k < 3 ? "/" : "\t");
    }
    out << f.viasLeft << '/' << f.holesLeft << '/' << f.wiresLeft << '\t' << Qt::hex << f.reportHash
        << Qt::dec << '\n';
    out.flush();
    if (scale == 4)
      PrintAim("final checks at 50,000 vias / 200,000 segments", f.total.wall, "s", 0.6);
  }
  out << "processor time of the same repeats (the best of each), seconds: vias chk / holes chk / "
         "wires chk / FinalSorting\n";
  for (size_t i = 0; i < figures.size(); ++i) {
    const Figures& f = figures[i];
    out << (12500 << i) << '\t' << (50000 << i) << '\t' << Format(f.vias.cpu, "0.0000") << " / "
        << Format(f.holes.cpu, "0.0000") << " / " << Format(f.wires.cpu, "0.000") << " / "
        << Format(f.total.cpu, "0.000") << '\n';
  }
  out << "worst growth per doubling of the processor time (1/4 to 2x): "
      << Format(worstCpu[0], "0.00") << " / " << Format(worstCpu[1], "0.00") << " / "
      << Format(worstCpu[2], "0.00") << " / " << Format(worstCpu[3], "0.00") << '\n';
  out << "the via checks from cold caches (each repeat after writing " << (kCacheFlushBytes >> 20)
      << " MiB), the best of " << kColdRepeats
      << ", processor time, seconds: via pads / via holes, growth\n";
  double worstCold[2] = {0, 0};
  for (size_t i = 0; i < figures.size(); ++i) {
    const Figures& f = figures[i];
    out << (12500 << i) << '\t' << Format(f.viasCold.cpu, "0.0000") << " / "
        << Format(f.holesCold.cpu, "0.0000");
    if (i > 0) {
      const double growth[2] = {f.viasCold.cpu / figures[i - 1].viasCold.cpu,
                                f.holesCold.cpu / figures[i - 1].holesCold.cpu};
      out << "\tx" << Format(growth[0], "0.00") << " / x" << Format(growth[1], "0.00");
      for (int k = 0; k < 2; ++k) worstCold[k] = std::max(worstCold[k], growth[k]);
    }
    out << '\n';
  }
  out << "worst growth per doubling from cold caches (1/4 to 2x): via pads "
      << Format(worstCold[0], "0.00") << " / via holes " << Format(worstCold[1], "0.00") << '\n';
  out.flush();
  const char* names[4] = {"via pads", "via holes", "conductors", "the whole final step"};
  for (int k = 0; k < 4; ++k)
    PrintAim(std::string("final checks, growth per doubling (1/4 to 2x), ") + names[k], worst[k],
             "x", 2.1);
  return 0;
}
