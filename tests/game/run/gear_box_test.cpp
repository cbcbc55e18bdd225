#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/gear_box.h"
#include "game/run/run_links.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GameManager;
using PlayerControl::GearBox;
using TimeManagement::CustomTime;

struct GearListener : zk::Component {};

class GearBoxTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    CustomTime::Init();
    gearBox = GearBox{};
    signals.clear();
    shiftedValues.clear();
    auto* l = make("listener")->addComponent<GearListener>();
    auto record = [this](const char* name) { return [this, name] { signals.push_back(name); }; };
    GameManager::GearboxShifted.Subscribe([this](const float& v) { shiftedValues.push_back(v); }).addTo(l);
    GameManager::GearboxShiftedPerfect.Subscribe(record("perfect")).addTo(l);
    GameManager::GearboxShiftedGood.Subscribe(record("good")).addTo(l);
    GameManager::GearboxShiftedNotPerfect.Subscribe(record("notPerfect")).addTo(l);
    GameManager::MissingShift.Subscribe(record("missing")).addTo(l);
    GameManager::GearboxEpicShift.Subscribe(record("epic")).addTo(l);
    GameManager::GearboxCooldownEnded.Subscribe(record("cooldownEnded")).addTo(l);
    gearBox.MaxSpeed = 1000;
    gearBox.TooSlowSpeed = 10;
  }
  // A fresh world and gearbox inside one test: the old world and its data folder go first.
  void restart() {
    TearDown();
    SetUp();
  }
  // Drives the gearbox the way the vehicle does: Update once per frame with the game's frame time.
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      step();
      gearBox.Update(CustomTime::deltaTime());
    }
  }
  void runUntil(GearBox::State s, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && gearBox.CurrentState() != s; i++) frames(1);
  }
  // Starts a run and brings gear 1 to the given timer value.
  void startAndReachTimer(float timer) {
    gearBox.Start();
    runUntil(GearBox::State::Running);
    gearBox.Update(timer - gearBox.GearTimer());
    frames(1);
    signals.clear();
    shiftedValues.clear();
  }
  // Sets the running gear's timer to exactly `timer`.
  void reachTimer(float timer) {
    for (int i = 0; i < 4 && gearBox.GearTimer() != timer; i++) gearBox.Update(timer - gearBox.GearTimer());
    ASSERT_EQ(gearBox.GearTimer(), timer);
  }
  GearBox gearBox;
  std::vector<std::string> signals;
  std::vector<float> shiftedValues;
};

TEST_F(GearBoxTest, WindowsFollowTheGear) {
  struct Case {
    int gear;
    float goodFrom, perfectFrom;
  };
  for (Case c : {Case{1, 2.0f, 4.4f}, Case{2, 2.6f, 4.52f}, Case{3, 3.08f, 4.616f}}) {
    gearBox.CurrentGear = c.gear;
    float w = gearBox.SwitchTimeWindowTotal();
    EXPECT_NEAR(gearBox.TimeToSwitch - w, c.goodFrom, 1e-4) << "gear " << c.gear;
    EXPECT_NEAR(gearBox.TimeToSwitch - w * gearBox.SwitchTimePerfect, c.perfectFrom, 1e-4) << "gear " << c.gear;
  }
}

TEST_F(GearBoxTest, ATapIsJudgedByTheTimer) {
  struct Case {
    float timer;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {4.5f, {"perfect"}},    {4.4f, {"perfect"}}, {2.0f, {"good", "notPerfect"}}, {3.0f, {"good", "notPerfect"}},
      {1.0f, {"notPerfect"}},
  };
  for (const Case& c : cases) {
    restart();
    startAndReachTimer(c.timer);
    ASSERT_EQ(gearBox.CurrentState(), GearBox::State::Running);
    float timer = gearBox.GearTimer();
    gearBox.SwitchGear();
    EXPECT_EQ(gearBox.CurrentState(), GearBox::State::Cooldown);
    step();
    EXPECT_EQ(signals, c.expected) << "timer " << c.timer;
    ASSERT_EQ(shiftedValues.size(), 1u);
    EXPECT_NEAR(shiftedValues[0], timer / 5.0f, 1e-4);
    // The gain depends on the timer alone and blends in during the cooldown.
    runUntil(GearBox::State::Running);
    EXPECT_NEAR(gearBox.CurrentSpeed(), timer * 40, 0.01f) << "timer " << c.timer;
  }
}

TEST_F(GearBoxTest, ReachingTheDeadlineIsAMissThatCostsStartSpeed) {
  startAndReachTimer(4.9f);
  gearBox.SetCurrentStartSpeed(1);
  float startPart = gearBox.TargetStartSpeed;
  gearBox.Update(0.1f);  // exactly the deadline
  EXPECT_TRUE(gearBox.IsMissingShift());
  EXPECT_EQ(gearBox.CurrentState(), GearBox::State::Cooldown);
  EXPECT_NEAR(gearBox.TargetStartSpeed, startPart * 0.8f, 1e-4);
  step();
  EXPECT_EQ(signals, (std::vector<std::string>{"missing"}));
  EXPECT_TRUE(shiftedValues.empty());
  gearBox.SwitchGear();  // taps in the cooldown are ignored
  step();
  EXPECT_TRUE(shiftedValues.empty());
}

TEST_F(GearBoxTest, CooldownLengths) {
  gearBox.Start();
  float t0 = float(world().time().time);
  runUntil(GearBox::State::Running);
  EXPECT_NEAR(float(world().time().time) - t0, 2.0f, 0.05f);  // boosterTime / 2 after the silent first shift
  gearBox.Update(5.0f - gearBox.GearTimer());                 // miss
  t0 = float(world().time().time);
  runUntil(GearBox::State::Running);
  EXPECT_NEAR(float(world().time().time) - t0, 4.0f, 0.05f);  // boosterTime after a miss
  EXPECT_EQ(gearBox.CurrentGear, 2);
}

TEST_F(GearBoxTest, AllPerfectIsAnEpicFinishAndSlowEndsTooSlow) {
  gearBox.Start();
  for (int gear = 1; gear <= 3; gear++) {
    runUntil(GearBox::State::Running);
    gearBox.Update(4.8f - gearBox.GearTimer());
    gearBox.SwitchGear();
  }
  runUntil(GearBox::State::Finish);
  step();
  EXPECT_EQ(gearBox.CurrentState(), GearBox::State::Finish);
  EXPECT_EQ(std::count(signals.begin(), signals.end(), "epic"), 1);

  restart();
  gearBox.TooSlowSpeed = 1000;  // whatever the speed, it is too slow
  gearBox.Start();
  for (int gear = 1; gear <= 3; gear++) {
    runUntil(GearBox::State::Running);
    gearBox.SwitchGear();
  }
  runUntil(GearBox::State::TooSlow);
  EXPECT_EQ(gearBox.CurrentState(), GearBox::State::TooSlow);
}

// A boost adds gears to the next run only, and the last of them gains a fifth of a normal shift.
TEST_F(GearBoxTest, FreeBoostAddsGearsToOneRunAndWeakensItsLastGain) {
  auto& links = PlayerControl::RunLinks::get();
  const auto boostCount = links.boostCount;
  links.boostCount = [] { return 2; };
  gearBox.BoostReceived();
  gearBox.Start();
  EXPECT_EQ(gearBox.TotalGears, 5);
  for (int gear = 1; gear <= 5; gear++) {
    runUntil(GearBox::State::Running);
    ASSERT_EQ(gearBox.CurrentGear, gear);
    reachTimer(3.0f);
    gearBox.SwitchGear();
  }
  runUntil(GearBox::State::Finish);
  ASSERT_EQ(gearBox.CurrentState(), GearBox::State::Finish);
  EXPECT_NEAR(gearBox.CurrentSpeed(), 4 * 3.0f * 40 + 3.0f * 40 * 0.2f, 1.0f);
  gearBox.Stop();
  gearBox.Start();
  EXPECT_EQ(gearBox.TotalGears, 3) << "the boost was spent on the run before";
  links.boostCount = boostCount;
}

// Bought levels are read when a run starts: the speed level raises the start speed, the acceleration
// level the gain of each shift, each by its own coefficient.
TEST_F(GearBoxTest, UpgradeLevelsOfTheProfileSpeedUpTheNextRun) {
  int speed = 0, acceleration = 0;
  PlayerControl::RunLinks::get().upgradeLevel = [&](const std::string& id) {
    return id == "speed" ? speed : id == "acceleration" ? acceleration : 7;
  };
  gearBox.StartSpeedUpgradeCoef = 0.05f;
  gearBox.AdditiveSpeedUpgradeCoef = 0.1f;
  gearBox.Start();
  const float startSpeed = gearBox.TargetStartSpeed, additive = gearBox.AdditiveSpeed;
  speed = 2;
  acceleration = 3;
  EXPECT_EQ(gearBox.TargetStartSpeed, startSpeed) << "a run under way keeps its speeds";
  gearBox.Stop();
  gearBox.Start();
  EXPECT_FLOAT_EQ(gearBox.TargetStartSpeed, startSpeed * 1.1f);
  EXPECT_FLOAT_EQ(gearBox.AdditiveSpeed, additive * 1.3f);
}

TEST_F(GearBoxTest, LocalTimeScaleZeroFreezesTimerAndCooldown) {
  startAndReachTimer(1.0f);
  CustomTime::SetLocalTimeScale(0);
  float timer = gearBox.GearTimer();
  frames(60);
  EXPECT_FLOAT_EQ(gearBox.GearTimer(), timer);
  CustomTime::SetLocalTimeScale(1);
  gearBox.SwitchGear();
  CustomTime::SetLocalTimeScale(0);
  frames(300);
  EXPECT_EQ(gearBox.CurrentState(), GearBox::State::Cooldown);
  CustomTime::SetLocalTimeScale(1);
  runUntil(GearBox::State::Running, 200);
  EXPECT_EQ(gearBox.CurrentState(), GearBox::State::Running);
}

struct EdgeCase {
  float timer;
  std::vector<std::string> expected;
  bool perfectZone;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "timer " << std::setprecision(9) << c.timer; }
class GearBoxEdge : public GearBoxTest, public ::testing::WithParamInterface<EdgeCase> {};

// Both windows include their first instant: with T 5, a 2 s window and a quarter of it perfect, the good window
// opens at 3.0 and the perfect one at 4.5, both exact in binary, and the tap lands with the timer on them.
TEST_P(GearBoxEdge, EachWindowOpensAtItsFirstInstant) {
  const EdgeCase& c = GetParam();
  gearBox.SwitchTimeGood = 2;
  gearBox.SwitchTimePerfect = 0.25f;
  gearBox.Start();
  runUntil(GearBox::State::Running);
  step();  // the cooldown's end is heard
  signals.clear();
  reachTimer(c.timer);
  EXPECT_EQ(gearBox.PerfectZone(), c.perfectZone);
  gearBox.SwitchGear();
  step();
  EXPECT_EQ(signals, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, GearBoxEdge,
                         ::testing::Values(EdgeCase{std::nextafter(3.0f, 0.0f), {"notPerfect"}, false},
                                           EdgeCase{3.0f, {"good", "notPerfect"}, false},
                                           EdgeCase{std::nextafter(4.5f, 0.0f), {"good", "notPerfect"}, false},
                                           EdgeCase{4.5f, {"perfect"}, true}));

}  // namespace
