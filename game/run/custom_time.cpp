#include "game/run/custom_time.h"

#include "engine/core/reset_registry.h"
#include "engine/core/world.h"

namespace TimeManagement {

void CustomTime::ensureResetRegistered() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  zk::registerStaticReset([] {
    _localTimeScale = 1;
    _totalTime = 0;
    _initialGravity = {};
    _gravitySource = nullptr;
  });
}

void CustomTime::SetLocalTimeScale(float value) {
  ensureResetRegistered();
  _localTimeScale = value;
  PauseStateChanged.Fire(value <= 0);
}

float CustomTime::timeScale() { return _localTimeScale * zk::World::current()->time().timeScale; }

float CustomTime::deltaTime() { return _localTimeScale * zk::World::current()->time().deltaTime; }

float CustomTime::fixedDeltaTime() { return _localTimeScale * zk::World::current()->time().fixedDeltaTime; }

void CustomTime::Init() {
  ensureResetRegistered();
  zk::World& world = *zk::World::current();
  _initialGravity = world.physics().gravity();
  _gravitySource = &world.physics();
  world.dispatcher().addFrameRoutine([&world] {
    // The game is loaded before its physics world exists (the first body makes it): the gravity to scale
    // is the one that world is configured with, taken when it appears.
    zk::PhysicsStepper& physics = world.physics();
    if (&physics != _gravitySource) {
      _gravitySource = &physics;
      _initialGravity = physics.gravity();
    }
    physics.setGravity(_initialGravity * _localTimeScale);
    _totalTime += deltaTime();
    return true;
  });
  world.dispatcher().addStepRoutine([&world] {
    if (_localTimeScale > 0)
      world.physics().advance(world.time().fixedDeltaTime);
    else
      world.physics().dropPendingForces();
    return true;
  });
}

}  // namespace TimeManagement
