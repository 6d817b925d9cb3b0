#include "shell/app_state.h"

#include "platform/program_state.h"

void AppState::reset() { *this = AppState(); }

QString AppState::DefaultAppVersion() {
  return QStringLiteral("%1.%2.%3")
      .arg(VELMORA_VERSION_MAJOR)
      .arg(VELMORA_VERSION_MINOR)
      .arg(VELMORA_VERSION_PATCH);
}

AppState& App() { return ProgramState<AppState>("App()"); }

QString AppTitle() {
  return QStringLiteral("Velmora %1.%2")
      .arg(App().VersionMajor)
      .arg(App().VersionMinor, 2, 10, QLatin1Char('0'));
}

bool StopProcessRequested() { return App().bStopProcess; }

void SetStopProcess(bool stop) { App().bStopProcess = stop; }
