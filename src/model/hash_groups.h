#pragma once
// Elements with equal keys found in passes that read and write memory in order. The caller writes
// each element's key hash in element order; the elements are then laid out bucket by bucket (a
// counting sort on the hash's top bits: stable, so a bucket holds its elements in ascending
// order), and each bucket, a few hundred elements, is searched with a small table of its own
// that stays in the first-level cache. One table over all the elements would be read at random
// and outgrow the caches on a large board, so that a board twice as large cost more than twice
// as much; here the cost per element is the same at every size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class HashGroups {
 public:
  // The hash of an element without a key (a key hashed to it is given as KeyHash turns it).
  static constexpr uint64_t kNoKey = 0;
  static uint64_t KeyHash(uint64_t hash) { return hash == kNoKey ? 1 : hash; }

  // Room for the hashes of n elements, all to be written by the caller before ForEachKeyed.
  uint64_t* Start(std::size_t n) {
    if (hashes_.size() < n) hashes_.resize(n);
    count_ = n;
    return hashes_.data();
  }
  // The hashes as written.
  const uint64_t* Hashes() const { return hashes_.data(); }

  // Calls visit(element, holder) for every element with a key, those of one key in ascending
  // order (groups of different keys in no order the caller may rely on). holder is the element
  // that holds the key so far, or -1 for the key's first element: visit writes the element that
  // holds it from then on. sameKey(a, b) says whether two elements of equal hashes have one key.
  template <class SameKey, class Visit>
  void ForEachKeyed(SameKey sameKey, Visit visit) {
    LayOutByBucket();
    const std::size_t buckets = bucketStarts_.size() - 1;
    for (std::size_t b = 0; b < buckets; ++b) {
      const Entry* begin = entries_.data() + bucketStarts_[b];
      const Entry* end = entries_.data() + bucketStarts_[b + 1];
      if (begin == end) continue;
      const std::size_t mask = ClearSlots(static_cast<std::size_t>(end - begin));
      for (const Entry* e = begin; e != end; ++e) {
        for (std::size_t i = e->hash & mask;; i = (i + 1) & mask) {
          Slot& s = slots_[i];
          if (s.holder < 0) {
            s.hash = e->hash;
            visit(e->element, s.holder);
            break;
          }
          if (s.hash == e->hash && sameKey(s.holder, e->element)) {
            visit(e->element, s.holder);
            break;
          }
        }
      }
    }
  }

 private:
  // A bucket's elements at most on average: its table (twice as many slots of 16 bytes) then
  // takes 8 KiB or less.
  static constexpr std::size_t kBucketSize = 256;

  struct Entry {
    uint64_t hash;
    int element;
  };
  struct Slot {
    uint64_t hash;
    int holder;
  };

  // The keyed elements into entries_, bucket by bucket, each bucket in element order.
  void LayOutByBucket() {
    int bits = 0;
    while (bits < 32 && (count_ >> bits) > kBucketSize) ++bits;
    const int shift = 64 - bits;
    const auto bucketOf = [&](uint64_t h) {
      return bits == 0 ? std::size_t{0} : static_cast<std::size_t>(h >> shift);
    };
    bucketStarts_.assign((std::size_t{1} << bits) + 1, 0);
    for (std::size_t i = 0; i < count_; ++i)
      if (hashes_[i] != kNoKey) ++bucketStarts_[bucketOf(hashes_[i]) + 1];
    for (std::size_t b = 1; b < bucketStarts_.size(); ++b) bucketStarts_[b] += bucketStarts_[b - 1];
    if (entries_.size() < bucketStarts_.back()) entries_.resize(bucketStarts_.back());
    fill_.assign(bucketStarts_.begin(), bucketStarts_.end() - 1);
    for (std::size_t i = 0; i < count_; ++i) {
      const uint64_t h = hashes_[i];
      if (h != kNoKey) entries_[fill_[bucketOf(h)]++] = Entry{h, static_cast<int>(i)};
    }
  }

  // An empty table for a bucket of n elements (at most half full); returns its mask.
  std::size_t ClearSlots(std::size_t n) {
    std::size_t size = 16;
    while (size < 2 * n) size <<= 1;
    if (slots_.size() < size) slots_.resize(size);
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(size), Slot{0, -1});
    return size - 1;
  }

  std::vector<uint64_t> hashes_;  // by element
  std::size_t count_ = 0;
  std::vector<std::size_t> bucketStarts_, fill_;
  std::vector<Entry> entries_;  // by bucket
  std::vector<Slot> slots_;     // one bucket's table
};
