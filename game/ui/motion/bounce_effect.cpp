/*
 * Uses two routines: a watcher that checks the button each frame, and a pulse that the watcher
 * starts while the button is interactable and stops otherwise.
 */
#include "game/ui/motion/bounce_effect.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/tween/tween_facade.h"
#include "engine/ui/ui_tweens.h"

namespace UI {

void BounceEffect::awake() {
  if (!_rt) _rt = gameObject()->transformAs<zk::ui::RectTransform>();
  if (!_button) _button = getComponent<zk::ui::Selectable>();
}

void BounceEffect::Launch() {
  if (_watch || !isActiveAndEnabled()) return;
  _watch = startRoutine(Watch());
}

void BounceEffect::onDisable() {
  // The scheduler ends this object's routines on deactivation; the handles must not outlive them.
  if (_watch) stopRoutine(_watch);
  _watch = {};
  Stop();
}

// Leaves the watcher running, so a call on its own lasts only until the next check that finds the
// button interactable.
void BounceEffect::Stop() {
  if (_cor) stopRoutine(_cor);
  _cor = {};
  // Killed before the scale is reset, so the tween can't overwrite the default.
  _tween.kill();
  if (_rt) _rt->setUniformScale(_defaultValue);
}

zk::Routine BounceEffect::Watch() {
  while (true) {
    // A missing button counts as not interactable and keeps the scale at the default.
    if (!_button || !_button->isInteractable())
      Stop();
    else if (!_cor)
      _cor = startRoutine(Pulse());
    co_await zk::WaitFrame{};
  }
}

zk::Routine BounceEffect::Pulse() {
  while (_rt && gameObject()->activeInHierarchy()) {
    float half = _animationDuration / 2;
    _tween = zk::tween::sequence()
                 .append(zk::ui::scaleTo(*_rt, _maxValue, half))
                 .append(zk::ui::scaleTo(*_rt, _minValue, half))
                 .setUnscaledTime()
                 .setTarget(this);
    co_await zk::WaitRealSeconds{_animationDuration};
  }
  // Lets the watcher start a new pulse after this loop ends by itself.
  _cor = {};
}

}  // namespace UI
