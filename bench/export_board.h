#pragma once
// The board of a whole export, read into the program as the main window's load leaves it: the
// layer thicknesses of the defaults, every hole checked and the components of both sides chosen.

#include <QFileInfo>
#include <QString>

#include "altium_board_load.h"
#include "ecad/altium/ad_reader.h"
#include "mcad_bench.h"
#include "model/board_model.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/load_state.h"
#include "shell/settings.h"

inline void ReadExportBoard(const QString& file) {
  PrepareAltiumLoad(file);
  ReadADData(0, nullptr);
  CheckEveryHole(Board());
  Load().EcadFileName = QFileInfo(file).fileName();
  FillingArrays();
  FillLayerBodyNames();
  ThicknessTable& thickness = Elements().ElemThickness;
  for (int i = 0; i < kElementCount; ++i) {
    if (i == Elem::CompsTop || i == Elem::CompsBot) continue;
    thickness[1][size_t(i)] = Settings().ElemThicknessDefault[size_t(i)];
    if (thickness[1][size_t(i)].isEmpty())
      thickness[1][size_t(i)] = Elements().ElemThicknessBuiltIn[size_t(i)];
    FillThicknessUnitsRow(thickness, i);
  }
  for (QString& place : Settings().ElemExtrudePlace) place = QStringLiteral("0");
}
