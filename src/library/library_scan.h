#pragma once
// The scan of the model folders into the library table.

#include <QString>

#include "library/model_library.h"

struct SettingsMirror;

// Adds the model files of the folder and of all its sub-folders to the table: in each folder
// the assemblies, then the parts, then (with ViewSTEP) ".stp" and ".step" files, each named
// ModelNamePrefix, anything, ModelNameSuffix and the extension (letter case ignored), then the
// sub-folders in name order. Folders named "OldVersions" are passed over, and so is a folder
// reached a second time through a link. Numbered versions ("R1.sldprt.3") are not listed. A
// folder that does not exist adds nothing. ViewSTEP and the affixes come from the settings.
void ListFile(const SettingsMirror& settings, const QString& folder, ModelLibraryTable& table,
              const QString& asmMask, const QString& partMask, const QString& asmExt,
              const QString& partExt);
// The same with the program's settings.
void ListFile(const QString& folder, ModelLibraryTable& table, const QString& asmMask,
              const QString& partMask, const QString& asmExt, const QString& partExt);

// Enters one found file: one row per folder and file name (compared without regard to case);
// a numbered version "name.ext.N" enters the row of "name.ext" when N is higher than the row's
// version, a plain file counting lower than any version.
void AddModelFileMatch(ModelLibraryTable& table, const QString& folder, const QString& fileName);
