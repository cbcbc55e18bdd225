/*
 * Builds tweens that animate colour, opacity, fill, position, size, scale and rotation of UI
 * elements. Each function finds the tween system of the element's own world, then hands it a
 * getter, a setter, an end value and a duration. The closures hold a bare pointer to the element,
 * so setTarget is what ties the tween to a lifetime: graphics and opacity groups are their own
 * target, rect transforms use their game object.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_transform.h"

namespace zk::ui {
namespace {

tween::TweenSystem& tweensOf(const Component& c) { return c.world().system<tween::TweenSystem>(); }
// Goes through the game object, which is dereferenced unchecked, so rt must have one.
tween::TweenSystem& tweensOf(const RectTransform& rt) { return rt.gameObject()->world().system<tween::TweenSystem>(); }

}  // namespace

// Writes the whole colour, alpha included, so it competes with a fadeTo running on the same
// graphic.
tween::Tween colorTo(Graphic& g, Color to, float duration) {
  Graphic* p = &g;
  return tweensOf(g).to([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, to, duration).setTarget(p);
}

tween::Tween fadeTo(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return tweensOf(g)
      .alphaTo([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, alpha, duration)
      .setTarget(p);
}

tween::Tween fadeTo(OpacityGroup& group, float alpha, float duration) {
  OpacityGroup* p = &group;
  return tweensOf(group).to([p] { return p->alpha(); }, [p](float a) { p->setAlpha(a); }, alpha, duration).setTarget(p);
}

tween::Tween fillAmountTo(Image& image, float amount, float duration) {
  Image* p = &image;
  return tweensOf(image)
      .to([p] { return p->fillAmount(); }, [p](float a) { p->setFillAmount(a); }, amount, duration)
      .setTarget(p);
}

// Sets both axes on every step, overwriting what a simultaneous anchorPosXTo or anchorPosYTo
// wrote.
tween::Tween anchorPosTo(RectTransform& rt, Vector2 to, float duration) {
  RectTransform* p = &rt;
  return tweensOf(rt)
      .to([p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->setAnchoredPosition(v); }, to, duration)
      .setTarget(rt.gameObject());
}

tween::Tween anchorPosXTo(RectTransform& rt, float x, float duration) {
  RectTransform* p = &rt;
  return tweensOf(rt)
      .to([p] { return p->anchoredPosition().x; }, [p](float v) { p->setAnchoredPositionX(v); }, x, duration)
      .setTarget(rt.gameObject());
}

tween::Tween anchorPosYTo(RectTransform& rt, float y, float duration) {
  RectTransform* p = &rt;
  return tweensOf(rt)
      .to([p] { return p->anchoredPosition().y; }, [p](float v) { p->setAnchoredPositionY(v); }, y, duration)
      .setTarget(rt.gameObject());
}

tween::Tween sizeDeltaTo(RectTransform& rt, Vector2 to, float duration) {
  RectTransform* p = &rt;
  return tweensOf(rt)
      .to([p] { return p->sizeDelta(); }, [p](Vector2 v) { p->setSizeDelta(v); }, to, duration)
      .setTarget(rt.gameObject());
}

// An uneven scale ends even: (1, 2, 1) with to = 1.5 finishes at (1.5, 1.5, 1.5).
tween::Tween scaleTo(RectTransform& rt, float to, float duration) {
  RectTransform* p = &rt;
  return tweensOf(rt)
      .to([p] { return p->localScale(); }, [p](Vector3 v) { p->setLocalScale(v); }, Vector3{to, to, to}, duration)
      .setTarget(rt.gameObject());
}

tween::Tween rotateZTo(RectTransform& rt, float degrees, float duration) {
  RectTransform* p = &rt;
  // x and y are read once, here, so later tilts don't alter the end rotation. From (0, 0, 350),
  // degrees = 10 targets (0, 0, 10), a turn of 20 degrees.
  Vector3 e = rt.localEulerAngles();
  return tweensOf(rt)
      .rotationTo([p] { return p->localRotation(); }, [p](Quaternion q) { p->setLocalRotation(q); },
                  Vector3{e.x, e.y, degrees}, duration)
      .setTarget(rt.gameObject());
}

}  // namespace zk::ui
