// The program's drawing surface: primitives land on the kept image at 15 twips a pixel.

#include "platform/qt/image_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRed = 255;  // red in the low byte
constexpr int kBlue = 0xFF0000;

int Count(const QImage& image, QColor c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == c;
  return n;
}

TEST(ImageSurfaceTest, SizesAreTwipsOfThePixelsFrameOutside) {
  ImageSurface s(1, 200, 100, 2);
  EXPECT_EQ(s.Index(), 1);
  EXPECT_EQ(s.ScaleWidth(), 3000);
  EXPECT_EQ(s.ScaleHeight(), 1500);
  EXPECT_EQ(s.Width(), 3060);
  EXPECT_EQ(s.Height(), 1560);
}

TEST(ImageSurfaceTest, LinesAndBoxesLandOnTheirPixels) {
  ImageSurface s(0, 100, 60);
  s.SetBackColor(0);
  s.Line(0, 150, 1500, 150, kRed);                                          // y = 10
  s.Line(150, 300, 450, 600, kBlue, IDrawingSurface::LineKind::FilledBox);  // 10..30, 20..40
  s.Line(900, 300, 1200, 600, kRed, IDrawingSurface::LineKind::Box);        // 60..80, 20..40
  const QImage& img = s.Image();
  EXPECT_EQ(img.pixelColor(50, 10), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(50, 11), QColor(Qt::black));
  EXPECT_EQ(Count(img, QColor(Qt::blue)), 21 * 21);  // both corners included
  EXPECT_EQ(img.pixelColor(30, 40), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(60, 20), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(80, 40), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(70, 30), QColor(Qt::black));  // an outline only
}

// A line's ends are rounded to pixels as std::lround rounds: halves away from zero, so that an
// end half a pixel left of the image lies outside it.
TEST(ImageSurfaceTest, LineEndsRoundHalvesAwayFromZero) {
  for (double px : {-0.5, -0.4999, 0.5, 1.4999, 1.5, 2.5, 3.5000001}) {
    SCOPED_TRACE(px);
    ImageSurface s(0, 8, 8);
    s.SetBackColor(0);
    s.Line(px * 15, 15, px * 15, 90, kRed);  // a vertical line, rows 1 to 6
    const QImage& img = s.Image();
    const long column = std::lround(px);
    for (int x = 0; x < img.width(); ++x)
      EXPECT_EQ(img.pixelColor(x, 3) == QColor(Qt::red), x == column) << "column " << x;
  }
}

TEST(ImageSurfaceTest, ArcsRunCounterClockwiseAndTwoPiToZeroIsAFullRing) {
  const auto draw = [](double start, double end, bool full) {
    ImageSurface s(0, 100, 100);
    s.SetBackColor(0);
    if (full)
      s.Circle(750, 750, 600, kRed);
    else
      s.Circle(750, 750, 600, kRed, start, end);
    return s.Image().copy();
  };
  const int ring = Count(draw(0, 0, true), QColor(Qt::red));
  EXPECT_GT(ring, 200);
  EXPECT_EQ(Count(draw(6.283185, 0, false), QColor(Qt::red)), ring);
  EXPECT_EQ(Count(draw(1.5, 1.5, false), QColor(Qt::red)), ring);
  EXPECT_EQ(Count(draw(0, 6.2831853, false), QColor(Qt::red)), ring);
  // A quarter from 0 to Pi/2 lies up and to the right of the centre on the screen.
  const QImage quarter = draw(0, 1.5707963, false);
  int outside = 0, inside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (quarter.pixelColor(x, y) == QColor(Qt::red)) (x >= 49 && y <= 51 ? inside : outside)++;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, ring / 5);
  // From 3Pi/2 through 0 to Pi/2: the right half.
  const QImage right = draw(4.712389, 1.5707963, false);
  EXPECT_EQ(right.pixelColor(90, 50), QColor(Qt::red));
  EXPECT_NE(right.pixelColor(10, 50), QColor(Qt::red));
}

TEST(ImageSurfaceTest, PrintWritesInTheTextColourAndMovesToTheNextLine) {
  ImageSurface s(0, 200, 100);
  s.SetBackColor(0xFFFFFF);
  s.SetForeColor(kBlue);
  s.SetFont(FontChoice{QStringLiteral("DejaVu Sans"), 12, true, false});
  const double h = s.TextHeight(QStringLiteral("R12"));
  EXPECT_GT(s.TextWidth(QStringLiteral("R12")), s.TextWidth(QStringLiteral("R1")));
  EXPECT_GT(h, 150);  // 12 points are 16 pixels
  s.SetCurrentX(300);
  s.SetCurrentY(150);
  s.Print(QStringLiteral("R12"));
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 150 + h);
  int blue = 0, leftOfText = 0;
  const QImage& img = s.Image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == QColor(Qt::blue)) ++blue, leftOfText += x < 20;
  EXPECT_GT(blue, 20);
  EXPECT_EQ(leftOfText, 0);
  // Clearing leaves the background only.
  s.Clear();
  EXPECT_EQ(Count(s.Image(), QColor(Qt::white)), 200 * 100);
}

TEST(ImageSurfaceTest, ResizeKeepsWhatWasDrawn) {
  ImageSurface s(0, 50, 50);
  s.SetBackColor(0);
  s.Line(150, 150, 300, 150, kRed);
  s.Resize(80, 40);
  EXPECT_EQ(s.Image().size(), QSize(80, 40));
  EXPECT_EQ(s.Image().pixelColor(15, 10), QColor(Qt::red));
  EXPECT_EQ(s.Image().pixelColor(70, 30), QColor(Qt::black));
}

}  // namespace
