#pragma once
// The drop game's ball: it ticks on every solid contact, lights the pins it hits, makes the zones it enters
// blink, and takes a random nudge on every contact and every step it leans on a divider, so it can balance on
// neither a pin nor a divider's top.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/random.h"
#include "engine/physics2d/body_def.h"
#include "engine/physics2d_components/contact_2d.h"

namespace zk {
class Rigidbody2D;
}

namespace MiniGame {

class Ball : public zk::Component, public zk::ContactHandler2D {
 public:
  bool EnableCollisionSound = false;
  zk::Rigidbody2D* _rb = nullptr;
  // Ranges of the nudge, in newtons (or newton-seconds as an impulse) in the board's world units.
  float _minX = -0.15f, _maxX = 0.15f, _minY = 0, _maxY = 0.05f;
  zk::physics2d::ForceMode _forceMode = zk::physics2d::ForceMode::Impulse;
  zk::Random random;

  void RandomForce();

  void awake() override;
  void onContactBegin2D(const zk::Contact2D& contact) override;
  void onContactStay2D(const zk::Contact2D& contact) override;
  void onContactEnd2D(const zk::Contact2D& contact) override;
};

}  // namespace MiniGame
