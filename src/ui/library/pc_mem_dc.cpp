#include "ui/library/pc_mem_dc.h"

#include <QPainter>

namespace {

QPainter::CompositionMode ModeOf(quint32 rop) {
  switch (rop) {
    case SRCPAINT:
      return QPainter::RasterOp_SourceOrDestination;
    case SRCAND:
      return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT:
      return QPainter::RasterOp_SourceXorDestination;
    default:
      return QPainter::CompositionMode_Source;
  }
}

}  // namespace

void pcMemDC::Free() {
  image_ = QImage();
  created_ = false;
  width_ = 0;
  height_ = 0;
}

void pcMemDC::Create(int width, int height) {
  Free();
  // A picture with one side 0 exists but holds no pixels: the other side can still grow.
  if (width > 0 && height > 0) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (image_.isNull()) return;  // out of memory: no picture
    image_.fill(Qt::black);
  }
  created_ = true;
  width_ = width;
  height_ = height;
}

void pcMemDC::setWidth(int lW) {
  if (lW > width_) Create(lW, height_);
}

void pcMemDC::setHeight(int lH) {
  if (lH > height_) Create(width_, lH);
}

void pcMemDC::CreateFromHBitmap(const QImage& hBmp) {
  setWidth(hBmp.width());
  setHeight(hBmp.height());
  if (image_.isNull() || hBmp.isNull()) return;
  QPainter painter(&image_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, hBmp);
}

void pcMemDC::CreateFromPicture(const QImage& sPic) { CreateFromHBitmap(sPic); }

void pcMemDC::PaintPicture(QPaintDevice* hDCTo, int lLeft, int lTop, int lWidth, int lHeight,
                           int lSrcLeft, int lSrcTop, quint32 dwRop) const {
  if (!hDCTo || image_.isNull()) return;
  if (lWidth < 0) lWidth = width_;
  if (lHeight < 0) lHeight = height_;
  QPainter painter(hDCTo);
  painter.setCompositionMode(ModeOf(dwRop));
  painter.drawImage(QPoint(lLeft, lTop), image_, QRect(lSrcLeft, lSrcTop, lWidth, lHeight));
}

QImage pcMemDC::Picture(int lLeft, int lTop, int lWidth, int lHeight) const {
  if (lWidth < 0) lWidth = width_;
  if (lHeight < 0) lHeight = height_;
  if (lWidth <= 0 || lHeight <= 0) return QImage();
  QImage out(lWidth, lHeight, QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(Qt::black);
  if (!image_.isNull()) {
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(-lLeft, -lTop), image_);
  }
  return out;
}
