// The library window's rescan at a large site's size: 20,000 model files in 200 folders and
// 2,000 drawings, for a board of 2,000 components of 500 types. Times the scan with the sort
// and the list, the component tree by type (model search, type folders, mounting views) and the
// found-model refresh of the component list; prints the best of three runs in milliseconds.

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "best_time.h"
#include "library/found_models.h"
#include "library/library_window.h"
#include "library/model_library.h"
#include "library/model_tree.h"
#include "library_bench.h"
#include "model/board_model.h"
#include "shell/settings.h"

namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100;  // 80 parts and 20 assemblies
constexpr int kDrawings = 2000;
constexpr int kComponents = 2000;
constexpr int kTypes = 500;

void MakeLibrary(const QString& models, const QString& drawings) {
  int model = 0;
  for (int g = 0; g < kFolders; ++g) {
    const QString folder = QStringLiteral("%1/Group%2").arg(models).arg(g);
    QDir().mkpath(folder);
    for (int k = 0; k < kFilesPerFolder; ++k, ++model)
      TouchFile(
          QStringLiteral("%1/M%2%3").arg(folder).arg(model).arg(k < 80 ? ".sldprt" : ".sldasm"));
  }
  // Every fourth type has a folder of its own name.
  for (int t = 0; t < kTypes; t += 4)
    QDir().mkpath(QStringLiteral("%1/M%2").arg(models).arg(t * 37));
  QDir().mkpath(drawings);
  for (int d = 0; d < kDrawings; ++d) {
    const QString name = QStringLiteral("%1/M%2.slddrw").arg(drawings).arg(d * 10);
    TouchFile(name);
    if (d % 3 == 0) TouchFile(name + ".2");
  }
}

// Four components a type, on alternating sides; nine types in ten have a model in the library.
BenchRows MakeBoard() {
  BenchRows rows;
  Board().reset();
  for (int i = 0; i < kComponents; ++i) {
    const int t = i % kTypes;
    auto comp = std::make_shared<clsComponentPCB>();
    comp->RefDes = QStringLiteral("U%1").arg(i + 1);
    comp->CompType =
        t % 10 == 9 ? QStringLiteral("NONE%1").arg(t) : QStringLiteral("M%1").arg(t * 37);
    comp->GraphicName = QStringLiteral("G%1").arg(t);
    (i % 2 ? Board().CompsBot : Board().CompsTop).push_back(comp);
    rows.cells.push_back({{1, i % 2 ? QStringLiteral("Bottom") : QStringLiteral("Top")},
                          {2, comp->CompType},
                          {3, comp->GraphicName}});
  }
  return rows;
}

}  // namespace

int main() {
  QTemporaryDir dir;
  SettingsMirror& s = Settings();
  s.LibriaryPath0 = dir.path() + QStringLiteral("/models");
  s.LibriaryPath2 = dir.path() + QStringLiteral("/drawings");
  s.McadIndex = QStringLiteral("2");
  s.ModelFindBy = {true, true, true, false};
  MakeLibrary(s.LibriaryPath0, s.LibriaryPath2);
  BenchRows rows = MakeBoard();
  ModelLibrary& lib = Library();

  LibraryRescan rescan;
  const double scan = BestMs([&] { rescan = RescanLibrary(lib); });
  ModelTree tree;
  const double build = BestMs([&] { tree = BuildModelTree(false, nullptr); });
  const double found = BestMs([&] { UpdateFoundModels(rows); });
  const ModelTreeCounts counts = ModelTypesCount(tree);
  std::printf("scan, sort and list of %d files: %d entries, %.1f ms\n", kFolders * kFilesPerFolder,
              int(rescan.entries.size()), scan);
  std::printf(
      "tree of %d components: %d types, %d with a model, %d with a mounting view, %.1f ms\n",
      kComponents, counts.types, counts.models, counts.views, build);
  std::printf("found models of %d list rows: %.1f ms\n", kComponents, found);
  std::printf("whole rescan: %.1f ms\n", scan + build + found);
  return 0;
}
