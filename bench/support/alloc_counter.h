#pragma once
// Counts heap allocations of the whole process: the benchmark links zk_bench_alloc, whose source replaces
// the global operator new (a unit of its own, so the compiler never pairs an inlined new with free()).
namespace zk::bench {
long allocations();

// While tracing is on, every allocation's call stack is recorded; endTracedFrame keeps a frame's stacks or
// drops them; printAllocationSites writes the most frequent kept stacks to stderr (link with -rdynamic for
// names of the executable's own functions).
void traceAllocations(bool on);
void endTracedFrame(bool keep);
void printAllocationSites(int top = 10);
}  // namespace zk::bench
