#include "shell/recent_entries.h"

#include "shell/files.h"
#include "shell/settings.h"

namespace {

QString HistoryId(const QString& app, const QString& section, const QString& key) {
  return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

// A plain file: found by the directory search, not hidden.
bool IsListedFile(const QString& path) {
  QString p = path, name;
  return FileExists(p, name) && !name.startsWith(QLatin1Char('.'));
}

}  // namespace

QStringList RecentHistories::Load(const QString& app, const QString& section, const QString& key,
                                  bool onlyFiles, bool oneValue) {
  Entries entries;
  if (oneValue) {
    const QStringList parts =
        ReadSettingValue(app, section, key).value_or(QString()).trimmed().split(QLatin1Char(' '));
    for (int n = 0; n < kRecentEntryCount && n < parts.size(); ++n) entries[n] = parts[n];
  } else {
    for (int n = 0; n < kRecentEntryCount; ++n) {
      const QString value =
          ReadSettingValue(app, section, key + QString::number(n)).value_or(QString());
      if (value.isEmpty()) continue;
      if (!onlyFiles || IsListedFile(value)) entries[n] = value;
    }
  }
  CloseGaps(entries);
  histories_[HistoryId(app, section, key)] = entries;
  return Listed(entries);
}

QStringList RecentHistories::Change(const QString& entry, bool formLoad, const QString& app,
                                    const QString& section, const QString& key, bool oneValue) {
  Entries& entries = histories_[HistoryId(app, section, key)];
  if (!entry.isEmpty()) {
    // The entry's older copies go before the others move down, so that choosing a listed entry
    // in a full history drops nothing.
    for (QString& e : entries)
      if (e.compare(entry, Qt::CaseInsensitive) == 0) e.clear();
    CloseGaps(entries);
    for (int i = kRecentEntryCount - 1; i > 0; --i) entries[i] = entries[i - 1];
    entries[0] = entry;
    for (int i = 1; i < kRecentEntryCount; ++i) {
      if (entries[i].isEmpty()) continue;
      for (int j = i + 1; j < kRecentEntryCount; ++j)
        if (entries[j].compare(entries[i], Qt::CaseInsensitive) == 0) entries[j].clear();
    }
  }
  CloseGaps(entries);
  if (!formLoad) Store(entries, app, section, key, oneValue);
  return Listed(entries);
}

void RecentHistories::CloseGaps(Entries& entries) {
  int to = 0;
  for (int from = 0; from < kRecentEntryCount; ++from)
    if (!entries[from].isEmpty()) std::swap(entries[to++], entries[from]);
}

QStringList RecentHistories::Listed(const Entries& entries) {
  QStringList listed;
  for (const QString& e : entries)
    if (!e.isEmpty()) listed.push_back(e);
  return listed;
}

void RecentHistories::Store(const Entries& entries, const QString& app, const QString& section,
                            const QString& key, bool oneValue) {
  if (oneValue) {
    QStringList all(entries.begin(), entries.end());
    WriteSettingValue(app, section, key, all.join(QLatin1Char(' ')).trimmed());
    return;
  }
  // A store that refuses the first entry refuses the rest: one message is enough.
  for (int n = 0; n < kRecentEntryCount; ++n)
    if (!WriteSettingValue(app, section, key + QString::number(n), entries[n])) return;
}
