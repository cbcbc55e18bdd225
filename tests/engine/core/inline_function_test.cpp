#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/block_recycler.h"
#include "engine/core/inline_function.h"

namespace zk {
namespace {

// Counts live copies of a captured value, so a leak or a double destruction shows in the count.
struct Tracked {
  static inline int live = 0;
  Tracked() { live++; }
  Tracked(const Tracked&) { live++; }
  Tracked(Tracked&&) noexcept { live++; }
  ~Tracked() { live--; }
};

template <size_t Padding>
void expectCallsMovesAndFreesOnce() {
  Tracked::live = 0;
  {
    std::array<char, Padding> pad{};
    pad[0] = 7;
    Tracked t;
    InlineFunction<int(int), 48> f = [t, pad](int x) { return x + pad[0]; };
    EXPECT_EQ(f(1), 8);
    InlineFunction<int(int), 48> g = std::move(f);
    EXPECT_FALSE(f);
    EXPECT_EQ(g(2), 9);
    f = std::move(g);
    EXPECT_EQ(f(3), 10);
    f = nullptr;
    EXPECT_FALSE(f);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(InlineFunction, CallsMovesAndFreesItsCallableOnceInlineOrOnTheHeap) {
  expectCallsMovesAndFreesOnce<8>();    // fits the inline storage
  expectCallsMovesAndFreesOnce<200>();  // too big: held on the heap
}

TEST(InlineFunction, AnEmptyStdFunctionOrNullPointerStaysEmpty) {
  std::function<void()> none;
  void (*nothing)() = nullptr;
  EXPECT_FALSE(InlineFunction<void()>(none));
  EXPECT_FALSE(InlineFunction<void()>(nothing));
  EXPECT_TRUE(InlineFunction<void()>(std::function<void()>([] {})));
}

TEST(InlineFunction, MoveOnlyCapturesAreKept) {
  auto owned = std::make_unique<int>(5);
  InlineFunction<int()> f = [p = std::move(owned)] { return *p; };
  EXPECT_EQ(f(), 5);
}

TEST(BlockRecycler, AFreedBlockServesTheNextRequestOfItsSizeOnly) {
  void* a = recycledAlloc(40);
  recycledFree(a, 40);
  void* other = recycledAlloc(100);  // another size takes another block
  EXPECT_NE(other, a);
  void* b = recycledAlloc(33);  // rounds to the same size as 40
  EXPECT_EQ(b, a);
  recycledFree(b, 33);
  recycledFree(other, 100);
  // A freed block stays on its list: the heap cannot hand it out meanwhile.
  void* fromHeap = ::operator new(48);
  EXPECT_NE(fromHeap, b);
  void* back = recycledAlloc(48);
  EXPECT_EQ(back, b);
  ::operator delete(fromHeap);
  recycledFree(back, 48);
  void* big = recycledAlloc(4096);  // past the recycled sizes: plain heap
  recycledFree(big, 4096);
}

TEST(BlockRecycler, AThreadsBlocksAreReturnedWhenItEnds) {
  // Each thread has its own lists: a block this thread freed is not handed to another.
  void* mine = recycledAlloc(64);
  recycledFree(mine, 64);
  void* theirs = nullptr;
  // Under the leak checker, blocks left on an ended thread's lists would be reported.
  std::thread([&] {
    theirs = recycledAlloc(64);
    recycledFree(theirs, 64);
    for (size_t size : {16, 64, 500}) recycledFree(recycledAlloc(size), size);
  }).join();
  EXPECT_NE(theirs, mine);
  void* again = recycledAlloc(64);
  EXPECT_EQ(again, mine);
  recycledFree(again, 64);
}

}  // namespace
}  // namespace zk
