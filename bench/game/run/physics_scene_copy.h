#pragma once
// The physics scene of a running game copied into a world of its own: the same bodies and colliders at the
// same poses and velocities, the same layers and gravity, with nothing of the game around them. Stepping it
// gives the cost of the physics layer alone for the scene the game is in.
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace zk::bench {

class PhysicsSceneCopy {
 public:
  // Copies the active bodies and colliders of the game's physics world (none without one).
  explicit PhysicsSceneCopy(zk::World& game);

  // Steps the copy `steps` times at dt; returns the seconds all the steps took.
  double timeSteps(int steps, float dt);
  size_t bodyCount() const { return copy_.bodyCount(); }

 private:
  physics::PhysicsWorld copy_;
};

}  // namespace zk::bench
