#include "model/polygon.h"

#include <algorithm>
#include <cmath>

#include "model/entity_array.h"
#include "model/geometry.h"
#include "model/polygon_intersection.h"
#include "shell/angles.h"

namespace {

// The sweep of the arc through three consecutive vertices is twice the turn at the middle one.
// A tessellated arc turns by less than 45° per segment; a square (90°) or a regular octagon
// (45°) is a shape of its own and must stay lines. The margin absorbs coordinates stored at
// 4 decimals.
constexpr double kMaxTessellationSweep = HalfPi - 0.01;

// One pair of consecutive segments that may belong to a tessellated arc: both lines of one
// contour, of equal length, turning (but not too sharply). On success gives the arc through the
// pair's three points.
bool ArcOfPair(const clsEntity& a, const clsEntity& b, double& xc, double& yc, double& r,
               double& as, double& ae, double& dir) {
  if (!a.IsLine() || !b.IsLine()) return false;
  if (a.LoopNumber != b.LoopNumber) return false;
  if (!RoundedEqual(a.DistBetweenEnds(), b.DistBetweenEnds())) return false;
  // A segment that runs straight back along the one before (the ring of a two-point polygon)
  // leaves no chord to carry an arc.
  if (RoundedEqual(a.Xs, b.Xe) && RoundedEqual(a.Ys, b.Ye)) return false;
  double sweep = AngleBetweenVectors(a.Xs, a.Ys, a.Xe, a.Ye, b.Xe, b.Ye);
  if (sweep == 0) return false;
  // For a clockwise pair the sweep comes out as its complement to a full turn, which would put
  // the centre on the wrong side of the chord; the arc through the three points is the shorter
  // one, and its sweep is twice the turn per segment.
  sweep = std::min(sweep, TwoPi - sweep);
  if (!(sweep < kMaxTessellationSweep)) return false;
  dir = PointsOrientation(a.Xs, a.Ys, b.Xe, b.Ye, a.Xe, a.Ye);
  double am;
  ArcFromChord(a.Xs, a.Ys, b.Xe, b.Ye, sweep, dir, xc, yc, r, as, ae, am);
  // Far out (beyond about 1e154 mm) the squares of the chord overflow: an arc without a finite
  // centre or radius could be neither drawn nor written, the segments can.
  return std::isfinite(xc) && std::isfinite(yc) && std::isfinite(r) && std::isfinite(as) &&
         std::isfinite(ae);
}

// The circle through the run's first point, a vertex in its middle and its last point, so that
// the arc made of it ends exactly where the outline's neighbours begin. The circle of the run's
// first pair misses the last point by the vertices' rounding (up to a micrometre on a long run),
// which leaves the outline open there for a program that joins ends more tightly. False, with
// nothing changed, when the three points lie on one line.
bool CircleThroughRun(const EntityArray& E, size_t j, size_t k, double& xc, double& yc, double& r) {
  const clsEntity& first = *E[j];
  const clsEntity& middle = *E[(j + k) / 2];
  const clsEntity& last = *E[k];
  // Relative to the first point, which keeps the arithmetic exact on large coordinates.
  const double bx = middle.Xe - first.Xs, by = middle.Ye - first.Ys;
  const double cx = last.Xe - first.Xs, cy = last.Ye - first.Ys;
  const double d = 2 * (bx * cy - by * cx);
  if (std::fabs(d) < 1e-12) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  xc = first.Xs + ux;
  yc = first.Ys + uy;
  r = std::hypot(ux, uy);
  return true;
}

// The circle or arc that replaces the run E(j)..E(k) of segments on the circle (xc, yc, r).
EntityPtr RunEntity(const EntityArray& E, size_t j, size_t k, double xc, double yc, double r,
                    double s0, double e, double dir) {
  const clsEntity& first = *E[j];
  const clsEntity& last = *E[k];
  const bool closed = RoundedEqual(first.Xs, last.Xe) && RoundedEqual(first.Ys, last.Ye);
  if (!closed && CircleThroughRun(E, j, k, xc, yc, r)) {
    s0 = LineAngle(first.Xs, first.Ys, xc, yc);
    e = LineAngle(last.Xe, last.Ye, xc, yc);
  }
  EntityArray made;
  double width = 0;
  if (dir > 0) {
    // Counter-clockwise: s0 is the angle of the run's first point, e that of its last point.
    if (RoundedEqual(s0, e) || closed)
      AddCircleToArray(made, xc, yc, r, 0, 0, QString(), 0);
    else
      AddArcToArray(made, xc, yc, r, s0, e, 0, width, QString(), 0);
  } else {
    // Clockwise: the arc is the counter-clockwise one from the last point to the first, listed
    // from the first point so that the outline stays one chain.
    if (closed) {
      AddCircleToArray(made, xc, yc, r, 0, 0, QString(), 0);
    } else {
      const double aFirst = LineAngle(first.Xs, first.Ys, xc, yc);
      const double aLast = LineAngle(last.Xe, last.Ye, xc, yc);
      if (AddArcToArray(made, xc, yc, r, aLast, aFirst, 0, width, QString(), 0) && made.back()) {
        clsEntity& arc = *made.back();
        std::swap(arc.Xs, arc.Xe);
        std::swap(arc.Ys, arc.Ye);
      }
    }
  }
  if (made.empty() || !made.back()) return nullptr;
  EntityPtr n = made.back();
  n->LoopNumber = first.LoopNumber;
  n->SetLineWidth(first.LineWidth());
  n->mNetName = first.mNetName;
  n->TreeNodeKey = first.TreeNodeKey;
  return n;
}

EntityArray Rebuild(const EntityArray& E) {
  // The outline ends before its first empty place.
  size_t count = 0;
  while (count < E.size() && E[count]) ++count;
  if (count <= 1) return EntityArray(E.begin(), E.begin() + count);
  const size_t b = count - 1;

  EntityArray R;
  for (size_t j = 0; j + 1 <= b; ++j) {
    EntityPtr out = E[j];
    double xc0, yc0, r0, s0, e0, dir;
    if (ArcOfPair(*E[j], *E[j + 1], xc0, yc0, r0, s0, e0, dir)) {
      double e = e0;
      size_t k = j + 1;
      while (k <= b - 1) {
        double xc, yc, r, as, ae, d;
        if (!ArcOfPair(*E[k], *E[k + 1], xc, yc, r, as, ae, d)) break;
        if (!RoundedEqual(r, r0) || !RoundedEqual(xc, xc0) || !RoundedEqual(yc, yc0)) break;
        e = ae;
        ++k;
      }
      if (k - j > 2) {
        if (EntityPtr merged = RunEntity(E, j, k, xc0, yc0, r0, s0, e, dir)) {
          out = merged;
          j = k;
        }
      }
    }
    R.push_back(out);
    if (j + 1 == b) R.push_back(E[b]);
  }
  return R;
}

}  // namespace

clsPolygon::clsPolygon() : ItemId(NextObjectNumber()) {}

void clsPolygon::SetPolyLAC(const EntityArray& newPolyLAC) {
  mPolyLAC = newPolyLAC;
  mPolyLAC = Rebuild(newPolyLAC);
}

void clsPolygon::BoundRect(double& dMinX, double& dMinY, double& dMaxX, double& dMaxY) const {
  EntitiesBoundRect(mPolyLAC, dMinX, dMinY, dMaxX, dMaxY);
}
