#pragma once
// The export dialog's stored options: one settings key per option, read with its default,
// validation and fall-back into one record of the dialog's option copies. The dialog's handlers
// update a copy and store its key together; the export reads the copies.

#include <QString>
#include <QStringList>

#include "model/component_pcb.h"

struct ExecOptions {
  QString WhatToDo = QStringLiteral("0");        // the action "0".."6"
  QString AttrPosition3D = QStringLiteral("0");  // "3DAttrPosition"
  QString AttrPosition2D = QStringLiteral("0");  // "2DAttrPosition"
  bool FixComponents = false;
  bool ElemTopOneFile = false;
  bool ElemBotOneFile = false;
  bool CopperOneFile = false;
  bool AttrExec3D = false;                         // "3DAttrExec"
  QString AttrPlace3D = QStringLiteral("0");       // "3DAttrPlace"
  bool AttrRelatively3D = false;                   // "3DAttrRelatively"
  QString FontSizeMax3D = QStringLiteral("5,00");  // "3DFontSizeMax"
  QString FontSizeMin3D = QStringLiteral("1,00");  // "3DFontSizeMin"
  QString DrawFontSizeLast = QStringLiteral("2,5");
  double AttrCoefficient3D = 0.5;  // "3DAttrCoefficient", 0.1..1.5
  int AttrColor3D = 0;             // "3DAttrColor"
  bool CreateDrawingPlate = false;
  bool CreateDrawingAssebmbly = false;
  QString DrawPlateScaleLast = QStringLiteral("1 : 1");
  QString DrawAsseScaleLast = QStringLiteral("1 : 1");
  bool ExecAttrInSideView = false;
  QString AttrNamesToDraw = QStringLiteral("0");      // "0".."3"
  QString AttrToDrawFromLayer = QStringLiteral("0");  // "0" Top, "1" Bottom
  bool ExecOnlyAttributes = false;
  bool ExecCreateMountingViews = false;
  bool ExecOnActiveSheet = true;
  bool ExecOnAddedSheet = false;
  bool ExecOnlyMissingViews = false;
  bool ExecReplaceMountingViews = false;
  bool ExecReplaceAllMountingViews = true;
  bool ExecReplaceSelectedMountingViews = false;
};

// Reads every option key in order into the record and the "ElemChecked" keys into the shared
// Load().ElemChecked. Numbers may be written with "," or "."; a value that fails its check takes
// its default.
void GetSettingRegistry(ExecOptions& options);

// The eight drawing scales, "1 : 1" first.
const QStringList& DrawingScales();
// The scale when it is one of the eight, else "1 : 1".
QString NormalizeScale(const QString& scale);
// The fourteen font heights (mm) formatted "0.0" with the locale's decimal sign, largest first.
QStringList FontSizeItems();

// The greatest Offset + Height of the components (0 when none is greater); raises
// maxHeightBelow to the greatest HeightDown - substrateThick - Offset when that is greater.
double MaxCompHeight(const ComponentArray& comps, double substrateThick, double& maxHeightBelow);
