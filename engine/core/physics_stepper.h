#pragma once
// What the game clock needs of a physics world: its gravity and a manual advance. The world never steps
// by itself; the game clock's per-step routine calls advance().
#include "engine/math/vector3.h"

namespace zk {

class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual Vector3 gravity() const = 0;
  virtual void setGravity(Vector3 g) = 0;
  virtual void advance(float dt) = 0;
  // Forces added in a fixed step in which the world did not advance are dropped.
  virtual void dropPendingForces() {}
};

// Keeps gravity and counts advances; stands in where no physics world is attached.
class NullPhysicsStepper final : public PhysicsStepper {
 public:
  Vector3 gravity() const override { return gravity_; }
  void setGravity(Vector3 g) override { gravity_ = g; }
  void advance(float dt) override {
    advances_++;
    advancedTime_ += dt;
  }
  int advances() const { return advances_; }
  double advancedTime() const { return advancedTime_; }

 private:
  Vector3 gravity_{0, -9.81f, 0};
  int advances_ = 0;
  double advancedTime_ = 0;
};

}  // namespace zk
