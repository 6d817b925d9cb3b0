#pragma once
// Plane measures shared by the readers and the links (lengths in mm).

#include <array>
#include <vector>

// Euclidean distance between (x1, y1) and (x2, y2).
double Distance(double x1, double y1, double x2, double y2);

// One segment: x1, y1, x2, y2.
using Segment = std::array<double, 4>;

// Extents of all segment end points, each coordinate rounded to 4 decimals (halves to even);
// all four are 0 when there are no segments.
void SegmentsBounds(const std::vector<Segment>& segments, double& MinX, double& MinY, double& MaxX,
                    double& MaxY);
