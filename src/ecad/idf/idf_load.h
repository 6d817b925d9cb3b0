#pragma once
// The whole IDF load: the board file, the outline chained and moved to the origin together with
// the holes and the components, the library file matched to the placements, the components
// without a library record removed and listed, then the final sorting and the load report.

#include "ecad/idf/idf_lines.h"
#include "model/component_pcb.h"
#include "model/entity.h"

class StatusSink;

// Reads the board of the IDF files named in Load().IdfFiles into the emptied model. Never
// throws: a record that cannot be read ends the load with one message naming the file and the
// line, and leaves the model empty.
void ReadIdfData(StatusSink* panel);

// Reads the library file IdfFiles[3] into Board().IdfLibComps.
void ReadIdfLibraryFile();

// One library record from line i (record 2 of an .ELECTRICAL section) with its outline; the
// index is left on the last line consumed. Throws IdfRecordError for a malformed record.
void ReadIdfElectricalRecord(const IdfLines& lines, int& i);

// The same for record 2 of a .MECHANICAL section (it has no electrical properties).
void ReadIdfMechanicalRecord(const IdfLines& lines, int& i);

// An outline of arcs that run once round one circle becomes that one full circle.
void MergeArcsToCircle(EntityArray& outline);

// Removes the empty slots, keeping the order.
void CompactComponentArray(ComponentArray& items);
