#include "platform/qt/image_surface.h"

#include <QFontMetricsF>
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

// The most text widths a picture keeps.
constexpr qsizetype kKeptTextWidths = 100000;

double Px(double twips) { return twips / kTwipsPerPixel; }

QFont ToQFont(const FontChoice& f) {
  QFont q(f.name);
  q.setPointSizeF(f.size > 0 ? f.size : 8);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  return q;
}

// std::lround of a value well inside the range of long, without the library call: the part
// after the integer one is taken exactly, and halves go away from zero.
long RoundNear(double v) {
  long t = static_cast<long>(v);
  const double f = v - static_cast<double>(t);
  if (f >= 0.5)
    ++t;
  else if (f <= -0.5)
    --t;
  return t;
}

// std::lround of any value: the short way within the range where it gives the same.
long RoundAny(double v) { return std::fabs(v) < 1e15 ? RoundNear(v) : std::lround(v); }

// The pixel box a box primitive covers, both corners included.
QRect PixelBox(double x1, double y1, double x2, double y2) {
  const int l = static_cast<int>(RoundAny(Px(std::min(x1, x2))));
  const int r = static_cast<int>(RoundAny(Px(std::max(x1, x2))));
  const int t = static_cast<int>(RoundAny(Px(std::min(y1, y2))));
  const int b = static_cast<int>(RoundAny(Px(std::max(y1, y2))));
  return QRect(QPoint(l, t), QPoint(r, b));
}

// Plain lines and full circles come by the ten thousand (conductors, pads, holes): they are
// written straight into the image's pixels, one pixel wide, as the aliased painter would.
class Plotter {
 public:
  Plotter(QImage& image, QRgb color)
      : bits_(reinterpret_cast<QRgb*>(image.bits())),
        stride_(image.bytesPerLine() / 4),
        w_(image.width()),
        h_(image.height()),
        c_(color) {}

  bool Inside(long x, long y) const { return x >= 0 && x < w_ && y >= 0 && y < h_; }
  void Put(long x, long y) const {
    if (Inside(x, y)) bits_[y * stride_ + x] = c_;
  }

  void Line(double x0, double y0, double x1, double y1) const {
    // Clipped to the image first (Liang-Barsky), so that far-off ends cost nothing.
    const double lo[2] = {-1, -1}, hi[2] = {double(w_), double(h_)};
    const double p0[2] = {x0, y0}, d[2] = {x1 - x0, y1 - y0};
    double t0 = 0, t1 = 1;
    // Both ends within the bounds clip nothing: the parameters stay 0 and 1 (most lines).
    const bool inside = x0 >= lo[0] && x0 <= hi[0] && x1 >= lo[0] && x1 <= hi[0] && y0 >= lo[1] &&
                        y0 <= hi[1] && y1 >= lo[1] && y1 <= hi[1];
    for (int a = 0; a < 2 && !inside; ++a) {
      if (d[a] == 0) {
        if (p0[a] < lo[a] || p0[a] > hi[a]) return;
        continue;
      }
      double ta = (lo[a] - p0[a]) / d[a], tb = (hi[a] - p0[a]) / d[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) return;
    }
    // Clipped, the ends lie within a pixel of the image.
    long xa = RoundNear(x0 + t0 * d[0]), ya = RoundNear(y0 + t0 * d[1]);
    const long xb = RoundNear(x0 + t1 * d[0]), yb = RoundNear(y0 + t1 * d[1]);
    const long dx = std::labs(xb - xa), dy = -std::labs(yb - ya);
    const long sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
    long err = dx + dy;
    if (Inside(xa, ya) && Inside(xb, yb)) {
      // Every pixel lies between the ends: written without asking each whether it is inside.
      QRgb* p = bits_ + ya * stride_ + xa;
      const long down = sy * stride_;
      for (;;) {
        *p = c_;
        if (xa == xb && ya == yb) return;
        const long e2 = 2 * err;
        if (e2 >= dy) err += dy, xa += sx, p += sx;
        if (e2 <= dx) err += dx, ya += sy, p += down;
      }
    }
    for (;;) {
      Put(xa, ya);
      if (xa == xb && ya == yb) return;
      const long e2 = 2 * err;
      if (e2 >= dy) err += dy, xa += sx;
      if (e2 <= dx) err += dx, ya += sy;
    }
  }

  // False when the circle is too large to trace pixel by pixel.
  bool Circle(double x, double y, double r) const {
    const long cx = RoundAny(x), cy = RoundAny(y), rr = RoundAny(r);
    if (rr > 1000000) return false;
    if (cx + rr < 0 || cx - rr >= w_ || cy + rr < 0 || cy - rr >= h_) return true;
    // A circle around the whole image shows nothing of itself.
    const auto inside = [&](long px, long py) {
      const double ddx = px - x, ddy = py - y;
      return ddx * ddx + ddy * ddy < (r - 2) * (r - 2);
    };
    if (r > 2 && inside(0, 0) && inside(w_, 0) && inside(0, h_) && inside(w_, h_)) return true;
    long px = rr, py = 0, err = 1 - rr;
    while (px >= py) {
      Put(cx + px, cy + py), Put(cx - px, cy + py), Put(cx + px, cy - py), Put(cx - px, cy - py);
      Put(cx + py, cy + px), Put(cx - py, cy + px), Put(cx + py, cy - px), Put(cx - py, cy - px);
      ++py;
      if (err < 0) {
        err += 2 * py + 1;
      } else {
        --px;
        err += 2 * (py - px) + 1;
      }
    }
    return true;
  }

 private:
  QRgb* bits_;
  long stride_, w_, h_;
  QRgb c_;
};

}  // namespace

// The pixel value of a colour value: the few system colours the program names, others black.
static QRgb RgbFromValue32(int value) {
  if (value < 0) return ColorFromValue32(value).rgb();
  return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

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
    : index_(index), framePx_(framePx), metrics_(QFont(), MetricsDevice()) {
  qfont_ = ToQFont(font_);
  metrics_ = QFontMetricsF(qfont_, MetricsDevice());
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

QImage& ImageSurface::Pixels() {
  // A painter keeps painting into the buffer it began on: a copy of the picture held elsewhere
  // must not make the pixels written here go to another buffer than the painter's.
  if (painter_ && !image_.isDetached()) End();
  return image_;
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

namespace {

struct KeptImage : IDrawingSurface::Kept {
  const void* surface;
  QImage image;
  double currentX, currentY;
  KeptImage(const void* s, const QImage& i, double x, double y)
      : surface(s), image(i), currentX(x), currentY(y) {}
};

}  // namespace

std::shared_ptr<const IDrawingSurface::Kept> ImageSurface::Keep() {
  End();
  return std::make_shared<KeptImage>(this, image_, currentX_, currentY_);
}

bool ImageSurface::PutBack(const Kept& kept) {
  const auto* k = dynamic_cast<const KeptImage*>(&kept);
  if (!k || k->surface != this || k->image.size() != image_.size()) return false;
  End();
  image_ = k->image;
  currentX_ = k->currentX;
  currentY_ = k->currentY;
  return true;
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, int color, LineKind kind) {
  if (image_.isNull()) return;
  if (kind == LineKind::Plain) {
    Plotter(Pixels(), RgbFromValue32(color)).Line(Px(x1), Px(y1), Px(x2), Px(y2));
    return;
  }
  const QRect b = PixelBox(x1, y1, x2, y2);
  if (kind == LineKind::FilledBox) {
    if (Begin()) painter_->fillRect(b, ColorFromValue32(color));
    return;
  }
  const Plotter p(Pixels(), RgbFromValue32(color));
  p.Line(b.left(), b.top(), b.right(), b.top());
  p.Line(b.right(), b.top(), b.right(), b.bottom());
  p.Line(b.right(), b.bottom(), b.left(), b.bottom());
  p.Line(b.left(), b.bottom(), b.left(), b.top());
}

void ImageSurface::Lines(const double* ends, int count, int color) {
  if (image_.isNull() || count <= 0) return;
  const Plotter p(Pixels(), RgbFromValue32(color));
  for (int n = 0; n < count; ++n, ends += 4)
    p.Line(Px(ends[0]), Px(ends[1]), Px(ends[2]), Px(ends[3]));
}

void ImageSurface::Circle(double x, double y, double r, int color) {
  if (image_.isNull()) return;
  if (Plotter(Pixels(), RgbFromValue32(color)).Circle(Px(x), Px(y), Px(std::abs(r)))) return;
  if (!Begin()) return;
  UsePen(color);
  const double rp = Px(std::abs(r));
  painter_->drawEllipse(QPointF(Px(x), Px(y)), rp, rp);
}

void ImageSurface::Circle(double x, double y, double r, int color, double start, double end) {
  // The sweep runs counter-clockwise from the start angle. Equal angles, and a start of 2Pi
  // with an end of 0 (both as rounded to 6 decimals), are a whole turn; so is a sweep within
  // 0.00001 of one.
  double sweep = std::fmod(std::abs(end) - std::abs(start), 2 * kPi);
  if (sweep <= 1e-9) sweep += 2 * kPi;
  if (sweep < 1e-5 || sweep > 2 * kPi - 1e-5) {
    Circle(x, y, r, color);
    return;
  }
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
    painter_->setPen(ColorFromValue32(foreColor_));
    penSet_ = false;
    painter_->drawText(QPointF(Px(currentX_), Px(currentY_) + metrics_.ascent()), text);
  }
  currentX_ = 0;
  currentY_ += TextHeight(text);
}

double ImageSurface::TextWidth(const QString& text) const {
  if (const auto it = textWidths_.constFind(text); it != textWidths_.constEnd()) return *it;
  // Kept to the texts of a few boards.
  if (textWidths_.size() >= kKeptTextWidths) textWidths_.clear();
  return *textWidths_.insert(text, metrics_.horizontalAdvance(text) * kTwipsPerPixel);
}

double ImageSurface::TextHeight(const QString&) const { return metrics_.height() * kTwipsPerPixel; }

void ImageSurface::SetBackColor(int color) {
  backColor_ = color;
  Clear();
}

void ImageSurface::SetFont(const FontChoice& font) {
  font_ = font;
  qfont_ = ToQFont(font);
  metrics_ = QFontMetricsF(qfont_, MetricsDevice());
  textWidths_.clear();
  if (painter_) painter_->setFont(qfont_);
}
