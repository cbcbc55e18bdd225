/*
 * Puts a group in its rect's slot on awake and takes it out on destruction, keeping the alpha
 * within 0..1.
 */
#include "engine/ui/opacity_group.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void OpacityGroup::setAlpha(float a) { alpha_ = mathf::clamp01(a); }

void OpacityGroup::awake() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!rt) {
    log::get("ui")->warn("opacity group on '{}' has no effect: no RectTransform", gameObject()->name());
    return;
  }
  // The first group on an object keeps the slot; a later one is left unregistered.
  if (rt->group_) return;
  rt->group_ = this;
  whenDestroyed(*this, [this, rt] {
    if (rt->group_ == this) rt->group_ = nullptr;
  });
}

}  // namespace zk::ui
