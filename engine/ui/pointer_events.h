#pragma once
// Raw pointer events of one element for game code (a full-screen tap zone, say), without a button's
// interactable state or tints.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace zk::ui {

class PointerEvents : public Component, public PointerHandler {
 public:
  UiEvent<const PointerEvent&> onDown;
  UiEvent<const PointerEvent&> onUp;
  UiEvent<const PointerEvent&> onClick;

  void awake() override { attachPointerHandler(*this, *this); }
  void onPointerDown(const PointerEvent& e) override { onDown.invoke(e); }
  void onPointerUp(const PointerEvent& e) override { onUp.invoke(e); }
  void onPointerClick(const PointerEvent& e) override { onClick.invoke(e); }
};

}  // namespace zk::ui
