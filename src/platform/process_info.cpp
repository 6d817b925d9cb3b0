#include "platform/process_info.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSysInfo>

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
  return name;
}

QString SystemProcessInfo::ComputerName() { return QSysInfo::machineHostName(); }
