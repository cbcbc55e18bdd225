#pragma once
// Creation values of a rigid body.
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zk::physics {

// Freeze flags, combinable; world axes.
namespace Freeze {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t PositionX = 2;
inline constexpr uint32_t PositionY = 4;
inline constexpr uint32_t PositionZ = 8;
inline constexpr uint32_t RotationX = 16;
inline constexpr uint32_t RotationY = 32;
inline constexpr uint32_t RotationZ = 64;
inline constexpr uint32_t Position = PositionX | PositionY | PositionZ;
inline constexpr uint32_t Rotation = RotationX | RotationY | RotationZ;
inline constexpr uint32_t All = Position | Rotation;
}  // namespace Freeze

// How an added force is read. All modes take effect in the next step and are dropped by clearForces().
enum class ForceMode : uint8_t {
  Force,           // newtons, times the step length
  Acceleration,    // like Force but ignores mass
  Impulse,         // newton-seconds, applied once
  VelocityChange,  // applied once, ignores mass
};

struct BodyDef {
  Vector3 position;  // origin of the body (its object's position), not the centre of mass
  Quaternion rotation;
  float mass = 1.0f;
  float drag = 0.0f;          // linear: v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // angular: w *= 1 / (1 + angularDrag * dt) each step
  bool kinematic = false;
  bool useGravity = true;
  bool enabled = true;
  bool continuousCollision = false;  // swept tests against tunnelling of fast bodies
  uint32_t constraints = Freeze::None;
  uint32_t layer = 0;  // 0..31, used by the body's solid colliders
  uint64_t owner = 0;  // reported back in events and hits
};

}  // namespace zk::physics
