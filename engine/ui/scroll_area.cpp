/*
 * Scrolls by shifting the content's anchored y position. The offset is not stored but measured
 * from the two top edges on each query, so content moved by other code is seen as well. Drags and
 * normalized positions both go through setVerticalOffset(), which clamps, moves the content and
 * then reports the newly measured offset.
 */
#include "engine/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void ScrollArea::awake() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!rt) {
    log::get("ui")->warn("scroll area on '{}' has no effect: no RectTransform", gameObject()->name());
    return;
  }
  // The first area registered on an object keeps the slot.
  if (rt->scroll_) return;
  rt->scroll_ = this;
  whenDestroyed(*this, [this, rt] {
    if (rt->scroll_ == this) rt->scroll_ = nullptr;
  });
}

void ScrollArea::setContent(RectTransform* content) {
  content_.rt = content;
  // get() returns rt only while this reference holds, so the two must be set together.
  content_.owner = content ? static_cast<Object*>(content->gameObject()) : nullptr;
  clampOffset();
}

float ScrollArea::viewportHeight() const {
  auto* rt = gameObject()->transformAs<RectTransform>();
  return rt ? rt->size().y : 0;
}

float ScrollArea::contentHeight() const {
  RectTransform* c = content_.get();
  return c ? c->size().y : 0;
}

// Never below 0, which keeps the clamp ranges valid when the content is shorter than the viewport.
float ScrollArea::maxVerticalOffset() const { return std::max(0.0f, contentHeight() - viewportHeight()); }

float ScrollArea::verticalOffset() const {
  RectTransform* c = content_.get();
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!c || !rt) return 0;
  // The content's top edge in this element's space, against this rect's top edge.
  Vector2 topCanvas = c->localToCanvas().apply({0, c->rect().yMax()});
  Vector2 top;
  if (!rt->canvasToLocal(topCanvas, top)) return 0;
  // With y up, a content top at 190 against a rect top at 150 is an offset of 40.
  return top.y - rt->rect().yMax();
}

void ScrollArea::moveContent(float delta) {
  RectTransform* c = content_.get();
  if (!c || delta == 0) return;
  c->setAnchoredPositionY(c->anchoredPosition().y + delta);
}

void ScrollArea::setVerticalOffset(float offset) {
  float target = std::clamp(offset, 0.0f, maxVerticalOffset());
  float now = verticalOffset();
  if (target == now) return;
  moveContent(target - now);
  onScrolled.invoke(verticalOffset());
}

float ScrollArea::verticalNormalizedPosition() const {
  float max = maxVerticalOffset();
  // Offset 100 of 400 gives 0.75; the test also avoids dividing by zero.
  return max > 0 ? 1.0f - verticalOffset() / max : 1.0f;
}

void ScrollArea::setVerticalNormalizedPosition(float n) { setVerticalOffset((1.0f - n) * maxVerticalOffset()); }

void ScrollArea::clampOffset() {
  RectTransform* c = content_.get();
  if (!c) return;
  // The content is fitted first, because the maximum offset depends on its height.
  if (LinearLayout* l = c->linearLayout(); l && l->isActiveAndEnabled() && l->fitContent()) l->fitToChildren();
  float now = verticalOffset();
  float clamped = std::clamp(now, 0.0f, maxVerticalOffset());
  // The tolerance keeps rounding noise from moving the content and raising events.
  if (std::fabs(clamped - now) > 1e-4f) {
    moveContent(clamped - now);
    onScrolled.invoke(verticalOffset());
  }
}

void ScrollArea::beginDrag() { dragging_ = draggable_ && content_.get(); }

void ScrollArea::dragBy(float dy) {
  // Movement counts only after a beginDrag() that was accepted.
  if (!dragging_) return;
  setVerticalOffset(verticalOffset() + dy);
}

void ScrollArea::endDrag() { dragging_ = false; }

}  // namespace zk::ui
