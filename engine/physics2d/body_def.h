#pragma once
// Creation values of a 2D body. Lengths in metres, angles in radians (counter-clockwise), y up.
#include <cstdint>

#include "engine/core/string_id.h"
#include "engine/math/vector3.h"

namespace zk::physics2d {

enum class BodyType : uint8_t {
  Static,     // never moves; touches only dynamic bodies
  Kinematic,  // moved by its velocity or movePosition, pushes dynamic bodies, ignores forces and contacts
  Dynamic,    // moved by gravity, forces and contacts
};

// How an added force is read.
enum class ForceMode : uint8_t {
  Force,    // newtons, applied over the next step and then cleared
  Impulse,  // newton-seconds, changes the velocity at once
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vector2 position;
  float angle = 0;
  Vector2 velocity;
  float angularVelocity = 0;
  float linearDamping = 0;
  float angularDamping = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
  bool allowSleep = true;
  bool awake = true;
  bool enabled = true;
  bool bullet = false;  // swept against other dynamic bodies too, not only static and kinematic ones
  StringId tag = 0;     // reported to whatever this body touches
  uint64_t owner = 0;   // reported back in events
};

}  // namespace zk::physics2d
