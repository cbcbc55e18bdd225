#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/gear_box.h"
#include "game/run/vehicle.h"
#include "game/ui/gear_state_2_ui.h"
#include "game/ui/play_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GameManager;
using PlayerControl::GearBox;
using UI::GearState2UI;

// Degrees equal up to whole turns.
::testing::AssertionResult sameAngle(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  if (std::min(d, 360 - d) < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " is not " << b;
}

// The dial in a play screen, bound through the flow controller to a vehicle whose gearbox the test drives.
class GearDialTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    TimeManagement::CustomTime::Init();
    world().beginBatch();
    vehicle = make("vehicle")->addComponent<PlayerControl::Vehicle>();
    auto* gm = make("gm")->addComponent<GameManager>();
    gm->_player = vehicle;
    hud = UI::createPlayScreen(world()).gearDial;
    world().endBatch();
    GearBox& g = gb();
    g.MaxSpeed = 1000;
    g.TooSlowSpeed = 10;
    g.UpgradableParsBearingValues.StartSpeed = 20;
  }
  GearBox& gb() { return vehicle->GetGearBox(); }
  bool visible() const { return hud->gameObject()->activeSelf(); }
  float scale() const { return hud->transform().localScale().x; }
  void runUntil(GearBox::State s, float maxSeconds = 30) {
    double end = world().time().time + maxSeconds;
    while (gb().CurrentState() != s && world().time().time < end) step();
    ASSERT_EQ(gb().CurrentState(), s);
  }
  // Brings the running gear's timer to `timer` seconds and shifts.
  void shiftAt(float timer) {
    runUntil(GearBox::State::Running);
    gb().Update(timer - gb().GearTimer());
    gb().SwitchGear();
  }
  std::string label() const { return hud->gearLabel->text(); }
  PlayerControl::Vehicle* vehicle = nullptr;
  GearState2UI* hud = nullptr;
};

TEST(GearDialStates, ShownExactlyWhileThePlayerCanShift) {
  using S = GearBox::State;
  // Shown from the countdown to the last gear; hidden before the run, in the boost and once the run is over.
  const std::pair<S, bool> cases[] = {
      {S::Undefined, false}, {S::Standby, true},  {S::Starting, false},     {S::PrepareForGear, true},
      {S::Running, true},    {S::Cooldown, true}, {S::NitroBoost, false},   {S::Destroy, false},
      {S::TooSlow, false},   {S::Finish, false},  {S::MissingShift, false},
  };
  for (auto [state, shown] : cases) EXPECT_EQ(GearState2UI::ShownIn(state), shown) << int(state);
}

TEST_F(GearDialTest, FollowsTheGearboxThroughRunAfterRun) {
  EXPECT_TRUE(visible());  // left active, so it binds on its first frame
  step();
  EXPECT_EQ(hud->player.get(), vehicle);
  EXPECT_FALSE(visible());  // Undefined
  gb().Start();
  step();
  EXPECT_TRUE(visible());  // Cooldown
  for (int gear = 1; gear <= 3; gear++) {
    shiftAt(4.8f);
    step();
    EXPECT_TRUE(visible()) << gear;
  }
  runUntil(GearBox::State::Finish);
  step();
  EXPECT_FALSE(visible());
  // The watches go on while the dial is hidden.
  gb().Stop();
  gb().CurrentGear = 0;
  step();
  EXPECT_EQ(label(), "0/3");
  gb().Start();
  step();
  EXPECT_TRUE(visible());
}

TEST_F(GearDialTest, HidesWhenTheRunEndsTooSlow) {
  gb().TooSlowSpeed = 1e6f;
  step();
  gb().Start();
  for (int gear = 1; gear <= 3; gear++) shiftAt(1);
  runUntil(GearBox::State::TooSlow);
  step();
  EXPECT_FALSE(visible());
}

TEST_F(GearDialTest, ArcNeedleAndPerfectZoneFollowTheTimer) {
  step();
  // Gear 1 of the default gearbox: W = 3 s of T = 5 s, perfect share 0.2, power 3, so a shift is perfect from
  // t = g = (1 - 3 * 0.2 / 5)^3.
  const float g = std::pow(0.88f, 3.0f);
  struct Case {
    bool filling;
    float S, F, t;
    float arc;
    bool arcClockwise;
    float origin, needle, perfect;
    bool perfectClockwise;
  };
  const float d = 0.75f, dr = 240.0f / 360;
  const Case cases[] = {
      {true, 135, -135, 0, 0, true, 135, 135, d * (1 - g), false},
      {true, 135, -135, 0.5f, d * 0.5f, true, 135, 0, d * (1 - g), false},
      {true, 135, -135, 0.9f, d * 0.9f, true, 135, -108, d * 0.1f, false},
      {true, 135, -135, 1, d, true, 135, -135, 0, false},
      {false, 135, -135, 0, d, false, -135, 135, d * (1 - g), false},
      {false, 135, -135, 1, 0, false, -135, -135, 0, false},
      {true, -120, 120, 0.25f, dr * 0.25f, false, -120, -60, dr * (1 - g), true},
      {false, -120, 120, 0.25f, dr * 0.75f, true, 120, -60, dr * (1 - g), true},
  };
  for (const Case& c : cases) {
    hud->filling = c.filling;
    hud->startAngle = c.S;
    hud->finishAngle = c.F;
    hud->AdjustZones(c.t);
    SCOPED_TRACE(::testing::Message() << "filling " << c.filling << " S " << c.S << " t " << c.t);
    EXPECT_NEAR(hud->greenZone->fillAmount(), c.arc, 1e-4);
    EXPECT_EQ(hud->greenZone->fillClockwise(), c.arcClockwise);
    EXPECT_TRUE(sameAngle(hud->tickStart->localRotationZ(), c.origin));
    EXPECT_TRUE(sameAngle(hud->tickGreenFinish->localRotationZ(), c.needle));
    EXPECT_NEAR(hud->superBoostZoneImage->fillAmount(), c.perfect, 1e-4);
    EXPECT_NEAR(hud->shiftTopImage->fillAmount(), c.perfect, 1e-4);
    EXPECT_EQ(hud->superBoostZoneImage->fillClockwise(), c.perfectClockwise);
    EXPECT_TRUE(hud->tickGreenFinishImg->enabled());
  }
  gb().SwitchTimePerfect = 0;  // g = 1: no perfect zone at all
  hud->AdjustZones(0.5f);
  EXPECT_EQ(hud->superBoostZoneImage->fillAmount(), 0);
  gb().SwitchTimePerfect = 0.2f;
  gb().TimeToSwitch = 0;  // a gear without a timer: no zone, and no NaN reaching the image
  hud->AdjustZones(0.5f);
  EXPECT_EQ(hud->superBoostZoneImage->fillAmount(), 0);
}

TEST_F(GearDialTest, ZonesAndLabelFollowTheGears) {
  step();
  EXPECT_TRUE(sameAngle(hud->tickStart->localRotationZ(), 135));
  EXPECT_TRUE(sameAngle(hud->tickFinish->localRotationZ(), -135));
  EXPECT_TRUE(sameAngle(hud->tickSuperFinish->localRotationZ(), -135));
  gb().Start();
  runUntil(GearBox::State::Running);
  step();
  EXPECT_EQ(label(), "1/3");
  // The shipped window of 3 s of a 5 s timer with power 3 opens at t = 0.4^3.
  EXPECT_NEAR(hud->boostZoneImage->fillAmount(), 0.75f * (1 - 0.064f), 1e-4);
  EXPECT_TRUE(hud->boostZoneImage->fillClockwise());
  EXPECT_TRUE(sameAngle(hud->boostZoneImage->transform().eulerAngles().z, -135));
  // The timer arc runs with the gear timer.
  EXPECT_NEAR(hud->greenZone->fillAmount(), 0.75f * gb().GearTimerNormalized(), 1e-3);

  shiftAt(4.5f);
  runUntil(GearBox::State::Running);
  step();
  EXPECT_EQ(label(), "2/3");
  EXPECT_NEAR(hud->boostZoneImage->fillAmount(), 0.75f * (1 - 0.140608f), 1e-4);  // 2.4 s: it shrank by 0.8
  gb().TotalGears = 5;
  step();
  EXPECT_EQ(label(), "2/5");
}

// Each end of the drawn good zone is where the gearbox's own judgement of a tap changes: just before the zone a
// tap is early, just inside it good, and the zone ends at the deadline, where the timer runs out.
TEST_F(GearDialTest, TheGoodZoneEndsWhereTheGearboxJudgementChanges) {
  struct Judged : zk::Component {
    bool good = false, perfect = false, notPerfect = false;
  };
  auto* judged = make("judged")->addComponent<Judged>();
  GameManager::GearboxShiftedGood.Subscribe([judged] { judged->good = true; }).addTo(judged);
  GameManager::GearboxShiftedPerfect.Subscribe([judged] { judged->perfect = true; }).addTo(judged);
  GameManager::GearboxShiftedNotPerfect.Subscribe([judged] { judged->notPerfect = true; }).addTo(judged);
  step();
  // Brings the next gear's timer to `timer` seconds and taps; the gearbox's verdict.
  auto tapAt = [&](float timer) -> std::string {
    runUntil(GearBox::State::Running);
    gb().Update(timer - gb().GearTimer());
    if (gb().IsMissingShift()) return "missed";
    judged->good = judged->perfect = judged->notPerfect = false;
    gb().SwitchGear();
    step();
    if (judged->perfect || judged->good) return "in zone";
    return judged->notPerfect ? "early" : "none";
  };
  struct Case {
    float T, W, P;
  };
  // The shipped windows of gears 1 to 4, a short window, other powers, and windows as long as the timer or longer.
  const Case cases[] = {{5, 3, 3}, {5, 2.4f, 3}, {5, 1.92f, 3}, {5, 1.536f, 3}, {5, 0.5f, 3},
                        {4, 1, 1}, {6, 2, 2},    {5, 5, 3},     {5, 8, 3}};
  const float d = std::fabs(hud->startAngle - hud->finishAngle) / 360, eps = 1e-3f;
  gb().SwitchTimeGoodChangeBySwitching = 1;
  gb().UpgradableParsBearingValues.TotalGears = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "T " << c.T << " W " << c.W << " P " << c.P);
    gb().TimeToSwitch = c.T;
    gb().SwitchTimeGood = c.W;
    gb().TimePower = c.P;
    gb().Stop();
    gb().Start();
    runUntil(GearBox::State::Running);
    step();
    const float fill = hud->boostZoneImage->fillAmount();
    ASSERT_GT(fill, 0);
    ASSERT_LE(fill, d + 1e-6f);
    EXPECT_TRUE(sameAngle(hud->boostZoneImage->transform().eulerAngles().z, hud->finishAngle));
    // The zone runs back from the finish over `fill`; the needle stands at its start when the timer reads this.
    const float startTimer = c.T * std::pow(std::max(0.0f, 1 - fill / d), 1 / c.P);
    if (startTimer > eps) {
      EXPECT_EQ(tapAt(startTimer - eps), "early");
    }
    EXPECT_EQ(tapAt(startTimer + eps), "in zone");
    EXPECT_EQ(tapAt(c.T - eps), "in zone");
    EXPECT_EQ(tapAt(c.T), "missed");
    runUntil(GearBox::State::Finish);
  }
  gb().TimeToSwitch = 0;  // no timer: no zone
  hud->AdjustZones();
  EXPECT_EQ(hud->boostZoneImage->fillAmount(), 0);
}

TEST_F(GearDialTest, PerfectShiftPulsesAndFlashesOtherShiftsOnlyPulseAMissShrinks) {
  step();
  gb().Start();
  shiftAt(4.9f);  // perfect
  stepSeconds(0.6f);
  EXPECT_NEAR(scale(), 1.2f, 0.02f);
  EXPECT_NEAR(hud->shiftTopImage->alpha(), 1, 0.05f);
  stepSeconds(0.65f);
  EXPECT_NEAR(scale(), 1, 1e-3);
  EXPECT_NEAR(hud->shiftTopImage->alpha(), 0, 1e-3);

  shiftAt(2.0f);  // early
  stepSeconds(0.3f);
  EXPECT_GT(scale(), 1.05f);
  EXPECT_EQ(hud->shiftTopImage->alpha(), 0);
  stepSeconds(1);

  runUntil(GearBox::State::Running);
  double end = world().time().time + 10;
  while (!gb().IsMissingShift() && world().time().time < end) step();
  ASSERT_TRUE(gb().IsMissingShift());
  stepSeconds(0.6f);
  EXPECT_NEAR(scale(), 0.8f, 0.02f);
  EXPECT_TRUE(visible());
  stepSeconds(0.65f);
  EXPECT_NEAR(scale(), 1, 1e-3);
}

}  // namespace
