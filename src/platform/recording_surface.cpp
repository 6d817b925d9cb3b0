#include "platform/recording_surface.h"

RecordingSurface::RecordingSurface(int index, double scaleWidth, double scaleHeight, double frame)
    : scaleWidth(scaleWidth), scaleHeight(scaleHeight), frame(frame), index_(index) {}

void RecordingSurface::Clear() {
  DrawOp op;
  op.kind = DrawOp::Clear;
  ops.push_back(op);
  ++clears;
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, int color,
                            LineKind kind) {
  DrawOp op;
  op.kind = kind == LineKind::Box         ? DrawOp::Box
            : kind == LineKind::FilledBox ? DrawOp::FilledBox
                                          : DrawOp::Line;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.color = color;
  ops.push_back(op);
}

void RecordingSurface::Circle(double x, double y, double r, int color) {
  DrawOp op;
  op.kind = DrawOp::Circle;
  op.x1 = x;
  op.y1 = y;
  op.r = r;
  op.color = color;
  ops.push_back(op);
}

void RecordingSurface::Circle(double x, double y, double r, int color, double start,
                              double end) {
  DrawOp op;
  op.kind = DrawOp::Arc;
  op.x1 = x;
  op.y1 = y;
  op.r = r;
  op.color = color;
  op.start = start;
  op.end = end;
  ops.push_back(op);
}

void RecordingSurface::Print(const QString& text) {
  DrawOp op;
  op.kind = DrawOp::Print;
  op.x1 = currentX;
  op.y1 = currentY;
  op.color = foreColor;
  op.text = text;
  ops.push_back(op);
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
