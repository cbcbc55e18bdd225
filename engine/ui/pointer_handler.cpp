/*
 * Registers a component's pointer handler with its RectTransform and ties the removal to the
 * component's destruction.
 */
#include "engine/ui/pointer_handler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void attachPointerHandler(Component& c, PointerHandler& handler) {
  auto* rt = c.gameObject()->transformAs<RectTransform>();
  if (!rt) {
    log::get("ui")->warn("'{}' gets no pointer events: its object has no RectTransform", c.gameObject()->name());
    return;
  }
  rt->addPointerHandler(&c, &handler);
  // The callback runs after this function has returned, so it captures copies of the pointers.
  PointerHandler* h = &handler;
  whenDestroyed(c, [rt, h] { rt->removePointerHandler(h); });
}

}  // namespace zk::ui
