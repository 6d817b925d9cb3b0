#include "library/versioned_files.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <utility>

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

// What a version search needs of one folder, found by one listing: the highest numbered
// version of each name (visible files only) and the on-disk spelling of each file name, both
// by lower-case name.
struct FolderIndex {
  bool exists = false;
  QHash<QString, std::pair<qulonglong, QString>> newest;
  QHash<QString, QString> files;
};

// The folder indexes kept while a VersionedFileListingScope lives.
struct Listings {
  QHash<QString, FolderIndex> folders;
  int scopes = 0;
};
Listings& Kept() {
  static Listings listings;
  return listings;
}

// The newest version of name (lower case) among the visible files: its number and entry.
void NoteVersion(FolderIndex& index, const QString& entry) {
  const QString lower = entry.toLower();
  const qsizetype dot = lower.lastIndexOf('.');
  if (dot <= 0) return;
  const QString number = entry.mid(dot + 1);
  if (!IsWholeNumber(number)) return;
  bool ok = false;
  const qulonglong n = number.toULongLong(&ok);
  if (!ok || n == 0) return;
  auto& best = index.newest[lower.left(dot)];
  // In name order the first of equal numbers stays.
  if (n > best.first) best = {n, entry};
}

FolderIndex MakeIndex(const QString& folder) {
  FolderIndex index;
  const QDir dir(folder);
  index.exists = !folder.isEmpty() && dir.exists();
  if (!index.exists) return index;
  // Hidden files are not taken as versions; the plain file may be hidden.
  for (const QString& entry : dir.entryList(QDir::Files | QDir::System, QDir::Name))
    NoteVersion(index, entry);
  for (const QString& entry :
       dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    const QString lower = entry.toLower();
    if (!index.files.contains(lower)) index.files.insert(lower, entry);
  }
  return index;
}

// One pass of the version search in one folder: the highest numbered version, else the plain
// file, else "".
QString FindVersionInFolder(const QString& folder, const QString& name, const QString& ext) {
  const QString plain = (name + ext).toLower();
  Listings& kept = Kept();
  FolderIndex once;
  const FolderIndex* index = &once;
  if (kept.scopes > 0) {
    auto it = kept.folders.constFind(folder);
    if (it == kept.folders.constEnd()) it = kept.folders.insert(folder, MakeIndex(folder));
    index = &it.value();
  } else {
    once = MakeIndex(folder);
  }
  if (!index->exists) return QString();
  const auto newest = index->newest.constFind(plain);
  if (newest != index->newest.constEnd()) return folder + newest->second;
  return index->files.contains(plain) ? folder + index->files.value(plain) : QString();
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
  return FindVersionedFile(modelBaseName, Library().ModelDrawExt, Settings().LibriaryPath2,
                           Settings().LibriaryPath3);
}

QString FindVersionedFile(const QString& modelBaseName, const QString& drawExt,
                          const QString& centralFolder, const QString& localFolder) {
  QString found = FindLatestFileVersion(centralFolder, modelBaseName, drawExt);
  if (found.isEmpty()) found = FindLatestFileVersion(localFolder, modelBaseName, drawExt);
  return found;
}

VersionedFileListingScope::VersionedFileListingScope() { ++Kept().scopes; }

VersionedFileListingScope::~VersionedFileListingScope() {
  Listings& kept = Kept();
  if (--kept.scopes == 0) kept.folders.clear();
}
