#pragma once
// The joining tolerance of an outline worked out as its rule reads: every pair of ends of its
// lines and arcs taken one by one, for the smallest gap between two entities, and the shortest
// of them.

#include <cmath>
#include <utility>

#include "model/entity.h"
#include "shell/vb.h"

inline double ProfileToleranceByPairs(const EntityArray& items) {
  double shortest = 0, gap = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const clsEntity* a = items[i].get();
    if (!a || !(a->IsLine() || a->IsArc())) continue;
    const double len = a->DistBetweenEnds();
    if (len > 0 && (shortest == 0 || len < shortest)) shortest = len;
    for (size_t j = i + 1; j < items.size(); ++j) {
      const clsEntity* b = items[j].get();
      if (!b || !(b->IsLine() || b->IsArc())) continue;
      for (auto [ax, ay] : {std::pair{a->Xs, a->Ys}, std::pair{a->Xe, a->Ye}}) {
        for (auto [bx, by] : {std::pair{b->Xs, b->Ys}, std::pair{b->Xe, b->Ye}}) {
          const double d = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
          if (d > 0 && (gap == 0 || d < gap)) gap = d;
        }
      }
    }
  }
  const double tolerance = gap == 0 || gap >= shortest ? 0.99 * shortest
                           : gap <= 0.6                ? 0.99 * (gap + shortest) / 2
                                                       : 0.99 * gap;
  return Round(tolerance, 8);
}
