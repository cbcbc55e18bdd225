/*
 * Tracks its toggles by raw pointer and turns the others off when one comes on. Toggles leave the
 * list when they change group or are destroyed, and onDestroy clears their references back to the
 * group.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace zk::ui {

bool ToggleGroup::anyTogglesOn() const { return firstActiveToggle() != nullptr; }

Toggle* ToggleGroup::firstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
  // Copy: a listener may move toggles between groups.
  std::vector<Toggle*> others = toggles_;
  for (Toggle* t : others) {
    if (t == on || !t->isOn_) continue;
    // Written directly, since Toggle::set refuses to turn off a toggle while allowSwitchOff is
    // false.
    t->isOn_ = false;
    t->showState();
    if (notify) t->onValueChanged.invoke(false);
  }
}

void ToggleGroup::add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::onDestroy() {
  for (Toggle* t : toggles_) t->group_.reset();
  toggles_.clear();
}

}  // namespace zk::ui
