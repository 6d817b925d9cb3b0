#pragma once
// The table of top-level windows and processes of the system, as the running-program detection
// sees it. On this platform no ECAD program runs beside us: the table lists the windows that the
// program's stand-in servers publish. Tests seed the same table per test.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The system version record: major and minor version and the platform identifier
// (1 the Windows 95/98/Me line, 2 the NT line).
struct OsVersionInfo {
  int major = 0;
  int minor = 0;
  int platformId = 0;
};

class IWindowTable {
 public:
  virtual ~IWindowTable() = default;
  // Handles of all top-level windows in enumeration order.
  virtual QVector<qint32> EnumWindows() = 0;
  // Title of a window; empty when it cannot be read.
  virtual QString WindowText(qint32 hWnd) = 0;
  // The version record; nullopt when it cannot be read.
  virtual std::optional<OsVersionInfo> VersionEx() = 0;
  // Identifier of the process that owns a window; 0 when there is no such window.
  virtual qint32 WindowProcessId(qint32 hWnd) = 0;
  // Path of the main module of a process; nullopt when the process cannot be opened for
  // query-information and memory-read access.
  virtual std::optional<QString> ProcessModulePath(qint32 processId) = 0;
  // Executable names of all running processes (each may carry a NUL-padded tail, as the
  // system's snapshot records do).
  virtual QStringList ProcessSnapshot() = 0;
  // The buffer that the system fills with the Windows folder: the path, a NUL, then anything.
  virtual QString WindowsDirectoryBuffer() = 0;
  // Brings the first window with exactly this title to the front; false when there is none.
  virtual bool BringToFront(const QString& title) = 0;
};

// One published window and the process behind it.
struct PublishedWindow {
  qint32 handle = 0;
  QString title;
  qint32 processId = 0;
  QString exePath;  // full path of the process's executable
};

// Windows published by stand-in servers. The same class serves as the test double: a test
// publishes windows, sets the version record and the Windows folder, and closes processes.
class PublishedWindowTable : public IWindowTable {
 public:
  // Publishes a window of a new process running `exePath`; returns the window handle.
  qint32 Publish(const QString& title, const QString& exePath);
  // Removes the window (the server closed it); its process ends with it.
  void Withdraw(qint32 hWnd);

  QVector<qint32> EnumWindows() override;
  QString WindowText(qint32 hWnd) override;
  std::optional<OsVersionInfo> VersionEx() override { return version; }
  qint32 WindowProcessId(qint32 hWnd) override;
  std::optional<QString> ProcessModulePath(qint32 processId) override;
  QStringList ProcessSnapshot() override;
  QString WindowsDirectoryBuffer() override { return windowsDirectoryBuffer; }
  bool BringToFront(const QString& title) override;

  QVector<PublishedWindow> windows;
  // An NT-line system by default.
  std::optional<OsVersionInfo> version = OsVersionInfo{10, 0, 2};
  // Windows whose title cannot be read, and processes that refuse to be opened.
  QSet<qint32> unreadableTitles;
  QSet<qint32> lockedProcesses;
  // Further processes without a window, by executable name.
  QStringList otherProcesses;
  QString windowsDirectoryBuffer;
  // Handles of the windows brought to the front, in order.
  QVector<qint32> broughtToFront;

 private:
  qint32 nextHandle_ = 0x10010;
  qint32 nextProcess_ = 4100;
};

// The program's table: published windows, and the stand-in Windows folder inside the program's
// data folder, created with its System32 folder and registration tool on first use.
class StandInWindowTable : public PublishedWindowTable {
 public:
  // dataFolder: the program's data folder; empty means the per-user application data folder.
  explicit StandInWindowTable(QString dataFolder = QString());
  QString WindowsDirectoryBuffer() override;

 private:
  QString dataFolder_;
};

// Creates <windowsFolder>/System32 and the stand-in registration tool in it when missing.
// Returns false when the folder or the tool cannot be written.
bool EnsureStandInWindowsFolder(const QString& windowsFolder);
