#include "library/preview_links.h"

#include <QFile>

#include "model/line_files.h"
#include "platform/bitmap_bytes.h"
#include "shell/files.h"

void PreviewLinkSlots::reset() {
  SWLink = nullptr;
  AILink = nullptr;
}

PreviewLinkSlots& PreviewLinks() {
  static PreviewLinkSlots current;
  return current;
}

namespace {

constexpr int kBitmapSide = 500;

QString Slashes(QString path) {
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

bool WriteBitmap(const QString& path, quint32 color) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = WindowsBitmap(kBitmapSide, kBitmapSide, color);
  return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

bool StandInSavedBmpLink::SavedBMP(const QString& ffn, const QString& fdnBMP, QString& ffnBMP,
                                   const QString& sCheckSum) {
  ffnBMP.clear();
  if (!reachable || !FileExists(ffn)) return false;
  const QString suffix = QStringLiteral("_") + sCheckSum + QStringLiteral(".bmp");
  QString saved;
  if (!refuseBeside && WriteBitmap(Slashes(ffn) + suffix, color)) {
    saved = Slashes(ffn) + suffix;
  } else if (!fdnBMP.isEmpty()) {
    const QString fallback = Slashes(fdnBMP) + QLatin1Char('/') + FileNameFromPath(ffn) + suffix;
    if (WriteBitmap(fallback, color)) saved = fallback;
  }
  if (saved.isEmpty()) return false;
  ++renders[ffn];
  ffnBMP = saved;
  return true;
}

std::optional<QByteArray> StandInThumbnailAILink::GetThumbnailAI(const QString& ffn) {
  asked << ffn;
  const auto it = thumbnails.constFind(ffn);
  if (it == thumbnails.constEnd()) return std::nullopt;
  return *it;
}
