#pragma once
// The constant tables that hang on the twenty element layers (numbered in element_layers.h).

#include <QString>
#include <array>

#include "shell/element_layers.h"

// Layer thickness per element: [unit column][element], columns 0 µm, 1 mm (the master), 2 cm,
// 3 m, 4 mil, all texts.
using ThicknessTable = std::array<std::array<QString, kElementCount>, 5>;

struct ElementTables {
  // [MCAD system: 0 Autodesk Inventor, 1 CATIA, 2 SolidWorks][kind: 0 part template,
  // 1 assembly template, 2..4 drawing templates, 5 empty, 6 system name]
  std::array<std::array<QString, 7>, 3> McadTemplateFilter;
  std::array<QString, kElementCount> ElemThicknessBuiltIn;        // mm with a decimal comma
  std::array<QString, kElementCount> ElemThicknessKey;            // P-CAD attribute names
  std::array<QString, kElementCount> ElemViewKey;                 // view switches; empty for 0
  std::array<QString, kElementCount> ElemImageOff;                // ElemViewKey & "0"
  std::array<QString, kElementCount> ElemImageOn;                 // ElemViewKey & "1"
  std::array<QString, kElementCount> ElemLoadSettingKey;          // "ElemLoad" & i
  std::array<QString, kElementCount> ElemCheckedSettingKey;       // "ElemChecked" & i
  std::array<QString, kElementCount> ElemExtrudeColorSettingKey;  // "ElemExtrudeColor" & i
  std::array<QString, kElementCount> ElemExtrudePlaceSettingKey;  // "ElemExtrudePlace" & 1..16
  std::array<QString, kElementCount> ElemColorSettingKey;  // "ElemInGraphicalWindowColor" & i
  std::array<QString, kElementCount> ElemViewSettingKey;   // "ElemInGraphicalWindowView" & i
  std::array<QString, kElementCount> ElemDefaultColor;     // decimal text; "-1" by height
  // [0 board file, 1 library file][pair 0..5], in search order.
  std::array<std::array<QString, 6>, 2> IdfExtensionPairs;
  // MCAD part names of the element bodies 0..17 (17: the one body of all holes).
  std::array<QString, 18> ElemBodyName;
  ThicknessTable ElemThickness;

  void reset();
};

ElementTables& Elements();

// Fills every table except ElemBodyName and ElemThickness (the program's, or the tables given).
void FillingArrays();
void FillingArrays(ElementTables& tables);
// Fills ElemBodyName from the current board document name (ElementPartName), or that of the
// tables given from the design file name given.
void FillLayerBodyNames();
void FillLayerBodyNames(ElementTables& tables, const QString& ecadFileName);
// Recomputes columns 0, 2, 3 and 4 of a row from its mm column, with the locale decimal sign.
// A row outside the table throws std::out_of_range.
void FillThicknessUnitsRow(ThicknessTable& table, int row);
