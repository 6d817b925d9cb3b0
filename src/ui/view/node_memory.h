#pragma once
// Memory for the element tree's nodes. A fill makes a quarter of a million nodes of one size in
// one go and the next fill throws them all away; each page of memory touched anew costs a fault
// of its own, about as much as the work done on the node that lands on it. The nodes are laid
// one after another in blocks of 2 MiB, each of which the system may back with one large page
// (one fault in place of 512); a block is given back when its last node goes.
//
// One size only, handed out on the thread that owns the tree (the nodes are widget items). A
// node's place is not reused before every node of its block is gone and the block given back: a
// tree is made and thrown away whole, and the few nodes removed alone cost no more than they
// took.

#include <cstddef>
#include <utility>
#include <vector>

class NodeMemory {
 public:
  // The size of every piece it hands out, a multiple of the alignment of a pointer.
  explicit NodeMemory(size_t pieceSize);
  ~NodeMemory();
  NodeMemory(const NodeMemory&) = delete;
  NodeMemory& operator=(const NodeMemory&) = delete;

  void* Allocate();
  // A piece Allocate handed out.
  void Release(void* piece) noexcept;
  // Whether the memory is a piece of one of its blocks.
  bool Owns(const void* memory) const;

  // Blocks held now (tests).
  size_t Blocks() const { return blocks_.size(); }

  static constexpr size_t kBlockSize = size_t{2} << 20;

 private:
  struct Block;
  static Block* NewBlock();
  static void FreeBlock(Block* block) noexcept;

  size_t pieceSize_;
  Block* current_ = nullptr;    // the block pieces are cut from
  size_t next_ = 0;             // where in it the next piece starts
  std::vector<Block*> blocks_;  // by address
};

// An array's memory of zero bytes straight from the system, for the tree's large tables made anew
// with every fill: no pass writes the zeros, and the system may back it with large pages as
// NodeMemory's blocks. Empty when made with no bytes.
class ZeroedPages {
 public:
  ZeroedPages() = default;
  explicit ZeroedPages(size_t bytes);
  ~ZeroedPages();
  ZeroedPages(ZeroedPages&& o) noexcept
      : data_(std::exchange(o.data_, nullptr)), bytes_(std::exchange(o.bytes_, 0)) {}
  ZeroedPages& operator=(ZeroedPages&& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(bytes_, o.bytes_);
    return *this;
  }
  ZeroedPages(const ZeroedPages&) = delete;
  ZeroedPages& operator=(const ZeroedPages&) = delete;

  void* data() const { return data_; }
  size_t bytes() const { return bytes_; }

 private:
  void* data_ = nullptr;
  size_t bytes_ = 0;
};
