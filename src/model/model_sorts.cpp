#include "model/model_sorts.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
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
  if (AllAlike(keys, less)) {
    // Every comparison is false (all the conductors of a layer share the empty designator): the
    // exchanges the scheme makes then depend on the positions alone, so they are made on plain
    // positions and the records moved once.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    HoareQuickSort(
        lo, hi, [](qsizetype) { return 0; }, [](int, int) { return false; },
        [&](qsizetype i, qsizetype j) { std::swap(order[i - lo], order[j - lo]); });
    std::vector<std::shared_ptr<Record>> moved(order.size());
    for (size_t k = 0; k < order.size(); ++k) moved[k] = std::move(arr[lo + order[k]]);
    std::move(moved.begin(), moved.end(), arr.begin() + lo);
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

bool OrdinalLess(const QString& a, const QString& b) { return a < b; }

bool RefDesLess(const RefDesSortParts& a, const RefDesSortParts& b) {
  return RefDesSortParts::Compare(a, b) < 0;
}

}  // namespace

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
  // A layer holds a few hundred nets over hundreds of thousands of conductors: each net is given
  // its place among the nets once, and the sort compares places. Places compare as their names
  // do, equal names alike, so every exchange is the one comparing the names would make.
  QHash<QString, int> place;
  for (int k = lo; k <= hi; ++k)
    if (arr[k]) place.insert(arr[k]->NetName(), 0);
  QStringList names = place.keys();
  std::sort(names.begin(), names.end(), OrdinalLess);
  for (int n = 0; n < names.size(); ++n) place[names[n]] = n;
  SortRecords(
      "QuickSortEntitiesByNetName", arr, lo, hi,
      [&](const clsEntity& e) { return place.value(e.NetName()); }, std::less<int>());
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
  SortRecords(
      "QuickSortEntitiesByRefDes", arr, lo, hi,
      [](const clsEntity& e) { return RefDesSortParts::Of(e.RefDes); }, RefDesLess);
}

void QuickSortRefDesStrings(QStringList& arr, int lo, int hi) {
  SortStrings<RefDesSortParts>("QuickSortRefDesStrings", arr, lo, hi, RefDesSortParts::Of,
                               RefDesLess);
}

void QuickSortStrings(QStringList& arr, int lo, int hi) {
  SortStrings<QString>(
      "QuickSortStrings", arr, lo, hi, [](const QString& s) { return s; }, OrdinalLess);
}

void QuickSortComponentsByRefDes(ComponentArray& arr, int lo, int hi) {
  SortRecords(
      "QuickSortComponentsByRefDes", arr, lo, hi,
      [](const clsComponentPCB& c) { return RefDesSortParts::Of(c.RefDes); }, RefDesLess);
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
  QuickSortComponentsByX(arr, lo, hi);
  if (hi < 0 || lo >= hi) return;
  // Runs start at lo, so that nothing before the range is touched.
  auto sameX = [&](int a, int b) { return arr[a] && arr[b] && arr[a]->Xc == arr[b]->Xc; };
  int s = lo;
  for (int n = lo + 1; n <= hi; ++n) {
    if (sameX(n - 1, n)) continue;
    QuickSortComponentsByYDescending(arr, s, n - 1);
    s = n;
  }
  QuickSortComponentsByYDescending(arr, s, hi);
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
  SortRecords(
      "QuickSortPadsByPin", arr, lo, hi,
      [](const clsComponentPCB& c) { return oFunc().StringForNumericSort(c.PinNumber); },
      OrdinalLess);
}
