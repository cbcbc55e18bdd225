/*
 * Exercises pickups from the arithmetic to the credited balance. Two plain tests check the
 * predicted spawn point and the scaled coin value; the rest use a vehicle in a physics world.
 * There, gearbox shifts earn spawn attempts, a take-off starts playing them out one delay apart,
 * an attempt may place a gem at the predicted point, and the gem flies to the vehicle, whose
 * collector credits the profile. A reset drops what is still owed or out. Tests of the full path
 * keep that order: earn, take off, then fly.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "game/content/asset_file.h"
#include "game/content/pickup_templates.h"
#include "game/pickups/pickup.h"
#include "game/pickups/pickup_bonus_spawner.h"
#include "game/pickups/pickup_collector.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/settings/settings.h"
#include "game/world/generic_pooler.h"
#include "game/world/pooling_ext.h"
#include "tests/game/profile/profile_fixture.h"
#include "tests/support/shipped_settings.h"

namespace Pickups {
namespace {

using PlayerControl::GameManager;
using PlayerControl::PlayerProfile;
using PlayerControl::Vehicle;
using zk::Vector3;

// The flight time is distance / |v|, so a zero velocity has no answer and the call returns false.
// Gravity enters as g t², without the usual half: after 1.25 s the drop is 10 x 1.5625 = 15.625,
// from 50 to 34.375.
TEST(PickupPrediction, UsesTheFullGravityTermAndRefusesAStandingVehicle) {
  const Vector3 g{0, -10, 0};
  struct Case {
    Vector3 position, velocity;
    float distance;
    bool predicted;
    Vector3 expected;
  };
  const Case cases[] = {
      // t = 25 / 20 = 1.25: z += 20 t, y += -10 t².
      {{0, 50, 0}, {0, 0, 20}, 25, true, {0, 34.375f, 25}},
      // t = 10 / 5 = 2: |v| is the length of the whole velocity.
      {{1, 2, 3}, {3, 4, 0}, 10, true, {7, -30, 3}},
      {{0, 50, 0}, {0, 0, 0}, 25, false, {}},
  };
  for (const Case& c : cases) {
    Vector3 out{-1, -1, -1};
    EXPECT_EQ(PickupBonusSpawner::PredictPosition(c.position, c.velocity, g, c.distance, out), c.predicted);
    if (c.predicted) {
      EXPECT_NEAR(out.x, c.expected.x, 1e-4f);
      EXPECT_NEAR(out.y, c.expected.y, 1e-4f);
      EXPECT_NEAR(out.z, c.expected.z, 1e-4f);
    }
  }
}

TEST(PickupSoftCurrency, ValueTimesMultiplierToTheLevelTruncated) {
  struct Case {
    int64_t value;
    float multiplier;
    int32_t level;
    int64_t amount;
  };
  // 10 x 1.5² = 22.5 gives 22 and 7 x 0.5 = 3.5 gives 3: the fraction is dropped, not rounded.
  const Case cases[] = {{10, 1.5f, 2, 22}, {10, 1.5f, 0, 10}, {10, 1.5f, 1, 15}, {7, 0.5f, 1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Pickup::SoftCurrencyAmount(c.value, c.multiplier, c.level), c.amount)
        << c.value << " x " << c.multiplier << "^" << c.level;
}

// A flow controller with a vehicle held in the air at a set velocity, the shipped pickup templates in a plain
// pool, and a spawner; pickups fly to the vehicle and its collector credits the profile.
class PickupSpawnTest : public PlayerControl::testing::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    settings.local("pickupSpawnDelay").FloatValue = kDelay;
    // A good shift earns one attempt and a perfect one two, so earn(3, 1) owes 3 x 1 + 1 x 2 = 5.
    settings.local("pickupPerOrangeZone").IntValue = 1;
    settings.local("pickupPerRedZone").IntValue = 2;
    // With a chance of 1 the draw cannot fail, which lets the tests expect exact gem counts.
    settings.local("pickupHardCurrencyChance").FloatValue = 1;
    settings.local("pickupSpawnDistance").FloatValue = 25;
    settings.local("pickupDistanceFromWater").FloatValue = 2;
    settings.local("pickupHardCurrencyValue").LongValue = 1;
    zarnok::AssetFile asset("world/pickups.json");
    settings.assets.pickups->_hardCurrencyTemplate = zarnok::makePickupTemplate(asset, PickupType::HardCurrency);
    settings.assets.pickups->_softCurrencyTemplate = zarnok::makePickupTemplate(asset, PickupType::SoftCurrency);
    world().system<zk::PhysicsSystem>();
    TimeManagement::CustomTime::Init();
    makeProfile();
    world().beginBatch();
    make("GenericPooler")->addComponent<Pooling::GenericPooler>();
    zk::GameObject* go = make("Vehicle");
    go->transform().setPosition({0, 50, 0});
    body = go->addComponent<zk::Rigidbody>();
    // Without gravity or spin the body keeps the velocity it is given instead of falling between
    // two hold() calls.
    body->def.useGravity = false;
    body->def.constraints = zk::physics::Freeze::Rotation;
    go->addComponent<zk::SphereCollider>()->radius = 0.5f;
    vehicle = go->addComponent<Vehicle>();
    collector = go->addComponent<PickupCollector>();
    auto* gm = make("GameManager")->addComponent<GameManager>();
    gm->_player = vehicle;
    spawner = make("Spawner")->addComponent<PickupBonusSpawner>();
    world().endBatch();
    step();
    GameManager::HardCurrencyPickup.Subscribe([this] { gemSignals++; }).addTo(spawner);
  }
  size_t idleGems() const {
    const auto* pool = Pooling::PoolingExt::GetGenericPooler()->poolOf(settings.assets.pickups->_hardCurrencyTemplate);
    return pool ? pool->AvailableElements.size() : 0;
  }
  // Holds the vehicle where the test wants it, without the run's driving.
  void hold(Vector3 position, Vector3 velocity) {
    body->setPosition(position);
    body->setVelocity(velocity);
  }
  // Signals reach their listeners on the next frame's dispatcher pass.
  void takeOff() {
    Vehicle::StateChanged.Fire({Vehicle::State::WaitForJump, Vehicle::State::WaitForStop});
    step();
  }
  void earn(int good, int perfect = 0) {
    for (int i = 0; i < good; i++) GameManager::GearboxShiftedGood.Fire();
    for (int i = 0; i < perfect; i++) GameManager::GearboxShiftedPerfect.Fire();
    step();
  }
  void reset() {
    GameManager::GameReset.Fire();
    step();
  }
  // Steps while keeping the vehicle at its set height and speed.
  void fly(float seconds, Vector3 position, Vector3 velocity) {
    double end = world().time().time + seconds;
    // The small margin absorbs rounding in the summed frame times, which could otherwise add one
    // more frame.
    while (world().time().time < end - 1e-6) {
      hold(position, velocity);
      step();
    }
  }

  static constexpr float kDelay = 0.4f;
  zk::testing::ShippedSettings settings;
  zk::Rigidbody* body = nullptr;
  Vehicle* vehicle = nullptr;
  PickupCollector* collector = nullptr;
  PickupBonusSpawner* spawner = nullptr;
  int gemSignals = 0;
};

TEST_F(PickupSpawnTest, ShiftsEarnAttemptsPlayedOutOneDelayApartAfterTakeOff) {
  earn(3, 1);
  EXPECT_EQ(spawner->BonusesToSpawn(), 5);
  const Vector3 at{0, 50, 0}, v{0, 0, 20};
  fly(1.0f, at, v);
  EXPECT_EQ(spawner->BonusesToSpawn(), 5) << "nothing is played out before the take-off";
  takeOff();
  // An attempt every delay (and the frame the attempt itself takes); sampled midway between attempts.
  const float period = kDelay + 1.0f / 60;
  float elapsed = 0;
  for (int done = 0; done <= 5; done++) {
    const int owed = 5 - done;
    // The first attempt comes at 0.4 s and the next ones about 0.4167 s apart, so the samples fall
    // at 0.2, 0.608, 1.025 s and so on, each some 0.2 s from the nearest attempt. An attempt that
    // lands a frame early or late does not change the expected count.
    const float sample = done == 0 ? kDelay / 2 : kDelay + (float(done) - 0.5f) * period;
    fly(sample - elapsed, at, v);
    elapsed = sample;
    EXPECT_EQ(spawner->BonusesToSpawn(), owed) << "at " << elapsed << " s";
  }
  fly(1.0f, at, v);
  EXPECT_EQ(PlayerProfile::HardCurrency(), 5) << "every gem flew to the vehicle and was credited";
  EXPECT_EQ(gemSignals, 5);
}

TEST_F(PickupSpawnTest, AnAttemptUsesItsBonusWhetherOrNotAGemSpawns) {
  struct Case {
    const char* name;
    float chance;
    Vector3 position, velocity;
    int64_t gems;
  };
  const Case cases[] = {
      {"chance 1, high in the air", 1, {0, 50, 0}, {0, 0, 20}, 3},
      {"chance 0", 0, {0, 50, 0}, {0, 0, 20}, 0},
      // The predicted point is 15 m lower: under water level + 2.
      {"low over the water", 1, {0, 10, 0}, {0, 0, 20}, 0},
      {"standing still", 1, {0, 50, 0}, {0, 0, 0}, 0},
  };
  int64_t credited = 0;
  for (const Case& c : cases) {
    settings.local("pickupHardCurrencyChance").FloatValue = c.chance;
    reset();
    // One good and one perfect shift owe three attempts. They fall at about 0.4, 0.82 and 1.23 s,
    // so the 1.6 s flight below uses up all of them.
    earn(1, 1);
    hold(c.position, c.velocity);
    takeOff();
    fly(4 * kDelay, c.position, c.velocity);
    EXPECT_EQ(spawner->BonusesToSpawn(), 0) << c.name;
    // The vehicle comes back up so gems already out can still reach it.
    fly(1.0f, {0, 50, 0}, {0, 0, 20});
    // The balance carries over from case to case, so each one looks at the difference from the
    // balance before it.
    EXPECT_EQ(PlayerProfile::HardCurrency() - credited, c.gems) << c.name;
    credited = PlayerProfile::HardCurrency();
  }
  EXPECT_EQ(logs_.count("stands still"), 1u) << "logged once, not per attempt";
}

TEST_F(PickupSpawnTest, AResetDropsOwedAttemptsAndTakesBackPickupsStillOut) {
  settings.local("pickupFollowSpeed").FloatValue = 0;  // the gems wait where they were placed
  // Taken before any gem of this test leaves the pool, so a gem lost or returned twice would shift
  // the later count.
  const size_t idleBefore = idleGems();
  earn(0, 2);
  takeOff();
  // Two perfect shifts owe four attempts. One second covers those at 0.4 and 0.82 s but not the
  // one at 1.23 s, leaving two gems out and two attempts owed.
  fly(2.5f * kDelay, {0, 50, 0}, {0, 0, 20});
  ASSERT_EQ(spawner->SpawnedPickups().size(), 2u);
  ASSERT_EQ(spawner->BonusesToSpawn(), 2);
  // A copy, so the gems can still be checked whatever the reset does to the spawner's own list.
  std::vector<zk::Ref<Pickup>> out(spawner->SpawnedPickups());
  reset();
  EXPECT_EQ(spawner->BonusesToSpawn(), 0);
  for (const auto& p : out) EXPECT_FALSE(p->InUse());
  EXPECT_EQ(idleGems(), idleBefore) << "both back in the pool, each once";
  EXPECT_EQ(PlayerProfile::HardCurrency(), 0);
}

TEST_F(PickupSpawnTest, TwoContactsInOneStepCreditOnce) {
  settings.local("pickupFollowSpeed").FloatValue = 0;
  earn(1, 0);
  takeOff();
  fly(2 * kDelay, {0, 50, 0}, {0, 0, 20});
  ASSERT_EQ(spawner->SpawnedPickups().size(), 1u);
  Pickup* gem = spawner->SpawnedPickups()[0].get();
  auto* trigger = gem->getComponent<zk::SphereCollider>();
  // Called by hand with no step in between, as when two contacts land in the same physics step.
  // The gem waits at its spawn point about 29 m away, so no real contact adds a third.
  collector->onTriggerEnter(*trigger);
  collector->onTriggerEnter(*trigger);
  step();
  EXPECT_EQ(PlayerProfile::HardCurrency(), 1);
  EXPECT_EQ(gemSignals, 1);
  EXPECT_FALSE(gem->InUse());
}

TEST_F(PickupSpawnTest, ASoftCurrencyPickupIsScaledByItsUpgradeLevel) {
  settings.local("pickupSoftCurrencyChance").FloatValue = 1;
  settings.local("pickupSoftCurrencyValue").LongValue = 10;
  settings.local("pickupSoftCurrencyMultiplier").FloatValue = 1.5f;
  settings.local("pickupFollowSpeed").FloatValue = 0;
  const std::string& upgrade = settings.assets.pickups->_softCurrencyToAbilityLevel.Id;
  PlayerProfile::UpgradeAbility(upgrade);
  PlayerProfile::UpgradeAbility(upgrade);
  ASSERT_EQ(PlayerProfile::GetUpgradeLevel(upgrade), 2);
  int coinSignals = 0;
  GameManager::SoftCurrencyPickup.Subscribe([&] { coinSignals++; }).addTo(spawner);
  // Prediction refuses a standing vehicle, so the speed must be set before the spawn. The coin is
  // asked for directly, which needs no shifts or take-off.
  hold({0, 50, 0}, {0, 0, 20});
  ASSERT_TRUE(spawner->TrySpawnSoftCurrency());
  const int64_t before = PlayerProfile::SoftCurrency();
  Pickup* coin = spawner->SpawnedPickups().back().get();
  // Redeemed without a contact: at level 2 the coin is worth 10 x 1.5² = 22.5, credited as 22.
  coin->RedeemPickup();
  step();
  EXPECT_EQ(PlayerProfile::SoftCurrency() - before, 22);
  EXPECT_EQ(coinSignals, 1);
  EXPECT_EQ(PlayerProfile::HardCurrency(), 0);
}

}  // namespace
}  // namespace Pickups

namespace Pickups {
namespace {

TEST_F(PickupSpawnTest, AGemFliesAtTheFollowSpeedEvenAfterItsComponentIsSwitchedOffAndOn) {
  settings.local("pickupFollowSpeed").FloatValue = 30;
  earn(1);
  takeOff();
  fly(2 * kDelay, {0, 50, 0}, {0, 0, 20});
  ASSERT_EQ(spawner->SpawnedPickups().size(), 1u);
  Pickup* gem = spawner->SpawnedPickups()[0].get();
  // Switching off and on must neither stop the flight nor start a second one beside it. In the 0.2
  // s measured below a stopped gem would move 0 m, two flights about 12 m, and one flight 6 m.
  gem->setEnabled(false);
  gem->setEnabled(true);
  const Vector3 at{0, 50, 0};
  const float before = Vector3::distance(gem->transform().position(), at);
  // The vehicle stands still here, so the change in distance is the gem's alone. The gem started
  // about 29 m away and has flown for some 0.4 s at 30 m/s, so it has room for 6 m more before it
  // arrives.
  fly(0.2f, at, {});
  const float moved = before - Vector3::distance(gem->transform().position(), at);
  EXPECT_NEAR(moved, 30 * 0.2f, 30 * 0.02f) << "one flight, at most one physics step off";
}

}  // namespace
}  // namespace Pickups
