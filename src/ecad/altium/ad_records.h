#pragma once
// The Altium record tables: one pass over a file fills eight tables of 49 columns (one row per
// record of a kind, file order) and two lists of whole record lines. A column has one meaning in
// every table that uses it; lengths are millimetres and angles radians.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/large_block.h"
#include "shell/element_layers.h"

// Column numbers of the record tables.
namespace ADCol {
constexpr int X = 1;
constexpr int Y = 2;
constexpr int LocationX = 3;
constexpr int LocationY = 4;
constexpr int StartAngle = 5;
constexpr int EndAngle = 6;
constexpr int Radius = 7;
constexpr int Layer = 8;
constexpr int Name = 9;
constexpr int NameOn = 10;
constexpr int SourceDesignator = 11;
constexpr int Width = 12;
constexpr int ComponentModelName = 13;
constexpr int Height = 14;
constexpr int HeightTotal = 15;
constexpr int Pattern = 16;
constexpr int SourceLibReference = 17;
constexpr int Rotation = 18;
constexpr int Net = 19;
constexpr int Component = 20;
constexpr int XSize = 21;
constexpr int YSize = 22;
constexpr int TopXSize = 23;
constexpr int TopYSize = 24;
constexpr int BotXSize = 25;
constexpr int BotYSize = 26;
constexpr int Shape = 27;
constexpr int TopShape = 28;
constexpr int BotShape = 29;
constexpr int Diameter = 30;
constexpr int HoleSize = 31;
constexpr int StartLayer = 32;
constexpr int EndLayer = 33;
constexpr int X1 = 34;
constexpr int Y1 = 35;
constexpr int X2 = 36;
constexpr int Y2 = 37;
constexpr int Text = 38;
constexpr int Mirror = 39;
constexpr int Inverted = 40;
constexpr int FontName = 41;
constexpr int UseTTFonts = 42;
constexpr int Designator = 43;
constexpr int Comment = 44;
constexpr int CommentOn = 45;
constexpr int DefaultPcb3DModel = 46;
// KEEPOUT of tracks, arcs and fills ("TRUE" in any case: an area where copper is forbidden, not
// copper itself), in the one column no other key uses.
constexpr int Keepout = 47;
constexpr int Id = 48;
constexpr int Count = 49;
}  // namespace ADCol

// Where a record table keeps its cells: a large board's table (megabytes) takes its room from the
// system in one piece (large pages where possible) rather than page by page from the heap, whose
// first touch of every small page cost more than the cells' parsing; a small one from the heap.
template <class T>
struct ADCellAllocator {
  using value_type = T;
  static constexpr std::size_t kLargeBytes = std::size_t{1} << 20;
  ADCellAllocator() = default;
  template <class U>
  explicit ADCellAllocator(const ADCellAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n * sizeof(T) < kLargeBytes) return std::allocator<T>().allocate(n);
    void* block = AllocateLargeBlock(n * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kLargeBytes)
      std::allocator<T>().deallocate(p, n);
    else
      FreeLargeBlock(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const ADCellAllocator<U>&) const {
    return true;
  }
};
template <class T>
using ADCells = std::vector<T, ADCellAllocator<T>>;

// The record kinds that the reader distinguishes, in the order they are tested. Each has one row
// in the kind table of ad_records.cpp (its name, the element layers that need it, its parser and
// its table): a new kind is added there, with its parser and the builder that reads its table.
enum class ADKind { Net, Component, ComponentBody, Arc, Track, Pad, Via, Text, Fill, Region, None };
inline constexpr int kADKindCount = static_cast<int>(ADKind::None);
// One value per record kind, indexed by the kind.
template <class T>
using ADPerKind = std::array<T, kADKindCount>;

// One record table. Rows are the records of one kind in file order; a file without records of
// the kind leaves the table empty. Number cells hold millimetres or radians, text cells text; a
// cell whose key was absent from the record is empty.
class ADRecordTable {
 public:
  // The table stores only the columns its kind reads.
  explicit ADRecordTable(std::initializer_list<int> columns);

  int Rows() const { return rows_; }
  bool IsEmpty() const { return rows_ == 0; }
  void Clear();
  // Grows the table to n rows (earlier rows kept, new ones empty).
  void EnsureRows(int n);
  // Makes room for n rows at once, their cells empty (a reader that knows its record counts);
  // Rows() does not change.
  void Reserve(int n);
  // Keeps only the rows for which keep(row) holds, in their order, and gives back the room of
  // the others: a read lets go of the rows its remaining builders will not look at.
  void KeepRows(const std::function<bool(int)>& keep);
  // Gives back the room of the columns that no row fills; they read as empty as before. For a
  // table that is only read from now on.
  void DropEmptyColumns();

  // Whether the column is one the table stores.
  bool Uses(int col) const { return col >= 0 && col < ADCol::Count && slot_[col] >= 0; }
  // A cell is empty when its key was not in the record.
  bool Has(int row, int col) const;
  // The cell as text: text cells as stored, number cells as decimal text with the locale's
  // decimal sign; empty for an empty cell.
  QString Text(int row, int col) const;
  // Text cell by reference (empty for a number column or an empty cell).
  const QString& Str(int row, int col) const;
  // The cell as a number (0 when empty; a text cell read as a number).
  double Num(int row, int col) const;

  void SetText(int row, int col, const QString& text);
  // The same for a text that many cells repeat (a layer, a net, a component: one shared copy
  // from ADRecordsState::Shared): the table keeps it once, whatever the number of its cells.
  void SetSharedText(int row, int col, const QString& text);
  // The same for a text that is a plain whole number ("0", "125"; no sign, blank or leading
  // zero), kept as the number; false, and nothing written, for any other text.
  bool SetPlainNumberText(int row, int col, QStringView text);
  bool SetPlainNumberText(int row, int col, QByteArrayView text);
  void SetNum(int row, int col, double value);
  // Records in a run repeat their layer, net and component: when `utf8` is the value the column's
  // last shared text was noted with (NoteShared), the cell takes that text again and true is
  // returned; else nothing is written.
  bool RepeatShared(int row, int col, QByteArrayView utf8);
  // Notes the shared text just written to the cell as the column's last, by its bytes.
  void NoteShared(int row, int col, QByteArrayView utf8);

  // How many texts the table holds for its text cells, the empty one included (cells kept as
  // whole numbers hold none): what its texts cost beside the cells.
  int TextsHeld() const { return static_cast<int>(texts_.size()); }

  // Whether a column holds numbers (lengths or angles) rather than text.
  static bool IsNumberColumn(int col);

 private:
  // Position of a cell in its store, -1 when the table does not keep the column.
  int NumIndex(int row, int col) const;
  int TextIndex(int row, int col) const;
  // Per column: its slot among the table's number or text columns, -1 when not kept.
  std::array<int8_t, ADCol::Count> slot_;
  int numWidth_ = 0;
  int textWidth_ = 0;
  int rows_ = 0;
  // Rows whose cells exist (made empty), rows_ and any made ahead by Reserve.
  int filledRows_ = 0;
  // Row-major cells: numbers (NaN for an empty cell) and, for texts, the place of the cell's
  // text among the table's texts (-1 for an empty cell; kFirstNumberCell - n for a text that is
  // the plain whole number n). A large board has hundreds of thousands
  // of rows whose texts are mostly the same few layers, nets and components, or absent: a small
  // number per cell keeps those rows a fraction of the size a whole string per cell would.
  ADCells<double> nums_;
  ADCells<int32_t> textCells_;
  // The texts the cells point to; the first is the empty text.
  std::vector<QString> texts_{QString()};
  // The place of each shared text among texts_, by its characters' address: a shared copy keeps
  // its characters where they are, and texts_ holds every copy, so no other text comes to lie
  // there while the table holds it.
  struct SharedKey {
    const QChar* at;
    qsizetype size;
    bool operator==(const SharedKey&) const = default;
  };
  struct SharedKeyHash {
    size_t operator()(const SharedKey& k) const noexcept {
      return std::hash<const void*>()(k.at) ^ static_cast<size_t>(k.size);
    }
  };
  std::unordered_map<SharedKey, int32_t, SharedKeyHash> sharedPlaces_;
  static constexpr int32_t kFirstNumberCell = -2;
  // Per column: the bytes of the last shared text written and its cell (short values only).
  struct LastShared {
    static constexpr int kMaxBytes = 32;
    char bytes[kMaxBytes];
    int size = -1;  // none noted
    int32_t cell = 0;
  };
  std::array<LastShared, ADCol::Count> lastShared_{};
  // The texts of whole-number cells asked for by reference (Str), made once each: those of the
  // numbers up to about the table's rows by number (pads named 1 to 200,000 would take a node of
  // a map each), the rarer larger ones in a map. Both keep a text where it is as they grow.
  mutable std::deque<QString> smallNumberTexts_;
  mutable std::unordered_map<int32_t, QString> numberTexts_;
};

// Whole record lines kept for a later builder, each as its UTF-8 bytes (half the size of its
// characters; region lines of large pours run to megabytes), all in one block that is given
// back whole. Read as texts, they are the lines as the reader's lines are read.
class ADRecordLines {
 public:
  qsizetype size() const { return static_cast<qsizetype>(ends_.size()); }
  bool isEmpty() const { return ends_.empty(); }
  void clear();
  // Line i as text.
  QString operator[](qsizetype i) const { return QString::fromUtf8(Bytes(i)); }
  // Line i as its bytes.
  QByteArrayView Bytes(qsizetype i) const;
  // Keeps the line at index i, the list growing to it with empty lines.
  void Set(qsizetype i, QByteArrayView utf8);

  friend bool operator==(const ADRecordLines& a, const QStringList& b);

 private:
  QByteArray bytes_;
  std::vector<qsizetype> ends_;  // where each line ends in bytes_
};

// Indexes over the record tables by identifier (ad_lookup.h). An index stays valid while its
// table keeps the row count it was built on; emptying the tables drops them all.
struct ADLookups {
  struct RowIndex {
    int rows = -1;
    QHash<QString, int> first;
    // When every identifier is a plain whole number (the usual case), the first row of each
    // number by the number itself, and `first` stays empty.
    bool numeric = false;
    std::vector<int> firstOfNumber;
  };
  // The rows of each identifier in file order, one run per identifier in `rows`: a board of
  // thousands of components holds one list, not thousands.
  struct RowsIndex {
    int rows = -1;
    std::vector<int> runs;
    QHash<QString, std::pair<int, int>> runOf;  // start and length in `runs`
  };
  RowIndex nets;
  RowIndex components;
  std::map<const ADRecordTable*, RowsIndex> byComponent;
  RowIndex bodies;
};

// The ten tables of one read, owned by the reader object. A read starts with them empty.
struct ADRecordsState {
  ADRecordTable ADNetRecords{ADCol::Name, ADCol::Id};
  ADRecordTable ADComponentRecords{ADCol::X,
                                   ADCol::Y,
                                   ADCol::Layer,
                                   ADCol::NameOn,
                                   ADCol::SourceDesignator,
                                   ADCol::ComponentModelName,
                                   ADCol::Height,
                                   ADCol::HeightTotal,
                                   ADCol::Pattern,
                                   ADCol::SourceLibReference,
                                   ADCol::Rotation,
                                   ADCol::CommentOn,
                                   ADCol::DefaultPcb3DModel,
                                   ADCol::Id};
  ADRecordTable ADArcRecords{ADCol::LocationX, ADCol::LocationY, ADCol::StartAngle, ADCol::EndAngle,
                             ADCol::Radius,    ADCol::Layer,     ADCol::Width,      ADCol::Net,
                             ADCol::Component, ADCol::Keepout,   ADCol::Id};
  ADRecordTable ADTrackRecords{ADCol::Layer, ADCol::Width,  ADCol::Net, ADCol::Component,
                               ADCol::X1,    ADCol::Y1,     ADCol::X2,  ADCol::Y2,
                               ADCol::Id,    ADCol::Keepout};
  ADRecordTable ADPadRecords{ADCol::X,        ADCol::Y,        ADCol::Layer,     ADCol::Name,
                             ADCol::Rotation, ADCol::Net,      ADCol::Component, ADCol::XSize,
                             ADCol::YSize,    ADCol::TopXSize, ADCol::TopYSize,  ADCol::BotXSize,
                             ADCol::BotYSize, ADCol::Shape,    ADCol::TopShape,  ADCol::BotShape,
                             ADCol::HoleSize, ADCol::Id};
  ADRecordTable ADViaRecords{ADCol::X,         ADCol::Y,        ADCol::Layer,    ADCol::Net,
                             ADCol::Component, ADCol::Diameter, ADCol::HoleSize, ADCol::StartLayer,
                             ADCol::EndLayer,  ADCol::Id};
  ADRecordTable ADTextRecords{
      ADCol::X,          ADCol::Y,          ADCol::Layer,   ADCol::Width,    ADCol::Height,
      ADCol::Rotation,   ADCol::Component,  ADCol::X1,      ADCol::Y1,       ADCol::X2,
      ADCol::Y2,         ADCol::Text,       ADCol::Mirror,  ADCol::Inverted, ADCol::FontName,
      ADCol::UseTTFonts, ADCol::Designator, ADCol::Comment, ADCol::Id};
  ADRecordTable ADFillRecords{ADCol::Layer,   ADCol::Rotation, ADCol::Net, ADCol::Component,
                              ADCol::X1,      ADCol::Y1,       ADCol::X2,  ADCol::Y2,
                              ADCol::Keepout, ADCol::Id};
  // Whole lines of every ComponentBody record, and of the Region records that are solid regions
  // of the outer copper layers.
  ADRecordLines ADComponentBodyLines;
  ADRecordLines ADRegionLines;

  // One shared copy of each value of the columns that repeat across records (layers, nets,
  // components), so that a large board holds each such text once.
  QString Shared(QStringView value);
  // The same for a value given as its UTF-8 bytes, decoded only the first time it is met.
  const QString& SharedBytes(QByteArrayView utf8);
  // Lets go of the lookup of shared copies once no more records are parsed; the cells keep the
  // texts they hold.
  void ForgetSharedTexts();

  // The key of the total-height field of Component records: the configured attribute name
  // upper-cased with "=" behind it.
  QString HeightTotalKey = QStringLiteral("COMPONENTHEIGHTTOTAL=");

  ADLookups lookups;

  void reset();
  // Makes room in each kind's table for the given number of records.
  void Reserve(const ADPerKind<int>& records);

 private:
  struct ViewHash {
    size_t operator()(QStringView v) const noexcept { return qHash(v); }
  };
  std::unordered_map<QStringView, QString, ViewHash> shared_;
  struct BytesHash {
    size_t operator()(QByteArrayView v) const noexcept { return qHash(v); }
  };
  // Keyed by the bytes of each value, which sharedKeys_ holds.
  std::unordered_map<QByteArrayView, QString, BytesHash> sharedBytes_;
  std::vector<QByteArray> sharedKeys_;
};

// Whether a row of the track, arc or fill table is a keepout: no copper, whatever its layer.
inline bool ADIsKeepout(const ADRecordTable& table, int row) {
  return table.Str(row, ADCol::Keepout).compare(u"TRUE", Qt::CaseInsensitive) == 0;
}

// The kind of a record line: the first of "RECORD=<kind>|" (ignoring case, anywhere in the line)
// in the order of ADKind.
ADKind ADRecordKind(QStringView line);
// The same for a line of plain ASCII given as its bytes.
ADKind ADRecordKind(QByteArrayView asciiLine);
// Every kind such a line names: bit k for the kind k of ADKind.
unsigned ADRecordKinds(QByteArrayView asciiLine);
// The first kind of those bits, in the order of ADKind; None for none.
ADKind FirstADKind(unsigned kinds);

// Whether each kind is worth reading: one of the element layers that need its records is chosen.
ADPerKind<bool> ADKindsToRead(const ElementSwitches& loaded);

// What the fields of a Region line (its UTF-8 bytes) say of it, each field taken whole, between
// bars or as the line's last, and without regard to case: whether it lies on TOP or on BOTTOM,
// whether it is solid (KIND=0, or no KIND at all: 0 is the kind Altium's own save leaves out, so
// "|RECORD=Region|POLYGON=4|LAYER=TOP|MAINCONTOURVERTEXCOUNT=8|..." is solid), and whether it is
// a keepout (KEEPOUT=TRUE), an area where the design forbids copper, whatever its kind.
struct ADRegionFields {
  bool top = false, bottom = false, solid = false, keepout = false;
};
ADRegionFields ADRegionFieldsOf(QByteArrayView line);

// Writes row `count` of the kind's table from one record line given as its UTF-8 bytes, as
// the reader's lines are read (runs of blanks collapsed, ends trimmed), and adds one to count;
// ComponentBody lines are kept whole, and so are the Region lines of solid regions on TOP or
// BOTTOM that are no keepout (ADRegionFieldsOf), the pours; any other Region line leaves count as
// it is. Only the values that become texts are decoded.
void ParseADRecord(ADRecordsState& R, ADKind kind, QByteArrayView line, int& count);
// The same for a line given as characters, read as its UTF-8 bytes as a line of the file is.
void ParseADRecord(ADRecordsState& R, ADKind kind, QStringView line, int& count);

// The same for one kind each.
inline void ParseADNet(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Net, QStringView(line), count);
}
inline void ParseADComponent(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Component, QStringView(line), count);
}
inline void ParseADArc(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Arc, QStringView(line), count);
}
inline void ParseADTrack(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Track, QStringView(line), count);
}
inline void ParseADPad(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Pad, QStringView(line), count);
}
inline void ParseADVia(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Via, QStringView(line), count);
}
inline void ParseADText(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Text, QStringView(line), count);
}
inline void ParseADFill(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Fill, QStringView(line), count);
}
inline void CollectADComponentBody(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::ComponentBody, QStringView(line), count);
}
inline void CollectADRegion(ADRecordsState& R, const QString& line, int& count) {
  ParseADRecord(R, ADKind::Region, QStringView(line), count);
}

// Calls f(piece) for every "|"-separated piece of the line after the first, in order.
template <typename F>
void ForEachADField(QStringView line, F&& f) {
  qsizetype bar = line.indexOf(u'|');
  while (bar >= 0) {
    const qsizetype next = line.indexOf(u'|', bar + 1);
    f(line.mid(bar + 1, (next < 0 ? line.size() : next) - bar - 1));
    bar = next;
  }
}
