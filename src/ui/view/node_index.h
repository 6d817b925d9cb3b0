#pragma once
// The element tree's one key-to-node index. A board's tree holds a quarter of a million nodes,
// and every recount and every highlighted redraw looks up the node of each model object by its
// key. The index is one array (open addressing) of places, each the node's address with a part
// of its key's hash above it, so a look-up reads one place and compares texts only on an equal
// part. A model object's key shares its text with its node's key, so a second array finds a node
// by the address of its key's text first, no text read at all.
//
// A place is eight bytes: the index is made anew with every fill of the tree, and each page of
// memory touched anew costs about as much as the work done on it.

#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/view/node_memory.h"

template <typename NodeT>  // NodeT has the member `QString key`
class NodeIndex {
 public:
  // With bare addresses the places keep no part of the hash (as they do by themselves once an
  // address has no room above it) and every probe compares keys.
  explicit NodeIndex(bool bareAddresses = false) : wide_(bareAddresses) {}

  static size_t Hash(const QString& key) {
    // qHash mixed once more: the places are taken from the low bits, the part kept in a place
    // from the high ones.
    const size_t h = qHash(key, 0);
    return (h ^ (h >> 29)) * 0x9E3779B97F4A7C15ULL;
  }

  NodeT* Find(const QString& key) const {
    if (!byText_.empty() && !key.isEmpty()) {
      const uintptr_t text = reinterpret_cast<uintptr_t>(key.constData());
      const size_t h = TextHash(text);
      for (size_t p = (h >> 16) & mask_;; p = (p + 1) & mask_) {
        const Place place = byText_[p];
        if (place == kFree) break;
        if (place != kRemoved && SamePart(place, h)) {
          NodeT* node = NodeOf(place);
          if (node->key.constData() == key.constData() && node->key.size() == key.size())
            return node;
        }
      }
    }
    return Find(key, Hash(key));
  }
  NodeT* Find(const QString& key, size_t hash) const {
    if (places_.empty()) return nullptr;
    for (size_t p = hash & mask_;; p = (p + 1) & mask_) {
      const Place place = places_[p];
      if (place == kFree) return nullptr;
      if (place != kRemoved && SamePart(place, hash)) {
        NodeT* node = NodeOf(place);
        if (SameKey(node->key, key)) return node;
      }
    }
  }

  // Adds the node under its key's hash; the key must not be there yet (Find first).
  void Insert(NodeT* node, size_t hash) {
    if (!wide_ && (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node)) >> kAddressBits) != 0)
      Grow(size_ + 1, true);  // an address with no room above it: bare addresses from now on
    if ((std::max(used_, textUsed_) + 1) * 2 > places_.size()) Grow(size_ + 1, wide_);
    Put(node, hash);
  }

  // Adds the node make() returns under the key's hash unless a node of that key is there: one
  // walk of the places both looks and finds the place. Returns the node added; none when the key
  // is taken or make() made none.
  template <typename Make>
  NodeT* AddUnlessTaken(const QString& key, size_t hash, Make&& make) {
    if (places_.empty() || (std::max(used_, textUsed_) + 1) * 2 > places_.size())
      Grow(size_ + 1, wide_);
    size_t p = hash & mask_;
    size_t spot = places_.size();  // the first removed place passed, where the node goes
    for (;; p = (p + 1) & mask_) {
      const Place place = places_[p];
      if (place == kFree) break;
      if (place == kRemoved) {
        if (spot == places_.size()) spot = p;
      } else if (SamePart(place, hash) && SameKey(NodeOf(place)->key, key)) {
        return nullptr;
      }
    }
    NodeT* node = make();
    if (!node) return nullptr;
    if (!wide_ && (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node)) >> kAddressBits) != 0) {
      Insert(node, hash);
      return node;
    }
    PutAt(spot != places_.size() ? spot : p, node, hash);
    return node;
  }

  // Takes the node out when it is the one indexed under its key.
  void Remove(const NodeT* node) {
    if (places_.empty()) return;
    const size_t hash = Hash(node->key);
    for (size_t p = hash & mask_;; p = (p + 1) & mask_) {
      Place& place = places_[p];
      if (place == kFree) return;
      if (place != kRemoved && NodeOf(place) == node) {
        place = kRemoved;
        --size_;
        break;
      }
    }
    const size_t h = TextHash(reinterpret_cast<uintptr_t>(node->key.constData()));
    for (size_t t = (h >> 16) & mask_;; t = (t + 1) & mask_) {
      Place& place = byText_[t];
      if (place == kFree) return;
      if (place != kRemoved && NodeOf(place) == node) {
        place = kRemoved;
        return;
      }
    }
  }

  void Clear() {
    if (used_ == 0 && textUsed_ == 0) return;
    places_.Zero();
    byText_.Zero();
    used_ = textUsed_ = size_ = 0;
  }

  // Room for n keys without growing.
  void Reserve(size_t n) {
    if (n * 2 > places_.size()) Grow(n, wide_);
  }

  size_t size() const { return size_; }

 private:
  // The node's address, with the hash's high bits above it unless wide_.
  using Place = uint64_t;
  static constexpr Place kFree = 0;
  static constexpr Place kRemoved = 1;  // free again, but the probe goes on; no node lies there
  // Addresses of user memory take 48 bits on 64-bit systems, 32 on 32-bit ones; the part of the
  // hash kept is its top bits.
  static constexpr int kAddressBits = sizeof(void*) >= 8 ? 48 : 32;
  static constexpr Place kAddressMask = (Place{1} << kAddressBits) - 1;
  static constexpr int kPartShift = static_cast<int>(sizeof(size_t) * 8) - (64 - kAddressBits);
  static Place Part(size_t hash) { return static_cast<Place>(hash >> kPartShift); }

  // The place of a text's address is taken from the middle bits of this, its part from the top.
  static size_t TextHash(uintptr_t text) {
    return static_cast<size_t>((static_cast<uint64_t>(text) >> 4) * 0x9E3779B97F4A7C15ULL);
  }

  Place Packed(const NodeT* node, size_t hash) const {
    const Place address = reinterpret_cast<uintptr_t>(node);
    return wide_ ? address : Part(hash) << kAddressBits | address;
  }
  NodeT* NodeOf(Place place) const {
    return reinterpret_cast<NodeT*>(static_cast<uintptr_t>(wide_ ? place : place & kAddressMask));
  }
  bool SamePart(Place place, size_t hash) const {
    return wide_ || place >> kAddressBits == Part(hash);
  }

  static bool SameKey(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
  }

  void Put(NodeT* node, size_t hash) {
    size_t p = hash & mask_;
    while (places_[p] != kFree && places_[p] != kRemoved) p = (p + 1) & mask_;
    PutAt(p, node, hash);
  }
  void PutAt(size_t p, NodeT* node, size_t hash) {
    if (places_[p] == kFree) ++used_;
    places_[p] = Packed(node, hash);
    ++size_;
    // The same node by the address of its key's text (a key's text never moves while the node
    // holds it).
    const size_t h = TextHash(reinterpret_cast<uintptr_t>(node->key.constData()));
    size_t t = (h >> 16) & mask_;
    while (byText_[t] != kFree && byText_[t] != kRemoved) t = (t + 1) & mask_;
    if (byText_[t] == kFree) ++textUsed_;
    byText_[t] = Packed(node, h);
  }

  // Room for n keys, the places made anew as wide says.
  void Grow(size_t n, bool wide) {
    size_t capacity = 64;
    while (capacity < n * 2 + 2) capacity *= 2;
    if (capacity < places_.size()) capacity = places_.size();
    std::vector<NodeT*> nodes;
    nodes.reserve(size_);
    for (const Place place : places_)
      if (place != kFree && place != kRemoved) nodes.push_back(NodeOf(place));
    wide_ = wide;
    places_ = Places(capacity);
    byText_ = Places(capacity);
    mask_ = capacity - 1;
    used_ = textUsed_ = size_ = 0;
    for (NodeT* node : nodes) Put(node, Hash(node->key));
  }

  // A table of places, all free as made. Made anew with every fill of a tree: its zeros come
  // from the system as they are first read, not written by a pass of their own.
  class Places {
   public:
    Places() = default;
    explicit Places(size_t n) : pages_(n * sizeof(Place)), n_(n) {}
    Places(Places&& o) noexcept : pages_(std::move(o.pages_)), n_(std::exchange(o.n_, 0)) {}
    Places& operator=(Places&& o) noexcept {
      std::swap(pages_, o.pages_);
      std::swap(n_, o.n_);
      return *this;
    }
    Place& operator[](size_t i) { return begin()[i]; }
    const Place& operator[](size_t i) const { return begin()[i]; }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    Place* begin() const { return static_cast<Place*>(pages_.data()); }
    Place* end() const { return begin() + n_; }
    void Zero() { std::fill(begin(), end(), kFree); }

   private:
    ZeroedPages pages_;
    size_t n_ = 0;
  };

  Places places_;
  Places byText_;  // as places_, by the address of the key's text
  size_t mask_ = 0;
  size_t used_ = 0;      // places taken, removed ones included
  size_t textUsed_ = 0;  // the same in byText_
  size_t size_ = 0;
  bool wide_ = false;  // the places hold bare addresses
};
