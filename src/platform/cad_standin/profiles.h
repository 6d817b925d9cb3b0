#pragma once
// Closed profiles of a 2D sketch: from its line segments, arcs and circles, the closed loops
// (chains of curves whose ends meet two by two) and the regions they bound (a loop's inside less
// the loops directly inside it). Units are the caller's; the tolerance says when two ends meet.
// Curves that branch or end open belong to no loop, unless regions are formed: then the curves
// left over (ends met by more than two) and the loops another curve ends on or crosses bound the
// areas they enclose as a program does that takes such a sketch (outlines side by side or
// overlapping, a line across a loop, a circle across its side, a loop that crosses itself into
// its lobes), each area a loop of its own; curves ending open still bound nothing.

#include <QPointF>
#include <QVector>

struct ProfileCurve {
  enum class Kind { Line, Arc, Circle };
  Kind kind = Kind::Line;
  QPointF start, end;      // Line and Arc
  QPointF centre;          // Arc and Circle
  double radius = 0;       // Circle (an arc's radius is its start's distance from the centre)
  bool clockwise = false;  // Arc: from start to end clockwise, else counter-clockwise

  static ProfileCurve Line(QPointF a, QPointF b);
  static ProfileCurve Arc(QPointF centre, QPointF start, QPointF end, bool clockwise);
  static ProfileCurve Circle(QPointF centre, double radius);
};

struct ProfileLoop {
  QVector<int> curves;       // indices into the curves given, in chain order
  QVector<QPointF> outline;  // the loop as a closed polygon (first point not repeated)
  double area = 0;           // enclosed area, positive
  int parent = -1;           // the smallest loop around it, -1 for none
  // An area formed where curves touch, branch or cross: its curves are those bounding it (in
  // part, in no chain order). Areas formed of one group of touching curves lie side by side, none
  // inside another: its number, -1 for a loop of its own.
  int formedGroup = -1;
};

struct ProfileRegion {
  int outer = -1;      // loop index
  QVector<int> holes;  // loops directly inside it
};

struct Profiles {
  QVector<ProfileLoop> loops;
  QVector<ProfileRegion> regions;  // one per loop, same index
  // The search was ended by a stop of the job (FindProfiles' poll): no loops are given.
  bool interrupted = false;

  bool empty() const { return loops.isEmpty(); }
  // Every loop encloses no area above the tolerance's square (a loop out and back along itself):
  // a solid grown from it would hold no material.
  bool Flat(double tolerance) const {
    for (const ProfileLoop& loop : loops)
      if (loop.area > tolerance * tolerance) return false;
    return true;
  }
  // The region whose inside holds the point (the innermost loop around it); -1 for none.
  int RegionAt(QPointF p) const;
  // A loop whose outline passes within the tolerance of the point; -1 for none.
  int LoopThrough(QPointF p, double tolerance) const;
  // Outlines of the region: its loop, then its holes (filled even-odd).
  QVector<QVector<QPointF>> RegionOutlines(int region) const;
  // Outlines of all loops: the whole sketch filled even-odd.
  QVector<QVector<QPointF>> AllOutlines() const;
};

class OperationPoll;
// The poll, when given, is asked as the work goes on (a sketch of many curves takes seconds); a
// stop ends the search with no loops and `interrupted` set.
Profiles FindProfiles(const QVector<ProfileCurve>& curves, double tolerance,
                      bool formRegions = false, OperationPoll* poll = nullptr);

// Points of a curve from start to end, arcs and circles in steps of at most 5 degrees.
QVector<QPointF> CurvePoints(const ProfileCurve& curve);
// Even-odd test of a point against a closed polygon.
bool PolygonContains(const QVector<QPointF>& polygon, QPointF p);
