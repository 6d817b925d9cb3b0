#include "platform/platform_core.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "platform/held_files.h"

namespace {

// One INI file per user and application name; sections are INI groups.
std::unique_ptr<QSettings> OpenStore(const QString& app) {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app, app);
}

}  // namespace

std::optional<QString> QSettingsStore::Get(const QString& app, const QString& section,
                                           const QString& key) {
  auto s = OpenStore(app);
  s->beginGroup(section);
  if (!s->contains(key)) return std::nullopt;
  const QVariant v = s->value(key);
  // An unquoted value with commas in a hand-written file ("1,5") is read by the INI format
  // as a list; the setting is its text.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
  return v.toString();
}

void QSettingsStore::Save(const QString& app, const QString& section, const QString& key,
                          const QString& value) {
  auto s = OpenStore(app);
  s->beginGroup(section);
  s->setValue(key, value);
  s->endGroup();
  s->sync();
}

void QSettingsStore::DeleteKey(const QString& app, const QString& section, const QString& key) {
  auto s = OpenStore(app);
  s->beginGroup(section);
  s->remove(key);
  s->endGroup();
  s->sync();
}

void QSettingsStore::DeleteAll(const QString& app) {
  auto s = OpenStore(app);
  s->clear();
  s->sync();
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
