#pragma once
// The game clock: the engine clock times a local scale that pauses or slows the game world (timers,
// gravity, physics stepping) while menus and UI animations keep running on the engine clock.
#include "engine/math/vector3.h"
#include "game/core/signal.h"

namespace zk {
class PhysicsStepper;
}

namespace TimeManagement {

class CustomTime {
 public:
  // Fired on every write of LocalTimeScale, also when unchanged; true when the new scale is <= 0.
  static inline SignalsFramework::Signal<bool> PauseStateChanged;

  static float LocalTimeScale() { return _localTimeScale; }
  static void SetLocalTimeScale(float value);

  static float timeScale();
  static float deltaTime();
  static float fixedDeltaTime();
  static float time() { return _totalTime; }

  // Start-up hook: called once when the game is loaded, on the current world.
  static void Init();

 private:
  static void ensureResetRegistered();
  static inline float _localTimeScale = 1;
  static inline float _totalTime = 0;
  static inline zk::Vector3 _initialGravity{};
  // The physics world _initialGravity was taken from.
  static inline const zk::PhysicsStepper* _gravitySource = nullptr;
};

}  // namespace TimeManagement
