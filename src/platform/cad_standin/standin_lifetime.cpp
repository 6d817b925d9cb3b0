#include "platform/cad_standin/standin_lifetime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

#include "platform/platform.h"

namespace {

struct Holder {
  QVector<std::shared_ptr<IHeldServer>> servers;
  bool connected = false;
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

}  // namespace

void StandInLifetime::Hold(std::shared_ptr<IHeldServer> server) {
  if (!server) return;
  Holder& h = TheHolder();
  if (std::find(h.servers.cbegin(), h.servers.cend(), server) != h.servers.cend()) return;
  Platform().links.openDocuments.push_back(server);
  h.servers.push_back(std::move(server));
  if (!h.connected && QCoreApplication::instance()) {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { StandInLifetime::End(); });
    h.connected = true;
  }
}

void StandInLifetime::End() {
  const QVector<std::shared_ptr<IHeldServer>> servers = std::exchange(TheHolder().servers, {});
  struct Write {
    QString program;
    EndWrite write;
  };
  QVector<Write> writes;
  for (const auto& server : servers) {
    try {
      for (EndWrite& w : server->UnsavedAtProgramEnd())
        writes.push_back({server->ProgramName(), std::move(w)});
    } catch (const std::exception&) {
      // The program is ending: what cannot be told is lost, the others still write.
    }
  }
  const EndProgress progress = Platform().links.endProgress;
  const int total = int(writes.size());
  for (int i = 0; i < total; ++i) {
    if (progress) progress(i, total, writes[i].program, writes[i].write.title);
    try {
      if (writes[i].write.write) writes[i].write.write();
    } catch (const std::exception&) {
      // What cannot be written is lost; the next document is still written.
    }
  }
  if (progress && total > 0) progress(total, total, QString(), QString());
  for (const auto& server : servers) {
    try {
      server->AtProgramEnd();
    } catch (const std::exception&) {
      // The program is ending: a server that cannot let go does not keep the others.
    }
  }
}

QVector<std::shared_ptr<IHeldServer>> StandInLifetime::Held() { return TheHolder().servers; }

QString UnsavedDocumentsFolder(const QString& dataFolder, const QString& system) {
  QString data = dataFolder;
  if (data.isEmpty()) data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(data).filePath(system + "/unsaved");
}

QString FreeFilePathForTitle(const QString& folder, const QString& title,
                             const QString& extension) {
  QString base = title.trimmed();
  for (QChar& c : base)
    if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = '_';
  if (base.isEmpty()) base = QStringLiteral("_");
  if (!extension.isEmpty() && base.endsWith(extension, Qt::CaseInsensitive))
    base.chop(extension.size());
  const QDir dir(folder);
  QString path = dir.filePath(base + extension);
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extension));
  return path;
}
