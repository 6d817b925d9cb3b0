#pragma once
// Memory for the element tree's nodes. A fill makes a quarter of a million nodes of one size in
// one go and the next fill throws them all away; each page of memory touched anew costs a fault
// of its own, about as much as the work done on the node that lands on it. The nodes are laid
// one after another in blocks of 2 MiB, each of which the system may back with one large page
// (one fault in place of 512); a block is given back when its last node goes.
//
// One size only, handed out on the thread that owns the tree (the nodes are widget items). A
// node's place is not reused before every node of its block is gone: a tree is made and thrown
// away whole, and the few nodes removed alone cost no more than they took.

#include <cstddef>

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

  // Blocks held now (tests).
  size_t Blocks() const { return blocks_; }

  static constexpr size_t kBlockSize = size_t{2} << 20;

 private:
  struct Block;
  static Block* NewBlock();
  static void FreeBlock(Block* block) noexcept;

  size_t pieceSize_;
  Block* current_ = nullptr;  // the block pieces are cut from
  size_t next_ = 0;           // where in it the next piece starts
  size_t blocks_ = 0;
};
