#include "platform/recording_surface.h"

RecordingSurface::RecordingSurface(int index, double scaleWidth, double scaleHeight, double frame)
    : scaleWidth(scaleWidth), scaleHeight(scaleHeight), frame(frame), index_(index) {}

void RecordingSurface::Clear() {
  Record(DrawOp::Clear, 0, 0, 0, 0, 0, 0, 0, 0);
  ++clears;
}

void RecordingSurface::Record(DrawOp::Kind kind, double x1, double y1, double x2, double y2,
                              double r, double start, double end, int color, const QString& text) {
  ops.push_back(DrawOp{kind, x1, y1, x2, y2, r, start, end, color, text});
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, int color, LineKind kind) {
  const DrawOp::Kind k = kind == LineKind::Box         ? DrawOp::Box
                         : kind == LineKind::FilledBox ? DrawOp::FilledBox
                                                       : DrawOp::Line;
  Record(k, x1, y1, x2, y2, 0, 0, 0, color);
}

void RecordingSurface::Circle(double x, double y, double r, int color) {
  Record(DrawOp::Circle, x, y, 0, 0, r, 0, 0, color);
}

void RecordingSurface::Circle(double x, double y, double r, int color, double start, double end) {
  Record(DrawOp::Arc, x, y, 0, 0, r, start, end, color);
}

void RecordingSurface::Print(const QString& text) {
  Record(DrawOp::Print, currentX, currentY, 0, 0, 0, 0, 0, foreColor, text);
  currentX = 0;
  currentY += lineHeight;
}

void RecordingSurface::SetBackColor(int color) {
  backColor = color;
  Clear();
}

QVector<DrawOp> RecordingSurface::SinceClear() const {
  int first = 0;
  for (int i = 0; i < ops.size(); ++i)
    if (ops[i].kind == DrawOp::Clear) first = i + 1;
  return ops.mid(first);
}

QVector<DrawOp> RecordingSurface::OfKind(DrawOp::Kind kind) const {
  QVector<DrawOp> out;
  for (const DrawOp& op : SinceClear())
    if (op.kind == kind) out.push_back(op);
  return out;
}
