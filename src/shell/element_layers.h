#pragma once
// The twenty element layers, numbered 0..19 as every element table and switch array is indexed.
//   0 board substrate; 1/2 component pads top/bottom; 3/4 via pads; 5/6 conductors; 7/8 pours;
//   9/10 polygons; 11/12 solder-mask windows; 13/14 silkscreen; 15/16 components;
//   17 component-pin holes; 18 via holes; 19 mounting and tooling holes.
// Odd indices 1..15 are the top side, even indices 2..16 the bottom side.

#include <array>

inline constexpr int kElementCount = 20;

// One switch per element layer (which layers a load reads, which an export writes).
using ElementSwitches = std::array<bool, kElementCount>;

// The element layers by name, for the call sites.
namespace Elem {
inline constexpr int Board = 0;
inline constexpr int PadsTop = 1, PadsBot = 2;
inline constexpr int ViasTop = 3, ViasBot = 4;
inline constexpr int WiresTop = 5, WiresBot = 6;
inline constexpr int PoursTop = 7, PoursBot = 8;
inline constexpr int PolysTop = 9, PolysBot = 10;
inline constexpr int MasksTop = 11, MasksBot = 12;
inline constexpr int SilkTop = 13, SilkBot = 14;
inline constexpr int CompsTop = 15, CompsBot = 16;
inline constexpr int PinHoles = 17, ViaHoles = 18, MountHoles = 19;
}  // namespace Elem
