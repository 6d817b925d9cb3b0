#pragma once
// Numbered versions of library files: "R0805.slddrw.3" is version 3 of "R0805.slddrw". The
// mounting-view drawings of the models are looked up by these rules.

#include <QString>

// The folder (ending in a separator), the model name without its configured affixes and "/".
QString ModelSubfolderPath(const QString& folder, const QString& modelFileName);

// The newest numbered version name+ext+".N" (largest N) in the folder, else the plain file
// name+ext, else the same two searches in the model's sub-folder; "" when nothing is found.
// Names are matched literally and without regard to case; the result has the on-disk spelling
// and "/" separators. An empty folder is no folder: nothing is found. Never throws.
QString FindLatestFileVersion(const QString& folder, const QString& name, const QString& ext);

// The mounting-view drawing of a model (extension ModelDrawExt of the library's MCAD system):
// the newest version in the central drawing folder (LibriaryPath2), else in the local one
// (LibriaryPath3); "" when neither has it.
QString FindVersionedFile(const QString& modelBaseName);
// The same with the drawing extension and the two drawing folders given.
QString FindVersionedFile(const QString& modelBaseName, const QString& drawExt,
                          const QString& centralFolder, const QString& localFolder);

// While one lives, the version searches list each folder once and keep the listing (a tree of
// many components looks into the same drawing folders again and again). Scopes nest.
class VersionedFileListingScope {
 public:
  VersionedFileListingScope();
  ~VersionedFileListingScope();
  VersionedFileListingScope(const VersionedFileListingScope&) = delete;
  VersionedFileListingScope& operator=(const VersionedFileListingScope&) = delete;
};
