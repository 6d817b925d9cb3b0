// The element tree's node memory: pieces in use never share a byte, whatever order they are
// given back in, and the blocks go back to the system when their pieces do, so a tree filled and
// thrown away again and again holds no more than one tree's worth.

#include "ui/view/node_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A piece as the tree's nodes use it: written whole, read back later.
constexpr size_t kPiece = 168;
// Enough pieces to fill a little more than three blocks.
constexpr size_t kPieces = 3 * NodeMemory::kBlockSize / kPiece + 100;

void Stamp(void* piece, size_t n) { std::memset(piece, static_cast<int>(n % 251), kPiece); }

bool Intact(const void* piece, size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(piece);
  return std::all_of(bytes, bytes + kPiece,
                     [n](unsigned char b) { return b == static_cast<unsigned char>(n % 251); });
}

TEST(NodeMemoryTest, PiecesInUseKeepTheirBytesWhileOthersComeAndGo) {
  NodeMemory memory(kPiece);
  std::vector<void*> pieces(kPieces);
  for (size_t i = 0; i < kPieces; ++i) {
    pieces[i] = memory.Allocate();
    ASSERT_EQ(reinterpret_cast<uintptr_t>(pieces[i]) % alignof(void*), 0u);
    ASSERT_TRUE(memory.Owns(pieces[i]));
    Stamp(pieces[i], i);
  }
  // Every third piece goes, then as many new ones come.
  std::vector<void*> fresh;
  for (size_t i = 0; i < kPieces; i += 3) {
    memory.Release(pieces[i]);
    pieces[i] = nullptr;
  }
  for (size_t i = 0; i < kPieces / 3; ++i) {
    fresh.push_back(memory.Allocate());
    Stamp(fresh.back(), kPieces + i);
  }
  for (size_t i = 0; i < kPieces; ++i) {
    if (pieces[i]) {
      ASSERT_TRUE(Intact(pieces[i], i)) << "piece " << i;
    }
  }
  for (size_t i = 0; i < fresh.size(); ++i)
    ASSERT_TRUE(Intact(fresh[i], kPieces + i)) << "new piece " << i;
  // Memory of the heap is not its own: the tree's nodes made apart go back to the heap.
  const auto apart = std::make_unique<char[]>(kPiece);
  EXPECT_FALSE(memory.Owns(apart.get()));
  EXPECT_FALSE(memory.Owns(&memory));
  for (void* p : pieces) memory.Release(p);
  for (void* p : fresh) memory.Release(p);
}

TEST(NodeMemoryTest, BlocksGoBackWithTheirLastPieceAcrossManyFills) {
  // The orders a tree's nodes are deleted in: as made, backwards, and the newest first then the
  // rest (a group removed alone before the tree is cleared).
  enum class Order { AsMade, Backwards, NewestFirst };
  for (const Order order : {Order::AsMade, Order::Backwards, Order::NewestFirst}) {
    NodeMemory memory(kPiece);
    for (int fill = 0; fill < 5; ++fill) {
      std::vector<void*> pieces(kPieces);
      for (void*& p : pieces) p = memory.Allocate();
      EXPECT_GE(memory.Blocks(), 4u);
      if (order == Order::Backwards) std::reverse(pieces.begin(), pieces.end());
      if (order == Order::NewestFirst)
        std::rotate(pieces.begin(), pieces.end() - 1000, pieces.end());
      for (void* p : pieces) memory.Release(p);
      // The block pieces were cut from last stays for the next fill, empty.
      EXPECT_LE(memory.Blocks(), 1u) << "order " << static_cast<int>(order) << ", fill " << fill;
    }
  }
}

}  // namespace
