#pragma once
// Plays a sound group through the sounds manager whenever the button on the same object is clicked.
#include <string>

#include "engine/core/component.h"

namespace UI {

class ButtonSoundClick : public zk::Component {
 public:
  std::string _sound = "ui_click";

  void start() override;
};

}  // namespace UI
