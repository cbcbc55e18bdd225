/*
 * Places a rect's active children one after another along an axis and can resize the rect to hold
 * them. The public calls look up the current rects, while fitIn() and arrangeIn() work on rects
 * passed to them. Fitting comes before placing, because the alignment offsets depend on the final
 * length. Arranging overwrites the children's anchors, size and position.
 */
#include "engine/ui/linear_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {
namespace {

// Children filtered out here take up neither length nor spacing.
RectTransform* asLaidOutChild(Transform* t) {
  auto* rc = dynamic_cast<RectTransform*>(t);
  return rc && rc->gameObject()->activeSelf() && rc->gameObject()->isAlive() ? rc : nullptr;
}

}  // namespace

void LinearLayout::awake() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!rt) {
    log::get("ui")->warn("layout on '{}' has no effect: no RectTransform", gameObject()->name());
    return;
  }
  // The first layout on an object keeps the slot; a later one is not registered.
  if (rt->layout_) return;
  rt->layout_ = this;
  whenDestroyed(*this, [this, rt] {
    if (rt->layout_ == this) rt->layout_ = nullptr;
  });
}

float LinearLayout::contentLength() const {
  auto* rt = gameObject()->transformAs<RectTransform>();
  return rt ? contentLengthIn(rt->rect()) : 0;
}

// For a column with padding 10 above and below, three children 30 high and spacing 5, this gives
// 20 + 90 + 2 * 5 = 120.
float LinearLayout::contentLengthIn(const Rect& r) const {
  const bool vertical = axis_ == LayoutAxis::Vertical;
  float total = vertical ? padding_.top + padding_.bottom : padding_.left + padding_.right;
  int n = 0;
  for (Transform* t : transform().children())
    if (RectTransform* c = asLaidOutChild(t)) {
      Vector2 s = c->rectIn(r).size();
      total += vertical ? s.y : s.x;
      n++;
    }
  if (n > 1) total += spacing_ * float(n - 1);
  return total;
}

void LinearLayout::fitToChildren() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (rt && fit_ && fitIn(rt->parentRect())) rt->refreshChildren();
}

bool LinearLayout::fitIn(const Rect& parentRect) {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!rt || !fit_) return false;
  const Rect own = rt->rectIn(parentRect);
  const float len = contentLengthIn(own);
  const bool vertical = axis_ == LayoutAxis::Vertical;
  if (vertical ? own.height == len : own.width == len) return false;
  // sizeDelta absorbs the anchors' span along the axis.
  Vector2 span = {(rt->anchorMax_.x - rt->anchorMin_.x) * parentRect.width,
                  (rt->anchorMax_.y - rt->anchorMin_.y) * parentRect.height};
  // With anchors spanning half of a parent 400 high, a length of 120 is stored as 120 - 200 = -80.
  if (vertical)
    rt->sizeDelta_.y = len - span.y;
  else
    rt->sizeDelta_.x = len - span.x;
  rt->place(parentRect);
  return true;
}

void LinearLayout::arrange() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  if (!rt) return;
  fitToChildren();
  // The rect is read only now because the fit may have resized it.
  arrangeIn(rt->rect(), true);
}

void LinearLayout::arrangeIn(const Rect& r, bool refreshSubtrees) {
  auto* rt = gameObject()->transformAs<RectTransform>();
  const bool vertical = axis_ == LayoutAxis::Vertical;
  const float innerW = r.width - padding_.left - padding_.right;
  const float innerH = r.height - padding_.top - padding_.bottom;
  // hf is the share of spare width left of the children, 1 - vf the share of spare height above
  // them: 80 spare units at vf 0.5 start a column 40 down. Children longer than the inner rect
  // make the spare length negative.
  const float hf = horizontalFraction(alignment_), vf = verticalFraction(alignment_);

  float total = 0;
  int n = 0;
  for (Transform* t : rt->children())
    if (RectTransform* c = asLaidOutChild(t)) {
      Vector2 s = c->rectIn(r).size();
      total += vertical ? s.y : s.x;
      n++;
    }
  if (n == 0) return;
  total += spacing_ * float(n - 1);

  // Offsets from the inner rect's left and top edges.
  float cursor = vertical ? (innerH - total) * (1 - vf) : (innerW - total) * hf;
  for (Transform* t : rt->children()) {
    RectTransform* c = asLaidOutChild(t);
    if (!c) continue;
    Vector2 s = c->rectIn(r).size();
    if (controlCross_) (vertical ? s.x : s.y) = vertical ? innerW : innerH;
    float left, top;
    if (vertical) {
      left = padding_.left + (innerW - s.x) * hf;
      top = padding_.top + cursor;
      cursor += s.y + spacing_;
    } else {
      left = padding_.left + cursor;
      top = padding_.top + (innerH - s.y) * (1 - vf);
      cursor += s.x + spacing_;
    }
    // A child 100 by 40 with pivot (0.5, 0.5), left 10 and top 20, gets the position (60, -40).
    Vector2 pivot = c->pivot();
    c->anchorMin_ = c->anchorMax_ = {0, 1};
    // With both anchors on one point their span is zero, so sizeDelta is the whole size; s had to
    // be measured before the anchors changed.
    c->sizeDelta_ = s;
    // The anchor reference is the top-left corner; y runs down from it.
    c->anchoredPosition_ = {left + pivot.x * s.x, -(top + (1 - pivot.y) * s.y)};
    c->placed_ = {c->localPosition().x, c->localPosition().y};
    c->place(r);
    if (refreshSubtrees) c->refreshChildrenIn(c->rectIn(r));
  }
}

}  // namespace zk::ui
