// Sorting and grouping designator lists of the sizes the program meets (a few thousand) and well
// beyond, in sorted, reversed, random and organ-pipe order. Prints milliseconds per operation.

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "model/model_sorts.h"
#include "model/refdes.h"

namespace {

QStringList Designators(int n, const char* order) {
  QStringList list;
  for (int k = 1; k <= n; ++k) list << QStringLiteral("%1%2").arg(k % 3 == 0 ? "C" : "R").arg(k);
  std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
    return oRefDes().RefDesForSort(a) < oRefDes().RefDesForSort(b);
  });
  const QString o = QString::fromLatin1(order);
  if (o == "reversed") std::reverse(list.begin(), list.end());
  if (o == "random") std::shuffle(list.begin(), list.end(), std::mt19937(1));
  if (o == "organ") std::reverse(list.begin() + n / 2, list.end());
  return list;
}

double Milliseconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main() {
  std::printf("%-8s %-9s %14s %14s %14s\n", "n", "order", "CompareRefDes", "SortByRefDes",
              "SingleToGroup");
  for (int n : {1000, 5000, 20000, 80000}) {
    for (const char* order : {"sorted", "reversed", "random", "organ"}) {
      const QStringList input = Designators(n, order);
      QStringList a = input;
      const double byCompare =
          Milliseconds([&] { QuickSortRefDesStrings(a, 0, static_cast<int>(a.size()) - 1); });
      QStringList b = input;
      const double byKey =
          Milliseconds([&] { oRefDes().SortByRefDes(b, 0, static_cast<int>(b.size()) - 1); });
      const QString joined = input.join(QLatin1Char(','));
      const double grouped = Milliseconds([&] { oRefDes().SingleToGroup(joined); });
      std::printf("%-8d %-9s %11.2f ms %11.2f ms %11.2f ms\n", n, order, byCompare, byKey, grouped);
    }
  }
  return 0;
}
