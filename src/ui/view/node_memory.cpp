#include "ui/view/node_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/large_block.h"

// The block's head, at its start: how many of its pieces are still in use.
struct NodeMemory::Block {
  size_t live = 0;
};

namespace {

// Where the first piece starts: the head on a cache line of its own.
constexpr size_t kHeadRoom = 64;
static_assert(sizeof(size_t) <= kHeadRoom);

}  // namespace

NodeMemory::NodeMemory(size_t pieceSize)
    : pieceSize_((pieceSize + alignof(void*) - 1) / alignof(void*) * alignof(void*)) {}

NodeMemory::~NodeMemory() {
  // Pieces still in use keep their blocks; an empty block being cut from goes.
  if (current_ && current_->live == 0) FreeBlock(current_);
}

NodeMemory::Block* NodeMemory::NewBlock() {
  // A large block starts on a 2 MiB boundary, which a large page needs and by which a piece finds
  // its block.
  static_assert(kBlockSize == kLargeBlockAlignment);
  void* block = AllocateLargeBlock(kBlockSize);
  if (!block) throw std::bad_alloc();
  return new (block) Block;
}

void NodeMemory::FreeBlock(Block* block) noexcept { FreeLargeBlock(block, kBlockSize); }

void* NodeMemory::Allocate() {
  if (!current_ || next_ + pieceSize_ > kBlockSize) {
    Block* block = NewBlock();
    blocks_.insert(std::upper_bound(blocks_.begin(), blocks_.end(), block), block);
    // The block left behind goes when its last piece does; an empty one goes now.
    if (current_ && current_->live == 0) {
      blocks_.erase(std::lower_bound(blocks_.begin(), blocks_.end(), current_));
      FreeBlock(current_);
    }
    current_ = block;
    next_ = kHeadRoom;
  }
  void* piece = reinterpret_cast<char*>(current_) + next_;
  next_ += pieceSize_;
  ++current_->live;
  return piece;
}

void NodeMemory::Release(void* piece) noexcept {
  if (!piece) return;
  auto* block =
      reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(piece) & ~(uintptr_t{kBlockSize} - 1));
  // The block being cut from stays, and is cut on from where it was, not from its start again:
  // a tree made again right after the last one went gets none of its nodes' addresses, so a
  // reference kept to a node gone is not taken for the new node of its key.
  if (--block->live != 0 || block == current_) return;
  blocks_.erase(std::lower_bound(blocks_.begin(), blocks_.end(), block));
  FreeBlock(block);
}

bool NodeMemory::Owns(const void* memory) const {
  auto* block =
      reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(memory) & ~(uintptr_t{kBlockSize} - 1));
  return std::binary_search(blocks_.begin(), blocks_.end(), block);
}

ZeroedPages::ZeroedPages(size_t bytes) {
  if (bytes == 0) return;
  // Small tables come from the heap as any other; a large one is mapped anew, its pages zero
  // until written.
  if (bytes >= NodeMemory::kBlockSize) {
    data_ = AllocateLargeBlock(bytes);
    if (!data_) throw std::bad_alloc();
  } else {
    data_ = ::operator new(bytes);
    std::memset(data_, 0, bytes);
  }
  bytes_ = bytes;
}

ZeroedPages::~ZeroedPages() {
  if (!data_) return;
  if (bytes_ >= NodeMemory::kBlockSize)
    FreeLargeBlock(data_, bytes_);
  else
    ::operator delete(data_);
}
