// The model library at a large site's size: a scan of 20,000 model files in 500 folders, then the
// found-model refresh of a component list of 2,000 components with distinct keys. Prints the
// best of three runs of each in milliseconds.

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVector>
#include <cstdio>
#include <functional>

#include "best_time.h"
#include "library/found_models.h"
#include "library/library_scan.h"
#include "library/model_library.h"
#include "library_bench.h"
#include "model/board_model.h"
#include "shell/settings.h"

namespace {

constexpr int kTopFolders = 25;
constexpr int kSubFolders = 20;  // 25 x 20 = 500 folders
constexpr int kFilesPerFolder = 40;
constexpr int kComponents = 2000;

// Each folder: 24 parts, 8 assemblies, 4 STEP files and 4 numbered versions the scan passes over.
void MakeLibrary(const QString& root) {
  int model = 0;
  for (int t = 0; t < kTopFolders; ++t)
    for (int s = 0; s < kSubFolders; ++s) {
      const QString folder = QStringLiteral("%1/Group%2/Kind%3").arg(root).arg(t).arg(s);
      QDir().mkpath(folder);
      for (int k = 0; k < kFilesPerFolder; ++k, ++model) {
        const QString name = QStringLiteral("%1/M%2").arg(folder).arg(model);
        if (k < 24)
          TouchFile(name + ".sldprt");
        else if (k < 32)
          TouchFile(name + ".sldasm");
        else if (k < 36)
          TouchFile(name + ".step");
        else
          TouchFile(QStringLiteral("%1/M%2.sldprt.%3").arg(folder).arg(model - 12).arg(k));
      }
    }
}

// Components alternate between the sides; a quarter name a library model by their model name, a
// quarter by their type, and half name none, so that every criterion and the final combined
// lookup are tried (one model in ten is a numbered version only and is not found either).
BenchRows MakeComponents() {
  BenchRows rows;
  Board().reset();
  for (int i = 0; i < kComponents; ++i) {
    auto comp = std::make_shared<clsComponentPCB>();
    const int model = (i * 7919) % (kTopFolders * kSubFolders * 36);
    const QString found = QStringLiteral("M%1").arg(model);
    const QString none = QStringLiteral("X%1").arg(i);
    comp->ModelName = i % 4 == 0 ? found : QString();
    const QString type = i % 4 == 1 ? found : none;
    const QString graphic = i % 4 == 2 ? QStringLiteral("G") : QStringLiteral("H%1").arg(i);
    (i % 2 ? Board().CompsBot : Board().CompsTop).push_back(comp);
    rows.cells.push_back({{1, i % 2 ? QStringLiteral("Bottom") : QStringLiteral("Top")},
                          {2, type},
                          {3, graphic},
                          {11, QStringLiteral("PN%1").arg(i)}});
  }
  return rows;
}

}  // namespace

int main() {
  QTemporaryDir dir;
  MakeLibrary(dir.path());
  Settings().ViewSTEP = true;
  ModelLibrary& lib = Library();
  lib.SetMcadMasks(QStringLiteral("2"));
  const double scan = BestMs([&] {
    lib.Models.clear();
    ListFile(dir.path(), lib.Models, lib.ModelAsmMask, lib.ModelPartMask, lib.ModelAsmExt,
             lib.ModelPartExt);
  });
  std::printf("scan of %d files in %d folders: %d rows, %.1f ms\n",
              kTopFolders * kSubFolders * kFilesPerFolder, kTopFolders * kSubFolders,
              lib.Models.size(), scan);

  BenchRows rows = MakeComponents();
  const double search = BestMs([&] { UpdateFoundModels(rows); });
  int found = 0;
  for (const auto& row : rows.cells) found += row.value(9).isEmpty() ? 0 : 1;
  std::printf("UpdateFoundModels over %d components (%d found): %.1f ms\n", kComponents, found,
              search);
  return 0;
}
