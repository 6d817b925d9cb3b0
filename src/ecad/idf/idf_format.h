#pragma once
// The IDF 3.0 field and number rules shared by the reader and the writer: quoting of text fields,
// the two file units and their factors, the three number formats (always "." as decimal sign)
// and the header date.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

// A text as an IDF field: "" when empty, the text in double quotes when it holds a blank,
// else the text unchanged (a double quote inside is not escaped).
QString IdfQuote(const QString& text);
// The same field in three pieces, without a string made for it (valid while the text is): the
// quotes around the text when it holds a blank, two quotes alone for an empty text.
struct IdfFieldPieces {
  QStringView open, text, close;
};
IdfFieldPieces IdfQuotePieces(const QString& text);

// A name (package, part number, designator, hole owner) as the one field it must stay in its
// record, whatever it holds. Its control codes go first, as when a text is put on one line (a
// line break or a tab a blank, any other code left out), and a double quote, which no field can
// hold (it would end a quoted field or leave a quote unpaired), becomes an apostrophe; only then
// is the field quoted: when it is empty, holds a blank, or begins with "#" or "." (a record that
// begins so reads as a comment or a section keyword). A letter the files' code page lacks is
// left to the file's encoding, which writes it "?". Blanks at the name's ends are written, inside
// the quotes, but a reader takes a quoted field without them. The pieces view the name itself
// where nothing had to change, else the field's own text; they are valid while both live.
class IdfNameField {
 public:
  IdfNameField() = default;
  explicit IdfNameField(const QString& name) { Set(name); }
  IdfNameField(const IdfNameField&) = delete;
  IdfNameField& operator=(const IdfNameField&) = delete;
  void Set(const QString& name);
  const IdfFieldPieces& pieces() const { return pieces_; }
  // Whether the name read back from the file differs from the name.
  bool altered() const { return altered_; }
  // The field as the file holds it, its quotes included.
  QString Written() const;
  // The name as a reader takes it back from the file.
  QString ReadBack() const;
  // Whether a reader drops blanks at the ends of the field.
  bool ReadTrimmed() const { return ReadBackView().size() != pieces_.text.size(); }

 private:
  QStringView ReadBackView() const;
  IdfFieldPieces pieces_{u"\"\"", {}, {}};
  QString cleaned_;
  bool altered_ = false;
  bool lossy_ = false;  // a letter the code page lacks
};

// A designator as it is written: one that a reader takes for a word of IDF that names no part
// (BOARD, the board of a panel, which another program refuses in a board file; UNPLACED, which is
// not placed) with "_" after it, as are the pin holes of its part; any other as it is. NOREFDES,
// a part without designator, is written as it is.
QString IdfDesignatorOf(const QString& refDes);

// Column of the thickness table that holds a value in the unit: 1 for "MM", 4 for "THOU"
// (mil), 0 for anything else. Exact, case-sensitive comparison.
int IdfUnitCode(const QString& unit);

// File units per millimetre: 1 for "MM", 1000 / 25.4 for "THOU", 0 otherwise.
double MmToIdfUnit(const QString& unit);

// Millimetres per file unit: 1 for "MM", 0.0254 for "THOU", 0 otherwise (exact comparison).
double IdfUnitToMm(const QString& unit);

// The unit written into new files from the stored setting text: upper-cased, anything other
// than "THOU" counts as "MM".
QString IdfExportUnit(const QString& setting);

// Number texts of the file, "." as decimal sign, at least one decimal, value times factor:
// coordinate format "0.0####" (loop points, drilled holes),
// value format "0.0##" (placement, heights, PROP numbers, note sizes),
// angle format "0.0" (degrees, not scaled).
QString FormatIdfCoord(double value, double factor);
QString FormatIdfNumber(double value, double factor);
QString FormatIdfAngleDeg(double degrees);
// Radians of the model as degrees in the angle format.
QString FormatIdfAngle(double radians);

// The same texts made on the stack, for the records written by the hundred thousand; read through
// view() while the object lives.
class IdfNumberText {
 public:
  IdfNumberText(double value, int maxFrac, const QString& pattern);
  QStringView view() const { return general_.isNull() ? QStringView(text_, size_) : general_; }

 private:
  char16_t text_[72];
  qsizetype size_ = 0;
  QString general_;  // the rare text the general Format routine makes
};
IdfNumberText IdfCoordText(double value, double factor);  // as FormatIdfCoord
IdfNumberText IdfValueText(double value, double factor);  // as FormatIdfNumber
IdfNumberText IdfAngleText(double radians);               // as FormatIdfAngle
// Degrees with up to `decimals` decimals (1 to 15), at least one, "." as decimal sign: the
// included angle of an arc, written as finely as its shape needs.
IdfNumberText IdfAngleDegText(double degrees, int decimals);

// The header's date field: local date "yyyy/mm/dd", ".", local time "hh:mm:ss".
QString IdfDateText(const QDateTime& when);

// Fields of a record, honouring double quotes: outside quotes fields are separated by runs of
// blanks; a quoted piece is one field, trimmed at both ends, inner blanks kept; "" is one empty
// field. An empty record gives one empty field. With an odd number of double quotes the result
// is one empty field and *unpairedQuote (when given) is set; the caller reports it.
QStringList IdfSplitFields(const QString& record, bool* unpairedQuote = nullptr);
// The same fields as views into the record (which must outlive them), for the records read by the
// ten thousand: only the fields the model keeps are made strings.
QList<QStringView> IdfSplitFieldViews(QStringView record, bool* unpairedQuote = nullptr);
// The same fields into `out`, which has room for `capacity` of them: gives how many there are
// (those past the room are not written), without a list made for each record.
int IdfSplitFieldViews(QStringView record, QStringView* out, int capacity,
                       bool* unpairedQuote = nullptr);

// The identifier of a layer outline is its fields joined by "---" and split there again, from
// the left, on reading. A name field (a designator, pin or net, already passed through
// ToModelFileName) that holds "---", or that ends in "-" before another field, would be split in
// the wrong place ("BT1" "---" "-" "---" "90" reads as an empty pin and "-90"): its dashes are
// written "~" then, which no such name holds otherwise; every other name stays as it was written.
QString IdfIdentifierName(const QString& name, bool fieldFollows);
// A part of an identifier as it was before IdfIdentifierName ("~" back to "-").
QString IdfIdentifierNameRead(const QString& part);

// The section keyword of a line (".HEADER", ".END_PLACEMENT", ...): the trimmed line up to its
// first blank when it begins with "."; "" otherwise.
QString IdfSectionKeyword(const QString& line);
