#include "game/ui/motion/blinking.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/motion/scale_pulse.h"

namespace UI {

void Blinking::awake() {
  if (!_rt) _rt = gameObject()->transformAs<zk::ui::RectTransform>();
}

void Blinking::Launch() {
  if (_cor || !_rt || !isActiveAndEnabled()) return;
  _cor = startRoutine(Blink());
}

void Blinking::Stop() {
  if (_cor) stopRoutine(_cor);
  _cor = {};
  _tween.kill();
}

zk::Routine Blinking::Blink() {
  while (true) {
    _tween = ScalePulse(*_rt, targetScale, defaultScale, duration, this);
    co_await zk::WaitRealSeconds{duration};
  }
}

}  // namespace UI
