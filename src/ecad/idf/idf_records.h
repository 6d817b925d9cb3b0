#pragma once
// Parsing of single IDF records into values, shared by the board-file and library readers. Model
// lengths are millimetres: a length read from the file is multiplied by the reader's unit factor
// (the reader's IdfUnitFactor). Nothing here touches the board model.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <stdexcept>

// A record that does not have the form its section needs. The reader that catches it names the
// file and line in its message.
class IdfRecordError : public std::runtime_error {
 public:
  explicit IdfRecordError(const QString& description)
      : std::runtime_error(description.toStdString()) {}
  QString Description() const { return QString::fromStdString(what()); }
};

// The point pair of the loop reader: the segment being built runs from (X1, Y1) to (X2, Y2), mm.
struct IdfLoopState {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  qint16 Label1 = 0, Label2 = 0;
};

// State of the IDF reader shared by the board-file reader, the library reader and the layer
// outlines: millimetres per unit of the file being read (0 before a valid unit was seen) and
// the loop reader's point pair; the placements without designator seen so far in the board file.
struct IdfReaderState {
  double IdfUnitFactor = 0;
  IdfLoopState Loop;
  int UnnamedPlacements = 0;
  // The board file was written by this program: so is a library file of its version beside it.
  bool OwnBoardFile = false;
  void reset() { *this = IdfReaderState(); }
};

// A number of the file: "." or "," as decimal sign. *ok (when given) tells whether the text was
// a number; a text that is not one gives 0.
double IdfToDouble(const QString& text, bool* ok = nullptr);
double IdfToDouble(QStringView text, bool* ok = nullptr);

// A loop point coordinate of the file in mm, as the loop reader keeps it: times the unit factor
// (mm per unit of the file), rounded to 4 decimals.
double IdfLoopCoordMm(double fileValue, double unitFactor);

// One loop point record "label x y angle": returns the label; X and Y in mm (IdfLoopCoordMm),
// the angle in degrees. Throws
// IdfRecordError for fewer than four fields, a field that is not a number, or a label outside the
// 16-bit range: a point that cannot be read would silently bend the outline.
qint16 ParseIdfLoopPoint(const QString& record, double unitFactor, double& x, double& y,
                         double& angle);

// One drilled-hole record: diameter (mm, 3 decimals), X and Y (mm, not rounded), associated part,
// hole type; lengths times the unit factor. Fields are split as IdfSplitFields splits them (an
// owner with a blank comes quoted). Throws IdfRecordError for fewer than six fields, an unpaired
// double quote or a size that is not a number.
struct IdfHoleRecord {
  double diameter = 0, x = 0, y = 0;
  QString part, type;
};
IdfHoleRecord ParseIdfHole(const QString& record, double unitFactor);
// The same with the part and type as views into the record, which must outlive them: a board has
// tens of thousands of holes, and new strings for each were much of the time of reading them.
struct IdfHoleFields {
  double diameter = 0, x = 0, y = 0;
  QStringView part, type;
};
IdfHoleFields ParseIdfHoleFields(const QString& record, double unitFactor);

// Element index (0..19) of a colour-note key, -1 for any other key.
int IdfColorNoteElement(const QString& key);
// The colour-note keys by element index; empty for elements 15 and 16.
QString IdfColorNoteKey(int element);

// One note record whose last field is the note text. A colour note ("KEY value" with one of the
// keys above) gives true with the element and the colour (red in the low byte); any other note
// (free text of other programs) gives false. Throws IdfRecordError for an unpaired quote or a
// colour note whose value is missing or not a whole number.
bool ParseIdfColorNote(const QString& record, int& element, qint32& color);
