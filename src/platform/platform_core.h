#pragma once
// The program's implementations that need no window: the monotonic clock, sleeping, and the
// quiet stand-ins used when no window system is wired in (the settings file: settings_file.h).

#include <QElapsedTimer>

#include "platform/platform.h"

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

// A write past the process's file-size limit (ulimit -f) then fails as a full disk does, and the
// program's checked writes report it; by default the system ends the program instead (SIGXFSZ).
void FailWritesPastFileSizeLimit();
