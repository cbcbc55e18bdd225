/*
 * Checks vector stepping, angles, normalising and interpolation, mostly at the edges: zero
 * lengths, steps past the target, and blend factors outside 0 to 1. EXPECT_EQ goes through the
 * tolerant ==, so vectors less than 1e-5 apart count as equal.
 */
#include <gtest/gtest.h>

#include "engine/math/vector3.h"

namespace zk {
namespace {

TEST(Vector3, MoveTowards) {
  struct Case {
    Vector3 current, target;
    float step;
    Vector3 expected;
  } cases[] = {
      {{0, 0, 0}, {3, 4, 0}, 2, {1.2f, 1.6f, 0}}, {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  // exactly the distance
      {{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}},                                             // never overshoots
      {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},  // zero distance, no division by zero
      {{1, 1, 1}, {2, 1, 1}, 0, {1, 1, 1}},
  };
  // A step of 2 over a distance of 5 covers 2/5 of (3, 4, 0), which is (1.2, 1.6, 0).
  for (const Case& c : cases) EXPECT_EQ(Vector3::moveTowards(c.current, c.target, c.step), c.expected) << c.step;
}

TEST(Vector3, AngleInDegrees) {
  struct Case {
    Vector3 a, b;
    float expected;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90}, {{1, 0, 0}, {-2, 0, 0}, 180},      {{1, 1, 0}, {3, 3, 0}, 0},
      {{0, 0, 0}, {0, 1, 0}, 0},  {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0},  // |a||b| below 1e-15
      {{1, 0, 0}, {1, 1, 0}, 45},
  };
  for (const Case& c : cases) EXPECT_NEAR(Vector3::angle(c.a, c.b), c.expected, 1e-3f);
}

TEST(Vector3, NormaliseEqualityAndLerp) {
  // A length of 1e-5 still counts as zero, while 2e-5 gives a full unit vector, so the cutoff lies
  // between them.
  EXPECT_EQ(Vector3(0, 0, 1e-5f).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(0, 0, 2e-5f).normalized(), Vector3::forward());
  EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
  // Equal when the squared distance is below 1e-10.
  EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1 + 1e-6f, 0, 0));
  // The squared distance is about 1e-8, a hundred times over the limit.
  EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1 + 1e-4f, 0, 0));
  EXPECT_EQ(Vector3::lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
  // Lerp clamps t, so 3 acts as 1 and -1 as 0. lerpUnclamped extrapolates instead.
  EXPECT_EQ(Vector3::lerp({0, 0, 0}, {2, 4, 6}, 3), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::lerp({0, 0, 0}, {2, 4, 6}, -1), Vector3::zero());
  EXPECT_EQ(Vector3::lerpUnclamped({0, 0, 0}, {2, 4, 6}, 2), Vector3(4, 8, 12));
  EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2());
  EXPECT_EQ(Vector2::lerp({0, 0}, {2, 4}, 7), Vector2(2, 4));
}

}  // namespace
}  // namespace zk
