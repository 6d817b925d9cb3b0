#include "model/entity_block.h"

#include <new>

#include "platform/large_block.h"

struct EntityBlock::Storage {
  clsEntity* entities = nullptr;
  std::size_t capacity = 0;
  std::size_t made = 0;

  explicit Storage(std::size_t n)
      : entities(static_cast<clsEntity*>(AllocateLargeBlock(n * sizeof(clsEntity)))),
        capacity(entities ? n : 0) {}
  ~Storage() {
    for (std::size_t i = made; i > 0; --i) entities[i - 1].~clsEntity();
    FreeLargeBlock(entities, capacity * sizeof(clsEntity));
  }
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
};

EntityBlock::EntityBlock(std::size_t capacity)
    : storage_(capacity > 0 ? std::make_shared<Storage>(capacity) : nullptr) {}

EntityPtr EntityBlock::Make() {
  if (!storage_ || storage_->made == storage_->capacity) return nullptr;
  clsEntity* e = new (storage_->entities + storage_->made) clsEntity();
  ++storage_->made;
  return EntityPtr(storage_, e);
}

std::size_t EntityBlock::Left() const { return storage_ ? storage_->capacity - storage_->made : 0; }
