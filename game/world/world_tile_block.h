#pragma once
// A generated block: start and end markers along z around its origin.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace WorldGeneration {

class WorldTileBlock : public zk::Component {
 public:
  zk::Transform* StartPoint = nullptr;
  zk::Transform* EndPoint = nullptr;

  float GetDistanceFromPivotToStart() const {
    refresh();
    return toStart_;
  }
  float GetDistanceFromPivotToEnd() const {
    refresh();
    return toEnd_;
  }

  virtual void Init() {}        // after the block has been placed
  virtual void ResetBlock() {}  // before it is removed
  virtual void Show() {}
  virtual void Hide() {}

 private:
  // The generators ask for these distances every frame; they change only when the block or a marker moves.
  void refresh() const {
    uint64_t s = transform().hierarchyStamp();
    if (StartPoint) s = std::max(s, StartPoint->hierarchyStamp());
    if (EndPoint) s = std::max(s, EndPoint->hierarchyStamp());
    if (s == stamp_ && valid_) return;
    float z = transform().position().z;
    toStart_ = StartPoint ? std::fabs(StartPoint->position().z - z) : 0.0f;
    toEnd_ = EndPoint ? std::fabs(EndPoint->position().z - z) : 0.0f;
    stamp_ = s;
    valid_ = true;
  }
  mutable float toStart_ = 0, toEnd_ = 0;
  mutable uint64_t stamp_ = 0;
  mutable bool valid_ = false;
};

}  // namespace WorldGeneration
