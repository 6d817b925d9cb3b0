#pragma once

// The sequencing the links' mounting-view runs share around their own document calls: the
// component groups and their mounting-view drawings gathered before a link opens anything, and
// the groups left without a drawing listed once the views are in.

#include <QString>

#include "mcad/creation_queue.h"
#include "mcad/export_context.h"

class StatusLabel;

struct MountingGroups {
  ModelGroupTable rows;
  int count = 0;  // rows in use, never more than rows holds
};

// The components of the context's board grouped by model with each group's drawing (drawExt)
// looked up; false when the run ends here: stopped, no models in the library, or no group with a
// drawing (then noDrawingsText is said and the export timer stops).
bool GatherMountingGroups(const ExportContext& context, MountingGroups& groups,
                          const QString& drawExt, const QString& noDrawingsText,
                          StatusLabel* lblStatus1);

// Unless stopped: both labels emptied and the groups without a drawing listed in one message
// (the export timer stopped first).
void SayMissingMountingDrawings(const ExportContext& context, const MountingGroups& groups,
                                StatusLabel* lblStatus1, StatusLabel* lblStatus2);
