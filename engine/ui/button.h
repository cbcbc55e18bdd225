#pragma once
// A pressable widget: onPress when pressed while interactable; onRelease exactly once for every press, at the
// release or earlier if the button is disabled, deactivated, destroyed or made non-interactable meanwhile;
// onClick when the press ends over the button (see PointerHandler) and it is still interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace zk::ui {

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  void onPointerClick(const PointerEvent& e) override;

 protected:
  void pressed() override { onPress.invoke(); }
  void released() override { onRelease.invoke(); }
};

}  // namespace zk::ui
