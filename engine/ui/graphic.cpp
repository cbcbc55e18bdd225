/*
 * Links a graphic and its RectTransform to each other on awake, one graphic per rect: the first to
 * register keeps the slot until it is destroyed.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void Graphic::awake() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!rt) {
    log::get("ui")->warn("graphic on '{}' is not drawn: its object has no RectTransform", gameObject()->name());
    return;
  }
  // A refused graphic keeps rt_ null, so rectTransform() returns null for it.
  if (rt->graphic_ && rt->graphic_ != this) {
    log::get("ui")->warn("'{}' already has a graphic; the second one is not drawn", gameObject()->name());
    return;
  }
  rt_ = rt;
  rt->graphic_ = this;
  whenDestroyed(*this, [this] {
    if (rt_ && rt_->graphic_ == this) rt_->graphic_ = nullptr;
    rt_ = nullptr;
  });
}

}  // namespace zk::ui
