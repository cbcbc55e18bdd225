#pragma once
// One breath of a pulsing widget: its uniform scale to `to` over half of `duration`, then to `back` over the
// other half, on real time, ending with `owner`.
#include "engine/tween/tween.h"

namespace zk {
class Object;
}
namespace zk::ui {
class RectTransform;
}

namespace UI {

zk::tween::Sequence ScalePulse(zk::ui::RectTransform& rt, float to, float back, float duration,
                               const zk::Object* owner);

}  // namespace UI
