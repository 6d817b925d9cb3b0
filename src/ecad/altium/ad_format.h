#pragma once
// Field and value rules of the Altium PCB ASCII file: the header test, "KEY=value" fields and the
// conversion of their values into millimetres and radians.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The refusal shown for a file that is not an Altium PCB ASCII file of version 5.0.
inline constexpr char16_t kADNotAsciiFileMessage[] =
    u"Это не файл 'Protel Advanced PCB ASCII Version 5.0'";
// The refusal with the file it refused on the next line, as the program's file messages name
// their file.
QString ADNotAsciiFileMessage(const QString& path);

// True when the line, the first of the file at the path, is the header of an accepted file
// (KIND=Protel_Advanced_PCB, version 5.00 or 5.01 written with "." or ","); otherwise shows the
// refusal naming the file and returns false.
bool IsADAsciiFile(const QString& line, const QString& path);

// The file's first line (up to the first CR or LF), decoded by the text-file rule, with runs of
// blanks reduced to one and trimmed. Throws when the file cannot be opened.
QString ReadFirstLine(const QString& path);

// The text after `key` when `field` begins with it (ignoring case), else empty. The result
// views `field`.
QStringView ADFieldValue(QStringView field, QStringView key);

// How the lengths of one record that are written without a unit are read.
enum class ADBareUnit {
  // Whole numbers are in 1/10000 mil, the file's internal unit; the bare value "1" is the
  // number 1 (vertex kinds are read this way too).
  Internal,
  // The record gives some other length with "mil": its writer left the unit off the rest, so a
  // bare length is in mil as well ("HOLESIZE=12" beside "DIAMETER=24mil").
  Mil,
  // Every bare number, whole or with decimals (and "1" too), is in 1/10000 mil: the vertices of
  // a region as Altium's own save writes them ("MVX0=37182210.000000").
  InternalOnly,
};

// The value of a "KEY=value" field as a number. With scale 1 it is a length in millimetres:
// "...mil" is in mils, a bare number written with a fractional part in mils, and a bare whole
// number in the unit `bare` gives (see ADBareUnit); the result is rounded to 6 decimals. With
// another scale the number is multiplied by it (degrees to radians with DegToRadFactor) and
// `bare` plays no part. Blanks are ignored, "." and "," both mark decimals, an exponent "E" is
// allowed. An empty, unreadable or zero value is 0; negative values keep their sign.
double ADValueMm(QStringView field, QStringView key, double scale = 1,
                 ADBareUnit bare = ADBareUnit::Internal);

// ADValueMm for a value already taken out of its field (blanks still allowed). *readInternal,
// when given, tells whether the value was read in the internal unit (a bare whole number, or the
// bare "1"), the reading that ADBareUnit::Mil would change.
double ADValueOf(QStringView value, double scale = 1, ADBareUnit bare = ADBareUnit::Internal,
                 bool* readInternal = nullptr);

// ADValueOf for a value given as its UTF-8 bytes; the same result as for its characters.
double ADValueOfBytes(QByteArrayView value, double scale = 1,
                      ADBareUnit bare = ADBareUnit::Internal, bool* readInternal = nullptr);

// Whether a field value is a number written with the unit "mil" ("24mil", "0mil", "1,5 MIL").
bool ADIsMilValue(QStringView value);
// Whether a "KEY=value" field holds a number written with the unit "mil".
bool ADFieldIsMil(QStringView field);
// The same for a field given as its UTF-8 bytes.
bool ADFieldIsMilBytes(QByteArrayView field);

// The unit of the bare lengths of a record line: mil when any of its "|"-separated fields holds
// a number with "mil", else the internal unit.
ADBareUnit ADRecordBareUnit(QStringView line);

// The largest coordinate of an Altium board, in mil: the file's internal unit is 1/10000 mil
// held in a 32-bit whole number, so no place lies beyond 2147483647 of them (about 5.45 m). A
// bare number that read in mil would lie beyond it is not in mil.
inline constexpr double kADMaxCoordinateMil = 2147483647 / 10000.0;

// What a key of a vertex list is (the key without its "=", any case).
enum class ADVertexKey {
  None,
  // A main-contour or hole point of a region: MVXn, MVYn, HhVXn, HhVYn.
  Point,
  // A length of a shape vertex (KINDn list) of a region, body or outline: VXn, VYn, CXn, CYn, Rn.
  Shape,
};
ADVertexKey ADVertexKeyOf(QStringView key);

// How the vertex lengths of one Region, ComponentBody or Board record that are written without a
// unit are read. Altium's own save writes the main-contour and hole points of a region bare, in
// its internal unit, whole or with decimals, beside fields in mil ("ARCRESOLUTION=0.5mil|
// MVX0=37182210.000000"); other writers leave "mil" off a shape vertex's lengths where the record
// gives others in mil ("R1=50"), or write them in mil with decimals ("R0=13.7800"). The rule:
// - a bare point is in the internal unit;
// - a bare shape length is in the internal unit when the record is Altium's own, that is when it
//   holds a bare point, or a bare vertex length that read in mil would lie beyond any coordinate
//   of a board (kADMaxCoordinateMil); otherwise it is read as the record's other lengths are
//   (ADRecordBareUnit and the decimals rule of ADValueMm).
// Zero tells nothing of a unit and is passed over.
class ADVertexUnits {
 public:
  explicit ADVertexUnits(QStringView line);
  // The same for a line of plain ASCII given as its bytes.
  explicit ADVertexUnits(QByteArrayView asciiLine);

  // The unit of the record's bare lengths that are no vertex (ADRecordBareUnit).
  ADBareUnit Record() const { return record_; }
  // The unit of a bare main-contour or hole point.
  static constexpr ADBareUnit kPoint = ADBareUnit::InternalOnly;
  // The unit of a bare shape vertex length.
  ADBareUnit Shape() const { return altiumOwn_ ? ADBareUnit::InternalOnly : record_; }
  // The unit of the bare value of a field with this key (any other key: Record()).
  ADBareUnit Of(QStringView key) const;

 private:
  template <class View>
  void Look(View line);
  ADBareUnit record_ = ADBareUnit::Internal;
  bool altiumOwn_ = false;
};

// The start and end angle of an arc of the file (radians) for the arc builders, each brought into
// one turn (0 to 2 pi) with the arc's sweep kept: a negative angle is the same direction whole
// turns later (ENDANGLE=-360 ends a full circle, -90 degrees is 270), an angle past a turn the same
// direction whole turns earlier (EA0=405 is 45 degrees, so the arc from 315 to 405 degrees still
// passes 0). An arc whose end came round onto its start (45 to 405 degrees) stays a whole turn:
// its two angles are then equal. Angles within one turn are kept as they are (0 to 360 degrees
// stays so).
struct ADArcAngles {
  double start = 0, end = 0;
};
ADArcAngles ADArcAnglesOf(double start, double end);

// The text of a "WIDESTRING=" value: Unicode code points in decimal, separated by ",". Pieces
// that are no code point of a character are left out. The lines of a multi-line text, which
// Altium separates by the codes 10, 13, 1 or by a bare 10, are separated by CR LF, as the
// program holds lines; no other code below 32 is kept (TextLinesCrLf).
QString ADWideStringText(QStringView codes);

// A text as a 32-bit whole number, rounded half to even; 0 when empty, not a number or out of
// range.
qint32 SafeCLng(const QString& text);
