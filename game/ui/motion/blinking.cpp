/*
 * Runs a single endless routine while enabled. Each pass builds a new grow-and-shrink sequence on
 * unscaled time, then waits the same duration in real time.
 */
#include "game/ui/motion/blinking.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween_facade.h"
#include "engine/ui/ui_tweens.h"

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
  // Launch returns early while this handle is set, so it must be cleared for a later restart.
  _cor = {};
  _tween.kill();
}

zk::Routine Blinking::Blink() {
  while (true) {
    float half = duration / 2;
    _tween = zk::tween::sequence()
                 .append(zk::ui::scaleTo(*_rt, targetScale, half))
                 .append(zk::ui::scaleTo(*_rt, defaultScale, half))
                 .setUnscaledTime()
                 .setTarget(this);
    co_await zk::WaitRealSeconds{duration};
  }
}

}  // namespace UI
