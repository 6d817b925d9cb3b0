#include "ui/library/model_preview.h"

#include <QLabel>
#include <QPixmap>

#include "library/model_previews.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "ui/library/thumbnail_generator.h"

namespace {

void SetPicture(QLabel* image, const QImage& picture) {
  image->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

bool HoldsPicture(const QLabel* image) { return !image->pixmap().isNull(); }

}  // namespace

void ViewPictureBySW(QLabel* oImg, const QString& ffnSW, clsCRC& crc) {
  SetPicture(oImg, QImage());
  oImg->setToolTip(QString());
  if (ffnSW.isEmpty()) return;
  QString bitmap = PreviewCacheBitmap(crc, ffnSW, App().AppPath);
  if (bitmap.isEmpty()) return;
  bitmap.replace(QLatin1Char('\\'), QLatin1Char('/'));
  SetPicture(oImg, QImage(bitmap));  // a bitmap that cannot be loaded leaves the control empty
  oImg->setToolTip(HoldsPicture(oImg) ? ffnSW : QString());
}

void ShowModelPreview(QLabel* image, const QString& path) {
  image->setToolTip(QString());
  QString onDisk = path, name;
  if (path.isEmpty() || !FileExists(onDisk, name)) {
    SetPicture(image, QImage());
    return;
  }
  const qint32 width = image->width();
  const qint32 height = image->height();
  QImage picture;
  if (const std::optional<QByteArray> bytes = McadPreviewPicture(onDisk, width, height))
    picture = QImage::fromData(*bytes);
  if (picture.isNull()) picture = GetThumbnail(onDisk, width, height);
  image->update();
  SetPicture(image, picture);
  if (HoldsPicture(image)) image->setToolTip(onDisk);
}

QImage GetThumbnail(const QString& path, qint32 width, qint32 height) {
  const QString lower = path.toLower();
  if (lower.endsWith(QStringLiteral(".stp")) || lower.endsWith(QStringLiteral(".step")))
    return QImage();
  try {
    cThumbnailGenerator generator;
    generator.setOptions(IEIFLAG_ASPECT | IEIFLAG_SCREEN);  // 36
    generator.setDesiredWidth(width);
    generator.setDesiredHeight(height);
    generator.setFilename(path);
    const std::unique_ptr<pcMemDC> dc = generator.GetThumbnail();
    return dc ? dc->Picture(0, 0, -1, -1) : QImage();
  } catch (const std::exception& error) {
    ReportError(QStringLiteral("GetThumbnail"), error);
    return QImage();
  }
}
