#include "ui/library/thumbnail_generator.h"

#include "platform/platform.h"
#include "shell/app_state.h"

ThumbnailError::ThumbnailError(ThumbnailErrorRecord record)
    : std::runtime_error(record.Description.toStdString()), record_(std::move(record)) {}

namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

qsizetype LastSeparator(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (IsSeparator(path.at(i))) return i;
  return -1;
}

// The text before the last separator; a bare drive ("C:") or the root ("") keeps its
// separator, so that a file at the top is looked up there. "" without a separator.
QString FolderPart(const QString& path) {
  const qsizetype cut = LastSeparator(path);
  if (cut < 0) return QString();
  QString folder = path.left(cut);
  if (folder.isEmpty() || folder.endsWith(QLatin1Char(':'))) folder += path.at(cut);
  return folder;
}

// The text after the last separator; "" without a separator.
QString FilePart(const QString& path) {
  const qsizetype cut = LastSeparator(path);
  return cut < 0 ? QString() : path.mid(cut + 1);
}

ThumbnailErrorRecord Record(qint32 number, const QString& className, const QString& description) {
  return {number, App().AppExeName + className, description};
}

const QString kClass = QStringLiteral(".cThumbnailGenerator");

// Frees an id list when it goes out of scope, whichever way the call ends.
class IdListHolder {
 public:
  explicit IdListHolder(IShellNamespace& shell, ShellIdList id = 0) : shell_(shell), id_(id) {}
  ~IdListHolder() { Free(); }
  IdListHolder(const IdListHolder&) = delete;
  IdListHolder& operator=(const IdListHolder&) = delete;
  ShellIdList get() const { return id_; }
  void reset(ShellIdList id) {
    Free();
    id_ = id;
  }
  void Free() {
    if (id_ != 0) shell_.FreeIdList(id_);
    id_ = 0;
  }

 private:
  IShellNamespace& shell_;
  ShellIdList id_;
};

}  // namespace

QString cThumbnailGenerator::PathFromPidl(ShellIdList pidl) const {
  return Platform().shellFolders->PathFromIdList(pidl);
}

std::unique_ptr<pcMemDC> cThumbnailGenerator::GetThumbnail() {
  lastError_ = {};
  const QString folder = FolderPart(filename_);
  if (folder.isEmpty()) return nullptr;
  IShellNamespace& shell = *Platform().shellFolders;

  QString fullPath;
  quint32 code = 0;
  if (!shell.FullPathName(folder, fullPath, code))
    throw ThumbnailError(
        Record(45001, QStringLiteral(".cThumbnailImage"), shell.SystemMessage(code)));

  ShellIdList parsed = 0;
  if (!shell.ParseDisplayName(folder, parsed))
    throw ThumbnailError(
        Record(45002, kClass, QStringLiteral("Unable to locate the folder '%1'").arg(folder)));
  IdListHolder folderId(shell, parsed);

  const std::unique_ptr<IShellFolder> shellFolder = shell.BindToFolder(folderId.get());
  if (!shellFolder)
    throw ThumbnailError(
        Record(45003, kClass, QStringLiteral("Unable to bind to the folder '%1'").arg(folder)));

  const std::unique_ptr<IShellItemEnumerator> items =
      shellFolder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  if (!items)
    throw ThumbnailError(
        Record(45004, kClass,
               QStringLiteral("Unable to read the contents of the folder '%1'").arg(folder)));

  // The file is matched in its exact letter case, as the shell's own listing spells it.
  const QString wanted = FilePart(filename_);
  IdListHolder item(shell);
  for (;;) {
    item.reset(items->Next());
    if (item.get() == 0) return nullptr;
    if (FilePart(PathFromPidl(item.get())) == wanted) break;
  }

  const std::unique_ptr<IExtractImage> extractor = shellFolder->GetExtractImage(item.get());
  if (!extractor) {
    lastError_ = Record(45005, kClass,
                        QStringLiteral("The object %1 does not support thumbnails").arg(filename_));
    return nullptr;
  }
  QString location;
  quint32 flags = options_;
  if (!extractor->GetLocation(location, width_, height_, 32, flags)) {
    lastError_ = Record(45006, kClass, QStringLiteral("ExtractImage on %1 failed.").arg(filename_));
    return nullptr;
  }
  QByteArray bitmap;
  if (!extractor->Extract(bitmap)) {
    lastError_ = Record(45007, kClass, QStringLiteral("ExtractImage on %1 failed.").arg(filename_));
    return nullptr;
  }
  item.Free();
  const QImage picture = QImage::fromData(bitmap);
  if (picture.isNull()) {
    lastError_ = Record(45008, kClass, QStringLiteral("No Thumbnail was provided."));
    return nullptr;
  }
  auto dc = std::make_unique<pcMemDC>();
  dc->CreateFromHBitmap(picture);
  return dc;
}
