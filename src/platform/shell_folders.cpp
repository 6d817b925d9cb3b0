#include "platform/shell_folders.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

QString Slashes(QString path) {
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

QString Join(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Lists names one at a time, each as a new id list of the folder's item.
class NameEnumerator : public IShellItemEnumerator {
 public:
  NameEnumerator(ShellIdLists& idLists, QString folder, QStringList names,
                 std::function<void()> beforeNext = {})
      : idLists_(idLists),
        folder_(std::move(folder)),
        names_(std::move(names)),
        beforeNext_(std::move(beforeNext)) {}
  ShellIdList Next() override {
    if (beforeNext_) beforeNext_();
    if (at_ >= names_.size()) return 0;
    return idLists_.Make(Join(folder_, names_[at_++]));
  }

 private:
  ShellIdLists& idLists_;
  QString folder_;
  QStringList names_;
  std::function<void()> beforeNext_;
  qsizetype at_ = 0;
};

// Hands the file to its type's handler at the size of the location call.
class HandlerExtractor : public IExtractImage {
 public:
  HandlerExtractor(ThumbnailHandler handler, QString path)
      : handler_(std::move(handler)), path_(std::move(path)) {}
  bool GetLocation(QString& pathBuffer, qint32 width, qint32 height, qint32, quint32&) override {
    width_ = width;
    height_ = height;
    pathBuffer = path_;
    return true;
  }
  bool Extract(QByteArray& bitmap) override {
    const std::optional<QByteArray> picture = handler_(path_, width_, height_);
    if (!picture) return false;
    bitmap = *picture;
    return true;
  }

 private:
  ThumbnailHandler handler_;
  QString path_;
  qint32 width_ = 0, height_ = 0;
};

class FileSystemFolder : public IShellFolder {
 public:
  FileSystemFolder(ShellIdLists& idLists, QString path,
                   const QHash<QString, ThumbnailHandler>& handlers)
      : idLists_(idLists), path_(std::move(path)), handlers_(handlers) {}
  std::unique_ptr<IShellItemEnumerator> EnumObjects(quint32 flags) override {
    QDir dir(path_);
    if (!dir.exists()) return nullptr;
    QDir::Filters kinds = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (flags & SHCONTF_FOLDERS) kinds |= QDir::Dirs;
    if (flags & SHCONTF_NONFOLDERS) kinds |= QDir::Files;
    return std::make_unique<NameEnumerator>(idLists_, path_, dir.entryList(kinds, QDir::Name));
  }
  std::unique_ptr<IExtractImage> GetExtractImage(ShellIdList item) override {
    const QString path = idLists_.PathOf(item);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) return nullptr;
    const auto handler = handlers_.constFind(file.suffix().toLower());
    if (handler == handlers_.cend()) return nullptr;
    return std::make_unique<HandlerExtractor>(*handler, path);
  }

 private:
  ShellIdLists& idLists_;
  QString path_;
  const QHash<QString, ThumbnailHandler>& handlers_;
};

class StandInExtractor : public IExtractImage {
 public:
  StandInExtractor(StandInShell& shell, QString path) : shell_(shell), path_(std::move(path)) {}
  bool GetLocation(QString& pathBuffer, qint32 width, qint32 height, qint32 colorDepth,
                   quint32& flags) override {
    shell_.locations.push_back({path_, width, height, colorDepth, flags});
    if (shell_.failing.contains(QStringLiteral("GetLocation"))) return false;
    pathBuffer = path_;
    return true;
  }
  bool Extract(QByteArray& bitmap) override {
    if (shell_.failing.contains(QStringLiteral("Extract"))) return false;
    bitmap = shell_.thumbnails.value(path_);
    return true;
  }

 private:
  StandInShell& shell_;
  QString path_;
};

class StandInFolder : public IShellFolder {
 public:
  StandInFolder(StandInShell& shell, QString path) : shell_(shell), path_(std::move(path)) {}
  std::unique_ptr<IShellItemEnumerator> EnumObjects(quint32 flags) override {
    if (shell_.failing.contains(QStringLiteral("Enumerate"))) return nullptr;
    // Items are files unless they are folders of the stand-in themselves.
    QStringList names;
    for (const QString& name : shell_.folders.value(path_)) {
      const bool folder = shell_.folders.contains(Join(path_, name));
      if (folder ? (flags & SHCONTF_FOLDERS) : (flags & SHCONTF_NONFOLDERS)) names << name;
    }
    StandInShell* shell = &shell_;
    return std::make_unique<NameEnumerator>(shell_.idLists, path_, names, [shell] {
      if (shell->failing.contains(QStringLiteral("Next")))
        throw std::runtime_error("The shell could not list the next item");
    });
  }
  std::unique_ptr<IExtractImage> GetExtractImage(ShellIdList item) override {
    const QString path = shell_.idLists.PathOf(item);
    if (!shell_.thumbnails.contains(path)) return nullptr;
    return std::make_unique<StandInExtractor>(shell_, path);
  }

 private:
  StandInShell& shell_;
  QString path_;
};

}  // namespace

ShellIdList ShellIdLists::Make(const QString& path) {
  const ShellIdList id = next_++;
  paths_.insert(id, path);
  ++made;
  return id;
}

void ShellIdLists::Free(ShellIdList idList) {
  if (paths_.remove(idList)) ++freed;
}

bool FileSystemShell::FullPathName(const QString& path, QString& fullPath, quint32& errorCode) {
  errorCode = 0;
  fullPath = QDir::cleanPath(QDir::current().absoluteFilePath(Slashes(path)));
  return true;
}

QString FileSystemShell::SystemMessage(quint32 errorCode) {
  return errorCode == 0 ? QString() : qt_error_string(static_cast<int>(errorCode));
}

bool FileSystemShell::ParseDisplayName(const QString& folder, ShellIdList& idList) {
  idList = 0;
  const QString path = Slashes(folder);
  if (!QFileInfo(path).isDir()) return false;
  idList = idLists.Make(path);
  return true;
}

std::unique_ptr<IShellFolder> FileSystemShell::BindToFolder(ShellIdList idList) {
  const QString path = idLists.PathOf(idList);
  if (path.isEmpty() || !QFileInfo(path).isDir()) return nullptr;
  return std::make_unique<FileSystemFolder>(idLists, path, handlers_);
}

void FileSystemShell::RegisterThumbnailHandler(const QString& extension, ThumbnailHandler handler) {
  QString key = extension.toLower();
  if (key.startsWith(QLatin1Char('.'))) key.remove(0, 1);
  if (handler)
    handlers_.insert(key, std::move(handler));
  else
    handlers_.remove(key);
}

QString FileSystemShell::PathFromIdList(ShellIdList idList) { return idLists.PathOf(idList); }

void FileSystemShell::FreeIdList(ShellIdList idList) { idLists.Free(idList); }

bool StandInShell::FullPathName(const QString& path, QString& fullPath, quint32& errorCode) {
  if (failing.contains(QStringLiteral("FullPath"))) {
    fullPath.clear();
    errorCode = fullPathError;
    return false;
  }
  errorCode = 0;
  fullPath = Slashes(path);
  return true;
}

QString StandInShell::SystemMessage(quint32 errorCode) {
  return QStringLiteral("System error %1.").arg(errorCode);
}

bool StandInShell::ParseDisplayName(const QString& folder, ShellIdList& idList) {
  idList = 0;
  parsed << folder;
  const QString path = Slashes(folder);
  if (failing.contains(QStringLiteral("Parse")) || !folders.contains(path)) return false;
  idList = idLists.Make(path);
  return true;
}

std::unique_ptr<IShellFolder> StandInShell::BindToFolder(ShellIdList idList) {
  const QString path = idLists.PathOf(idList);
  if (failing.contains(QStringLiteral("Bind")) || !folders.contains(path)) return nullptr;
  return std::make_unique<StandInFolder>(*this, path);
}

QString StandInShell::PathFromIdList(ShellIdList idList) { return idLists.PathOf(idList); }

void StandInShell::FreeIdList(ShellIdList idList) { idLists.Free(idList); }
