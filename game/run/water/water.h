#pragma once
// The water surface: its world height is the level every floating body and the pickups float at.
#include "engine/core/component.h"
#include "engine/core/reset_registry.h"
#include "engine/core/transform.h"

namespace WaterControl {

class Water : public zk::Component {
 public:
  static inline float WaterLevel = 0;
  void awake() override {
    // The level outlives its water; a new world starts from the surface at 0 until its own water appears.
    static const bool resetRegistered = (zk::registerStaticReset([] { WaterLevel = 0; }), true);
    (void)resetRegistered;
    WaterLevel = transform().position().y;
  }
};

}  // namespace WaterControl
