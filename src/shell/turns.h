#pragma once
// Turns between two angles, whatever turn either was written in: a rotation of -90 degrees and
// one of 270 are the same place.

// The angle (radians) brought within one turn, [0, 2π): -π/2 is 3π/2.
double OneTurnAngle(double angle);
// The turn that takes the angle `from` to the angle `to` (radians, either of any sign or size),
// the shorter way round: in (-π, π].
double TurnBetween(double from, double to);
