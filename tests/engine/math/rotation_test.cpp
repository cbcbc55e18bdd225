/*
 * Pins the rotation conventions that other engine code relies on: the axis order, the turning
 * direction, and the range in which angles are read back. Many rotations have several valid
 * quaternions or Euler triples, so most checks compare what a rotation does, through the two
 * helpers below, and not its raw components. One exact check value fixes the component layout and
 * signs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"

namespace zk {
namespace {

// q and -q are the same rotation.
::testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float tol = 1e-5f) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations,
  // and fabs folds q and -q together. The default tolerance accepts a difference of about half a
  // degree.
  if (std::fabs(Quaternion::dot(a, b)) > 1.0f - tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

::testing::AssertionResult near(Vector3 a, Vector3 b, float tol = 1e-4f) {
  // A NaN component makes its comparison false, so the result falls through to the failure below.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST(Quaternion, EulerMatchesCheckValueAndAxisOrder) {
  Quaternion q = Quaternion::euler(30, 45, 60);
  EXPECT_NEAR(q.x, 0.391904f, 1e-6f);
  EXPECT_NEAR(q.y, 0.200562f, 1e-6f);
  EXPECT_NEAR(q.z, 0.360423f, 1e-6f);
  // With half angles 15, 22.5 and 30 degrees, w = cos 22.5 cos 15 cos 30 + sin 22.5 sin 15 sin 30
  // = 0.772840 + 0.049523.
  EXPECT_NEAR(q.w, 0.822363f, 1e-6f);
  // z first, then x, then y.
  EXPECT_TRUE(sameRotation(q, Quaternion::euler(0, 45, 0) * Quaternion::euler(30, 0, 0) * Quaternion::euler(0, 0, 60)));
}

TEST(Quaternion, RotatesVectorsLeftHanded) {
  struct Case {
    Vector3 euler, v, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.v, c.expected)) << c.euler.x;
}

// At x = 90 only y - z matters, so 30 and 20 read back as y = 10. At x = -90 it is y + z, hence
// 50.
TEST(Quaternion, EulerAnglesReadBackIntoZeroTo360) {
  struct Case {
    Vector3 in, expected;
  } cases[] = {
      {{30, 45, 60}, {30, 45, 60}},
      {{0, 0, 0}, {0, 0, 0}},
      {{-30, 400, -10}, {330, 40, 350}},
      {{-60, 0, 0}, {300, 0, 0}},
      {{0, -0.5f, 0}, {0, 359.5f, 0}},
      {{120, 0, 0}, {60, 180, 180}},  // x beyond 90 flips y and z
      // Gimbal lock: the whole turn about y is reported as y, z reads 0.
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::euler(c.in);
    Vector3 e = q.eulerAngles();
    EXPECT_TRUE(near(e, c.expected, 2e-3f)) << c.in.x << ", " << c.in.y << ", " << c.in.z;
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      // 360 itself is excluded. Adding 360 to a tiny negative angle can round to exactly 360 in
      // float, so wrapping alone does not guarantee this.
      EXPECT_LT(a, 360.0f);
    }
    // The angles may differ from the input, as (120, 0, 0) does from (60, 180, 180), but they must
    // rebuild the same rotation.
    EXPECT_TRUE(sameRotation(Quaternion::euler(e), q));
  }
}

TEST(Quaternion, LookRotation) {
  // Makes (h, h, 0) a unit vector halfway between +x and up. Looking up is a negative pitch, hence
  // the expected (-45, 90, 0).
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Vector3 forward, up;
    Quaternion expected;
  } cases[] = {
      {"forward", Vector3::forward(), Vector3::up(), Quaternion::identity()},
      {"right", Vector3::right(), Vector3::up(), Quaternion::euler(0, 90, 0)},
      {"back", Vector3::back(), Vector3::up(), Quaternion::euler(0, 180, 0)},
      {"up-right", {h, h, 0}, Vector3::up(), Quaternion::euler(-45, 90, 0)},
      {"long up vector", Vector3::forward(), {0, 2, 0}, Quaternion::identity()},
      {"zero forward", Vector3::zero(), Vector3::up(), Quaternion::identity()},
      // Up parallel to forward: the from-to rotation from +z.
      {"straight up", Vector3::up(), Vector3::up(), Quaternion::euler(-90, 0, 0)},
      {"straight down", Vector3::down(), Vector3::up(), Quaternion::euler(90, 0, 0)},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    EXPECT_TRUE(sameRotation(q, c.expected)) << c.name;
    // A dot product with the expected rotation does not prove unit length, so the length is
    // checked on its own.
    EXPECT_NEAR(std::sqrt(Quaternion::dot(q, q)), 1.0f, 1e-5f) << c.name;
  }
}

// Opposite vectors have a zero cross product and many valid turning axes, so the test checks where
// the vector lands and expects no particular quaternion.
TEST(Quaternion, FromToRotation) {
  struct Case {
    Vector3 from, to;
  } cases[] = {{Vector3::forward(), Vector3::right()},
               {{1, 2, 3}, {-2, 0.5f, 1}},
               {Vector3::forward(), Vector3::back()},
               {Vector3::up(), Vector3::down()},
               {Vector3::right(), {2, 0, 0}}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::fromToRotation(c.from, c.to);
    EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized())) << c.to.x << ", " << c.to.y << ", " << c.to.z;
  }
}

TEST(Quaternion, LerpAndSlerpTakeShortestArcAndClampT) {
  const Quaternion a = Quaternion::identity();
  // 270 degrees one way is 90 the other: halfway is yaw -45.
  const Quaternion b = Quaternion::euler(0, 270, 0);
  // Halfway, both blends give the same rotation by symmetry, so they can share the checks. A plain
  // average of a and b would be about 0.924 long and fail sameRotation, so lerp has to normalise
  // its result.
  for (auto blend : {&Quaternion::lerp, &Quaternion::slerp}) {
    EXPECT_TRUE(sameRotation(blend(a, b, 0.5f), Quaternion::euler(0, -45, 0)));
    EXPECT_TRUE(sameRotation(blend(a, b, -1.0f), a));
    EXPECT_TRUE(sameRotation(blend(a, b, 2.0f), b));
    // Opposite signs of the same rotation must not cancel out.
    EXPECT_TRUE(sameRotation(blend(a, Quaternion(0, 0, 0, -1), 0.5f), a));
  }
  // Away from the midpoint the two blends differ. Slerp turns at constant speed, so a quarter of
  // 120 is 30 degrees, where a normalised lerp would reach about 27.8.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, Quaternion::euler(0, 120, 0), 0.25f), Quaternion::euler(0, 30, 0)));
}

TEST(Quaternion, AngleInverseAndRotateTowards) {
  Quaternion a = Quaternion::euler(10, 20, 30), b = Quaternion::euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), b), 90.0f, 1e-3f);
  EXPECT_TRUE(sameRotation(a * Quaternion::inverse(a), Quaternion::identity()));
  // The step is in degrees: 30 of the 90 are covered here, and a step of 500 stops at the target.
  EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(Quaternion::identity(), b, 30), Quaternion::euler(0, 30, 0)));
  EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(Quaternion::identity(), b, 500), b));
}

}  // namespace
}  // namespace zk
