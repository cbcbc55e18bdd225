/*
 * Lays one rect over another that may be drawn on a different canvas. lateUpdate() calls follow(),
 * which takes the bounds of the target's corners, carries them through screen space into the
 * parent's local space and writes position and size. When a canvas, the parent or a conversion is
 * missing, the rect keeps its last placement.
 */
#include "game/ui/tutorial/rect_follower.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tutorial {

namespace {

// The canvas a rect is drawn on: the one its topmost rect carries.
zk::ui::Canvas* canvasOf(zk::Transform* t) {
  for (; t; t = t->parent())
    if (auto* rt = dynamic_cast<zk::ui::RectTransform*>(t); rt && rt->canvas()) return rt->canvas();
  return nullptr;
}

}  // namespace

void RectFollower::lateUpdate() { follow(); }

void RectFollower::follow() {
  auto* self = gameObject()->transformAs<zk::ui::RectTransform>();
  auto* other = target ? target->gameObject()->transformAs<zk::ui::RectTransform>() : nullptr;
  zk::ui::Canvas* selfCanvas = canvasOf(self);
  zk::ui::Canvas* otherCanvas = canvasOf(other);
  if (!selfCanvas || !otherCanvas) return;
  const auto corners = other->canvasCorners();
  zk::Vector2 lo = corners[0], hi = corners[0];
  for (zk::Vector2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // Through the screen (the two canvases may scale differently), then into the parent's rect.
  auto* parent = dynamic_cast<zk::ui::RectTransform*>(self->parent());
  if (!parent) return;
  zk::Vector2 a, b;
  if (!parent->canvasToLocal(selfCanvas->screenToCanvas(otherCanvas->canvasToScreen(lo)), a) ||
      !parent->canvasToLocal(selfCanvas->screenToCanvas(otherCanvas->canvasToScreen(hi)), b))
    return;
  const zk::ui::Rect r = parent->rect();
  const zk::Vector2 origin{r.xMin(), r.yMin()};
  lo = zk::Vector2{std::min(a.x, b.x), std::min(a.y, b.y)} - padding;
  hi = zk::Vector2{std::max(a.x, b.x), std::max(a.y, b.y)} + padding;
  // The anchored position counts from the parent's bottom left corner, hence the subtraction. With
  // converted corners (100, 200) and (300, 260), padding 12 and a parent whose minimum is (-540,
  // -960), the rect lands at (628, 1148) with size 224 by 84.
  self->setAnchoredPosition(lo - origin);
  self->setSizeDelta(hi - lo);
}

}  // namespace Tutorial
