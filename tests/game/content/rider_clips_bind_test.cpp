// The riders' clips through the animator: built only where the animator module is part of the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/anim_loader.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/content/asset_file.h"
#include "game/content/rider_model.h"

namespace {

using zarnok::RiderSex;
using zk::stringId;

const std::filesystem::path kRidersDir = zarnok::assetsDir() / "anim" / "riders";

// A rider in a world of its own, with its animator driven directly instead of through world
// frames. The two pointers refer to objects of that world and are valid only as long as it lives.
struct AnimatedRider {
  zk::World world;
  zk::GameObject* root = nullptr;
  zk::anim::Animator* animator = nullptr;
  explicit AnimatedRider(RiderSex sex) {
    root = zarnok::buildRider(world, world.createObject("Model"), "Rider", {}, sex, zarnok::defaultRiderLook(sex));
    animator = root->getComponent<zk::anim::Animator>();
    animator->setPosesOn(true);
  }
  void frames(int n) {
    // Steps of 0.02 s, so 50 frames make one second.
    for (int i = 0; i < n; i++) animator->advance(0.02f);
  }
};

// Every clip loads, and the controller and each override bind to both riders without a refusal.
TEST(RiderClips, EveryClipLoadsAndEveryControllerBindsToBothRiders) {
  zk::log::LogCapture log;
  int controllers = 0;
  for (RiderSex sex : {RiderSex::Male, RiderSex::Female}) {
    AnimatedRider rider(sex);
    for (const auto& entry : std::filesystem::directory_iterator(kRidersDir)) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(::testing::Message() << int(sex) << " " << name);
      // Clips are only loaded. Whatever else lies in the folder is taken for a controller or an
      // override and must bind to the rider, so a file of another kind would fail here.
      if (name.ends_with(".clip.json")) {
        EXPECT_TRUE(zk::anim::loadClip(entry.path()));
        continue;
      }
      auto controller = zk::anim::loadController(entry.path());
      ASSERT_TRUE(controller);
      EXPECT_TRUE(rider.animator->setController(controller));
      controllers++;
    }
  }
  // Five files for each of the two riders: the base controller and its four overrides. The count
  // also catches a folder that has lost some of them.
  EXPECT_EQ(controllers, 2 * 5);
}

// The run's requests reach the states that show them, and each once-only reaction hands back to the seat.
TEST(RiderClips, EachRequestPlaysItsClipAndTheRiderSitsBackAfter) {
  struct Case {
    const char* name;
    std::function<void(zk::anim::Animator&)> request;
    const char* playing;
    const char* after;                                           // two seconds later
    std::function<void(zk::anim::Animator&)> release = nullptr;  // before those two seconds
  };
  // Three kinds of request are covered. Triggers play once and return to Sit by themselves;
  // WaterTouch and Lean hold their state while the value stays set; the cases with a release clear
  // that value and expect Sit. With both WaterLanding and WaterTouch set, Landing plays first and
  // then gives way to WaterTouch instead of Sit.
  const std::vector<Case> cases{
      {"flip",
       [](auto& a) {
         a.setTrigger(stringId("DoTrick"));
         a.setInteger(stringId("TrickIdx"), 0);
       },
       "Flip", "Sit"},
      {"spin",
       [](auto& a) {
         a.setTrigger(stringId("DoTrick"));
         a.setInteger(stringId("TrickIdx"), 1);
       },
       "Spin", "Sit"},
      {"superman",
       [](auto& a) {
         a.setTrigger(stringId("DoTrick"));
         a.setInteger(stringId("TrickIdx"), 2);
       },
       "Superman", "Sit"},
      {"failed shift", [](auto& a) { a.setTrigger(stringId("FailedSwitch")); }, "Wobble", "Sit"},
      {"water landing", [](auto& a) { a.setTrigger(stringId("WaterLanding")); }, "Landing", "Sit"},
      {"landing on water",
       [](auto& a) {
         a.setTrigger(stringId("WaterLanding"));
         a.setBool(stringId("WaterTouch"), true);
       },
       "Landing", "WaterTouch"},
      {"touching water", [](auto& a) { a.setBool(stringId("WaterTouch"), true); }, "WaterTouch", "WaterTouch"},
      {"out of the water", [](auto& a) { a.setBool(stringId("WaterTouch"), true); }, "WaterTouch", "Sit",
       [](auto& a) { a.setBool(stringId("WaterTouch"), false); }},
      {"curve left", [](auto& a) { a.setFloat(stringId("Lean"), -1); }, "LeanLeft", "LeanLeft"},
      {"curve right", [](auto& a) { a.setFloat(stringId("Lean"), 1); }, "LeanRight", "LeanRight"},
      {"out of the curve", [](auto& a) { a.setFloat(stringId("Lean"), -1); }, "LeanLeft", "Sit",
       [](auto& a) { a.setFloat(stringId("Lean"), 0); }},
  };
  auto controller = zk::anim::loadController(kRidersDir / "rider.controller.json");
  ASSERT_TRUE(controller);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rider for each case, so no trigger or value is left over from the one before. The
    // loaded controller is shared.
    AnimatedRider rider(RiderSex::Male);
    ASSERT_TRUE(rider.animator->setController(controller));
    // A few frames without a request, so that the request meets a controller already running.
    rider.frames(3);
    c.request(*rider.animator);
    rider.frames(2);
    EXPECT_EQ(rider.animator->currentStateName(), c.playing);
    // A held state has no clip end to wait for, so letting go must show within two frames, 0.04 s.
    if (c.release) {
      c.release(*rider.animator);
      rider.frames(2);
      EXPECT_EQ(rider.animator->currentStateName(), c.after) << "at once";
    }
    // 100 frames of 0.02 s are the two seconds in which a once-only clip must end, and in which a
    // held state must not drift away.
    rider.frames(100);
    EXPECT_EQ(rider.animator->currentStateName(), c.after);
  }
}

}  // namespace
