#include "ecad/altium/ad_records.h"

#include <QStringMatcher>
#include <QVarLengthArray>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "ecad/altium/ad_format.h"
#include "shell/angles.h"
#include "shell/vb.h"

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// How a field's value goes into its cell.
enum class Conv { Text, Shared, Upper, Length, Angle };

struct KeyDef {
  QStringView key;
  int col;
  Conv conv;
};

// Keys read per kind (exact case).
const KeyDef kNetKeys[] = {{u"ID=", ADCol::Id, Conv::Text}, {u"NAME=", ADCol::Name, Conv::Text}};

const KeyDef kArcKeys[] = {
    {u"NET=", ADCol::Net, Conv::Shared},
    {u"COMPONENT=", ADCol::Component, Conv::Shared},
    {u"INDEXFORSAVE=", ADCol::Id, Conv::Text},
    {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"LOCATION.X=", ADCol::LocationX, Conv::Length},
    {u"LOCATION.Y=", ADCol::LocationY, Conv::Length},
    {u"RADIUS=", ADCol::Radius, Conv::Length},
    {u"STARTANGLE=", ADCol::StartAngle, Conv::Angle},
    {u"ENDANGLE=", ADCol::EndAngle, Conv::Angle},
    {u"WIDTH=", ADCol::Width, Conv::Length},
};

const KeyDef kPadKeys[] = {
    {u"NET=", ADCol::Net, Conv::Shared},
    {u"COMPONENT=", ADCol::Component, Conv::Shared},
    {u"INDEXFORSAVE=", ADCol::Id, Conv::Text},
    {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"NAME=", ADCol::Name, Conv::Text},
    {u"X=", ADCol::X, Conv::Length},
    {u"Y=", ADCol::Y, Conv::Length},
    {u"XSIZE=", ADCol::XSize, Conv::Length},
    {u"YSIZE=", ADCol::YSize, Conv::Length},
    {u"TOPXSIZE=", ADCol::TopXSize, Conv::Length},
    {u"TOPYSIZE=", ADCol::TopYSize, Conv::Length},
    {u"BOTXSIZE=", ADCol::BotXSize, Conv::Length},
    {u"BOTYSIZE=", ADCol::BotYSize, Conv::Length},
    {u"SHAPE=", ADCol::Shape, Conv::Text},
    {u"TOPSHAPE=", ADCol::TopShape, Conv::Text},
    {u"BOTSHAPE=", ADCol::BotShape, Conv::Text},
    {u"HOLESIZE=", ADCol::HoleSize, Conv::Length},
    {u"ROTATION=", ADCol::Rotation, Conv::Angle},
};

const KeyDef kViaKeys[] = {
    {u"NET=", ADCol::Net, Conv::Shared},
    {u"COMPONENT=", ADCol::Component, Conv::Shared},
    {u"INDEXFORSAVE=", ADCol::Id, Conv::Text},
    {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"X=", ADCol::X, Conv::Length},
    {u"Y=", ADCol::Y, Conv::Length},
    {u"DIAMETER=", ADCol::Diameter, Conv::Length},
    {u"HOLESIZE=", ADCol::HoleSize, Conv::Length},
    {u"STARTLAYER=", ADCol::StartLayer, Conv::Text},
    {u"ENDLAYER=", ADCol::EndLayer, Conv::Text},
};

const KeyDef kTrackKeys[] = {
    {u"NET=", ADCol::Net, Conv::Shared},       {u"COMPONENT=", ADCol::Component, Conv::Shared},
    {u"INDEXFORSAVE=", ADCol::Id, Conv::Text}, {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"X1=", ADCol::X1, Conv::Length},         {u"Y1=", ADCol::Y1, Conv::Length},
    {u"X2=", ADCol::X2, Conv::Length},         {u"Y2=", ADCol::Y2, Conv::Length},
    {u"WIDTH=", ADCol::Width, Conv::Length},
};

const KeyDef kFillKeys[] = {
    {u"NET=", ADCol::Net, Conv::Shared},
    {u"COMPONENT=", ADCol::Component, Conv::Shared},
    {u"INDEXFORSAVE=", ADCol::Id, Conv::Text},
    {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"X1=", ADCol::X1, Conv::Length},
    {u"Y1=", ADCol::Y1, Conv::Length},
    {u"X2=", ADCol::X2, Conv::Length},
    {u"Y2=", ADCol::Y2, Conv::Length},
    {u"ROTATION=", ADCol::Rotation, Conv::Angle},
};

const KeyDef kTextKeys[] = {
    {u"COMPONENT=", ADCol::Component, Conv::Shared},
    {u"INDEXFORSAVE=", ADCol::Id, Conv::Text},
    {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"X1=", ADCol::X1, Conv::Length},
    {u"Y1=", ADCol::Y1, Conv::Length},
    {u"X2=", ADCol::X2, Conv::Length},
    {u"Y2=", ADCol::Y2, Conv::Length},
    {u"ROTATION=", ADCol::Rotation, Conv::Angle},
    {u"X=", ADCol::X, Conv::Length},
    {u"Y=", ADCol::Y, Conv::Length},
    {u"HEIGHT=", ADCol::Height, Conv::Length},
    {u"FONTNAME=", ADCol::FontName, Conv::Text},
    {u"MIRROR=", ADCol::Mirror, Conv::Upper},
    {u"TEXT=", ADCol::Text, Conv::Text},
    {u"WIDTH=", ADCol::Width, Conv::Length},
    {u"USETTFONTS=", ADCol::UseTTFonts, Conv::Upper},
    {u"INVERTED=", ADCol::Inverted, Conv::Text},
    {u"DESIGNATOR=", ADCol::Designator, Conv::Upper},
    {u"COMMENT=", ADCol::Comment, Conv::Upper},
};

// Component keys before the configured total-height key ("HEIGHT=" is tested first).
const KeyDef kComponentKeys[] = {
    {u"ID=", ADCol::Id, Conv::Text},
    {u"LAYER=", ADCol::Layer, Conv::Shared},
    {u"PATTERN=", ADCol::Pattern, Conv::Text},
    {u"SOURCELIBREFERENCE=", ADCol::SourceLibReference, Conv::Text},
    {u"NAMEON=", ADCol::NameOn, Conv::Text},
    {u"COMMENTON=", ADCol::CommentOn, Conv::Text},
    {u"ROTATION=", ADCol::Rotation, Conv::Angle},
    {u"COMPONENTMODELNAME=", ADCol::ComponentModelName, Conv::Text},
    {u"HEIGHT=", ADCol::Height, Conv::Length},
    {u"SOURCEDESIGNATOR=", ADCol::SourceDesignator, Conv::Text},
    {u"DEFAULTPCB3DMODEL=", ADCol::DefaultPcb3DModel, Conv::Text},
    {u"X=", ADCol::X, Conv::Length},
    {u"Y=", ADCol::Y, Conv::Length},
};

// The lengths of one record that are written as bare whole numbers. They are read in the
// internal unit until the record turns out to give some other length in mil; then they are read
// again in mil. A field seen later under the same key replaces the earlier one, here too.
class BareLengths {
 public:
  // Notes whether the field gives a number in mil.
  void Look(QStringView field) {
    if (!mil_ && ADFieldIsMil(field)) mil_ = true;
  }
  double Read(int col, QStringView value) {
    for (qsizetype k = 0; k < pending_.size(); ++k)
      if (pending_[k].first == col) pending_.remove(k--);
    if (mil_) return ADValueOf(value, 1, ADBareUnit::Mil);
    bool internal = false;
    const double v = ADValueOf(value, 1, ADBareUnit::Internal, &internal);
    if (internal) pending_.append({col, value});
    return v;
  }
  void Settle(ADRecordTable& table, int row) const {
    if (!mil_) return;
    for (const auto& [col, value] : pending_)
      table.SetNum(row, col, ADValueOf(value, 1, ADBareUnit::Mil));
  }

 private:
  bool mil_ = false;
  QVarLengthArray<std::pair<int, QStringView>, 4> pending_;
};

// Writes one field into its cell when its key is one of the kind's keys. Every field but the
// kind's texts (a text may read "5mil") tells whether the record gives a length in mil.
template <size_t N>
bool StoreField(ADRecordsState& R, ADRecordTable& table, int row, QStringView piece,
                QStringView key, const KeyDef (&keys)[N], BareLengths& bare) {
  for (const KeyDef& k : keys) {
    if (k.key != key) continue;
    const QStringView value = piece.mid(key.size());
    switch (k.conv) {
      case Conv::Text:
        table.SetText(row, k.col, value.toString());
        break;
      case Conv::Shared:
        table.SetText(row, k.col, R.Shared(value));
        break;
      case Conv::Upper:
        table.SetText(row, k.col, value.toString().toUpper());
        break;
      case Conv::Length:
        bare.Look(piece);
        table.SetNum(row, k.col, bare.Read(k.col, value));
        break;
      case Conv::Angle:
        table.SetNum(row, k.col, ADValueOf(value, DegToRadFactor));
        break;
    }
    return true;
  }
  bare.Look(piece);
  return false;
}

// The key of a field: the text up to and including its first "=", empty when there is none.
QStringView FieldKey(QStringView piece) {
  const qsizetype eq = piece.indexOf(u'=');
  return eq < 0 ? QStringView() : piece.left(eq + 1);
}

template <size_t N>
void ParseInto(ADRecordsState& R, ADRecordTable& table, QStringView line, int& count,
               const KeyDef (&keys)[N]) {
  const int row = count;
  table.EnsureRows(row + 1);
  BareLengths bare;
  ForEachADField(line, [&](QStringView piece) {
    const QStringView key = FieldKey(piece);
    if (!key.isEmpty()) StoreField(R, table, row, piece, key, keys, bare);
  });
  bare.Settle(table, row);
  ++count;
}

bool ContainsNoCase(QStringView text, QStringView what) {
  return text.contains(what, Qt::CaseInsensitive);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ADRecordTable::ADRecordTable(std::initializer_list<int> columns) {
  slot_.fill(-1);
  for (int c : columns)
    slot_[c] = static_cast<int8_t>(IsNumberColumn(c) ? numWidth_++ : textWidth_++);
}

void ADRecordTable::Clear() {
  rows_ = 0;
  nums_.clear();
  texts_.clear();
  textSet_.clear();
}

void ADRecordTable::EnsureRows(int n) {
  if (n <= rows_) return;
  rows_ = n;
  nums_.resize(static_cast<size_t>(rows_) * numWidth_, kEmpty);
  texts_.resize(static_cast<size_t>(rows_) * textWidth_);
  textSet_.resize(static_cast<size_t>(rows_) * textWidth_, 0);
}

void ADRecordTable::Reserve(int n) {
  nums_.reserve(static_cast<size_t>(n) * numWidth_);
  texts_.reserve(static_cast<size_t>(n) * textWidth_);
  textSet_.reserve(static_cast<size_t>(n) * textWidth_);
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
  return i >= 0 && textSet_[i] != 0;
}

QString ADRecordTable::Text(int row, int col) const {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    return i < 0 || std::isnan(nums_[i]) ? QString() : NumText(nums_[i]);
  }
  const int i = TextIndex(row, col);
  return i < 0 ? QString() : texts_[i];
}

const QString& ADRecordTable::Str(int row, int col) const {
  static const QString empty;
  const int i = TextIndex(row, col);
  return i < 0 ? empty : texts_[i];
}

double ADRecordTable::Num(int row, int col) const {
  if (IsNumberColumn(col)) {
    const int i = NumIndex(row, col);
    return i < 0 || std::isnan(nums_[i]) ? 0 : nums_[i];
  }
  const int i = TextIndex(row, col);
  if (i < 0) return 0;
  bool ok = false;
  const double v = QString(texts_[i]).replace(u',', u'.').trimmed().toDouble(&ok);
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
  texts_[i] = text;
  textSet_[i] = 1;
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
  ADNetRecords.Clear();
  ADComponentRecords.Clear();
  ADArcRecords.Clear();
  ADTrackRecords.Clear();
  ADPadRecords.Clear();
  ADViaRecords.Clear();
  ADTextRecords.Clear();
  ADFillRecords.Clear();
  ADComponentBodyLines.clear();
  ADRegionLines.clear();
  shared_.clear();
  lookups = ADLookups();
}

QString ADRecordsState::Shared(QStringView value) {
  const auto it = shared_.find(value);
  if (it != shared_.end()) return it->second;
  const QString copy = value.toString();
  // The key views the stored copy's characters, which are never changed afterwards.
  return shared_.emplace(QStringView(copy.constData(), copy.size()), copy).first->second;
}

ADKind ADRecordKind(QStringView line) {
  static const QStringView names[] = {u"Net|",   u"Component|", u"ComponentBody|", u"Arc|",
                                      u"Track|", u"Pad|",       u"Via|",           u"Text|",
                                      u"Fill|",  u"Region|"};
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
    for (int k = 0; k < 10; ++k)
      if (rest.startsWith(names[k], Qt::CaseInsensitive)) found |= 1u << k;
  }
  for (int k = 0; k < 10; ++k)
    if (found & (1u << k)) return static_cast<ADKind>(k);
  return ADKind::None;
}

ADKind ADRecordKind(QByteArrayView line) {
  static const QByteArrayView names[] = {"net|",   "component|", "componentbody|", "arc|",
                                         "track|", "pad|",       "via|",           "text|",
                                         "fill|",  "region|"};
  // As for a line of characters: every "RECORD=" counts, the kinds taken in their order.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  auto startsNoCase = [&](const char* at, qsizetype room, QByteArrayView word) {
    if (room < word.size()) return false;
    for (qsizetype k = 0; k < word.size(); ++k)
      if (lower(at[k]) != word[k]) return false;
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
    if (!startsNoCase(s + eq - 6, 6, "record")) continue;
    for (int k = 0; k < 10; ++k)
      if (startsNoCase(s + eq + 1, n - eq - 1, names[k])) found |= 1u << k;
  }
  for (int k = 0; k < 10; ++k)
    if (found & (1u << k)) return static_cast<ADKind>(k);
  return ADKind::None;
}

void ParseADNet(ADRecordsState& R, QStringView line, int& count) {
  ParseInto(R, R.ADNetRecords, line, count, kNetKeys);
}

void ParseADComponent(ADRecordsState& R, QStringView line, int& count) {
  ADRecordTable& table = R.ADComponentRecords;
  const QString& totalKey = R.HeightTotalKey;
  const int row = count;
  table.EnsureRows(row + 1);
  bool patternWritten = false;
  BareLengths bare;
  ForEachADField(line, [&](QStringView piece) {
    const QStringView key = FieldKey(piece);
    if (key.isEmpty()) return;
    if (StoreField(R, table, row, piece, key, kComponentKeys, bare)) {
      if (key == u"PATTERN=") patternWritten = true;
    } else if (key == totalKey) {
      table.SetNum(row, ADCol::HeightTotal, bare.Read(ADCol::HeightTotal, piece.mid(key.size())));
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

void ParseADArc(ADRecordsState& R, QStringView line, int& count) {
  ParseInto(R, R.ADArcRecords, line, count, kArcKeys);
}

void ParseADTrack(ADRecordsState& R, QStringView line, int& count) {
  ParseInto(R, R.ADTrackRecords, line, count, kTrackKeys);
}

void ParseADPad(ADRecordsState& R, QStringView line, int& count) {
  ParseInto(R, R.ADPadRecords, line, count, kPadKeys);
}

void ParseADVia(ADRecordsState& R, QStringView line, int& count) {
  ParseInto(R, R.ADViaRecords, line, count, kViaKeys);
}

void ParseADText(ADRecordsState& R, QStringView line, int& count) {
  ADRecordTable& table = R.ADTextRecords;
  const int row = count;
  ParseInto(R, table, line, count, kTextKeys);
  // Some files hold a text (designators and comments included) only as its Unicode code points,
  // with an empty or no TEXT field; the text is then taken from those.
  if (!table.Str(row, ADCol::Text).isEmpty()) return;
  QStringView codes;
  ForEachADField(line, [&](QStringView piece) {
    if (FieldKey(piece) == u"WIDESTRING=") codes = piece.mid(11);
  });
  const QString text = ADWideStringText(codes);
  if (!text.isEmpty()) table.SetText(row, ADCol::Text, text);
}

void ParseADFill(ADRecordsState& R, QStringView line, int& count) {
  ParseInto(R, R.ADFillRecords, line, count, kFillKeys);
}

void CollectADComponentBody(ADRecordsState& R, QStringView line, int& count) {
  QStringList& lines = R.ADComponentBodyLines;
  while (lines.size() <= count) lines.append(QString());
  lines[count] = line.toString();
  ++count;
}

void CollectADRegion(ADRecordsState& R, QStringView line, int& count) {
  const bool side = ContainsNoCase(line, u"|LAYER=BOTTOM|") || ContainsNoCase(line, u"|LAYER=TOP|");
  if (!side || !ContainsNoCase(line, u"|KIND=0|")) return;
  QStringList& lines = R.ADRegionLines;
  while (lines.size() <= count) lines.append(QString());
  lines[count] = line.toString();
  ++count;
}
