#include "model/final_sorting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "model/entity_array.h"
#include "model/model_sorts.h"
#include "model/polygon_intersection.h"
#include "platform/prefetch.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

// Beyond this a value is zero for every length the model holds (mm); it also bounds the search.
constexpr int kMaxSignificantDecimals = 15;

const QString kFoundSuffix = QStringLiteral(" найдено: ");

void ClearStatus(StatusSink* status) {
  if (status) status->SetText(QString());
}

// Progress of a check: every tenth element (1-based position), with the count found so far.
void ShowCheckProgress(StatusSink* status, const QString& text, qsizetype index, qsizetype count,
                       int found) {
  if (!status || text.isEmpty() || (index + 1) % 10 != 0) return;
  ShowLoadProgress(status, text, static_cast<int>(index + 1), static_cast<int>(count),
                   kFoundSuffix + QString::number(found));
}

void AppendPositionEntry(QString& report, double x, double y) {
  report += QStringLiteral("\r\nX = ") + FormatSignificant(x) + QStringLiteral("\r\nY = ") +
            FormatSignificant(y) + QStringLiteral("\r\n");
}

// Every bit of v reaching every bit of the result (the last step of splitmix64). The hashes of
// the checks are made here, inline, rather than by the library's out-of-line hashes of bytes and
// texts, which cost more than the rest of a check's work on an element.
uint64_t Mix(uint64_t v) {
  v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
  v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
  return v ^ (v >> 31);
}

size_t CombineHashes(size_t hx, size_t hy) { return Mix(hx ^ (hy * 0x9e3779b97f4a7c15ULL)); }

uint64_t DoubleBits(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Exact position as a hash; -0 and +0 are one position, as they compare equal.
size_t PointHash(double x, double y) {
  return CombineHashes(Mix(DoubleBits(x + 0.0)), DoubleBits(y + 0.0));
}

// A text's characters as a hash, four at a time.
size_t TextHash(QStringView text) {
  const char16_t* p = text.utf16();
  size_t left = static_cast<size_t>(text.size());
  uint64_t h = left * 0x9e3779b97f4a7c15ULL;
  for (; left >= 4; left -= 4, p += 4) {
    uint64_t four;
    std::memcpy(&four, p, sizeof four);
    h = (h ^ four) * 0xff51afd7ed558ccdULL;
  }
  uint64_t rest = 0;
  for (size_t k = 0; k < left; ++k) rest |= static_cast<uint64_t>(p[k]) << (16 * k);
  return Mix(h ^ rest);
}

// The first element seen with each key, in one open table of element numbers: no allocation
// per element, and the table of a check is kept for the next one (the final step checks the
// via pads of both sides and the via holes in turn, and a load's next final step the same), so
// that its memory is fresh only once; it holds 8 bytes per slot, 16 to 32 per element (1 MiB for
// 50,000 via holes). A slot keeps half the key's hash, enough to pass over other keys at once.
class FirstSeen {
 public:
  // An empty table for `count` elements (load factor at most one half).
  void Reset(size_t count) {
    size_t size = 16;
    while (size < 2 * count) size <<= 1;
    if (slots_.size() < size) slots_.resize(size);
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(size), Slot{});
    mask_ = size - 1;
  }
  // Asks for the slot a key of this hash starts at, to be read some elements later.
  void Prefetch(size_t hash) const { ::Prefetch(&slots_[hash & mask_]); }
  // The element holding the key of this hash that `isKeyOf` accepts, to be read or replaced;
  // -1 when the key is new (the caller then writes the element that holds it).
  template <class IsKeyOf>
  int& Holder(size_t hash, IsKeyOf isKeyOf) {
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.element < 0) {
        s.tag = tag;
        return s.element;
      }
      if (s.tag == tag && isKeyOf(s.element)) return s.element;
    }
  }

 private:
  struct Slot {
    uint32_t tag = 0;  // the high half of the key's hash (the low bits pick the slot)
    int element = -1;
  };
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

// The tables of the via checks.
struct KeyTables {
  FirstSeen first;
  std::vector<int> meetingsOf;  // by element, where a check counts meetings
};

// The working memory of a check: the thread's own, kept from one check to the next, or fresh for
// a check begun while another holds it (a check calls out only to set a status text, but a sink
// that ran the event loop could start another load). Kept, because memory the heap hands out
// anew is fresh from the system when the heap gave its top back at the last check's end, and a
// page touched first costs more than the check's own work on it.
template <class Tables>
class TablesLease {
 public:
  TablesLease() {
    if (busy_) {
      own_ = std::make_unique<Tables>();
      held_ = own_.get();
    } else {
      busy_ = true;
      held_ = &kept_;
    }
  }
  ~TablesLease() {
    if (!own_) busy_ = false;
  }
  TablesLease(const TablesLease&) = delete;
  TablesLease& operator=(const TablesLease&) = delete;
  Tables* operator->() const { return held_; }

 private:
  static inline thread_local Tables kept_;
  static inline thread_local bool busy_ = false;
  Tables* held_ = nullptr;
  std::unique_ptr<Tables> own_;
};

using KeyTablesLease = TablesLease<KeyTables>;

// Room for at least n values of a plain type, left unwritten: what a caller writes in full before
// reading. Grows only.
template <class T>
class PlainRoom {
 public:
  T* Take(size_t n) {
    if (n > size_) {
      data_.reset();
      data_.reset(new T[n]);
      size_ = n;
    }
    return data_.get();
  }

 private:
  std::unique_ptr<T[]> data_;
  size_t size_ = 0;
};

// Visits elements 0 .. count - 1 in order as visit(i, keyed, hash), with the hash of the
// element's key when hashOf(i, hash) finds one (keyed; false for an element without a key).
// Elements lie about in memory and the table is larger than the first-level cache, so each
// element would cost two waits for memory: the element is asked for 2 * kAhead elements before
// its turn (touch(i)), its key hashed and its slot asked for kAhead elements before.
template <class Touch, class HashOf, class Visit>
void ForEachKey(const FirstSeen& table, size_t count, Touch touch, HashOf hashOf, Visit visit) {
  constexpr size_t kAhead = 16;
  size_t hashes[kAhead];
  bool keyed[kAhead];
  const auto prepare = [&](size_t i) {
    if (i + kAhead < count) touch(i + kAhead);
    keyed[i % kAhead] = hashOf(i, hashes[i % kAhead]);
    if (keyed[i % kAhead]) table.Prefetch(hashes[i % kAhead]);
  };
  for (size_t i = 0; i < std::min(count, kAhead); ++i) touch(i);
  for (size_t i = 0; i < std::min(count, kAhead); ++i) prepare(i);
  for (size_t i = 0; i < count; ++i) {
    const size_t hash = hashes[i % kAhead];
    const bool hasKey = keyed[i % kAhead];
    if (i + kAhead < count) prepare(i + kAhead);
    visit(i, hasKey, hash);
  }
}

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Whether box a lies within box b grown by margin on every side. Without a branch, as the search
// for pairs asks it of every box against each near it.
template <class A, class B>
bool BoxWithin(const A& a, const B& b, double margin) {
  return (a.minX >= b.minX - margin) & (a.maxX <= b.maxX + margin) & (a.minY >= b.minY - margin) &
         (a.maxY <= b.maxY + margin);
}

// How far the box of an entity's slot outline may reach beyond the box of the split outline the
// intersection test compares, mm: the split outline is 0.05 wider and its chords cut into arcs
// by at most their radius (end caps: half the width; an arc conductor: its radius as well). One
// outline can lie inside another only when its slot box lies within the other's grown by this.
double SlotBoxMargin(const clsEntity& e) {
  double margin = 0.1 + std::abs(e.LineWidth()) / 2;
  if (e.Rc > 0) margin += e.Rc;
  return margin;
}

// Straight conductors get a cheaper exact pre-test before their outlines are built. The split
// outline of a straight conductor is a polygon around its centre line: every point of it lies
// within half its split width of that line (round, square and open ends alike), and the centre
// line itself lies inside it. So one outline can hold the other only when both ends of the
// other's centre line lie within that reach of its own centre line. The reach used is sqrt 2
// times as large and a hundredth of a millimetre more: a generous bound, as the test only sorts
// out pairs that cannot nest. Lines that carry a drill circle in their outline go to the full
// test.
struct CentreLine {
  bool usable = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double reach = 0;  // mm, with room for the rounding of the outline's points
};

CentreLine CentreLineOf(const clsEntity& e) {
  CentreLine c;
  if (!e.IsLine() || e.Rc != 0) return c;
  if (e.EndStyle == clsEntity::END_NONE && e.HoleDiam > 0) return c;
  // The width the split outline is built with: 0.05 wider, 0.1 when that makes it zero.
  double w = e.LineWidth() + 0.05;
  if (w == 0) w = 0.1;
  c.usable = std::isfinite(w) && std::isfinite(e.Xs) && std::isfinite(e.Ys) &&
             std::isfinite(e.Xe) && std::isfinite(e.Ye);
  c.x1 = e.Xs, c.y1 = e.Ys, c.x2 = e.Xe, c.y2 = e.Ye;
  c.reach = std::abs(w) / 2 * std::sqrt(2.0) + 0.01;
  return c;
}

double DistanceToSegment(double px, double py, const CentreLine& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// Whether the outline of `inner` may lie within the outline of `outer`.
bool MayLieWithin(const CentreLine& inner, const CentreLine& outer) {
  return DistanceToSegment(inner.x1, inner.y1, outer) <= outer.reach &&
         DistanceToSegment(inner.x2, inner.y2, outer) <= outer.reach;
}

// A uniform grid over the boxes, walked cell by cell: each box is listed in every cell it covers,
// and a pair of overlapping boxes is taken in the one cell that holds the lower-left corner of
// their overlap, so every overlapping pair comes once. The cells lie one after another in one
// array and hold copies of their boxes and, beside them in a second array, of their conductors'
// centre lines, so the walk reads memory in order whatever the board's size (a centre line read
// by the conductor's index would be a wait for memory on every pair taken, once a board's lines
// outgrow the caches); a board twice as large costs twice as much.
class BoxGrid {
 public:
  struct Entry {
    double minX, minY, maxX, maxY;
    double margin;    // SlotBoxMargin of the conductor
    int index;        // in the checked array
    int column, row;  // cell of the box's lower-left corner, set by the grid
    Box box() const { return Box{minX, minY, maxX, maxY}; }
  };

  // Where a grid keeps its cells, lent to one grid at a time.
  struct Room {
    std::vector<size_t> starts, fill;
    PlainRoom<Entry> entries;
    PlainRoom<CentreLine> lines;
  };

  // The boxes of the conductors present, by ascending index, and the centre lines of all
  // conductors by index.
  BoxGrid(std::vector<Entry>& boxes, const std::vector<CentreLine>& lines, Room& room)
      : starts_(room.starts) {
    if (boxes.empty()) return;
    double sumSize = 0;
    all_ = boxes.front().box();
    for (const Entry& b : boxes) {
      all_.minX = std::min(all_.minX, b.minX), all_.minY = std::min(all_.minY, b.minY);
      all_.maxX = std::max(all_.maxX, b.maxX), all_.maxY = std::max(all_.maxY, b.maxY);
      sumSize += std::max(b.maxX - b.minX, b.maxY - b.minY);
    }
    const size_t n = boxes.size();
    // Cells of twice the mean box size keep a box in two to four cells and still few boxes in a
    // cell (the pairs tried grow as (box + cell)^4 / cell^2, the copies as (box + cell)^2 /
    // cell^2); the cell count is bounded so that a few huge boxes on an empty board cannot ask
    // for a huge grid.
    const double width = std::max(all_.maxX - all_.minX, 1e-9);
    const double height = std::max(all_.maxY - all_.minY, 1e-9);
    double cell = std::max(2 * sumSize / static_cast<double>(n), 1e-6);
    const double maxCells = 4.0 * static_cast<double>(n) + 16;
    while ((width / cell + 1) * (height / cell + 1) > maxCells) cell *= 2;
    cell_ = cell;
    columns_ = static_cast<int>(std::floor(width / cell)) + 1;
    rows_ = static_cast<int>(std::floor(height / cell)) + 1;
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    starts_.assign(cells + 1, 0);
    for (Entry& b : boxes) {
      b.column = Column(b.minX);
      b.row = Row(b.minY);
      ForEachCell(b, [&](size_t c) { ++starts_[c + 1]; });
    }
    for (size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    entries_ = room.entries.Take(starts_[cells]);
    lines_ = room.lines.Take(starts_[cells]);
    std::vector<size_t>& fill = room.fill;
    fill.assign(starts_.begin(), starts_.end() - 1);
    for (const Entry& b : boxes) {
      const CentreLine& line = lines[static_cast<size_t>(b.index)];
      ForEachCell(b, [&](size_t c) {
        const size_t at = fill[c]++;
        entries_[at] = b;
        lines_[at] = line;
      });
    }
  }

  // Calls f(a, b, lineA, lineB) once for every pair of overlapping boxes that `wanted` also
  // accepts, a listed before b (a.index < b.index), with their conductors' centre lines. `wanted`
  // is asked of every overlapping pair and of many that lie apart, so it must be cheap and free of
  // side effects.
  template <class Wanted, class F>
  void ForEachOverlappingPair(Wanted wanted, F f) const {
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        const size_t cell =
            static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
        const Entry* begin = entries_ + starts_[cell];
        const Entry* end = entries_ + starts_[cell + 1];
        for (const Entry* a = begin; a != end; ++a) {
          const double minX = a->minX, minY = a->minY, maxX = a->maxX, maxY = a->maxY;
          for (const Entry* b = a + 1; b != end; ++b) {
            // Touching boxes count as overlapping; the pair is taken in the cell that holds the
            // lower-left corner of the overlap, its one cell. All in one branch, not one per
            // test: most boxes of a cell lie apart, and which of them do is not to be guessed.
            const bool take =
                !((minX > b->maxX) | (maxX < b->minX) | (minY > b->maxY) | (maxY < b->minY)) &
                (std::max(a->column, b->column) == c) & (std::max(a->row, b->row) == r) &
                wanted(*a, *b);
            if (take) f(*a, *b, lines_[a - entries_], lines_[b - entries_]);
          }
        }
      }
  }

 private:
  template <class F>
  void ForEachCell(const Entry& b, F f) const {
    const int c0 = b.column, c1 = Column(b.maxX);
    const int r0 = b.row, r1 = Row(b.maxY);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        f(static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c));
  }
  int Column(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - all_.minX) / cell_)), 0, columns_ - 1);
  }
  int Row(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - all_.minY) / cell_)), 0, rows_ - 1);
  }

  Box all_;
  double cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<size_t>& starts_;  // cell c holds entries_[starts_[c] .. starts_[c + 1])
  // By cell, each cell's boxes by ascending index; written once, so not cleared first.
  Entry* entries_ = nullptr;
  CentreLine* lines_ = nullptr;  // beside entries_, the centre line of each
};

// The outlines with arcs turned into lines of the conductors the check compares, each made once
// and compared as a polygon as often as the check needs it. Each further use moves the object
// counter on as making the outline again would, so that identifiers made after the check stay as
// they were. Only the conductors asked for take room, and their points share two arrays: a large
// board's check touches as little fresh memory as it can.
class OutlineCache {
 public:
  struct Slot {
    bool plain = false;  // made from finite values without entities
    int objects = 0;
    size_t offset = 0, count = 0;  // in x_ and y_
    Box box{3.402823E+38, 3.402823E+38, -3.402823E+38, -3.402823E+38};
  };
  // Where a cache keeps its outlines, lent to one cache at a time.
  struct Room {
    std::vector<int> slotOf;  // -1 while not made
    std::vector<Slot> made;
    std::vector<double> x, y;
  };

  // Room for n conductors, of which about `expected` are asked for.
  OutlineCache(size_t n, size_t expected, Room& room)
      : slotOf_(room.slotOf), slots_(room.made), x_(room.x), y_(room.y) {
    slotOf_.assign(n, -1);
    slots_.clear();
    x_.clear();
    y_.clear();
    slots_.reserve(expected);
    x_.reserve(expected * 16);
    y_.reserve(expected * 16);
  }
  // The slot of items[i]'s outline, made at the first call.
  int Get(EntityArray& items, size_t i) {
    int& at = slotOf_[i];
    if (at >= 0) {
      SkipObjectIDs(slots_[static_cast<size_t>(at)].objects);
      return at;
    }
    Slot s;
    s.offset = x_.size();
    const int before = ObjectIdCounterNow();
    // The points alone where they can be had without making the outline's entities.
    s.plain = items[i]->SlotLACPoints(true, x_, y_);
    if (!s.plain) {
      const EntityArray outline = items[i]->SlotLAC(true);
      for (const EntityPtr& e : outline)
        if (e) x_.push_back(e->Xs), y_.push_back(e->Ys);
    }
    s.objects = ObjectIdCounterNow() - before;
    s.count = x_.size() - s.offset;
    // The box as TestIntersection takes it.
    for (size_t p = s.offset; p < x_.size(); ++p) {
      const double x = x_[p], y = y_[p];
      if (x > s.box.maxX) s.box.maxX = x;
      if (x < s.box.minX) s.box.minX = x;
      if (y > s.box.maxY) s.box.maxY = y;
      if (y < s.box.minY) s.box.minY = y;
    }
    at = static_cast<int>(slots_.size());
    slots_.push_back(s);
    return at;
  }
  bool Empty(int slot) const { return slots_[static_cast<size_t>(slot)].count == 0; }
  // The points of a slot; good until the next Get.
  PolygonView Points(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    return PolygonView{x_.data() + s.offset, y_.data() + s.offset, s.count};
  }
  // Whether TestIntersection of the outlines of two slots can find one inside the other: only
  // when one's box lies strictly within the other's. Outlines of values that made their entities
  // report their own failures, so TestIntersection sees them all the same.
  bool MayNest(int i, int k) const {
    const Slot& si = slots_[static_cast<size_t>(i)];
    const Slot& sk = slots_[static_cast<size_t>(k)];
    if (!si.plain || !sk.plain) return true;
    const Box& a = si.box;
    const Box& b = sk.box;
    return (a.minY > b.minY && a.maxY < b.maxY && a.minX > b.minX && a.maxX < b.maxX) ||
           (b.minY > a.minY && b.maxY < a.maxY && b.minX > a.minX && b.maxX < a.maxX);
  }

 private:
  std::vector<int>& slotOf_;
  std::vector<Slot>& slots_;
  std::vector<double>&x_, &y_;
};

// Asks for the whole of a conductor, to be read a few conductors later: its outline is made from
// numbers all over the entity, and a copy of it may be made.
void TouchEntity(const clsEntity* e) {
  if (!e) return;
  const char* bytes = reinterpret_cast<const char*>(e);
  for (size_t at = 0; at < sizeof(clsEntity); at += 64) Prefetch(bytes + at);
  Prefetch(bytes + sizeof(clsEntity) - 1);
}
constexpr size_t kEntitiesAhead = 4;

// The working memory of the conductors check.
struct LinesCheckTables {
  std::vector<BoxGrid::Entry> boxes;
  std::vector<char> present;
  std::vector<CentreLine> lines;
  BoxGrid::Room grid;
  std::vector<std::pair<int, int>> pairs, sorting;
  std::vector<int> counts;
  OutlineCache::Room outlines;
};

// Puts pairs of conductor numbers below n in ascending order (by the first, then the second), as
// std::sort does: two counting passes, by the second number and then, keeping that order within
// each first number, by the first. Linear in the pairs and n, where a comparison sort grows
// faster than the board.
void SortPairs(std::vector<std::pair<int, int>>& pairs, size_t n, std::vector<int>& counts,
               std::vector<std::pair<int, int>>& buffer) {
  if (pairs.size() < 2) return;
  buffer.resize(pairs.size());
  const auto pass = [&](const std::vector<std::pair<int, int>>& from,
                        std::vector<std::pair<int, int>>& to, auto key) {
    counts.assign(n + 1, 0);
    for (const auto& p : from) ++counts[static_cast<size_t>(key(p)) + 1];
    for (size_t k = 1; k <= n; ++k) counts[k] += counts[k - 1];
    for (const auto& p : from) to[static_cast<size_t>(counts[static_cast<size_t>(key(p))]++)] = p;
  };
  pass(pairs, buffer, [](const std::pair<int, int>& p) { return p.second; });
  pass(buffer, pairs, [](const std::pair<int, int>& p) { return p.first; });
}

QString ViaProgressText(double side) {
  if (side == 1) return QStringLiteral("Проверка Top КППО на совпадение...");
  if (side == -1) return QStringLiteral("Проверка Bottom КППО на совпадение...");
  return QString();
}

QString LinesProgressText(double side) {
  if (side == 1) return QStringLiteral("Поиск проводников внутри Top проводников...");
  if (side == -1) return QStringLiteral("Поиск проводников внутри Bottom проводников...");
  if (side == 0) return QStringLiteral("Поиск линий контура платы внутри линий контура платы...");
  return QString();
}

}  // namespace

QString FormatSignificant(double value) {
  if (value == 0) return QString();
  int d = 1;
  while (d < kMaxSignificantDecimals && Round(value, d) == 0) ++d;
  return Format(Round(value, d), QStringLiteral("0.") + QString(d, QChar('0')));
}

void CheckViasCoincidence(ComponentArray& vias, StatusSink* status) {
  if (vias.empty() || !vias[0]) return;
  try {
    const QString text = ViaProgressText(vias[0]->SignSide);
    const qsizetype count = static_cast<qsizetype>(vias.size());
    // The first pad at each centre stays; every later one at exactly that centre goes.
    const KeyTablesLease tables;
    FirstSeen& first = tables->first;
    first.Reset(vias.size());
    int found = 0;
    const auto touch = [&](size_t i) {
      // Both: where the pad lies in memory, its two numbers may fall into two lines.
      if (const clsComponentPCB* via = vias[i].get()) {
        Prefetch(&via->Xc);
        Prefetch(&via->Yc);
      }
    };
    const auto hashOf = [&](size_t i, size_t& hash) {
      const clsComponentPCB* via = vias[i].get();
      // NaN is equal to nothing.
      if (!via || std::isnan(via->Xc) || std::isnan(via->Yc)) return false;
      hash = PointHash(via->Xc, via->Yc);
      return true;
    };
    ForEachKey(first, vias.size(), touch, hashOf, [&](size_t at, bool keyed, size_t hash) {
      const qsizetype i = static_cast<qsizetype>(at);
      ComponentPtr& via = vias[at];
      if (!via) return;
      if (i < count - 1) ShowCheckProgress(status, text, i, count, found);
      if (!keyed) return;
      const double x = via->Xc, y = via->Yc;
      int& holder = first.Holder(hash, [&](int j) {
        const clsComponentPCB& held = *vias[static_cast<size_t>(j)];
        return held.Xc == x && held.Yc == y;
      });
      if (holder < 0) {
        holder = static_cast<int>(i);
      } else {
        via.reset();
        ++found;
      }
    });
    if (found > 0) {
      vias.erase(std::remove(vias.begin(), vias.end(), nullptr), vias.end());
      ClearStatus(status);
    }
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CheckViasCoincidence"), e);
  }
}

QString CheckViaHolesCoincidence(HoleTable& holes, StatusSink* status) {
  const QString text = QStringLiteral("Проверка перех. отв. на совпадение...");
  const qsizetype count = static_cast<qsizetype>(holes.size());
  auto inUse = [&](size_t r) { return !holes[r].isEmpty(HoleField::Diameter); };
  auto diameter = [&](size_t r) { return StrToDouble(holes[r].at(HoleField::Diameter)); };
  // Rows at one position meet in turn: the row holding the larger diameter so far (the later
  // one when equal) survives each meeting. The pairwise pass reports a meeting while scanning
  // the earlier, surviving row of the two, so the report lists the earlier rows in order, each
  // as often as it met a later one: counted here by row, written below.
  const KeyTablesLease tables;
  FirstSeen& holders = tables->first;
  holders.Reset(holes.size());
  std::vector<int>& meetingsOf = tables->meetingsOf;  // by row; sized at the first meeting
  int found = 0;
  size_t unused = 0;  // rows without a diameter before the check
  const auto hashOf = [&](size_t r, size_t& hash) {
    if (!inUse(r)) return false;
    const HoleRow& row = holes[r];
    hash = CombineHashes(TextHash(row.view(HoleField::X)), TextHash(row.view(HoleField::Y)));
    return true;
  };
  // The texts of a row lie elsewhere in memory, in one block of the row's own.
  const auto touch = [&](size_t r) {
    const HoleRow& row = holes[r];
    Prefetch(row.view(HoleField::X).data());
    Prefetch(row.view(HoleField::Y).data());
  };
  ForEachKey(holders, holes.size(), touch, hashOf, [&](size_t k, bool keyed, size_t hash) {
    if (!keyed) {
      ++unused;
      return;
    }
    if (static_cast<qsizetype>(k) < count - 1)
      ShowCheckProgress(status, text, static_cast<qsizetype>(k), count, found);
    const HoleRow& row = holes[k];
    const QStringView x = row.view(HoleField::X);
    const QStringView y = row.view(HoleField::Y);
    int& holder = holders.Holder(hash, [&](int j) {
      const HoleRow& held = holes[static_cast<size_t>(j)];
      return held.view(HoleField::X) == x && held.view(HoleField::Y) == y;
    });
    if (holder < 0) {
      holder = static_cast<int>(k);
      return;
    }
    const size_t j = static_cast<size_t>(holder);
    if (found++ == 0) meetingsOf.assign(holes.size(), 0);
    ++meetingsOf[j];
    if (diameter(k) >= diameter(j)) {
      holes[j].set(HoleField::Diameter, QStringView());
      holder = static_cast<int>(k);
    } else {
      holes[k].set(HoleField::Diameter, QStringView());
    }
  });
  if (found == 0) return QString();
  // Rows still in use move to the front in their order, the rows without a diameter behind them
  // in theirs; the table loses one row per removal. So of the rows without a diameter only the
  // first `unused` (as many as there were before the check) stay. Each row is reported before
  // it moves.
  QString report;
  size_t kept = 0;
  std::vector<HoleRow> behind;
  for (size_t r = 0; r < holes.size(); ++r) {
    HoleRow& row = holes[r];
    if (meetingsOf[r] > 0) {
      QString entry;
      AppendPositionEntry(entry, StrToDouble(row.at(HoleField::X)),
                          StrToDouble(row.at(HoleField::Y)));
      for (int m = 0; m < meetingsOf[r]; ++m) report += entry;
    }
    if (!row.isEmpty(HoleField::Diameter)) {
      if (kept != r) holes[kept] = std::move(row);
      ++kept;
    } else if (behind.size() < unused) {
      behind.push_back(std::move(row));
    }
  }
  holes.resize(kept);
  for (HoleRow& row : behind) holes.push_back(std::move(row));
  ClearStatus(status);
  return report;
}

void CheckLinesInsideLines(EntityArray& items, StatusSink* status, QString& report) {
  if (items.empty() || !items[0]) return;
  const QString text = LinesProgressText(items[0]->SignSide);
  const size_t n = items.size();
  const TablesLease<LinesCheckTables> tables;
  std::vector<BoxGrid::Entry>& boxes = tables->boxes;
  boxes.clear();
  boxes.reserve(n);
  std::vector<char>& present = tables->present;
  present.assign(n, 0);
  // Written for every conductor present, read for those alone.
  std::vector<CentreLine>& lines = tables->lines;
  lines.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (i + kEntitiesAhead < n) TouchEntity(items[i + kEntitiesAhead].get());
    if (!items[i]) continue;
    BoxGrid::Entry b{};
    items[i]->SlotShapeLAC().BoundRect(b.minX, b.minY, b.maxX, b.maxY);
    b.margin = SlotBoxMargin(*items[i]);
    b.index = static_cast<int>(i);
    boxes.push_back(b);
    lines[i] = CentreLineOf(*items[i]);
    present[i] = 1;
  }
  // The pairs whose outlines may nest, from their boxes and centre lines alone: which of them is
  // still there when its turn comes is for the pass in order below.
  std::vector<std::pair<int, int>>& pairs = tables->pairs;
  pairs.clear();
  {
    const BoxGrid grid(boxes, lines, tables->grid);
    // Outlines of which neither can hold the other only cross or lie apart: nothing to do.
    const auto mayHold = [](const BoxGrid::Entry& a, const BoxGrid::Entry& b) {
      return BoxWithin(a, b, a.margin) | BoxWithin(b, a, b.margin);
    };
    grid.ForEachOverlappingPair(mayHold, [&](const BoxGrid::Entry& a, const BoxGrid::Entry& b,
                                             const CentreLine& la, const CentreLine& lb) {
      if (la.usable && lb.usable && !MayLieWithin(la, lb) && !MayLieWithin(lb, la)) return;
      pairs.push_back({a.index, b.index});
    });
  }
  SortPairs(pairs, n, tables->counts, tables->sorting);

  // Every conductor against the later ones it may nest with, in order, as a pass comparing every
  // conductor with every later one does it.
  OutlineCache outlines(n, std::min(n, 2 * pairs.size()), tables->outlines);
  int found = 0;
  auto pair = pairs.begin();
  for (size_t i = 0; i < n; ++i) {
    if (!present[i]) continue;
    ShowCheckProgress(status, text, static_cast<qsizetype>(i), static_cast<qsizetype>(n), found);
    while (pair != pairs.end() && static_cast<size_t>(pair->first) < i) ++pair;
    // The outline of i is made once, at its first comparison.
    int outlineI = -1;
    for (; pair != pairs.end() && static_cast<size_t>(pair->first) == i; ++pair) {
      const size_t k = static_cast<size_t>(pair->second);
      if (!present[k]) continue;
      if (outlineI < 0) outlineI = outlines.Get(items, i);
      const int outlineK = outlines.Get(items, k);
      const int result =
          !outlines.Empty(outlineI) && !outlines.Empty(outlineK) &&
                  outlines.MayNest(outlineI, outlineK)
              ? TestIntersection(outlines.Points(outlineI), outlines.Points(outlineK))
              : 0;
      if (result == 1) {
        AppendPositionEntry(report, items[i]->Xs, items[i]->Ys);
        items[i].reset();
        present[i] = 0;
        ++found;
        break;
      }
      if (result == 2) {
        AppendPositionEntry(report, items[k]->Xs, items[k]->Ys);
        items[k].reset();
        present[k] = 0;
        ++found;
      }
    }
  }
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  ClearStatus(status);
}

void FinalSorting(StatusSink* status, QString& viaHoleReport, QString& wireReport) {
  FinalSorting(Board(), Settings().FindWiresInsideWires, status, viaHoleReport, wireReport);
}

void FinalSorting(BoardModel& b, bool findWiresInsideWires, StatusSink* status,
                  QString& viaHoleReport, QString& wireReport) {
  viaHoleReport.clear();
  wireReport.clear();
  CheckViasCoincidence(b.VPadsTop, status);
  CheckViasCoincidence(b.VPadsBot, status);
  viaHoleReport = CheckViaHolesCoincidence(b.ViaHoles, status);
  if (findWiresInsideWires) {
    CheckLinesInsideLines(b.WiresTop, status, wireReport);
    CheckLinesInsideLines(b.WiresBot, status, wireReport);
  }
  ShowLoadProgress(status, QStringLiteral("Заключительные сортировки..."));
  auto last = [](const auto& items) { return static_cast<int>(items.size()) - 1; };
  for (ComponentArray* pads : {&b.CPadsTop, &b.CPadsBot}) {
    QuickSortComponentsByRefDes(*pads, 0, last(*pads));
    SortPadsByPin(*pads);
  }
  for (ComponentArray* vias : {&b.VPadsTop, &b.VPadsBot})
    SortComponentsByPosition(*vias, 0, last(*vias));
  for (EntityArray* wires : {&b.WiresTop, &b.WiresBot}) SortEntitiesByNetAndLength(*wires);
  for (ComponentArray* comps : {&b.CompsTop, &b.CompsBot})
    QuickSortComponentsByRefDes(*comps, 0, last(*comps));
  ClearStatus(status);
}
