#include "platform/platform_core.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include "platform/file_write.h"
#include "platform/held_files.h"

QString QSettingsStore::Location(const QString& app) {
  auto found = paths_.constFind(app);
  if (found != paths_.constEnd()) return *found;
  // The file QSettings keeps for the user and the application (organisation and application
  // both named after it).
  const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, app, app).fileName();
  paths_.insert(app, path);
  return path;
}

IniEntries QSettingsStore::Entries(const QString& app) {
  const QString path = Location(app);
  QFile file(path);
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  if (path != parsedPath_ || bytes != parsedBytes_) {
    parsed_ = ParseIniText(bytes);
    parsedPath_ = path;
    parsedBytes_ = bytes;
  }
  return parsed_;
}

std::optional<QString> QSettingsStore::Get(const QString& app, const QString& section,
                                           const QString& key) {
  const QString path = section + u'/' + key;
  for (const IniEntry& e : Entries(app))
    if (e.key == path) return e.value;
  return std::nullopt;
}

bool QSettingsStore::Write(const QString& app, const std::function<void(IniEntries&)>& change) {
  const QString path = Location(app);
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
  // The lock QSettings takes too, so that two programs never write over each other's change.
  QLockFile lock(path + QStringLiteral(".lock"));
  if (!lock.lock()) return false;
  IniEntries entries = Entries(app);
  const IniEntries before = entries;
  change(entries);
  bool same = entries.size() == before.size();
  for (qsizetype i = 0; same && i < entries.size(); ++i)
    same = entries[i].key == before[i].key && entries[i].value == before[i].value;
  if (same && QFileInfo::exists(path)) return true;
  return static_cast<bool>(ReplaceFileContent(path, IniText(entries)));
}

bool QSettingsStore::Save(const QString& app, const QString& section, const QString& key,
                          const QString& value) {
  const QString path = section + u'/' + key;
  return Write(app, [&](IniEntries& entries) {
    for (IniEntry& e : entries)
      if (e.key == path) {
        e.value = value;
        return;
      }
    // A new key goes after the last one of its section, or opens the section at the end.
    qsizetype at = entries.size();
    for (qsizetype i = 0; i < entries.size(); ++i)
      if (entries[i].key.startsWith(section + u'/')) at = i + 1;
    entries.insert(at, {path, value});
  });
}

bool QSettingsStore::DeleteKey(const QString& app, const QString& section, const QString& key) {
  const QString path = section + u'/' + key;
  if (!QFileInfo::exists(Location(app))) return true;
  return Write(app, [&](IniEntries& entries) {
    entries.removeIf([&](const IniEntry& e) { return e.key == path; });
  });
}

bool QSettingsStore::DeleteAll(const QString& app) {
  if (!QFileInfo::exists(Location(app))) return true;
  return Write(app, [](IniEntries& entries) { entries.clear(); });
}

SystemClock::SystemClock() { timer_.start(); }

qint64 SystemClock::MonotonicMs() { return timer_.elapsed(); }

QDateTime SystemClock::Now() { return QDateTime::currentDateTime(); }

void CoreEventPump::ProcessEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool DiskFileRemover::MayRemove(const QString& path) {
  // The system says no when the time comes (a folder without write permission): the caller's
  // write fails then and reports it.
  return !IsFileHeld(path);
}

bool DiskFileRemover::Remove(const QString& path) {
  if (IsFileHeld(path)) return false;
  QFile::remove(path);
  return !QFileInfo::exists(path);
}
