#pragma once
// Geometry the stand-in MCAD servers share for sketch curves: an arc through three points, the
// middle of an arc, a curve's length, and a closed chain of curves grown outward or inward by a
// distance (lines moved parallel, arcs made concentric, corners of two lines meeting where the
// moved lines cross, other gaps closed by a line). Units are the caller's.

#include <QPointF>
#include <QVector>

#include "platform/cad_standin/profiles.h"

// The arc from a to b through m; a curve of kind Line when the three lie on one line.
ProfileCurve ArcThrough(QPointF a, QPointF b, QPointF m);
// The point halfway along an arc.
QPointF ArcMiddle(const ProfileCurve& arc);
// Length of a line, an arc or a whole circle.
double CurveLength(const ProfileCurve& curve);

// A curve with the direction it is walked in a chain.
struct WalkedCurve {
  ProfileCurve curve;
  bool reversed = false;
  QPointF from() const { return reversed ? curve.end : curve.start; }
  QPointF to() const { return reversed ? curve.start : curve.end; }
};

// The curves of a loop walked one after the other: each starts where the one before ends; the
// first keeps its own direction when keepFirst, else it is turned to meet the second.
QVector<WalkedCurve> WalkChain(const QVector<ProfileCurve>& curves, bool keepFirst);
// Twice the signed area a walked chain encloses: positive when it runs counter-clockwise.
double WalkedArea(const QVector<WalkedCurve>& walk);
// The closed walked chain grown outward by d (inward for a negative d). Ends closer than
// samePoint already meet. Curves that vanish (an arc shrunk to nothing) are left out.
QVector<ProfileCurve> OffsetClosedChain(QVector<WalkedCurve> walk, double d, double samePoint);
