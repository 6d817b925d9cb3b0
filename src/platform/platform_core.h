#pragma once
// The program's implementations that need no window: the settings file, the monotonic clock,
// sleeping, and the quiet stand-ins used when no window system is wired in.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <functional>

#include "platform/ini_text.h"
#include "platform/platform.h"

// The settings file of QSettings in INI format, one per user and application, where QSettings
// keeps it. The program reads and writes it itself (see ini_text.h): a save replaces the file
// through ReplaceFileContent, under the lock file QSettings uses, so it is whole or not made.
class QSettingsStore : public ISettingsStore {
 public:
  std::optional<QString> Get(const QString& app, const QString& section,
                             const QString& key) override;
  bool Save(const QString& app, const QString& section, const QString& key,
            const QString& value) override;
  bool DeleteKey(const QString& app, const QString& section, const QString& key) override;
  bool DeleteAll(const QString& app) override;
  QString Location(const QString& app) override;

 private:
  // The entries of the application's file as it is now; the parse of the same bytes is kept.
  IniEntries Entries(const QString& app);
  // Writes the entries under the file's lock.
  bool Write(const QString& app, const std::function<void(IniEntries&)>& change);

  QHash<QString, QString> paths_;  // application name to its file
  QString parsedPath_;
  QByteArray parsedBytes_;
  IniEntries parsed_;
};

class SystemClock : public IClock {
 public:
  SystemClock();
  qint64 MonotonicMs() override;
  QDateTime Now() override;

 private:
  QElapsedTimer timer_;
};

// Runs pending events of the core application; no drawing lock or cursor without windows.
class CoreEventPump : public IEventPump {
 public:
  void ProcessEvents() override;
  void LockWindowUpdate(QObject*) override {}
  void SetHourglass(bool) override {}
  bool ActivateWindow(const QString&) override { return false; }
  bool IsHourglass() override { return false; }
};

class DiskFileRemover : public IFileRemover {
 public:
  bool Remove(const QString& path) override;
  bool MayRemove(const QString& path) override;
};
