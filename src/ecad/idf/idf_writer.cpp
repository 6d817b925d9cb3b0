#include "ecad/idf/idf_writer.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "ecad/idf/idf_format.h"
#include "ecad/idf/idf_records.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/geometry.h"
#include "model/line_files.h"
#include "model/outline_chaining.h"
#include "model/outline_crossing.h"
#include "platform/code_page.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/element_layers.h"
#include "shell/elements.h"
#include "shell/files.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/numbers.h"
#include "shell/segments.h"
#include "shell/settings.h"
#include "shell/text_codec.h"
#include "shell/text_helpers.h"
#include "shell/vb.h"

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

bool InUse(const HoleRow& row) { return !row[HoleField::Diameter].isEmpty(); }

// The largest magnitude a number of the files may have, in the file unit. Below it the number
// formats write a number as the program holds it (to 15 significant digits); from about 10^57 on
// their text came out cut short, and an infinity or a NaN as "inf" or "nan", which no reader
// takes. No board comes near it, but one read from huge numbers does (an outline at 1e308 thou
// is 5e306 mm wide once shifted to the origin).
constexpr double kLargestFileNumber = 1e50;

// Whether a number, times the factor, can be written.
bool Writable(double value, double factor = 1) {
  return std::fabs(value * factor) < kLargestFileNumber;  // false for an infinity or a NaN
}

// Whether every number of a line, arc or circle that loop records are made of can be written.
bool WritableEntity(const clsEntity& e, double factor) {
  if (e.IsText()) return true;
  for (double v : {e.Xs, e.Ys, e.Xe, e.Ye, e.Xc, e.Yc, e.Rc, e.Xm, e.Ym})
    if (!Writable(v, factor)) return false;
  return Writable(e.As_rad) && Writable(e.Ae_rad);
}

bool WritableLoops(const EntityArray& entities, double factor) {
  for (const EntityPtr& p : entities)
    if (p && !WritableEntity(*p, factor)) return false;
  return true;
}

// The name a refused hole is listed by: its kind and its owner.
QString HoleName(const QString& what, const HoleRow& r) {
  QString owner = r[HoleField::Owner];
  owner.remove('@');
  return (what + ' ' + r[HoleField::Kind] + ' ' + owner).trimmed();
}

// StrToDouble of a hole table's text, read at once when it is a plain decimal ("-", digits, one
// "." or ",") of up to 15 digits, as the tables hold them: the whole number of its digits and the
// power of ten are exact, so their quotient is the double nearest the decimal, which is what the
// general reading gives. Any other text is read the general way.
double HoleValue(const QString& text) {
  const qsizetype n = text.size();
  if (n == 0 || n > 17) return StrToDouble(text);
  const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
  const bool negative = s[0] == u'-';
  long long whole = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (qsizetype i = negative ? 1 : 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c >= u'0' && c <= u'9') {
      whole = whole * 10 + (c - u'0');
      ++digits;
      if (point) ++decimals;
    } else if ((c == u'.' || c == u',') && !point) {
      point = true;
    } else {
      return StrToDouble(text);
    }
  }
  if (digits == 0 || digits > 15) return StrToDouble(text);
  const double value = static_cast<double>(whole) / vb_detail::PowerOfTen(decimals);
  return negative ? -value : value;
}

// The pieces of a record joined in one string made once: an export makes hundreds of thousands
// of records, and every "+" of strings made one more.
QString Joined(std::initializer_list<QStringView> pieces) {
  qsizetype size = 0;
  for (QStringView p : pieces) size += p.size();
  QString out;
  out.reserve(size);
  for (QStringView p : pieces) out += p;
  return out;
}

// A thickness cell as written: the table's text with "." as decimal sign; "0" for an empty
// cell, which would otherwise leave the record one field short.
QString ThicknessText(const ThicknessTable& table, int column, int element) {
  QString t = table[column][element].trimmed();
  if (t.isEmpty()) return QStringLiteral("0");
  t.replace(',', '.');
  return t;
}

double ThicknessValue(const ThicknessTable& table, int column, int element) {
  return StrToDouble(table[column][element]);
}

// The files the loaded board was read from that an export could name: the pair of an IDF load
// (a design file of the other sources never has an IDF extension).
QStringList LoadedSourceFiles(const LoadState& load) {
  if (!load.SourceIDF) return {};
  return {load.IdfFiles[1], load.IdfFiles[3]};
}

// The existing file a target would replace when it is one of the loaded source files, matched as
// FileExists matches names (without regard to case, on-disk spelling), or reached as the same
// file by another way (a link, a relative path); empty when there is none.
QString LoadedSourceAt(const QString& target, const QStringList& sources) {
  QString onDisk = target, name;
  if (!FileExists(onDisk, name)) return {};
  const QString canonical = QFileInfo(onDisk).canonicalFilePath();
  for (QString source : sources) {
    if (source.isEmpty() || !FileExists(source, name)) continue;
    if (source == onDisk || QFileInfo(source).canonicalFilePath() == canonical) return onDisk;
  }
  return {};
}

// Neither file of the pair is replaced when either cannot be: a new board file beside an old
// library file (or the other way round) would be a pair that no longer belongs together.
bool PairNotWritten(const QString& path, const QString& reason) {
  QString text = QStringLiteral("Не удалось записать файл") + "\r\n" + path + "\r\n";
  if (!reason.isEmpty()) text += reason + "\r\n";
  MsgExclamation(text + QStringLiteral("Ни один из двух файлов IDF не заменен."));
  return false;
}

}  // namespace

char* IdfFileBytes::Room(qsizetype n) {
  if (buffer_.size() - used_ < n) {
    // Doubled, not grown by each record; resize leaves the new bytes as they are.
    buffer_.resize(std::max({2 * buffer_.size(), used_ + n, qsizetype(1) << 16}));
  }
  return buffer_.data() + used_;
}

bool IdfFileBytes::AppendPieces(std::initializer_list<QStringView> pieces) {
  // The files are 8-bit text in the system's ANSI code page (Windows-1251 for this program); a
  // record of plain ASCII, nearly every one, is its own encoding and is copied as it is. The
  // copy looks at no character on the way (a loop the compiler widens): whether one lay beyond
  // ASCII, or below the blank, is seen at the end, and only then is the record encoded.
  qsizetype n = 2;
  for (QStringView p : pieces) n += p.size();
  char* out = Room(n);
  char16_t seen = 0;
  bool control = false;
  for (QStringView p : pieces) {
    const char16_t* from = p.utf16();
    const qsizetype m = p.size();
    for (qsizetype k = 0; k < m; ++k) {
      seen |= from[k];
      control |= from[k] < 0x20;
      out[k] = static_cast<char>(from[k]);
    }
    out += m;
  }
  if (seen >= 0x80 || control) {
    AppendEncoded(pieces, n - 2);
    return false;
  }
  out[0] = '\r';
  out[1] = '\n';
  used_ += n;
  ++lines;
  return true;
}

void IdfFileBytes::AppendEncoded(std::initializer_list<QStringView> pieces, qsizetype length) {
  QString record;
  record.reserve(length);
  for (QStringView q : pieces) record += q;
  const QByteArray encoded = EncodeText(TextOnOneLine(record), TextEncoding::Windows1251);
  char* out = Room(encoded.size() + 2);
  std::copy(encoded.begin(), encoded.end(), out);
  out[encoded.size()] = '\r';
  out[encoded.size() + 1] = '\n';
  used_ += encoded.size() + 2;
  ++lines;
}

void IdfFileBytes::Append(const QString& record) { AppendPieces({record}); }

void IdfFileBytes::AppendRecords(QByteArrayView records, qsizetype count) {
  char* out = Room(records.size());
  std::copy(records.begin(), records.end(), out);
  used_ += records.size();
  lines += count;
}

const QByteArray& IdfFileBytes::bytes() {
  buffer_.truncate(used_);
  return buffer_;
}

void IdfOutput::append(const IdfFileBytes& records) {
  if (file_) {
    file_->AppendRecords(records.view(), records.lines);
    return;
  }
  for (QByteArrayView rest = records.view(); !rest.isEmpty();) {
    const qsizetype end = rest.indexOf("\r\n");
    list_->append(QString::fromLatin1(rest.first(end)));
    rest = rest.sliced(end + 2);
  }
}

void IdfOutput::appendJoined(std::initializer_list<QStringView> pieces) {
  if (file_)
    file_->AppendPieces(pieces);
  else
    list_->append(TextOnOneLine(Joined(pieces)));
}

IdfWriteOptions IdfWriteOptionsOfLoad(int pairIndex) {
  IdfWriteOptions o;
  o.fromPCad = Load().SourcePCAD;
  o.fromAltium = Load().SourceAD;
  o.pairIndex = pairIndex;
  o.exported = Load().ElemChecked;
  return o;
}

namespace {

// The package (geometry) name and part number fields under which a component is placed and
// listed in the library, the same in both files so that every placement finds its library entry;
// as pieces of the component's own texts, made by the ten thousand without a string each (the
// side name's number is written into room of its own).
class NameFields {
 public:
  NameFields(const clsComponentPCB& c, const IdfWriteOptions& o) {
    // P-CAD designs name the package by the pattern; Altium designs written for the sixth pair
    // name the component by type and part number.
    const bool byType = !o.fromPCad && o.fromAltium && o.pairIndex == 5;
    const QString* own = o.fromPCad ? &c.patternName : byType ? &c.CompType : nullptr;
    partName_.Set(byType ? c.PartNumber : c.CompType);
    // A package needs a name: another program refuses an entry whose geometry and part names are
    // both empty (a test point without a type), and pairs placements and library entries by it.
    // A component without one is named as in the other pairs.
    if (own) packageName_.Set(*own);
    if (own && !packageName_.ReadBack().isEmpty()) {
      package = packageName_.pieces();
    } else {
      long long index = c.CompIndex;
      const bool negative = index < 0;
      unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(index)
                                         : static_cast<unsigned long long>(index);
      qsizetype at = sizeof number_ / sizeof number_[0];
      do {
        number_[--at] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
      } while (rest > 0);
      if (negative) number_[--at] = u'-';
      package = {c.SignSide > 0 ? u"TopComp" : u"BottomComp",
                 QStringView(number_ + at, sizeof number_ / sizeof number_[0] - at),
                 {}};
      named_ = false;
    }
    part = partName_.pieces();
  }
  NameFields(const NameFields&) = delete;
  NameFields& operator=(const NameFields&) = delete;
  IdfFieldPieces package, part;
  // Whether a name had to change to stay one field.
  bool altered() const { return (named_ && packageName_.altered()) || partName_.altered(); }
  // The package name as one text (P-CAD's list of the patterns written).
  QString Package() const { return Joined({package.open, package.text, package.close}); }

 private:
  char16_t number_[24];
  IdfNameField packageName_, partName_;
  bool named_ = true;  // the package is the component's own name
};

}  // namespace

void WriteIdfLoopPoint(IdfOutput lines, const QString& label, const QString& x, const QString& y,
                       const QString& angle) {
  QString record = Joined({label, u" ", x, u" ", y, u" ", angle});
  record.replace(',', '.');
  lines.append(record);
}

namespace {

// One point record of a loop, in millimetres: the included angle (degrees, counter-clockwise
// positive), the radius and the centre of the arc that ends at the point; 0 for a loop's first
// point and for the end of a line.
struct LoopPoint {
  double x = 0, y = 0;
  double angleDeg = 0;
  double radius = 0;
  double xc = 0, yc = 0;
};

// The point records of one loop as the model gives them; a circle is its centre and a point on
// it, written with 360 degrees.
struct WrittenLoop {
  QString label;
  std::vector<LoopPoint> points;
  bool circle = false;
  EntityArray entities;  // the lines and arcs it is made of
  // The gaps of a line's length or more between a piece and the one before it, with the point
  // before each: pieces that do not meet are no path, and are not joined into one.
  struct Joint {
    double gap, x, y;
  };
  std::vector<Joint> joints;
};

// The signed area of a loop, positive when it runs counter-clockwise: the polygon of its points
// plus, for each arc, the circular segment between the arc and its chord.
double SignedArea(const std::vector<LoopPoint>& points) {
  double area = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    const LoopPoint& a = points[k - 1];
    const LoopPoint& b = points[k];
    area += (a.x * b.y - b.x * a.y) / 2;
    if (b.angleDeg != 0) {
      const double sweep = std::fabs(b.angleDeg) / kRadToDeg;
      const double segment = b.radius * b.radius / 2 * (sweep - std::sin(sweep));
      area += b.angleDeg > 0 ? segment : -segment;
    }
  }
  return area;
}

// The same loop run the other way: the points in reverse order, each arc with the opposite sense.
void ReverseLoop(std::vector<LoopPoint>& points) {
  std::vector<LoopPoint> reversed;
  reversed.reserve(points.size());
  for (size_t k = points.size(); k-- > 0;) {
    LoopPoint p = points[k];
    // The segment that ends at this point now is the one that began here.
    const LoopPoint& next = k + 1 < points.size() ? points[k + 1] : LoopPoint();
    p.angleDeg = next.angleDeg == 0 ? 0 : -next.angleDeg;
    p.radius = next.radius;
    p.xc = next.xc;
    p.yc = next.yc;
    reversed.push_back(p);
  }
  points = std::move(reversed);
}

double Gap(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// A line or an arc of a loop as it is run: from its start to its end, sweeping the included
// angle (degrees, counter-clockwise positive; 0 for a line).
struct LoopStep {
  double xs = 0, ys = 0, xe = 0, ye = 0;
  double angleDeg = 0;
  double radius = 0;
  double xc = 0, yc = 0;  // the centre of an arc
  // Run the other way: the ends swapped and the sweep turned.
  void Reverse() {
    std::swap(xs, xe);
    std::swap(ys, ye);
    angleDeg = -angleDeg;
  }
  // Whether it joins `next` (either way round) better by its start than by its end.
  bool JoinsByStart(const LoopStep& next) const {
    const double byEnd = std::min(Gap(xe, ye, next.xs, next.ys), Gap(xe, ye, next.xe, next.ye));
    const double byStart = std::min(Gap(xs, ys, next.xs, next.ys), Gap(xs, ys, next.xe, next.ye));
    return byStart < byEnd;
  }
};

LoopStep StepOf(const clsEntity& e) {
  LoopStep s{e.Xs, e.Ys, e.Xe, e.Ye, 0, 0};
  if (e.IsArc()) {
    const double sweep =
        e.As_rad > e.Ae_rad ? 2 * std::numbers::pi - e.As_rad + e.Ae_rad : e.Ae_rad - e.As_rad;
    s.angleDeg = std::fabs(sweep) * e.DirectionArc() * kRadToDeg;
    s.radius = e.Rc;
    s.xc = e.Xc;
    s.yc = e.Yc;
  }
  return s;
}

// Millimetres per file unit for the writer's factor (file units per millimetre), as the reader
// multiplies by; 0 when the factor is no unit's.
double UnitToMmOf(double factor) {
  if (factor == MmToIdfUnit(QStringLiteral("THOU"))) return IdfUnitToMm(QStringLiteral("THOU"));
  return factor > 0 ? 1 / factor : 0;
}

// Where the reader puts a coordinate written from the model's value (mm).
double ReadBackMm(double mm, double factor, double unitToMm) {
  return IdfLoopCoordMm(IdfToDouble(IdfCoordText(mm, factor).view()), unitToMm);
}

// How far (mm) an arc may come back from the arc written, its centre and its radius together:
// half the micrometre that every shape keeps through a round trip, the rest left to what the
// reader makes of the arcs (halves joined, strips rebuilt).
constexpr double kArcMissMm = 5e-4;
// The most decimals an included angle is written with: beyond them a double has no more digits.
constexpr int kMostAngleDecimals = 12;

// How far the arc a reader rebuilds from two points (mm, as it reads them) and an included angle
// (degrees, as it reads it) lies from the arc of this centre and radius: the distance of the
// centres plus that of the radii. Infinite where the reader makes no arc of them (an angle of 0
// is a line, one of a whole turn a circle).
double ArcMiss(double x1, double y1, double x2, double y2, double angleDeg, double xc, double yc,
               double r) {
  const double sweep = std::fabs(angleDeg);
  if (sweep == 0 || sweep >= 360) return std::numeric_limits<double>::infinity();
  double cx = 0, cy = 0, cr = 0, as = 0, ae = 0, am = 0;
  try {
    ArcFromChord(x1, y1, x2, y2, DegToRad(sweep), angleDeg < 0 ? -1 : 1, cx, cy, cr, as, ae, am);
  } catch (const std::exception&) {
    return std::numeric_limits<double>::infinity();
  }
  const double miss = Distance(cx, cy, xc, yc) + std::fabs(cr - r);
  return std::isfinite(miss) ? miss : std::numeric_limits<double>::infinity();
}

// The text of an arc's included angle: with the fewest decimals (at least one) with which the
// arc, rebuilt from its points as the reader reads them, comes back within kArcMissMm; where no
// count of decimals brings it that near (its points as read leave it further off), with the
// fewest that bring it as near as it comes. An angle that is a whole number of tenths of a degree
// keeps its one decimal. `miss` (when given) is how far it comes back.
QString ArcAngleText(double angleDeg, double x1, double y1, double x2, double y2, double xc,
                     double yc, double r, double* miss = nullptr) {
  double misses[kMostAngleDecimals + 1];
  double least = std::numeric_limits<double>::infinity();
  for (int d = 1; d <= kMostAngleDecimals; ++d) {
    const IdfNumberText text = IdfAngleDegText(angleDeg, d);
    misses[d] = ArcMiss(x1, y1, x2, y2, IdfToDouble(text.view()), xc, yc, r);
    if (misses[d] <= kArcMissMm) {
      if (miss) *miss = misses[d];
      return text.view().toString();
    }
    least = std::min(least, misses[d]);
  }
  int d = 1;
  while (d < kMostAngleDecimals && !(misses[d] <= 1.25 * least)) ++d;
  if (miss) *miss = misses[d];
  return IdfAngleDegText(angleDeg, d).view().toString();
}

// Appends the end of a step to a loop's points, factor the writer's. An arc of more than half a
// turn that no count of decimals of its angle brings back within kArcMissMm goes in as two halves
// through its middle: the nearer an arc comes to a whole turn, the more a point's last digit
// moves the arc rebuilt from its short chord (at 359 degrees on a board 40 mm across, by
// micrometres), while each half is rebuilt from a chord about its diameter. An arc whose angle
// would read as a whole turn is one such: a 360 record is a full circle about the point before it.
void AppendStep(std::vector<LoopPoint>& points, const LoopStep& step, double factor) {
  if (std::fabs(step.angleDeg) > 180) {
    const double unitToMm = UnitToMmOf(factor);
    double miss = 0;
    if (unitToMm > 0)
      ArcAngleText(step.angleDeg, ReadBackMm(step.xs, factor, unitToMm),
                   ReadBackMm(step.ys, factor, unitToMm), ReadBackMm(step.xe, factor, unitToMm),
                   ReadBackMm(step.ye, factor, unitToMm), step.xc, step.yc, step.radius, &miss);
    if (!(miss <= kArcMissMm)) {
      const double half = step.angleDeg / 2 / kRadToDeg;
      const double dx = step.xs - step.xc, dy = step.ys - step.yc;
      const double mx = step.xc + dx * std::cos(half) - dy * std::sin(half);
      const double my = step.yc + dx * std::sin(half) + dy * std::cos(half);
      points.push_back({mx, my, step.angleDeg / 2, step.radius, step.xc, step.yc});
      points.push_back({step.xe, step.ye, step.angleDeg / 2, step.radius, step.xc, step.yc});
      return;
    }
  }
  points.push_back({step.xe, step.ye, step.angleDeg, step.radius, step.xc, step.yc});
}

// The loops of an entity array in the order and with the labels they are written. Each loop is
// one path: its entities follow one another in array order, each run from the end at which the
// path meets it, so that an arc stored against the loop's direction (from its start angle to its
// end angle, while the loop reaches it at its end angle) is written reversed.
std::vector<WrittenLoop> LoopsOf(const EntityArray& entities, double factor) {
  // A circle of loop 0 after other loops gets a label of its own, above every label of the
  // array and every one given before, so that it never runs into a later loop.
  int nextFree = 0;
  for (const EntityPtr& e : entities)
    if (e) nextFree = std::max(nextFree, e->LoopNumber + 1);
  // The entities that write something, with their labels.
  struct Item {
    QString label;
    bool circle = false;
    LoopStep step;
    double xc = 0, yc = 0, rc = 0;
    EntityPtr entity;
  };
  std::vector<Item> items;
  QString previous;
  for (const EntityPtr& p : entities) {
    if (!p) continue;
    const clsEntity& e = *p;
    QString label = QString::number(e.LoopNumber);
    if (e.IsLine() || e.IsArc()) {
      items.push_back({label, false, StepOf(e), 0, 0, 0, p});
    } else if (e.IsCircle()) {
      if (e.LoopNumber == 0 && !previous.isEmpty()) label = QString::number(nextFree++);
      items.push_back({label, true, {}, e.Xc, e.Yc, e.Rc, nullptr});
    } else {
      continue;  // texts and lines of no length write nothing
    }
    previous = label;
  }

  std::vector<WrittenLoop> loops;
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    if (it.circle) {
      loops.push_back(
          {it.label,
           {{it.xc, it.yc, 0, 0, 0, 0}, {it.xc - it.rc, it.yc, 360, it.rc, it.xc, it.yc}},
           true,
           {},
           {}});
      continue;
    }
    LoopStep step = it.step;
    const bool opens = loops.empty() || loops.back().circle || it.label != loops.back().label;
    if (opens) {
      // The first entity runs towards the one after it in its loop.
      const bool more =
          k + 1 < items.size() && !items[k + 1].circle && items[k + 1].label == it.label;
      if (more && step.JoinsByStart(items[k + 1].step)) step.Reverse();
      loops.push_back({it.label, {{step.xs, step.ys, 0, 0, 0, 0}}, false, {}, {}});
    } else {
      WrittenLoop& loop = loops.back();
      const LoopPoint& at = loop.points.back();
      if (Gap(step.xe, step.ye, at.x, at.y) < Gap(step.xs, step.ys, at.x, at.y)) step.Reverse();
      const double joint = Gap(step.xs, step.ys, at.x, at.y);
      if (joint >= kShortestLineMm) loop.joints.push_back({joint, at.x, at.y});
    }
    AppendStep(loops.back().points, step, factor);
    loops.back().entities.push_back(it.entity);
  }
  return loops;
}

// One loop point record as written: its point in the model (mm) and its texts; where the
// reader puts the point (mm) is worked out when it is asked for.
struct PointRecord {
  PointRecord(double px, double py, double factor)
      : x(px), y(py), xText(IdfCoordText(px, factor)), yText(IdfCoordText(py, factor)) {}
  double x = 0, y = 0;
  IdfNumberText xText, yText;
  QString angle;
  bool read = false;
  double readX = 0, readY = 0;
};

// Appends the records of one loop that is not a circle. A step the reader would drop (a line
// shorter than kShortestLineMm between the points as it reads them back, an arc between two
// points it reads as one) is not written: the next step starts from the point before it; the
// loop's last point keeps its place, so that a closed loop still ends on its first point, and
// the points before it give way instead. Returns whether every step was written.
bool AppendLoopRecords(const WrittenLoop& loop, double factor, IdfFileBytes& out) {
  const double unitToMm = UnitToMmOf(factor);
  auto readBack = [&](PointRecord& r) {
    if (r.read) return;
    r.readX = IdfLoopCoordMm(IdfToDouble(r.xText.view()), unitToMm);
    r.readY = IdfLoopCoordMm(IdfToDouble(r.yText.view()), unitToMm);
    r.read = true;
  };
  // An arc's angle is written as finely as the arc rebuilt from the two points as read needs.
  auto record = [&](const LoopPoint& p, PointRecord* from) {
    PointRecord r(p.x, p.y, factor);
    if (!from || p.angleDeg == 0) {
      r.angle = QStringLiteral("0.0");
    } else if (unitToMm > 0) {
      readBack(*from);
      readBack(r);
      r.angle = ArcAngleText(p.angleDeg, from->readX, from->readY, r.readX, r.readY, p.xc, p.yc,
                             p.radius);
    } else {
      r.angle = FormatIdfAngleDeg(p.angleDeg);
    }
    if (r.angle == QLatin1String("-0.0")) r.angle = QStringLiteral("0.0");  // reads as a line
    return r;
  };
  // Writing and reading back move a point by less than 0.0001 mm: a step twice the shortest
  // line long in the model is kept whatever the digits, and only shorter ones are read back.
  auto dropped = [&](PointRecord& from, PointRecord& to) {
    if (unitToMm <= 0 || Distance(from.x, from.y, to.x, to.y) >= 2 * kShortestLineMm) return false;
    readBack(from);
    readBack(to);
    const double length = Distance(from.readX, from.readY, to.readX, to.readY);
    return to.angle == QLatin1String("0.0") ? length < kShortestLineMm : length == 0;
  };

  bool whole = true;
  std::vector<PointRecord> records{record(loop.points.front(), nullptr)};
  records.reserve(loop.points.size());
  const size_t n = loop.points.size();
  for (size_t k = 1; k < n; ++k) {
    PointRecord r = record(loop.points[k], &records.back());
    if (!dropped(records.back(), r)) {
      records.push_back(std::move(r));
      continue;
    }
    whole = false;
    if (k + 1 < n) continue;
    while (records.size() > 1) {
      r.angle = records.back().angle;  // the step given way now ends on the last point
      records.pop_back();
      if (!dropped(records.back(), r)) {
        records.push_back(std::move(r));
        break;
      }
    }
  }
  if (records.size() < 2) return false;  // nothing of the loop would come back
  for (const PointRecord& r : records)
    out.AppendPieces({loop.label, u" ", r.xText.view(), u" ", r.yText.view(), u" ", r.angle});
  return whole;
}

// The widest gap between its ends at which a loop counts as closed, by its own size: a
// thousandth of the larger side of its box, bridged up to 0.6 mm as the outline chaining
// bridges. Arc ends computed from their centres leave a loop of a region open by a micrometre or
// two beside sides a few micrometres long, which the chaining tolerance of its lines and arcs
// (kept below their shortest side) does not bridge.
double OwnClosingGap(const WrittenLoop& loop) {
  double minX = loop.points.front().x, maxX = minX;
  double minY = loop.points.front().y, maxY = minY;
  for (const LoopPoint& p : loop.points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return std::min(0.001 * std::max(maxX - minX, maxY - minY), 0.6);
}

// Why a loop as written is no closed loop to another program, and where (model millimetres).
struct LoopFault {
  enum Kind { None, Open, NoArea } kind = None;
  double x = 0, y = 0;
};

// Appends the loop point records of an entity array; whether every line and arc made it into
// them. The records are ASCII (labels and numbers with "." as decimal sign) and go into the file
// as they are. `fault` (when given) tells the first loop that is no closed loop: one whose pieces
// do not meet or whose ends do not close (each piece is written from the point before it, and
// pieces the load did not join would be joined by a line or an arc of another shape), or one that
// encloses nothing (its pieces lie on one another). Such a loop is written as it is.
bool AppendIdfLoopRecords(const EntityArray& entities, double factor, IdfFileBytes& out,
                          LoopFault* fault = nullptr) {
  bool whole = true;
  std::vector<WrittenLoop> loops = LoopsOf(entities, factor);
  auto found = [fault](LoopFault::Kind kind, double x, double y) {
    if (fault && fault->kind == LoopFault::None) *fault = {kind, x, y};
  };
  for (size_t k = 0; k < loops.size(); ++k) {
    WrittenLoop& loop = loops[k];
    if (loop.circle) {
      const LoopPoint& c = loop.points[0];
      const LoopPoint& on = loop.points[1];
      out.AppendPieces({loop.label, u" ", IdfCoordText(c.x, factor).view(), u" ",
                        IdfCoordText(c.y, factor).view(), u" 0.0"});
      out.AppendPieces({loop.label, u" ", IdfCoordText(on.x, factor).view(), u" ",
                        IdfCoordText(on.y, factor).view(), u" 360.0"});
      continue;
    }
    // A loop whose ends the outline chaining joins is closed: it ends exactly on its first
    // point, written with the same digits. Arc ends computed from centre and angles land a few
    // thousandths of a millimetre off the vertex, and other programs refuse such a loop (and with
    // it the whole board). A gap too short to be a line moves the last point onto the first; a
    // longer one gets a closing line, so that no point moves further than a rounding. Each loop
    // is measured on its own (OwnClosingGap): the chaining tolerance of the whole contour falls
    // with any near-closed gap or short side of another loop (a cut-out elsewhere in the pour),
    // and would leave this one open. The pieces of the loop must meet by the same measure.
    double tolerance = -1;
    auto meets = [&](double gap) {
      if (gap < kShortestLineMm || gap <= OwnClosingGap(loop)) return true;
      if (tolerance < 0) tolerance = ProfileTolerance(loop.entities);
      return Round(gap, 5) <= Round(tolerance, 5);  // as PointsCoincide
    };
    const LoopPoint first = loop.points.front();
    LoopPoint& last = loop.points.back();
    const double gap = Gap(first.x, first.y, last.x, last.y);
    const WrittenLoop::Joint* broken = nullptr;
    for (const WrittenLoop::Joint& j : loop.joints)
      if (!broken && !meets(j.gap)) broken = &j;
    bool closed = false;
    if (loop.points.size() > 2 && gap < kShortestLineMm) {
      last.x = first.x;
      last.y = first.y;
      closed = true;
    } else if (loop.points.size() > 2 && gap > 0) {
      closed = meets(gap);
      if (closed) loop.points.push_back({first.x, first.y, 0, 0, 0, 0});
    }
    if (broken) {
      found(LoopFault::Open, broken->x, broken->y);
    } else if (!closed) {
      found(LoopFault::Open, last.x, last.y);
    } else if (fault) {
      std::vector<const clsEntity*> pieces;
      for (const EntityPtr& e : loop.entities) pieces.push_back(e.get());
      if (LoopLiesOnItself(pieces, std::clamp(OwnClosingGap(loop), 1e-6, 1e-3)))
        found(LoopFault::NoArea, first.x, first.y);
    }
    if (closed) {
      // IDF wants the first loop, the outline, counter-clockwise and every further loop, a
      // cut-out, clockwise; other programs refuse or warn on anything else. The model keeps its
      // own order. An open chain has no sense and is written as the model gives it.
      const double area = SignedArea(loop.points);
      if (area != 0 && (area > 0) != (k == 0)) ReverseLoop(loop.points);
    }
    if (!AppendLoopRecords(loop, factor, out)) whole = false;
  }
  return whole;
}

}  // namespace

void WriteIdfLoops(const EntityArray& entities, IdfOutput lines, double factor) {
  if (IdfFileBytes* file = lines.file()) {
    AppendIdfLoopRecords(entities, factor, *file);
    return;
  }
  IdfFileBytes records;
  AppendIdfLoopRecords(entities, factor, records);
  lines.append(records);
}

void WriteIdfDrilledHoles(const BoardModel& b, IdfOutput lines, double factor) {
  lines.append(QStringLiteral(".DRILLED_HOLES"));
  auto record = [&](const HoleRow& r, QStringView tail1, QStringView tail2, QStringView tail3) {
    const double dv = HoleValue(r[HoleField::Diameter]), xv = HoleValue(r[HoleField::X]),
                 yv = HoleValue(r[HoleField::Y]);
    if (!Writable(dv, factor) || !Writable(xv, factor) || !Writable(yv, factor)) {
      lines.Refuse(HoleName(QStringLiteral("Отверстие"), r));
      return;
    }
    const IdfNumberText d = IdfCoordText(dv, factor);
    const IdfNumberText x = IdfCoordText(xv, factor);
    const IdfNumberText y = IdfCoordText(yv, factor);
    lines.appendJoined({d.view(), u" ", x.view(), u" ", y.view(), u" ", tail1, tail2, tail3});
  };
  // Every row in use is written, whatever the first row of its table holds.
  QString owner, ownerOf;
  IdfNameField ownerField;
  bool renamed = false;
  QString ownerPiece;  // the owner as its field, with the blank before it
  for (const HoleRow& r : b.PinHolesChecked) {
    if (!InUse(r)) continue;
    // The holes of one part follow one another: its owner field is made once.
    const QString& of = r[HoleField::Owner];
    if (owner.isNull() || of.constData() != ownerOf.constData() || of.size() != ownerOf.size()) {
      ownerOf = of;
      owner = ownerOf;
      owner.remove('@');
      // The holes of a part whose designator is written otherwise follow it.
      const QString written = IdfDesignatorOf(owner);
      renamed = written.size() != owner.size();
      ownerField.Set(written);
      ownerPiece = QStringLiteral("PTH ") + ownerField.Written();
    }
    record(r, ownerPiece, u" PIN ECAD", {});
    if (ownerField.altered() || renamed)
      lines.Alter(QStringLiteral("Отверстие вывода ") + ownerField.Written());
  }
  for (const HoleRow& r : b.ViaHolesChecked)
    if (InUse(r)) record(r, u"PTH BOARD VIA ECAD", {}, {});
  for (const HoleRow& r : b.MountHolesChecked)
    if (InUse(r)) record(r, u"NPTH BOARD ", r[HoleField::Kind], u" UNOWNED");
  lines.append(QStringLiteral(".END_DRILLED_HOLES"));
}

void WriteIdfNotes(IdfOutput lines, double factor) {
  WriteIdfNotes(lines, factor, Settings().ElemExtrudeColor);
}

void WriteIdfNotes(IdfOutput lines, double factor, const std::array<int, 20>& colours) {
  lines.append(QStringLiteral(".NOTES"));
  const QString size = FormatIdfNumber(3.5, factor) + ' ' + FormatIdfNumber(10, factor);
  for (int e = 0; e < 20; ++e) {
    const QString key = IdfColorNoteKey(e);
    if (key.isEmpty()) continue;
    lines.append(QStringLiteral("0.0 0.0 ") + size + QStringLiteral(" \"") + key + ' ' +
                 QString::number(colours[size_t(e)]) + '"');
  }
  lines.append(QStringLiteral(".END_NOTES"));
}

namespace {

// The rotation the placement gives a part in IDF, radians. IDF places a bottom part's library
// outline (seen from the top of the part) turned by the rotation and then mirrored in X, so that
// seen from the top of the board it stands mirrored in X and turned by the negative rotation: the
// frame of a P-CAD or IDF bottom part. A part that its source turns over about its X axis instead
// (Altium, Expedition) stands in that frame turned half a turn: its rotation is written as half a
// turn less its turn, and its library outline stays its own frame.
double IdfRotation(const clsComponentPCB& c) {
  const clsComponentPCB::PartFrame f = c.FrameOnBoard();
  if (f.mirrorY > 0) return c.RotationAng;
  constexpr double kTurn = 2 * std::numbers::pi;
  double a = std::fmod(std::numbers::pi - f.turn, kTurn);
  if (a <= 0) a += kTurn;
  // Within the tenth of a degree the file keeps of a whole turn, it is none.
  return a > kTurn - 0.05 / kRadToDeg ? 0.0 : a;
}

// Whether every number of a component's placement (its offset lifted by the pads' thickness)
// and of its library entry can be written: a component with one that cannot is left out of both
// files whole.
bool WritableComponent(clsComponentPCB& c, double factor, double padThicknessMm) {
  for (double v : {c.Pad1X, c.Pad1Y, c.Offset + padThicknessMm, c.Height(), c.HeightTotal})
    if (!Writable(v, factor)) return false;
  return Writable(IdfRotation(c)) && Writable(c.Area, factor * factor) && Writable(c.Mass) &&
         WritableLoops(c.ContourLib(), factor);
}

}  // namespace

namespace {

// What a reader makes of a designator field (written for the designator `renamed` says whether
// it is not the component's own, IdfDesignatorOf) where it is not what the field holds: blanks at
// the ends of a quoted one are dropped, and a part without designator (NOREFDES, a word of IDF) is
// read as NOREFDES and its number among such parts in the file. Empty where the designator reads
// back as the component's. `unnamed` counts the NOREFDES written.
QString DesignatorReadAs(const IdfNameField& refDes, bool renamed, int* unnamed) {
  const QString read = refDes.ReadBack();
  if (read == QLatin1String("NOREFDES"))
    return QStringLiteral("при чтении NOREFDES") + QString::number(unnamed ? ++*unnamed : 1);
  if (renamed || refDes.ReadTrimmed()) return QStringLiteral("при чтении ") + read;
  return QString();
}

}  // namespace

void WriteIdfPlacementEntry(const clsComponentPCB& c, IdfOutput lines, double factor,
                            double padThicknessMm, const IdfWriteOptions& o, int* unnamed) {
  const NameFields n(c, o);
  const QString designator = IdfDesignatorOf(c.RefDes);
  const bool renamed = designator.size() != c.RefDes.size();
  const IdfNameField refDes(designator);
  const IdfFieldPieces& r = refDes.pieces();
  lines.appendJoined({n.package.open, n.package.text, n.package.close, u" ", n.part.open,
                      n.part.text, n.part.close, u" ", r.open, r.text, r.close});
  const QString readAs = DesignatorReadAs(refDes, renamed, unnamed);
  if (n.altered() || refDes.altered() || !readAs.isEmpty()) {
    // The record as the file holds it, in the files' code page.
    const QString record =
        Joined({n.package.open, n.package.text, n.package.close, u" ", n.part.open, n.part.text,
                n.part.close, u" ", r.open, r.text, r.close});
    lines.Alter(QStringLiteral("Компонент ") + (renamed ? c.RefDes : refDes.Written()) +
                QStringLiteral(" — ") + DecodeWindows1251(EncodeWindows1251(record)) +
                (readAs.isEmpty() ? QString() : QStringLiteral(", ") + readAs));
  }
  const IdfNumberText x = IdfValueText(c.Pad1X, factor), y = IdfValueText(c.Pad1Y, factor),
                      offset = IdfValueText(c.Offset + padThicknessMm, factor),
                      angle = IdfAngleText(IdfRotation(c));
  lines.appendJoined({x.view(), u" ", y.view(), u" ", offset.view(), u" ", angle.view(),
                      c.SignSide > 0 ? u" TOP PLACED" : u" BOTTOM PLACED"});
}

void WriteIdfPlacement(const BoardModel& board, IdfOutput lines, double factor,
                       const IdfWriteOptions& o, const ThicknessTable& thickness) {
  const double top = ThicknessValue(thickness, 1, 1), bottom = ThicknessValue(thickness, 1, 2);
  int unnamed = 0;
  lines.append(QStringLiteral(".PLACEMENT"));
  for (const auto& [comps, pads] : {std::pair{&board.CompsTop, top}, {&board.CompsBot, bottom}})
    for (const ComponentPtr& c : *comps) {
      if (!c || !c->Checked) continue;
      if (WritableComponent(*c, factor, pads))
        WriteIdfPlacementEntry(*c, lines, factor, pads, o, &unnamed);
      else
        lines.Refuse(QStringLiteral("Компонент ") + c->RefDes);
    }
  lines.append(QStringLiteral(".END_PLACEMENT"));
}

namespace {

// Where the records of one library outline lie among those already made.
struct MadeRecords {
  qsizetype at = 0, size = 0, count = 0;
};

// The heads of the library entries: ".ELECTRICAL" and the record 2 line, each record 2 line once.
// In a file the lines written are found again by their bytes there, without a copy of them (a set
// of their strings took a third as much memory as the file). Only a line of ASCII is its own
// bytes: any other is kept as a string, as its bytes may stand for more than one text (a
// character the code page lacks is written as "?"); a line of ASCII never equals one that is not.
class EntryHeads {
 public:
  // For up to `most` entries.
  EntryHeads(IdfOutput lines, qsizetype most) : lines_(lines) {
    if (!lines_.file()) return;
    qsizetype room = 64;
    while (room < most + most / 2) room *= 2;
    slots_.assign(size_t(room), Slot{});
  }
  // Writes the head with this record 2 line unless one was written with it before; whether it
  // was written.
  bool Write(std::initializer_list<QStringView> record2) {
    IdfFileBytes* file = lines_.file();
    if (!file) {
      QString line = Joined(record2);
      if (texts_.contains(line)) return false;
      lines_.append(QStringLiteral(".ELECTRICAL"));
      lines_.append(line);
      texts_.insert(std::move(line));
      return true;
    }
    const qsizetype size = file->size(), count = file->lines;
    file->Append(QStringLiteral(".ELECTRICAL"));
    const qsizetype at = file->size();
    const bool fresh = file->AppendPieces(record2) ? InsertBytes(*file, {at, file->size() - at - 2})
                                                   : InsertText(Joined(record2));
    if (!fresh) file->Truncate(size, count);
    return fresh;
  }

 private:
  struct Slot {
    qsizetype at = 0, size = 0;  // a line of the file; size 0 for a free slot
  };
  bool InsertBytes(const IdfFileBytes& file, Slot line) {
    const QByteArrayView bytes = file.view().sliced(line.at, line.size);
    const size_t mask = slots_.size() - 1;
    // Never full: there are more slots than entries.
    for (size_t k = qHash(bytes) & mask;; k = (k + 1) & mask) {
      Slot& slot = slots_[k];
      if (slot.size == 0) {
        slot = line;
        return true;
      }
      if (file.view().sliced(slot.at, slot.size) == bytes) return false;
    }
  }
  bool InsertText(QString line) {
    if (texts_.contains(line)) return false;
    texts_.insert(std::move(line));
    return true;
  }
  IdfOutput lines_;
  std::vector<Slot> slots_;
  QSet<QString> texts_;
};

}  // namespace

void WriteIdfProps(const clsComponentPCB& c, IdfOutput lines, double factor) {
  lines.appendJoined({u"PROP COMPONENTHEIGHTTOTAL ", IdfValueText(c.HeightTotal, factor).view()});
  auto quoted = [&lines](QStringView key, const QString& text) {
    // A text of several lines is one field: its lines joined by blanks, and so quoted.
    const QString field = TextOnOneLine(text);
    const IdfFieldPieces f = IdfQuotePieces(field);
    lines.appendJoined({key, f.open, f.text, f.close});
  };
  quoted(u"PROP COMPONENTCOLOR ", c.Color);
  // An area is a length squared: square millimetres in MM, square thou in THOU.
  lines.appendJoined({u"PROP COMPONENTAREA ", IdfValueText(c.Area, factor * factor).view()});
  lines.appendJoined({u"PROP COMPONENTMASS ", IdfValueText(c.Mass, 1).view()});
  quoted(u"PROP COMPONENTMODELNAME ", c.ModelName);
  quoted(u"PROP COMPONENTNAIMENOVANIE ", c.Naimenovanie);
  quoted(u"PROP COMPONENTPARTNUMBER ", c.PartNumber);
  quoted(u"PROP VALUE ", c.Value);
}

void WriteIdfLibraryFile(const BoardModel& board, IdfOutput lines, const QString& date,
                         double factor, const IdfWriteOptions& o) {
  WriteIdfLibraryFile(board, lines, date, IdfExportUnit(Settings().ExportIdfUnit), factor, o,
                      App().AppVersion);
}

void WriteIdfLibraryFile(const BoardModel& board, IdfOutput lines, const QString& date,
                         const QString& unit, double factor, const IdfWriteOptions& o,
                         const QString& version) {
  lines.append(QStringLiteral(".HEADER"));
  lines.append(QStringLiteral("LIBRARY_FILE 3.0 ") + version + ' ' + date + QStringLiteral(" 1"));
  lines.append(QStringLiteral(".END_HEADER"));
  QSet<QString> footprints;  // P-CAD: footprint and type already listed
  EntryHeads heads(lines, qsizetype(board.CompsTop.size() + board.CompsBot.size()));
  // The placements of one library record share its outline array: its records are made once
  // and copied into every entry that writes it.
  std::unordered_map<const EntityArray*, MadeRecords> outlines;
  IdfFileBytes outlineRecords;
  for (const ComponentArray* side : {&board.CompsTop, &board.CompsBot}) {
    for (const ComponentPtr& c : *side) {
      // A component whose numbers cannot be written is named by the placement.
      if (!c || !c->Checked || !WritableComponent(*c, factor, 0)) continue;
      const NameFields n(*c, o);
      if (o.fromPCad) {
        const QString key = (n.Package() + c->CompType).toUpper();
        if (footprints.contains(key)) continue;
        footprints.insert(key);
      }
      const IdfNumberText height = IdfValueText(c->Height(), factor);
      if (!heads.Write({n.package.open, n.package.text, n.package.close, u" ", n.part.open,
                        n.part.text, n.part.close, u" ", unit, u" ", height.view()}))
        continue;
      const EntityArray& outline = c->ContourLib();
      if (IdfFileBytes* file = lines.file()) {
        auto [made, fresh] = outlines.try_emplace(&outline);
        if (fresh) {
          const qsizetype at = outlineRecords.size(), count = outlineRecords.lines;
          AppendIdfLoopRecords(outline, factor, outlineRecords);
          made->second = {at, outlineRecords.size() - at, outlineRecords.lines - count};
        }
        file->AppendRecords(outlineRecords.view().sliced(made->second.at, made->second.size),
                            made->second.count);
      } else {
        WriteIdfLoops(outline, lines, factor);
      }
      WriteIdfProps(*c, lines, factor);
      lines.append(QStringLiteral(".END_ELECTRICAL"));
    }
  }
}

QString IdfNetField(const QString& net) {
  // The net is every identifier's last field.
  return net.isEmpty() ? QString()
                       : QStringLiteral("---") + IdfIdentifierName(ToModelFileName(net), false);
}

QString IdfNumberField(double value) {
  QString text = NumTextDot(value);
  text.replace('.', '_');
  return text;
}

QString IdfWidthField(double width, double factor) {
  return QStringLiteral("---") + IdfNumberField(Round(width * factor, 3));
}

QString IdfFloodedField(bool flooded) {
  return flooded ? QStringLiteral("---T") : QStringLiteral("---F");
}

namespace {

// A straight stroke of almost no length (a dot drawn as a track) as a strip whose sides the
// reader keeps: twice the shortest line long, centred where the stroke is and along it (along
// the X axis when its ends meet), with its own width and ends. Its outline would otherwise lose
// its sides on reading, or have none, and the stroke would be missing from the file.
clsEntity ReadableShortStroke(const clsEntity& e) {
  clsEntity s(e);  // a copy takes no identifier
  const double dx = e.Xe - e.Xs, dy = e.Ye - e.Ys, length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  const double mx = (e.Xs + e.Xe) / 2, my = (e.Ys + e.Ye) / 2;
  s.Xs = mx - ux * kShortestLineMm;
  s.Ys = my - uy * kShortestLineMm;
  s.Xe = mx + ux * kShortestLineMm;
  s.Ye = my + uy * kShortestLineMm;
  return s;
}

bool IsShortStroke(const clsEntity& e) {
  return e.Rc == 0 && !e.IsText() && std::hypot(e.Xe - e.Xs, e.Ye - e.Ys) < 2 * kShortestLineMm;
}

// Whether the inner rim of an arc stroke's strip is below what the file keeps: its two corners
// lie closer than the shortest line the reader keeps (a tiny arc, or a nearly whole turn whose
// opening has closed), while the rim lies within reach of the round ends of the centre. Its
// points would read back as one, and the strip would come back without it, turned, or not at
// all; as the sector or disc it nearly is, it comes back whole.
bool InnerRimBelowResolution(const clsEntity& e) {
  if (!e.IsArc() || e.Rc <= 0) return false;
  double w = e.LineWidth();
  if (w == 0) w = 0.1;
  const double hw = w / 2, inner = e.Rc - hw;
  if (inner < kShortestLineMm || inner >= hw) return false;  // a sector already, or a strip
  const double sweep =
      std::fmod(std::fmod(e.Ae_rad - e.As_rad, 2 * std::numbers::pi) + 2 * std::numbers::pi,
                2 * std::numbers::pi);
  return 2 * inner * std::sin(sweep / 2) < kShortestLineMm;
}

}  // namespace

EntityArray IdfStrokeOutline(clsEntity& stroke) {
  EntityArray outline = stroke.SlotLAC(false);
  if (InnerRimBelowResolution(stroke)) outline = stroke.SectorLAC();
  return outline;
}

bool WriteIdfOtherOutline(clsEntity* entity, const clsPolygon* polygon, IdfOutput lines,
                          const QString& code, const QString& fields, QString thickness,
                          const QString& side, double factor) {
  EntityArray loops;
  if (entity) {
    if (entity->IsText()) return true;
    if (!WritableEntity(*entity, factor)) return false;
    loops = IdfStrokeOutline(*entity);
    if (IsShortStroke(*entity) && (loops.empty() || !loops.front()))
      loops = ReadableShortStroke(*entity).SlotLAC(false);
  } else if (polygon) {
    loops = polygon->PolyLAC();
  } else {
    return true;
  }
  if (!WritableLoops(loops, factor)) return false;
  if (loops.empty() || !loops.front()) return true;
  // In a file the records go straight in after the two head records, which are taken back
  // with them when the item is left out.
  IdfFileBytes* file = lines.file();
  IdfFileBytes own;
  IdfFileBytes& records = file ? *file : own;
  const qsizetype size = records.size(), count = records.lines;
  // The identifier carries its own 1-based line number, the second of the item, which makes it
  // unique in the file.
  const QString number = QString::number(lines.size() + 2);
  thickness.replace(',', '.');
  if (file) {
    file->Append(QStringLiteral(".OTHER_OUTLINE UNOWNED"));
    file->AppendPieces({code, number, fields, u" ", thickness, u" ", side});
  }
  const qsizetype first = records.lines, firstSize = records.size();
  LoopFault fault;
  bool whole = AppendIdfLoopRecords(loops, factor, records, &fault);
  if (entity && !whole && IsShortStroke(*entity)) {
    records.Truncate(firstSize, first);
    fault = LoopFault();
    whole =
        AppendIdfLoopRecords(ReadableShortStroke(*entity).SlotLAC(false), factor, records, &fault);
  }
  const bool closed = fault.kind == LoopFault::None;
  // An item is rebuilt on reading from the shape of its outline: one that would come back with a
  // piece missing is not written in part, and is named among the items the file lacks. A
  // polygon loses nothing that counts with a step too short to keep. An outline that does not
  // close, or whose pieces do not meet or enclose nothing, is no outline to another program,
  // which refuses the whole board for it: it is left out and named too.
  if (!closed) {
    records.Truncate(size, count);
    return false;
  }
  if (records.lines == first || (entity && !whole)) {
    records.Truncate(size, count);
    return !entity;
  }
  if (!file) {
    lines.append(QStringLiteral(".OTHER_OUTLINE UNOWNED"));
    lines.appendJoined({code, number, fields, u" ", thickness, u" ", side});
    lines.append(own);
  }
  lines.append(QStringLiteral(".END_OTHER_OUTLINE"));
  return true;
}

void WriteIdfHoleMetallization(const HoleTable& table, IdfOutput lines, const QString& thickness,
                               double platingMm, double factor) {
  for (const HoleRow& r : table) {
    if (!InUse(r)) continue;
    const double d = StrToDouble(r[HoleField::Diameter]);
    const double inner = d - 2 * platingMm;
    clsComponentPCB ring;
    ring.Xc = StrToDouble(r[HoleField::X]);
    ring.Yc = StrToDouble(r[HoleField::Y]);
    ring.Radius = d / 2;
    if (inner > 0) ring.PadHoleDiam = inner;
    const EntityPtr outline = ring.BoundRectAsEntity();
    if (!WriteIdfOtherOutline(outline.get(), nullptr, lines, QStringLiteral("METALLIZATION_HOLE_"),
                              QString(), thickness, QStringLiteral("TOP"), factor))
      lines.Refuse(HoleName(QStringLiteral("Металлизация отверстия"), r));
  }
}

void WriteIdfLayerOutlines(IdfOutput lines, const BoardModel& board,
                           const ElementSwitches& exported, const ComponentArray& cpads,
                           const ComponentArray& vpads, const EntityArray& wires,
                           const PolygonArray& pours, const PolygonArray& polys,
                           const PolygonArray& masks, const EntityArray& silk, int sign,
                           double factor, const IdfThicknessColumn& t) {
  const bool top = sign > 0;
  const QString side = top ? QStringLiteral("TOP") : QStringLiteral("BOTTOM");
  const QChar s = top ? 'T' : 'B';
  auto code = [s](const char* rest) { return QString(s) + QLatin1String(rest); };
  auto thickness = [&](int topElement) {
    return ThicknessText(t.table, t.unitColumn, top ? topElement : topElement + 1);
  };

  for (const ComponentPtr& pad : cpads) {
    if (!pad || !pad->Checked) continue;
    const QString pin = pad->PinNumber.isEmpty() ? QStringLiteral("NO") : pad->PinNumber;
    const EntityPtr outline = pad->BoundRectAsEntity();
    // Each name is shortened on its own; the rotation, which the reader parses back, never is.
    if (!Writable(pad->RotationAng) ||
        !WriteIdfOtherOutline(
            outline.get(), nullptr, lines, code("CP"),
            QStringLiteral("---") + IdfIdentifierName(ToModelFileName(pad->RefDes), true) +
                QStringLiteral("---") + IdfIdentifierName(ToModelFileName(pin), true) +
                QStringLiteral("---") + IdfNumberField(RadToDeg(pad->RotationAng)) +
                IdfNetField(pad->NetName),
            thickness(1), side, factor))
      lines.Refuse(QStringLiteral("Контактная площадка ") + pad->RefDes +
                   (pad->PinNumber.isEmpty() ? QString() : ", вывод " + pad->PinNumber));
  }
  for (const ComponentPtr& pad : vpads) {
    if (!pad || !pad->Checked) continue;
    const EntityPtr outline = pad->BoundRectAsEntity();
    if (!WriteIdfOtherOutline(outline.get(), nullptr, lines, code("VP"), IdfNetField(pad->NetName),
                              thickness(3), side, factor))
      lines.Refuse(QStringLiteral("Контактная площадка переходного отверстия id ") + pad->ItemId);
  }
  if (top) {
    const double ring = ThicknessValue(t.table, t.unitColumn, 1) +
                        ThicknessValue(t.table, t.unitColumn, 0) +
                        ThicknessValue(t.table, t.unitColumn, 2);
    const QString ringText = NumTextDot(ring);
    const HoleTable* tables[3] = {&board.PinHolesChecked, &board.ViaHolesChecked,
                                  &board.MountHolesChecked};
    for (int k = 0; k < 3; ++k) {
      const double plating = ThicknessValue(t.table, 1, 17 + k);
      if (exported[Elem::PinHoles + k] && plating > 0)
        WriteIdfHoleMetallization(*tables[k], lines, ringText, plating, factor);
    }
  }
  for (const EntityPtr& w : wires) {
    if (!w || !w->Checked || w->IsText()) continue;
    if (!Writable(w->LineWidth(), factor) ||
        !WriteIdfOtherOutline(w.get(), nullptr, lines, code("WR"),
                              IdfWidthField(w->LineWidth(), factor) + IdfNetField(w->NetName()),
                              thickness(5), side, factor))
      lines.Refuse(QStringLiteral("Проводник id ") + w->ItemId);
  }
  const PolygonArray* filled[3] = {&pours, &polys, &masks};
  const char* codes[3] = {"PR", "PL", "MS"};
  const char16_t* names[3] = {u"Заливка id ", u"Полигон id ", u"Маска id "};
  for (int k = 0; k < 3; ++k) {
    for (const PolygonPtr& p : *filled[k]) {
      if (!p || !p->Checked) continue;
      // Polygons and mask windows are always written as flooded.
      const QString flooded = IdfFloodedField(k > 0 || p->Flooded);
      if (!Writable(p->LineWidth, factor) ||
          !WriteIdfOtherOutline(
              nullptr, p.get(), lines, code(codes[k]),
              IdfWidthField(p->LineWidth, factor) + flooded + IdfNetField(p->NetName),
              thickness(7 + 2 * k), side, factor))
        lines.Refuse(QString::fromUtf16(names[k]) + p->ItemId);
    }
  }
  for (const EntityPtr& e : silk) {
    if (!e || !e->Checked) continue;
    if (!Writable(e->LineWidth(), factor) ||
        !WriteIdfOtherOutline(e.get(), nullptr, lines, code("SL"),
                              IdfWidthField(e->LineWidth(), factor), thickness(13), side, factor))
      lines.Refuse(QStringLiteral("Маркировка id ") + e->ItemId);
  }
}

namespace {

// Room for either file of the board, from its counts and a little over the bytes of a typical
// record of each kind: both files are made in one buffer taken once, where one grown by doubling
// was copied each time into memory touched anew (a third of the export's page faults). Room
// never written is never touched; a board beyond the estimate grows the buffer as before.
qsizetype EstimatedFileBytes(const BoardModel& b) {
  auto count = [](const auto&... arrays) { return qsizetype((arrays.size() + ...)); };
  const qsizetype holes = count(b.PinHolesChecked, b.ViaHolesChecked, b.MountHolesChecked);
  const qsizetype comps = count(b.CompsTop, b.CompsBot);
  // A layer outline writes a few records per corner of its item.
  const qsizetype items =
      count(b.CPadsTop, b.CPadsBot, b.VPadsTop, b.VPadsBot, b.WiresTop, b.WiresBot, b.PoursTop,
            b.PoursBot, b.PolysTop, b.PolysBot, b.MasksTop, b.MasksBot, b.SilkTop, b.SilkBot);
  const qsizetype board =
      4096 + 48 * holes + 112 * comps + 48 * qsizetype(b.BoardLAC.size()) + 320 * items;
  qsizetype library = 4096;
  for (const ComponentArray* side : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *side)
      if (c) library += 320 + 32 * qsizetype(c->ContourLibCount());
  return std::max(board, library);
}

// Why the board's outline cannot be written as another program takes it, as the user reads it;
// empty when it can. The outline is checked as the export dialog checks it before it grows the
// board: every loop closed, not crossing or touching itself, enclosing something.
QString OutlineRefusal(const BoardModel& b, const LoopFault& fault) {
  const char16_t* why = nullptr;
  QPointF at(fault.x, fault.y);
  if (fault.kind == LoopFault::Open) {
    why = kIdfOutlineOpenMessage;
  } else if (fault.kind == LoopFault::NoArea) {
    why = kIdfOutlineNoAreaMessage;
  } else if (const std::optional<QPointF> crossing =
                 OutlineSelfCrossing(b.BoardLAC, b.OutlineGap)) {
    why = kIdfOutlineCrossingMessage;
    at = *crossing;
  } else {
    return QString();
  }
  const auto mm = [](double v) { return Format(Round(v, 3), QStringLiteral("0.###")); };
  return QString::fromUtf16(why).arg(mm(at.x()), mm(at.y()));
}

}  // namespace

IdfWriteSettings IdfWriteSettingsOfProgram() {
  const AppState& app = App();
  return {Settings().ExportIdfUnit,
          Settings().ElemExtrudeColor,
          Platform().clock->Now(),
          Elements().ElemThickness,
          app.VersionMajor,
          app.VersionMinor,
          app.AppVersion};
}

bool WriteIdfPair(const BoardModel& b, const QString& folder, const QString& boardName,
                  const QString& boardFileName, const QString& libraryFileName,
                  const IdfWriteOptions& options) {
  return WriteIdfPair(b, folder, boardName, boardFileName, libraryFileName, options,
                      IdfWriteSettingsOfProgram());
}

bool WriteIdfPair(const BoardModel& b, const QString& folder, const QString& boardName,
                  const QString& boardFileName, const QString& libraryFileName,
                  const IdfWriteOptions& options, const IdfWriteSettings& settings) {
  const QString date = IdfDateText(settings.now);
  const QString unit = IdfExportUnit(settings.exportUnit);
  const int column = IdfUnitCode(unit);
  const double factor = MmToIdfUnit(unit);
  // An outline that cannot be written whole leaves the board without one.
  if (!WritableLoops(b.BoardLAC, factor)) {
    MsgExclamation(QString::fromUtf16(kIdfOutlineNotNumbersMessage));
    return false;
  }
  // Other programs refuse a board file without an outline, or with one that is no outline to
  // them: nothing is written.
  IdfFileBytes outline;
  LoopFault fault;
  AppendIdfLoopRecords(b.BoardLAC, factor, outline, &fault);
  if (outline.lines == 0) {
    MsgExclamation(QString::fromUtf16(kIdfNoOutlineMessage));
    return false;
  }
  if (const QString refusal = OutlineRefusal(b, fault); !refusal.isEmpty()) {
    MsgExclamation(refusal);
    return false;
  }

  // Each file is made as bytes and written whole beside its old file, the board file first; the
  // library file is made in the board file's memory once the board file is written. Only then do
  // both take the old files' places.
  IdfFileBytes bytes;
  bytes.Reserve(EstimatedFileBytes(b));
  IdfOutput board(bytes);
  QStringList refused, altered;
  board.ListRefusedIn(&refused);
  board.ListAlteredIn(&altered);
  board << QStringLiteral(".HEADER");
  board << QStringLiteral("BOARD_FILE 3.0 \"Velmora V%1.%2\" ")
                   .arg(settings.versionMajor)
                   .arg(settings.versionMinor) +
               date + QStringLiteral(" 1");
  board << '"' + boardName + QStringLiteral("\" ") + unit;
  board << QStringLiteral(".END_HEADER");
  board << QStringLiteral(".BOARD_OUTLINE UNOWNED");
  board << ThicknessText(settings.thickness, column, 0);
  board << outline;
  board << QStringLiteral(".END_BOARD_OUTLINE");
  const IdfThicknessColumn thickness{settings.thickness, column};
  WriteIdfLayerOutlines(board, b, options.exported, b.CPadsTop, b.VPadsTop, b.WiresTop, b.PoursTop,
                        b.PolysTop, b.MasksTop, b.SilkTop, 1, factor, thickness);
  WriteIdfLayerOutlines(board, b, options.exported, b.CPadsBot, b.VPadsBot, b.WiresBot, b.PoursBot,
                        b.PolysBot, b.MasksBot, b.SilkBot, -1, factor, thickness);
  WriteIdfDrilledHoles(b, board, factor);
  WriteIdfNotes(board, factor, settings.colours);
  WriteIdfPlacement(b, board, factor, options, settings.thickness);

  const QString dir =
      folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\') ? folder : folder + '/';
  FileGroupReplacement pair;
  FileWriteResult written = pair.Stage(dir + boardFileName, bytes.bytes());
  if (!written) return PairNotWritten(pair.failedPath(), written.reason);
  bytes.Clear();
  WriteIdfLibraryFile(b, bytes, date, unit, factor, options, settings.version);
  written = pair.Stage(dir + libraryFileName, bytes.bytes());
  if (written) written = pair.Commit();
  if (!written) return PairNotWritten(pair.failedPath(), written.reason);
  QStringList told;
  if (!refused.isEmpty()) told << QString::fromUtf16(kIdfRefusedItemsMessage) << refused;
  if (!altered.isEmpty()) told << QString::fromUtf16(kIdfAlteredNamesMessage) << altered;
  if (!told.isEmpty()) MsgExclamation(told.join(QStringLiteral("\r\n")));
  return refused.isEmpty();
}

bool ExportIdfBesideDesign(const BoardModel& board, QString& designPath,
                           const QStringList& loadedSources, const IdfExtensionPairs& pairs,
                           const IdfWriteOptions& options, const IdfWriteSettings& settings) {
  const int index = options.pairIndex;
  if (index < 0 || index > 5) return false;
  QString path = designPath;
  QString onDisk;
  if (path.isEmpty() || !FileExists(path, onDisk)) {
    MsgExclamation(QStringLiteral("Файл") + "\r\n" + path + "\r\n" + QStringLiteral("не найден"));
    return false;
  }
  designPath = path;  // the on-disk spelling
  const int slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  const QString folder = path.left(slash + 1);
  QString name = path.mid(slash + 1);
  const int dot = name.lastIndexOf('.');
  if (dot >= 0) name = name.left(dot);
  const QString base = ToModelFileName(name);
  const QString boardFile = base + pairs[0][size_t(index)];
  const QString libraryFile = base + pairs[1][size_t(index)];
  const QString boardPath = folder + boardFile;
  const QString libraryPath = folder + libraryFile;
  // Exporting an IDF board with the pair it came from would replace the board being shown.
  for (const QString& target : {boardPath, libraryPath}) {
    const QString source = LoadedSourceAt(target, loadedSources);
    if (source.isEmpty()) continue;
    MsgExclamation(QStringLiteral("Файл уже загружен как исходная плата и не будет перезаписан:") +
                   source);
    return false;
  }
  return WriteIdfPair(board, folder, base, boardFile, libraryFile, options, settings);
}

void ExportIdf(int index) {
  if (index < 0 || index > 5) return;
  LoadState& load = Load();
  ExportIdfBesideDesign(Board(), load.EcadFilePath, LoadedSourceFiles(load),
                        Elements().IdfExtensionPairs, IdfWriteOptionsOfLoad(index),
                        IdfWriteSettingsOfProgram());
}
