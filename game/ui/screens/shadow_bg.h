#pragma once
// The shade behind an open panel. While it is shown (from the start of its fade in) it catches touches, so the
// main menu behind cannot be pressed; from the start of its fade out it lets them through.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class Image;
}

namespace UI {

class ShadowBG : public zk::Component {
 public:
  zk::ui::Image* _image = nullptr;  // the object's own image unless set
  float fadeInDuration = 0.25f;
  float fadeOutDuration = 0.25f;
  float fadeInValue = 1;
  float fadeOutValue = 0;

  void Show();
  void Hide();

  void awake() override;

 private:
  void Fade(float alpha, float duration, bool catchTouches);
  zk::tween::Tween _tw;
};

}  // namespace UI
