/*
 * Tracks whether a widget is pressed and keeps its target graphic's tint in step. Pointer events,
 * disabling and loss of interactability all change pressed_, and each ends by applying the tint or
 * calling a hook. pressed_ is cleared before released() runs, so a later pointer-up does not
 * release twice.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  if (!on && pressed_) {
    pressed_ = false;
    released();
  }
  applyTint();
}

RectTransform* Selectable::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

Graphic* Selectable::targetGraphic() const {
  // An explicit choice wins even when it is null; there is no fallback then.
  if (targetSet_) return target_.get();
  auto* rt = gameObject()->transformAs<RectTransform>();
  return rt ? rt->graphic() : nullptr;
}

void Selectable::setTargetGraphic(Graphic* g) {
  // The old graphic is looked up before target_ changes, and whitened so that it keeps no leftover
  // tint.
  if (Graphic* old = targetGraphic(); old && old != g) old->setTint(Color::white());
  target_ = g;
  targetSet_ = true;
  applyTint();
}

void Selectable::setTints(const ColorTints& t) {
  tints_ = t;
  applyTint();
}

Color Selectable::currentTint() const {
  // Disabled takes precedence over pressed.
  if (!isInteractable()) return tints_.disabled;
  return pressed_ ? tints_.pressed : tints_.normal;
}

void Selectable::applyTint() {
  if (Graphic* g = targetGraphic()) g->setTint(currentTint());
}

void Selectable::setGroupsAllowInteraction(bool allow) {
  // Repeating the same value costs no tint update.
  if (allow == groupsAllow_) return;
  groupsAllow_ = allow;
  if (!allow && pressed_) {
    pressed_ = false;
    released();
  }
  applyTint();
}

void Selectable::awake() {
  auto* rt = gameObject()->transformAs<RectTransform>();
  attachPointerHandler(*this, *this);
  if (!rt) return;
  rt->selectables_.push_back(this);
  whenDestroyed(*this, [this, rt] {
    std::erase(rt->selectables_, this);
    // The graphic may outlive this widget, so its tint is reset.
    if (Graphic* g = targetGraphic()) g->setTint(Color::white());
  });
  applyTint();
}

void Selectable::onDisable() {
  if (pressed_) {
    pressed_ = false;
    released();
  }
  applyTint();
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (!isInteractable() || !isActiveAndEnabled()) return;
  pressed_ = true;
  applyTint();
  pressed();
}

void Selectable::onPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  applyTint();
  released();
}

}  // namespace zk::ui
