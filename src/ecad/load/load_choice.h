#pragma once
// The rules behind the load dialog's choices that need no window: the library partner of an IDF
// board file, the element-load switches and their grid.

#include <QString>
#include <array>

#include "shell/element_layers.h"

// Finds the library file beside the IDF board file files[1] (the load's IdfFiles): the extension
// pairs ([0 board file, 1 library file][pair]) are tried in order, and a pair whose board
// extension equals the file's (any letter case) names the partner stem + library extension. The
// first partner that exists wins: files[3] is its path (on-disk spelling) and files[2] its name,
// and the path is returned. Without one, both are empty and so is the result. A ".brd" board thus
// takes its ".lib" partner, else ".pro".
QString FindIdfLibraryFile(std::array<QString, 4>& files,
                           const std::array<std::array<QString, 6>, 2>& extensionPairs);
// The same for the program's load: Load().IdfFiles with the extension pairs of Elements().
QString FindIdfLibraryFile();

// Reads the element-load switches from the settings (the keys "ElemLoad" & i, on unless "0")
// into `loaded`; the substrate (0) is always on.
void ReadElemLoadSwitches(ElementSwitches& loaded,
                          const std::array<QString, kElementCount>& settingKeys);

// Element rows that some sources never deliver, for source tab k (1..5): the pours (7, 8) are
// hidden for Expedition (2), the solder-mask windows (11, 12) shown only for P-CAD (3) and
// IDF (4). Other elements are always shown.
bool ElemRowShown(int element, int k);

// Switch values of the grid: 0 off, 1 on, 2 grey.
inline constexpr int kSwitchOff = 0;
inline constexpr int kSwitchOn = 1;
inline constexpr int kSwitchGrey = 2;

// The state of an all-side switch over the grid's values (index = element): side 0 the top
// column (odd elements 1..15), side 1 the bottom column (even 2..16). The value of the side's
// first switch when every switch of the side has it, else grey.
int AllSideState(const std::array<int, 20>& switches, int side);

// System colours by their index in the 0x80000000 range, as the load dialog's switches and
// colour boxes name them; anything else is a 32-bit colour with red in the low byte.
inline constexpr quint32 kColorButtonFace = 0x8000000F;
inline constexpr quint32 kColorWindowBackground = 0x80000005;
inline constexpr quint32 kColorWindowText = 0x80000008;
inline constexpr quint32 kColorInfoBackground = 0x80000018;
inline constexpr quint32 kColorPurple = 0x800080;
inline constexpr quint32 kColorRed = 255;

// The colour box of element i with its export colour (the setting ElemExtrudeColor): whether it
// is shown and its colour. An element coloured by height (negative export colour) has no box;
// otherwise the box is shown when the element is loaded and its row is shown for source tab k, in
// the element's export colour, else in the button face colour.
struct ElemColorBox {
  bool visible = false;
  quint32 color = kColorButtonFace;
};
ElemColorBox ElemColorBoxOf(int element, int exportColor, bool loaded, int k);
