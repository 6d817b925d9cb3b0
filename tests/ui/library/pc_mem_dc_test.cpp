#include "ui/library/pc_mem_dc.h"

#include <gtest/gtest.h>

namespace {

QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) & 0xFF));
  return image;
}

TEST(MemDcTest, PictureOfTheWholeAreaHasTheBitmapsSizeAndPixels) {
  const QImage bitmap = Pattern(96, 64);
  pcMemDC dc;
  EXPECT_EQ(dc.hdc(), nullptr);
  EXPECT_TRUE(dc.Picture(0, 0, -1, -1).isNull());
  dc.CreateFromHBitmap(bitmap);
  EXPECT_EQ(dc.Width(), 96);
  EXPECT_EQ(dc.Height(), 64);
  const QImage whole = dc.Picture(0, 0, -1, -1);
  EXPECT_EQ(whole.size(), QSize(96, 64));
  EXPECT_EQ(whole, bitmap);
  // A part of it, and a part reaching past its edge (black there).
  const QImage part = dc.Picture(90, 60, 10, -1);
  EXPECT_EQ(part.size(), QSize(10, 64));
  EXPECT_EQ(part.pixel(0, 0), bitmap.pixel(90, 60));
  EXPECT_EQ(part.pixel(5, 3), bitmap.pixel(95, 63));
  EXPECT_EQ(part.pixel(6, 0), qRgb(0, 0, 0));
  // The bitmap stays its owner's: changing it does not change the copy.
  QImage source = bitmap;
  pcMemDC other;
  other.CreateFromPicture(source);
  source.fill(Qt::white);
  EXPECT_EQ(other.Picture(), bitmap);
}

TEST(MemDcTest, SizeOnlyGrowsAndGrowingStartsEmpty) {
  pcMemDC dc;
  dc.CreateFromHBitmap(Pattern(96, 64));
  const QImage before = dc.Picture();
  struct Step {
    bool width;
    int value;
    int expectedWidth, expectedHeight;
    bool keepsPicture;
  };
  const Step steps[] = {
      {true, 50, 96, 64, true},     // smaller: nothing changes
      {false, 64, 96, 64, true},    // equal: nothing changes
      {false, -1, 96, 64, true},    // negative: nothing changes
      {true, 120, 120, 64, false},  // larger: re-created empty, height kept
      {false, 80, 120, 80, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    if (s.width)
      dc.setWidth(s.value);
    else
      dc.setHeight(s.value);
    EXPECT_EQ(dc.Width(), s.expectedWidth);
    EXPECT_EQ(dc.Height(), s.expectedHeight);
    const QImage now = dc.Picture();
    if (s.keepsPicture) {
      EXPECT_EQ(now, before);
    } else {
      EXPECT_EQ(now.pixel(10, 10), qRgb(0, 0, 0));
      EXPECT_EQ(now.pixel(95, 63), qRgb(0, 0, 0));
    }
  }
  // A smaller bitmap is drawn into the larger picture without shrinking it.
  dc.CreateFromHBitmap(Pattern(10, 10));
  EXPECT_EQ(dc.Picture().size(), QSize(120, 80));
  EXPECT_EQ(dc.Picture(0, 0, 10, 10), Pattern(10, 10));
}

TEST(MemDcTest, PaintPictureCopiesAnAreaWithTheRasterOperation) {
  pcMemDC dc;
  dc.CreateFromHBitmap(Pattern(40, 30));
  QImage target(50, 50, QImage::Format_RGB32);
  target.fill(qRgb(0x0F, 0xF0, 0x55));
  dc.PaintPicture(&target, 5, 6, 10, -1, 20, 0);
  EXPECT_EQ(target.pixel(5, 6), Pattern(40, 30).pixel(20, 0));
  EXPECT_EQ(target.pixel(14, 35), Pattern(40, 30).pixel(29, 29));
  EXPECT_EQ(target.pixel(15, 6), qRgb(0x0F, 0xF0, 0x55));
  EXPECT_EQ(target.pixel(5, 36), qRgb(0x0F, 0xF0, 0x55));

  QImage xored(40, 30, QImage::Format_RGB32);
  xored.fill(qRgb(0xFF, 0xFF, 0xFF));
  dc.PaintPicture(&xored, 0, 0, -1, -1, 0, 0, SRCINVERT);
  const QRgb source = Pattern(40, 30).pixel(7, 9);
  EXPECT_EQ(xored.pixel(7, 9),
            qRgb(0xFF ^ qRed(source), 0xFF ^ qGreen(source), 0xFF ^ qBlue(source)));
}

}  // namespace
