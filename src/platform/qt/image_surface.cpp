#include "platform/qt/image_surface.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// 96 dots an inch: 1440 / 15.
constexpr int kDotsPerMeter = 3780;

// Texts are measured at the pictures' resolution, whatever size (or none) the picture has.
QPaintDevice* MetricsDevice() {
  static QImage device = [] {
    QImage d(1, 1, QImage::Format_RGB32);
    d.setDotsPerMeterX(kDotsPerMeter);
    d.setDotsPerMeterY(kDotsPerMeter);
    return d;
  }();
  return &device;
}

double Px(double twips) { return twips / kTwipsPerPixel; }

QFont ToQFont(const SurfaceFont& f) {
  QFont q(f.name);
  q.setPointSizeF(f.size > 0 ? f.size : 8);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  return q;
}

// The pixel box a box primitive covers, both corners included.
QRect PixelBox(double x1, double y1, double x2, double y2) {
  const int l = static_cast<int>(std::lround(Px(std::min(x1, x2))));
  const int r = static_cast<int>(std::lround(Px(std::max(x1, x2))));
  const int t = static_cast<int>(std::lround(Px(std::min(y1, y2))));
  const int b = static_cast<int>(std::lround(Px(std::max(y1, y2))));
  return QRect(QPoint(l, t), QPoint(r, b));
}

}  // namespace

QColor ColorFromValue32(int value) {
  if (value < 0) {
    // System colours: the few the program names, others as window text.
    switch (value & 0xFF) {
      case 5:  // window background
        return QColor(255, 255, 255);
      case 15:  // button face
        return QColor(240, 240, 240);
      default:  // window text and the rest
        return QColor(0, 0, 0);
    }
  }
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ImageSurface::ImageSurface(int index, int widthPx, int heightPx, int framePx)
    : index_(index), framePx_(framePx) {
  qfont_ = ToQFont(font_);
  Resize(widthPx, heightPx);
}

ImageSurface::~ImageSurface() { End(); }

void ImageSurface::Resize(int widthPx, int heightPx) {
  widthPx = std::max(0, widthPx);
  heightPx = std::max(0, heightPx);
  if (!image_.isNull() && image_.width() == widthPx && image_.height() == heightPx) return;
  End();
  QImage next(widthPx, heightPx, QImage::Format_RGB32);
  next.setDotsPerMeterX(kDotsPerMeter);
  next.setDotsPerMeterY(kDotsPerMeter);
  next.fill(ColorFromValue32(backColor_));
  if (!image_.isNull() && !next.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
}

const QImage& ImageSurface::Image() {
  End();
  return image_;
}

bool ImageSurface::Begin() {
  if (painter_) return true;
  if (image_.isNull()) return false;
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setBrush(Qt::NoBrush);
  painter_->setFont(qfont_);
  penSet_ = false;
  return true;
}

void ImageSurface::End() {
  if (painter_) painter_->end();
  painter_.reset();
}

void ImageSurface::UsePen(int color) {
  if (penSet_ && penColor_ == color) return;
  QPen pen(ColorFromValue32(color));
  pen.setWidth(0);  // one pixel whatever the transform
  painter_->setPen(pen);
  penColor_ = color;
  penSet_ = true;
}

void ImageSurface::Clear() {
  End();
  if (!image_.isNull()) image_.fill(ColorFromValue32(backColor_));
  currentX_ = currentY_ = 0;
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, int color, LineKind kind) {
  if (!Begin()) return;
  if (kind == LineKind::FilledBox) {
    painter_->fillRect(PixelBox(x1, y1, x2, y2), ColorFromValue32(color));
    return;
  }
  UsePen(color);
  if (kind == LineKind::Box) {
    const QRect b = PixelBox(x1, y1, x2, y2);
    painter_->drawRect(b.left(), b.top(), b.width() - 1, b.height() - 1);
    return;
  }
  painter_->drawLine(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2)));
}

void ImageSurface::Circle(double x, double y, double r, int color) {
  if (!Begin()) return;
  UsePen(color);
  const double rp = Px(std::abs(r));
  if (rp < 0.5)
    painter_->drawPoint(QPointF(Px(x), Px(y)));
  else
    painter_->drawEllipse(QPointF(Px(x), Px(y)), rp, rp);
}

void ImageSurface::Circle(double x, double y, double r, int color, double start, double end) {
  // The sweep runs counter-clockwise from the start angle. Equal angles, and a start of 2Pi
  // with an end of 0 (both as rounded to 6 decimals), are a whole turn.
  double sweep = std::fmod(std::abs(end) - std::abs(start), 2 * kPi);
  if (sweep <= 1e-9) sweep += 2 * kPi;
  if (sweep < 1e-5) sweep = 2 * kPi;
  if (!Begin()) return;
  UsePen(color);
  const double rp = Px(std::abs(r));
  const QRectF box(Px(x) - rp, Px(y) - rp, 2 * rp, 2 * rp);
  const auto sixteenths = [](double a) {
    return static_cast<int>(std::lround(a * 180 / kPi * 16));
  };
  painter_->drawArc(box, sixteenths(std::abs(start)), sixteenths(sweep));
}

void ImageSurface::Print(const QString& text) {
  if (Begin()) {
    const QFontMetricsF m(qfont_, MetricsDevice());
    painter_->setPen(ColorFromValue32(foreColor_));
    penSet_ = false;
    painter_->drawText(QPointF(Px(currentX_), Px(currentY_) + m.ascent()), text);
  }
  currentX_ = 0;
  currentY_ += TextHeight(text);
}

double ImageSurface::TextWidth(const QString& text) const {
  return QFontMetricsF(qfont_, MetricsDevice()).horizontalAdvance(text) * kTwipsPerPixel;
}

double ImageSurface::TextHeight(const QString&) const {
  return QFontMetricsF(qfont_, MetricsDevice()).height() * kTwipsPerPixel;
}

void ImageSurface::SetBackColor(int color) {
  backColor_ = color;
  Clear();
}

void ImageSurface::SetFont(const SurfaceFont& font) {
  font_ = font;
  qfont_ = ToQFont(font);
  if (painter_) painter_->setFont(qfont_);
}

PictureBox::PictureBox(int index, QWidget* parent) : QFrame(parent), image_(index, 0, 0) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  image_.SetFramePx(2);
}

void PictureBox::Sync() { image_.Resize(contentsRect().width(), contentsRect().height()); }

void PictureBox::Changed() {
  if (updatePending_) return;
  updatePending_ = true;
  update();
}

void PictureBox::Clear() {
  Sync();
  image_.Clear();
  Changed();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, int color, LineKind kind) {
  Sync();
  image_.Line(x1, y1, x2, y2, color, kind);
  Changed();
}

void PictureBox::Circle(double x, double y, double r, int color) {
  Sync();
  image_.Circle(x, y, r, color);
  Changed();
}

void PictureBox::Circle(double x, double y, double r, int color, double start, double end) {
  Sync();
  image_.Circle(x, y, r, color, start, end);
  Changed();
}

void PictureBox::Print(const QString& text) {
  Sync();
  image_.Print(text);
  Changed();
}

void PictureBox::SetBackColor(int color) {
  Sync();
  image_.SetBackColor(color);
  Changed();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Sync();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  updatePending_ = false;
  QPainter p(this);
  p.drawImage(contentsRect().topLeft(), Image());
}
