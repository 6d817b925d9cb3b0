#pragma once
// Entities made one after another in one block of memory that they share: the placed outlines
// of a whole board, made by the thousand at a load. Each is an ordinary entity (shared, taking
// its identifier when it is made, as `new clsEntity` would); the block goes back to the system
// when the last of them and the block object are gone. A large board's placed outlines then cost
// neither an allocation each nor a small page at a time (see platform/large_block.h).

#include <cstddef>
#include <memory>

#include "model/entity.h"

class EntityBlock {
 public:
  // Room for `capacity` entities; none is made yet.
  explicit EntityBlock(std::size_t capacity);
  // The next entity, made now; nullptr when the block is full (or the system gave no memory).
  EntityPtr Make();
  std::size_t Left() const;

 private:
  struct Storage;
  std::shared_ptr<Storage> storage_;
};
