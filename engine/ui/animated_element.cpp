/*
 * Moves an element between its rest pose and a hidden pose made of alpha, scale and offset. show()
 * and hide() both go through beginMotion(), which sets from_ and to_ and starts a tween; its steps
 * call progress(), and finish() lands on to_ and fires the matching event. An instant change skips
 * the tween and calls finish() directly. awake() has to come first, since it finds the rect and
 * opacity group and records the rest position and scale that apply() builds on.
 */
#include "engine/ui/animated_element.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"

namespace zk::ui {

void AnimatedElement::awake() {
  rt_ = gameObject()->transformAs<RectTransform>();
  OpacityGroup* g = getComponent<OpacityGroup>();
  if (!g) g = gameObject()->addComponent<OpacityGroup>();
  group_ = g;
  captureRestPose();
  if (startHidden) {
    shown_ = false;
    pose_ = hiddenPose(hideMotion);
    pose_.alpha = 0;
    apply(pose_, hideMotion);
    if (OpacityGroup* og = group_.get()) {
      og->setInteractable(false);
      og->setBlocksRaycasts(false);
    }
    if (deactivateWhenHidden) gameObject()->setActive(false);
  }
}

void AnimatedElement::captureRestPose() {
  // The current pose is taken out before storing, so a capture in mid-motion still yields the rest
  // values: at x 130 with a pose offset of 30, the rest x is 100.
  if (rt_) restPosition_ = rt_->anchoredPosition() - pose_.offset;
  Vector3 s = transform().localScale();
  restScale_ = pose_.scale != 0 ? s / pose_.scale : s;
}

AnimatedElement::Pose AnimatedElement::lerp(const Pose& a, const Pose& b, float t) {
  return {a.alpha + (b.alpha - a.alpha) * t, a.scale + (b.scale - a.scale) * t, a.offset + (b.offset - a.offset) * t};
}

AnimatedElement::Pose AnimatedElement::hiddenPose(const ElementMotion& m) const {
  return {m.fade ? 0.0f : 1.0f, m.scale ? m.scaleFactor : 1.0f, m.slide ? m.offset : Vector2{}};
}

void AnimatedElement::show(bool animate) {
  if (!gameObject()->activeSelf()) gameObject()->setActive(true);
  beginMotion(true, animate);
}

void AnimatedElement::hide(bool animate) { beginMotion(false, animate); }

void AnimatedElement::beginMotion(bool showing, bool animate) {
  const ElementMotion& m = showing ? showMotion : hideMotion;
  if (showing == shown_ && !animating_) {
    // Already there: snap (in case something moved it) and report.
    to_ = showing ? Pose{} : pose_;
    finish();
    return;
  }
  if (showing == shown_ && animating_) return;  // already on its way
  shown_ = showing;
  showing_ = showing;
  if (showing) {
    // From rest-hidden, start at the show motion's own hidden pose; mid-motion, from where it is.
    if (!animating_) {
      pose_ = hiddenPose(m);
      pose_.alpha = m.fade ? 0.0f : 1.0f;
    }
    from_ = pose_;
    to_ = Pose{};
    if (OpacityGroup* g = group_.get()) {
      g->setInteractable(true);
      g->setBlocksRaycasts(true);
    }
  } else {
    from_ = pose_;
    to_ = hiddenPose(m);
    if (OpacityGroup* g = group_.get()) {
      g->setInteractable(false);
      g->setBlocksRaycasts(false);
    }
  }
  motion_.kill();
  // A zero duration with a positive delay still takes the tween path, so the delay is kept.
  if (!animate || (m.duration <= 0 && m.delay <= 0)) {
    finish();
    return;
  }
  animating_ = true;
  // Puts the start pose on the element now, without waiting for the first tween step.
  apply(pose_, m);
  motion_ = world()
                .system<tween::TweenSystem>()
                .value(0, 1, m.duration, [this](float e) { progress(e); })
                .setEase(m.ease)
                .setDelay(m.delay)
                .setUnscaledTime()
                .setTarget(this)
                .onComplete([this] { finish(); });
}

void AnimatedElement::progress(float eased) {
  if (!animating_) return;
  pose_ = lerp(from_, to_, eased);
  apply(pose_, showing_ ? showMotion : hideMotion);
}

void AnimatedElement::apply(const Pose& p, const ElementMotion& m) {
  if (OpacityGroup* g = group_.get()) g->setAlpha(p.alpha);
  // Position and scale are touched only by motions that use them, so game code may move the element freely.
  if (rt_ && (m.slide || p.offset.x != 0 || p.offset.y != 0)) rt_->setAnchoredPosition(restPosition_ + p.offset);
  if (m.scale || p.scale != 1) transform().setLocalScale(restScale_ * p.scale);
}

void AnimatedElement::finish() {
  const ElementMotion& m = shown_ ? showMotion : hideMotion;
  // Cleared before the events fire, so a listener that calls show() or hide() finds the element at
  // rest. With the flag still set, a repeated show() would return early without its event.
  animating_ = false;
  pose_ = to_;
  if (!shown_) pose_.alpha = 0;  // hidden is invisible, whatever the motion
  apply(pose_, m);
  if (shown_) {
    onShowFinished.invoke();
  } else {
    // Deactivation comes before the event: a listener may call show(), which reactivates the
    // object, and deactivating afterwards would undo that.
    if (deactivateWhenHidden && isAlive()) gameObject()->setActive(false);
    onHideFinished.invoke();
  }
}

}  // namespace zk::ui
