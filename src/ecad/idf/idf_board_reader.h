#pragma once
// Reading the board file of an IDF 3.0 pair into the board model: header and unit, board outline
// with cut-outs and thickness, the program's layer outlines, drilled holes, colour notes and
// placed components. Lengths go into the model in millimetres, angles in radians.

#include <QString>

#include "ecad/idf/idf_lines.h"
#include "model/board_model.h"
#include "model/entity.h"

struct IdfRead;
struct IdfReaderState;

// The header's file record: five fields, the expected file type ("BOARD_FILE" or
// "LIBRARY_FILE") and version "3.0". Shows "Запись не соответствует спецификации IDF 3.0." and
// gives false when it is not such a record.
bool CheckIdfHeaderRecord(const QString& record, const QString& expectedType);

// Adds at most one entity of a loop to the target: the segment from the previous point to the
// point of line i (a line for angle 0, an arc for any other angle within ±360, a full circle
// around the previous point for ±360, nothing beyond). The first call of a loop (firstCall set,
// then cleared) reads the loop's first point and moves on. Gives false when the line it is about
// to read is past the end or contains the end tag or the stop tag (the loop is over); the index
// is then left on that line. Throws IdfRecordError for a point record that cannot be read, the
// index left on it and the loop as the point before it left it.
bool ReadIdfLoopRecord(IdfReaderState& state, const IdfLines& lines, int& i, bool& firstCall,
                       EntityArray& target, const QString& endTag,
                       const QString& stopTag = QString());

// The same step with a point record that cannot be read noted as skipped (true then: the loop goes
// on from the point before it with the next line).
bool ReadIdfLoopRecordOrSkip(IdfRead& read, const IdfLines& lines, int& i, bool& firstCall,
                             EntityArray& target, const QString& endTag,
                             const QString& stopTag = QString());

// In the sections below a record that cannot be read is noted as skipped (IdfRead::SkipRecord)
// and the reading goes on with the next one: what was read before stays.

// The records of .DRILLED_HOLES from line i up to ".END_DRILLED_HOLES" into the hole tables of
// the read's model; the index is left on the end line.
void Read_DRILLED_HOLES(IdfRead& read, const IdfLines& lines, int& i);

// The records of .NOTES from line i into the element colours (this load only); the index is left
// on the end line.
void ReadIdfNotes(IdfRead& read, const IdfLines& lines, int& i);

// One placement entry of two records from line i; the index is left on record 2. False when the
// section is over (line i is ".END_PLACEMENT", or an entry without its record 2 ends it). An
// entry that cannot be read is skipped whole. A line out of step (a second record without its
// first, a first record without a second one after it) is skipped alone, the index left on it,
// so that the next entry is read from the line after it.
bool ReadIdfPlacement(IdfRead& read, const IdfLines& lines, int& i);

// Reads the board file into the read's model and shows one message for its records that were
// skipped. False when the file was refused (message shown) or the reading was stopped; throws
// std::runtime_error when the file cannot be read at all.
bool ReadIdfBoardFile(IdfRead& read, const QString& path);
