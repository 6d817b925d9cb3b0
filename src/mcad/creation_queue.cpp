#include "mcad/creation_queue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <stdexcept>

#include "library/components_folder.h"
#include "library/model_library.h"
#include "library/model_search.h"
#include "mcad/body_batches.h"
#include "mcad/copy_parts_link.h"
#include "mcad/mcad_link.h"
#include "model/refdes.h"
#include "platform/platform.h"
#include "shell/files.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

CopyPartsLinkSlot& CopyPartsLinks() { return Platform().links.copyPartsLinks; }

QString LibraryModelFile(const clsComponentPCB& c) {
  return FindModel(c.ModelName, c.CompType, c.GraphicName, c.PartNumber).path;
}

namespace {

const clsComponentPCB& At(const ComponentArray& comps, int index) {
  const ComponentPtr& c = comps.at(size_t(index));
  if (!c) throw std::runtime_error("пустое место в списке компонентов");
  return *c;
}

// A file of the component's names in the folder, by the names tried in order.
QString EarlierCopy(const clsComponentPCB& c, const QString& folder, const QString& asmExt,
                    const QString& partExt) {
  const QString combined = c.CompType + QStringLiteral(" (") + c.GraphicName + ')';
  const QString names[] = {c.ModelName, c.CompType, c.GraphicName, combined, c.PartNumber};
  for (size_t i = 0; i < std::size(names); ++i) {
    if (i == 0 && names[i].isEmpty()) continue;
    const QString found = FindModelFileByName(folder, names[i], asmExt, partExt, QString());
    if (!found.isEmpty()) return found;
  }
  return QString();
}

// True when both files can be read and hold the same bytes.
bool SameFileContent(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  if (fa.size() != fb.size()) return false;
  return fa.readAll() == fb.readAll();
}

// Copies the model into the folder under its own name, replacing a file of that name; with
// Autodesk Inventor chosen its references follow. Nothing is left of a copy that fails. The
// board part's step removes the chosen folder while it is still empty, so it is made again here.
void CopyModel(const ExportContext& context, const QString& model, const QString& folder) {
  if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
  const QString copy = folder + QFileInfo(model).fileName();
  if (QFileInfo::exists(copy)) context.platform.files->Remove(copy);
  if (!QFile::copy(model, copy) || !QFileInfo::exists(copy)) return;
  if (!Library().McadSelected[size_t(kMcadInventor)]) return;
  ICopyPartsLink* link = CopyPartsLinks().AILink ? CopyPartsLinks().AILink() : nullptr;
  if (!link) return;
  int partsCopyCount = 0;
  int refReplaceCount = 0;
  link->CopyParts(copy, folder, partsCopyCount, refReplaceCount, QString());
}

}  // namespace

int NextCompForCreate(const ExportContext& context, const ComponentArray& comps, int& index,
                      bool copyModels, const QString& asmExt, const QString& partExt) {
  const int last = static_cast<int>(comps.size()) - 1;
  if (index < 0 || index > last) return index;
  // No ComponentsPCB folder is known yet (an update right after a load): there is no earlier copy
  // to look for, and the library models are placed where they lie. Copies need the folder: an
  // assembly never saved has none, which is said once, and the queue ends without copying.
  const bool folderKnown = !Library().ComponentsPcbFolder.isEmpty();
  if (!folderKnown && copyModels) {
    ComponentsFolderFile(Library().ComponentsPcbFolder, QString());
    index = last + 1;
    return last;
  }
  const QString folder =
      folderKnown ? ComponentsFolderFile(Library().ComponentsPcbFolder, QString()) : QString();
  QString model;
  try {
    model = LibraryModelFile(At(comps, index));
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("NextCompForCreate"), e);
    return index;
  }
  bool passingOver = false;  // from the first copy on, failures are passed over
  while (!model.isEmpty()) {
    try {
      if (folderKnown) {
        const QString earlier = EarlierCopy(At(comps, index), folder, asmExt, partExt);
        const bool sameFile =
            !earlier.isEmpty() && QFileInfo(earlier).fileName().compare(QFileInfo(model).fileName(),
                                                                        Qt::CaseInsensitive) == 0;
        // An earlier copy goes only to make room for a fresh one. Without copying, the
        // components an earlier export placed from it (an add to that assembly) still refer to
        // it, so it stays. A copy that holds the library model's bytes is the copy that would be
        // made: it stays too, so that a model the MCAD program holds open for an assembly already
        // using it (an update of that assembly) does not ask for a deletion nobody can grant.
        const bool upToDate = sameFile && copyModels && SameFileContent(earlier, model);
        const bool replace = sameFile && copyModels && !upToDate;
        if (replace && DeleteFileWithRetry(earlier) == MsgAnswer::Abort) {
          // The user gave up on a file that cannot be deleted: the export stops.
          context.RequestStop();
          return index;
        }
        passingOver = true;
        if (copyModels && !upToDate) CopyModel(context, model, folder);
      }
    } catch (const std::exception& e) {
      if (!passingOver) {
        ReportError(QStringLiteral("NextCompForCreate"), e);
        return index;
      }
    }
    ++index;
    if (index > last) return last;
    try {
      model = LibraryModelFile(At(comps, index));
    } catch (const std::exception&) {
      model.clear();
    }
  }
  return index;
}

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The row of the component's group among rows 0..count (the first free row included), or -1.
int FindGroup(const SettingsMirror& settings, const ModelGroupTable& table, int count,
              const clsComponentPCB& c) {
  const std::array<bool, 4>& by = settings.ModelFindBy;
  const int lastRow = std::min(count, static_cast<int>(table.size()) - 1);
  auto scan = [&](auto matches) {
    for (int r = 0; r <= lastRow; ++r)
      if (matches(table[size_t(r)])) return r;
    return -1;
  };
  int row = -1;
  if (by[0] && !c.ModelName.isEmpty())
    row = scan([&](const ModelGroupRow& g) { return SameText(g[3], c.ModelName); });
  if (row < 0 && by[1] && !c.CompType.isEmpty())
    row = scan([&](const ModelGroupRow& g) { return SameText(g[0], c.CompType); });
  if (row < 0 && by[2] && !c.GraphicName.isEmpty()) {
    const QString letters = oRefDes().Char(c.RefDes);
    row = scan([&](const ModelGroupRow& g) {
      return SameText(g[1], c.GraphicName) && oRefDes().Char(g[4]) == letters;
    });
  }
  if (row < 0 && by[2] && by[1] && !c.CompType.isEmpty() && !c.GraphicName.isEmpty()) {
    const QString typeAndGraphic = c.CompType + ' ' + c.GraphicName;
    row = scan([&](const ModelGroupRow& g) { return SameText(g[0] + ' ' + g[1], typeAndGraphic); });
  }
  if (row < 0 && by[3] && !c.PartNumber.isEmpty())
    row = scan([&](const ModelGroupRow& g) { return SameText(g[2], c.PartNumber); });
  return row;
}

}  // namespace

void GroupComponentsByModel(const ExportContext& context, const ComponentArray& comps,
                            ModelGroupTable& table, int& count, const QString& drawExt) {
  const SettingsMirror& settings = context.settings;
  for (const ComponentPtr& p : comps) {
    if (IsSkippedComponent(p.get())) continue;
    const clsComponentPCB& c = *p;
    const int row = FindGroup(settings, table, count, c);
    if (row >= 0) {
      QString& refs = table[size_t(row)][4];
      refs += QStringLiteral(", ") + c.RefDes;
    } else {
      if (table.size() <= size_t(count)) table.resize(size_t(count) + 1);
      table[size_t(count)] = {c.CompType,
                              c.GraphicName,
                              c.PartNumber,
                              c.ModelName,
                              c.RefDes,
                              FindGroupMountingView(settings, c.ModelName, c.CompType,
                                                    c.GraphicName, c.PartNumber, drawExt)};
      ++count;
      if (context.IsStopProcess()) return;
    }
    if (context.IsStopProcess()) return;
  }
}

QString FindGroupMountingView(const SettingsMirror& s, const QString& modelName,
                              const QString& compType, const QString& graphicName,
                              const QString& partNumber, const QString& drawExt) {
  const std::array<bool, 4>& by = s.ModelFindBy;
  QString found;
  auto tryName = [&](bool on, const QString& prefix, const QString& name, const QString& suffix) {
    if (found.isEmpty() && on) found = FindMountingViewByName(s, prefix, name, suffix, drawExt);
  };
  tryName(by[0], QString(), modelName, QString());
  tryName(by[1], s.ModelNamePrefix, compType, s.ModelNameSuffix);
  tryName(by[2], s.ModelNamePrefix, graphicName, s.ModelNameSuffix);
  tryName(by[2] && by[1] && !compType.isEmpty() && !graphicName.isEmpty(), s.ModelNamePrefix,
          compType + QStringLiteral(" (") + graphicName + ')', s.ModelNameSuffix);
  tryName(by[3], s.ModelNamePrefix, partNumber, s.ModelNameSuffix);
  return found;
}

QString FindMountingViewByName(const SettingsMirror& s, const QString& prefix, const QString& name,
                               const QString& suffix, const QString& drawExt) {
  if (name.isEmpty()) return QString();
  const QString safe = EscapeFileName(name);
  const QString file = prefix + safe + suffix + drawExt;
  for (const QString& library : {s.LibriaryPath2, s.LibriaryPath3}) {
    // A library folder that is not set holds nothing.
    if (library.isEmpty()) continue;
    for (QString path : {library + '/' + safe + '/' + file, library + '/' + file}) {
      QString onDisk;
      if (FileFound(path, onDisk)) return path;
    }
  }
  return QString();
}
