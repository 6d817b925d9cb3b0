#include "library/model_previews.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

#include "library/crc.h"
#include "library/model_library.h"
#include "library/preview_links.h"
#include "model/line_files.h"
#include "platform/platform.h"
#include "shell/files.h"

QString ModelCrcText(clsCRC& crc, const QString& ffnModel) {
  try {
    // The model is read under its on-disk spelling: a path typed in another letter case or with
    // other separators names the same file.
    QString onDisk = ffnModel, name;
    if (!FileExists(onDisk, name)) onDisk = ffnModel;
    const std::optional<qint32> value = crc.CalculateFile(onDisk);
    return value ? CrcHex(*value) : QStringLiteral("0");
  } catch (const std::exception&) {
    return QString();
  }
}

QString PreviewCacheName(const QString& ffnModel, const QString& crcText) {
  return ffnModel + QStringLiteral("_") + crcText + QStringLiteral(".bmp");
}

void RemoveStaleCaches(const QString& ffnModel, const QString& cache) {
  // The first cache-like file finds the model's folder as spelled on disk.
  QString first = ffnModel + QStringLiteral("_*.bmp"), found;
  if (!FileExists(first, found)) return;
  const QString folder = first.left(first.lastIndexOf(QLatin1Char('/')) + 1);
  // The model's own name as spelled on disk.
  QString model = ffnModel, modelName;
  if (!FileExists(model, modelName)) modelName = FileNameFromPath(ffnModel);
  // The checksum has no "_", so the owner's name is everything before the last one.
  static const QRegularExpression cacheName(
      QRegularExpression::anchoredPattern(QStringLiteral("(.*)_[0-9A-F]*\\.bmp")),
      QRegularExpression::CaseInsensitiveOption);
  const QString current = FileNameFromPath(cache);
  const QStringList names =
      QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  const QSet<QString> present(names.cbegin(), names.cend());
  for (const QString& name : names) {
    const QRegularExpressionMatch match = cacheName.match(name);
    if (!match.hasMatch()) continue;
    const QString owner = match.captured(1);
    if (owner.compare(modelName, Qt::CaseInsensitive) != 0) continue;
    // On a file system that tells letter cases apart, a model named in another case is a model
    // of its own, and these are its caches.
    if (owner != modelName && present.contains(owner)) continue;
    if (name.compare(current, Qt::CaseInsensitive) == 0) continue;
    Platform().files->Remove(folder + name);
  }
}

QString PreviewCacheBitmap(clsCRC& crc, const QString& ffnSW, const QString& programFolder) {
  if (ffnSW.isEmpty()) return QString();
  try {
    const QString crcText = ModelCrcText(crc, ffnSW);
    QString cache = PreviewCacheName(ffnSW, crcText);
    QString onDisk = cache, name;
    const bool make = !FileExists(onDisk, name);
    if (!make) cache = onDisk;
    bool show = !make;
    RemoveStaleCaches(ffnSW, cache);
    if (make) {
      ISavedBmpLink* link = PreviewLinks().SWLink ? PreviewLinks().SWLink() : nullptr;
      show = link && link->SavedBMP(ffnSW, programFolder, cache, crcText);
    }
    return show ? cache : QString();
  } catch (const std::exception&) {
    return QString();
  }
}

std::optional<QByteArray> McadPreviewPicture(const QString& path, qint32 width, qint32 height) {
  const std::array<bool, 3>& chosen = Library().McadSelected;
  std::optional<QByteArray> picture;
  if (chosen[0]) {
    try {
      IThumbnailAILink* link = PreviewLinks().AILink ? PreviewLinks().AILink() : nullptr;
      if (link) picture = link->GetThumbnailAI(path);
    } catch (const std::exception&) {
      picture.reset();
    }
    if (!picture) {
      try {
        if (auto component = Platform().previews->NewFilePicture())
          picture = component->Picture(path);
      } catch (const std::exception&) {
        picture.reset();
      }
    }
  } else if (chosen[1] || chosen[2]) {
    try {
      if (auto component = Platform().previews->NewSizedPreview())
        component->Preview(path, QStringLiteral("Preview"), width, height, picture);
    } catch (const std::exception&) {
      picture.reset();
    }
  }
  return picture;
}

QString FileTitle(const QString& path) {
  if (path.isEmpty()) return QString();
  const QString name = FileNameFromPath(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    throw std::invalid_argument(
        QStringLiteral("Недопустимый аргумент: в имени файла %1 нет расширения")
            .arg(name)
            .toStdString());
  return name.left(dot);
}
