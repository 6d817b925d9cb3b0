#include "model/outline_chaining.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/board_model.h"
#include "model/outline_crossing.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/segments.h"
#include "shell/vb.h"

namespace {

void Widen(double x, double y, double& minX, double& minY, double& maxX, double& maxY) {
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

void SwapEnds(clsEntity& e) {
  std::swap(e.Xs, e.Xe);
  std::swap(e.Ys, e.Ye);
}

// Why the board outline could not be chained, as the user reads it.
QString ChainingFailureText() {
  const QString crlf = QStringLiteral("\r\n");
  const QString indent = QStringLiteral("   ");
  return indent + QString::fromUtf8("Не удалось получить профиль ПП. Вероятные причины:") + crlf +
         crlf + indent +
         QString::fromUtf8("- контур ПП содержит лишние, иногда совпадающие (сдвоенные), линии;") +
         crlf + indent +
         QString::fromUtf8(
             "- зазор между несовпадающими концами линий больше самой короткой "
             "линии или самой короткой хорды дуги.") +
         crlf + crlf + indent +
         QString::fromUtf8("В первом случае, удалите все лишние линии контура.") + crlf + indent +
         QString::fromUtf8(
             "Во втором случае, уменьшите расстояние между несовпадающими концами линий.");
}

bool ChainingFailed() {
  MsgExclamation(ChainingFailureText(), 0);
  SetStopProcess(true);
  return false;
}

// Checks the entities in array order as far as they already run end to start: every entity
// met before the first discontinuity must be a line, an arc or a circle.
bool ValidationWalkPasses(const EntityArray& items, double tolerance) {
  int current = -1;
  double startX = 0, startY = 0, lastX = 0, lastY = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const clsEntity* e = items[i].get();
    if (!e) continue;
    const bool circle = e->IsCircle();
    if (i == 0 && e->IsCrcleOutline && circle) {
      current = e->LoopNumber;
      continue;
    }
    const bool segment = e->IsLine() || e->IsArc();
    if (!circle && !segment) return false;
    if (e->LoopNumber != current) {
      startX = e->Xs;
      startY = e->Ys;
      lastX = e->Xe;
      lastY = e->Ye;
      current = e->LoopNumber;
      continue;
    }
    if (!segment) continue;
    if (PointsCoincide(lastX, lastY, startX, startY, tolerance)) continue;
    if (!PointsCoincide(e->Xs, e->Ys, lastX, lastY, tolerance)) break;
    lastX = e->Xe;
    lastY = e->Ye;
  }
  return true;
}

// Whether a chained loop (its lines and arcs, the entities of one loop number in a row) encloses
// nothing: LoopLiesOnItself within the joining tolerance, kept between a micrometre and a
// millionth of a millimetre (a narrow slot is no such loop, however wide the gaps it bridged).
bool AnyLoopLiesOnItself(const EntityArray& chained, double tolerance) {
  const double near = std::clamp(tolerance, 1e-6, 1e-3);
  std::vector<const clsEntity*> loop;
  for (size_t i = 0; i <= chained.size(); ++i) {
    const clsEntity* e = i < chained.size() ? chained[i].get() : nullptr;
    if (e && e->IsCircle()) continue;
    if (!loop.empty() && (!e || e->LoopNumber != loop.back()->LoopNumber)) {
      if (LoopLiesOnItself(loop, near)) return true;
      loop.clear();
    }
    if (e) loop.push_back(e);
  }
  return false;
}

// End points of the entities still to be chained, filed in square cells at least as wide as the
// coinciding distance, so that a point's partners lie in its own or the eight neighbouring
// cells. Keeps the chaining near n log n on outlines of many segments. Within a cell the points
// at one place (the same coordinates) form one group in ascending position, so that a search
// asks each place once whether it coincides and takes its first entity not yet chained: ends
// that coincide by the thousand (a segment a file repeats) cost no more than one end. The points
// are filed once, sorted into one array, with the places' ranges and an open-addressed table of
// the cells' ranges of places; a chained entity is only marked, and the places' chained entities
// at their front are passed over for good, so the index allocates nothing per search.
class EndPointIndex {
 public:
  explicit EndPointIndex(double tolerance) : tolerance_(tolerance) {
    // PointsCoincide accepts distances up to the tolerance at 5 decimals plus half a unit of the
    // fifth decimal; the cell is wider than that.
    cell_ = std::max(Round(std::max(tolerance, 0.0), 5), 0.0) + 2e-5;
  }

  void Add(int position, double x, double y) {
    points_.push_back({KeyOf(x, y), x, y, position});
    if (position >= static_cast<int>(removed_.size()))
      removed_.resize(static_cast<size_t>(position) + 1, 0);
  }

  // Files the points added so far; Add is not called after it.
  void Build() {
    // Places by the bits of their coordinates: a total order, NaN included.
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    std::sort(points_.begin(), points_.end(), [&](const Point& a, const Point& b) {
      if (a.key.x != b.key.x) return a.key.x < b.key.x;
      if (a.key.y != b.key.y) return a.key.y < b.key.y;
      if (bits(a.x) != bits(b.x)) return bits(a.x) < bits(b.x);
      if (bits(a.y) != bits(b.y)) return bits(a.y) < bits(b.y);
      return a.position < b.position;
    });
    for (size_t i = 0; i < points_.size(); ++i) {
      const Point& p = points_[i];
      if (i == 0 || !(p.key == points_[i - 1].key) || bits(p.x) != bits(points_[i - 1].x) ||
          bits(p.y) != bits(points_[i - 1].y))
        places_.push_back({p.x, p.y, static_cast<uint32_t>(i), 0});
      places_.back().end = static_cast<uint32_t>(i + 1);
    }
    size_t cells = 0;
    for (size_t i = 0; i < places_.size(); ++i)
      if (i == 0 || !(CellOf(i) == CellOf(i - 1))) ++cells;
    size_t capacity = 16;
    while (capacity < 2 * cells) capacity *= 2;
    slots_.assign(capacity, Slot{});
    for (size_t i = 0; i < places_.size();) {
      size_t j = i + 1;
      while (j < places_.size() && CellOf(j) == CellOf(i)) ++j;
      size_t h = KeyHash{}(CellOf(i)) & (capacity - 1);
      while (slots_[h].used) h = (h + 1) & (capacity - 1);
      slots_[h] = Slot{CellOf(i), static_cast<uint32_t>(i), static_cast<uint32_t>(j), true};
      i = j;
    }
  }

  // Takes both end points of the entity at this position out of the index.
  void Remove(int position) {
    if (static_cast<size_t>(position) < removed_.size())
      removed_[static_cast<size_t>(position)] = 1;
  }

  // The first position in the index with an end point that coincides with (x, y); -1 when none.
  int FirstCoinciding(double x, double y) {
    int first = -1;
    if (slots_.empty()) return first;
    const Key k = KeyOf(x, y);
    const size_t mask = slots_.size() - 1;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const Key near{k.x + dx, k.y + dy};
        for (size_t h = KeyHash{}(near)&mask; slots_[h].used; h = (h + 1) & mask) {
          const Slot& slot = slots_[h];
          if (!(slot.key == near)) continue;
          for (uint32_t i = slot.begin; i < slot.end; ++i) {
            Place& place = places_[i];
            while (place.begin < place.end && IsRemoved(points_[place.begin].position))
              ++place.begin;
            if (place.begin == place.end) continue;
            const int position = points_[place.begin].position;
            if ((first < 0 || position < first) &&
                PointsCoincide(place.x, place.y, x, y, tolerance_))
              first = position;
          }
          break;
        }
      }
    }
    return first;
  }

 private:
  struct Key {
    int64_t x, y;
    bool operator==(const Key& o) const { return x == o.x && y == o.y; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<uint64_t>(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
      // The low bits pick the slot: fold the high ones in.
      h ^= h >> 29;
      h *= 0xBF58476D1CE4E5B9ull;
      h ^= h >> 32;
      return static_cast<size_t>(h);
    }
  };
  struct Point {
    Key key;
    double x, y;
    int position;
  };
  // The points of one place: [begin, end) of the points, begin past the chained ones in front.
  struct Place {
    double x, y;
    uint32_t begin, end;
  };
  // The places of one cell: [begin, end) of the places.
  struct Slot {
    Key key{0, 0};
    uint32_t begin = 0, end = 0;
    bool used = false;
  };

  int64_t Cell(double v) const {
    const double c = std::floor(v / cell_);
    constexpr double kLimit = 4e18;
    if (!(c > -kLimit)) return static_cast<int64_t>(-kLimit);  // also NaN
    if (c > kLimit) return static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(c);
  }
  Key KeyOf(double x, double y) const { return Key{Cell(x), Cell(y)}; }
  const Key& CellOf(size_t place) const { return points_[places_[place].begin].key; }
  bool IsRemoved(int position) const { return removed_[static_cast<size_t>(position)] != 0; }

  double tolerance_;
  double cell_;
  std::vector<Point> points_;
  std::vector<Place> places_;
  std::vector<Slot> slots_;
  std::vector<char> removed_;
};

}  // namespace

void ProfileExtremity(const EntityArray& items, double& minX, double& minY, double& maxX,
                      double& maxY, double& lowEndX, double& lowEndY) {
  minX = minY = maxX = maxY = 0;
  try {
    bool first = true;
    for (const EntityPtr& e : items) {
      if (!e) continue;
      if (first) {
        minX = std::min(e->Xs, e->Xe);
        maxX = std::max(e->Xs, e->Xe);
        minY = std::min(e->Ys, e->Ye);
        maxY = std::max(e->Ys, e->Ye);
        first = false;
      } else {
        Widen(e->Xs, e->Ys, minX, minY, maxX, maxY);
        Widen(e->Xe, e->Ye, minX, minY, maxX, maxY);
      }
    }
    lowEndX = minX;
    lowEndY = minY;
    for (const EntityPtr& e : items) {
      if (!e) continue;
      if (e->IsArc()) {
        double x1, y1, x2, y2;
        e->BoundRect(x1, y1, x2, y2);
        Widen(x1, y1, minX, minY, maxX, maxY);
        Widen(x2, y2, minX, minY, maxX, maxY);
      } else if (e->IsCircle()) {
        Widen(e->Xc - e->Rc, e->Yc - e->Rc, minX, minY, maxX, maxY);
        Widen(e->Xc + e->Rc, e->Yc + e->Rc, minX, minY, maxX, maxY);
      }
    }
  } catch (const std::exception& error) {
    ReportError(QStringLiteral("ProfileExtremity"), error);
  }
}

void ShiftBoardOutlineToOrigin() { ShiftBoardOutlineToOrigin(Board()); }

void ShiftBoardOutlineToOrigin(BoardModel& b) {
  const double dx = b.BoardMinX;
  const double dy = b.BoardMinY;
  for (const EntityPtr& e : b.BoardLAC) {
    if (!e) continue;
    if (e->IsText()) {
      e->Xt -= dx;
      e->Yt -= dy;
      continue;
    }
    const bool arc = e->IsArc();
    const bool circle = e->IsCircle();
    e->Xs -= dx;
    e->Xe -= dx;
    e->Ys -= dy;
    e->Ye -= dy;
    if (arc || circle) {
      e->Xc -= dx;
      e->Yc -= dy;
    }
    if (arc) {
      e->Xm -= dx;
      e->Ym -= dy;
    }
  }
}

void PutOuterOutlineFirst(EntityArray& items) {
  struct Box {
    double minX, minY, maxX, maxY;
  };
  std::vector<Box> boxes(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]) items[i]->BoundRect(boxes[i].minX, boxes[i].minY, boxes[i].maxX, boxes[i].maxY);
  }
  // The circle must beat the extreme box sides of all other entities; keep the two most extreme
  // values of each side so that "all others" is answered without a second loop.
  const double inf = std::numeric_limits<double>::infinity();
  struct Two {
    double best, second;
    size_t at;
  };
  Two loX{inf, inf, SIZE_MAX}, loY{inf, inf, SIZE_MAX};
  Two hiX{-inf, -inf, SIZE_MAX}, hiY{-inf, -inf, SIZE_MAX};
  auto low = [](Two& t, double v, size_t i) {
    if (v < t.best) {
      t.second = t.best;
      t.best = v;
      t.at = i;
    } else if (v < t.second) {
      t.second = v;
    }
  };
  auto high = [](Two& t, double v, size_t i) {
    if (v > t.best) {
      t.second = t.best;
      t.best = v;
      t.at = i;
    } else if (v > t.second) {
      t.second = v;
    }
  };
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    low(loX, boxes[i].minX, i);
    low(loY, boxes[i].minY, i);
    high(hiX, boxes[i].maxX, i);
    high(hiY, boxes[i].maxY, i);
  }
  auto others = [](const Two& t, size_t i) { return t.at == i ? t.second : t.best; };
  size_t outer = SIZE_MAX;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i] || !items[i]->IsCircle()) continue;
    const Box& c = boxes[i];
    if (c.minX < others(loX, i) && c.minY < others(loY, i) && c.maxX > others(hiX, i) &&
        c.maxY > others(hiY, i)) {
      outer = i;
      break;
    }
  }
  if (outer == SIZE_MAX) return;
  std::swap(items[0], items[outer]);
  items[0]->LoopNumber = 0;
  items[0]->IsCrcleOutline = true;
  int loop = 1;
  for (size_t i = 1; i < items.size(); ++i) {
    if (items[i] && items[i]->IsCircle()) items[i]->LoopNumber = loop++;
  }
}

double ProfileTolerance(const EntityArray& items) {
  struct End {
    double x, y;
    size_t owner;
  };
  std::vector<End> ends;
  ends.reserve(items.size() * 2);
  double shortest = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const clsEntity* e = items[i].get();
    if (!e || !(e->IsLine() || e->IsArc())) continue;
    const double len = e->DistBetweenEnds();
    if (len > 0 && (shortest == 0 || len < shortest)) shortest = len;
    // An end that is no finite point is at no positive finite distance from another one.
    for (const auto& [x, y] : {std::pair{e->Xs, e->Ys}, std::pair{e->Xe, e->Ye}})
      if (std::isfinite(x) && std::isfinite(y)) ends.push_back({x, y, i});
  }

  // Ends that coincide are at distance 0, which does not count: each place where ends lie is
  // looked at once, however many ends it holds (a file may repeat one segment thousands of
  // times). Two places count unless all their ends are the two ends of one entity.
  std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.owner < b.owner;
  });
  struct Place {
    double x, y;
    size_t owner;     // the entity of its first end
    bool manyOwners;  // ends of more than one entity
  };
  std::vector<Place> places;
  for (const End& e : ends) {
    if (!places.empty() && places.back().x == e.x && places.back().y == e.y) {
      places.back().manyOwners = places.back().manyOwners || places.back().owner != e.owner;
      continue;
    }
    places.push_back({e.x, e.y, e.owner, false});
  }

  // Smallest positive distance between two places: a sweep over the places in X order that only
  // looks at the places within the best distance found so far.
  double gap = std::numeric_limits<double>::infinity();
  std::set<std::pair<double, size_t>> active;  // (y, index into places)
  size_t left = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    const Place& p = places[i];
    // A margin keeps pairs whose computed distance equals the window width up to rounding.
    const double window = gap * (1 + 1e-12);
    while (left < i && p.x - places[left].x > window) {
      active.erase({places[left].y, left});
      ++left;
    }
    for (auto it = active.lower_bound({p.y - window, 0});
         it != active.end() && it->first <= p.y + window; ++it) {
      const Place& q = places[it->second];
      if (!p.manyOwners && !q.manyOwners && q.owner == p.owner) continue;
      const double d = Distance(q.x, q.y, p.x, p.y);
      if (d > 0 && d < gap) gap = d;
    }
    active.insert({p.y, i});
  }
  if (!std::isfinite(gap)) gap = 0;

  double tolerance;
  if (gap == 0 || gap >= shortest) {
    tolerance = 0.99 * shortest;
  } else if (gap <= 0.6) {
    tolerance = 0.99 * (gap + shortest) / 2;
  } else {
    tolerance = 0.99 * gap;
  }
  return Round(tolerance, 8);
}

bool PointsCoincide(double x1, double y1, double x2, double y2, double tolerance) {
  return Round(Distance(x1, y1, x2, y2), 5) <= Round(tolerance, 5);
}

namespace {

// ProfilesContinuous; `outline` for a board outline, whose loops must each enclose something.
bool ChainLoops(EntityArray& items, double startX, double& tolerance, bool outline) {
  SetStopProcess(false);
  try {
    const double tol = tolerance == -1 ? 0 : ProfileTolerance(items);
    tolerance = tol;

    if (!ValidationWalkPasses(items, tol)) return ChainingFailed();

    // The outer circle of a round board stays in front; inner circles go behind the loops.
    const bool outerCircle =
        !items.empty() && items[0] && items[0]->IsCrcleOutline && items[0]->IsCircle();
    EntityArray work;
    EntityArray circles;
    work.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const EntityPtr& e = items[i];
      if (!e) continue;  // empty places carry nothing to chain
      if (e->IsCircle() && !(i == 0 && outerCircle)) {
        circles.push_back(e);
      } else {
        work.push_back(e);
      }
    }
    const size_t total = work.size();  // the result holds them all when the chaining succeeds

    EntityArray result;
    result.reserve(total);
    std::vector<char> taken(total, 0);
    size_t firstLeft = 0;  // first working position not taken yet
    int loop = 0;
    size_t loopStart = 0;

    auto take = [&](size_t position) {
      taken[position] = 1;
      while (firstLeft < total && taken[firstLeft]) ++firstLeft;
    };

    if (outerCircle) {
      work[0]->LoopNumber = 0;
      result.push_back(work[0]);
      take(0);
      loop = 1;
      loopStart = 1;
    } else {
      size_t first = total;
      for (size_t i = 0; i < total; ++i) {
        if (work[i]->Xs == startX || work[i]->Xe == startX) {
          first = i;
          break;
        }
      }
      if (first == total) {
        throw std::runtime_error(
            QString::fromUtf8("нет элемента контура с концом на X = %1").arg(startX).toStdString());
      }
      clsEntity& e = *work[first];
      e.LoopNumber = 0;
      double minX, minY, maxX, maxY;
      e.BoundRect(minX, minY, maxX, maxY);
      // The loop begins running down from the upper end of its leftmost entity.
      if (minY >= e.Ys) SwapEnds(e);
      result.push_back(work[first]);
      take(first);
    }

    EndPointIndex index(tol);
    for (size_t i = 0; i < total; ++i) {
      if (taken[i]) continue;
      index.Add(static_cast<int>(i), work[i]->Xs, work[i]->Ys);
      index.Add(static_cast<int>(i), work[i]->Xe, work[i]->Ye);
    }
    index.Build();
    auto leave = [&](size_t position) {
      index.Remove(static_cast<int>(position));
      take(position);
    };

    if (!(outerCircle && total == 1)) {
      do {
        if (loopStart > 0) {
          if (firstLeft >= total) return ChainingFailed();
          const size_t position = firstLeft;
          work[position]->LoopNumber = loop;
          result.push_back(work[position]);
          leave(position);
        }
        for (size_t k = loopStart;; ++k) {
          if (k >= result.size()) return ChainingFailed();
          clsEntity& ek = *result[k];
          // A loop closes as soon as its last element ends on its start, before anything is
          // looked for there: an entity that also ends there (a twin of the first line, or a
          // line of another loop through the same point) is not taken into a loop that is
          // already closed. A doubled line is then left over and the chaining fails with its
          // message, which names doubled lines.
          const clsEntity& head = *result[loopStart];
          if (PointsCoincide(ek.Xe, ek.Ye, head.Xs, head.Ys, tol)) {
            ek.Xe = head.Xs;
            ek.Ye = head.Ys;
            loopStart = result.size();
            break;
          }
          // The first entity in array order with an end on the end of element k; its start is
          // tried before its end.
          const int found = index.FirstCoinciding(ek.Xe, ek.Ye);
          const size_t match = found < 0 ? total : static_cast<size_t>(found);
          const bool byStart =
              found >= 0 && PointsCoincide(work[match]->Xs, work[match]->Ys, ek.Xe, ek.Ye, tol);
          if (match < total) {
            clsEntity& next = *work[match];
            leave(match);
            // An entity met by its end is turned round (an arc keeps centre, radius, angles and
            // middle point). Either way its start is set onto the end of element k, so that a
            // bridged gap does not stay open in the chained outline.
            if (!byStart) SwapEnds(next);
            next.Xs = ek.Xe;
            next.Ys = ek.Ye;
            next.LoopNumber = loop;
            result.push_back(work[match]);
          }
        }
        ++loop;
      } while (result.size() < total);
    }

    // A side drawn two or three times, or a stray track drawn twice, chains into a loop of two
    // lines one on the other, which bounds nothing: taken for the outline (as the first loop, on
    // the leftmost side) it made the board a cut-out of itself. Such lines are the extra lines the
    // failure message names. A pour's contour of that shape grows nothing and stops no load.
    if (outline && AnyLoopLiesOnItself(result, tol)) return ChainingFailed();
    for (const EntityPtr& c : circles) c->LoopNumber = loop++;
    result.insert(result.end(), circles.begin(), circles.end());
    items = std::move(result);
    return true;
  } catch (const std::exception& error) {
    ReportError(QStringLiteral("ProfilesContinuous"), error);
    return ChainingFailed();
  }
}

}  // namespace

bool ProfilesContinuous(EntityArray& items, double startX, double /*startY*/, double& tolerance) {
  return ChainLoops(items, startX, tolerance, true);
}

void NormalizePolygonContours(PolygonArray& polygons) {
  for (const PolygonPtr& polygon : polygons) {
    if (!polygon) continue;
    EntityArray contour = polygon->PolyLAC();
    if (IsEmptyEntityArray(contour)) continue;  // nothing to chain
    double minX, minY, maxX, maxY, lowX, lowY;
    ProfileExtremity(contour, minX, minY, maxX, maxY, lowX, lowY);
    double tolerance = 0;
    ChainLoops(contour, lowX, tolerance, false);
    polygon->SetPolyLAC(contour);
  }
}
