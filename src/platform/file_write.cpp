#include "platform/file_write.h"

#include <QSaveFile>

namespace {

FileWriteResult Failed(QSaveFile& file) {
  FileWriteResult result{false, file.errorString()};
  // Cancelled, the commit removes the temporary file and leaves the old one as it was.
  file.cancelWriting();
  file.commit();
  return result;
}

}  // namespace

FileWriteResult ReplaceFileContent(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
  if (file.write(bytes) != bytes.size()) return Failed(file);
  // Small contents sit in Qt's buffer until here: this is where a full disk shows.
  if (!file.flush() || file.error() != QFileDevice::NoError) return Failed(file);
  if (!file.commit()) return {false, file.errorString()};
  return {true, QString()};
}
