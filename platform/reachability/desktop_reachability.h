#pragma once
// Reachability on a PC: online unless the game was started offline (--offline) or a debug switch says so.
#include "platform/reachability/reachability.h"

namespace zk::platform {

class DesktopReachability : public ReachabilityBase {
 public:
  explicit DesktopReachability(bool online = true) : ReachabilityBase(online) {}
  void setOnline(bool online) { setReachable(online); }
};

}  // namespace zk::platform
