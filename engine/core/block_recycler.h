#pragma once
// Recycled small blocks for objects made and dropped while a game runs (routine frames, tween cores): a
// block freed goes to a per-size free list and the next object of that size takes it, so once a game has
// warmed up these never reach the heap. Blocks over the largest size go straight to the heap.
#include <cstddef>

namespace zk {

void* recycledAlloc(std::size_t size);
// size: the size given to recycledAlloc.
void recycledFree(void* p, std::size_t size) noexcept;

// Give a class these operators (through inheritance) and its objects, derived ones included, use the
// recycled blocks. The class must have a virtual destructor if objects are deleted through a base.
struct RecycledBlocks {
  static void* operator new(std::size_t size) { return recycledAlloc(size); }
  static void operator delete(void* p, std::size_t size) noexcept { recycledFree(p, size); }
};

}  // namespace zk
