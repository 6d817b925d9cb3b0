#include "platform/file_set_aside.h"

#include <QFile>
#include <QFileInfo>

#include "platform/held_files.h"
#include "platform/platform.h"

FileSetAside::~FileSetAside() { PutBack(); }

bool FileSetAside::MoveAside(const QString& path) {
  PutBack();
  const QFileInfo info(path);
  if (!info.exists()) return true;
  if (IsWriteProtected(path)) return false;
  QString aside;
  for (int n = 1;; ++n) {
    aside = QStringLiteral("%1.aside%2~").arg(path).arg(n);
    if (!QFileInfo::exists(aside)) break;
  }
  if (!QFile::copy(path, aside)) return false;
  if (!Platform().files->Remove(path) || QFileInfo::exists(path)) {
    QFile::remove(aside);
    return false;
  }
  path_ = path;
  aside_ = aside;
  return true;
}

void FileSetAside::Discard() {
  if (!aside_.isEmpty()) QFile::remove(aside_);
  path_.clear();
  aside_.clear();
}

void FileSetAside::PutBack() {
  if (aside_.isEmpty()) return;
  QFile::remove(path_);
  QFile::rename(aside_, path_);
  path_.clear();
  aside_.clear();
}
