#pragma once
// Conversions the P-CAD readers share: tenths of a degree to radians, and appending to a model
// array. Lengths relative to the board origin are the read's own (PCRead::X, PCRead::Y).

#include <QtGlobal>
#include <numbers>

namespace pcad {

inline constexpr double kPi = std::numbers::pi;

inline double Angle(qint32 tenths) { return tenths * kPi / 1800.0; }

// Into the last element when it holds nothing, else as a new one.
template <typename Array, typename Ptr>
void Append(Array& items, const Ptr& p) {
  if (!items.empty() && !items.back())
    items.back() = p;
  else
    items.push_back(p);
}

}  // namespace pcad
