#include "ecad/altium/ad_records.h"

#include <QStringMatcher>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "ecad/altium/ad_format.h"
#include "shell/angles.h"
#include "shell/text_codec.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// How a field's value goes into its cell. Shared: one copy for every record that repeats the
// text (layers, nets, components, pad shapes, flags, patterns and parts). Index: a text that is
// nearly always a plain whole number of its own for every record (the record's place in the
// file). NumberOrShared: a plain whole number kept as the number, any other text shared (pad
// names: "1", "2", ... repeat over the components, but one part of a few hundred thousand pads
// names each pad with a number of its own, and shared each would be a text of its own).
enum class Conv { Text, Shared, Index, NumberOrShared, Upper, Length, Angle };

struct KeyDef {
  std::string_view key;
  int col;
  Conv conv;
};

// Keys read per kind (exact case).
constexpr KeyDef kNetKeys[] = {{"ID=", ADCol::Id, Conv::Text}, {"NAME=", ADCol::Name, Conv::Text}};

constexpr KeyDef kArcKeys[] = {
    {"NET=", ADCol::Net, Conv::Shared},
    {"COMPONENT=", ADCol::Component, Conv::Shared},
    {"INDEXFORSAVE=", ADCol::Id, Conv::Index},
    {"LAYER=", ADCol::Layer, Conv::Shared},
    {"LOCATION.X=", ADCol::LocationX, Conv::Length},
    {"LOCATION.Y=", ADCol::LocationY, Conv::Length},
    {"RADIUS=", ADCol::Radius, Conv::Length},
    {"STARTANGLE=", ADCol::StartAngle, Conv::Angle},
    {"ENDANGLE=", ADCol::EndAngle, Conv::Angle},
    {"WIDTH=", ADCol::Width, Conv::Length},
    {"KEEPOUT=", ADCol::Keepout, Conv::Shared},
};

constexpr KeyDef kPadKeys[] = {
    {"NET=", ADCol::Net, Conv::Shared},
    {"COMPONENT=", ADCol::Component, Conv::Shared},
    {"INDEXFORSAVE=", ADCol::Id, Conv::Index},
    {"LAYER=", ADCol::Layer, Conv::Shared},
    {"NAME=", ADCol::Name, Conv::NumberOrShared},
    {"X=", ADCol::X, Conv::Length},
    {"Y=", ADCol::Y, Conv::Length},
    {"XSIZE=", ADCol::XSize, Conv::Length},
    {"YSIZE=", ADCol::YSize, Conv::Length},
    {"TOPXSIZE=", ADCol::TopXSize, Conv::Length},
    {"TOPYSIZE=", ADCol::TopYSize, Conv::Length},
    {"BOTXSIZE=", ADCol::BotXSize, Conv::Length},
    {"BOTYSIZE=", ADCol::BotYSize, Conv::Length},
    {"SHAPE=", ADCol::Shape, Conv::Shared},
    {"TOPSHAPE=", ADCol::TopShape, Conv::Shared},
    {"BOTSHAPE=", ADCol::BotShape, Conv::Shared},
    {"HOLESIZE=", ADCol::HoleSize, Conv::Length},
    {"ROTATION=", ADCol::Rotation, Conv::Angle},
};

constexpr KeyDef kViaKeys[] = {
    {"NET=", ADCol::Net, Conv::Shared},
    {"COMPONENT=", ADCol::Component, Conv::Shared},
    {"INDEXFORSAVE=", ADCol::Id, Conv::Index},
    {"LAYER=", ADCol::Layer, Conv::Shared},
    {"X=", ADCol::X, Conv::Length},
    {"Y=", ADCol::Y, Conv::Length},
    {"DIAMETER=", ADCol::Diameter, Conv::Length},
    {"HOLESIZE=", ADCol::HoleSize, Conv::Length},
    {"STARTLAYER=", ADCol::StartLayer, Conv::Shared},
    {"ENDLAYER=", ADCol::EndLayer, Conv::Shared},
};

constexpr KeyDef kTrackKeys[] = {
    {"NET=", ADCol::Net, Conv::Shared},        {"COMPONENT=", ADCol::Component, Conv::Shared},
    {"INDEXFORSAVE=", ADCol::Id, Conv::Index}, {"LAYER=", ADCol::Layer, Conv::Shared},
    {"X1=", ADCol::X1, Conv::Length},          {"Y1=", ADCol::Y1, Conv::Length},
    {"X2=", ADCol::X2, Conv::Length},          {"Y2=", ADCol::Y2, Conv::Length},
    {"WIDTH=", ADCol::Width, Conv::Length},    {"KEEPOUT=", ADCol::Keepout, Conv::Shared},
};

constexpr KeyDef kFillKeys[] = {
    {"NET=", ADCol::Net, Conv::Shared},
    {"COMPONENT=", ADCol::Component, Conv::Shared},
    {"INDEXFORSAVE=", ADCol::Id, Conv::Index},
    {"LAYER=", ADCol::Layer, Conv::Shared},
    {"X1=", ADCol::X1, Conv::Length},
    {"Y1=", ADCol::Y1, Conv::Length},
    {"X2=", ADCol::X2, Conv::Length},
    {"Y2=", ADCol::Y2, Conv::Length},
    {"ROTATION=", ADCol::Rotation, Conv::Angle},
    {"KEEPOUT=", ADCol::Keepout, Conv::Shared},
};

constexpr KeyDef kTextKeys[] = {
    {"COMPONENT=", ADCol::Component, Conv::Shared},
    {"INDEXFORSAVE=", ADCol::Id, Conv::Index},
    {"LAYER=", ADCol::Layer, Conv::Shared},
    {"X1=", ADCol::X1, Conv::Length},
    {"Y1=", ADCol::Y1, Conv::Length},
    {"X2=", ADCol::X2, Conv::Length},
    {"Y2=", ADCol::Y2, Conv::Length},
    {"ROTATION=", ADCol::Rotation, Conv::Angle},
    {"X=", ADCol::X, Conv::Length},
    {"Y=", ADCol::Y, Conv::Length},
    {"HEIGHT=", ADCol::Height, Conv::Length},
    {"FONTNAME=", ADCol::FontName, Conv::Shared},
    {"MIRROR=", ADCol::Mirror, Conv::Upper},
    {"TEXT=", ADCol::Text, Conv::Text},
    {"WIDTH=", ADCol::Width, Conv::Length},
    {"USETTFONTS=", ADCol::UseTTFonts, Conv::Upper},
    {"INVERTED=", ADCol::Inverted, Conv::Shared},
    {"DESIGNATOR=", ADCol::Designator, Conv::Upper},
    {"COMMENT=", ADCol::Comment, Conv::Upper},
};

// Component keys before the configured total-height key ("HEIGHT=" is tested first).
constexpr KeyDef kComponentKeys[] = {
    {"ID=", ADCol::Id, Conv::Text},
    {"LAYER=", ADCol::Layer, Conv::Shared},
    {"PATTERN=", ADCol::Pattern, Conv::Shared},
    {"SOURCELIBREFERENCE=", ADCol::SourceLibReference, Conv::Shared},
    {"NAMEON=", ADCol::NameOn, Conv::Shared},
    {"COMMENTON=", ADCol::CommentOn, Conv::Shared},
    {"ROTATION=", ADCol::Rotation, Conv::Angle},
    {"COMPONENTMODELNAME=", ADCol::ComponentModelName, Conv::Shared},
    {"HEIGHT=", ADCol::Height, Conv::Length},
    {"SOURCEDESIGNATOR=", ADCol::SourceDesignator, Conv::Text},
    {"DEFAULTPCB3DMODEL=", ADCol::DefaultPcb3DModel, Conv::Shared},
    {"X=", ADCol::X, Conv::Length},
    {"Y=", ADCol::Y, Conv::Length},
};

// The lengths of one record that are written as bare whole numbers. They are read in the
// internal unit until the record turns out to give some other length in mil; then they are read
// again in mil. A field seen later under the same key replaces the earlier one, here too.
class BareLengths {
 public:
  // Notes whether the field gives a number in mil.
  void Look(QByteArrayView field) {
    if (!mil_ && ADFieldIsMilBytes(field)) mil_ = true;
  }
  double Read(int col, QByteArrayView value) {
    for (qsizetype k = 0; k < pending_.size(); ++k)
      if (pending_[k].first == col) pending_.remove(k--);
    if (mil_) return ADValueOfBytes(value, 1, ADBareUnit::Mil);
    bool internal = false;
    const double v = ADValueOfBytes(value, 1, ADBareUnit::Internal, &internal);
    if (internal) pending_.append({col, value});
    return v;
  }
  void Settle(ADRecordTable& table, int row) const {
    if (!mil_) return;
    for (const auto& [col, value] : pending_)
      table.SetNum(row, col, ADValueOfBytes(value, 1, ADBareUnit::Mil));
  }

 private:
  bool mil_ = false;
  QVarLengthArray<std::pair<int, QByteArrayView>, 4> pending_;
};

// Writes one field into its cell when its key is one of the kind's keys. Every field but the
// kind's texts (a text may read "5mil") tells whether the record gives a length in mil. Only
// the values that become texts are decoded; numbers are read from the bytes.
template <size_t N>
bool StoreField(ADRecordsState& R, ADRecordTable& table, int row, QByteArrayView piece,
                QByteArrayView key, const KeyDef (&keys)[N], BareLengths& bare) {
  for (const KeyDef& k : keys) {
    // The length first: most keys of a record are not the kind's, and most differ in it.
    if (static_cast<qsizetype>(k.key.size()) != key.size() ||
        std::memcmp(k.key.data(), key.data(), k.key.size()) != 0)
      continue;
    const QByteArrayView value = piece.sliced(key.size());
    switch (k.conv) {
      case Conv::Text:
        table.SetText(row, k.col, QString::fromUtf8(value));
        break;
      case Conv::NumberOrShared:
        if (table.SetPlainNumberText(row, k.col, value)) break;
        [[fallthrough]];
      case Conv::Shared:
        if (!table.RepeatShared(row, k.col, value)) {
          table.SetSharedText(row, k.col, R.SharedBytes(value));
          table.NoteShared(row, k.col, value);
        }
        break;
      case Conv::Index:
        if (!table.SetPlainNumberText(row, k.col, value))
          table.SetText(row, k.col, QString::fromUtf8(value));
        break;
      case Conv::Upper:
        // Flags ("TRUE", "False"): an ASCII value is upper-cased in its bytes and kept once.
        if (value.size() <= 32 && IsAsciiBytes(value)) {
          char upper[32];
          for (qsizetype c = 0; c < value.size(); ++c) {
            const char ch = value[c];
            upper[c] = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
          }
          table.SetSharedText(row, k.col, R.SharedBytes(QByteArrayView(upper, value.size())));
        } else {
          table.SetText(row, k.col, QString::fromUtf8(value).toUpper());
        }
        break;
      case Conv::Length:
        bare.Look(piece);
        table.SetNum(row, k.col, bare.Read(k.col, value));
        break;
      case Conv::Angle:
        table.SetNum(row, k.col, ADValueOfBytes(value, DegToRadFactor));
        break;
    }
    return true;
  }
  bare.Look(piece);
  return false;
}

// Calls f(piece) for every "|"-separated piece of the line after the first, in order.
template <typename F>
void ForEachField(QByteArrayView line, F&& f) {
  const char* s = line.data();
  const char* end = s + line.size();
  const char* bar = static_cast<const char*>(std::memchr(s, '|', line.size()));
  while (bar) {
    const char* from = bar + 1;
    const char* next = static_cast<const char*>(std::memchr(from, '|', end - from));
    f(QByteArrayView(from, (next ? next : end) - from));
    bar = next;
  }
}

// The key of a field: the text up to and including its first "=", empty when there is none.
QByteArrayView FieldKey(QByteArrayView piece) {
  const void* eq = std::memchr(piece.data(), '=', piece.size());
  return eq ? piece.first(static_cast<const char*>(eq) - piece.data() + 1) : QByteArrayView();
}

template <size_t N>
void ParseInto(ADRecordsState& R, ADRecordTable& table, QByteArrayView line, int& count,
               const KeyDef (&keys)[N]) {
  const int row = count;
  table.EnsureRows(row + 1);
  BareLengths bare;
  ForEachField(line, [&](QByteArrayView piece) {
    const QByteArrayView key = FieldKey(piece);
    if (!key.isEmpty()) StoreField(R, table, row, piece, key, keys, bare);
  });
  bare.Settle(table, row);
  ++count;
}

// Whether the ASCII bytes are the lower-case ASCII word, without regard to case.
bool EqualsAsciiNoCase(QByteArrayView bytes, std::string_view word) {
  if (bytes.size() != static_cast<qsizetype>(word.size())) return false;
  for (qsizetype k = 0; k < bytes.size(); ++k) {
    const char c = bytes[k];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != word[k]) return false;
  }
  return true;
}

// Whether the ASCII bytes begin with the lower-case ASCII word, without regard to case.
bool StartsWithAsciiNoCase(QByteArrayView bytes, std::string_view word) {
  return bytes.size() >= static_cast<qsizetype>(word.size()) &&
         EqualsAsciiNoCase(bytes.first(static_cast<qsizetype>(word.size())), word);
}

void ParseNet(ADRecordsState& R, QByteArrayView line, int& count) {
  ParseInto(R, R.ADNetRecords, line, count, kNetKeys);
}

void ParseComponent(ADRecordsState& R, QByteArrayView line, int& count) {
  ADRecordTable& table = R.ADComponentRecords;
  const QByteArray totalKey = R.HeightTotalKey.toUtf8();
  const int row = count;
  table.EnsureRows(row + 1);
  bool patternWritten = false;
  BareLengths bare;
  ForEachField(line, [&](QByteArrayView piece) {
    const QByteArrayView key = FieldKey(piece);
    if (key.isEmpty()) return;
    if (StoreField(R, table, row, piece, key, kComponentKeys, bare)) {
      if (key == "PATTERN=") patternWritten = true;
    } else if (key == totalKey) {
      table.SetNum(row, ADCol::HeightTotal,
                   bare.Read(ADCol::HeightTotal, piece.sliced(key.size())));
    }
  });
  bare.Settle(table, row);
  if (patternWritten) {
    // Double quotes would end the text in the places the pattern name is written to.
    QString pattern = table.Str(row, ADCol::Pattern);
    if (pattern.contains(u'"'))
      table.SetText(row, ADCol::Pattern,
                    pattern.replace(QStringLiteral("\""), QStringLiteral("''")));
  }
  ++count;
}

void ParseArc(ADRecordsState& R, QByteArrayView line, int& count) {
  ParseInto(R, R.ADArcRecords, line, count, kArcKeys);
}

void ParseTrack(ADRecordsState& R, QByteArrayView line, int& count) {
  ParseInto(R, R.ADTrackRecords, line, count, kTrackKeys);
}

void ParsePad(ADRecordsState& R, QByteArrayView line, int& count) {
  ParseInto(R, R.ADPadRecords, line, count, kPadKeys);
}

void ParseVia(ADRecordsState& R, QByteArrayView line, int& count) {
  ParseInto(R, R.ADViaRecords, line, count, kViaKeys);
}

void ParseText(ADRecordsState& R, QByteArrayView line, int& count) {
  ADRecordTable& table = R.ADTextRecords;
  const int row = count;
  ParseInto(R, table, line, count, kTextKeys);
  // Some files hold a text (designators and comments included) only as its Unicode code points,
  // with an empty or no TEXT field; the text is then taken from those.
  if (const QString& stored = table.Str(row, ADCol::Text); !stored.isEmpty()) {
    // A control code in the field itself is no character either: lines are kept as CR LF.
    const QString lines = TextLinesCrLf(stored);
    if (lines != stored) table.SetText(row, ADCol::Text, lines);
    return;
  }
  QByteArrayView codes;
  ForEachField(line, [&](QByteArrayView piece) {
    if (FieldKey(piece) == "WIDESTRING=") codes = piece.sliced(11);
  });
  const QString text = ADWideStringText(QString::fromUtf8(codes));
  if (!text.isEmpty()) table.SetText(row, ADCol::Text, text);
}

void ParseFill(ADRecordsState& R, QByteArrayView line, int& count) {
  ParseInto(R, R.ADFillRecords, line, count, kFillKeys);
}

void CollectComponentBody(ADRecordsState& R, QByteArrayView line, int& count) {
  R.ADComponentBodyLines.Set(count, line);
  ++count;
}

void CollectRegion(ADRecordsState& R, QByteArrayView line, int& count) {
  const ADRegionFields fields = ADRegionFieldsOf(line);
  if (!(fields.top || fields.bottom) || !fields.solid || fields.keepout) return;
  R.ADRegionLines.Set(count, line);
  ++count;
}

// The element layers given as bits, for the kind table.
constexpr unsigned Layers(std::initializer_list<int> elements) {
  unsigned bits = 0;
  for (int e : elements) bits |= 1u << e;
  return bits;
}

// One row per record kind, in the order of ADKind.
struct KindRow {
  ADKind kind;
  // The kind as the value of "RECORD=" names it, with the "|" that ends the value.
  std::u16string_view name;
  // The element layers any of which needs the kind's records.
  unsigned neededBy;
  void (*parse)(ADRecordsState&, QByteArrayView, int&);
  // Where the records go: a table of cells, or whole lines.
  ADRecordTable ADRecordsState::*table;
  ADRecordLines ADRecordsState::*lines;
};

// Each kind is read for every builder that looks at it: the nets name the copper of the fills
// too, and the mounting holes are the free through-hole pads and the vias that are plain holes.
constexpr KindRow kKinds[] = {
    {ADKind::Net, u"Net|",
     Layers({Elem::ViasTop, Elem::ViasBot, Elem::WiresTop, Elem::WiresBot, Elem::PoursTop,
             Elem::PoursBot, Elem::PolysTop, Elem::PolysBot, Elem::SilkTop, Elem::SilkBot,
             Elem::ViaHoles}),
     ParseNet, &ADRecordsState::ADNetRecords, nullptr},
    {ADKind::Component, u"Component|",
     Layers({Elem::PadsTop, Elem::PadsBot, Elem::WiresTop, Elem::WiresBot, Elem::SilkTop,
             Elem::SilkBot, Elem::CompsTop, Elem::CompsBot}),
     ParseComponent, &ADRecordsState::ADComponentRecords, nullptr},
    {ADKind::ComponentBody, u"ComponentBody|", Layers({Elem::CompsTop, Elem::CompsBot}),
     CollectComponentBody, nullptr, &ADRecordsState::ADComponentBodyLines},
    {ADKind::Arc, u"Arc|",
     Layers({Elem::WiresTop, Elem::WiresBot, Elem::SilkTop, Elem::SilkBot, Elem::CompsTop,
             Elem::CompsBot}),
     ParseArc, &ADRecordsState::ADArcRecords, nullptr},
    {ADKind::Track, u"Track|",
     Layers({Elem::WiresTop, Elem::WiresBot, Elem::SilkTop, Elem::SilkBot, Elem::CompsTop,
             Elem::CompsBot}),
     ParseTrack, &ADRecordsState::ADTrackRecords, nullptr},
    {ADKind::Pad, u"Pad|",
     Layers({Elem::PadsTop, Elem::PadsBot, Elem::CompsTop, Elem::CompsBot, Elem::PinHoles,
             Elem::MountHoles}),
     ParsePad, &ADRecordsState::ADPadRecords, nullptr},
    {ADKind::Via, u"Via|",
     Layers({Elem::ViasTop, Elem::ViasBot, Elem::PinHoles, Elem::ViaHoles, Elem::MountHoles}),
     ParseVia, &ADRecordsState::ADViaRecords, nullptr},
    {ADKind::Text, u"Text|",
     Layers({Elem::PadsTop, Elem::PadsBot, Elem::WiresTop, Elem::WiresBot, Elem::SilkTop,
             Elem::SilkBot, Elem::CompsTop, Elem::CompsBot}),
     ParseText, &ADRecordsState::ADTextRecords, nullptr},
    {ADKind::Fill, u"Fill|", Layers({Elem::PolysTop, Elem::PolysBot}), ParseFill,
     &ADRecordsState::ADFillRecords, nullptr},
    {ADKind::Region, u"Region|", Layers({Elem::PoursTop, Elem::PoursBot}), CollectRegion, nullptr,
     &ADRecordsState::ADRegionLines},
};

constexpr bool RowsFollowTheKinds() {
  if (std::size(kKinds) != kADKindCount) return false;
  for (int k = 0; k < kADKindCount; ++k)
    if (kKinds[k].kind != static_cast<ADKind>(k) || !kKinds[k].table == !kKinds[k].lines)
      return false;
  return true;
}
static_assert(RowsFollowTheKinds(),
              "one row per kind, in the order of ADKind, with either a table or lines");

}  // namespace

ADRegionFields ADRegionFieldsOf(QByteArrayView line) {
  ADRegionFields f;
  bool kind = false, kind0 = false;
  if (IsAsciiBytes(line)) {
    ForEachField(line, [&](QByteArrayView field) {
      f.top = f.top || EqualsAsciiNoCase(field, "layer=top");
      f.bottom = f.bottom || EqualsAsciiNoCase(field, "layer=bottom");
      kind = kind || StartsWithAsciiNoCase(field, "kind=");
      kind0 = kind0 || EqualsAsciiNoCase(field, "kind=0");
      f.keepout = f.keepout || EqualsAsciiNoCase(field, "keepout=true");
    });
  } else {
    // Letters beyond ASCII may match without regard to case: the characters decide.
    const QString text = QString::fromUtf8(line);
    auto is = [](QStringView field, QStringView what) {
      return field.compare(what, Qt::CaseInsensitive) == 0;
    };
    ForEachADField(QStringView(text), [&](QStringView field) {
      f.top = f.top || is(field, u"LAYER=TOP");
      f.bottom = f.bottom || is(field, u"LAYER=BOTTOM");
      kind = kind || field.startsWith(u"KIND=", Qt::CaseInsensitive);
      kind0 = kind0 || is(field, u"KIND=0");
      f.keepout = f.keepout || is(field, u"KEEPOUT=TRUE");
    });
  }
  f.solid = kind0 || !kind;
  return f;
}

// ---------------------------------------------------------------------------------------------

void ADRecordLines::clear() {
  bytes_ = QByteArray();
  ends_ = std::vector<qsizetype>();
}

QByteArrayView ADRecordLines::Bytes(qsizetype i) const {
  const size_t k = static_cast<size_t>(i);
  const qsizetype from = k == 0 ? 0 : ends_[k - 1];
  return QByteArrayView(bytes_.constData() + from, ends_[k] - from);
}

void ADRecordLines::Set(qsizetype i, QByteArrayView utf8) {
  if (i < 0) return;
  // The reader keeps its lines in order, each behind the last; a line given again in its place
  // rebuilds the block.
  if (i < size()) {
    ADRecordLines rebuilt;
    for (qsizetype k = 0; k < size(); ++k) rebuilt.Set(k, k == i ? utf8 : Bytes(k));
    *this = std::move(rebuilt);
    return;
  }
  while (size() < i) ends_.push_back(bytes_.size());
  bytes_.append(utf8);
  ends_.push_back(bytes_.size());
}

bool operator==(const ADRecordLines& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------

ADRecordTable::ADRecordTable(std::initializer_list<int> columns) {
  slot_.fill(-1);
  for (int c : columns)
    slot_[c] = static_cast<int8_t>(IsNumberColumn(c) ? numWidth_++ : textWidth_++);
}

void ADRecordTable::Clear() {
  rows_ = 0;
  filledRows_ = 0;
  lastShared_ = {};
  nums_ = ADCells<double>();
  textCells_ = ADCells<int32_t>();
  texts_.assign(1, QString());
  sharedPlaces_.clear();
  smallNumberTexts_.clear();
  numberTexts_.clear();
}

void ADRecordTable::EnsureRows(int n) {
  if (n <= rows_) return;
  rows_ = n;
  if (n <= filledRows_) return;
  filledRows_ = n;
  nums_.resize(static_cast<size_t>(rows_) * numWidth_, kEmpty);
  textCells_.resize(static_cast<size_t>(rows_) * textWidth_, -1);
}

void ADRecordTable::Reserve(int n) {
  // The cells of the rows to come are made empty at once rather than a row at a time.
  if (n > filledRows_) {
    filledRows_ = n;
    nums_.resize(static_cast<size_t>(n) * numWidth_, kEmpty);
    textCells_.resize(static_cast<size_t>(n) * textWidth_, -1);
  }
  // Most kinds have one text of their own per record (its identifier).
  if (textWidth_ > 0) texts_.reserve(texts_.size() + static_cast<size_t>(n));
}

void ADRecordTable::KeepRows(const std::function<bool(int)>& keep) {
  const size_t nw = static_cast<size_t>(numWidth_);
  const size_t tw = static_cast<size_t>(textWidth_);
  int kept = 0;
  for (int r = 0; r < rows_; ++r) {
    if (!keep(r)) continue;
    if (kept != r) {
      std::copy_n(nums_.begin() + r * nw, nw, nums_.begin() + kept * nw);
      std::copy_n(textCells_.begin() + r * tw, tw, textCells_.begin() + kept * tw);
    }
    ++kept;
  }
  if (kept == rows_) return;
  rows_ = kept;
  filledRows_ = kept;
  nums_.resize(static_cast<size_t>(kept) * nw);
  textCells_.resize(static_cast<size_t>(kept) * tw);
  nums_.shrink_to_fit();
  textCells_.shrink_to_fit();
}

void ADRecordTable::DropEmptyColumns() {
  std::array<int8_t, ADCol::Count> slot;
  slot.fill(-1);
  int numWidth = 0, textWidth = 0;
  for (int col = 0; col < ADCol::Count; ++col) {
    if (slot_[col] < 0) continue;
    bool filled = false;
    if (IsNumberColumn(col)) {
      for (int r = 0; r < rows_ && !filled; ++r)
        filled = !std::isnan(nums_[static_cast<size_t>(r) * numWidth_ + slot_[col]]);
      if (filled) slot[col] = static_cast<int8_t>(numWidth++);
    } else {
      for (int r = 0; r < rows_ && !filled; ++r)
        filled = textCells_[static_cast<size_t>(r) * textWidth_ + slot_[col]] != -1;
      if (filled) slot[col] = static_cast<int8_t>(textWidth++);
    }
  }
  if (numWidth == numWidth_ && textWidth == textWidth_) return;
  ADCells<double> nums(static_cast<size_t>(rows_) * numWidth);
  ADCells<int32_t> textCells(static_cast<size_t>(rows_) * textWidth);
  for (int col = 0; col < ADCol::Count; ++col) {
    if (slot[col] < 0) continue;
    for (size_t r = 0; r < static_cast<size_t>(rows_); ++r) {
      if (IsNumberColumn(col))
        nums[r * numWidth + slot[col]] = nums_[r * numWidth_ + slot_[col]];
      else
        textCells[r * textWidth + slot[col]] = textCells_[r * textWidth_ + slot_[col]];
    }
  }
  nums_ = std::move(nums);
  textCells_ = std::move(textCells);
  filledRows_ = rows_;
  slot_ = slot;
  numWidth_ = numWidth;
  textWidth_ = textWidth;
}

int ADRecordTable::NumIndex(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= ADCol::Count || slot_[col] < 0 ||
      !IsNumberColumn(col))
    return -1;
  return row * numWidth_ + slot_[col];
}

int ADRecordTable::TextIndex(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= ADCol::Count || slot_[col] < 0 ||
      IsNumberColumn(col))
    return -1;
  return row * textWidth_ + slot_[col];
}

bool ADRecordTable::IsNumberColumn(int col) {
  switch (col) {
    case ADCol::X:
    case ADCol::Y:
    case ADCol::LocationX:
    case ADCol::LocationY:
    case ADCol::StartAngle:
    case ADCol::EndAngle:
    case ADCol::Radius:
    case ADCol::Width:
    case ADCol::Height:
    case ADCol::HeightTotal:
    case ADCol::Rotation:
    case ADCol::XSize:
    case ADCol::YSize:
    case ADCol::TopXSize:
    case ADCol::TopYSize:
    case ADCol::BotXSize:
    case ADCol::BotYSize:
    case ADCol::Diameter:
    case ADCol::HoleSize:
    case ADCol::X1:
    case ADCol::Y1:
    case ADCol::X2:
    case ADCol::Y2:
      return true;
    default:
      return false;
  }
}

bool ADRecordTable::Has(int row, int col) const {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    return i >= 0 && !std::isnan(nums_[i]);
  }
  const int i = TextIndex(row, col);
  return i >= 0 && textCells_[i] != -1;
}

QString ADRecordTable::Text(int row, int col) const {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    return i < 0 || std::isnan(nums_[i]) ? QString() : NumText(nums_[i]);
  }
  const int i = TextIndex(row, col);
  if (i >= 0 && textCells_[i] < -1) return QString::number(kFirstNumberCell - textCells_[i]);
  return Str(row, col);
}

const QString& ADRecordTable::Str(int row, int col) const {
  static const QString empty;
  const int i = TextIndex(row, col);
  if (i < 0 || textCells_[i] == -1) return empty;
  if (textCells_[i] >= 0) return texts_[textCells_[i]];
  // A whole number kept as such: its text is made the first time it is asked for by reference.
  const int32_t n = kFirstNumberCell - textCells_[i];
  if (n <= 2 * static_cast<int64_t>(rows_) + 64) {
    const size_t k = static_cast<size_t>(n);
    if (k >= smallNumberTexts_.size()) smallNumberTexts_.resize(k + 1);
    QString& text = smallNumberTexts_[k];
    if (text.isNull()) text = QString::number(n);
    return text;
  }
  auto it = numberTexts_.find(n);
  if (it == numberTexts_.end()) it = numberTexts_.emplace(n, QString::number(n)).first;
  return it->second;
}

double ADRecordTable::Num(int row, int col) const {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    return i < 0 || std::isnan(nums_[i]) ? 0 : nums_[i];
  }
  const int i = TextIndex(row, col);
  if (i < 0) return 0;
  bool ok = false;
  const double v = QString(Str(row, col)).replace(u',', u'.').trimmed().toDouble(&ok);
  return ok ? v : 0;
}

void ADRecordTable::SetText(int row, int col, const QString& text) {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    if (i < 0) return;
    // A number given as decimal text, with "." or ",".
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    nums_[i] = text.isEmpty() ? kEmpty : (ok ? v : 0);
    return;
  }
  const int i = TextIndex(row, col);
  if (i < 0) return;
  if (text.isEmpty()) {
    textCells_[i] = 0;
    return;
  }
  textCells_[i] = static_cast<int32_t>(texts_.size());
  texts_.push_back(text);
}

bool ADRecordTable::SetPlainNumberText(int row, int col, QStringView text) {
  const int i = TextIndex(row, col);
  // Digits only, no leading zero but in "0" itself, at most nine: the number gives the text back
  // exactly.
  if (i < 0 || text.isEmpty() || text.size() > 9 || (text.size() > 1 && text[0] == u'0'))
    return false;
  int32_t n = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c.unicode() - u'0');
  }
  textCells_[i] = kFirstNumberCell - n;
  return true;
}

bool ADRecordTable::SetPlainNumberText(int row, int col, QByteArrayView text) {
  const int i = TextIndex(row, col);
  if (i < 0 || text.isEmpty() || text.size() > 9 || (text.size() > 1 && text[0] == '0'))
    return false;
  int32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  textCells_[i] = kFirstNumberCell - n;
  return true;
}

void ADRecordTable::SetSharedText(int row, int col, const QString& text) {
  const int i = TextIndex(row, col);
  if (i < 0 || text.isEmpty()) {
    SetText(row, col, text);
    return;
  }
  const auto [it, added] = sharedPlaces_.try_emplace(SharedKey{text.constData(), text.size()},
                                                     static_cast<int32_t>(texts_.size()));
  if (added) texts_.push_back(text);
  textCells_[i] = it->second;
}

bool ADRecordTable::RepeatShared(int row, int col, QByteArrayView utf8) {
  const int i = TextIndex(row, col);
  if (i < 0) return false;
  const LastShared& last = lastShared_[col];
  if (last.size != utf8.size() || std::memcmp(last.bytes, utf8.data(), utf8.size()) != 0)
    return false;
  textCells_[i] = last.cell;
  return true;
}

void ADRecordTable::NoteShared(int row, int col, QByteArrayView utf8) {
  const int i = TextIndex(row, col);
  LastShared& last = lastShared_[col];
  if (i < 0 || utf8.size() > LastShared::kMaxBytes) {
    last.size = -1;
    return;
  }
  std::memcpy(last.bytes, utf8.data(), utf8.size());
  last.size = static_cast<int>(utf8.size());
  last.cell = textCells_[i];
}

void ADRecordTable::SetNum(int row, int col, double value) {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    if (i >= 0) nums_[i] = value;
    return;
  }
  SetText(row, col, NumText(value));
}

// ---------------------------------------------------------------------------------------------

void ADRecordsState::reset() {
  for (const KindRow& k : kKinds) {
    if (k.table) (this->*k.table).Clear();
    if (k.lines) (this->*k.lines).clear();
  }
  shared_.clear();
  sharedBytes_.clear();
  sharedKeys_.clear();
  lookups = ADLookups();
}

void ADRecordsState::Reserve(const ADPerKind<int>& records) {
  for (const KindRow& k : kKinds)
    if (k.table) (this->*k.table).Reserve(records[static_cast<size_t>(k.kind)]);
}

void ADRecordsState::ForgetSharedTexts() {
  shared_ = decltype(shared_)();
  sharedBytes_ = decltype(sharedBytes_)();
  sharedKeys_ = std::vector<QByteArray>();
}

QString ADRecordsState::Shared(QStringView value) {
  const auto it = shared_.find(value);
  if (it != shared_.end()) return it->second;
  const QString copy = value.toString();
  // The key views the stored copy's characters, which are never changed afterwards.
  return shared_.emplace(QStringView(copy.constData(), copy.size()), copy).first->second;
}

const QString& ADRecordsState::SharedBytes(QByteArrayView utf8) {
  const auto it = sharedBytes_.find(utf8);
  if (it != sharedBytes_.end()) return it->second;
  // One copy for the text however it was reached, as bytes or as characters.
  QString text = Shared(QString::fromUtf8(utf8));
  sharedKeys_.push_back(utf8.toByteArray());
  const QByteArray& key = sharedKeys_.back();
  return sharedBytes_.emplace(QByteArrayView(key.constData(), key.size()), std::move(text))
      .first->second;
}

ADKind FirstADKind(unsigned kinds) {
  for (const KindRow& k : kKinds)
    if (kinds & (1u << static_cast<int>(k.kind))) return k.kind;
  return ADKind::None;
}

ADKind ADRecordKind(QStringView line) {
  // Every "RECORD=" of the line is looked at once; the kinds found are then taken in their
  // order of precedence, as if each kind had been searched for in the whole line.
  // The line is walked from one "=" to the next (a plain character search); only where the
  // key before it ends in "D" is it compared with "RECORD" without regard to case.
  unsigned found = 0;
  for (qsizetype eq = line.indexOf(u'=', 6); eq >= 0; eq = line.indexOf(u'=', eq + 1)) {
    const QChar last = line[eq - 1];
    if (last != u'D' && last != u'd') continue;
    if (line.sliced(eq - 6, 6).compare(u"RECORD", Qt::CaseInsensitive) != 0) continue;
    const QStringView rest = line.sliced(eq + 1);
    for (const KindRow& k : kKinds)
      if (rest.startsWith(QStringView(k.name), Qt::CaseInsensitive))
        found |= 1u << static_cast<int>(k.kind);
  }
  return FirstADKind(found);
}

unsigned ADRecordKinds(QByteArrayView line) {
  // As for a line of characters: every "RECORD=" counts, the kinds taken in their order.
  auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c - 'A' + 'a') : c; };
  auto startsNoCase = [&](const char* at, qsizetype room, std::u16string_view word) {
    if (room < static_cast<qsizetype>(word.size())) return false;
    for (size_t k = 0; k < word.size(); ++k)
      if (lower(static_cast<unsigned char>(at[k])) != lower(word[k])) return false;
    return true;
  };
  const char* s = line.data();
  const qsizetype n = line.size();
  unsigned found = 0;
  for (qsizetype from = 6; from < n;) {
    const void* hit = std::memchr(s + from, '=', static_cast<size_t>(n - from));
    if (!hit) break;
    const qsizetype eq = static_cast<const char*>(hit) - s;
    from = eq + 1;
    if (!startsNoCase(s + eq - 6, 6, u"record")) continue;
    for (const KindRow& k : kKinds)
      if (startsNoCase(s + eq + 1, n - eq - 1, k.name)) found |= 1u << static_cast<int>(k.kind);
  }
  return found;
}

ADKind ADRecordKind(QByteArrayView line) { return FirstADKind(ADRecordKinds(line)); }

ADPerKind<bool> ADKindsToRead(const ElementSwitches& loaded) {
  ADPerKind<bool> read{};
  for (const KindRow& k : kKinds)
    for (int e = 0; e < kElementCount; ++e)
      if ((k.neededBy & (1u << e)) && loaded[static_cast<size_t>(e)])
        read[static_cast<size_t>(k.kind)] = true;
  return read;
}

void ParseADRecord(ADRecordsState& R, ADKind kind, QByteArrayView line, int& count) {
  if (kind != ADKind::None) kKinds[static_cast<int>(kind)].parse(R, line, count);
}

// A line given as characters is read as its UTF-8 bytes, as a line of the file is.
void ParseADRecord(ADRecordsState& R, ADKind kind, QStringView line, int& count) {
  ParseADRecord(R, kind, QByteArrayView(line.toUtf8()), count);
}
