/*
 * Counts heap allocations by replacing the global operator new, and can also record where they
 * come from. Each replaced new bumps gAllocations and calls record, which stores a call stack in
 * gFrame while tracing is on. endTracedFrame then merges those stacks into gSites or drops them,
 * and printAllocationSites sorts and prints what was kept. It has to be called once per traced
 * frame, because gFrame only empties there.
 */
#include "bench/support/alloc_counter.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<long> gAllocations{0};

// Stacks are kept in a fixed table: the tracer itself must never allocate.
constexpr int kDepth = 14;
// Once the table is full, new stacks are dropped, while stacks already in it keep counting.
constexpr int kSites = 256;
struct Site {
  std::array<void*, kDepth> frames{};
  int depth = 0;
  long count = 0;
};
std::array<Site, kSites> gSites;
int gSiteCount = 0;
// This frame's stacks, merged into gSites only when the frame is one to report.
std::array<Site, 64> gFrame;
int gFrameCount = 0;
bool gTracing = false;
bool gInTracer = false;

// backtrace may allocate and so come back here through operator new; gInTracer stops that
// recursion. Past 64 stacks in a frame nothing more is recorded, though gAllocations still counts.
void record() {
  if (!gTracing || gInTracer) return;
  gInTracer = true;
  if (gFrameCount < int(gFrame.size())) {
    Site& s = gFrame[size_t(gFrameCount++)];
    s.depth = backtrace(s.frames.data(), kDepth);
    s.count = 1;
  }
  gInTracer = false;
}
}  // namespace

long zk::bench::allocations() { return gAllocations.load(std::memory_order_relaxed); }

void zk::bench::traceAllocations(bool on) {
  if (on) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a traced allocation
  }
  gTracing = on;
}

void zk::bench::endTracedFrame(bool keep) {
  for (int i = 0; keep && i < gFrameCount; i++) {
    const Site& s = gFrame[size_t(i)];
    auto same = [&](const Site& o) { return o.depth == s.depth && o.frames == s.frames; };
    auto* end = gSites.begin() + gSiteCount;
    if (auto* it = std::find_if(gSites.begin(), end, same); it != end)
      it->count++;
    else if (gSiteCount < kSites)
      gSites[size_t(gSiteCount++)] = s;
  }
  gFrameCount = 0;
}

void zk::bench::printAllocationSites(int top) {
  bool was = gTracing;
  // Tracing pauses so that printing adds no stacks of its own.
  gTracing = false;
  std::sort(gSites.begin(), gSites.begin() + gSiteCount,
            [](const Site& a, const Site& b) { return a.count > b.count; });
  for (int i = 0; i < std::min(top, gSiteCount); i++) {
    std::fprintf(stderr, "-- %ld allocations from:\n", gSites[size_t(i)].count);
    // Frame 0 and 1 are the tracer and operator new.
    backtrace_symbols_fd(gSites[size_t(i)].frames.data() + 2, gSites[size_t(i)].depth - 2, 2);
  }
  gTracing = was;
}

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  record();
  // malloc(0) may return null, which would look like exhaustion here, so a zero-byte request asks
  // for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Forwarding to the single form counts an array allocation once.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  record();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
