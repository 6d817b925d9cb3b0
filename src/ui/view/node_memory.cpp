#include "ui/view/node_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
#if defined(__linux__)
  // Twice the size mapped, then cut to a block that starts on a 2 MiB boundary: a large page
  // backs only an aligned block, and a piece finds its block by rounding its address down.
  const size_t span = 2 * kBlockSize;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kBlockSize - 1) & ~(uintptr_t{kBlockSize} - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (const uintptr_t end = start + span; end > aligned + kBlockSize)
    munmap(reinterpret_cast<void*>(aligned + kBlockSize), end - aligned - kBlockSize);
#if defined(MADV_HUGEPAGE)
  // Only a hint: where the system has no large page free, the block is made of small ones.
  madvise(reinterpret_cast<void*>(aligned), kBlockSize, MADV_HUGEPAGE);
#endif
  return new (reinterpret_cast<void*>(aligned)) Block;
#else
  return new (::operator new (kBlockSize, std::align_val_t{kBlockSize})) Block;
#endif
}

void NodeMemory::FreeBlock(Block* block) noexcept {
#if defined(__linux__)
  munmap(block, kBlockSize);
#else
  ::operator delete (block, std::align_val_t{kBlockSize});
#endif
}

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
#if defined(__linux__)
  // Small tables come from the heap as any other; a large one is mapped anew, its pages zero
  // until written.
  if (bytes >= NodeMemory::kBlockSize) {
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    madvise(mapped, bytes, MADV_HUGEPAGE);
#endif
    data_ = mapped;
    bytes_ = bytes;
    return;
  }
#endif
  data_ = ::operator new(bytes);
  std::memset(data_, 0, bytes);
  bytes_ = bytes;
}

ZeroedPages::~ZeroedPages() {
  if (!data_) return;
#if defined(__linux__)
  if (bytes_ >= NodeMemory::kBlockSize) {
    munmap(data_, bytes_);
    return;
  }
#endif
  ::operator delete(data_);
}
