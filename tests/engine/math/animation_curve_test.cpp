/*
 * Checks keyframe curves: the values between and beyond the keys, the index results of editing,
 * and that evaluating never touches the heap. For the last of these the global allocation
 * operators are replaced for the whole test program, and a test compares the counter before and
 * after its calls. Editing keeps the keys in time order with no two at the same time, so an index
 * may name another key after a move.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "engine/math/animation_curve.h"

// Counts heap allocations. Every plain and nothrow form is replaced so that none pairs with a sanitizer's own
// allocator on the other side.
namespace {
// Atomic because the replaced operators serve every thread of the program.
std::atomic<long> gAllocations{0};
// malloc may return null for a size of 0, which the throwing form would take for a lack of memory,
// so at least one byte is requested.
void* countedAlloc(std::size_t n) noexcept {
  ++gAllocations;
  return std::malloc(n ? n : 1);
}
void* countedAllocOrThrow(std::size_t n) {
  if (void* p = countedAlloc(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return countedAllocOrThrow(n); }
void* operator new[](std::size_t n) { return countedAllocOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms ignore the size, since free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zk {
namespace {

struct Sample {
  float t, expected;
};

void expectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, const char* name) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.evaluate(s.t), s.expected, 1e-5f) << name << " at " << s.t;
}

TEST(AnimationCurve, Evaluate) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Both ends are flat, so a quarter of the way in the weight is 3 * 0.25^2 - 2 * 0.25^3 =
  // 0.15625, and -1 + 2 * 0.15625 = -0.6875. Times outside the keys give the value of the nearest
  // end.
  expectSamples(AnimationCurve::easeInOut(0, -1, 1, 1),
                {{-1, -1}, {0, -1}, {0.25f, -0.6875f}, {0.5f, 0}, {0.75f, 0.6875f}, {1, 1}, {2, 1}}, "easeInOut");
  expectSamples(AnimationCurve::linear(0, 0, 2, 4), {{0.5f, 1}, {1.5f, 3}, {3, 4}}, "linear");
  expectSamples(AnimationCurve::constant(0, 1, 3), {{-1, 3}, {0.5f, 3}, {9, 3}}, "constant");
  // Tangents are slopes scaled by the segment length; the second segment is two units long.
  expectSamples(AnimationCurve({{0, 0, 0, 1}, {1, 1}, {3, 0}}),
                {{0, 0}, {0.5f, 0.625f}, {1, 1}, {1.5f, 0.84375f}, {2, 0.5f}, {3, 0}, {4, 0}}, "tangents");
  // An infinite tangent turns the segment into a step: it holds the left value up to the next key,
  // with no blending.
  expectSamples(AnimationCurve({{0, 0, 0, inf}, {1, 1}}), {{0.5f, 0}, {0.99f, 0}, {1, 1}}, "step");
  expectSamples(AnimationCurve({{2, 7}}), {{0, 7}, {2, 7}, {5, 7}}, "single key");
  expectSamples(AnimationCurve(), {{0, 0}, {1, 0}}, "empty");
  // A time that is not a number gives the first key's value instead of spreading through the
  // result.
  EXPECT_EQ(AnimationCurve::easeInOut(0, -1, 1, 1).evaluate(std::nanf("")), -1.0f);
}

TEST(AnimationCurve, EditingKeepsKeysSorted) {
  AnimationCurve c({{1, 1}, {0, 0}});  // out of order
  EXPECT_EQ(c[0].time, 0.0f);

  // The result is the index at which the key landed, between the keys at 0 and 1.
  EXPECT_EQ(c.addKey({0.5f, 5}), 1);
  EXPECT_EQ(c.addKey({0.5f, 6}), -1);  // a key already has that time
  EXPECT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5);

  // Moving a key past its neighbours re-sorts it.
  EXPECT_EQ(c.moveKey(0, {2, 9}), 2);
  // The key at time 0 went to time 2, behind the others, so the key at 0.5 is now first.
  EXPECT_EQ(c[0].time, 0.5f);
  EXPECT_EQ(c[2], Keyframe(2, 9));
  // Onto another key's time: unchanged. Same time, new value: allowed.
  EXPECT_EQ(c.moveKey(0, {1, 3}), 0);
  EXPECT_EQ(c[0], Keyframe(0.5f, 5));
  EXPECT_EQ(c.moveKey(1, {1, 4}), 1);
  EXPECT_EQ(c[1].value, 4.0f);
  // With three keys the last valid index is 2, so 3 is refused just as -1 is.
  EXPECT_EQ(c.moveKey(3, {7, 7}), -1);
  EXPECT_EQ(c.moveKey(-1, {7, 7}), -1);

  EXPECT_TRUE(c.removeKey(0));
  EXPECT_FALSE(c.removeKey(5));
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, ShiftingFirstKeyDelaysTheCurve) {
  AnimationCurve c = AnimationCurve::easeInOut(0, -1, 1, 1);
  const Keyframe first = c[0];
  EXPECT_EQ(c.moveKey(0, {first.time + 0.1f, first.value}), 0);
  EXPECT_EQ(c.evaluate(0.1f), -1.0f);
  // The curve now runs from 0.1 to 1, so its middle is at 0.55, where the value is halfway between
  // -1 and 1.
  EXPECT_NEAR(c.evaluate(0.55f), 0.0f, 1e-6f);
  EXPECT_EQ(c.evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, EvaluateDoesNotAllocate) {
  AnimationCurve c({{0, 0}, {1, 2, 1, 1}, {2, 1}, {4, 3}});
  // Read after the curve is built, since storing the keys may allocate.
  long before = gAllocations.load();
  float sum = 0;
  // Times run from -1 to 5.9, so the lookups before the first key and past the last one at 4 are
  // covered as well as the segments.
  for (int i = -10; i < 60; ++i) sum += c.evaluate(float(i) * 0.1f);
  EXPECT_EQ(gAllocations.load(), before);
  EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
}  // namespace zk
