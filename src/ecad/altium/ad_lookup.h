#pragma once
// Lookups over the record tables by identifier. The builders look records up by net and
// component identifier for every pad, track and text of a board; these indexes keep that linear
// on large boards. Each index is built on first use after a read and answers exactly as a scan
// of the table in file order would (the first matching row).

#include <QString>
#include <span>
#include <vector>

#include "ecad/altium/ad_records.h"

// The first Net row with this ID, or -1.
int ADNetRow(ADRecordsState& R, const QString& netId);
// The first Component row with this ID, or -1.
int ADComponentRow(ADRecordsState& R, const QString& compId);
// The rows of one of the tables whose COMPONENT equals the identifier, in file order.
std::span<const int> ADRowsOfComponent(ADRecordsState& R, const ADRecordTable& table,
                                       const QString& compId);
// The index in ADComponentBodyLines of the first line whose field "COMPONENT=" (a whole field,
// exact case, the later of two winning) names <id>, or -1.
int ADComponentBodyLine(ADRecordsState& R, const QString& compId);
