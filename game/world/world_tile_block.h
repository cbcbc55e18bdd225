#pragma once
// A generated block: start and end markers along z around its origin.
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace WorldGeneration {

class WorldTileBlock : public zk::Component {
 public:
  zk::Transform* StartPoint = nullptr;
  zk::Transform* EndPoint = nullptr;

  float GetDistanceFromPivotToStart() const {
    return StartPoint ? std::fabs(StartPoint->position().z - transform().position().z) : 0.0f;
  }
  float GetDistanceFromPivotToEnd() const {
    return EndPoint ? std::fabs(EndPoint->position().z - transform().position().z) : 0.0f;
  }

  virtual void Init() {}        // after the block has been placed
  virtual void ResetBlock() {}  // before it is removed
  virtual void Show() {}
  virtual void Hide() {}
};

}  // namespace WorldGeneration
