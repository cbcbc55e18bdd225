/*
 * Builds one pulse and hands it to the caller, who repeats it if needed. A duration of 0.6 gives
 * each of the two steps 0.3.
 */
#include "game/ui/motion/scale_pulse.h"

#include "engine/tween/tween_facade.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace UI {

zk::tween::Sequence ScalePulse(zk::ui::RectTransform& rt, float to, float back, float duration,
                               const zk::Object* owner) {
  float half = duration / 2;
  return zk::tween::sequence()
      .append(zk::ui::scaleTo(rt, to, half))
      .append(zk::ui::scaleTo(rt, back, half))
      .setUnscaledTime()
      .setTarget(owner);
}

}  // namespace UI
