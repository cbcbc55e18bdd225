#pragma once
// Ends a run that would never end: a ride that does not come to rest after take-off, or one that never
// reaches the trampoline. The run ends with the distance reached, and the reason is logged.
#include "engine/core/component.h"

namespace zarnok {

class RunWatchdog : public zk::Component {
 public:
  float maxFlightSeconds = 40;
  float maxTubeSeconds = 120;

  void update() override;

 private:
  float flight_ = 0;
  float tube_ = 0;
};

}  // namespace zarnok
