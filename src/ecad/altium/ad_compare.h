#pragma once
// The comparison of the component placement of two Altium files, designator by designator: one
// row per designator with the component's record from file 1 and from file 2, the letters and
// cells of the fields that differ and the counts. The comparison window shows these rows; nothing
// here needs a window.
//
// A component record is its type, side, centre X, centre Y (three decimals) and rotation (whole
// degrees), joined by " • ". Two records are equal when their texts are equal, letter case
// ignored.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "model/component_pcb.h"

class IEventPump;
class StatusSink;
struct BoardModel;

inline constexpr int kCompareFieldCount = 5;

// One field of the record: its letter in the differences column, the marker removed from its
// difference cell, and the key and tag (bare header text) of its column.
struct CompareField {
  QString letter;
  QString marker;
  QString columnKey;
  QString tag;
};
// Type, side, X, Y and angle, in record order.
const std::array<CompareField, kCompareFieldCount>& CompareFields();

inline const QString kCompareFieldSeparator = QStringLiteral(" • ");

// The five field texts of a component's record.
std::array<QString, kCompareFieldCount> CompareRecordFields(const clsComponentPCB& component);
// The record: the five fields joined by " • ".
QString CompareRecord(const clsComponentPCB& component);

// "value 1 <> value 2" with every occurrence of the marker removed; raises the field's counter.
QString DiffField(const QString& value1, const QString& value2, const QString& marker,
                  int& fieldCounter);

// One row of the comparison list.
struct CompareRow {
  QString refDes;                                      // column 1: text and key
  std::array<QString, 2> records;                      // columns 2 and 3: file 1 and file 2
  QString letters;                                     // column 4
  QString sortKey;                                     // column 5 (hidden)
  std::array<QString, kCompareFieldCount> fieldCells;  // columns 6 to 10
  std::array<std::array<QString, kCompareFieldCount>, 2> fields;  // the records' fields
  bool differs = false;                                           // drawn red and bold
};

class BoardComparison {
 public:
  // Removes every row and zeroes the counts.
  void Clear();

  // Places the record of every component of the array into column 1 or 2 of the row of its
  // designator (a row is found with letter case ignored, else added). A second component of one
  // designator in one file is left out. Returns the number of records placed; an error is
  // reported as "FillingComps" and counts 0.
  int FillingComps(const ComponentArray& components, int column);

  // Marks the rows whose records differ, fills their letters and field cells and the field
  // counters. Returns the differing designators in list order, joined by ", " and put between
  // "(" and ")" (empty when none); d receives their number.
  QString CompareColumns(int& d);

  // The rows in the natural order of their designators.
  const std::vector<CompareRow>& Rows() const { return rows_; }
  // Rows with a differing field, per field (type, side, X, Y, angle).
  const std::array<int, kCompareFieldCount>& FieldCounts() const { return fieldCounts_; }
  // Index of the row of a designator, letter case ignored; -1 when there is none.
  int FindRow(const QString& refDes) const;

 private:
  void SortRows();

  std::vector<CompareRow> rows_;
  QHash<QString, int> index_;  // lower-case designator -> row
  std::array<int, kCompareFieldCount> fieldCounts_{};
};

// The differing designators of CompareColumns sorted in natural order and grouped with "..."
// between "(" and ")"; empty for an empty list.
QString GroupDifferences(const QString& differences);

// Header of a record column: the file name (the path after its last "\" or "/") and a blank.
QString CompareFileHeader(const QString& path);
// Label of a file: "..." and the path from its second-last separator on (last folder and name),
// or the path itself when it has fewer than two separators.
QString CompareFileLabel(const QString& path);
// "Несовпадающих записей — " with the count, two blanks and the grouped list.
QString DifferencesCaption(int d, const QString& grouped);
inline const QString kDifferencesCaptionEmpty = QStringLiteral("Несовпадающих записей — 0");
// A header of columns 2 to 4 after a comparison: its text, three blanks and (count).
QString CountedHeader(const QString& text, int count);
// A field column's header: its tag, a blank and (count).
QString FieldHeader(const QString& tag, int count);

struct ComparisonResult {
  int count1 = 0;       // records placed from file 1
  int count2 = 0;       // from file 2
  int d = 0;            // differing rows
  QString differences;  // grouped list in parentheses, or empty
};

// The reading and comparing of one refresh: for an Altium source (readFile given) each file k is
// read into the emptied board model in turn by readFile(k, progressPanel) (filePanel shows the
// file's label, progressPanel the reader's progress) and its components are placed into its column;
// for any other source both columns are filled from the model as it stands. Both panels are emptied
// before the columns are compared. The comparison must be empty on entry. Afterwards the board
// model holds the board of file 2.
ComparisonResult RunBoardComparison(BoardComparison& comparison,
                                    const std::array<QString, 2>& fileLabels, StatusSink* filePanel,
                                    StatusSink* progressPanel, BoardModel& board,
                                    const std::function<void(int, StatusSink*)>& readFile,
                                    IEventPump* events);
// The program's refresh: the files of Load().AdFilePaths read by ReadADData into Board() when
// the source is Altium files.
ComparisonResult RunBoardComparison(BoardComparison& comparison,
                                    const std::array<QString, 2>& fileLabels, StatusSink* filePanel,
                                    StatusSink* progressPanel);
