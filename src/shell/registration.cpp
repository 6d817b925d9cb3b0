#include "shell/registration.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/messages.h"

QString SystemFolder() { return GetWindowsDir() + QStringLiteral("/System32/"); }

QString RegistrationToolPath() { return SystemFolder() + kRegistrationToolName; }

namespace {

void ReportMissing(const QString& path) {
  MsgExclamation(QStringLiteral("Недоступен файл ") + path, MsgStyle::OkOnly);
}

// Starts "<tool> /s "<file>"" minimised, without waiting.
void StartRegistration(const QString& tool, const QString& file) {
  const QString command = tool + QStringLiteral(" /s \"") + file + QLatin1Char('"');
  if (!Platform().starter->Start(command, StartStyle::Minimized))
    throw std::runtime_error(QStringLiteral("Не удалось запустить %1").arg(command).toStdString());
}

}  // namespace

bool InstallOCX() {
  // Each step that fails unexpectedly is reported and the next step runs.
  auto step = [](auto&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("InstallOCX"), e);
    }
  };
  QString system;
  QString tool;
  step([&] {
    system = SystemFolder();
    tool = system + kRegistrationToolName;
  });
  if (!QFileInfo(tool).isFile()) {
    ReportMissing(tool);
    return false;
  }
  // Two further entries of the list are empty and skipped.
  const QStringList files = {QString(), QString(), kPreviewTypeLibrary};
  for (const QString& name : files) {
    if (name.isEmpty()) continue;
    const QString target = system + name;
    const QString source = App().AppPath + QLatin1Char('/') + name;
    if (!QFileInfo(target).isFile()) {
      if (!QFileInfo(source).isFile()) {
        ReportMissing(source);
        return false;
      }
      step([&] {
        if (!QFile::copy(source, target))
          throw std::runtime_error(QStringLiteral("Не удалось скопировать файл %1 в %2")
                                       .arg(source, target)
                                       .toStdString());
      });
    }
    QString toRegister;
    if (QFileInfo(target).isFile())
      toRegister = target;
    else if (QFileInfo(source).isFile())
      toRegister = source;
    step([&] { StartRegistration(tool, toRegister); });
  }
  return true;
}

bool InstallDLL() {
  try {
    const QString tool = RegistrationToolPath();
    if (!QFileInfo(tool).isFile()) {
      ReportMissing(tool);
      return false;
    }
    for (const QString& name : kThumbnailLibraries) {
      const QString path = App().AppPath + QLatin1Char('/') + name;
      if (!QFileInfo(path).isFile()) {
        ReportMissing(path);
        return false;
      }
      StartRegistration(tool, path);
    }
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("InstallDLL"), e);
    return false;
  }
}
