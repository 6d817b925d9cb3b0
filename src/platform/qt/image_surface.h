#pragma once
// The program's drawing surface: a kept QImage painted at 15 twips a pixel. The picture controls
// of the windows (the board pictures, the component previews) draw through one and show it.

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/drawing_surface.h"

// A colour value of the program (red in the low byte, &H80000000 + index a system colour).
QColor ColorFromValue32(int value);

class ImageSurface : public IDrawingSurface {
 public:
  // An image of the given size in pixels; the outer size adds `framePx` on every side.
  ImageSurface(int index, int widthPx, int heightPx, int framePx = 0);
  ~ImageSurface() override;

  // New inner size; what was drawn stays where it was (cut off or with background around).
  void Resize(int widthPx, int heightPx);
  void SetFramePx(int framePx) { framePx_ = framePx; }
  // The picture as drawn so far.
  const QImage& Image();

  int Index() const override { return index_; }
  double Width() const override { return (image_.width() + 2 * framePx_) * kTwipsPerPixel; }
  double Height() const override { return (image_.height() + 2 * framePx_) * kTwipsPerPixel; }
  double ScaleWidth() const override { return image_.width() * kTwipsPerPixel; }
  double ScaleHeight() const override { return image_.height() * kTwipsPerPixel; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void Clear() override;
  // The image is shared with what is kept until either is drawn into.
  std::shared_ptr<const Kept> Keep() override;
  bool PutBack(const Kept& kept) override;
  void Line(double x1, double y1, double x2, double y2, int color,
            LineKind kind = LineKind::Plain) override;
  void Lines(const double* ends, int count, int color) override;
  void Circle(double x, double y, double r, int color) override;
  void Circle(double x, double y, double r, int color, double start, double end) override;
  double CurrentX() const override { return currentX_; }
  double CurrentY() const override { return currentY_; }
  void SetCurrentX(double x) override { currentX_ = x; }
  void SetCurrentY(double y) override { currentY_ = y; }
  void Print(const QString& text) override;
  double TextWidth(const QString& text) const override;
  double TextHeight(const QString& text) const override;
  int BackColor() const override { return backColor_; }
  void SetBackColor(int color) override;
  int ForeColor() const override { return foreColor_; }
  void SetForeColor(int color) override { foreColor_ = color; }
  FontChoice Font() const override { return font_; }
  void SetFont(const FontChoice& font) override;

 private:
  // The painter, opened on the first primitive after a clear; false when there is no image.
  bool Begin();
  void End();
  // The image to write pixels into directly.
  QImage& Pixels();
  void UsePen(int color);

  int index_;
  int framePx_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  int penColor_ = 0;
  bool penSet_ = false;
  bool visible_ = false;
  double currentX_ = 0, currentY_ = 0;
  int backColor_ = 0xFFFFFF, foreColor_ = 0;
  FontChoice font_{QStringLiteral("Tahoma"), 8, false, false};
  QFont qfont_;
  // The font measured at the pictures' resolution, made again when the font changes.
  QFontMetricsF metrics_;
  // Widths measured in that font, in twips: every redraw measures the same designators again.
  mutable QHash<QString, double> textWidths_;
};
