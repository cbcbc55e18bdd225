#pragma once
// The multiplier badge on the video-collect button follows the button: whenever the button turns
// (non-)interactable, so does the badge.
#include "engine/core/component.h"

namespace zk::ui {
class Button;
}

namespace UI {

class MultiplierController : public zk::Component {
 public:
  zk::ui::Button* _button = nullptr;      // the button on this object unless set
  zk::ui::Button* _multiplier = nullptr;  // the badge

  void awake() override;
  void update() override;
};

}  // namespace UI
