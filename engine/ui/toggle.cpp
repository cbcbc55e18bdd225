/*
 * Holds an on/off state and keeps the checkmark and the group in step with it. Clicks and both
 * setters go through set, which stores the value, has the group turn the others off, then updates
 * the checkmark and tells listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"
#include "engine/ui/when_destroyed.h"

namespace zk::ui {

void Toggle::awake() {
  Selectable::awake();
  whenDestroyed(*this, [this] {
    if (ToggleGroup* g = group_.get()) g->remove(this);
  });
  showState();
}

void Toggle::setCheckmark(Graphic* g) {
  checkmark_ = g;
  showState();
}

void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->remove(this);
  group_ = g;
  if (g) {
    g->add(this);
    if (isOn_) g->notifyToggleOn(this);
  }
}

void Toggle::set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // The group keeps one toggle on unless it allows switching off.
  if (!on && isOn_ && g && !g->allowSwitchOff()) return;
  if (on == isOn_) return;
  // Stored before notifyToggleOn, whose listeners may already read this toggle.
  isOn_ = on;
  if (on && g) g->notifyToggleOn(this, notify);
  showState();
  if (notify) onValueChanged.invoke(on);
}

void Toggle::showState() {
  if (Graphic* c = checkmark_.get()) c->setEnabled(isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (isInteractable() && isActiveAndEnabled()) setIsOn(!isOn_);
}

}  // namespace zk::ui
