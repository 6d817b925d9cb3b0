#pragma once
// Stateless plane geometry on 64-bit floats shared by the board model and the readers: rotation
// of points and rectangles, degree/radian conversion, arc end and middle points, extents in a
// component's own frame, the arc through a chord, and the sweep and turning direction of an arc
// given by three points. Millimetres with Y up; radians counter-clockwise from +X.
//
// A frame is a centre (cx, cy) and an angle a: a board point is taken into it by subtracting the
// centre and turning the difference by -a. Running extents are four doubles (min X, min Y,
// max X, max Y) owned by the caller; all four exactly 0 means empty, so the first entity sets
// them and later ones only widen them.

#include <QString>

// Turns (x, y) about (cx, cy) by angle (counter-clockwise for a positive angle).
void RotatePoint(double cx, double cy, double angle, double& x, double& y);

// Corners of the box, clockwise from the top left (min X, max Y), each turned about (cx, cy); an
// angle of 0 gives the box's own corners exactly.
void RotatedRectCorners(double minX, double minY, double maxX, double maxY, double angle, double cx,
                        double cy, double& X1, double& Y1, double& X2, double& Y2, double& X3,
                        double& Y3, double& X4, double& Y4);

// Degrees rounded to 1 decimal.
double RadToDeg(double rad);
double DegToRad(double deg);

// Start, end and middle point of the arc from `as` to `ae`; the middle angle may exceed 2Pi
// (an end angle of exactly 0 counts as 2Pi, and an end below the start is raised by a turn).
void ArcEndPoints(double cx, double cy, double r, double as, double ae, double& xs, double& ys,
                  double& xe, double& ye, double& xm, double& ym, double& am);

// Widens the running extents by a line, measured in the frame.
void LineExtentsInFrame(double xs, double ys, double xe, double ye, double frameX, double frameY,
                        double frameAngle, double& minX, double& minY, double& maxX, double& maxY);

// The board point of the point (x, y) of the frame: the frame's own point turned by the frame
// angle and shifted by its centre, exactly (no direction rounded). A box measured in a component's
// frame about pad 1 stands on the board with its middle there.
void FramePointOnBoard(double frameX, double frameY, double frameAngle, double x, double y,
                       double& boardX, double& boardY);

// Widens the running extents by a counter-clockwise arc from start to end around (acx, acy), or
// by a full circle when start and end agree to 6 decimals (a whole turn comes round onto its start
// only to the last steps of its numbers), measured in the frame.
void ArcExtentsInFrame(double xs, double ys, double xe, double ye, double frameX, double frameY,
                       double frameAngle, double acx, double acy, double r, double& minX,
                       double& minY, double& maxX, double& maxY);

// The counter-clockwise arc of the given sweep through the chord (for a negative direction sign
// the chord ends are swapped first). Throws std::domain_error for a sweep of 0 or a whole number
// of turns, where the chord gives no arc.
void ArcFromChord(double x1, double y1, double x2, double y2, double sweep, double dir, double& xc,
                  double& yc, double& r, double& as, double& ae, double& am);

// Polar angle of (x1 - x2, y1 - y2) plus a quarter turn, in [0, 3Pi) (not reduced).
double VectorAngle(double x1, double y1, double x2, double y2);

// Sweep of the arc from A through B to C, 0 when the turn is nil. For three points on a circle
// turning counter-clockwise this is the arc's sweep; turning clockwise it comes out as the
// complement to a full turn.
double AngleBetweenVectors(double ax, double ay, double bx, double by, double cx, double cy);
// The same with the six coordinates as number texts (read with StrToDouble, either decimal sign).
double AngleBetweenVectors(const QString& ax, const QString& ay, const QString& bx,
                           const QString& by, const QString& cx, const QString& cy);

// +1 when the arc from start through middle to end runs counter-clockwise, -1 clockwise, 0 when
// start and end coincide (compared at 6 decimals).
double PointsOrientation(double xs, double ys, double xe, double ye, double xm, double ym);
