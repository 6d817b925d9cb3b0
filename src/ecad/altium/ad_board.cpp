#include "ecad/altium/ad_board.h"

#include <QStringMatcher>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "ecad/altium/ad_format.h"
#include "ecad/altium/ad_lines.h"
#include "ecad/altium/ad_read.h"
#include "ecad/altium/ad_records.h"
#include "model/board_model.h"
#include "model/entity_array.h"
#include "model/outline_chaining.h"
#include "shell/angles.h"
#include "shell/messages.h"
#include "shell/text_codec.h"
#include "shell/vb.h"

namespace {

// A field key as characters and as its ASCII bytes.
struct Key {
  QStringView chars;
  QByteArrayView bytes;
};

// A numbered field key such as "KIND12=" or "H0VX3=", built without touching the heap: region
// records of large pours hold tens of thousands of vertices.
class NumKey {
 public:
  NumKey(const char* prefix, int n, const char* middle = nullptr, int m = -1,
         const char* suffix = "=") {
    Put(prefix);
    PutNumber(n);
    if (middle) {
      Put(middle);
      PutNumber(m);
    }
    Put(suffix);
  }
  QStringView view() const { return QStringView(chars_, size_); }
  operator QStringView() const { return view(); }
  Key key() const { return {view(), QByteArrayView(bytes_, size_)}; }

 private:
  void Put(const char* s) {
    while (*s && size_ < kMax) {
      bytes_[size_] = *s;
      chars_[size_++] = char16_t(*s++);
    }
  }
  void PutNumber(int n) {
    if (n < 0) {
      Put("-");
      n = -n;
    }
    char digits[12];
    int len = 0;
    do {
      digits[len++] = char('0' + n % 10);
      n /= 10;
    } while (n > 0 && len < 11);
    digits[len] = 0;
    std::reverse(digits, digits + len);
    Put(digits);
  }
  static constexpr int kMax = 48;
  char16_t chars_[kMax];
  char bytes_[kMax];
  int size_ = 0;
};

// Every "|"-separated piece of a line, the one before the first "|" included.
template <class View>
std::vector<View> AllPieces(View line) {
  constexpr auto separator = [] {
    if constexpr (std::is_same_v<View, QStringView>)
      return u'|';
    else
      return '|';
  }();
  std::vector<View> pieces;
  pieces.reserve(static_cast<size_t>(line.count(separator)) + 1);
  qsizetype from = 0;
  for (;;) {
    const qsizetype bar = line.indexOf(separator, from);
    if (bar < 0) {
      pieces.push_back(line.sliced(from));
      break;
    }
    pieces.push_back(line.sliced(from, bar - from));
    from = bar + 1;
  }
  return pieces;
}

// The field rules the region reader follows, on characters and, for a line of plain ASCII, on
// its bytes: the two give the same answers there.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(QByteArrayView text, QByteArrayView key) {
  if (text.size() < key.size()) return false;
  for (qsizetype k = 0; k < key.size(); ++k)
    if (LowerAscii(text[k]) != LowerAscii(key[k])) return false;
  return true;
}

bool FieldHas(QStringView field, const Key& key, Qt::CaseSensitivity cs) {
  return field.contains(key.chars, cs);
}

bool FieldHas(QByteArrayView field, const Key& key, Qt::CaseSensitivity cs) {
  if (cs == Qt::CaseSensitive) return field.indexOf(key.bytes) >= 0;
  for (qsizetype at = 0; at + key.bytes.size() <= field.size(); ++at)
    if (StartsWithNoCase(field.sliced(at), key.bytes)) return true;
  return false;
}

double FieldMm(QStringView field, const Key& key, double scale = 1,
               ADBareUnit bare = ADBareUnit::Internal) {
  return ADValueMm(field, key.chars, scale, bare);
}

// ADValueMm on bytes: blanks do not count, also inside the key.
double FieldMm(QByteArrayView field, const Key& key, double scale = 1,
               ADBareUnit bare = ADBareUnit::Internal) {
  QVarLengthArray<char, 64> compact;
  if (field.contains(' ')) {
    for (const char c : field)
      if (c != ' ') compact.append(c);
    field = QByteArrayView(compact.constData(), compact.size());
  }
  if (!StartsWithNoCase(field, key.bytes)) return 0;
  const QByteArrayView value = field.sliced(key.bytes.size());
  return value.isEmpty() ? 0 : ADValueOfBytes(value, scale, bare);
}

bool StartsWith(QStringView field, const Key& key) { return field.startsWith(key.chars); }
bool StartsWith(QByteArrayView field, const Key& key) { return field.startsWith(key.bytes); }

QString TextOf(QStringView text) { return text.toString(); }
QString TextOf(QByteArrayView ascii) { return QString::fromLatin1(ascii); }

// The value of the field with exactly this key (the last one when repeated), as a length.
double RecordLength(QStringView line, QStringView key, double scale = 1) {
  double v = 0;
  const ADBareUnit bare = ADRecordBareUnit(line);
  ForEachADField(line, [&](QStringView piece) {
    if (piece.startsWith(key)) v = ADValueOf(piece.mid(key.size()), scale, bare);
  });
  return v;
}

// "LAYER=<name>" standing as a whole field of the line (ignoring case).
bool HasLayerField(QStringView line, const QString& key) {
  for (qsizetype at = line.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
       at = line.indexOf(key, at + 1, Qt::CaseInsensitive)) {
    const qsizetype end = at + key.size();
    const bool startsField = at == 0 || line[at - 1] == u'|';
    const bool endsField = end == line.size() || line[end] == u'|';
    if (startsField && endsField) return true;
  }
  return false;
}

// Whether the ASCII bytes hold `word` (lower case, with a "=" in it) without regard to case.
// The file's "=" signs are few beside its other bytes: each is a place the word may stand.
bool ContainsAsciiNoCase(QByteArrayView bytes, QByteArrayView word) {
  const qsizetype before = word.indexOf('=');
  const char* s = bytes.data();
  const qsizetype n = bytes.size();
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  for (qsizetype from = before; from < n;) {
    const void* hit = std::memchr(s + from, '=', static_cast<size_t>(n - from));
    if (!hit) return false;
    const qsizetype at = static_cast<const char*>(hit) - s - before;
    from = at + before + 1;
    if (at + word.size() > n) return false;
    qsizetype k = 0;
    while (k < word.size() && lower(s[at + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// Two outline points closer than this (millimetres) are one point, and a point this close to a
// line lies on it: the shortest line the model keeps.
constexpr double kOutlinePointGap = 0.001;

// Whether the outline, drawn from a to b and on from b to c, turns back along itself at b: c
// lies on the line through a and b, on the way back.
bool TurnsBack(const BoardVertex& a, const BoardVertex& b, const BoardVertex& c) {
  const double ux = b.VX - a.VX, uy = b.VY - a.VY, wx = c.VX - b.VX, wy = c.VY - b.VY;
  const double u = std::hypot(ux, uy);
  if (u < kOutlinePointGap || std::hypot(wx, wy) < kOutlinePointGap) return false;
  return ux * wx + uy * wy < 0 && std::fabs(ux * wy - uy * wx) / u <= kOutlinePointGap;
}

// Some files draw the outline down an edge, back up part of it and down again. The doubled
// stretch is a spur with no area: four line ends meet where it starts, and no MCAD program finds
// a closed profile there. Where two lines in a row turn back along each other, their common
// vertex goes (a to c is the line that is left), and so does c when it is back on a: the
// contour that stays is simple. Only lines are looked at: vertices from `first` on, where the
// line before and the line after a vertex are both straight.
void DropSpurs(BoardVertices& vertices, size_t first) {
  size_t kept = first;
  for (size_t j = first; j < vertices.size(); ++j) {
    vertices[kept++] = vertices[j];
    while (kept - first >= 3) {
      const BoardVertex &a = vertices[kept - 3], &b = vertices[kept - 2], &c = vertices[kept - 1];
      if (a.Kind != 0 || b.Kind != 0 || !TurnsBack(a, b, c)) break;
      const bool backOnA = c.Kind == 0 && std::hypot(c.VX - a.VX, c.VY - a.VY) < kOutlinePointGap;
      vertices[kept - 2] = c;
      kept -= backOnA ? 2 : 1;
    }
  }
  vertices.resize(kept);
}

}  // namespace

bool ReadBrdContour(const QString& line, BoardVertices& vertices, int& count) {
  const int s = count;
  try {
    const std::vector<QStringView> pieces = AllPieces(QStringView(line));
    int n = 0;
    NumKey expected("KIND", n);
    QString closedCount;
    const ADBareUnit bare = ADVertexUnits(QStringView(line)).Shape();
    for (size_t i = 0; i < pieces.size(); ++i) {
      const QStringView field = pieces[i];
      if (field.startsWith(expected.view(), Qt::CaseInsensitive)) {
        if (i + 7 >= pieces.size())
          throw std::runtime_error(
              QStringLiteral("список вершин контура оборван на вершине %1").arg(n).toStdString());
        BoardVertex v;
        v.Kind = ADValueMm(field, expected);
        v.VX = ADValueMm(pieces[i + 1], NumKey("VX", n), 1, bare);
        v.VY = ADValueMm(pieces[i + 2], NumKey("VY", n), 1, bare);
        v.CX = ADValueMm(pieces[i + 3], NumKey("CX", n), 1, bare);
        v.CY = ADValueMm(pieces[i + 4], NumKey("CY", n), 1, bare);
        v.SA = ADValueMm(pieces[i + 5], NumKey("SA", n), DegToRadFactor);
        v.EA = ADValueMm(pieces[i + 6], NumKey("EA", n), DegToRadFactor);
        v.R = ADValueMm(pieces[i + 7], NumKey("R", n), 1, bare);
        vertices.push_back(v);
        ++count;
        ++n;
        expected = NumKey("KIND", n);
        i += 7;
      } else if (field.startsWith(u"MAINCONTOURVERTEXCOUNT=", Qt::CaseInsensitive)) {
        closedCount = ADFieldValue(field, u"MAINCONTOURVERTEXCOUNT=").toString();
      }
    }
    // A list marked as one closed contour ends on its first point.
    if (!closedCount.isEmpty() && count > s) {
      const BoardVertex& first = vertices[s];
      const BoardVertex& last = vertices.back();
      if (last.VX != first.VX || last.VY != first.VY) {
        BoardVertex close;
        close.VX = first.VX;
        close.VY = first.VY;
        vertices.push_back(close);
        ++count;
      } else if (vertices.size() >= 2) {
        const BoardVertex& before = vertices[vertices.size() - 2];
        if (last.VX == before.VX && last.VY == before.VY) {
          vertices.pop_back();
          --count;
        }
      }
    }
    const size_t read = vertices.size();
    DropSpurs(vertices, read - size_t(count - s));
    count -= int(read - vertices.size());
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadBrdContour"), e);
    return false;
  }
}

ADOutlineLines::ADOutlineLines(const QString& layer) : layered_(!layer.isEmpty()) {
  if (!layered_) return;
  // A name beyond ASCII may match letters of other scripts without regard to case.
  everyLine_ = !IsAsciiBytes(layer.toUtf8());
  if (!everyLine_) key_ = (QStringLiteral("layer=") + layer).toLatin1().toLower();
}

bool ADOutlineLines::MayHold(QByteArrayView asciiLine, unsigned kinds) const {
  if (layered_) return everyLine_ || ContainsAsciiNoCase(asciiLine, key_);
  // "RECORD=Region|" stands in the line exactly when it names the Region kind.
  return (kinds & (1u << static_cast<int>(ADKind::Region))) != 0 &&
         ContainsAsciiNoCase(asciiLine, "isboardcutout=true");
}

bool GetBoardCutout(const QStringList& lines, BoardVertices& vertices, int& count) {
  try {
    static const QStringMatcher region(u"RECORD=Region|", Qt::CaseInsensitive);
    static const QStringMatcher cutout(u"ISBOARDCUTOUT=TRUE", Qt::CaseInsensitive);
    bool complete = true;
    for (const QString& line : lines) {
      if (region.indexIn(line) >= 0 && cutout.indexIn(line) >= 0) {
        if (!ReadBrdContour(line, vertices, count)) complete = false;
      }
    }
    return complete;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("GetBoardCutout"), e);
    return false;
  }
}

void ArrBrdToBrdLAC(EntityArray& boardLAC, const BoardVertices& vertices) {
  try {
    size_t start = 0;
    int contour = 0;
    const size_t n = vertices.size();
    for (size_t j = 0; j < n; ++j) {
      const BoardVertex& v = vertices[j];
      if (v.Kind == 1) {
        double width = 0;
        const ADArcAngles a = ADArcAnglesOf(v.SA, v.EA);
        AddArcToArray(boardLAC, v.CX, v.CY, v.R, a.start, a.end, 0, width, QString(), contour);
      } else if (v.Kind == 0) {
        const BoardVertex& first = vertices[start];
        if (j > start && Round(v.VX, 3) == Round(first.VX, 3) &&
            Round(v.VY, 3) == Round(first.VY, 3)) {
          // Back at the contour's first point: the contour is closed, the next one begins.
          start = j + 1;
          ++contour;
          continue;
        }
        const BoardVertex& next = j + 1 == n ? first : vertices[j + 1];
        AddLineToArray(boardLAC, v.VX, v.VY, next.VX, next.VY, 0, 0, QString(), contour, true);
      }
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ArrBrdToBrdLAC"), e);
  }
}

void ADTrackToEntity(EntityArray& entities, const QString& line) {
  AddLineToArray(entities, RecordLength(line, u"X1="), RecordLength(line, u"Y1="),
                 RecordLength(line, u"X2="), RecordLength(line, u"Y2="), 0, 0, QString(), 0, true);
}

void ADArcToEntity(EntityArray& boardLAC, const QString& line) {
  double width = 0;
  const ADArcAngles a = ADArcAnglesOf(RecordLength(line, u"STARTANGLE=", DegToRadFactor),
                                      RecordLength(line, u"ENDANGLE=", DegToRadFactor));
  AddArcToArray(boardLAC, RecordLength(line, u"LOCATION.X="), RecordLength(line, u"LOCATION.Y="),
                RecordLength(line, u"RADIUS="), a.start, a.end, 0, width, QString(), 0);
}

namespace {

// Where the region reader puts its lines and arcs: straight into an entity array.
struct ArraySink {
  EntityArray& entities;
  void Line(double xs, double ys, double xe, double ye, double side, double width, int contour) {
    AddLineToArray(entities, xs, ys, xe, ye, side, width, QString(), contour, true);
  }
  void Arc(double xc, double yc, double r, double sa, double ea, double side, double width,
           int contour) {
    AddArcToArray(entities, xc, yc, r, sa, ea, side, width, QString(), contour);
  }
};

template <class View, class Sink>
void RegionToEntities(const BoardModel& board, Sink& entities, View line, double side,
                      double& width, QString& netId) {
  static constexpr Key kNet{u"NET=", "NET="};
  static constexpr Key kTrackWidth{u"TRACKWIDTH=", "TRACKWIDTH="};
  const double dx = board.BoardMinX;
  const double dy = board.BoardMinY;
  const std::vector<View> f = AllPieces(line);
  auto field = [&](size_t i) { return i < f.size() ? f[i] : View(); };
  const ADVertexUnits units(line);
  const ADBareUnit bare = units.Record();
  const ADBareUnit shape = units.Shape();
  constexpr ADBareUnit point = ADVertexUnits::kPoint;

  int contour = 0;
  int j = 0;
  int nextHole = 0;
  int hole = 0;
  bool pending = false;
  double px = 0, py = 0;          // the pending point
  double firstX = 0, firstY = 0;  // the current contour's first point
  netId.clear();

  auto closeContour = [&] {
    if (pending && (px != firstX || py != firstY))
      entities.Line(px, py, firstX, firstY, side, width, contour);
  };

  NumKey kindKey("KIND", 0);
  NumKey mvxKey("MVX", 0);
  NumKey holeKey("HOLE", 0, nullptr, -1, "VERTEXCOUNT=");
  NumKey hvxKey("H", 0, "VX", 0);
  auto refreshKeys = [&] {
    kindKey = NumKey("KIND", j);
    mvxKey = NumKey("MVX", j);
    hvxKey = NumKey("H", hole, "VX", j);
  };

  for (size_t i = 0; i < f.size(); ++i) {
    const View fld = f[i];
    double kind = 0, vx = 0, vy = 0, cx = 0, cy = 0, sa = 0, ea = 0, r = 0;
    if (StartsWith(fld, kNet)) {
      netId = TextOf(fld.sliced(4));
      continue;
    }
    if (FieldHas(fld, kTrackWidth, Qt::CaseSensitive)) {
      width = FieldMm(fld, kTrackWidth, 1, bare);
      continue;
    }
    if (FieldHas(fld, holeKey.key(), Qt::CaseSensitive)) {
      closeContour();
      ++contour;
      j = 0;
      pending = false;
      hole = nextHole;
      ++nextHole;
      holeKey = NumKey("HOLE", nextHole, nullptr, -1, "VERTEXCOUNT=");
      refreshKeys();
      continue;
    }
    if (FieldHas(fld, kindKey.key(), Qt::CaseInsensitive)) {
      kind = FieldMm(fld, kindKey.key());
      vx = FieldMm(field(i + 1), NumKey("VX", j).key(), 1, shape) - dx;
      vy = FieldMm(field(i + 2), NumKey("VY", j).key(), 1, shape) - dy;
      cx = FieldMm(field(i + 3), NumKey("CX", j).key(), 1, shape) - dx;
      cy = FieldMm(field(i + 4), NumKey("CY", j).key(), 1, shape) - dy;
      sa = FieldMm(field(i + 5), NumKey("SA", j).key(), DegToRadFactor);
      ea = FieldMm(field(i + 6), NumKey("EA", j).key(), DegToRadFactor);
      r = FieldMm(field(i + 7), NumKey("R", j).key(), 1, shape);
      i += 7;
    } else if (FieldHas(fld, mvxKey.key(), Qt::CaseInsensitive)) {
      vx = FieldMm(fld, mvxKey.key(), 1, point) - dx;
      vy = FieldMm(field(i + 1), NumKey("MVY", j).key(), 1, point) - dy;
      ++i;
    } else if (FieldHas(fld, hvxKey.key(), Qt::CaseInsensitive)) {
      vx = FieldMm(fld, hvxKey.key(), 1, point) - dx;
      vy = FieldMm(field(i + 1), NumKey("H", hole, "VY", j).key(), 1, point) - dy;
      ++i;
    } else {
      continue;
    }

    if (kind == 0) {
      if (pending && (px != vx || py != vy)) entities.Line(px, py, vx, vy, side, width, contour);
      pending = true;
      px = vx;
      py = vy;
    } else if (kind == 1) {
      if (pending) entities.Line(px, py, vx, vy, side, width, contour);
      const ADArcAngles a = ADArcAnglesOf(sa, ea);
      entities.Arc(cx, cy, r, a.start, a.end, side, width, contour);
      pending = false;
    }
    if (j == 0) {
      firstX = vx;
      firstY = vy;
    }
    ++j;
    refreshKeys();
  }
  closeContour();
}

}  // namespace

namespace {

template <class Sink>
void RegionBytesToEntities(const BoardModel& board, Sink& sink, QByteArrayView line, double side,
                           double& width, QString& netId) {
  // Letters beyond ASCII may match the keys without regard to case: their characters decide.
  if (IsAsciiBytes(line))
    RegionToEntities(board, sink, line, side, width, netId);
  else
    RegionToEntities(board, sink, QStringView(QString::fromUtf8(line)), side, width, netId);
}

}  // namespace

void ADRegionToEntities(const BoardModel& board, EntityArray& entities, const QString& line,
                        double side, double& width, QString& netId) {
  ArraySink sink{entities};
  RegionToEntities(board, sink, QStringView(line), side, width, netId);
}

void ADRegionBytesToEntities(const BoardModel& board, EntityArray& entities, QByteArrayView line,
                             double side, double& width, QString& netId) {
  ArraySink sink{entities};
  RegionBytesToEntities(board, sink, line, side, width, netId);
}

int ADRegionShapes::Add(const BoardModel& board, QByteArrayView line, QString* netId) {
  double width = 0;
  QString net;
  RegionBytesToEntities(board, *this, line, 0, width, netId ? *netId : net);
  ends_.push_back(static_cast<int>(pieces_.size()));
  return static_cast<int>(ends_.size()) - 1;
}

std::size_t ADRegionShapes::Pieces(int shape) const {
  const size_t from = shape == 0 ? 0 : static_cast<size_t>(ends_[shape - 1]);
  return static_cast<size_t>(ends_[shape]) - from;
}

void ADRegionShapes::AddTo(int shape, EntityArray& entities, double side,
                           RecordBlock<clsEntity>* block) const {
  const size_t from = shape == 0 ? 0 : static_cast<size_t>(ends_[shape - 1]);
  for (size_t k = from; k < static_cast<size_t>(ends_[shape]); ++k) {
    const Piece& p = pieces_[k];
    if (p.arc) {
      double width = p.width;
      AddArcToArray(entities, p.v[0], p.v[1], p.v[2], p.v[3], p.v[4], side, width, QString(),
                    p.contour, block);
    } else {
      AddLineToArray(entities, p.v[0], p.v[1], p.v[2], p.v[3], side, p.width, QString(), p.contour,
                     true, block);
    }
  }
}

void ADRegionShapes::Line(double xs, double ys, double xe, double ye, double, double width,
                          int contour) {
  pieces_.push_back({{xs, ys, xe, ye, 0}, width, contour, false});
}

void ADRegionShapes::Arc(double xc, double yc, double r, double sa, double ea, double, double width,
                         int contour) {
  pieces_.push_back({{xc, yc, r, sa, ea}, width, contour, true});
}

bool ReadBoard(ADRead& read, const QString& path, const QString& header,
               const QStringList& outlineLines) {
  try {
    if (!IsADAsciiFile(header, path)) return false;
    BoardModel& B = read.board;
    const QString layer = read.layers.board;
    if (layer.isEmpty()) {
      // The Board record's outline with the board cut-outs.
      BoardVertices vertices;
      int count = 0;
      // An outline read only in part is no outline: it is refused rather than drawn wrong.
      if (!ReadBrdContour(header, vertices, count)) return false;
      if (!GetBoardCutout(outlineLines, vertices, count)) return false;
      ArrBrdToBrdLAC(B.BoardLAC, vertices);
    } else {
      const QString key = QStringLiteral("LAYER=") + layer;
      for (const QString& line : outlineLines) {
        if (!HasLayerField(line, key)) continue;
        if (line.contains(u"RECORD=Arc|", Qt::CaseInsensitive)) {
          ADArcToEntity(B.BoardLAC, line);
        } else if (line.contains(u"RECORD=Track|", Qt::CaseInsensitive)) {
          ADTrackToEntity(B.BoardLAC, line);
        } else if (line.contains(u"RECORD=Region|", Qt::CaseInsensitive) &&
                   !line.contains(u"POLYGON=", Qt::CaseInsensitive) &&
                   line.contains(u"ISSHAPEBASED=TRUE", Qt::CaseInsensitive)) {
          double width = 0;
          QString net;
          ADRegionToEntities(B, B.BoardLAC, line, 0, width, net);
        }
      }
    }
    if (IsEmptyEntityArray(B.BoardLAC)) return false;
    // A round board drawn on the layer as one full circle has no ends to chain: the circle that
    // surrounds everything else is the outline by itself, as for the other sources.
    if (!layer.isEmpty()) PutOuterOutlineFirst(B.BoardLAC);

    double minEndX = 0, minEndY = 0;
    ProfileExtremity(B.BoardLAC, B.BoardMinX, B.BoardMinY, B.BoardMaxX, B.BoardMaxY, minEndX,
                     minEndY);
    ShiftBoardOutlineToOrigin(B);
    if (layer.isEmpty()) return true;
    return ProfilesContinuous(B.BoardLAC, minEndX - B.BoardMinX, minEndY - B.BoardMinY,
                              B.OutlineGap);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ReadBoard"), e);
    return false;
  }
}
