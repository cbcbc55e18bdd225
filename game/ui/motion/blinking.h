#pragma once
// A badge or hint that keeps pulsing to targetScale and back while enabled. Stopping leaves the scale where the
// pulse was.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class RectTransform;
}

namespace UI {

class Blinking : public zk::Component {
 public:
  zk::ui::RectTransform* _rt = nullptr;  // the object's own rect unless set
  float targetScale = 1.1f;
  float defaultScale = 1;
  float duration = 0.25f;

  void Launch();
  void Stop();
  bool IsRunning() const { return bool(_cor); }

  void awake() override;
  void onEnable() override { Launch(); }
  void onDisable() override { Stop(); }

 private:
  zk::Routine Blink();

  zk::RoutineHandle _cor;
  zk::tween::Sequence _tween;
};

}  // namespace UI
