#pragma once
// Test double of a drawing surface: keeps every primitive with its numbers, in order, so that a
// test reads back what the program drew (and where, and in which colour). Texts are measured
// by fixed character cells.

#include <QString>
#include <QVector>

#include "platform/drawing_surface.h"

struct DrawOp {
  enum Kind { Line, Box, FilledBox, Circle, Arc, Print, Clear };
  Kind kind = Line;
  // Line and boxes: (x1, y1) to (x2, y2). Circle and arc: centre (x1, y1), radius r, and for an
  // arc the start and end angle. Print: the current point (x1, y1) and the text.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double r = 0, start = 0, end = 0;
  int color = 0;
  QString text;
};

class RecordingSurface : public IDrawingSurface {
 public:
  // A picture of the given inner size in twips; the outer size adds `frame` on every side.
  explicit RecordingSurface(int index = 0, double scaleWidth = 15000, double scaleHeight = 9000,
                            double frame = 0);

  int Index() const override { return index_; }
  double Width() const override { return scaleWidth + 2 * frame; }
  double Height() const override { return scaleHeight + 2 * frame; }
  double ScaleWidth() const override { return scaleWidth; }
  double ScaleHeight() const override { return scaleHeight; }
  bool Visible() const override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  void Clear() override;
  void Line(double x1, double y1, double x2, double y2, int color,
            LineKind kind = LineKind::Plain) override;
  void Circle(double x, double y, double r, int color) override;
  void Circle(double x, double y, double r, int color, double start, double end) override;
  double CurrentX() const override { return currentX; }
  double CurrentY() const override { return currentY; }
  void SetCurrentX(double x) override { currentX = x; }
  void SetCurrentY(double y) override { currentY = y; }
  void Print(const QString& text) override;
  double TextWidth(const QString& text) const override { return charWidth * text.size(); }
  double TextHeight(const QString&) const override { return lineHeight; }
  int BackColor() const override { return backColor; }
  void SetBackColor(int color) override;
  int ForeColor() const override { return foreColor; }
  void SetForeColor(int color) override { foreColor = color; }
  FontChoice Font() const override { return font; }
  void SetFont(const FontChoice& f) override { font = f; }

  // What was drawn since the last Clear (everything when it was never cleared).
  QVector<DrawOp> SinceClear() const;
  // The drawn primitives of one kind since the last Clear.
  QVector<DrawOp> OfKind(DrawOp::Kind kind) const;

  QVector<DrawOp> ops;  // every primitive and every Clear, in order
  int clears = 0;
  double scaleWidth, scaleHeight, frame;
  bool visible = false;
  double currentX = 0, currentY = 0;
  double charWidth = 90;    // twips per character of a text
  double lineHeight = 195;  // twips of a text line
  int backColor = 0, foreColor = 0;
  FontChoice font{QStringLiteral("Tahoma"), 8, false, false};

 private:
  void Record(DrawOp::Kind kind, double x1, double y1, double x2, double y2, double r, double start,
              double end, int color, const QString& text = QString());
  int index_;
};
