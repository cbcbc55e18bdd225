#pragma once
// Switches a panel's heavy content off while the panel is closed: HideAll waits for the closing slide and then
// deactivates it; ShowAll brings it back at once and cancels a HideAll still waiting (a panel reopened within
// the slide keeps its content).
#include <vector>

#include "engine/core/component.h"

namespace zk::ui {
class Image;
}

namespace UI {

class OptimizePanel : public zk::Component {
 public:
  std::vector<zk::GameObject*> _objectListToDisable;
  zk::ui::Image* _shadowBG = nullptr;
  float _animationDuration = 0.25f;

  void ShowAll();
  void HideAll();
  bool HidePending() const { return bool(_hide); }

 private:
  zk::Routine HideAfterSlide();
  void SetAll(bool on);
  zk::RoutineHandle _hide;
};

}  // namespace UI
