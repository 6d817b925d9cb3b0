#pragma once
// The search of a component's 3D model file by the library's naming rules: in the library
// table, and first in the ComponentsPCB folder of the current MCAD document when there is one.

#include <QString>
#include <array>

struct ModelLibrary;
struct SettingsMirror;

// What the library's lookups follow: the library table with its MCAD masks and extensions, and
// the settings (library folders, model-name affixes, search criteria ModelFindBy).
struct LibraryRules {
  const ModelLibrary& library;
  const SettingsMirror& settings;
};
// The program's: Library() and Settings().
LibraryRules ProgramLibraryRules();

// The row of a model name in the library table, or -1. The name is made safe for file names and
// compared without regard to case; among its rows an assembly of the library's MCAD system wins
// (a numbered version too), then a part, then a ".step" file, then the last row. path receives
// column 4 of the row; it is left as it came when no row matches.
int FindModelIndex(const ModelLibrary& library, const QString& modelName, QString& path);
// The same in the program's library.
int FindModelIndex(const QString& modelName, QString& path);

// What found a component's model in the library table, and where.
struct ModelMatch {
  int row = -1;
  bool byModelName = false;
  bool byType = false;
  bool byGraphicName = false;
  bool byCombined = false;  // type " (" graphic name ")"
  bool byPartNumber = false;
  QString path;  // column 4 of the row; empty when nothing is found
};

// Tries, each only while nothing is found and only when its criterion (ModelFindBy) is on: the
// model-name attribute with the affixes, the type, the graphic name, the combined name (type
// and graphic name both on), the part number without affixes; at last the combined name
// whatever the criteria.
ModelMatch FindModel(const LibraryRules& rules, const QString& modelName, const QString& compType,
                     const QString& graphicName, const QString& partNumber);
// The same with the program's library and settings.
ModelMatch FindModel(const QString& modelName, const QString& compType, const QString& graphicName,
                     const QString& partNumber);

struct FoundModelRows;

// The rows of the model search for a component's four texts as the main window's model page
// shows them: a row is bold when its own criterion found the model (the combined name makes none
// bold); the model-name row reads "(Не задано)" for an empty name and is then disabled. The
// rows of the criteria switched off (findBy, as ModelFindBy) are disabled.
FoundModelRows MainWindowModelRows(const std::array<bool, 4>& findBy, const ModelMatch& match,
                                   const QString& modelName, const QString& compType,
                                   const QString& graphicName, const QString& partNumber);
FoundModelRows LibraryWindowModelRows(const std::array<bool, 4>& findBy, const ModelMatch& match,
                                      const QString& modelName, const QString& compType,
                                      const QString& graphicName, const QString& partNumber);
// The same with the program's ModelFindBy.
FoundModelRows MainWindowModelRows(const ModelMatch& match, const QString& modelName,
                                   const QString& compType, const QString& graphicName,
                                   const QString& partNumber);
// The same rows as the model library window shows them: the combined name makes the type and the
// graphic-name rows bold and shows the "+" between them.
FoundModelRows LibraryWindowModelRows(const ModelMatch& match, const QString& modelName,
                                      const QString& compType, const QString& graphicName,
                                      const QString& partNumber);

// The full path of a component's model file, or "". With a ComponentsPCB folder set, the file
// is looked for there first by the same criteria (a generated "TOLMEN_" part counting as well);
// then, and without a folder, the library table is searched. Empty extensions stand for the
// library's ones.
QString FindComponentModelFile(const LibraryRules& rules, const QString& modelName,
                               const QString& compType, const QString& graphicName,
                               const QString& partNumber, const QString& asmExt = QString(),
                               const QString& partExt = QString());
// The same with the program's library and settings.
QString FindComponentModelFile(const QString& modelName, const QString& compType,
                               const QString& graphicName, const QString& partNumber,
                               const QString& asmExt = QString(),
                               const QString& partExt = QString());

// The first existing file among folder + prefix + name + suffix + each of ext1, ext2, ".stp",
// ".step" (empty ones skipped), then folder + generatedPrefix + name + ext2 when a generated
// prefix is given; "" when none exists. The folder ends in a separator; names are matched without
// regard to case and the on-disk spelling is returned.
QString FindModelFileByName(const QString& prefix, const QString& suffix, const QString& folder,
                            const QString& name, const QString& ext1, const QString& ext2,
                            const QString& generatedPrefix);
// The same with the program's ModelNamePrefix and ModelNameSuffix.
QString FindModelFileByName(const QString& folder, const QString& name, const QString& ext1,
                            const QString& ext2, const QString& generatedPrefix);

// Prefix of the part files the MCAD links save for the bodies they generate.
inline const QString kGeneratedPartPrefix = QStringLiteral("TOLMEN_");
