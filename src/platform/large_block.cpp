#include "platform/large_block.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__linux__)

namespace {

// The large page of the processors this runs on (x86-64, and ARM with small pages of 4 KiB).
constexpr std::size_t kLargePage = kLargeBlockAlignment;

std::size_t SmallPage() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  // Room to start on a large-page boundary; what lies before it and after the block goes back at
  // once, so that no large page reaches beyond the block (a last part smaller than a large page
  // keeps small pages, and nothing is resident that the block does not use).
  const std::size_t mapped = bytes + kLargePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::size_t head = aligned - start;
  const std::size_t page = SmallPage();
  const std::uintptr_t end = (aligned + bytes + page - 1) & ~(page - 1);
  if (head > 0) munmap(p, head);
  if (start + mapped > end) munmap(reinterpret_cast<void*>(end), start + mapped - end);
  // Advice only: without large pages the block works with small ones.
  madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  if (!block) return;
  const std::size_t page = SmallPage();
  munmap(block, (bytes + page - 1) & ~(page - 1));
}

#if defined(__GLIBC__)
void ReturnFreeHeapMemory() { malloc_trim(0); }
#else
void ReturnFreeHeapMemory() {}
#endif

#else

void ReturnFreeHeapMemory() {}

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* block = ::operator new (bytes, std::align_val_t{kLargeBlockAlignment}, std::nothrow);
  if (block) std::memset(block, 0, bytes);
  return block;
}

void FreeLargeBlock(void* block, std::size_t /*bytes*/) {
  ::operator delete (block, std::align_val_t{kLargeBlockAlignment});
}

#endif
