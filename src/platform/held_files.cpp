#include "platform/held_files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, int>& Holds() {
  static QHash<QString, int> holds;
  return holds;
}

}  // namespace

QString HeldFileKey(const QString& path) {
  if (path.isEmpty()) return QString();
  QString p = path;
  p.replace('\\', '/');
  return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
}

void HoldFile(const QString& path) {
  const QString key = HeldFileKey(path);
  if (!key.isEmpty()) ++Holds()[key];
}

void ReleaseFile(const QString& path) {
  const QString key = HeldFileKey(path);
  auto it = Holds().find(key);
  if (it == Holds().end()) return;
  if (--*it <= 0) Holds().erase(it);
}

bool IsFileHeld(const QString& path) { return Holds().contains(HeldFileKey(path)); }

bool IsWriteProtected(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}
