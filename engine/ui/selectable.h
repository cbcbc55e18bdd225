#pragma once
// Base of the widgets the player presses (buttons, toggles): an interactable flag, a target graphic and the
// tints it shows when normal, pressed and disabled. A widget counts as interactable when its own flag is on
// and every opacity group above it allows interaction (as of the last UI pass). Tints change at once.
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace zk::ui {

struct ColorTints {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool isInteractable() const { return interactable_ && groupsAllow_; }
  // Pressed from a press on it until the release, wherever the pointer goes meanwhile.
  bool isPressed() const { return pressed_; }

  // The graphic on the same object unless set.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g);
  const ColorTints& tints() const { return tints_; }
  void setTints(const ColorTints& t);
  Color currentTint() const;
  void applyTint();
  RectTransform* rectTransform() const;

  void awake() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  // Set by the UI pass from the opacity groups above.
  void setGroupsAllowInteraction(bool allow);

 protected:
  // Hooks for subclasses, around the pressed state.
  virtual void pressed() {}
  virtual void released() {}

 private:
  Ref<Graphic> target_;
  bool targetSet_ = false;
  ColorTints tints_;
  bool interactable_ = true;
  bool groupsAllow_ = true;
  bool pressed_ = false;
};

}  // namespace zk::ui
