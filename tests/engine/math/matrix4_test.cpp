/*
 * Checks that a matrix built from position, rotation and scale gives the same points and
 * directions as applying the three parts by hand. It also pins the order in which a product
 * applies its factors, and what a matrix without an inverse returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/matrix4.h"

namespace zk {
namespace {

TEST(Matrix4, TrsTransformsPointsAndVectors) {
  struct Case {
    Vector3 position, euler, scale, point;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}},
      {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}},
      {{-4, 0.5f, 9}, {30, 45, 60}, {1, 3, 0.5f}, {1, -2, 3}},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::euler(c.euler);
    Matrix4 m = Matrix4::trs(c.position, q, c.scale);
    // Scale acts first, along the unrotated axes. In the second case (0, 0, 1) becomes (0, 0, 2),
    // yaw 90 turns it to (2, 0, 0), and the position moves it to (3, 2, 3).
    Vector3 scaled = Vector3::scale(c.scale, c.point);
    EXPECT_TRUE(m.multiplyPoint(c.point) == c.position + q * scaled) << c.euler.y;
    EXPECT_TRUE(m.multiplyVector(c.point) == q * scaled) << c.euler.y;
    EXPECT_TRUE(m.position() == c.position);
    EXPECT_TRUE(m.inverse() * m == Matrix4::identity()) << c.euler.y;
  }
}

TEST(Matrix4, ComposesParentAfterChild) {
  Matrix4 parent = Matrix4::trs({1, 0, 0}, Quaternion::euler(0, 90, 0), {2, 2, 2});
  Matrix4 child = Matrix4::trs({0, 0, 1}, Quaternion::euler(0, 0, 30), {1, 1, 1});
  Vector3 p(0.5f, -1, 2);
  EXPECT_TRUE((parent * child).multiplyPoint(p) == parent.multiplyPoint(child.multiplyPoint(p)));
  // Child origin: (0, 0, 1) scaled by 2 and turned to +x, then moved by (1, 0, 0).
  EXPECT_TRUE((parent * child).position() == Vector3(3, 0, 0));
}

TEST(Matrix4, SingularInverseIsIdentity) {
  // A zero y scale flattens space onto a plane, so the determinant is 0.
  Matrix4 flat = Matrix4::trs({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
  Matrix4 inv = flat.inverse();
  EXPECT_TRUE(inv == Matrix4::identity());
}

}  // namespace
}  // namespace zk
