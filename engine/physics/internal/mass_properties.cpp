/*
 * Weighs each part by its volume to find a body's centre of mass and its inertia about that point,
 * with fallbacks for bodies whose parts have no volume or that have no parts.
 */
#include "engine/physics/internal/mass_properties.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/internal/bullet_convert.h"

namespace zk::physics::internal {

// Negative sizes count as zero, so volumes never cancel out. A capsule of radius 0.5 and height 2
// has a cylinder of length 1: 0.785 + 0.524 = 1.309.
float shapeVolume(const ColliderShape& shape) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (shape.type) {
    case ShapeType::Box:
      return std::max(0.0f, shape.size.x) * std::max(0.0f, shape.size.y) * std::max(0.0f, shape.size.z);
    case ShapeType::Sphere: {
      float r = std::max(0.0f, shape.radius);
      return 4.0f / 3.0f * pi * r * r * r;
    }
    case ShapeType::Capsule: {
      float r = std::max(0.0f, shape.radius);
      float cylinder = std::max(0.0f, shape.height - 2 * r);
      return pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
    }
    case ShapeType::Mesh:
      return 0;
  }
  return 0;
}

Vector3 massCentroid(std::span<const MassPart> parts) {
  if (parts.empty()) return Vector3::zero();
  float total = 0;
  Vector3 sum;
  for (const MassPart& p : parts) {
    sum += p.center * p.volume;
    total += p.volume;
  }
  // With a total of zero every weighted term was zero too, so sum can be reused for the plain
  // average.
  if (total > 0) return sum / total;
  // Degenerate volumes: plain average.
  for (const MassPart& p : parts) sum += p.center;
  return sum / float(parts.size());
}

btVector3 massInertia(std::span<const MassPart> parts, float mass, Vector3 com) {
  // Without parts the inertia is still non-zero, so the body can turn under a torque.
  if (parts.empty()) return btVector3(1, 1, 1) * mass;
  float total = 0;
  for (const MassPart& p : parts) total += p.volume;
  btVector3 sum(0, 0, 0);
  for (const MassPart& p : parts) {
    // A mass of 4 over volumes 1 and 3 splits into 1 and 3.
    float m = total > 0 ? mass * p.volume / total : mass / float(parts.size());
    btVector3 local(0, 0, 0);
    if (p.shape) p.shape->calculateLocalInertia(m, local);
    // Diagonal of R diag(local) R^T.
    btMatrix3x3 r(toBt(p.rotation));
    for (int i = 0; i < 3; ++i) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += r[i][k] * r[i][k] * local[k];
      sum[i] += v;
    }
    Vector3 d = p.center - com;
    sum += btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) * m;
  }
  return sum;
}

}  // namespace zk::physics::internal
