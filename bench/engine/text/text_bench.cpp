// Formatting and parsing numbers, with heap allocations counted through a replaced global operator new.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/text/composite_format.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"

namespace {

using zk::text::TextBuffer;

// Runs body once per iteration and reports allocations per iteration next to the goal.
template <class Body>
void measure(benchmark::State& state, Body body) {
  // The count is process-wide, so only the difference across the loop matters. A buffer built
  // before measure() is called stays out of it, but any growth during the loop counts.
  const int64_t before = zk::bench::allocations();
  for (auto _ : state) body();
  const int64_t allocs = zk::bench::allocations() - before;
  // kAvgIterations divides the total by the iteration count: 5 allocations in 1,000 passes show as
  // 0.005, so a one-off allocation is diluted but still not zero.
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.SetLabel("goal <= 100 ns, 0 allocs/iter");
}

void BM_FloatDefaultText(benchmark::State& state) {
  TextBuffer out;
  float v = 1234.5678f;
  measure(state, [&] {
    // Without the clear each pass would append to the last text, and the buffer would grow for as
    // long as the loop ran.
    out.clear();
    (void)zk::text::appendNumber(out, v, {});
    benchmark::DoNotOptimize(out.data());
    // A new value each pass keeps the loop from formatting one constant over and over.
    v += 0.25f;
  });
}
BENCHMARK(BM_FloatDefaultText);

void BM_DoubleDefaultText(benchmark::State& state) {
  TextBuffer out;
  double v = 1.0 / 3.0;
  measure(state, [&] {
    out.clear();
    (void)zk::text::appendNumber(out, v, {});
    benchmark::DoNotOptimize(out.data());
    // A step of an eighth added to a third keeps the fraction long: 0.333..., 0.458..., 0.583...
    // and so on, never a short decimal such as 0.5.
    v += 0.125;
  });
}
BENCHMARK(BM_DoubleDefaultText);

void BM_DoubleN2(benchmark::State& state) {
  TextBuffer out;
  // Seven integer digits make N2 insert two group separators as well as round to two decimals.
  double v = 1234567.891;
  measure(state, [&] {
    out.clear();
    (void)zk::text::appendNumber(out, v, "N2");
    benchmark::DoNotOptimize(out.data());
    v += 1.5;
  });
}
BENCHMARK(BM_DoubleN2);

void BM_Int32D2(benchmark::State& state) {
  TextBuffer out;
  int32_t v = 0;
  measure(state, [&] {
    out.clear();
    (void)zk::text::appendNumber(out, v, "D2");
    benchmark::DoNotOptimize(out.data());
    // Stays within 0 to 99, and since 7 and 100 share no factor it visits all hundred values: 0,
    // 7, ..., 98, 5. One-digit values, which D2 pads, are therefore mixed with two-digit ones.
    v = (v + 7) % 100;
  });
}
BENCHMARK(BM_Int32D2);

void BM_Int64Custom(benchmark::State& state) {
  TextBuffer out;
  // Too large for 32 bits, and its ten digits need three group separators.
  int64_t v = 9876543210;
  measure(state, [&] {
    out.clear();
    (void)zk::text::appendNumber(out, v, "#,0");
    benchmark::DoNotOptimize(out.data());
    ++v;
  });
}
BENCHMARK(BM_Int64Custom);

void BM_CompositeClock(benchmark::State& state) {
  TextBuffer out;
  // Seconds since midnight, split in the format call: 3725 gives 1, 2 and 5, so 01:02:05. The
  // hours wrap to 0 at 86400.
  int s = 0;
  measure(state, [&] {
    out.clear();
    (void)zk::text::formatTo(out, "{0:D2}:{1:D2}:{2:D2}", s / 3600 % 24, s / 60 % 60, s % 60);
    benchmark::DoNotOptimize(out.data());
    ++s;
  });
}
BENCHMARK(BM_CompositeClock);

void BM_ParseFloat(benchmark::State& state) {
  // The input has spaces at both ends, a group separator and a decimal point, so the parser
  // handles each of them on every pass.
  measure(state, [&] { benchmark::DoNotOptimize(zk::text::parseFloat(" 1,234.5 ")); });
}
BENCHMARK(BM_ParseFloat);

void BM_ParseInt32(benchmark::State& state) {
  measure(state, [&] { benchmark::DoNotOptimize(zk::text::parseInt32(" -123456 ")); });
}
BENCHMARK(BM_ParseInt32);

// The strings must match the function names above and the counter name set in measure().
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_FloatDefaultText", "time_ns", 100),
    zk::bench::countAtMost("BM_FloatDefaultText", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_DoubleDefaultText", "time_ns", 100),
    zk::bench::countAtMost("BM_DoubleDefaultText", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_DoubleN2", "time_ns", 100),
    zk::bench::countAtMost("BM_DoubleN2", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_Int32D2", "time_ns", 100),
    zk::bench::countAtMost("BM_Int32D2", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_Int64Custom", "time_ns", 100),
    zk::bench::countAtMost("BM_Int64Custom", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_CompositeClock", "time_ns", 100),
    zk::bench::countAtMost("BM_CompositeClock", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_ParseFloat", "time_ns", 100),
    zk::bench::countAtMost("BM_ParseFloat", "allocs/iter", 0),
    zk::bench::timeAtMost("BM_ParseInt32", "time_ns", 100),
    zk::bench::countAtMost("BM_ParseInt32", "allocs/iter", 0),
};

}  // namespace

ZK_BENCH_MAIN()
