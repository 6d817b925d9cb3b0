#include "shell/turns.h"

#include <cmath>

#include "shell/angles.h"

double OneTurnAngle(double angle) {
  double a = std::fmod(angle, TwoPi);
  if (a < 0) a += TwoPi;
  // fmod of a tiny negative angle plus a whole turn rounds up to the turn itself.
  return a >= TwoPi ? 0 : a;
}

double TurnBetween(double from, double to) {
  double d = OneTurnAngle(to) - OneTurnAngle(from);
  if (d > Pi)
    d -= TwoPi;
  else if (d <= -Pi)
    d += TwoPi;
  return d;
}
