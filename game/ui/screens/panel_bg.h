#pragma once
// A panel that slides vertically between a hidden and a shown anchored height. A new slide stops the previous
// one, so a panel reversed mid-slide never ends at the position of the slide it abandoned.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class RectTransform;
}

namespace UI {

class PanelBG : public zk::Component {
 public:
  zk::ui::RectTransform* _rt = nullptr;  // the object's own rect unless set
  float moveDurationIn = 0.25f;
  float moveDurationOut = 0.25f;
  float sourcePosY = 0;  // hidden
  float targetPosY = 0;  // shown

  zk::tween::Tween Show();
  zk::tween::Tween Hide();
  bool IsMoving() const { return _tw.isAlive() && _tw.isPlaying(); }

  void awake() override;

 private:
  zk::tween::Tween Slide(float y, float duration);
  zk::tween::Tween _tw;
};

}  // namespace UI
