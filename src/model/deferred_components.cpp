#include "model/deferred_components.h"

#include <utility>

#include "model/entity.h"

void DeferredComponents::push_back(ComponentPtr record) {
  slots_.push_back(Slot{std::move(record), QString(), nullptr, 0});
}

void DeferredComponents::push_back(QString text, int firstId, Maker make) {
  slots_.push_back(Slot{nullptr, std::move(text), make, firstId});
}

const ComponentPtr& DeferredComponents::operator[](std::size_t i) const {
  Slot& slot = slots_[i];
  if (slot.made || !slot.make) return slot.made;
  // The counter goes back to where it stood when the record was first made, and on to where it
  // stands now whatever the making does.
  struct CounterKept {
    int now = ObjectIdCounterNow();
    ~CounterKept() { RewindObjectIDs(now); }
  } kept;
  RewindObjectIDs(slot.firstId);
  slot.made = slot.make(slot.text);
  slot.text = QString();
  slot.make = nullptr;
  return slot.made;
}
