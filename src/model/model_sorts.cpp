#include "model/model_sorts.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>

#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/func.h"
#include "shell/refdes_compare.h"

namespace {

// The key of one element, worked out once before the sort and moved with its element; a null
// element has no key and sorts last.
template <class Key>
struct Slot {
  bool null = true;
  Key key{};
};

// Whether no key comes before another: all present and each alike to the first.
template <class Key, class Less>
bool AllAlike(const std::vector<Slot<Key>>& keys, Less& less) {
  if (keys.empty() || keys[0].null) return false;
  for (size_t k = 1; k < keys.size(); ++k)
    if (keys[k].null || less(keys[0].key, keys[k].key) || less(keys[k].key, keys[0].key))
      return false;
  return true;
}

// Sorts arr[lo..hi] whose keys, one per element from lo, are given; the keys move with their
// records, so that what a key carries besides the order stays at its record's place.
template <class Record, class Key, class Less>
void SortSlots(std::vector<std::shared_ptr<Record>>& arr, int lo, int hi,
               std::vector<Slot<Key>>& keys, Less less) {
  if (AllAlike(keys, less)) {
    // Every comparison is false (all the conductors of a layer share the empty designator): the
    // exchanges the scheme makes then depend on the positions alone, so they are made on plain
    // positions and the records and keys moved once.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    HoareQuickSort(
        lo, hi, [](qsizetype) { return 0; }, [](int, int) { return false; },
        [&](qsizetype i, qsizetype j) { std::swap(order[i - lo], order[j - lo]); });
    // Place k takes what stood at order[k]: each cycle of the permutation is followed in place,
    // so that no second array of the records and keys is made (a range of 200,000 pads).
    for (size_t start = 0; start < order.size(); ++start) {
      if (order[start] < 0 || size_t(order[start]) == start) continue;
      std::shared_ptr<Record> record = std::move(arr[lo + start]);
      Slot<Key> key = std::move(keys[start]);
      size_t k = start;
      for (;;) {
        const size_t from = size_t(order[k]);
        order[k] = -1;
        if (from == start) {
          arr[lo + k] = std::move(record);
          keys[k] = std::move(key);
          break;
        }
        arr[lo + k] = std::move(arr[lo + from]);
        keys[k] = std::move(keys[from]);
        k = from;
      }
    }
    return;
  }
  HoareQuickSort(
      lo, hi, [&](qsizetype i) -> const Slot<Key>& { return keys[i - lo]; },
      [&](const Slot<Key>& a, const Slot<Key>& b) {
        if (a.null) return false;
        if (b.null) return true;
        return less(a.key, b.key);
      },
      [&](qsizetype i, qsizetype j) {
        std::swap(arr[i], arr[j]);
        std::swap(keys[i - lo], keys[j - lo]);
      });
}

// Sorts arr[lo..hi] by keyOf(record) under less, keys cached per element. The scheme compares
// the same keys in the same order as reading them at every comparison would, so the result is
// the same; only the repeated work is saved.
template <class Record, class KeyOf, class Less>
void SortRecords(const char* procedure, std::vector<std::shared_ptr<Record>>& arr, int lo, int hi,
                 KeyOf keyOf, Less less) {
  if (lo >= hi) return;
  CheckSortRange(procedure, static_cast<qsizetype>(arr.size()), lo, hi);
  using Key = decltype(keyOf(*arr[lo]));
  std::vector<Slot<Key>> keys(static_cast<size_t>(hi - lo + 1));
  for (int k = lo; k <= hi; ++k)
    if (arr[k]) keys[k - lo] = {false, keyOf(*arr[k])};
  SortSlots(arr, lo, hi, keys, less);
}

// Sorts arr[lo..hi] by the designator refDesOf(record) in CompareRefDes order. The designators
// are compared once each to give them places, and the sort compares places: the same exchanges.
template <class Record, class RefDesOf>
void SortRecordsByRefDes(const char* procedure, std::vector<std::shared_ptr<Record>>& arr, int lo,
                         int hi, RefDesOf refDesOf) {
  if (lo >= hi) return;
  CheckSortRange(procedure, static_cast<qsizetype>(arr.size()), lo, hi);
  std::vector<QStringView> refDes;
  refDes.reserve(static_cast<size_t>(hi - lo + 1));
  for (int k = lo; k <= hi; ++k)
    if (arr[k]) refDes.push_back(refDesOf(*arr[k]));
  const std::vector<int> places = RefDesPlaces(refDes);
  const size_t count = static_cast<size_t>(hi - lo + 1);
  // Each record its own place and at most one empty place (which sorts after every record): one
  // order only, put straight.
  if (count - places.size() <= 1) {
    const std::vector<int> order = OrderOfDistinctPlaces(places);
    if (!order.empty()) {
      std::vector<std::shared_ptr<Record>> sorted(count);
      size_t next = 0;
      for (int k = lo; k <= hi; ++k)
        if (arr[k]) sorted[size_t(places[next++])] = std::move(arr[k]);
      std::move(sorted.begin(), sorted.end(), arr.begin() + lo);
      return;
    }
  }
  std::vector<Slot<int>> keys(count);
  size_t next = 0;
  for (int k = lo; k <= hi; ++k)
    if (arr[k]) keys[k - lo] = {false, places[next++]};
  SortSlots(arr, lo, hi, keys, std::less<int>());
}

bool OrdinalLess(const QString& a, const QString& b) { return a < b; }

// Each record's net as its place among the nets lo..hi, ordinal: a layer holds a few hundred nets
// over hundreds of thousands of conductors, so the nets are compared once and the sorts compare
// places. Places compare as their names do, equal names alike, so every exchange is the one
// comparing the names would make.
std::vector<Slot<int>> NetPlaces(const EntityArray& arr, int lo, int hi) {
  std::vector<Slot<int>> keys(static_cast<size_t>(hi - lo + 1));
  QHash<QString, int> index;
  std::vector<QString> names;
  for (int k = lo; k <= hi; ++k) {
    if (!arr[size_t(k)]) continue;
    const QString name = arr[size_t(k)]->NetName();
    auto it = index.constFind(name);
    if (it == index.constEnd()) {
      it = index.insert(name, static_cast<int>(names.size()));
      names.push_back(name);
    }
    keys[size_t(k - lo)] = {false, it.value()};
  }
  std::vector<int> byName(names.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](int a, int b) { return OrdinalLess(names[size_t(a)], names[size_t(b)]); });
  std::vector<int> place(names.size());
  for (size_t j = 0; j < byName.size(); ++j) place[size_t(byName[j])] = static_cast<int>(j);
  for (Slot<int>& key : keys)
    if (!key.null) key.key = place[size_t(key.key)];
  return keys;
}

template <class Key, class KeyOf, class Less>
void SortStrings(const char* procedure, QStringList& arr, int lo, int hi, KeyOf keyOf, Less less) {
  if (lo >= hi) return;
  CheckSortRange(procedure, arr.size(), lo, hi);
  std::vector<Key> keys;
  keys.reserve(static_cast<size_t>(hi - lo + 1));
  for (int k = lo; k <= hi; ++k) keys.push_back(keyOf(arr.at(k)));
  HoareQuickSort(
      lo, hi, [&](qsizetype i) -> const Key& { return keys[i - lo]; }, less,
      [&](qsizetype i, qsizetype j) {
        arr.swapItemsAt(i, j);
        std::swap(keys[i - lo], keys[j - lo]);
      });
}

// A designator's parts as numbers when they fit, so that comparing two is three comparisons of
// numbers: each digit string by its value, the capital letters (at most twelve) five bits each
// from the left, so that a shorter run that starts a longer one comes first, as in text order.
// A designator whose parts do not fit is compared through its views, taken apart again then (the
// views are not kept: a board's designators are tens of thousands, and memory touched is time).
struct PackedRefDes {
  std::uint64_t leading = 0;
  std::uint64_t letters = 0;
  std::uint64_t number = 0;
  std::uint32_t entry = 0;  // the designator's index in the list
  bool packed = false;

  static constexpr int kMaxLetters = 12;
  static constexpr int kMaxDigits = 19;  // 10^19 - 1 fits in 64 bits

  static bool Value(QStringView digits, std::uint64_t& value) {
    qsizetype from = 0;
    while (from < digits.size() && digits[from] == u'0') ++from;
    if (digits.size() - from > kMaxDigits) return false;
    value = 0;
    for (qsizetype i = from; i < digits.size(); ++i)
      value = value * 10 + (digits[i].unicode() - u'0');
    return true;
  }

  static PackedRefDes Of(QStringView refDes, std::size_t entry) {
    PackedRefDes p;
    p.entry = static_cast<std::uint32_t>(entry);
    const RefDesSortViews views = RefDesSortViews::Of(refDes);
    if (views.letters.size() > kMaxLetters) return p;
    if (!Value(views.leading, p.leading) || !Value(views.number, p.number)) return p;
    for (qsizetype i = 0; i < kMaxLetters; ++i) {
      const unsigned letter = i < views.letters.size() ? views.letters[i].unicode() - u'A' + 1 : 0;
      p.letters = p.letters << 5 | letter;
    }
    p.packed = true;
    return p;
  }

  static int Compare(const PackedRefDes& a, const PackedRefDes& b,
                     const std::vector<QStringView>& refDes) {
    if (!a.packed || !b.packed)
      return RefDesSortViews::Compare(RefDesSortViews::Of(refDes[a.entry]),
                                      RefDesSortViews::Of(refDes[b.entry]));
    if (a.leading != b.leading) return a.leading < b.leading ? -1 : 1;
    if (a.letters != b.letters) return a.letters < b.letters ? -1 : 1;
    if (a.number != b.number) return a.number < b.number ? -1 : 1;
    return 0;
  }
};

}  // namespace

std::vector<int> RefDesPlaces(const std::vector<QStringView>& refDes) {
  // Boards list their designators mostly in order, a pin or a hole of one owner after another:
  // each run of one text is taken apart once, the ascending stretches of those are merged (one
  // pass for a list already in order, a few for a few stretches), and equal neighbours in the
  // merged order share a place.
  std::vector<int> entryOf(refDes.size());
  std::vector<PackedRefDes> parts;
  parts.reserve(refDes.size());
  for (size_t k = 0; k < refDes.size(); ++k) {
    if (k == 0 || refDes[k] != refDes[k - 1]) parts.push_back(PackedRefDes::Of(refDes[k], k));
    entryOf[k] = static_cast<int>(parts.size()) - 1;
  }
  const auto less = [&](int a, int b) {
    return PackedRefDes::Compare(parts[size_t(a)], parts[size_t(b)], refDes) < 0;
  };
  std::vector<int> order(parts.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<size_t> stretches{0};  // where each ascending stretch of order begins
  for (size_t e = 1; e < parts.size(); ++e)
    if (less(int(e), int(e - 1))) stretches.push_back(e);
  std::vector<int> merged(order.size());
  while (stretches.size() > 1) {
    std::vector<size_t> next;
    for (size_t r = 0; r < stretches.size(); r += 2) {
      const size_t from = stretches[r];
      const size_t middle = r + 1 < stretches.size() ? stretches[r + 1] : order.size();
      const size_t to = r + 2 < stretches.size() ? stretches[r + 2] : order.size();
      std::merge(order.begin() + from, order.begin() + middle, order.begin() + middle,
                 order.begin() + to, merged.begin() + from, less);
      next.push_back(from);
    }
    order.swap(merged);
    stretches.swap(next);
  }
  std::vector<int> place(parts.size());
  for (size_t j = 1; j < order.size(); ++j)
    place[size_t(order[j])] = place[size_t(order[j - 1])] + (less(order[j - 1], order[j]) ? 1 : 0);
  for (int& e : entryOf) e = place[size_t(e)];
  return entryOf;
}

std::vector<int> OrderOfDistinctPlaces(const std::vector<int>& places) {
  std::vector<int> order(places.size(), -1);
  for (size_t k = 0; k < places.size(); ++k) {
    const int p = places[k];
    if (p < 0 || size_t(p) >= places.size() || order[size_t(p)] >= 0) return {};
    order[size_t(p)] = static_cast<int>(k);
  }
  return order;
}

std::vector<int> QuickSortOrderOfPlaces(int lo, int hi, std::vector<int>& places) {
  std::vector<int> order = OrderOfDistinctPlaces(places);
  if (order.empty()) order = HoareQuickSortOrder(lo, hi, places, std::less<int>());
  return order;
}

void CheckSortRange(const char* procedure, qsizetype size, qsizetype lo, qsizetype hi) {
  if (lo < 0 || hi >= size) {
    throw std::out_of_range(std::string(procedure) + ": диапазон " + std::to_string(lo) + ".." +
                            std::to_string(hi) + " вне массива из " + std::to_string(size) +
                            " элементов");
  }
}

void QuickSortEntitiesByNetName(EntityArray& arr, int lo, int hi) {
  if (lo >= hi) return;
  CheckSortRange("QuickSortEntitiesByNetName", static_cast<qsizetype>(arr.size()), lo, hi);
  std::vector<Slot<int>> keys = NetPlaces(arr, lo, hi);
  SortSlots(arr, lo, hi, keys, std::less<int>());
}

namespace {

// Puts arr[order[k]] at k for every k, following each cycle of the order once; the order is
// used up (each place visited is marked as in place).
template <class T>
void MoveIntoOrder(std::vector<T>& arr, std::vector<int>& order) {
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start] == int(start)) continue;
    T held = std::move(arr[start]);
    size_t k = start;
    while (size_t(order[k]) != start) {
      const size_t from = size_t(order[k]);
      arr[k] = std::move(arr[from]);
      order[k] = int(k);
      k = from;
    }
    arr[k] = std::move(held);
    order[k] = int(k);
  }
}

}  // namespace

void SortEntitiesByNetAndLength(EntityArray& arr) {
  if (arr.size() < 2) return;
  const int ub = static_cast<int>(arr.size()) - 1;
  // Each record is read once, in the order it lies in memory, for its net and its length; the
  // records are moved once into net order, in place (the step runs on a board's whole
  // conductors at the end of a load, where its memory peaks), and the runs then sorted by the
  // lengths read. Read after the move, each length would be a wait for memory: the records of
  // one net lie all over the board's.
  // An empty place takes a place after every net's, as it sorts after every record.
  constexpr int kNoNet = std::numeric_limits<int>::max();
  std::vector<int> nets;
  nets.reserve(arr.size());
  for (const Slot<int>& net : NetPlaces(arr, 0, ub)) nets.push_back(net.null ? kNoNet : net.key);
  std::vector<double> lengthsRead(arr.size());
  for (size_t k = 0; k < arr.size(); ++k)
    if (arr[k]) lengthsRead[k] = arr[k]->LenghtDbl();
  std::vector<int> order = HoareQuickSortOrder(0, ub, nets, std::less<int>());
  std::vector<double> lengths(arr.size());
  for (size_t k = 0; k < order.size(); ++k) lengths[k] = lengthsRead[size_t(order[k])];
  MoveIntoOrder(arr, order);
  if (IsEmptyEntityArray(arr)) return;
  auto sameNet = [&](int a, int b) {
    return nets[size_t(a)] != kNoNet && nets[size_t(a)] == nets[size_t(b)];
  };
  std::vector<Slot<double>> run;
  int s = 0;
  for (int n = 1; n <= ub + 1; ++n) {
    if (n <= ub && sameNet(s, n)) continue;
    if ((n - 1) - s > 2) {
      run.clear();
      for (int k = s; k < n; ++k) run.push_back({false, lengths[size_t(k)]});
      SortSlots(arr, s, n - 1, run, [](double a, double b) { return a < b; });
    }
    s = n;
  }
}

void QuickSortEntitiesByLength(EntityArray& arr, int lo, int hi) {
  SortRecords(
      "QuickSortEntitiesByLength", arr, lo, hi, [](const clsEntity& e) { return e.LenghtDbl(); },
      [](double a, double b) { return a < b; });
}

void QuickSortEntitiesByNaturalKey(EntityArray& arr, int lo, int hi) {
  NumericKeyErrorScope scope;
  SortRecords(
      "QuickSortEntitiesByNaturalKey", arr, lo, hi,
      [](const clsEntity& e) { return oFunc().StringForNumericSort(e.Text); }, OrdinalLess);
}

void QuickSortEntitiesByRefDes(EntityArray& arr, int lo, int hi) {
  SortRecordsByRefDes("QuickSortEntitiesByRefDes", arr, lo, hi,
                      [](const clsEntity& e) { return QStringView(e.RefDes); });
}

void QuickSortRefDesStrings(QStringList& arr, int lo, int hi) {
  if (lo >= hi) return;
  CheckSortRange("QuickSortRefDesStrings", arr.size(), lo, hi);
  std::vector<QStringView> refDes;
  refDes.reserve(static_cast<size_t>(hi - lo + 1));
  for (int k = lo; k <= hi; ++k) refDes.push_back(arr.at(k));
  std::vector<int> places = RefDesPlaces(refDes);
  const std::vector<int> order = QuickSortOrderOfPlaces(lo, hi, places);
  QStringList sorted;
  sorted.reserve(static_cast<qsizetype>(order.size()));
  for (int k : order) sorted.append(arr.at(lo + k));
  for (int k = 0; k < static_cast<int>(order.size()); ++k) arr[lo + k] = std::move(sorted[k]);
}

void QuickSortStrings(QStringList& arr, int lo, int hi) {
  SortStrings<QString>(
      "QuickSortStrings", arr, lo, hi, [](const QString& s) { return s; }, OrdinalLess);
}

void QuickSortComponentsByRefDes(ComponentArray& arr, int lo, int hi) {
  SortRecordsByRefDes("QuickSortComponentsByRefDes", arr, lo, hi,
                      [](const clsComponentPCB& c) { return QStringView(c.RefDes); });
}

void QuickSortComponentsByX(ComponentArray& arr, int lo, int hi) {
  SortRecords(
      "QuickSortComponentsByX", arr, lo, hi, [](const clsComponentPCB& c) { return c.Xc; },
      [](double a, double b) { return a < b; });
}

void QuickSortComponentsByYDescending(ComponentArray& arr, int lo, int hi) {
  SortRecords(
      "QuickSortComponentsByYDescending", arr, lo, hi,
      [](const clsComponentPCB& c) { return c.Yc; }, [](double a, double b) { return a > b; });
}

void SortEntitiesByNet(EntityArray& arr) {
  if (IsEmptyEntityArray(arr)) return;
  const int ub = static_cast<int>(arr.size()) - 1;
  // Runs of one net; a null element belongs to no run. The sorts within runs leave every
  // element in its run, so the nets are read once.
  std::vector<QString> nets(arr.size());
  for (size_t k = 0; k < arr.size(); ++k)
    if (arr[k]) nets[k] = arr[k]->NetName();
  auto sameNet = [&](int a, int b) { return arr[a] && arr[b] && nets[a] == nets[b]; };
  int s = 0;
  for (int n = 1; n <= ub + 1; ++n) {
    if (n <= ub && sameNet(s, n)) continue;
    if ((n - 1) - s > 2) QuickSortEntitiesByLength(arr, s, n - 1);
    s = n;
  }
}

void SortComponentsByPosition(ComponentArray& arr, int lo, int hi) {
  if (lo >= hi) return;
  CheckSortRange("QuickSortComponentsByX", static_cast<qsizetype>(arr.size()), lo, hi);
  // Both coordinates are read once, in the order the pads lie in memory, and move with their
  // pads: read after the sort by X, each Y would be a wait for memory. The sorts make the
  // exchanges of a sort by X followed by one by Y within each run of one X.
  struct Point {
    double x, y;
  };
  std::vector<Slot<Point>> points(static_cast<size_t>(hi - lo + 1));
  for (int k = lo; k <= hi; ++k)
    if (const clsComponentPCB* c = arr[size_t(k)].get())
      points[size_t(k - lo)] = {false, {c->Xc, c->Yc}};
  SortSlots(arr, lo, hi, points, [](const Point& a, const Point& b) { return a.x < b.x; });
  // Runs start at lo, so that nothing before the range is touched.
  auto sameX = [&](int a, int b) {
    const Slot<Point>& pa = points[size_t(a - lo)];
    const Slot<Point>& pb = points[size_t(b - lo)];
    return !pa.null && !pb.null && pa.key.x == pb.key.x;
  };
  std::vector<Slot<double>> run;
  auto sortRun = [&](int from, int to) {
    if (from >= to) return;
    run.clear();
    for (int k = from; k <= to; ++k) run.push_back({false, points[size_t(k - lo)].key.y});
    SortSlots(arr, from, to, run, [](double a, double b) { return a > b; });
  };
  int s = lo;
  for (int n = lo + 1; n <= hi; ++n) {
    if (sameX(n - 1, n)) continue;
    sortRun(s, n - 1);
    s = n;
  }
  sortRun(s, hi);
}

void SortPadsByPin(ComponentArray& arr) {
  if (arr.size() < 2) return;
  const int ub = static_cast<int>(arr.size()) - 1;
  NumericKeyErrorScope scope;
  auto sameRefDes = [&](int a, int b) {
    return arr[a] && arr[b] && arr[a]->RefDes == arr[b]->RefDes;
  };
  int s = 0;
  for (int n = 1; n <= ub + 1; ++n) {
    if (n <= ub && sameRefDes(s, n)) continue;
    QuickSortPadsByPin(arr, s, n - 1);
    s = n;
  }
}

void QuickSortPadsByPin(ComponentArray& arr, int lo, int hi) {
  NumericKeyErrorScope scope;
  if (lo >= hi) return;
  CheckSortRange("QuickSortPadsByPin", static_cast<qsizetype>(arr.size()), lo, hi);
  // The pins' natural keys (16 characters and more each) one after another in one text, each
  // pad's key its part of it: a part of 200,000 pads held them as as many texts of their own,
  // a block of memory each. The parts compare as the texts did, so the order is the same.
  struct Part {
    std::int32_t start = 0, size = 0;
  };
  const size_t count = static_cast<size_t>(hi - lo + 1);
  const clsFunc& f = oFunc();
  // A pad whose pin is named as the one before it shares that pad's key: the free pads of a
  // board, all with the empty pin and designator, are one run of as many keys.
  auto newPin = [&arr, lo](size_t k, const QString* last) {
    const ComponentPtr& pad = arr[lo + k];
    return pad && (!last || pad->PinNumber != *last);
  };
  size_t distinct = 0;
  const QString* last = nullptr;
  for (size_t k = 0; k < count; ++k)
    if (newPin(k, last)) {
      ++distinct;
      last = &arr[lo + k]->PinNumber;
    }
  QString text;
  text.reserve(static_cast<qsizetype>(distinct) * 16);
  std::vector<Slot<Part>> keys(count);
  const QString* lastPin = nullptr;
  Part lastPart;
  for (size_t k = 0; k < count; ++k) {
    const ComponentPtr& pad = arr[lo + k];
    if (!pad) continue;
    if (newPin(k, lastPin)) {
      const qsizetype start = text.size();
      text += f.StringForNumericSort(pad->PinNumber);
      lastPart = {static_cast<std::int32_t>(start), static_cast<std::int32_t>(text.size() - start)};
      lastPin = &pad->PinNumber;
    }
    keys[k] = {false, lastPart};
  }
  const QChar* at = text.constData();
  SortSlots(arr, lo, hi, keys, [at](const Part& a, const Part& b) {
    return QStringView(at + a.start, a.size) < QStringView(at + b.start, b.size);
  });
}
