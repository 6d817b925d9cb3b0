#pragma once
// The queue through which the MCAD links walk their components: which components have a model in
// the library (copied into the ComponentsPCB folder when asked) and which need a part made by the
// link; and the groups of components by model that the mounting views are made for.

#include <QString>
#include <array>
#include <vector>

#include "mcad/export_context.h"
#include "model/component_pcb.h"

// The component's model in the library (FindModel); "" when the library has none.
QString LibraryModelFile(const clsComponentPCB& c);

// Moves index past every component from index on whose library model exists (FindModel), and
// stops at the next one without: the link makes that one's part. With copyModels each passed
// model is copied into the ComponentsPCB folder under its own file name (an earlier copy of the
// same file there is deleted first, with or without copying, by the context's file remover, and
// giving up on one that cannot be deleted stops the export; with Autodesk Inventor chosen the copy
// takes its referenced files along). index ends past the last component when every model
// exists; the result is index, or the last index when the end was passed. A failure before the
// first copy is reported as "NextCompForCreate:" and leaves index at the component being
// treated; from the first copy on failures are passed over: a failed copy leaves no copy, a
// failed lookup counts as no model. Without a known ComponentsPCB folder nothing is looked for,
// copied or deleted there: without copyModels the queue only passes the library's models; with
// it the refusal of ComponentsFolderFile is shown and index ends past the last component.
int NextCompForCreate(const ExportContext& context, const ComponentArray& comps, int& index,
                      bool copyModels, const QString& asmExt, const QString& partExt);

// One group of components by model: 0 type, 1 graphic name, 2 part number, 3 model name (of
// the group's first component), 4 the designators joined by ", " in the order met, 5 the full
// path of the group's mounting-view drawing or "".
using ModelGroupRow = std::array<QString, 6>;
using ModelGroupTable = std::vector<ModelGroupRow>;

// Adds the checked, mounted components to the groups of the table, whose first count rows are
// in use (0 for a new table): a component joins the first row that matches by the search criteria
// of the context's settings (model name; type; graphic name with the same designator letters; type
// and graphic name; part number; texts compared without regard to case), else it opens a new row
// with its drawing. The links call it for the top and then the bottom components with one table,
// so groups span both sides. The table grows as needed. A stop request (the context's poll) ends
// the grouping; the groups made stay.
void GroupComponentsByModel(const ExportContext& context, const ComponentArray& comps,
                            ModelGroupTable& table, int& count, const QString& drawExt);

// The mounting-view drawing of a group by the search criteria in order: the model name without
// affixes, then the type, the graphic name, type " (" graphic name ")" and the part number with
// the model-name prefix and suffix; "" when none is found. Criteria, affixes and libraries are
// those of the settings.
QString FindGroupMountingView(const SettingsMirror& settings, const QString& modelName,
                              const QString& compType, const QString& graphicName,
                              const QString& partNumber, const QString& drawExt);

// prefix + name (made safe for file names) + suffix + extension, looked for in the central and
// then the local drawing library of the settings, in each first in the subfolder named after the
// name, then in the folder itself; the path as found on disk, or "" (also for an empty name).
QString FindMountingViewByName(const SettingsMirror& settings, const QString& prefix,
                               const QString& name, const QString& suffix, const QString& drawExt);
