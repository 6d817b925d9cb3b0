#include "platform/step/step_mesh.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "platform/link_services.h"
#include "platform/platform.h"
#include "platform/step/step_module.h"

namespace {

// The module's entry, looked for once: nullptr (with the reason) when it cannot be loaded.
struct LoadedModule {
  ReadStepMeshEntry entry = nullptr;
  QString error;
};

const LoadedModule& Module() {
  static const LoadedModule loaded = [] {
    LoadedModule m;
    // A program moved with its module beside it finds it there; else the build's.
    const QString name = QStringLiteral(VELMORA_STEP_MODULE_NAME);
    QStringList places{QStringLiteral(VELMORA_STEP_MODULE)};
    if (QCoreApplication::instance())
      places.prepend(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    for (const QString& place : places) {
      if (!QFileInfo::exists(place)) continue;
      QLibrary library(place);
      m.entry = reinterpret_cast<ReadStepMeshEntry>(library.resolve(kReadStepMeshEntry));
      if (m.entry) return m;
      m.error = library.errorString();
    }
    if (m.error.isEmpty()) m.error = QStringLiteral("Не найден модуль чтения STEP: ") + name;
    return m;
  }();
  return loaded;
}

}  // namespace

std::optional<MeshBody> ReadStepMesh(const QString& path, QString* error) {
  const LoadedModule& module = Module();
  QString why = module.error;
  MeshBody body;
  if (module.entry && module.entry(path, body, why)) return body;
  if (error) *error = why;
  return std::nullopt;
}

void InstallStepReader() {
  Platform().links.stepTopView = [](const QString& path) -> std::optional<TopViewScene> {
    const std::optional<MeshBody> body = ReadStepMesh(path);
    if (!body) return std::nullopt;
    return MeshTopView(*body, QFileInfo(path).fileName());
  };
}
