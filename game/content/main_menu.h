#pragma once
// The start screen between runs: a "tap to play" zone over the whole screen. A tap on it starts the run
// (ButtonStart), lets the input manager pass taps on, and hides the menu. The full menus come later.
#include <functional>

#include "engine/core/component.h"

namespace zarnok {

class MainMenu : public zk::Component {
 public:
  static MainMenu* Instance() { return instance_.get(); }

  bool isShown() const { return shown_; }
  void Show();
  void Hide();
  // Called with the shown state whenever it changes (the desktop draws the start screen from it).
  std::function<void(bool)> onShownChanged;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  static inline zk::Ref<MainMenu> instance_;
  bool shown_ = true;
  uint64_t shownFrame_ = 0;
};

}  // namespace zarnok
