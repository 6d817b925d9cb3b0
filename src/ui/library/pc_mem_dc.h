#pragma once
// An off-screen picture that holds a thumbnail and hands out copies of it. Its size only grows:
// a larger width or height re-creates it empty at the new size, keeping the other dimension.

#include <QImage>
#include <QtGlobal>

class QPaintDevice;

// Raster operations of PaintPicture.
constexpr quint32 SRCCOPY = 0x00CC0020;
constexpr quint32 SRCPAINT = 0x00EE0086;   // source OR destination
constexpr quint32 SRCAND = 0x008800C6;     // source AND destination
constexpr quint32 SRCINVERT = 0x00660046;  // source XOR destination

class pcMemDC {
 public:
  // Copies the whole picture into this one at (0, 0), growing it to the picture's size first.
  // The picture stays its owner's.
  void CreateFromPicture(const QImage& sPic);
  void CreateFromHBitmap(const QImage& hBmp);

  // Copies lWidth by lHeight pixels from (lSrcLeft, lSrcTop) to (lLeft, lTop) of the target with
  // the raster operation; a negative width or height stands for this picture's own.
  void PaintPicture(QPaintDevice* hDCTo, int lLeft, int lTop, int lWidth = -1, int lHeight = -1,
                    int lSrcLeft = 0, int lSrcTop = 0, quint32 dwRop = SRCCOPY) const;
  // A new picture of lWidth by lHeight pixels copied from (lLeft, lTop); a negative width or
  // height stands for this picture's own. Areas outside this picture come out black.
  QImage Picture(int lLeft = 0, int lTop = 0, int lWidth = -1, int lHeight = -1) const;

  // The picture itself; nullptr while there is none.
  QImage* hdc() { return created_ ? &image_ : nullptr; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Only a larger value changes anything: the picture is re-created empty.
  void setWidth(int lW);
  void setHeight(int lH);

 private:
  void Create(int width, int height);
  void Free();

  QImage image_;
  bool created_ = false;
  int width_ = 0;
  int height_ = 0;
};
