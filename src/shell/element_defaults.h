#pragma once
// Constant columns of the twenty element layers that are needed before the element tables are
// filled (the settings mirrors start from them).

// Default colour per element: red + 256 × green + 65536 × blue; -1 is colour by height.
inline constexpr int kElemDefaultColor[20] = {
    49152, 16777215, 16777215, 16711680, 16711680, 255, 65280, 16711808, 16711808, 255,
    255,   13619151, 13619151, 16777215, 16777215, -1,  -1,    33023,    16776960, 9568145};

// Built-in thickness in mm, written with a decimal comma; empty for the components (15, 16).
inline constexpr const char* kElemThicknessBuiltIn[20] = {
    "1,500", "0,035", "0,035", "0,030", "0,030", "0,030", "0,030", "0,035", "0,035", "0,035",
    "0,035", "0,035", "0,035", "0,040", "0,040", "",      "",      "0,000", "0,000", "0,000"};
