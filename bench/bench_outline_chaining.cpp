// Chaining a board outline of many short segments (a finely tessellated wavy outline with a few
// holes), given shuffled and in random directions with small gaps at some joints, as readers
// meet it. Prints milliseconds per chaining (tolerance included) for growing n and the time
// divided by n log2 n, which stays flat when the chaining grows no worse than n log n.

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "model/board_model.h"
#include "model/entity.h"
#include "model/outline_chaining.h"

namespace {

void AddLoop(EntityArray& items, int segments, double cx, double cy, double r, double wave,
             std::mt19937& rng) {
  const double twoPi = 2 * std::acos(-1.0);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < segments; ++i) {
    const double a = twoPi * i / segments;
    const double rr = r + wave * std::sin(37 * a);
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  std::uniform_real_distribution<double> gap(0, 0.002);
  for (int i = 0; i < segments; ++i) {
    const auto [x0, y0] = pts[i];
    const auto [x1, y1] = pts[(i + 1) % segments];
    // Every seventh joint misses by up to 2 micrometres.
    items.push_back(NewLineEntity(0, x0 + (i % 7 == 0 ? gap(rng) : 0), y0, x1, y1));
  }
}

// n segments in all: the outline takes most, ten round holes share the rest.
EntityArray Outline(int n, unsigned seed) {
  std::mt19937 rng(seed);
  EntityArray items;
  const int holeSegments = std::max(8, n / 50);
  AddLoop(items, n - 10 * holeSegments, 150, 100, 90, 3, rng);
  for (int h = 0; h < 10; ++h) AddLoop(items, holeSegments, 80 + 15 * h, 100, 4, 0, rng);
  std::shuffle(items.begin(), items.end(), rng);
  for (EntityPtr& e : items) {
    if (rng() % 2) {
      std::swap(e->Xs, e->Xe);
      std::swap(e->Ys, e->Ye);
    }
  }
  return items;
}

}  // namespace

int main() {
  std::printf("%8s %12s %16s %10s %8s\n", "n", "ms", "ns/(n log2 n)", "x prev", "loops");
  double previous = 0;
  for (int n : {1250, 2500, 5000, 10000, 20000, 40000, 80000}) {
    double best = 1e300;
    bool ok = true;
    int loops = 0;
    for (int repeat = 0; repeat < 5; ++repeat) {
      EntityArray items = Outline(n, 17 + repeat);
      double minX, minY, maxX, maxY, lowX, lowY;
      ProfileExtremity(items, minX, minY, maxX, maxY, lowX, lowY);
      double tolerance = 0.01;
      QElapsedTimer timer;
      timer.start();
      ok = ProfilesContinuous(items, lowX, lowY, tolerance) && ok;
      best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
      loops = items.empty() ? 0 : items.back()->LoopNumber + 1;
    }
    const double perNLogN = best * 1e6 / (n * std::log2(static_cast<double>(n)));
    std::printf("%8d %12.2f %16.1f %10s %8d%s\n", n, best, perNLogN,
                previous > 0 ? QByteArray::number(best / previous, 'f', 2).constData() : "-", loops,
                ok ? "" : "  FAILED");
    previous = best;
  }
  return 0;
}
