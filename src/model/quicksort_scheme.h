#pragma once
// The one quicksort scheme behind every in-place sort of the model: Hoare partition around the
// key of the middle element, where the middle of lo..hi is (lo + hi) / 2 rounded half to even.
// Elements equal to the pivot stop both scans and are exchanged, so equal keys end up in the
// order this scheme gives them (not stable, but always the same for the same input); callers rely
// on that order, so every sort goes through here rather than through std::sort.
//
// Sorted, reversed and all-equal input split in the middle, so those cost n log n. The smaller
// part recurses and the larger one loops, which keeps the stack within log2(n) frames; this does
// not change the result because the two parts are disjoint. A range whose partitions stay
// lopsided far beyond what any ordinary input gives (an input built against the middle pivot)
// is finished by a heap sort instead, so no input costs more than n log n.

#include <QtGlobal>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace quicksort_scheme {

// (lo + hi) / 2 with halves to the even neighbour: 0 and 3 give 2, 0 and 5 give 2, 2 and 5 give 4.
inline qsizetype Middle(qsizetype lo, qsizetype hi) {
  const qsizetype sum = lo + hi;
  qsizetype m = sum / 2;
  if (sum % 2 != 0 && m % 2 != 0) ++m;
  return m;
}

template <class KeyAt, class Less, class Swap>
void HeapSort(qsizetype lo, qsizetype hi, KeyAt& keyAt, Less& less, Swap& swap) {
  const qsizetype n = hi - lo + 1;
  auto siftDown = [&](qsizetype root, qsizetype end) {
    for (;;) {
      qsizetype child = 2 * root + 1;
      if (child >= end) return;
      if (child + 1 < end && less(keyAt(lo + child), keyAt(lo + child + 1))) ++child;
      if (!less(keyAt(lo + root), keyAt(lo + child))) return;
      swap(lo + root, lo + child);
      root = child;
    }
  };
  for (qsizetype start = n / 2 - 1; start >= 0; --start) siftDown(start, n);
  for (qsizetype end = n - 1; end > 0; --end) {
    swap(lo, lo + end);
    siftDown(0, end);
  }
}

template <class KeyAt, class Less, class Swap>
void Partitioned(qsizetype lo, qsizetype hi, KeyAt& keyAt, Less& less, Swap& swap, int budget) {
  while (lo < hi) {
    if (budget-- <= 0) {
      HeapSort(lo, hi, keyAt, less, swap);
      return;
    }
    // The pivot key is read once; its element may move during the partition.
    const auto pivot = keyAt(Middle(lo, hi));
    qsizetype i = lo;
    qsizetype j = hi;
    while (i <= j) {
      while (i < hi && less(keyAt(i), pivot)) ++i;
      while (j > lo && less(pivot, keyAt(j))) --j;
      if (j < i) break;
      swap(i, j);
      ++i;
      --j;
    }
    if (j - lo < hi - i) {
      Partitioned(lo, j, keyAt, less, swap, budget);
      lo = i;
    } else {
      Partitioned(i, hi, keyAt, less, swap, budget);
      hi = j;
    }
  }
}

// Partition levels allowed on one path before the heap sort takes over: four times the depth of
// a balanced split plus a margin; random input stays well below three times.
inline int DepthBudget(qsizetype count) {
  const auto n = static_cast<std::uint64_t>(count < 1 ? 1 : count);
  return 4 * std::bit_width(n) + 16;
}

}  // namespace quicksort_scheme

// Sorts positions lo..hi (inclusive) into ascending order of less over the keys.
//   keyAt(i)    the key of the element at position i (read afresh; the pivot key is kept),
//   less(a, b)  true when key a comes before key b; for a descending order pass "greater",
//   swap(i, j)  exchanges the elements at positions i and j (i may equal j).
// Nothing happens when lo is not below hi.
template <class KeyAt, class Less, class Swap>
void HoareQuickSort(qsizetype lo, qsizetype hi, KeyAt keyAt, Less less, Swap swap) {
  if (lo >= hi) return;
  quicksort_scheme::Partitioned(lo, hi, keyAt, less, swap,
                                quicksort_scheme::DepthBudget(hi - lo + 1));
}

// The order the scheme gives positions lo..hi, worked out on their keys alone so that the
// elements can be moved once afterwards: keys[k] is the key of the element at lo + k, and on
// return keys are in order and order[k] is the offset (from lo) of the element that ends at lo + k.
// The exchanges depend on the positions as well as on the keys, so lo must be the real one.
template <class Key, class Less>
std::vector<int> HoareQuickSortOrder(qsizetype lo, qsizetype hi, std::vector<Key>& keys,
                                     Less less) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  HoareQuickSort(
      lo, hi, [&](qsizetype i) -> const Key& { return keys[size_t(i - lo)]; }, less,
      [&](qsizetype i, qsizetype j) {
        std::swap(keys[size_t(i - lo)], keys[size_t(j - lo)]);
        std::swap(order[size_t(i - lo)], order[size_t(j - lo)]);
      });
  return order;
}
