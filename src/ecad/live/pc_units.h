#pragma once
// Conversions the P-CAD readers share: DBX lengths to model millimetres relative to the board
// origin, tenths of a degree to radians, the load switches, and appending to a model array.

#include <numbers>

#include "ecad/live/work_with_pc.h"
#include "model/board_model.h"
#include "shell/load_state.h"

namespace pcad {

inline constexpr double kPi = std::numbers::pi;

inline double X(qint32 v) { return DbxToMm(v) - Board().BoardMinX; }
inline double Y(qint32 v) { return DbxToMm(v) - Board().BoardMinY; }
inline double Angle(qint32 tenths) { return tenths * kPi / 1800.0; }
inline bool On(int element) { return Load().ElemLoaded[static_cast<size_t>(element)]; }

// Into the last element when it holds nothing, else as a new one.
template <typename Array, typename Ptr>
void Append(Array& items, const Ptr& p) {
  if (!items.empty() && !items.back())
    items.back() = p;
  else
    items.push_back(p);
}

}  // namespace pcad
