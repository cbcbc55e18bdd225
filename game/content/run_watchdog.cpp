/*
 * Adds up how long the vehicle stays in flight or on the tube, and sets it to Finished once either
 * time passes its limit. A count falls back to zero as soon as the vehicle leaves its states, so
 * it measures one unbroken stretch.
 */
#include "game/content/run_watchdog.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics_components/rigidbody.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"

namespace zarnok {

using PlayerControl::Vehicle;

void RunWatchdog::update() {
  auto* gm = PlayerControl::GameManager::Instance();
  Vehicle* v = gm ? gm->Player() : nullptr;
  if (!v) return;
  float dt = TimeManagement::CustomTime::deltaTime();
  Vehicle::State s = v->CurrentState();
  flight_ = s == Vehicle::State::WaitForStop ? flight_ + dt : 0;
  // These four states share one count, so passing from one to the next does not restart it.
  bool onTube = s == Vehicle::State::PrepareForGear || s == Vehicle::State::Running ||
                s == Vehicle::State::WaitForJump || s == Vehicle::State::PrepareForJump;
  tube_ = onTube ? tube_ + dt : 0;
  if (flight_ > maxFlightSeconds || tube_ > maxTubeSeconds) {
    // The vehicle is in one state at a time, so at most one count is above zero, and flight_ > 0
    // tells which limit was passed.
    zk::log::get("run")->warn("the ride did not {} within {:.0f} s; ending the run at {} m",
                              flight_ > 0 ? "come to rest" : "reach the trampoline",
                              flight_ > 0 ? maxFlightSeconds : maxTubeSeconds, int64_t(std::trunc(v->Distance())));
    flight_ = tube_ = 0;
    v->SetState(Vehicle::State::Finished);
  }
}

}  // namespace zarnok
