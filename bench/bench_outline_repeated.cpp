// Board outlines whose segments repeat, as a hostile or broken file gives them: one segment
// listed n times (the ends of all of them coincide), and a square whose four sides are each
// listed n / 4 times. Prints milliseconds for the joining tolerance alone and for the whole
// chaining (tolerance included, the chaining fails or succeeds as it may), for n doubling, and
// each time beside the time of a quarter of the segments: about 4 when the work grows with n,
// 16 when it grows with n squared. Then the load of an IDF board file whose outline runs n times
// to and fro along one segment (its outline is refused: the load's time is the check's).
//   bench_outline_repeated [largest n]   (default 320000)

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "best_time.h"
#include "ecad/idf/idf_load.h"
#include "model/board_model.h"
#include "model/entity.h"
#include "model/outline_chaining.h"
#include "platform/doubles.h"
#include "shell/elements.h"
#include "shell/load_context.h"
#include "shell/load_state.h"

namespace {

EntityArray OneSegment(int n) {
  EntityArray items;
  for (int i = 0; i < n; ++i) items.push_back(NewLineEntity(0, 0, 0, 10, 0));
  return items;
}

EntityArray RepeatedSquare(int n) {
  EntityArray items;
  for (int i = 0; i < n / 4; ++i) {
    items.push_back(NewLineEntity(0, 0, 0, 10, 0));
    items.push_back(NewLineEntity(0, 10, 0, 10, 10));
    items.push_back(NewLineEntity(0, 10, 10, 0, 10));
    items.push_back(NewLineEntity(0, 0, 10, 0, 0));
  }
  return items;
}

// An IDF board file whose outline goes n times between two points.
QByteArray IdfBoardToAndFro(int n) {
  QByteArray text =
      ".HEADER\nBOARD_FILE 3.0 \"bench\" 2026/01/01.00:00:00 1\n\"TO_AND_FRO\" MM\n"
      ".END_HEADER\n.BOARD_OUTLINE UNOWNED\n1.6\n";
  for (int i = 0; i <= n; ++i) text += i % 2 ? "0 10 0 0\n" : "0 0 0 0\n";
  return text + ".END_BOARD_OUTLINE\n";
}

// "-" for the first row of a case, else this time over the one of a quarter of the segments.
std::string Ratio(const std::map<int, double>& times, int n, double ms) {
  const auto quarter = times.find(n / 4);
  if (quarter == times.end() || quarter->second <= 0) return "-";
  return QByteArray::number(ms / quarter->second, 'f', 1).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Messages of a failed chaining go to the recording double, not to a window.
  InstallPlatformDoubles();
  const int largest = argc > 1 ? std::atoi(argv[1]) : 320000;
  const std::pair<const char*, std::function<EntityArray(int)>> cases[] = {
      {"one segment repeated", OneSegment}, {"a square repeated", RepeatedSquare}};
  for (const auto& [name, make] : cases) {
    std::printf("%s\n%8s %14s %8s %14s %8s\n", name, "n", "tolerance ms", "x n/4", "chaining ms",
                "x n/4");
    std::map<int, double> tolerance, chaining;
    for (int n = 1250; n <= largest; n *= 2) {
      const EntityArray items = make(n);
      const double t = BestMs([&] { ProfileTolerance(items); });
      // The chaining rewrites its array: each run chains a fresh copy, made outside the timing.
      double c = 1e300;
      for (int run = 0; run < 3; ++run) {
        EntityArray copy;
        for (const EntityPtr& e : items) copy.push_back(std::make_shared<clsEntity>(*e));
        double gap = 0;
        c = std::min(c, BestMs([&] { ProfilesContinuous(copy, 0, 0, gap); }, 1));
      }
      tolerance[n] = t;
      chaining[n] = c;
      std::printf("%8d %14.2f %8s %14.2f %8s\n", n, t, Ratio(tolerance, n, t).c_str(), c,
                  Ratio(chaining, n, c).c_str());
      std::fflush(stdout);
    }
  }
  FillingArrays();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board.emn"));
  std::printf("IDF board, outline to and fro\n%8s %10s %10s %8s\n", "n", "file KB", "load ms",
              "x n/4");
  std::map<int, double> loads;
  for (int n = 1250; n <= largest; n *= 2) {
    const QByteArray text = IdfBoardToAndFro(n);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    f.close();
    const double ms = BestMs([&] {
      BoardModel board;
      ElementSwitches elements{};
      elements.fill(true);
      ReadIdfPair(path, QString(), elements, board, LoadContext());
    });
    loads[n] = ms;
    std::printf("%8d %10.1f %10.2f %8s\n", n, text.size() / 1024.0, ms,
                Ratio(loads, n, ms).c_str());
    std::fflush(stdout);
  }
  return 0;
}
