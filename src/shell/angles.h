#pragma once
// Angle constants and the angle helpers every subsystem shares. Angles are radians measured
// counter-clockwise from +X; lengths are millimetres.

// The constants are 64-bit floats derived from Pi = 4 * arctan(1). The literal below is exactly
// that double (a test checks it), so every constant is computed once, at compile time, and is
// usable during static initialisation of any other unit.
inline constexpr double Pi = 3.141592653589793;
inline constexpr double HalfPi = Pi * 0.5;
inline constexpr double QuarterPi = Pi * 0.25;
inline constexpr double PiOver13 = Pi / 13;
inline constexpr double OneAndHalfPi = Pi * 1.5;
inline constexpr double TwoPi = Pi + Pi;
inline constexpr double ThreePi = Pi * 3;
inline constexpr double RadToDegFactor = 180 / Pi;
inline constexpr double DegToRadFactor = Pi / 180;

// Direction mirrored across the vertical axis (x becomes -x), for the bottom side. Angles within
// 0.00005 of 0, Pi or 2Pi come out exactly as Pi, 0 and Pi. The result is in [0, 2Pi] for any
// angle: angles below 0 or above 4Pi are first brought into [0, 2Pi).
double MirrorAngle(double a);

// Direction mirrored across the horizontal axis (y becomes -y): TwoPi - a.
double ReverseAngle(double a);

// Corners of a w x h rectangle turned by `rotation` about (xc, yc). For positive sizes and
// rotation 0 they run counter-clockwise from the lower right. A zero width or height gives the
// degenerate rectangle (a segment) with the same corner order; both zero gives eight zeros.
void RectCorners(double w, double h, double rotation, double xc, double yc, double& X1, double& Y1,
                 double& X2, double& Y2, double& X3, double& Y3, double& X4, double& Y4);

// Direction of (X, Y) seen from (X0, Y0), in [0, 2Pi); coordinates are compared after rounding to
// 6 decimals, so points closer than that count as level, plumb or equal (equal gives 0).
double LineAngle(double X, double Y, double X0, double Y0);

// The quarter turn (0, HalfPi, Pi, OneAndHalfPi) nearest to a text angle; each boundary belongs
// to the upper range; angles outside [0, 2Pi] give 0.
double SnapAngleToRightAngle(double a);
