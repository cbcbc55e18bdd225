/*
 * Pins down the delivery rules of Signal and the behaviour of the CustomTime clock built beside
 * it. Fire only queues a value, and a later step hands it to those who were subscribed at that
 * moment and are still alive. The clock tests change the local time scale, step frames and compare
 * game time, physics advances and gravity. Signals such as GameReset and the clock itself are
 * static, so subscriptions are tied to listener components and the clock has to start afresh with
 * each world.
 */
#include <gtest/gtest.h>

#include "game/core/signal.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GameManager;
using PlayerControl::Vehicle;
using SignalsFramework::Signal;
using TimeManagement::CustomTime;

struct Listener : zk::Component {};

class SignalTest : public zk::testing::WorldFixture {
 protected:
  Listener* listener(const char* name = "l") { return make(name)->addComponent<Listener>(); }
};

TEST_F(SignalTest, DeliveryIsDeferredAndNothingIsStored) {
  Signal<int> s;
  s.Fire(1);  // no subscriber: lost
  std::vector<int> got;
  s.Subscribe([&](const int& v) { got.push_back(v); }).addTo(listener());
  s.Fire(2);
  EXPECT_TRUE(got.empty());  // Fire returns before any listener runs
  step();
  EXPECT_EQ(got, (std::vector<int>{2}));
}

TEST_F(SignalTest, SubscriberAddedAfterFireInSameFrameMissesTheValue) {
  Signal<int> s;
  std::vector<int> early, late;
  s.Subscribe([&](const int& v) { early.push_back(v); }).addTo(listener("a"));
  s.Fire(7);
  // This subscriber exists by the time 7 is delivered, so missing it shows that the receivers are
  // settled at Fire, not at delivery.
  s.Subscribe([&](const int& v) { late.push_back(v); }).addTo(listener("b"));
  step();
  EXPECT_EQ(early, (std::vector<int>{7}));
  EXPECT_TRUE(late.empty());
}

TEST_F(SignalTest, OrderOfFiringThenOfSubscription) {
  Signal<int> s;
  std::vector<std::string> got;
  s.Subscribe([&](const int& v) { got.push_back("a" + std::to_string(v)); }).addTo(listener("a"));
  s.Subscribe([&](const int& v) { got.push_back("b" + std::to_string(v)); }).addTo(listener("b"));
  s.Fire(1);
  s.Fire(2);
  step();
  // One value goes to all subscribers before the next value starts; the order is not a1, a2, b1,
  // b2.
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST_F(SignalTest, ChainedFireLandsInALaterPassAndLifetimeEndsDelivery) {
  Signal<> first;
  Signal<> second;
  int seconds = 0;
  auto* l = listener();
  first.Subscribe([&] { second.Fire(); }).addTo(l);
  second.Subscribe([&] { seconds++; }).addTo(l);
  first.Fire();
  step();
  // The second signal was fired from inside the delivery of the first, and its value waits for the
  // next step. A chain of two therefore takes two frames.
  EXPECT_EQ(seconds, 0);
  step();
  EXPECT_EQ(seconds, 1);
  second.Fire();
  world().destroyImmediate(l->gameObject());  // queued value still pending: the destroyed listener never sees it
  step();
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(second.subscriberCount(), 0u);
}

TEST_F(SignalTest, SubscribeFirstKeepsOnlyTheFirstValue) {
  int resets = 0;
  GameManager::GameReset.SubscribeFirst([&](const SignalsFramework::Unit&) { resets++; }).addTo(listener());
  GameManager::GameReset.Fire();
  // This value is already queued when the first is delivered, so the subscription has to drop it
  // too, not just ignore fires that come later.
  GameManager::GameReset.Fire();
  step(2);
  GameManager::GameReset.Fire();
  step();
  EXPECT_EQ(resets, 1);
}

TEST_F(SignalTest, ValuePayloadsAreCopiedPerDelivery) {
  std::vector<Vehicle::StateChange> got;
  Vehicle::StateChanged.Subscribe([&](const Vehicle::StateChange& c) { got.push_back(c); }).addTo(listener());
  Vehicle::StateChange c{Vehicle::State::Ready, Vehicle::State::PrepareForGear};
  Vehicle::StateChanged.Fire(c);
  // Changed between Fire and delivery: a queue that kept a reference would deliver Running.
  c.newState = Vehicle::State::Running;
  step();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].newState, Vehicle::State::PrepareForGear);
}

class CustomTimeTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    CustomTime::Init();
  }
};

TEST_F(CustomTimeTest, ScaleZeroFreezesTimePhysicsAndGravityThenResumes) {
  // The cast is not checked at run time, so the world must still hold its null stepper here; its
  // counter shows how often physics was advanced.
  auto& physics = static_cast<zk::NullPhysicsStepper&>(world().physics());
  zk::Vector3 g = physics.gravity();
  step(60);
  float t = CustomTime::time();
  EXPECT_NEAR(t, 1.0f, 0.02f);
  int advances = physics.advances();
  // One second in fixed steps of 0.02 s makes 50 advances, give or take one for a step not yet
  // full.
  EXPECT_NEAR(advances, 50, 1);

  CustomTime::SetLocalTimeScale(0);
  step(30);
  EXPECT_FLOAT_EQ(CustomTime::time(), t);
  EXPECT_EQ(physics.advances(), advances);
  EXPECT_EQ(physics.gravity(), zk::Vector3::zero());
  EXPECT_EQ(CustomTime::deltaTime(), 0.0f);

  CustomTime::SetLocalTimeScale(1);
  step(60);
  EXPECT_NEAR(CustomTime::time(), t + 1.0f, 0.02f);
  EXPECT_GT(physics.advances(), advances);
  EXPECT_EQ(physics.gravity(), g);
}

TEST_F(CustomTimeTest, HalfScaleSlowsTimersButStepsPhysicsByTheFullStep) {
  auto& physics = static_cast<zk::NullPhysicsStepper&>(world().physics());
  CustomTime::SetLocalTimeScale(0.5f);
  step(60);
  EXPECT_NEAR(CustomTime::time(), 0.5f, 0.02f);
  // Half scale shrinks the clock's fixedDeltaTime to 0.02 * 0.5 = 0.01, yet each advance still
  // covers 0.02. The two must not be taken for each other.
  EXPECT_NEAR(physics.advancedTime(), physics.advances() * 0.02, 1e-6);
  EXPECT_NEAR(CustomTime::fixedDeltaTime(), 0.01f, 1e-6f);
}

TEST_F(CustomTimeTest, EveryWriteFiresPauseStateChanged) {
  std::vector<bool> got;
  CustomTime::PauseStateChanged.Subscribe([&](const bool& p) { got.push_back(p); })
      .addTo(make("l")->addComponent<Listener>());
  CustomTime::SetLocalTimeScale(0);
  CustomTime::SetLocalTimeScale(0);
  CustomTime::SetLocalTimeScale(1);
  step();
  // Writing 0 twice reports true twice, so a listener has to cope with hearing the same pause
  // state again.
  EXPECT_EQ(got, (std::vector<bool>{true, true, false}));
}

TEST_F(CustomTimeTest, TheGravityScaledIsThatOfThePhysicsWorldAttachedAfterStartUp) {
  // A world configured with another gravity than the stand-in the clock saw at start-up.
  struct Stepper : zk::PhysicsStepper {
    zk::Vector3 g{0, -1.6f, 0};
    zk::Vector3 gravity() const override { return g; }
    void setGravity(zk::Vector3 v) override { g = v; }
    void advance(float) override {}
  } moon;
  step();
  world().setPhysics(&moon);
  CustomTime::SetLocalTimeScale(0.5f);
  step();
  EXPECT_EQ(moon.gravity(), zk::Vector3(0, -0.8f, 0));
  CustomTime::SetLocalTimeScale(1);
  step();
  // Back at scale 1 the gravity is the full -1.6, so the scale is applied to the remembered value
  // and not to the -0.8 already in the stepper.
  EXPECT_EQ(moon.gravity(), zk::Vector3(0, -1.6f, 0));
  // The stepper is a local variable and the world outlives it, so it is detached before the test
  // returns.
  world().setPhysics(nullptr);
}

TEST_F(CustomTimeTest, StateIsResetBetweenWorlds) {
  CustomTime::SetLocalTimeScale(0.25f);
  step(10);
  // Destroying the world is what resets the static clock; no Init follows before the checks.
  world_.reset();
  EXPECT_EQ(CustomTime::LocalTimeScale(), 1.0f);
  EXPECT_EQ(CustomTime::time(), 0.0f);
  world_ = std::make_unique<zk::World>();
}

}  // namespace
