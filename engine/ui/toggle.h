#pragma once
// An on/off widget: a click flips isOn. The checkmark graphic (if any) is enabled exactly while on. In a
// toggle group, turning one on turns the others off; without allowSwitchOff the group keeps one on.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace zk::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }

  Graphic* checkmark() const { return checkmark_.get(); }
  void setCheckmark(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* g);

  void awake() override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showState();
  bool isOn_ = false;
  Ref<Graphic> checkmark_;
  Ref<ToggleGroup> group_;
};

}  // namespace zk::ui
