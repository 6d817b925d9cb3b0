#pragma once
// The element tree's one key-to-node index. A board's tree holds a quarter of a million nodes,
// and every recount and every highlighted redraw looks up the node of each model object by its
// key. The index keeps each key's hash beside its node in one array (open addressing), so a
// look-up reads one place and compares texts only on an equal hash. A model object's key shares
// its text with its node's key, so a second table finds a node by the address of its key's text
// first: one place read, no text read at all.

#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

template <typename NodeT>  // NodeT has the member `QString key`
class NodeIndex {
 public:
  static size_t Hash(const QString& key) {
    // qHash mixed once more: the places are taken from the low bits.
    const size_t h = qHash(key, 0);
    return (h ^ (h >> 29)) * 0x9E3779B97F4A7C15ULL;
  }

  NodeT* Find(const QString& key) const {
    if (!byText_.empty() && !key.isEmpty()) {
      const uintptr_t text = reinterpret_cast<uintptr_t>(key.constData());
      for (size_t p = TextHash(text) & mask_;; p = (p + 1) & mask_) {
        const TextPlace& place = byText_[p];
        if (!place.node) break;
        if (place.text == text && place.size == key.size() && place.node != Removed())
          return place.node;
      }
    }
    return Find(key, Hash(key));
  }
  NodeT* Find(const QString& key, size_t hash) const {
    if (places_.empty()) return nullptr;
    for (size_t p = hash & mask_;; p = (p + 1) & mask_) {
      const Place& place = places_[p];
      if (!place.node) return nullptr;
      if (place.hash == hash && place.node != Removed() && SameKey(place.node->key, key))
        return place.node;
    }
  }

  // Adds the node under its key's hash; the key must not be there yet (Find first).
  void Insert(NodeT* node, size_t hash) {
    if ((std::max(used_, textUsed_) + 1) * 2 > places_.size()) Grow(size_ + 1);
    size_t p = hash & mask_;
    while (places_[p].node && places_[p].node != Removed()) p = (p + 1) & mask_;
    if (!places_[p].node) ++used_;
    places_[p] = Place{hash, node};
    ++size_;
    // The same node by the address of its key's text (a key's text never moves while the node
    // holds it).
    const uintptr_t text = reinterpret_cast<uintptr_t>(node->key.constData());
    size_t t = TextHash(text) & mask_;
    while (byText_[t].node && byText_[t].node != Removed()) t = (t + 1) & mask_;
    if (!byText_[t].node) ++textUsed_;
    byText_[t] = TextPlace{text, node->key.size(), node};
  }

  // Takes the node out when it is the one indexed under its key.
  void Remove(const NodeT* node) {
    if (places_.empty()) return;
    const size_t hash = Hash(node->key);
    for (size_t p = hash & mask_;; p = (p + 1) & mask_) {
      Place& place = places_[p];
      if (!place.node) return;
      if (place.node == node) {
        place.node = Removed();
        --size_;
        break;
      }
    }
    const uintptr_t text = reinterpret_cast<uintptr_t>(node->key.constData());
    for (size_t t = TextHash(text) & mask_;; t = (t + 1) & mask_) {
      TextPlace& place = byText_[t];
      if (!place.node) return;
      if (place.node == node) {
        place.node = Removed();
        return;
      }
    }
  }

  void Clear() {
    if (used_ == 0) return;
    std::fill(places_.begin(), places_.end(), Place{});
    std::fill(byText_.begin(), byText_.end(), TextPlace{});
    used_ = textUsed_ = size_ = 0;
  }

  // Room for n keys without growing.
  void Reserve(size_t n) {
    if (n * 2 > places_.size()) Grow(n);
  }

  size_t size() const { return size_; }

 private:
  struct Place {
    size_t hash = 0;
    NodeT* node = nullptr;  // none: free; Removed(): free again, but the probe goes on
  };

  struct TextPlace {
    uintptr_t text = 0;
    qsizetype size = 0;
    NodeT* node = nullptr;
  };

  static size_t TextHash(uintptr_t text) { return (text >> 4) * 0x9E3779B97F4A7C15ULL >> 16; }

  static NodeT* Removed() { return reinterpret_cast<NodeT*>(static_cast<uintptr_t>(1)); }

  static bool SameKey(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
  }

  void Grow(size_t n) {
    size_t capacity = 64;
    while (capacity < n * 2 + 2) capacity *= 2;
    if (capacity < places_.size()) capacity = places_.size();
    std::vector<Place> old;
    old.swap(places_);
    places_.assign(capacity, Place{});
    byText_.assign(capacity, TextPlace{});
    mask_ = capacity - 1;
    used_ = textUsed_ = size_ = 0;
    for (const Place& place : old)
      if (place.node && place.node != Removed()) Insert(place.node, place.hash);
  }

  std::vector<Place> places_;
  std::vector<TextPlace> byText_;  // as places_, by the address of the key's text
  size_t mask_ = 0;
  size_t used_ = 0;      // places taken, removed ones included
  size_t textUsed_ = 0;  // the same in byText_
  size_t size_ = 0;
};
