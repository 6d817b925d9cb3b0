#pragma once
// Memory for many records made at once (the placed outlines of a whole board, the element tree's
// nodes), taken from the system in one piece. Where the system offers large pages for such a
// piece it is asked for them: a large board's records fill tens of megabytes, and taking them a
// small page at a time, each page's first touch a fault of its own, was about half of a load's
// processor time. Pages are still taken only when first touched, so what is not used costs
// nothing.

#include <cstddef>

// Where every large block starts: on a boundary of this many bytes (a large page of the processors
// this runs on), so that a piece of a block finds its block by rounding its address down.
inline constexpr std::size_t kLargeBlockAlignment = std::size_t{2} << 20;

// `bytes` of memory set to zero, starting on a kLargeBlockAlignment boundary, or nullptr when the
// system has none to give.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block from AllocateLargeBlock with the size it was asked with.
void FreeLargeBlock(void* block, std::size_t bytes);

// Gives the system back the free memory the program's ordinary heap holds in whole pages (the
// text of a file read and let go), where the system allows it: records made in large blocks do
// not take it up again, and kept, it would count against the program as if it were in use.
void ReturnFreeHeapMemory();
