#include "shell/segments.h"

#include <algorithm>
#include <cmath>

#include "shell/vb.h"

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void SegmentsBounds(const std::vector<Segment>& segments, double& MinX, double& MinY, double& MaxX,
                    double& MaxY) {
  MinX = MinY = MaxX = MaxY = 0;
  bool first = true;
  for (const Segment& s : segments) {
    const double x1 = Round(s[0], 4), y1 = Round(s[1], 4);
    const double x2 = Round(s[2], 4), y2 = Round(s[3], 4);
    if (first) {
      MinX = std::min(x1, x2);
      MaxX = std::max(x1, x2);
      MinY = std::min(y1, y2);
      MaxY = std::max(y1, y2);
      first = false;
      continue;
    }
    MinX = std::min({MinX, x1, x2});
    MaxX = std::max({MaxX, x1, x2});
    MinY = std::min({MinY, y1, y2});
    MaxY = std::max({MaxY, y1, y2});
  }
}
