#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/math/random.h"

namespace zk {
namespace {

TEST(Random, SeedRecurrenceAndSequence) {
  Random r(42);
  EXPECT_EQ(r.state(), (Random::State{0x2a, 0xb93c8a93, 0x49105700, 0xf3015301}));
  for (uint32_t expected : {4076870683u, 2922739962u, 1700172395u, 2620808347u}) EXPECT_EQ(r.nextUInt(), expected);

  Random zero(0);
  for (uint32_t expected : {1900725526u, 1900725046u, 559298752u, 107093222u}) EXPECT_EQ(zero.nextUInt(), expected);

  Random v(42);
  for (float expected : {0.0008577109f, 0.4177545f, 0.6763434f}) EXPECT_NEAR(v.value(), expected, 1e-7f);
}

TEST(Random, DeterministicPerSeedAndRestorable) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.value();
    EXPECT_EQ(x, b.value());
    differs |= x != c.value();
  }
  EXPECT_TRUE(differs);

  Random::State saved = a.state();
  int first = a.range(0, 1000);
  a.range(0.0f, 1.0f);
  a.setState(saved);
  EXPECT_EQ(a.range(0, 1000), first);

  // The all-zero state would stick at zero forever.
  a.setState({});
  EXPECT_EQ(a.state(), Random(0).state());
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random r;
  // Crafted states whose next draw has all 23 low bits set (value 1) or clear (value 0).
  r.setState({0, 1, 0, 0x7FFFF0});
  EXPECT_EQ(r.range(2.0f, 5.0f), 2.0f);
  r.setState({0, 1, 0, 0});
  EXPECT_EQ(r.range(2.0f, 5.0f), 5.0f);

  r.setSeed(3);
  for (int i = 0; i < 1000; ++i) {
    float v = r.range(-1.5f, 2.5f);
    EXPECT_GE(v, -1.5f);
    EXPECT_LE(v, 2.5f);
    float u = r.value();
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
  }
}

TEST(Random, IntRangeExcludesMax) {
  struct Case {
    int min, max;
    std::set<int> expected;
  } cases[] = {
      {0, 3, {0, 1, 2}}, {-2, 2, {-2, -1, 0, 1}}, {5, 5, {5}}, {3, 0, {1, 2, 3}},  // reversed: (max, min]
  };
  Random r(11);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.range(c.min, c.max));
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
  }
  // Full-width spans neither overflow nor divide by zero: draws land on both sides of zero and never on the
  // excluded end.
  for (bool reversed : {false, true}) {
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
      int v = reversed ? r.range(INT_MAX, INT_MIN) : r.range(INT_MIN, INT_MAX);
      EXPECT_NE(v, reversed ? INT_MIN : INT_MAX);
      negative |= v < 0;
      positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive) << (reversed ? "reversed" : "in order");
  }
}

}  // namespace
}  // namespace zk
