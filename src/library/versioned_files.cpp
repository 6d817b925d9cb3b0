#include "library/versioned_files.h"

#include <QDir>
#include <QHash>
#include <QStringList>

#include "library/model_library.h"
#include "library/model_name_affixes.h"
#include "shell/settings.h"

namespace {

bool IsSeparator(QChar c) { return c == '\\' || c == '/'; }

bool IsWholeNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

QString WithTrailingSeparator(const QString& folder) {
  if (folder.isEmpty() || IsSeparator(folder.back())) return folder;
  return folder + '/';
}

// The listings kept while a VersionedFileListingScope lives: per folder the visible files and
// all files.
struct Listings {
  QHash<QString, QStringList> visible;
  QHash<QString, QStringList> all;
  int scopes = 0;
};
Listings& Kept() {
  static Listings listings;
  return listings;
}

QStringList ListFiles(const QDir& dir, const QString& folder, bool hidden) {
  const QDir::Filters filters =
      hidden ? QDir::Files | QDir::Hidden | QDir::System : QDir::Files | QDir::System;
  Listings& kept = Kept();
  if (kept.scopes == 0) return dir.entryList(filters, QDir::Name);
  QHash<QString, QStringList>& cache = hidden ? kept.all : kept.visible;
  auto it = cache.constFind(folder);
  if (it == cache.constEnd()) it = cache.insert(folder, dir.entryList(filters, QDir::Name));
  return it.value();
}

// One pass of the version search in one folder: the highest numbered version, else the plain
// file, else "".
QString FindVersionInFolder(const QString& folder, const QString& name, const QString& ext) {
  QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return QString();
  const QString plain = (name + ext).toLower();
  const QString versioned = plain + '.';
  // Hidden files are not taken as versions; the plain file may be hidden.
  QString best;
  qulonglong bestNumber = 0;
  const QStringList visible = ListFiles(dir, folder, false);
  for (const QString& entry : visible) {
    const QString lower = entry.toLower();
    if (!lower.startsWith(versioned)) continue;
    const QString number = entry.mid(versioned.size());
    if (!IsWholeNumber(number)) continue;
    bool ok = false;
    const qulonglong n = number.toULongLong(&ok);
    if (ok && n > bestNumber) {
      bestNumber = n;
      best = entry;
    }
  }
  if (bestNumber > 0) return folder + best;
  const QStringList all = ListFiles(dir, folder, true);
  for (const QString& entry : all)
    if (entry.toLower() == plain) return folder + entry;
  return QString();
}

}  // namespace

QString ModelSubfolderPath(const QString& folder, const QString& modelFileName) {
  return WithTrailingSeparator(folder) + StripModelNameAffixes(modelFileName) + '/';
}

QString FindLatestFileVersion(const QString& folder, const QString& name, const QString& ext) {
  try {
    // An unset folder must not become the root or the working folder.
    if (folder.trimmed().isEmpty()) return QString();
    // Stored folders may use either separator.
    QString base = folder;
    base.replace('\\', '/');
    base = WithTrailingSeparator(base);
    QString found = FindVersionInFolder(base, name, ext);
    if (found.isEmpty()) found = FindVersionInFolder(ModelSubfolderPath(base, name), name, ext);
    return found;
  } catch (...) {
    return QString();
  }
}

QString FindVersionedFile(const QString& modelBaseName) {
  const QString ext = Library().ModelDrawExt;
  QString found = FindLatestFileVersion(Settings().LibriaryPath2, modelBaseName, ext);
  if (found.isEmpty()) found = FindLatestFileVersion(Settings().LibriaryPath3, modelBaseName, ext);
  return found;
}

VersionedFileListingScope::VersionedFileListingScope() { ++Kept().scopes; }

VersionedFileListingScope::~VersionedFileListingScope() {
  Listings& kept = Kept();
  if (--kept.scopes == 0) {
    kept.visible.clear();
    kept.all.clear();
  }
}
