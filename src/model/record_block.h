#pragma once
// Records made one after another in one block of memory that they share: the components and the
// placed outlines of a whole board, made by the thousand at a load. Each is an ordinary shared
// record (taking its identifier when it is made, as `std::make_shared` would make it then); the
// block goes back to the system when the last of its records and the block object are gone. A
// large board's records then cost neither an allocation each nor a small page of memory at a
// time (see platform/large_block.h).

#include <cstddef>
#include <memory>
#include <new>

#include "platform/large_block.h"

template <class T>
class RecordBlock {
 public:
  // Room for `capacity` records; none is made yet.
  explicit RecordBlock(std::size_t capacity)
      : storage_(capacity > 0 ? std::make_shared<Storage>(capacity) : nullptr) {}
  // The next record, made now; nullptr when the block is full (or the system gave no memory).
  std::shared_ptr<T> Make() {
    if (!storage_ || storage_->made == storage_->capacity) return nullptr;
    T* record = new (storage_->records + storage_->made) T();
    ++storage_->made;
    return std::shared_ptr<T>(storage_, record);
  }
  std::size_t Left() const { return storage_ ? storage_->capacity - storage_->made : 0; }

 private:
  struct Storage {
    T* records = nullptr;
    std::size_t capacity = 0;
    std::size_t made = 0;

    // The block is exactly the records' size. Rounded up to a whole large page it would save the
    // faults of its last part in small pages (a few milliseconds), but that whole page is then
    // resident, up to 2 MiB a block: a large Altium board's blocks held 8 MB more at their
    // peak for it.
    explicit Storage(std::size_t n)
        : records(static_cast<T*>(AllocateLargeBlock(n * sizeof(T)))), capacity(records ? n : 0) {}
    ~Storage() {
      for (std::size_t i = made; i > 0; --i) records[i - 1].~T();
      FreeLargeBlock(records, capacity * sizeof(T));
    }
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
  };
  std::shared_ptr<Storage> storage_;
};

// A record made in the block while it has room, else on its own (as when no block is given).
template <class T>
std::shared_ptr<T> MakeRecord(RecordBlock<T>* block) {
  if (block)
    if (std::shared_ptr<T> made = block->Make()) return made;
  return std::make_shared<T>();
}
