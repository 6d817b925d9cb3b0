#include "platform/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

namespace {

FileWriteResult Failed(QSaveFile& file) {
  FileWriteResult result{false, file.errorString()};
  // Cancelled, the commit removes the temporary file and leaves the old one as it was.
  file.cancelWriting();
  file.commit();
  return result;
}

FileWriteResult ReplaceOnDisk(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
  if (file.write(bytes) != bytes.size()) return Failed(file);
  // Small contents sit in Qt's buffer until here: this is where a full disk shows.
  if (!file.flush() || file.error() != QFileDevice::NoError) return Failed(file);
  if (!file.commit()) return {false, file.errorString()};
  return {true, QString()};
}

// The temporary file beside the target, made anew (never an existing file taken over) with the
// permissions a new file gets; removed again unless it took the target's place.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const QString& target) {
    for (int attempt = 0; attempt < 16; ++attempt) {
      file_.setFileName(target + QStringLiteral(".") +
                        QString::number(QRandomGenerator::global()->generate(), 36) +
                        QStringLiteral(".tmp"));
      if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        made_ = true;
        return;
      }
      if (!QFileInfo::exists(file_.fileName())) return;  // not a clash of names: the folder
    }
  }
  ~TemporaryBeside() {
    if (!made_) return;
    file_.close();
    QFile::remove(file_.fileName());
  }
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;
  bool made() const { return made_; }
  QFile& file() { return file_; }
  // It is the target now: nothing to remove.
  void Renamed() { made_ = false; }

 private:
  QFile file_;
  bool made_ = false;
};

FileWriteResult ReplaceInCache(const QString& path, const QByteArray& bytes) {
  const QFileInfo given(path);
  const QString target = given.isSymLink() ? given.symLinkTarget() : path;
  const QFileInfo existing(target);
  if (existing.exists() && !existing.isWritable())
    return {false, QStringLiteral("Existing file %1 is not writable").arg(target)};
  TemporaryBeside temporary(target);
  QFile& file = temporary.file();
  if (!temporary.made()) return {false, file.errorString()};
  // Checked after the flush as well: the last bytes sit in Qt's buffer until then.
  if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
    return {false, file.errorString()};
  if (existing.exists() && !file.setPermissions(existing.permissions()))
    return {false, file.errorString()};
  file.close();
  if (file.error() != QFileDevice::NoError) return {false, file.errorString()};
  // One rename puts the whole new file in the old one's place.
  std::error_code error;
  std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                          std::filesystem::path(target.toStdU16String()), error);
  if (error) return {false, QString::fromStdString(error.message())};
  temporary.Renamed();
  return {true, QString()};
}

}  // namespace

FileWriteResult ReplaceFileContent(const QString& path, const QByteArray& bytes,
                                   FileDurability durability) {
  return durability == FileDurability::OnDisk ? ReplaceOnDisk(path, bytes)
                                              : ReplaceInCache(path, bytes);
}
