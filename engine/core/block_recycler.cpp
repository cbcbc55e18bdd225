#include "engine/core/block_recycler.h"

#include <array>
#include <new>

namespace zk {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB are recycled

struct FreeBlock {
  FreeBlock* next;
};

// Per thread, so worlds on different threads never share a list; a block freed on another thread simply
// joins that thread's list. The lists go back to the heap when their thread ends; blocks freed after that
// (by objects torn down later at exit) go straight to the heap.
thread_local std::array<FreeBlock*, kClasses> freeLists{};
thread_local bool listsDrained = false;

struct ListDrainer {
  ~ListDrainer() {
    for (FreeBlock*& head : freeLists)
      while (FreeBlock* b = head) {
        head = b->next;
        ::operator delete(b);
      }
    listsDrained = true;
  }
};
thread_local ListDrainer drainer;

std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* recycledAlloc(std::size_t size) {
  std::size_t c = sizeClass(size);
  if (c >= kClasses) return ::operator new(size);
  (void)&drainer;  // a thread that recycles must drain its lists when it ends
  if (FreeBlock* b = freeLists[c]) {
    freeLists[c] = b->next;
    return b;
  }
  return ::operator new(c* kGranule);
}

void recycledFree(void* p, std::size_t size) noexcept {
  if (!p) return;
  std::size_t c = sizeClass(size);
  if (c >= kClasses || listsDrained) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = freeLists[c];
  freeLists[c] = b;
}

}  // namespace zk
