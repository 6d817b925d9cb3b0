#pragma once
// The whole IDF load: the board file, the outline chained and moved to the origin together with
// the holes and the components, the library file matched to the placements, the components
// without a library record removed and listed, then the final sorting and the load report.

#include "ecad/idf/idf_lines.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "shell/element_layers.h"
#include "shell/elements.h"

class StatusSink;
struct BoardModel;
struct IdfRead;
struct LoadContext;
struct SettingsMirror;

// Reads the IDF pair (the board file, and the library file unless its path is empty) into the
// emptied board with the element layers switched on. Progress, statistics, window events and the
// stop poll go through the context, the load report goes beside its design file. Never throws. A
// record that cannot be read is skipped and the board loads with everything else; each file's
// skipped records are shown in one message and listed in the load report with file and line. A
// file that cannot be read at all ends the load with one message ("ReadIdfData:") and leaves the
// model empty.
// The settings are read (the designator rule) and take the colour notes of the board file for
// this load; the thickness table takes the board's thickness and the layer outlines' thicknesses.
void ReadIdfPair(const QString& boardPath, const QString& libraryPath,
                 const ElementSwitches& elements, BoardModel& board, SettingsMirror& settings,
                 ThicknessTable& thickness, const LoadContext& ctx);

// The same with the program's settings and thickness table (Settings(), Elements()).
void ReadIdfPair(const QString& boardPath, const QString& libraryPath,
                 const ElementSwitches& elements, BoardModel& board, const LoadContext& ctx);

// The program's load of the IDF files named in Load().IdfFiles into Board(), with Load()'s
// element switches and the program's load context with the panel.
void ReadIdfData(StatusSink* panel);

// Reads the library file into the read's IdfLibComps; a record that cannot be read is skipped, and
// the skipped ones are shown in one message.
void ReadIdfLibraryFile(IdfRead& read, const QString& path);

// One library record from line i (record 2 of an .ELECTRICAL section) with its outline; the
// index is left on the last line consumed. Throws IdfRecordError for a malformed record 2 (the
// index on it); a point of the outline that cannot be read is skipped. The record goes into
// IdfLibComps as the lines its reading looked at, and is made from them when first asked for.
void ReadIdfElectricalRecord(IdfRead& read, const IdfLines& lines, int& i);

// The same for record 2 of a .MECHANICAL section (it has no electrical properties).
void ReadIdfMechanicalRecord(IdfRead& read, const IdfLines& lines, int& i);

// An outline of arcs that run once round one circle becomes that one full circle.
void MergeArcsToCircle(EntityArray& outline);

// Removes the empty slots, keeping the order.
void CompactComponentArray(ComponentArray& items);
