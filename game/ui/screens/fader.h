#pragma once
// A full-screen veil (an animated UI element) that panels close behind: OnFadeInFinish when it has covered the
// screen, OnFadeOutFinish when it has cleared. It starts hidden.
#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace zk::ui {
class AnimatedElement;
}

namespace UI {

class Fader : public zk::Component {
 public:
  zk::ui::AnimatedElement* _element = nullptr;  // the object's own element unless set
  zk::ui::UiEvent<> OnFadeInFinish;
  zk::ui::UiEvent<> OnFadeOutFinish;

  void Show();
  void Hide();

  void start() override;

 private:
  void Listen();
  bool _listening = false;
};

}  // namespace UI
