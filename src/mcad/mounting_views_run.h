#pragma once

// The sequencing the links' mounting-view runs share around their own document calls: the
// component groups and their mounting-view drawings gathered before a link opens anything, and
// the groups left without a drawing listed once the views are in.

#include <QString>

#include "mcad/creation_queue.h"

class StatusLabel;

struct MountingGroups {
  ModelGroupTable rows;
  int count = 0;  // rows in use, never more than rows holds
};

// The board's components grouped by model with each group's drawing (drawExt) looked up; false
// when the run ends here: stopped, no models in the library, or no group with a drawing (then
// noDrawingsText is said and the export timer stops).
bool GatherMountingGroups(MountingGroups& groups, const QString& drawExt,
                          const QString& noDrawingsText, StatusLabel* lblStatus1);

// Unless stopped: both labels emptied and the groups without a drawing listed in one message.
void SayMissingMountingDrawings(const MountingGroups& groups, StatusLabel* lblStatus1,
                                StatusLabel* lblStatus2);
