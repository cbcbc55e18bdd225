/*
 * Both calls stop a waiting hide first, so at most one is pending.
 */
#include "game/ui/screens/optimize_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace UI {

void OptimizePanel::SetAll(bool on) {
  for (zk::GameObject* o : _objectListToDisable)
    if (o) o->setActive(on);
  if (_shadowBG) _shadowBG->setEnabled(on);
}

void OptimizePanel::ShowAll() {
  if (_hide) stopRoutine(_hide);
  _hide = {};
  SetAll(true);
}

void OptimizePanel::HideAll() {
  if (_hide) stopRoutine(_hide);
  _hide = {};
  // An inactive component has no slide to wait for, so the content goes at once.
  if (!isActiveAndEnabled()) {
    SetAll(false);
    return;
  }
  _hide = startRoutine(HideAfterSlide());
}

zk::Routine OptimizePanel::HideAfterSlide() {
  // Real time lets the hide finish in a paused game too.
  co_await zk::WaitRealSeconds{_animationDuration};
  _hide = {};
  SetAll(false);
}

}  // namespace UI
