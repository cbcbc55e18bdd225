#pragma once
// The connectivity state and the gate of actions that need the network. Offline until the reachability
// service's first report, which arrives after this component's first frame.
#include "engine/core/component.h"
#include "game/core/signal.h"

namespace RuntimeSettings {

class InternetConnectionManager : public zk::Component {
 public:
  static inline bool IsOnline = false;
  static inline SignalsFramework::Signal<> BecomeOnline;
  static inline SignalsFramework::Signal<> Offline;

  // Online: hides the no-internet popup and answers true; offline: shows it and answers false.
  static bool HasConnection();

  void start() override;
};

}  // namespace RuntimeSettings
