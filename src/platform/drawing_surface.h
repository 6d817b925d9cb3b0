#pragma once
// A picture the program draws into: the two board pictures of the main window and the two
// component previews of the library window. It keeps what was drawn until it is cleared.
//
// Sizes and coordinates are twips (1440 an inch, 15 a screen pixel), x to the right and y down
// from the inner top-left corner. Colours are 32-bit values with red in the low byte
// (red + 256 * green + 65536 * blue); &H80000000 plus an index names a system colour. Angles are
// radians, counter-clockwise on the screen from the rightward direction.

#include <QString>
#include <memory>

#include "platform/platform.h"  // FontChoice: the font a picture writes its texts in

class IDrawingSurface {
 public:
  virtual ~IDrawingSurface() = default;

  // Position within its control array: 0 the top side (or the top preview), 1 the bottom one.
  virtual int Index() const = 0;
  // Outer size, frame included.
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // Inner size, the area drawn into.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;

  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;

  // Removes everything drawn: the picture shows its background colour only.
  virtual void Clear() = 0;

  // What the picture shows, kept aside to be shown again.
  class Kept {
   public:
    virtual ~Kept() = default;
  };
  // None when the picture cannot keep what it shows.
  virtual std::shared_ptr<const Kept> Keep() { return nullptr; }
  // Shows again what Keep kept of this picture, as if it had been drawn anew: false (and
  // nothing changed) when it cannot, as after a change of its size.
  virtual bool PutBack(const Kept&) { return false; }

  enum class LineKind { Plain, Box, FilledBox };
  // A line between two points, the outline of the axis-parallel box they span, or that box
  // filled, in the colour.
  virtual void Line(double x1, double y1, double x2, double y2, int color,
                    LineKind kind = LineKind::Plain) = 0;
  // Plain lines in one colour, in their order, four numbers a line (x1, y1, x2, y2): what a
  // hatch draws, handed over in one call.
  virtual void Lines(const double* ends, int count, int color) {
    for (int n = 0; n < count; ++n, ends += 4) Line(ends[0], ends[1], ends[2], ends[3], color);
  }
  // A full circle.
  virtual void Circle(double x, double y, double r, int color) = 0;
  // An arc running counter-clockwise from the start to the end angle; equal angles, or a start
  // of 2Pi with an end of 0, give the whole circle.
  virtual void Circle(double x, double y, double r, int color, double start, double end) = 0;

  // Where the next Print starts (its top-left corner).
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;
  // Writes the text at the current point in the font and text colour, then moves the current
  // point to the start of the next line.
  virtual void Print(const QString& text) = 0;
  // Size of a text in the picture's font.
  virtual double TextWidth(const QString& text) const = 0;
  virtual double TextHeight(const QString& text) const = 0;

  virtual int BackColor() const = 0;
  // A new background colour clears the picture.
  virtual void SetBackColor(int color) = 0;
  virtual int ForeColor() const = 0;
  virtual void SetForeColor(int color) = 0;
  virtual FontChoice Font() const = 0;
  virtual void SetFont(const FontChoice& font) = 0;
};

// Twips in one screen pixel.
inline constexpr double kTwipsPerPixel = 15;
