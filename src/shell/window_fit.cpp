#include "shell/window_fit.h"

#include <algorithm>

namespace {

// One axis: the start and length of the window within those of the area.
void WithinSpan(int& start, int& length, int areaStart, int areaLength, int minimum) {
  length = std::max(std::min(length, areaLength), minimum);
  start = std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

}  // namespace

QRect WindowRectWithin(const QRect& outer, const QRect& area, const QSize& minimum) {
  if (area.isEmpty()) return outer;
  int left = outer.left(), width = outer.width(), top = outer.top(), height = outer.height();
  WithinSpan(left, width, area.left(), area.width(), std::max(0, minimum.width()));
  WithinSpan(top, height, area.top(), area.height(), std::max(0, minimum.height()));
  return QRect(left, top, width, height);
}
