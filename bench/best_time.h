#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

// Best wall time of a few runs, in milliseconds: the least disturbed run on a shared machine.
inline double BestMs(const std::function<void()>& run, int runs = 3) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
  }
  return best;
}
