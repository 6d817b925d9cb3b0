#pragma once
// What the load dialog and the main window tell the readers, the model and the exports about the
// board being loaded: the source kind, the files and the element-load switches. Tests set these
// directly. What a load reports to while it runs is its LoadContext (shell/load_context.h).

#include <QString>
#include <array>

#include "shell/element_layers.h"

struct LoadState {
  // Source of the loaded or chosen board; exactly one is set ("1".."5").
  bool SourceAD = false;    // Altium file
  bool SourceEPCB = false;  // Expedition
  bool SourcePCAD = false;  // P-CAD
  bool SourceIDF = false;   // IDF files
  bool SourceCAM = false;   // CAM (no reader)
  // Sets the flag of source kind "1".."5" and clears the others.
  void SetSourceKind(const QString& kind);
  // Display name of the source: "AD", "Expedition PCB", "P-CAD PCB" or "IDF".
  QString SourceName;

  QString EcadFilePath;  // full path of the loaded design file
  QString EcadFileName;  // its name as stored on disk

  // One entry per Altium file slot (0, 1): path, outline layer (empty: the Board record),
  // top and bottom assembly layers.
  std::array<QString, 2> AdFilePaths;
  std::array<QString, 2> AdFileNames;  // the files' names as stored on disk
  std::array<QString, 2> ADBoardLayer;
  std::array<QString, 2> ADTopAssyLayer;
  std::array<QString, 2> ADBotAssyLayer;

  // The P-CAD move-only switch was ticked when the load started: the move window opens instead
  // of the main window.
  bool MoveHighlightedOnly = false;

  // 0 board file name, 1 board file path, 2 library file name (empty: none), 3 library path.
  std::array<QString, 4> IdfFiles;

  // Element-load switches by element layer index 0..19.
  ElementSwitches ElemLoaded{};
  // Elements chosen for the MCAD export (export dialog, settings "ElemChecked" & i); the IDF
  // writer reads 17..19 for the plating rings of the holes.
  ElementSwitches ElemChecked{};

  // Board material density; set to "1" by the load when empty.
  QString PlateDensity;

  void reset();
};

LoadState& Load();
