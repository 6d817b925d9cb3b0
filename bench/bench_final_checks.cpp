// Final checks of a load on generated boards: coincident via pads and via holes, conductors
// inside conductors, and the final sorts. The largest board has 50,000 via pads (and as many
// via holes) and 200,000 conductor segments; smaller boards of the same density show how the
// time grows. Prints figures; never fails on time.

#include <QCoreApplication>
#include <QTextStream>
#include <chrono>
#include <cmath>
#include <random>

#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/final_sorting.h"
#include "shell/settings.h"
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
    AddPad(i % 2 ? b.VPadsBot : b.VPadsTop, i % 2 ? -1 : 1, true, false, false, 0.6, 0.6, x, y, 0,
           false, true, 0.3, QString(), QString(), QStringLiteral("N%1").arg(i % 997), QString(),
           false);
    AddHole(b.ViaHoles, QString(), QStringLiteral("VIA"), x, y, (rng() % 2) ? 0.3 : 0.4);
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
  double vias, holes, wires, total;
  size_t viasLeft, holesLeft, wiresLeft;
  size_t reportHash;  // of the conductor report: a changed result or order shows here
};

Figures Run(int vias, int segments) {
  Figures f{};
  GenerateBoard(vias, segments, 12345);
  BoardModel& b = Board();
  auto t = Clock::now();
  CheckViasCoincidence(b.VPadsTop, nullptr);
  CheckViasCoincidence(b.VPadsBot, nullptr);
  f.vias = Seconds(t);
  t = Clock::now();
  CheckViaHolesCoincidence(b.ViaHoles, nullptr);
  f.holes = Seconds(t);
  t = Clock::now();
  QString report;
  CheckLinesInsideLines(b.WiresTop, nullptr, report);
  CheckLinesInsideLines(b.WiresBot, nullptr, report);
  f.wires = Seconds(t);
  f.viasLeft = b.VPadsTop.size() + b.VPadsBot.size();
  f.holesLeft = b.ViaHoles.size();
  f.wiresLeft = b.WiresTop.size() + b.WiresBot.size();
  f.reportHash = qHash(report);

  // The whole final step on a fresh copy of the board, sorts included.
  GenerateBoard(vias, segments, 12345);
  Settings().FindWiresInsideWires = true;
  QString viaReport, wireReport;
  t = Clock::now();
  FinalSorting(nullptr, viaReport, wireReport);
  f.total = Seconds(t);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  out << "Final checks on generated boards (constant density), seconds\n";
  out << "vias\tsegments\tvias chk\tholes chk\twires chk\tFinalSorting\tleft "
         "(vias/holes/wires)\treport hash\n";
  double previous = 0;
  for (int scale : {8, 4, 2, 1}) {
    const int vias = 50000 / scale, segments = 200000 / scale;
    const Figures f = Run(vias, segments);
    out << vias << '\t' << segments << '\t' << Format(f.vias, "0.000") << '\t'
        << Format(f.holes, "0.000") << '\t' << Format(f.wires, "0.000") << '\t'
        << Format(f.total, "0.000") << '\t' << f.viasLeft << '/' << f.holesLeft << '/'
        << f.wiresLeft << '\t' << Qt::hex << f.reportHash << Qt::dec;
    if (previous > 0) out << "\tgrowth x" << Format(f.total / previous, "0.00") << " for x2 size";
    out << '\n';
    out.flush();
    previous = f.total;
  }
  return 0;
}
