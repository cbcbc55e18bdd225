#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/reactive/subscription.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "tests/support/autoplay_world.h"

namespace {

using PlayerControl::GameManager;
using PlayerControl::Vehicle;

// Whole autoplayed runs: the tube reports the water without a break from the start of the downhill to the
// take-off (the spray and the water sound follow the report), nothing in flight, and from its first touch of the
// pool until it comes to rest.
TEST(WaterTouch, HoldsOnTheSlideIsOffInFlightAndHoldsInThePool) {
  zk::log::LogCapture quiet;
  for (uint32_t seed = 1; seed <= 5; seed++) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    zk::testing::AutoplayWorld game(seed, 2);
    Vehicle* vehicle = game.vehicle();
    ASSERT_NE(vehicle, nullptr);
    // The vehicle's own events mark the phases; each fires before the touch report of its state change.
    enum class Phase { Menu, Slide, Flight, Pool };
    Phase phase = Phase::Menu;
    bool touching = false;
    int frame = 0, rests = 0;
    std::vector<std::string> faults;
    auto fault = [&](const char* what) {
      if (faults.size() < 5) faults.push_back(std::string(what) + " at frame " + std::to_string(frame));
    };
    auto downhill = vehicle->OnCarStartedDownhill.add([&] { phase = Phase::Slide; });
    auto jumped = vehicle->OnCarJumped.add([&] { phase = Phase::Flight; });
    auto finished = vehicle->OnCarFinished.add([&] {
      if (phase != Phase::Pool) fault("rest without a touch of the pool");
      phase = Phase::Menu;
      rests++;
    });
    // The raw stream, so each report is seen in the step that makes it.
    zk::rx::ScopedSubscription touches = GameManager::WaterTouch.subscribe([&](const bool& on) {
      if (phase == Phase::Slide && !on) fault("the touch broke on the slide");
      if (phase == Phase::Pool && !on) fault("the touch broke in the pool");
      if (phase == Phase::Flight && on) {
        if (vehicle->Rigid()->position().y > 1) fault("a touch in the air");
        phase = Phase::Pool;
      }
      touching = on;
    });
    for (; frame < 60 * 150 && !game.finished(); frame++) {
      game.step();
      if ((phase == Phase::Slide || phase == Phase::Pool) && !touching) fault("no touch");
      if (phase == Phase::Flight && touching) fault("a touch in flight");
    }
    vehicle->OnCarStartedDownhill.remove(downhill);
    vehicle->OnCarJumped.remove(jumped);
    vehicle->OnCarFinished.remove(finished);
    EXPECT_EQ(rests, 2);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  }
}

}  // namespace
