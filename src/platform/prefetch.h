#pragma once
// A hint to the processor that the memory at p will be read soon, for loops over records that lie
// about in memory (the final checks, the tree fill, the board drawing): asked for a few records
// ahead, it is there by the record's turn. Where the compiler has no such hint it does nothing.

[[gnu::always_inline]] inline void Prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}
