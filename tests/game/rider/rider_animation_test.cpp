// The rider's animation on the vehicle: the run's events and trick requests through the shipped controller,
// and the linker choosing a controller per rider and skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/content/asset_file.h"
#include "game/content/rider_model.h"
#include "game/rider/player_skin_setter.h"
#include "game/rider/vehicle_animator.h"
#include "game/rider/vehicle_animator_controller_linker.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "tests/support/world_fixture.h"

namespace {

using Characters::Character;
using Characters::CharacterSex;
using PlayerControl::GameManager;
using PlayerControl::VehicleAnimator;
using PlayerControl::VehicleAnimatorControllerLinker;
using PlayerControl::VehicleAnimatorControllerLinkerConfig;
using Skins::SkinAnimationsType;

// Loaded from the assets directory on the first call and shared by the later ones. It is const, so
// a test that needs a different config changes a copy.
std::shared_ptr<const VehicleAnimatorControllerLinkerConfig> shippedConfig() {
  static auto config = std::make_shared<const VehicleAnimatorControllerLinkerConfig>(
      *PlayerControl::loadLinkerConfig(zarnok::assetsDir() / "anim" / "rider_linker.json"));
  return config;
}

// Only the id and the sex are filled in; the other fields keep their defaults.
Character riderOf(const char* id, CharacterSex sex) {
  Character c;
  c._id = id;
  c._sex = sex;
  return c;
}

// Every skin made here has the same id, so a different controller for the same rider can only come
// from the animation type.
Skins::Skin skinOf(SkinAnimationsType type) {
  Skins::Skin s;
  s._id = "skin";
  s._skinAnimationsType = type;
  return s;
}

// The vehicle as the game scene builds it: the skin setter, the linker beside the rider, the animator driver.
class RiderOnVehicle : public zk::testing::WorldFixture {
 protected:
  // The linker sits on the model object and the rider is built under it, since Link looks for the
  // animator among the children. The rider and its controller are in place before the driver is
  // added.
  void SetUp() override {
    WorldFixture::SetUp();
    TimeManagement::CustomTime::Init();
    world().beginBatch();
    zk::GameObject* vehicle = world().createObject("Vehicle");
    vehicle->addComponent<Skins::PlayerSkinSetter>();
    zk::GameObject* model = world().createObject("Model");
    model->transform().setParent(&vehicle->transform(), false);
    linker = model->addComponent<VehicleAnimatorControllerLinker>();
    linker->_config = shippedConfig();
    zarnok::buildRider(world(), model, "Rider", {}, zarnok::RiderSex::Male,
                       zarnok::defaultRiderLook(zarnok::RiderSex::Male));
    const Character boy = riderOf("boy", CharacterSex::Male);
    const Skins::Skin ring = skinOf(SkinAnimationsType::FREE);
    linker->Link(&boy, &ring);
    driver = vehicle->addComponent<VehicleAnimator>();
    world().endBatch();
    step();
    // Read after the first step, which gives the driver a frame to find the rider. The pointer is
    // not refreshed: once a test destroys the rider, state() and the helpers built on it must not
    // be called.
    animator = driver->CurrentAnimator();
  }
  std::string state() const { return std::string(animator->currentStateName()); }
  // These are state names of the shipped controller, so a trick renamed or added there has to be
  // changed here too.
  bool inTrick() const {
    const std::string s = state();
    return s == "Flip" || s == "Spin" || s == "Superman";
  }
  // Steps until the rider sits again; false if it never does within ten seconds.
  bool stepUntilSitting() {
    // The state is checked before each step, so a rider who already sits costs no frame. The limit
    // is 600 steps of a sixtieth of a second.
    for (int i = 0; i < 600 && state() != "Sit"; ++i) step();
    return state() == "Sit";
  }

  VehicleAnimatorControllerLinker* linker = nullptr;
  VehicleAnimator* driver = nullptr;
  zk::anim::Animator* animator = nullptr;
};

TEST_F(RiderOnVehicle, ATrickRequestedDuringATrickIsDroppedAndTheNextAfterItIsTaken) {
  ASSERT_NE(animator, nullptr);
  ASSERT_EQ(state(), "Sit");
  std::set<std::string> tricksSeen;
  // If the draw among the three tricks is even, 24 rounds miss one of them with odds of about 1 in
  // 5,600, so the count of three at the end is a steady check.
  for (int trick = 0; trick < 24; ++trick) {
    // A request is first only remembered: WaitingForTrick holds until the next step turns it into
    // a running trick and clears it.
    driver->TryToLaunchTrick();
    EXPECT_TRUE(driver->WaitingForTrick());
    step();
    ASSERT_TRUE(inTrick()) << state();
    EXPECT_TRUE(driver->TrickRunning());
    EXPECT_FALSE(driver->WaitingForTrick());
    tricksSeen.insert(state());

    // The trick has to outlast these ten frames, or the request below would find the rider seated
    // and be taken.
    step(10);
    driver->TryToLaunchTrick();  // mid-trick: dropped, so nothing waits for the seat
    EXPECT_FALSE(driver->WaitingForTrick());
    ASSERT_TRUE(stepUntilSitting());
    EXPECT_FALSE(driver->TrickRunning());
    // One more frame after sitting down is when a request that had been kept would start its
    // trick.
    step();
    EXPECT_EQ(state(), "Sit") << "a dropped request must not start a trick later";
  }
  EXPECT_EQ(tricksSeen.size(), 3u) << "the trick is drawn among all three";
}

TEST_F(RiderOnVehicle, TheRunsEventsPlayTheirReactionsAndTheGameClockFreezesTheRider) {
  ASSERT_NE(animator, nullptr);
  // The wobble ends by itself, so no second event is needed to bring the rider back to Sit. The
  // two steps leave time for the event to arrive and for the animator to change state.
  GameManager::MissingShift.Fire();
  step(2);
  EXPECT_EQ(state(), "Wobble");
  ASSERT_TRUE(stepUntilSitting());

  // This event carries a flag: true puts the rider in the water pose and false ends it.
  GameManager::WaterTouch.Fire(true);
  step(2);
  EXPECT_EQ(state(), "WaterTouch");
  GameManager::WaterTouch.Fire(false);
  step(2);
  EXPECT_EQ(state(), "Sit");

  driver->TryToLaunchTrick();
  step();
  ASSERT_TRUE(inTrick());
  GameManager::WaterLanding.Fire();  // the splash cuts the trick short and ends it
  step(2);
  EXPECT_EQ(state(), "Landing");
  EXPECT_FALSE(driver->TrickRunning());

  // The world goes on stepping while the game clock stands still. The step lets the driver pass
  // the zero scale on as the animator's speed; after that the clip time is compared exactly,
  // because a frozen clip may not move at all.
  TimeManagement::CustomTime::SetLocalTimeScale(0);
  step();
  EXPECT_EQ(animator->speed(), 0);
  const float t = animator->normalizedTime();
  step(30);
  EXPECT_EQ(animator->normalizedTime(), t);
  // The scale is set through a static call, so it is put back here and not left at zero for later
  // tests.
  TimeManagement::CustomTime::SetLocalTimeScale(1);
}

// The skin setter destroys the rider it replaces before its change report arrives: in between, the driver must
// let go of the destroyed animator rather than drive it.
TEST_F(RiderOnVehicle, ARiderDestroyedUnderTheDriverIsLetGo) {
  ASSERT_NE(animator, nullptr);
  world().destroy(animator->gameObject());
  step(2);
  EXPECT_EQ(driver->CurrentAnimator(), nullptr);
  // With no animator to play it, a request is refused and not stored, so it cannot start a trick
  // on a later rider.
  driver->TryToLaunchTrick();
  EXPECT_FALSE(driver->WaitingForTrick());
}

// The rider leans into the flight's roll, smoothed, and sits up again when the tube is level.
TEST_F(RiderOnVehicle, TheRiderLeansWithTheRollAndSitsUpWhenLevel) {
  ASSERT_NE(animator, nullptr);
  zk::Transform& vehicle = driver->transform();
  struct Case {
    float roll;
    const char* state;
  };
  // Level comes after each side, so both leans start from Sit and both returns are checked. A roll
  // of 5 degrees leans right and -5 leans left. The first check comes after 3 frames, 0.05 s, and
  // the second a full second later.
  for (const Case& c : {Case{5, "LeanRight"}, Case{0, "Sit"}, Case{-5, "LeanLeft"}, Case{0, "Sit"}}) {
    SCOPED_TRACE(c.roll);
    vehicle.setEulerAngles({0, 0, c.roll});
    step(3);
    EXPECT_NE(state(), c.state) << "a lean eases in: a few frames are not enough";
    step(60);
    EXPECT_EQ(state(), c.state);
  }
}

TEST(RiderLinker, EachRiderAndPoseFamilyGetsItsControllerAndAGapIsLoggedKeepingThePrevious) {
  zk::World world;
  zk::GameObject* model = world.createObject("Model");
  auto* linker = model->addComponent<VehicleAnimatorControllerLinker>();
  zk::GameObject* rider = zarnok::buildRider(world, model, "Rider", {}, zarnok::RiderSex::Female,
                                             zarnok::defaultRiderLook(zarnok::RiderSex::Female));
  auto* animator = rider->getComponent<zk::anim::Animator>();
  rider->setActive(false);  // found among inactive children too

  auto base = shippedConfig();
  // The edits below go by position: group 1 is the female one and its entry 3 is HAND. The two
  // asserts stop the test if the shipped file is reordered, before a wrong entry is changed.
  const auto& femaleHand = base->AnimatorVariants[1].Variants[3];
  ASSERT_EQ(base->AnimatorVariants[1].Sex, CharacterSex::Female);
  ASSERT_EQ(femaleHand.SkinAnimationsType, SkinAnimationsType::HAND);
  auto withoutFemaleHand = std::make_shared<VehicleAnimatorControllerLinkerConfig>(*base);
  withoutFemaleHand->AnimatorVariants[1].Variants.pop_back();
  auto unassigned = std::make_shared<VehicleAnimatorControllerLinkerConfig>(*base);
  // The entry stays but has no controller, which is reported differently from an entry that is
  // absent.
  unassigned->AnimatorVariants[1].Variants[3].Animator = nullptr;
  auto maleOnly = std::make_shared<VehicleAnimatorControllerLinkerConfig>(*base);
  maleOnly->AnimatorVariants.pop_back();

  struct Case {
    std::shared_ptr<const VehicleAnimatorControllerLinkerConfig> config;
    SkinAnimationsType type;
    const char* error;  // nullptr: linked
  };
  // The order matters because all cases share one animator. The first links the HAND controller,
  // the three failing ones must leave it there, and the last shows that linking still works by
  // switching to ANIMAL.
  const std::vector<Case> cases = {
      {base, SkinAnimationsType::HAND, nullptr},
      {withoutFemaleHand, SkinAnimationsType::HAND, "Cannot find animator variant by skinAnimationsType for [HAND]"},
      {unassigned, SkinAnimationsType::HAND, "Animator has not assigned for variant [Female:HAND]"},
      {maleOnly, SkinAnimationsType::FREE, "Cannot find animator variants by sex for [Female]"},
      {base, SkinAnimationsType::ANIMAL, nullptr},
  };
  const Character girl = riderOf("girl", CharacterSex::Female);
  for (const Case& c : cases) {
    SCOPED_TRACE(Skins::toString(c.type));
    const zk::anim::Controller* before = animator->controller();
    linker->_config = c.config;
    // A new capture for each case keeps the errors of earlier cases out of the count.
    zk::log::LogCapture log;
    const Skins::Skin skin = skinOf(c.type);
    linker->Link(&girl, &skin);
    if (c.error) {
      EXPECT_EQ(log.count(c.error), 1u);
      EXPECT_EQ(animator->controller(), before);
    } else {
      EXPECT_TRUE(log.records().empty());
      // The enum value serves as the index, which is right only while the variants are listed in
      // enum order.
      const auto& wanted = c.config->AnimatorVariants[1].Variants[size_t(c.type)].Animator;
      EXPECT_EQ(animator->controller(), wanted.get());
    }
  }
  const zk::anim::Controller* kept = animator->controller();
  // Null for both rider and skin must leave the last linked controller in place.
  linker->Link(nullptr, nullptr);
  EXPECT_EQ(animator->controller(), kept);
}

TEST(RiderLinker, TheShippedConfigCoversBothRidersAndEveryPoseFamilyAndAMalformedOneIsRefused) {
  auto config = shippedConfig();
  for (CharacterSex sex : {CharacterSex::Male, CharacterSex::Female}) {
    for (SkinAnimationsType type :
         {SkinAnimationsType::ANIMAL, SkinAnimationsType::BANAN, SkinAnimationsType::FREE, SkinAnimationsType::HAND}) {
      // Searched and not indexed, so this check does not depend on the order in the file. An entry
      // without a controller does not count as found.
      bool found = false;
      for (const auto& bySex : config->AnimatorVariants)
        for (const auto& v : bySex.Variants)
          if (bySex.Sex == sex && v.SkinAnimationsType == type && v.Animator) found = true;
      EXPECT_TRUE(found) << Characters::toString(sex) << " " << Skins::toString(type);
    }
  }

  struct Bad {
    const char* json;
    const char* named;
  };
  // Each text breaks one level deeper than the one before: the root, the sex, the pose type, then
  // the controller file. The second string is what the log must contain, so the message has to
  // point at the broken place.
  const std::vector<Bad> bad = {
      {"[1, 2]", "variants"},
      {R"({"variants": [{"sex": "Robot", "variants": []}]})", "unknown sex \"Robot\""},
      {R"({"variants": [{"sex": "Male", "variants": [{"type": "TAIL", "animator": ""}]}]})", "variants[0].type"},
      {R"({"variants": [{"sex": "Male", "variants": [{"type": "HAND", "animator": "nowhere.json"}]}]})",
       "\"nowhere.json\" did not load"},
  };
  const auto file = std::filesystem::temp_directory_path() / "rider_linker_bad.json";
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.json);
    {
      // The inner block closes the stream, so the text is on disk before the loader opens the
      // file.
      std::ofstream out(file);
      out << b.json;
    }
    zk::log::LogCapture log;
    EXPECT_FALSE(PlayerControl::loadLinkerConfig(file));
    EXPECT_TRUE(log.contains(b.named));
  }
  std::filesystem::remove(file);
}

}  // namespace
