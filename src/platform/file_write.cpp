#include "platform/file_write.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace {

FileWriteResult Failed(QSaveFile& file, const QString& reason) {
  FileWriteResult result{false, reason};
  // Cancelled, the commit removes the temporary file and leaves the old one as it was.
  file.cancelWriting();
  file.commit();
  return result;
}

// Why the system took only the first `written` bytes. Qt reports a write that the system cut short
// (a file-size limit, a disk that filled up part way) without the system's reason, which the next
// write of the rest tells.
QString WhyCutShort(QSaveFile& file, const QByteArray& bytes, qint64 written) {
  if (written < 0 || file.handle() < 0) return file.errorString();
  const char* rest = bytes.constData() + written;
  const size_t size = static_cast<size_t>(bytes.size() - written);
  errno = 0;
  if (::write(file.handle(), rest, size) < 0 && errno != 0) return SystemReason(errno);
  return file.errorString();
}

// Opens the temporary file beside the target and writes the bytes into it, every write checked.
// Unbuffered: each write reaches the system at once, so that a failure shows where it happens and
// the system can be asked why.
FileWriteResult WriteWhole(QSaveFile& file, const QByteArray& bytes) {
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
  const qint64 written = file.write(bytes);
  if (written != bytes.size()) return Failed(file, WhyCutShort(file, bytes, written));
  if (!file.flush() || file.error() != QFileDevice::NoError)
    return Failed(file, file.errorString());
  return {true, QString()};
}

// A rename that replaces nothing by a copy when the system refuses (QFile::rename would).
bool Rename(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

QString SystemReason(int error) {
  // Qt's own text where it has one (translated with Qt's catalogue), else the system's.
  return qt_error_string(error);
}

QString WhyFileCannotBeReplaced(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return {};
  if (!info.isFile()) return QStringLiteral("это не файл");
  // As on Windows, a file that cannot be deleted cannot be replaced either, whoever runs the
  // program.
  if (!(info.permissions() & QFileDevice::WriteOwner))
    return QStringLiteral("файл защищен от записи");
  if (!Platform().files->MayRemove(path)) return QStringLiteral("файл открыт другой программой");
  return {};
}

FileWriteResult ReplaceFileContent(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  const FileWriteResult written = WriteWhole(file, bytes);
  if (!written) return written;
  if (!file.commit()) return {false, file.errorString()};
  return {true, QString()};
}

struct FileGroupReplacement::Staged {
  explicit Staged(const QString& target) : path(target), file(target) {}
  QString path;
  QSaveFile file;
  QString aside;  // the old file while the new one takes its place
};

FileGroupReplacement::FileGroupReplacement() = default;

FileGroupReplacement::~FileGroupReplacement() { Discard(); }

FileWriteResult FileGroupReplacement::Fail(const QString& path, const QString& reason) {
  failedPath_ = path;
  Discard();
  return {false, reason};
}

FileWriteResult FileGroupReplacement::Stage(const QString& path, const QByteArray& bytes) {
  auto staged = std::make_unique<Staged>(path);
  const FileWriteResult written = WriteWhole(staged->file, bytes);
  if (!written) return Fail(path, written.reason);
  staged_.push_back(std::move(staged));
  return written;
}

FileWriteResult FileGroupReplacement::Commit() {
  for (const auto& s : staged_) {
    const QString why = WhyFileCannotBeReplaced(s->path);
    if (!why.isEmpty()) return Fail(s->path, why);
  }
  // Each old file is kept under another name until every new one is in place: the ones put in
  // place before a failure are taken back.
  std::size_t done = 0;
  QString reason;
  for (; done < staged_.size(); ++done) {
    Staged& s = *staged_[done];
    if (QFileInfo::exists(s.path)) {
      for (int n = 1; s.aside.isEmpty() || QFileInfo::exists(s.aside); ++n)
        s.aside = QStringLiteral("%1.old%2~").arg(s.path).arg(n);
      if (!Rename(s.path, s.aside)) {
        reason = SystemReason(errno);
        s.aside.clear();
        break;
      }
    }
    if (!s.file.commit()) {
      reason = s.file.errorString();
      if (!s.aside.isEmpty() && Rename(s.aside, s.path)) s.aside.clear();
      break;
    }
  }
  if (done < staged_.size()) {
    const QString failed = staged_[done]->path;
    while (done-- > 0) {
      Staged& s = *staged_[done];
      QFile::remove(s.path);
      if (!s.aside.isEmpty() && Rename(s.aside, s.path)) s.aside.clear();
    }
    return Fail(failed, reason);
  }
  for (const auto& s : staged_)
    if (!s->aside.isEmpty()) QFile::remove(s->aside);
  staged_.clear();
  return {true, QString()};
}

void FileGroupReplacement::Discard() {
  for (const auto& s : staged_) {
    if (!s->file.isOpen()) continue;  // put in place, or its temporary file already gone
    // Cancelled, the commit removes the temporary file.
    s->file.cancelWriting();
    s->file.commit();
  }
  staged_.clear();
}
