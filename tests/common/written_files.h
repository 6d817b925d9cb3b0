#pragma once
// Files a test writes byte for byte, reads back, and a folder nothing can be written into.

#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <csignal>

#include "platform/file_write.h"

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under the folder, sub-folders included, with its bytes.
inline QMap<QString, QByteArray> FilesUnder(const QString& folder) {
  QMap<QString, QByteArray> out;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    out.insert(file, ReadBytes(file));
  }
  return out;
}

// Every entry of a folder (hidden ones too), in name order: what a failed write must not leave.
inline QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// While it lives the process writes no file beyond the given size, as on a full disk: a write past
// it fails, and SIGXFSZ, which would end the process, is ignored. Only the soft limit is lowered,
// so the old one comes back on the way out.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(qint64 bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// Makes a folder unwritable while it lives: its permissions, and for the superuser (who ignores
// them) the immutable attribute. Locked() is false when neither holds, and the test skips.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& folder) : folder_(folder) {
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!CanCreate()) return;
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
  }
  ~UnwritableFolder() {
    if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool Locked() const { return !CanCreate(); }
  // What the system says of a file refused there: no permission, or for the superuser an
  // immutable folder.
  QString Reason() const { return SystemReason(immutable_ ? EPERM : EACCES); }

 private:
  bool CanCreate() const {
    QFile probe(folder_ + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.remove();
    return true;
  }
  QString folder_;
  bool immutable_ = false;
};

// Makes a file unwritable while it lives, as UnwritableFolder does a folder: its permissions, and
// for the superuser the immutable attribute. Locked() is false when neither holds.
class UnwritableFile {
 public:
  explicit UnwritableFile(const QString& path) : path_(path) {
    QFile::setPermissions(path_, QFileDevice::ReadOwner);
    if (!CanWrite()) return;
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
  }
  ~UnwritableFile() {
    if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  bool Locked() const { return !CanWrite(); }
  QString Reason() const { return SystemReason(immutable_ ? EPERM : EACCES); }

 private:
  bool CanWrite() const {
    QFile probe(path_);
    return probe.open(QIODevice::Append);
  }
  QString path_;
  bool immutable_ = false;
};
