#include "platform/process_info.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

QString SystemProcessInfo::ExecutablePath() { return QCoreApplication::applicationFilePath(); }

QString SystemProcessInfo::CommandLine() {
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  return args.join(QChar(' '));
}

QString SystemProcessInfo::UserName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  if (name.isEmpty()) name = qEnvironmentVariable("USERNAME");
#ifdef Q_OS_UNIX
  // A session without a login environment (a service, a container) still has an account.
  if (name.isEmpty()) {
    if (const passwd* pw = getpwuid(geteuid())) name = QString::fromLocal8Bit(pw->pw_name);
  }
#endif
  return name;
}

QString SystemProcessInfo::ComputerName() { return QSysInfo::machineHostName(); }
