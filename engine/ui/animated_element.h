#pragma once
// A UI element that shows and hides itself with a motion: a fade (through an opacity group on its object,
// added if missing), a scale from or to a fraction of its rest scale, and a slide from or to an offset of its
// rest position, each over a duration after an optional delay, on unscaled time.
//
// isShown() is the state asked for last: true from show() until hide(). While hidden the element is
// transparent and lets the pointer through; it takes the pointer again as soon as a show begins.
// onShowFinished / onHideFinished fire when a motion reaches its end, and also for an instant show or hide.
// show() on an element already shown and at rest fires onShowFinished again at once (likewise hide), so a
// caller waiting for the event is never left hanging. Reversing mid-motion starts from where it is.
// The rest pose (position and scale) is taken at creation; captureRestPose() takes it again.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

namespace zk::ui {

class OpacityGroup;
class RectTransform;

struct ElementMotion {
  float duration = 0.3f;  // seconds, unscaled
  float delay = 0;
  bool fade = true;
  bool scale = false;
  float scaleFactor = 0.8f;  // hidden scale as a fraction of the rest scale
  bool slide = false;
  Vector2 offset;  // hidden position relative to the rest position, canvas units
  tween::Ease ease = tween::Ease::OutQuad;
};

class AnimatedElement : public Component {
 public:
  ElementMotion showMotion;
  ElementMotion hideMotion;
  bool startHidden = false;           // hidden at once at creation
  bool deactivateWhenHidden = false;  // the object is deactivated at the end of a hide, reactivated by show

  UiEvent<> onShowFinished;
  UiEvent<> onHideFinished;

  void show(bool animate = true);
  void hide(bool animate = true);
  void toggle(bool animate = true) { isShown() ? hide(animate) : show(animate); }
  bool isShown() const { return shown_; }
  bool isAnimating() const { return animating_; }
  void captureRestPose();

  void awake() override;

 private:
  struct Pose {
    float alpha = 1, scale = 1;
    Vector2 offset;
  };
  static Pose lerp(const Pose& a, const Pose& b, float t);
  Pose hiddenPose(const ElementMotion& m) const;
  void beginMotion(bool showing, bool animate);
  void apply(const Pose& p, const ElementMotion& m);
  void finish();
  void progress(float eased);

  Ref<OpacityGroup> group_;
  RectTransform* rt_ = nullptr;
  Vector2 restPosition_;
  Vector3 restScale_ = Vector3::one();
  Pose pose_, from_, to_;
  tween::Tween motion_;
  bool shown_ = true;
  bool animating_ = false;
  bool showing_ = true;  // direction of the running motion
};

}  // namespace zk::ui
