#include "library/library_scan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

#include "shell/files.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/vb.h"

namespace {

bool IsDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Stored folders may use either separator; several in a row count as one.
QString FolderPath(const QString& folder) {
  QString path = folder;
  path.replace('\\', '/');
  while (path.contains(QStringLiteral("//")))
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

struct ScanPass {
  QString mask;                // the MCAD mask, letter case folded
  QRegularExpression listing;  // prefix, anything, suffix and extension
};

class Scanner {
 public:
  Scanner(ModelLibraryTable& table, std::vector<ScanPass> passes)
      : table_(table), passes_(std::move(passes)) {}

  // The folder by value: current_ changes while the sub-folders are scanned.
  void Scan(QString folder) {
    current_ = folder;
    try {
      const QString canonical = QFileInfo(folder).canonicalFilePath();
      if (canonical.isEmpty() || visited_.contains(canonical)) return;
      visited_.insert(canonical);
      const QDir dir(folder);
      const QStringList files = dir.entryList(QDir::Files, QDir::Name);
      QStringList subfolders;
      for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (entry != QStringLiteral("OldVersions")) subfolders << entry;
      for (const ScanPass& pass : passes_)
        for (const QString& file : files)
          if (pass.listing.match(file).hasMatch() && Like(file.toLower(), pass.mask))
            AddModelFileMatch(table_, folder, file);
      for (const QString& sub : subfolders) Scan(folder + '/' + sub);
    } catch (const std::exception& e) {
      ReportError(QStringLiteral("ListFile"),
                  QString::fromUtf8(e.what()) + QStringLiteral("\r\nsNameSubDir = ") + current_);
    }
  }

 private:
  ModelLibraryTable& table_;
  std::vector<ScanPass> passes_;
  QSet<QString> visited_;
  QString current_;
};

}  // namespace

void ListFile(const QString& folder, ModelLibraryTable& table, const QString& asmMask,
              const QString& partMask, const QString& asmExt, const QString& partExt) {
  ListFile(Settings(), folder, table, asmMask, partMask, asmExt, partExt);
}

void ListFile(const SettingsMirror& s, const QString& folder, ModelLibraryTable& table,
              const QString& asmMask, const QString& partMask, const QString& asmExt,
              const QString& partExt) {
  if (folder.isEmpty()) return;
  const QString path = FolderPath(folder);
  if (!QFileInfo(path).isDir()) return;
  std::vector<std::pair<QString, QString>> extensions = {{asmExt, asmMask}, {partExt, partMask}};
  if (s.ViewSTEP) {
    extensions.push_back({QStringLiteral(".stp"), QStringLiteral("*.stp")});
    extensions.push_back({QStringLiteral(".step"), QStringLiteral("*.step")});
  }
  std::vector<ScanPass> passes;
  for (const auto& [ext, mask] : extensions)
    passes.push_back({mask.toLower(), FileNamePattern(s.ModelNamePrefix + QStringLiteral("*") +
                                                      s.ModelNameSuffix + ext)});
  Scanner(table, std::move(passes)).Scan(path);
}

void AddModelFileMatch(ModelLibraryTable& table, const QString& folder, const QString& fileName) {
  QString plainName = fileName;
  QString version;
  const qsizetype dot = fileName.lastIndexOf('.');
  if (dot > 0 && IsDigits(fileName.mid(dot + 1))) {
    plainName = fileName.left(dot);
    version = fileName.mid(dot + 1);
    const int row = table.FindFile(folder, plainName);
    if (row >= 0) {
      const QString current = table[row][2];
      if (current.isEmpty() || current.toULongLong() < version.toULongLong()) {
        table.set(row, 3, fileName);
        table.set(row, 2, version);
        table.set(row, 5, folder + '/' + fileName);
      }
      return;
    }
  } else if (table.FindFile(folder, fileName) >= 0) {
    return;
  }
  const qsizetype extDot = plainName.lastIndexOf('.');
  const ModelLibraryRow row = {extDot >= 0 ? plainName.left(extDot) : plainName,
                               plainName,
                               version,
                               fileName,
                               folder + '/' + plainName,
                               folder + '/' + fileName,
                               folder};
  // The rescan leaves the table empty; a row without a folder is an unused one to fill.
  if (!table.empty() && table[table.size() - 1][6].isEmpty())
    table.setRow(table.size() - 1, row);
  else
    table.append(row);
}
