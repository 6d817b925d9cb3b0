#pragma once
// Histories of recently used entries (newest first, at most 50, compared without regard to
// letter case), each kept under one settings key, as the drop-down lists of the forms show them.
// Two storage forms: one value per entry (key & 0 .. key & 49) or one value for the whole history
// (the entries joined with blanks; entries then hold no blank).

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kRecentEntryCount = 50;

class RecentHistories {
 public:
  // Loads the history of the key from the store, as a form does at its opening, and returns its
  // entries, newest first. With onlyFiles (one value per entry only) entries that name no
  // existing file are left out; a hidden file, a folder or a name that cannot be searched
  // counts as missing. Nothing is stored.
  QStringList Load(const QString& app, const QString& section, const QString& key, bool onlyFiles,
                   bool oneValue);
  // Makes the entry the newest of the key's history (an equal entry of any letter case goes,
  // and a listed entry chosen again drops no other), closes the gaps and, unless formLoad,
  // stores the whole history. An empty entry changes nothing, so a full history keeps all its
  // entries. Returns the entries, newest first.
  QStringList Change(const QString& entry, bool formLoad, const QString& app,
                     const QString& section, const QString& key, bool oneValue);

 private:
  using Entries = std::array<QString, kRecentEntryCount>;
  static void CloseGaps(Entries& entries);
  static QStringList Listed(const Entries& entries);
  static void Store(const Entries& entries, const QString& app, const QString& section,
                    const QString& key, bool oneValue);
  // Histories by application, section and key.
  QHash<QString, Entries> histories_;
};
