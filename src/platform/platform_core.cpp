#include "platform/platform_core.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "platform/held_files.h"

SystemClock::SystemClock() { timer_.start(); }

qint64 SystemClock::MonotonicMs() { return timer_.elapsed(); }

QDateTime SystemClock::Now() { return QDateTime::currentDateTime(); }

void CoreEventPump::ProcessEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool DiskFileRemover::MayRemove(const QString& path) {
  // The system says no when the time comes (a folder without write permission): the caller's
  // write fails then and reports it.
  return !IsFileHeld(path) && !IsWriteProtected(path);
}

bool DiskFileRemover::Remove(const QString& path) {
  // A write-protected file is not deleted as on Windows: the user is asked to take the
  // protection off rather than losing a file made read-only on purpose.
  if (IsFileHeld(path) || IsWriteProtected(path)) return false;
  QFile::remove(path);
  return !QFileInfo::exists(path);
}

void FailWritesPastFileSizeLimit() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
