#pragma once
// Component moves found in the MCAD assembly written into the Altium file the board was loaded
// from: every record of a displaced component moves by its displacement in mil, its component
// record (X, Y: the reference point) as well as everything it owns (pads, vias, tracks, arcs,
// texts, fills, regions, bodies), so that the file shows the whole part where the assembly has
// it. Each component is found by its own record (the identifier the load gave it), so namesakes
// move each by their own move. Coordinates keep the file's precision of four decimals of a mil,
// and the displacement is the one that brings the reference point, as the next load reads it, to
// where the assembly has it at the comparison's four decimals of a millimetre: a second
// comparison finds the component in place. A coordinate whose axis needs no displacement is not
// touched. The file is rewritten once, with unchanged lines kept byte for byte. Rotations are not
// written into Altium files, and the user is told which turns were left out.

#include <QString>
#include <QStringList>

#include "ecad/altium/ad_record_index.h"
#include "shell/edited_text_file.h"

struct BoardModel;
class clsComponentPCB;
class ProgressBarSink;
class StatusSink;

// How a load reads a component's place back from the file: the shift of the board's origin
// (BoardMinX, BoardMinY, mm) and whether the place is the component record's own point rounded
// to four decimals of a millimetre ("CompLocAsAD") rather than its first pad.
struct ADPlaceReading {
  double minX = 0, minY = 0;
  bool compLocAsAD = false;
};

// An Altium file read for a move, with its records indexed once.
struct ADMoveFile {
  EditedTextFile file;
  ADRecordIndex index;
  ADPlaceReading reading;
};

// Shifts the displaced components of the board (CompsTop, then CompsBot) in the Altium file at
// the path, the board having been read from it with the setting "CompLocAsAD" given. Returns the
// number of components processed; nothing is written after a stop, an error, or when no
// component was processed. A file without the PCB ASCII header is refused as the height and
// attribute write-backs refuse it. The turned components whose moves were written are named
// (kADTurnsNotWrittenMessage): their turns are not.
// Said once per write-back, followed by the designators, when components found turned had their
// moves written but not their turns.
inline constexpr char16_t kADTurnsNotWrittenMessage[] =
    u"Поворот компонентов в файл Altium не записывается и не внесен:";
// Said once per write-back, followed by the file and the designators, when components found
// displaced had their moves not written: not found in the file (and passed over on the user's
// "Да"), or left where they were for a record that cannot be moved (each said on its own).
inline constexpr char16_t kADMovesNotWrittenMessage[] =
    u"Перемещение компонентов в файл Altium не внесено:";

int ModifyADFile(const QString& path, const BoardModel& board, bool compLocAsAD, int displacedCount,
                 ProgressBarSink* bar, StatusSink* firstLabel, StatusSink* secondLabel);
// The program's move: the components of Board() in the file of the slot.
int ModifyAD(int displacedCount, ProgressBarSink* bar, int slot, StatusSink* firstLabel,
             StatusSink* secondLabel);

// Shifts one component's records in the lines: those of its identifier (CompID), or, for a
// component without one, of its designator. 1 when the component was processed (also when it
// owns no records), 0 when it was skipped, stopped or failed; a component that fails part-way
// keeps all its lines, and its message names it, the file and the line of the record that could
// not be moved.
int ReplaceComponent(const clsComponentPCB& comp, ADMoveFile& lines, ProgressBarSink* bar,
                     StatusSink* secondLabel);

// The identifier of the designator's component, first match in file order: a component record
// with exactly that source designator (any case; also in UTF-8) and an "ID=" among its first five
// items, or a designator text naming it (or, without a text, its code points) with an owner.
// Empty when there is none.
QString FindADComponentID(const ADMoveFile& lines, const QString& refDes);

// The line with the coordinate after the first occurrence of the key ("|X=", ...) moved by the
// offset in mil and rounded to 4 decimals (halves to even), "." as decimal sign. Throws when
// the key is missing or its item has no "mil".
QString ShiftMilField(const QString& line, const QString& key, double offsetMil);

// The record line with every coordinate item moved by the offsets in mil (as ShiftMilField
// does): X, Y, X1, Y1, X2, Y2, LOCATION.X, LOCATION.Y, MODEL.2D.X, MODEL.2D.Y, the vertices of
// outlines and regions (VXn, VYn, MVXn, MVYn, HhVXn, HhVYn) and the centres CXn, CYn of the
// vertices whose KINDn is 1 (an arc; a straight vertex's centre means nothing and stays). Keys
// are matched exactly. Items of an axis whose offset is 0 stay as they are. A vertex written
// without a unit moves in the unit the load reads it in (ADVertexUnits): in the internal unit of
// 1/10000 mil by the offset times 10000, in whole units; in mil by the offset at four decimals;
// it keeps its form (a whole number stays whole where the unit allows, decimals keep their
// digits and at least their count, and the decimal sign). Throws when any other item to move
// has no "mil", or a vertex without it is no plain number.
QString ShiftRecordCoordinates(const QString& line, double dxMil, double dyMil);
