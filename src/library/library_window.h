#pragma once
// What the model library window does, below the window: the rescan of the library for its MCAD
// system, the MCAD choice, the library folders, the shown library entry, the file browser's
// lookup, the model given to a component, the copy commands and the pattern button. The form
// (frmModels) reads and writes its controls and calls these.

#include <QString>
#include <QStringList>
#include <array>

#include "library/model_library.h"

struct SettingsMirror;

// Colours the window paints with (32-bit values, red in the low byte).
inline constexpr int kLibraryPathBlue = 0xFF0000;
inline constexpr int kModelViewOrange = 0x80FF;
inline constexpr int kSystemGrayTextColor = static_cast<int>(0x80000011u);

// ---- rescan ----------------------------------------------------------------------------------

// What a rescan leaves for the window to show.
struct LibraryRescan {
  QString pattern;      // File1's pattern
  QString mcadName;     // the MCAD name of the menus: the item's caption, or "MCAD"
  QStringList entries;  // lstModelName's entries; entry k is row k of the table
  int modelCount = 0;   // lblFileCount
};

// The rescan for McadIndex: the masks and extensions of the system, McadSelected holding
// exactly the flag of the index (none outside 0 to 2), the host's MCAD menus, the table
// emptied and filled from LibriaryPath0 and LibriaryPath1 (only for a system with masks), sorted
// by model name by character code. An empty library folder is never scanned. The index, ViewSTEP,
// the folders and affixes come from the settings; the tool tips name the source.
LibraryRescan RescanLibrary(ModelLibrary& library, const SettingsMirror& settings,
                            const QString& sourceName);
// The same with the program's settings and source name.
LibraryRescan RescanLibrary(ModelLibrary& library);

// File1's pattern for an MCAD index with ViewSTEP.
QString LibraryFilePattern(const QString& mcadIndex, bool viewStep);

// The number of rows in use (column 6 not empty).
int LibraryModelCount(const ModelLibraryTable& table);

// The MCAD choice of option `index` (0..2): McadSelected and the host's menus and tool tips
// follow it; the window's caption "Модели " and the option's caption without "&". Unless the
// window is activating: McadIndex and "LastMCAD" store it (the caller then rescans and refreshes
// the found models).
QString ChooseLibraryMcad(ModelLibrary& library, int index, const QString& optionCaption,
                          bool activating);

// ---- library folders -------------------------------------------------------------------------

// A folder chosen for index i (0..3): normalised, stored under "LibriaryPath" & i and read back
// with the program folder as default into its mirror; the stored value is returned.
QString StoreLibraryFolder(int index, const QString& text);
// The folder of index i cleared: an empty value stored and read back.
QString ClearLibraryFolder(int index);
// The mirror of folder i (LibriaryPath0..3).
QString& LibraryFolder(int index);

// ---- the shown entry -------------------------------------------------------------------------

struct LibraryEntryView {
  QString modelPath;               // column 5 of the row
  QString drawingPath;             // the mounting-view drawing (FindVersionedFile of column 0)
  std::array<int, 4> pathColor{};  // lblLibrPath(0..3): blue when it lies on the path
};
// The paths of list entry `row` (-1: none selected); a row whose column 0 is empty shows none.
LibraryEntryView LibraryEntry(const ModelLibraryTable& table, int row);

// Where the previews of a shown entry go: into the library images, which always show the entry
// the list has selected and the path below them names, and, when asked from a tree, into the
// component images too; SolidWorks previews come from its cached bitmaps.
struct PreviewRoute {
  bool bySolidWorks = false;
  bool component = false;  // imgComp3D, imgComp2D besides imgLibr3D, imgLibr2D
};
PreviewRoute LibraryPreviewRoute(bool solidWorks, bool fromTree);

// The first row whose column 5 is the file folder/fileName (letter case and separators aside);
// -1 when the file is not in the table (an older numbered version, for one).
int LibraryRowOfFile(const ModelLibraryTable& table, const QString& folder,
                     const QString& fileName);

// The file name without the library's part extension when it matches the part mask, else
// without the assembly extension when it matches that mask; "" otherwise and for "".
QString ModelNameFromFileName(const ModelLibrary& library, const QString& fileName);
// The same with the program's library.
QString ModelNameFromFileName(const QString& fileName);

// The model name given to a component from list entry `row`: column 0 without the affixes.
QString AppliedModelName(const ModelLibraryTable& table, int row);

// ---- component tree commands -----------------------------------------------------------------

// The type name of a type node's text: the first "П  " removed, trimmed.
QString TypeNameOfNode(const QString& nodeText);
// Designators joined by ", " and grouped (runs of three or more joined by "-").
QString GroupedRefDes(const QStringList& refDes);

// The pattern button: the caption names the board view's pattern mode; a click runs the host's
// pattern items for the next mode and gives the next caption. Returns false for an unknown
// caption (nothing runs).
bool NextPatternMode(const QString& caption, bool pcadSource, ModelLibraryHost* host,
                     QString& nextCaption);
// The caption for the board view's pattern mode.
QString PatternModeCaption(bool pattAssy, bool pattSilk, bool pattOut);

// True when the folder text occurs in the path, letter case and separators aside; an empty
// folder occurs nowhere.
bool PathContainsFolder(const QString& path, const QString& folder);

// The files of a folder that match one of the ";"-separated patterns, letter case aside, in
// name order.
QStringList PatternFiles(const QString& folder, const QString& pattern);

// The folder of a preview's file opened in the file manager when it exists; false otherwise.
// When the folder exists but no program opens it the user is told why, the folder named as
// `whatFolder` says ("папку с моделью компонента").
bool OpenModelFolder(const QString& path, const QString& whatFolder);
// A model's or drawing's file (a preview's, a list row's) opened in the program of its type; when
// no program opens it the user is told so and the file named, as for a folder.
bool OpenModelFile(const QString& path);
