#pragma once
// Writing the loaded board as an IDF 3.0 file pair beside the design file: the board file
// (header, outline, the program's layer outlines, drilled holes, colour notes, placement) and the
// library file (one outline, height and property set per component kind).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <initializer_list>

#include "model/board_model.h"
#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/app_state.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/text_helpers.h"

// The bytes of a file being written: each record as it comes, in the files' code page
// (Windows-1251), ended by CR LF. A large board's records held as strings until the end took
// several times the size of the file. The memory is grown by doubling and kept when the bytes
// are cleared, so that the second file of a pair is made in the room of the first.
class IdfFileBytes {
 public:
  qsizetype lines = 0;  // records written
  void Append(const QString& record);
  // One record made of these pieces, written as they are without a string of the whole: the
  // code page has one byte per character, so the pieces' bytes are the record's. Whether the
  // record was all ASCII (then its bytes are its characters). A record is one line: a line break
  // inside it is written as a blank and no other character below 32 is written
  // (TextOnOneLine); the same holds for the records of a list.
  bool AppendPieces(std::initializer_list<QStringView> pieces);
  // Records already made: their bytes, each ended by CR LF, and how many they are.
  void AppendRecords(QByteArrayView records, qsizetype count);
  qsizetype size() const { return used_; }
  QByteArrayView view() const { return {buffer_.constData(), used_}; }
  // Back to an earlier size and count of records, what came after them let go.
  void Truncate(qsizetype size, qsizetype count) {
    used_ = size;
    lines = count;
  }
  // Empty again; the memory stays for the next file.
  void Clear() { Truncate(0, 0); }
  // Room for n bytes in all, taken at once.
  void Reserve(qsizetype n) {
    if (buffer_.size() < n) buffer_.resize(n);
  }
  // The bytes as one array, valid until the next change.
  const QByteArray& bytes();

 private:
  // Room for n more bytes at the end: where they go.
  char* Room(qsizetype n);
  void AppendEncoded(std::initializer_list<QStringView> pieces, qsizetype length);
  QByteArray buffer_;  // its size is the room; used_ bytes of it are written
  qsizetype used_ = 0;
};

// Where the writer puts its records: a list of lines, or the bytes of a file.
class IdfOutput {
 public:
  IdfOutput(QStringList& lines) : list_(&lines) {}
  IdfOutput(IdfFileBytes& file) : file_(&file) {}
  void append(const QString& record) {
    if (list_)
      list_->append(TextOnOneLine(record));
    else
      file_->Append(record);
  }
  void append(const QStringList& records) {
    for (const QString& r : records) append(r);
  }
  // One record of these pieces joined.
  void appendJoined(std::initializer_list<QStringView> pieces);
  // The records of another file's bytes (ASCII).
  void append(const IdfFileBytes& records);
  IdfOutput& operator<<(const IdfFileBytes& records) {
    append(records);
    return *this;
  }
  IdfOutput& operator<<(const QString& record) {
    append(record);
    return *this;
  }
  IdfOutput& operator<<(const QStringList& records) {
    append(records);
    return *this;
  }
  // Records written so far.
  qsizetype size() const { return list_ ? list_->size() : file_->lines; }
  // The bytes written into, or null for a list.
  IdfFileBytes* file() const { return file_; }
  // Where the names of the items left out for numbers that cannot be written are listed (an
  // infinity, a NaN, a magnitude the number formats do not write whole); without a list they
  // are left out unnamed.
  void ListRefusedIn(QStringList* names) { refused_ = names; }
  void Refuse(const QString& name) const {
    if (refused_ && !refused_->contains(name)) refused_->append(name);
  }
  // Where the items whose names the files hold otherwise than the board are listed (IdfNameField:
  // control codes, double quotes, letters the code page lacks); without a list they go unnamed.
  void ListAlteredIn(QStringList* names) { altered_ = names; }
  void Alter(const QString& name) const {
    if (altered_ && !altered_->contains(name)) altered_->append(name);
  }

 private:
  QStringList* list_ = nullptr;
  IdfFileBytes* file_ = nullptr;
  QStringList* refused_ = nullptr;
  QStringList* altered_ = nullptr;
};

// What an export needs beyond the board: the naming rule of the source the board was read from,
// the extension pair, and the elements chosen for export.
struct IdfWriteOptions {
  bool fromPCad = false;    // packages named after the P-CAD pattern, listed once per pattern
  bool fromAltium = false;  // with pair 5: packages named by type and part number
  int pairIndex = 0;        // row 0..5 of the IDF extension pairs
  // Elements chosen for the MCAD export; 17..19 give the plating rings of their holes.
  ElementSwitches exported{};
};

// The options of the board the windows show: Load()'s source and export switches.
IdfWriteOptions IdfWriteOptionsOfLoad(int pairIndex);

// The settings an export writes by: the file unit as stored ("MM" or "THOU", see IdfExportUnit),
// the colours of the colour notes, the time the header gives, the layer thicknesses as the
// element thickness table holds them (empty cells are written as 0), and the program's version
// the headers name ("Velmora V<major>.<minor>" in the board file, the whole version in the
// library file).
struct IdfWriteSettings {
  QString exportUnit = QStringLiteral("MM");
  std::array<int, 20> colours{};
  QDateTime now;
  ThicknessTable thickness{};
  int versionMajor = VELMORA_VERSION_MAJOR;
  int versionMinor = VELMORA_VERSION_MINOR;
  QString version = AppState::DefaultAppVersion();
};

// The program's: Settings()'s unit and colours, the platform clock's time, Elements()'s
// thickness table and App()'s version.
IdfWriteSettings IdfWriteSettingsOfProgram();

// The thickness cells a layer outline writes: the table and its column of the file unit
// (IdfUnitCode); the plating rings take the millimetre column.
struct IdfThicknessColumn {
  const ThicknessTable& table;
  int unitColumn = 1;
};

// The extension pairs of the IDF files: [0 board file, 1 library file][pair 0..5].
using IdfExtensionPairs = std::array<std::array<QString, 6>, 2>;

// The refusal of an export of a board that has no outline.
inline constexpr char16_t kIdfNoOutlineMessage[] =
    u"Не найден контур платы. Файлы IDF не записаны.";
// The refusals of an export of a board whose outline another program would not take: a loop that
// does not close (or whose pieces do not meet), one that crosses or touches itself, one that
// encloses nothing; each with the place (mm, from the outline's lower left corner).
inline constexpr char16_t kIdfOutlineOpenMessage[] =
    u"Контур платы не замкнут в точке X = %1 мм, Y = %2 мм. Файлы IDF не записаны.";
inline constexpr char16_t kIdfOutlineCrossingMessage[] =
    u"Контур платы пересекает сам себя в точке X = %1 мм, Y = %2 мм. Файлы IDF не записаны.";
inline constexpr char16_t kIdfOutlineNoAreaMessage[] =
    u"Контур платы содержит петлю без площади (линии, наложенные одна на другую) в точке X = %1 "
    u"мм, Y = %2 мм. Файлы IDF не записаны.";
// The refusal of an export of a board whose outline holds a number that cannot be written: an
// infinity, a NaN, or a magnitude of 10^50 file units or more, which the number formats do not
// write whole.
inline constexpr char16_t kIdfOutlineNotNumbersMessage[] =
    u"Координаты контура платы слишком велики или не являются числами. Файлы IDF не записаны.";
// The head of the list of items left out of the files for such numbers, or for an outline that
// does not close or encloses nothing (another program refuses the whole board for one), one name
// a line.
inline constexpr char16_t kIdfRefusedItemsMessage[] =
    u"В файлы IDF не записаны элементы, координаты или размеры которых слишком велики или не "
    u"являются числами, или контур которых не замкнут или не охватывает площади:";

// The head of the list of items whose names come back from the files otherwise than the board
// holds them: a name is one field of its record, and what no field can hold is changed
// (IdfNameField); a reader drops the blanks at the ends of a quoted field; three designators are
// words of IDF (IdfDesignatorOf). An entry whose designator reads back otherwise says as what.
inline constexpr char16_t kIdfAlteredNamesMessage[] =
    u"В файлах IDF изменены имена (управляющие символы заменены пробелами или опущены, двойные "
    u"кавычки - апострофами, знаки, которых нет в кодировке Windows-1251, - знаками \"?\"; "
    u"пробелы в начале и в конце имени при чтении опускаются; к обозначениям BOARD и UNPLACED, "
    u"словам IDF, добавлен знак \"_\", а NOREFDES при чтении получает номер):";

// Writes the board as an IDF 3.0 pair into the folder under the two file names, the header
// naming the board `boardName`. A board without an outline is refused with
// kIdfNoOutlineMessage, one whose outline holds a number that cannot be written in the file unit
// with kIdfOutlineNotNumbersMessage, one whose outline another program would not take (a loop
// open, crossing itself or enclosing nothing) with the message naming the place, and nothing is
// written. Any other item with such a number (a
// pad, track, pour, hole, component), and a layer item whose outline does not close (an open
// polygon), is left out, nothing written in its place, and named after
// kIdfRefusedItemsMessage once the pair is written; the export then ends with false. A component
// or pin hole whose name the files cannot hold as it is is written as IdfNameField makes it and
// named after kIdfAlteredNamesMessage, in the same message. The two files are replaced as a
// pair, whole or not at all: when either cannot be written, both old files stay and the message
// names the file that could not be written and says that neither was replaced. True when both
// were written with every item.
bool WriteIdfPair(const BoardModel& board, const QString& folder, const QString& boardName,
                  const QString& boardFileName, const QString& libraryFileName,
                  const IdfWriteOptions& options, const IdfWriteSettings& settings);
// The same with the program's settings (IdfWriteSettingsOfProgram).
bool WriteIdfPair(const BoardModel& board, const QString& folder, const QString& boardName,
                  const QString& boardFileName, const QString& libraryFileName,
                  const IdfWriteOptions& options);

// Writes the board as the pair of the options' extension row (0..5 of the pairs) beside the
// design file, named after it. Shows "Файл", the path and "не найден" when the design file does
// not exist, which file could not be written, or which target is one of the loaded source files
// (then nothing is written); the pair is replaced whole or not at all. The design path takes
// the file's on-disk spelling. True when both files were written with every item (WriteIdfPair).
bool ExportIdfBesideDesign(const BoardModel& board, QString& designPath,
                           const QStringList& loadedSources, const IdfExtensionPairs& pairs,
                           const IdfWriteOptions& options, const IdfWriteSettings& settings);

// Writes Board() as the pair of extension row `index` (0..5 of the IDF extension pairs) beside the
// design file of Load() (ExportIdfBesideDesign with the program's state). Silent on success.
void ExportIdf(int index);

// Loop point records of an entity array (lines, arcs, circles), coordinates times the factor.
// Each loop is one path, every entity run from the end at which the path meets it (an arc met at
// its end is written reversed). A loop whose ends lie closer than the reader's shortest line is
// closed: its last point is written with the very digits of its first. The first loop is written
// counter-clockwise and every further one (a cut-out) clockwise, whatever the sense of the
// model's entities; circles keep their 360-degree form. A step that the reader would drop on
// reading the file back (a line shorter than kShortestLineMm as it reads the points) is not
// written. An arc's included angle has as many decimals as bring the arc, rebuilt from its points
// as the reader reads them, back within half a micrometre (one for a whole number of tenths of a
// degree); an arc of more than half a turn that none brings back is written as two halves.
void WriteIdfLoops(const EntityArray& entities, IdfOutput lines, double factor);
// One loop point record; "," in the numbers becomes ".".
void WriteIdfLoopPoint(IdfOutput lines, const QString& label, const QString& x, const QString& y,
                       const QString& angle);
void WriteIdfDrilledHoles(const BoardModel& board, IdfOutput lines, double factor);
void WriteIdfNotes(IdfOutput lines, double factor, const std::array<int, 20>& colours);
void WriteIdfNotes(IdfOutput lines, double factor);  // the colours of Settings()
// The pads' thicknesses (elements 1 and 2, millimetres) lift the components.
void WriteIdfPlacement(const BoardModel& board, IdfOutput lines, double factor,
                       const IdfWriteOptions& options, const ThicknessTable& thickness);
// `unnamed` counts the entries written as NOREFDES, which a reader numbers in file order.
void WriteIdfPlacementEntry(const clsComponentPCB& c, IdfOutput lines, double factor,
                            double padThicknessMm, const IdfWriteOptions& options,
                            int* unnamed = nullptr);
// The unit as written into the record 2 lines ("MM" or "THOU"); the version the header names.
void WriteIdfLibraryFile(const BoardModel& board, IdfOutput lines, const QString& date,
                         const QString& unit, double factor, const IdfWriteOptions& options,
                         const QString& version);
// The same in the unit of Settings(), with the program's version.
void WriteIdfLibraryFile(const BoardModel& board, IdfOutput lines, const QString& date,
                         double factor, const IdfWriteOptions& options);
void WriteIdfProps(const clsComponentPCB& c, IdfOutput lines, double factor);

// The program's layer outlines of one side (sign +1 top with the plating rings of the board's
// checked holes of the exported hole elements, -1 bottom).
void WriteIdfLayerOutlines(IdfOutput lines, const BoardModel& board,
                           const ElementSwitches& exported, const ComponentArray& cpads,
                           const ComponentArray& vpads, const EntityArray& wires,
                           const PolygonArray& pours, const PolygonArray& polys,
                           const PolygonArray& masks, const EntityArray& silk, int sign,
                           double factor, const IdfThicknessColumn& thickness);
// The outline the export writes for a track or silkscreen stroke: its slot outline (SlotLAC),
// or, for an arc whose inner rim is below what the file keeps (the rim's two corners closer than
// the shortest line the reader keeps), the disc or sector it comes back as (SectorLAC).
EntityArray IdfStrokeOutline(clsEntity& stroke);
// One .OTHER_OUTLINE for an entity (its slot outline) or, without one, a polygon (its contour).
// False, with nothing written, when a number of the item's outline times the factor cannot be
// written (an infinity, a NaN, 10^50 file units or more); the caller names the item.
bool WriteIdfOtherOutline(clsEntity* entity, const clsPolygon* polygon, IdfOutput lines,
                          const QString& code, const QString& fields, QString thickness,
                          const QString& side, double factor);
// One plating ring per hole row in use: between the hole diameter and the diameter less twice
// the plating thickness (a disc when nothing is left inside). A ring with a number that cannot
// be written is left out and named to the output.
void WriteIdfHoleMetallization(const HoleTable& table, IdfOutput lines, const QString& thickness,
                               double platingMm, double factor);
// A number of an identifier: its decimal text with "_" as decimal sign, whole whatever its
// length (the reader parses it back). Names beside it are shortened by ToModelFileName.
QString IdfNumberField(double value);
QString IdfNetField(const QString& net);
QString IdfWidthField(double width, double factor);
QString IdfFloodedField(bool flooded);
