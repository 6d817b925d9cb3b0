#pragma once
// The demo board loaded for a picture of its board part in a stand-in MCAD program: every hole
// checked, every layer with its built-in thickness (and the plating of pin and via holes), the
// layers' part names, and the colours the pictures show the layers in.

#include <QString>

#include "ecad/altium/ad_test_support.h"
#include "mcad/mcad_link.h"
#include "model/board_model.h"
#include "shell/elements.h"

inline void LoadDemoBoardForItsPart() {
  ReadDemoBoardEveryHoleChecked();
  FillingArrays();
  auto& mm = Elements().ElemThickness[1];
  for (int i = 0; i < kElementCount; ++i)
    if (mm[size_t(i)].isEmpty()) mm[size_t(i)] = Elements().ElemThicknessBuiltIn[size_t(i)];
  mm[Elem::PinHoles] = QStringLiteral("0.025");
  mm[Elem::ViaHoles] = QStringLiteral("0.025");
  FillLayerBodyNames();
}

// Copper, a green substrate and masks, white silkscreen; as the export passes colours: red +
// 256 × green + 65536 × blue.
inline ElementColors DemoBoardPartColours() {
  const auto rgb = [](int r, int g, int b) { return QString::number(r + 256 * g + 65536 * b); };
  ElementColors colors;
  colors.fill(rgb(200, 160, 40));
  colors[Elem::Board] = rgb(60, 120, 70);
  colors[Elem::MasksTop] = colors[Elem::MasksBot] = rgb(30, 90, 50);
  colors[Elem::SilkTop] = colors[Elem::SilkBot] = rgb(245, 245, 245);
  return colors;
}
