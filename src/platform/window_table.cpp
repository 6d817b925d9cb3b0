#include "platform/window_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/registration.h"

qint32 PublishedWindowTable::Publish(const QString& title, const QString& exePath) {
  PublishedWindow w;
  w.handle = nextHandle_;
  nextHandle_ += 0x12;
  w.title = title;
  w.processId = nextProcess_;
  nextProcess_ += 4;
  w.exePath = exePath;
  windows.push_back(w);
  return w.handle;
}

void PublishedWindowTable::Withdraw(qint32 hWnd) {
  for (int i = 0; i < windows.size(); ++i) {
    if (windows[i].handle == hWnd) {
      windows.removeAt(i);
      return;
    }
  }
}

bool PublishedWindowTable::BringToFront(const QString& title) {
  for (const PublishedWindow& w : windows) {
    if (w.title == title) {
      broughtToFront.push_back(w.handle);
      return true;
    }
  }
  return false;
}

QVector<qint32> PublishedWindowTable::EnumWindows() {
  QVector<qint32> handles;
  for (const PublishedWindow& w : windows) handles.push_back(w.handle);
  return handles;
}

QString PublishedWindowTable::WindowText(qint32 hWnd) {
  if (unreadableTitles.contains(hWnd)) return {};
  for (const PublishedWindow& w : windows)
    if (w.handle == hWnd) return w.title;
  return {};
}

qint32 PublishedWindowTable::WindowProcessId(qint32 hWnd) {
  for (const PublishedWindow& w : windows)
    if (w.handle == hWnd) return w.processId;
  return 0;
}

std::optional<QString> PublishedWindowTable::ProcessModulePath(qint32 processId) {
  if (processId == 0 || lockedProcesses.contains(processId)) return std::nullopt;
  for (const PublishedWindow& w : windows)
    if (w.processId == processId) return w.exePath;
  return std::nullopt;
}

QStringList PublishedWindowTable::ProcessSnapshot() {
  QStringList names;
  for (const PublishedWindow& w : windows) names.push_back(QFileInfo(w.exePath).fileName());
  names.append(otherProcesses);
  return names;
}

StandInWindowTable::StandInWindowTable(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

QString StandInWindowTable::WindowsDirectoryBuffer() {
  QString data = dataFolder_;
  if (data.isEmpty()) data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  const QString windowsFolder = QDir::cleanPath(data + QStringLiteral("/Windows"));
  EnsureStandInWindowsFolder(windowsFolder);
  // As the system fills its buffer: the path, then NUL.
  return windowsFolder + QChar(0);
}

bool EnsureStandInWindowsFolder(const QString& windowsFolder) {
  const QString system = windowsFolder + QStringLiteral("/System32");
  if (!QDir().mkpath(system)) return false;
  const QString tool = system + QLatin1Char('/') + kRegistrationToolName;
  if (QFileInfo::exists(tool)) return true;
  QFile f(tool);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(kRegistrationToolStamp);
  return true;
}
