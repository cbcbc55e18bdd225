#pragma once
// Counts heap allocations of the whole process: the benchmark links zk_bench_alloc, whose source replaces
// the global operator new (a unit of its own, so the compiler never pairs an inlined new with free()).
namespace zk::bench {
long allocations();
}  // namespace zk::bench
