/*
 * Sizes a root rect to cover the window in canvas units and enrols the canvas with the world's
 * CanvasSystem. awake() registers it and fits it once; after that the system's layout() calls
 * fitToScreen(), which picks up changed scale settings.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void Canvas::setSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (auto* sys = world().findSystem<CanvasSystem>()) sys->markCanvasOrderDirty();
}

void Canvas::setMatchWidthOrHeight(float m) { match_ = mathf::clamp01(m); }

// Blending logarithms makes opposite ratios cancel. A 2160 x 960 window against 1080 x 1920 gives
// logs of 1 and -1, so match 0.5 yields 2^0 = 1, where a plain average of 2 and 0.5 would give
// 1.25.
float Canvas::scaleFactorFor(CanvasScaleMode mode, Vector2 reference, float match, float constantScale, float w,
                             float h) {
  if (mode == CanvasScaleMode::ConstantPixelSize || reference.x <= 0 || reference.y <= 0 || w <= 0 || h <= 0)
    return constantScale > 0 ? constantScale : 1;
  float logW = std::log2(w / reference.x), logH = std::log2(h / reference.y);
  return std::exp2(mathf::lerp(logW, logH, match));
}

RectTransform* Canvas::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

void Canvas::fitToScreen(float w, float h) {
  scaleFactor_ = scaleFactorFor(scaleMode_, reference_, match_, constantScale_, w, h);
  size_ = {w / scaleFactor_, h / scaleFactor_};
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Origin of canvas space at the bottom left of the window.
  rt->anchorMin_ = rt->anchorMax_ = {0, 0};
  rt->sizeDelta_ = size_;
  // Anchored at the origin, the pivot must sit at size times pivot: 1080 x 1920 with a centre
  // pivot gives (540, 960).
  rt->anchoredPosition_ = {size_.x * rt->pivot_.x, size_.y * rt->pivot_.y};
  rt->placed_ = {rt->localPosition().x, rt->localPosition().y};
  rt->place(Rect{});
}

void Canvas::awake() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    log::get("ui")->warn("canvas on '{}' ignored: its object has no RectTransform", gameObject()->name());
    return;
  }
  if (rt->parent()) {
    log::get("ui")->warn("canvas on '{}' ignored: a canvas must be a root object", gameObject()->name());
    return;
  }
  rt->canvas_ = this;
  auto& sys = world().system<CanvasSystem>();
  order_ = sys.registerCanvas(this);
  whenDestroyed(*this, [this, rt] {
    if (auto* s = world().findSystem<CanvasSystem>()) s->unregisterCanvas(this);
    // Clears the link only if it still points here, so another canvas set on the rect since then
    // keeps its own.
    if (rt->canvas_ == this) rt->canvas_ = nullptr;
  });
  fitToScreen(world().screenWidth(), world().screenHeight());
}

}  // namespace zk::ui
