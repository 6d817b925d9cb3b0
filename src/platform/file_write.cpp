#include "platform/file_write.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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
// write of the rest tells; and a write that got nothing at all (-1: a disk full from the first
// byte) with the system's text in English, so that one is asked again from its start.
QString WhyCutShort(QSaveFile& file, const QByteArray& bytes, qint64 written) {
  if (file.handle() < 0) return file.errorString();
  if (written < 0) written = 0;
  const char* rest = bytes.constData() + written;
  const size_t size = static_cast<size_t>(bytes.size() - written);
  errno = 0;
  if (::write(file.handle(), rest, size) < 0 && errno != 0) return SystemReason(errno);
  return file.errorString();
}

// Why the temporary file beside the target could not be opened, in the system's words where the
// system refused: Qt says a target it may not write is "not writable" in a text of its own, and
// gives the system's reason for a folder that takes no file untranslated. Asks the system the same
// two things again: may the target be written, and may a file be made beside it.
QString WhyNotOpened(const QSaveFile& file) {
  const QByteArray target = QFile::encodeName(file.fileName());
  errno = 0;
  if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0 && errno)
    return SystemReason(errno);
  QByteArray probe = QFile::encodeName(QFileInfo(file.fileName()).path()) + "/.tavrix_XXXXXX";
  errno = 0;
  const int made = ::mkstemp(probe.data());
  if (made < 0 && errno) return SystemReason(errno);
  if (made >= 0) {
    ::close(made);
    ::unlink(probe.constData());
  }
  return file.errorString();
}

// Opens the temporary file beside the target and writes the bytes into it, every write checked.
// Unbuffered: each write reaches the system at once, so that a failure shows where it happens and
// the system can be asked why.
FileWriteResult WriteWhole(QSaveFile& file, const QByteArray& bytes) {
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, WhyNotOpened(file)};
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

// The system's reasons for a refused file operation, in Russian; with the text Qt gives four of
// them in (and translates where its catalogue is installed).
struct SystemReasonText {
  int number;
  const char* russian;
  const char* qt;
};
constexpr SystemReasonText kSystemReasons[] = {
    {EPERM, "Операция не позволена", nullptr},
    {ENOENT, "Нет такого файла или каталога", "No such file or directory"},
    {EIO, "Ошибка ввода-вывода", nullptr},
    {EACCES, "Отказано в доступе", "Permission denied"},
    {EBUSY, "Устройство или ресурс занято", nullptr},
    {EEXIST, "Файл уже существует", nullptr},
    {EXDEV, "Недопустимая ссылка между устройствами", nullptr},
    {ENOTDIR, "Это не каталог", nullptr},
    {EISDIR, "Это каталог", nullptr},
    {EINVAL, "Недопустимый аргумент", nullptr},
    {ENFILE, "Слишком много открытых файлов в системе", nullptr},
    {EMFILE, "Слишком много открытых файлов", "Too many open files"},
    {ETXTBSY, "Текстовый файл занят", nullptr},
    {EFBIG, "Файл слишком велик", nullptr},
    {ENOSPC, "На устройстве не осталось свободного места", "No space left on device"},
    {EROFS, "Файловая система доступна только для чтения", nullptr},
    {ENAMETOOLONG, "Слишком длинное имя файла", nullptr},
    {ELOOP, "Слишком много уровней символьных ссылок", nullptr},
    {EDQUOT, "Превышена дисковая квота", nullptr},
    {ENOMEM, "Недостаточно памяти", nullptr},
};

}  // namespace

QString SystemReason(int error) {
  // Qt's own text where its catalogue translates it, else the program's, else the system's (whose
  // catalogue speaks the user's language only where the machine has it installed).
  const QString qt = qt_error_string(error);
  for (const SystemReasonText& r : kSystemReasons) {
    if (r.number != error) continue;
    if (r.qt && qt != QLatin1String(r.qt)) return qt;
    return QString::fromUtf8(r.russian);
  }
  return qt;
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
