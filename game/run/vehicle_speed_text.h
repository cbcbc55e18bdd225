#pragma once
// A debug label with the vehicle's speed. Outside debug builds it removes its own object, so a shipped scene
// carries no trace of it.
#include "engine/core/component.h"

namespace zk::ui {
class Label;
}

namespace PlayerControl {

class VehicleSpeedText : public zk::Component {
 public:
#ifdef NDEBUG
  static inline bool DebugBuild = false;
#else
  static inline bool DebugBuild = true;
#endif

  void awake() override;

 private:
  zk::ui::Label* _label = nullptr;
};

}  // namespace PlayerControl
