#include "platform/registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void SplitCommandLine(const QString& commandLine, QString& program, QString& arguments) {
  const QString line = commandLine.trimmed();
  if (line.startsWith(QLatin1Char('"'))) {
    const int close = line.indexOf(QLatin1Char('"'), 1);
    if (close < 0) {
      program = line.mid(1);
      arguments.clear();
      return;
    }
    program = line.mid(1, close - 1);
    arguments = line.mid(close + 1).trimmed();
    return;
  }
  const int sw = line.indexOf(QStringLiteral(" /"));
  if (sw < 0) {
    program = line;
    arguments.clear();
    return;
  }
  program = line.left(sw);
  arguments = line.mid(sw + 1).trimmed();
}

bool IsStandInRegistrationTool(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.fileName().compare(kRegistrationToolName, Qt::CaseInsensitive) != 0)
    return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(kRegistrationToolStamp.size()) == kRegistrationToolStamp;
}

namespace {

QString ListPath(const QString& folder) { return folder + QLatin1Char('/') + kRegisteredListName; }

QStringList ReadList(const QString& folder) {
  QFile f(ListPath(folder));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) lines.push_back(line.trimmed());
  return lines;
}

bool WriteList(const QString& folder, const QStringList& lines) {
  QSaveFile f(ListPath(folder));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  for (const QString& line : lines) f.write((line + QLatin1Char('\n')).toUtf8());
  return f.commit();
}

}  // namespace

bool RunStandInRegistrationTool(const QString& toolPath, const QString& arguments) {
  bool unregister = false;
  QString file;
  QString rest = arguments.trimmed();
  while (!rest.isEmpty()) {
    if (rest.startsWith(QLatin1Char('/'))) {
      const int end = rest.indexOf(QLatin1Char(' '));
      const QString sw = rest.left(end < 0 ? rest.size() : end);
      if (sw.compare(QStringLiteral("/u"), Qt::CaseInsensitive) == 0) unregister = true;
      rest = end < 0 ? QString() : rest.mid(end + 1).trimmed();
    } else if (rest.startsWith(QLatin1Char('"'))) {
      const int close = rest.indexOf(QLatin1Char('"'), 1);
      file = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
      rest = close < 0 ? QString() : rest.mid(close + 1).trimmed();
    } else {
      file = rest;
      rest.clear();
    }
  }
  if (file.isEmpty()) return false;
  const QFileInfo target(file);
  const QString folder = QFileInfo(toolPath).absolutePath();
  QStringList list = ReadList(folder);
  const QString path = target.absoluteFilePath();
  if (unregister) {
    if (!list.removeAll(path)) return false;
    return WriteList(folder, list);
  }
  if (!target.isFile()) return false;
  if (list.contains(path)) return true;
  list.push_back(path);
  return WriteList(folder, list);
}

QStringList RegisteredComponents(const QString& systemFolder) {
  return ReadList(QDir::cleanPath(systemFolder));
}

bool StandInProcessStarter::Start(const QString& commandLine, int windowStyle) {
  QString program;
  QString arguments;
  SplitCommandLine(commandLine, program, arguments);
  const bool ok = IsStandInRegistrationTool(program);
  started.push_back({commandLine, windowStyle, ok});
  // The tool runs beside the caller; its result is its own business.
  if (ok) RunStandInRegistrationTool(program, arguments);
  return ok;
}
