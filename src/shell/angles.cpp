#include "shell/angles.h"

#include <cmath>

#include "shell/vb.h"

double MirrorAngle(double a) {
  if (!std::isfinite(a)) return a;
  if (a > TwoPi) a -= TwoPi;
  // Angles the callers never pass (below 0, above 4Pi) are brought into [0, 2Pi) first so that
  // the mirror image is still a direction of the same turn.
  if (a < 0 || a > TwoPi) {
    a = std::fmod(a, TwoPi);
    if (a < 0) a += TwoPi;
  }
  const double r = Round(a, 4);
  const double twoPi4 = Round(TwoPi, 4);
  const double pi4 = Round(Pi, 4);
  if (r == 0 || r == twoPi4) return Pi;
  if (r == pi4) return 0;
  if (r > 0 && r < pi4) return Pi - a;
  if (r > pi4 && r < twoPi4) return ThreePi - a;
  return a;
}

double ReverseAngle(double a) { return TwoPi - a; }

void RectCorners(double w, double h, double rotation, double xc, double yc, double& X1, double& Y1,
                 double& X2, double& Y2, double& X3, double& Y3, double& X4, double& Y4) {
  X1 = Y1 = X2 = Y2 = X3 = Y3 = X4 = Y4 = 0;
  if (w == 0 && h == 0) return;
  const double d = 0.5 * std::sqrt(w * w + h * h);
  // A zero width has the diagonal straight up (or down for a negative height); arctan of h / 0
  // would divide by zero.
  const double phi = w == 0 ? (h > 0 ? HalfPi : -HalfPi) : std::atan(h / w);
  const double u = rotation - phi;
  const double v = rotation + phi;
  X1 = xc + d * std::cos(u);
  Y1 = yc + d * std::sin(u);
  X2 = xc + d * std::cos(v);
  Y2 = yc + d * std::sin(v);
  X3 = xc - d * std::cos(u);
  Y3 = yc - d * std::sin(u);
  X4 = xc - d * std::cos(v);
  Y4 = yc - d * std::sin(v);
}

double LineAngle(double X, double Y, double X0, double Y0) {
  X = Round(X, 6);
  Y = Round(Y, 6);
  X0 = Round(X0, 6);
  Y0 = Round(Y0, 6);
  const double dx = X - X0;
  const double dy = Y - Y0;
  if (X == X0) {
    if (Y > Y0) return HalfPi;
    if (Y < Y0) return OneAndHalfPi;
    return 0;
  }
  const double t = std::fabs(std::atan(dy / dx));
  if (X > X0) {
    if (Y == Y0) return 0;
    return Y > Y0 ? t : TwoPi - t;
  }
  if (Y == Y0) return Pi;
  return Y > Y0 ? Pi - t : Pi + t;
}

double SnapAngleToRightAngle(double a) {
  if (a < 0 || a > TwoPi) return 0;
  if (a < QuarterPi) return 0;
  if (a < 0.75 * Pi) return HalfPi;
  if (a < 1.25 * Pi) return Pi;
  if (a < 1.75 * Pi) return OneAndHalfPi;
  return 0;
}
