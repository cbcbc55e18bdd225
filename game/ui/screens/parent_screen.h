#pragma once
// Base of every screen on the UI canvas. ToggleScreen fires after every Toggle, so badges that depend on which
// screen is open can look again.
#include "engine/core/component.h"
#include "game/core/signal.h"

namespace UI {

class ParentScreen : public zk::Component {
 public:
  bool ActiveNow = false;
  static inline SignalsFramework::Signal<> ToggleScreen;

  virtual void Show() { ActiveNow = true; }
  virtual void Hide() { ActiveNow = false; }
  void Toggle() {
    if (ActiveNow)
      Hide();
    else
      Show();
    ToggleScreen.Fire();
  }
};

// The screen that shows the run itself; nothing of its own yet.
class GameScreen : public ParentScreen {};

}  // namespace UI
