#pragma once
// Files a test writes byte for byte, reads back, and a folder nothing can be written into.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
  }
  bool Locked() const { return !CanCreate(); }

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
