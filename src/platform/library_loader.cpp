#include "platform/library_loader.h"

#include <QFile>

#include "platform/dbx.h"

void StandinLibraryLoader::Offer(const QString& stamp, std::shared_ptr<IDbx> dbx) {
  offered_.insert(stamp, std::move(dbx));
}

void StandinLibraryLoader::Withdraw(const QString& stamp) { offered_.remove(stamp); }

bool StandinLibraryLoader::WriteLibraryFile(const QString& path, const QString& stamp) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray line = QByteArray(kStandinLibraryMagic) + ' ' + stamp.toUtf8() + '\n';
  return f.write(line) == line.size();
}

qint32 StandinLibraryLoader::LoadLibrary(const QString& path) {
  loads.push_back(path);
  if (failNextLoad) {
    const qint32 code = *failNextLoad;
    failNextLoad.reset();
    return code;
  }
  QFile f(path);
  if (!f.exists()) return kFileNotFound;
  if (!f.open(QIODevice::ReadOnly)) return kBadFormat;
  const QByteArray first = f.readLine(4096).trimmed();
  const QByteArray magic = QByteArray(kStandinLibraryMagic) + ' ';
  if (!first.startsWith(magic)) return kBadFormat;
  const QString stamp = QString::fromUtf8(first.mid(magic.size())).trimmed();
  const auto offered = offered_.constFind(stamp);
  if (offered == offered_.constEnd()) return kBadFormat;
  const qint32 handle = nextHandle_;
  nextHandle_ += 0x10000;
  loaded_.insert(handle, *offered);
  return handle;
}

bool StandinLibraryLoader::FreeLibrary(qint32 handle) {
  frees.push_back(handle);
  return loaded_.remove(handle) > 0;
}

IDbx* StandinLibraryLoader::DbxEntryPoints(qint32 handle) {
  const auto it = loaded_.constFind(handle);
  return it == loaded_.constEnd() ? nullptr : it->get();
}
