#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/app_state.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

#include <pwd.h>
#include <unistd.h>

namespace {

// The name of the logged-on user, as the log lines and the per-user log file carry it.
QString LoggedOnUserName() {
  for (const char* var : {"USER", "LOGNAME", "USERNAME"}) {
    const QString v = qEnvironmentVariable(var);
    if (!v.isEmpty()) return v;
  }
  if (const passwd* pw = getpwuid(getuid())) return QString::fromLocal8Bit(pw->pw_name);
  return QString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavrix"));
  InstallQtPlatform();

  AppState& a = App();
  a.AppExeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  a.AppPath = QCoreApplication::applicationDirPath();
  a.UserName = LoggedOnUserName();
  a.DecimalSign = QLocale().decimalPoint();
  FillingArrays();
  GetSettingReg();
  LogEvent(QStringLiteral("открыто ") + AppTitle());
  return 0;
}
