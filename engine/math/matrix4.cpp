/*
 * Builds, combines, applies and inverts column-major transforms. The point and vector products
 * read only the top three rows, while the full product and the inverse work on all sixteen
 * elements.
 */
#include "engine/math/matrix4.h"

#include <cmath>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace zk {

Matrix4 Matrix4::trs(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Each column is where one scaled axis lands after rotation, so no separate rotation matrix is
  // needed.
  Vector3 cx = rotation * Vector3(scale.x, 0, 0);
  Vector3 cy = rotation * Vector3(0, scale.y, 0);
  Vector3 cz = rotation * Vector3(0, 0, scale.z);
  return {{cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, position.x, position.y, position.z, 1}};
}

// The right-hand operand acts first: (A * B) applied to a point transforms it by B, then by A.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
      r(row, c) = s;
    }
  }
  return r;
}

Vector3 Matrix4::multiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4::multiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::inverse() const {
  glm::mat4 g;
  static_assert(sizeof(g) == sizeof(m), "glm::mat4 is 16 packed floats, column-major like ours");
  std::memcpy(&g, m, sizeof(m));
  if (glm::determinant(g) == 0.0f) return identity();
  glm::mat4 inv = glm::inverse(g);
  Matrix4 r;
  std::memcpy(r.m, &inv, sizeof(r.m));
  // A determinant that is tiny but not zero can still overflow the division, so the result is
  // checked as well.
  for (float v : r.m) {
    if (!std::isfinite(v)) return identity();
  }
  return r;
}

bool Matrix4::operator==(const Matrix4& o) const {
  for (int i = 0; i < 16; ++i) {
    // The tolerance is absolute. Floats near 100 are about 8e-6 apart, so at that size only
    // identical values match.
    if (std::fabs(m[i] - o.m[i]) > 1e-6f) return false;
  }
  return true;
}

}  // namespace zk
