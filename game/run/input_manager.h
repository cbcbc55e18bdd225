#pragma once
// Turns a press of the primary pointer, a first touch or the space key into one tap event per frame.
#include <functional>

#include "engine/core/component.h"
#include "game/core/event.h"

namespace PlayerControl {

class InputManager : public zk::Component {
 public:
  static InputManager* Instance() { return _instance.get(); }

  Event<> OnTap;
  void Activate(bool value) { _isActive = value; }
  bool isActive() const { return _isActive; }

  void awake() override;
  void update() override;

 private:
  static inline zk::Ref<InputManager> _instance;
  bool _isActive = false;
  bool duplicate_ = false;
};

}  // namespace PlayerControl
