#include "library/model_search.h"

#include <QStringList>

#include "library/model_library.h"
#include "library/model_name_affixes.h"
#include "shell/files.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

QString CombinedName(const QString& compType, const QString& graphicName) {
  return compType + QStringLiteral(" (") + graphicName + QStringLiteral(")");
}

}  // namespace

LibraryRules ProgramLibraryRules() { return {Library(), Settings()}; }

int FindModelIndex(const QString& modelName, QString& path) {
  return FindModelIndex(Library(), modelName, path);
}

int FindModelIndex(const ModelLibrary& library, const QString& modelName, QString& path) {
  if (modelName.isEmpty()) return -1;
  const ModelLibraryTable& table = library.Models;
  const std::vector<int>& rows = table.RowsNamed(EscapeFileName(modelName));
  if (rows.empty()) return -1;
  const QString asmMask = library.ModelAsmMask.toLower();
  const QString partMask = library.ModelPartMask.toLower();
  const QString patterns[][2] = {
      {asmMask, asmMask + QStringLiteral(".#*")},
      {partMask, partMask + QStringLiteral(".#*")},
      {QStringLiteral("*.step"), QString()},
  };
  for (const auto& pass : patterns)
    for (int row : rows) {
      const QString file = table[row][4].toLower();
      if (Like(file, pass[0]) || (!pass[1].isEmpty() && Like(file, pass[1]))) {
        path = table[row][4];
        return row;
      }
    }
  path = table[rows.back()][4];
  return rows.back();
}

ModelMatch FindModel(const QString& modelName, const QString& compType, const QString& graphicName,
                     const QString& partNumber) {
  return FindModel(ProgramLibraryRules(), modelName, compType, graphicName, partNumber);
}

ModelMatch FindModel(const LibraryRules& rules, const QString& modelName, const QString& compType,
                     const QString& graphicName, const QString& partNumber) {
  const SettingsMirror& s = rules.settings;
  const QString& prefix = s.ModelNamePrefix;
  const QString& suffix = s.ModelNameSuffix;
  const QString combined = prefix + CombinedName(compType, graphicName) + suffix;
  ModelMatch m;
  const struct {
    bool on;
    QString name;
    bool ModelMatch::*flag;
  } candidates[] = {
      {s.ModelFindBy[0], AddModelNameAffixes(modelName, prefix, suffix), &ModelMatch::byModelName},
      {s.ModelFindBy[1], prefix + compType + suffix, &ModelMatch::byType},
      {s.ModelFindBy[2], prefix + graphicName + suffix, &ModelMatch::byGraphicName},
      {s.ModelFindBy[1] && s.ModelFindBy[2], combined, &ModelMatch::byCombined},
      {s.ModelFindBy[3], partNumber, &ModelMatch::byPartNumber},
      // At last the combined name whatever the criteria.
      {true, combined, &ModelMatch::byCombined},
  };
  for (const auto& c : candidates) {
    if (!c.on) continue;
    m.row = FindModelIndex(rules.library, c.name, m.path);
    if (m.row >= 0) {
      m.*(c.flag) = true;
      return m;
    }
  }
  m.path.clear();
  return m;
}

FoundModelRows MainWindowModelRows(const ModelMatch& match, const QString& modelName,
                                   const QString& compType, const QString& graphicName,
                                   const QString& partNumber) {
  return MainWindowModelRows(Settings().ModelFindBy, match, modelName, compType, graphicName,
                             partNumber);
}

FoundModelRows LibraryWindowModelRows(const ModelMatch& match, const QString& modelName,
                                      const QString& compType, const QString& graphicName,
                                      const QString& partNumber) {
  return LibraryWindowModelRows(Settings().ModelFindBy, match, modelName, compType, graphicName,
                                partNumber);
}

FoundModelRows MainWindowModelRows(const std::array<bool, 4>& by, const ModelMatch& match,
                                   const QString& modelName, const QString& compType,
                                   const QString& graphicName, const QString& partNumber) {
  FoundModelRows rows;
  rows.captions = {modelName.isEmpty() ? QStringLiteral("(Не задано)") : modelName, compType,
                   graphicName, partNumber};
  rows.findByEnabled = by;
  rows.foundEnabled = by;
  rows.foundEnabled[0] = by[0] && !modelName.isEmpty();
  rows.bold = {match.byModelName, match.byType, match.byGraphicName, match.byPartNumber};
  return rows;
}

FoundModelRows LibraryWindowModelRows(const std::array<bool, 4>& findBy, const ModelMatch& match,
                                      const QString& modelName, const QString& compType,
                                      const QString& graphicName, const QString& partNumber) {
  FoundModelRows rows =
      MainWindowModelRows(findBy, match, modelName, compType, graphicName, partNumber);
  rows.bold[1] = match.byType || match.byCombined;
  rows.bold[2] = match.byGraphicName || match.byCombined;
  rows.plusVisible = match.byCombined;
  return rows;
}

QString FindComponentModelFile(const QString& modelName, const QString& compType,
                               const QString& graphicName, const QString& partNumber,
                               const QString& asmExt, const QString& partExt) {
  return FindComponentModelFile(ProgramLibraryRules(), modelName, compType, graphicName, partNumber,
                                asmExt, partExt);
}

QString FindComponentModelFile(const LibraryRules& rules, const QString& modelName,
                               const QString& compType, const QString& graphicName,
                               const QString& partNumber, const QString& asmExt,
                               const QString& partExt) {
  const ModelLibrary& lib = rules.library;
  const QString ext1 = asmExt.isEmpty() ? lib.ModelAsmExt : asmExt;
  const QString ext2 = partExt.isEmpty() ? lib.ModelPartExt : partExt;
  const QString name = EscapeFileName(modelName);
  const QString type = EscapeFileName(compType);
  const QString graphic = EscapeFileName(graphicName);
  const QString number = EscapeFileName(partNumber);
  const QString combined = graphic.isEmpty() ? type : CombinedName(type, graphic);
  if (lib.ComponentsPcbFolder.isEmpty()) return FindModel(rules, name, type, graphic, number).path;

  const std::array<bool, 4>& by = rules.settings.ModelFindBy;
  QString folder = lib.ComponentsPcbFolder;
  if (!folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
  const struct {
    bool on;
    QString name;
    QString ext1;
    QString generated;
  } candidates[] = {
      {by[0] && !name.isEmpty(), name, ext1, QString()},
      {by[1], type, ext1, kGeneratedPartPrefix},
      {by[2] && !graphic.isEmpty(), graphic, ext1, kGeneratedPartPrefix},
      {by[1] && by[2] && !graphic.isEmpty(), combined, ext1, kGeneratedPartPrefix},
      {by[3], number, ext1, kGeneratedPartPrefix},
      // At last the combined name as a part only.
      {true, combined, QString(), kGeneratedPartPrefix},
  };
  for (const auto& c : candidates) {
    if (!c.on) continue;
    const QString found =
        FindModelFileByName(rules.settings.ModelNamePrefix, rules.settings.ModelNameSuffix, folder,
                            c.name, c.ext1, ext2, c.generated);
    if (!found.isEmpty()) return found;
  }
  // A library model neither copied nor made there is used where it lies, as without a folder.
  return FindModel(rules, name, type, graphic, number).path;
}

QString FindModelFileByName(const QString& folder, const QString& name, const QString& ext1,
                            const QString& ext2, const QString& generatedPrefix) {
  return FindModelFileByName(Settings().ModelNamePrefix, Settings().ModelNameSuffix, folder, name,
                             ext1, ext2, generatedPrefix);
}

QString FindModelFileByName(const QString& prefix, const QString& suffix, const QString& folder,
                            const QString& name, const QString& ext1, const QString& ext2,
                            const QString& generatedPrefix) {
  const QString safe = EscapeFileName(name);
  const QString stem = folder + prefix + safe + suffix;
  for (const QString& ext : {ext1, ext2, QStringLiteral(".stp"), QStringLiteral(".step")}) {
    if (ext.isEmpty()) continue;
    QString candidate = stem + ext;
    QString found;
    if (FileFound(candidate, found)) return candidate;
  }
  if (!generatedPrefix.isEmpty()) {
    QString candidate = folder + generatedPrefix + safe + ext2;
    QString found;
    if (FileFound(candidate, found)) return candidate;
  }
  return QString();
}
