#pragma once
// An array of component records each of which may be kept as the text it was read from until it
// is first asked for: the library records of an IDF load. A library of a hundred thousand
// records of which the placements take a few would otherwise hold a record of about a kilobyte
// with the entities of its outlines for each, forty times the file; kept as text, a record costs
// about its lines.
//
// A record made from its text is the very record the reader first made from it, identifiers
// included: it is made again with the object counter at the value it had then, and the counter
// is left as it was. Once made, it is kept, so that it is one object however often it is asked
// for and a change made to it stays.

#include <QString>
#include <cstddef>
#include <iterator>
#include <vector>

#include "model/component_pcb.h"

class DeferredComponents {
 public:
  // Makes the record of a text; the object counter gives its identifiers.
  using Maker = ComponentPtr (*)(const QString& text);

  std::size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  void clear() { slots_.clear(); }
  // Grows or cuts to n records; new ones are empty places.
  void resize(std::size_t n) { slots_.resize(n); }
  // A record made already.
  void push_back(ComponentPtr record);
  // A record that `make` makes from `text` when it is first asked for; `firstId` is the object
  // counter's value when it was first made from the text.
  void push_back(QString text, int firstId, Maker make);

  // The record at i, made now when it is not yet.
  const ComponentPtr& operator[](std::size_t i) const;
  // The text of the record at i while it is not made; empty once it is, or when it came made.
  const QString& Text(std::size_t i) const { return slots_[i].text; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ComponentPtr;
    using difference_type = std::ptrdiff_t;
    using pointer = const ComponentPtr*;
    using reference = const ComponentPtr&;
    const_iterator(const DeferredComponents* records, std::size_t i) : records_(records), i_(i) {}
    reference operator*() const { return (*records_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const DeferredComponents* records_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, slots_.size()}; }

 private:
  struct Slot {
    ComponentPtr made;
    QString text;
    Maker make = nullptr;
    int firstId = 0;
  };
  // Made on first use, as the const reader asks.
  mutable std::vector<Slot> slots_;
};
