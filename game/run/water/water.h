#pragma once
// The water surface: its world height is the level every floating body and the pickups float at.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace WaterControl {

class Water : public zk::Component {
 public:
  static inline float WaterLevel = 0;
  void awake() override { WaterLevel = transform().position().y; }
};

}  // namespace WaterControl
