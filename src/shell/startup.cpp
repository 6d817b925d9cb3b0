#include "shell/startup.h"

#include <QFileInfo>
#include <QLocale>

#include "platform/platform.h"
#include "platform/platform_core.h"
#include "platform/program_state.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/registration.h"
#include "shell/settings.h"

void McadLinks::reset() { *this = McadLinks(); }

McadLinks& Links() { return ProgramState<McadLinks>("Links()"); }

void StartupHooks::reset() { *this = StartupHooks(); }

StartupHooks& Startup() { return ProgramState<StartupHooks>("Startup()"); }

QString ComputerAndUserName(QString& userName) {
  IProcessInfo& process = *Platform().process;
  userName = process.UserName();
  return process.ComputerName();
}

namespace {

// A program folder whose path holds this text (any letter case) skips the registration.
const QString kNoRegistrationFolder = QStringLiteral("Progarm Files");

bool MarkerFileExists(const QString& name) {
  return FileExists(App().AppPath + QLatin1Char('/') + name);
}

void RunSteps() {
  // The settings file is read once for the whole start, the load dialog's keys included.
  const SettingsReading reading;
  AppState& app = App();
  app.AppVersion = QStringLiteral("%1.%2.%3")
                       .arg(app.VersionMajor)
                       .arg(app.VersionMinor)
                       .arg(app.VersionRevision);
  app.AppPath = QFileInfo(Platform().process->ExecutablePath()).absolutePath();
  ComputerAndUserName(app.UserName);
  app.SitePresetA = MarkerFileExists(QStringLiteral("Dorve.txt"));
  app.SitePresetB = MarkerFileExists(QStringLiteral("Palmek.txt"));
  // The second character of 1.1 in the locale's general number format.
  app.DecimalSign = QLocale().toString(1.1).mid(1, 1);

  if (!app.AppPath.contains(kNoRegistrationFolder, Qt::CaseInsensitive)) {
    if (!InstallOCX()) return;
    InstallDLL();
  }

  FillingArrays();

  StartupHooks& hooks = Startup();
  if (hooks.newLinks)
    hooks.newLinks(Links());
  else
    Links().reset();

  GetSettingReg();

  EcadWin().EcadWindows = {std::array<QString, 4>{}};
  FindEcadWindows();

  // The angle constants (shell/angles.h) are fixed at compile time from Pi = 4 * arctan(1).

  LogEvent(QStringLiteral("открыто ") + AppTitle());

  if (hooks.forms) {
    hooks.forms->LoadEndWindow();
    hooks.forms->ShowLoadDialog();
  }
}

}  // namespace

void Main() {
  FailWritesPastFileSizeLimit();
  IProcessInfo& process = *Platform().process;
  App().AppExeName = QFileInfo(process.ExecutablePath()).completeBaseName();
  if (process.CommandLine().contains(QStringLiteral("/Uninstall"), Qt::CaseInsensitive)) {
    try {
      DeleteAllSettings();
    } catch (...) {
      // Errors while deleting are ignored: the switch never shows a message.
    }
    return;
  }
  try {
    RunSteps();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("Main"), e);
  }
}
