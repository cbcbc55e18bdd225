/*
 * Plays complete runs in the built game scene, feeding taps and keys and stepping frames until a
 * state is reached. The start zone takes the first press, each gear takes one late tap, the
 * trampoline throws the vehicle, and a rest leads to game over, reward popup, rate-us prompt and
 * reset. Tests observe this by wrapping the callbacks in RunLinks or by subscribing to static
 * signals through a listener component. Others use the same ride to check the pause, the ad
 * freeze, the income curve and the obstacle permission.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_press.h"
#include "game/content/game_scene.h"
#include "game/core/rate_us_signals.h"
#include "game/publisher_sdk/kovix.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/input_manager.h"
#include "game/run/player_camera.h"
#include "game/run/run_links.h"
#include "game/run/vehicle.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/screens/branding_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GameManager;
using PlayerControl::GearBox;
using PlayerControl::Vehicle;
using TimeManagement::CustomTime;

// Has no behaviour of its own: it is the owner that subscriptions are tied to with addTo, so they
// end when it is destroyed.
struct FlowListener : zk::Component {};

// The whole game scene, played by taps like a player.
class RunFlowTest : public zk::testing::WorldFixture {
 protected:
  // The scene loads asynchronously, so GameManager::Instance() is read only after two frames. A
  // failed assertion here keeps the test body from running with null pointers.
  void SetUp() override {
    WorldFixture::SetUp();
    CustomTime::Init();
    int scene = world().addScene({"Game", [](zk::World& w) { zarnok::buildGameScene(w, {}); }});
    world().loadSceneAsync(scene);
    step(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    vehicle = gm->Player();
  }
  // A player's press on a UI object, by its path under the main menu's canvas.
  void press(const std::string& path) {
    // A fatal assertion leaves only this helper, not the test that called it, so a refused press
    // is reported and the test goes on.
    zk::GameObject* canvas = world().find("MainMenu");
    zk::Transform* t = canvas ? canvas->transform().find(path) : nullptr;
    auto* rect = t ? dynamic_cast<zk::ui::RectTransform*>(t) : nullptr;
    ASSERT_NE(rect, nullptr) << path;
    zk::ui::UiPress p = zk::ui::pressOf(world().system<zk::ui::CanvasSystem>(), rect);
    ASSERT_TRUE(p) << p.refusal;
    world().input().feedTap(*p.screen);
    step();
  }
  void tap() {
    world().input().feedTap({540, 960});
    step();
  }
  // Gives up silently when the time is over, so a caller that depends on the condition has to
  // check it again afterwards. The limit counts the world's time, not CustomTime.
  void stepUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = world().time().time + maxSeconds;
    while (!done() && world().time().time < end) step();
  }
  // Shifts late in every gear, then lets the ride reach the trampoline.
  void rideToTakeOff() {
    tap();  // the start zone
    stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::Running; }, 20);
    GearBox& g = vehicle->GetGearBox();
    // The gear number is part of the condition because the timer alone could still be above 4.7 s
    // from the gear before, and one gear would then take the tap meant for the next. The loop
    // includes TotalGears, so the last gear is tapped as well.
    for (int gear = 1; gear <= g.TotalGears; gear++) {
      stepUntil(
          [&] { return g.CurrentState() == GearBox::State::Running && g.CurrentGear == gear && g.GearTimer() > 4.7f; },
          20);
      tap();
    }
  }
  GameManager* gm = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(RunFlowTest, TapsAreIgnoredUntilTheStartZoneActivatesInput) {
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::Ready);
  EXPECT_FALSE(PlayerControl::InputManager::Instance()->isActive());
  EXPECT_TRUE(UI::BrandingScreen::Instance()->TapZoneActive());
  // With the start zone out of the way, a press reaches only the input manager, which must not pass it on.
  UI::BrandingScreen::Instance()->Hide();
  world().input().feedKeyDown(zk::Key::Space);
  world().input().feedKeyUp(zk::Key::Space);
  step();
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::Ready);
  UI::BrandingScreen::Instance()->Show();
  step();
  // The same key press as before, now with the start zone back, so the zone is the only thing that
  // can explain the different outcome.
  world().input().feedKeyDown(zk::Key::Space);
  world().input().feedKeyUp(zk::Key::Space);
  step();
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::PrepareForGear);  // the start zone took it
  EXPECT_TRUE(PlayerControl::InputManager::Instance()->isActive());
  EXPECT_FALSE(UI::BrandingScreen::Instance()->TapZoneActive());
}

TEST_F(RunFlowTest, TrampolineIsPlacedAtTheEndOfTheCutSlideAndTheRideTakesOff) {
  rideToTakeOff();
  stepUntil(
      [&] {
        return vehicle->CurrentState() == Vehicle::State::WaitForJump ||
               vehicle->CurrentState() == Vehicle::State::PrepareForJump;
      },
      5);
  // Both offsets lie between the two distances. With the prepare distance at 100 and offsets of 10
  // before and 20 after, the trampoline starts at 110 and the wait for the stop begins at 130.
  EXPECT_NEAR(gm->DistanceWaitForStop - gm->DistancePrepareForJump, gm->endOfRampOffset + gm->beforeRampOffset, 1e-3);
  EXPECT_NEAR(gm->TrampolineStartPos.z, gm->DistancePrepareForJump + gm->beforeRampOffset, 1e-3);
  ASSERT_NE(gm->trampoline(), nullptr);
  EXPECT_TRUE(gm->trampoline()->activeSelf());
  stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::WaitForStop; }, 10);
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::WaitForStop);
  EXPECT_GE(vehicle->Rigid()->position().z, gm->DistanceWaitForStop);
  tap();  // taps after take-off do nothing
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::WaitForStop);
}

TEST_F(RunFlowTest, ARunEndsCreditsTheDistanceAndResetsEveryPiece) {
  // Score, reward and the run's log line all come from one reading of the distance.
  auto& links = PlayerControl::RunLinks::get();
  // Minus one means "not called yet". The waits below test for values of zero or more, so a real
  // distance of 0 would still count as a call.
  int64_t score = -1;
  float finished = -1, offered = -1;
  auto report = links.reportNewScore;
  links.reportNewScore = [&, report](int64_t s) {
    score = s;
    report(s);
  };
  int64_t credited = -1;
  auto finish = links.runFinished;
  links.runFinished = [&, finish](float d, int64_t r) {
    finished = d;
    credited = r;
    finish(d, r);
  };
  auto popup = links.showRewardPopup;
  // The completion callback is handed on to the real popup instead of being called here, so the
  // run stays unreported until the collect button is pressed. The popup's result has to be
  // returned to the flow as well.
  links.showRewardPopup = [&, popup](float d, int64_t r, std::function<void(int64_t)> done) {
    offered = d;
    return popup(d, r, std::move(done));
  };
  rideToTakeOff();
  stepUntil([&] { return gm->CurrentState() == GameManager::State::GameOver; }, 80);
  ASSERT_EQ(gm->CurrentState(), GameManager::State::GameOver);
  float distance = vehicle->Distance();
  EXPECT_GT(distance, 200);
  // The score is a whole number while the distance is not: 312.7 m scores 312, which is within the
  // tolerance of 1.
  EXPECT_NEAR(double(score), distance, 1);
  EXPECT_FALSE(PlayerControl::InputManager::Instance()->isActive());
  // The resting vehicle may still drift before the reward: the figures must not follow it.
  zk::Vector3 p = vehicle->Rigid()->position();
  vehicle->Rigid()->setPosition({p.x, p.y, p.z + 5});
  step();
  const float drifted = vehicle->Distance();
  // The nudge is 5 m; asking for more than 4 leaves room for the body to settle in the step
  // between the readings.
  EXPECT_GT(drifted, distance + 4);
  stepUntil([&] { return offered >= 0; }, 5);
  // Read again, not the distance before the nudge (the floating tube may settle by a hair since).
  EXPECT_GT(offered, drifted - 1) << "the popup is given the distance read again";
  EXPECT_LT(finished, 0) << "the run is reported once the reward is collected";
  press("RewardPopup/Root/Panel/CollectButton");
  stepUntil([&] { return finished >= 0; }, 5);
  // The reported distance belongs to the reading at game over. Had it followed the nudge like the
  // popup's figure, it would be about 5 m above the score.
  EXPECT_EQ(int64_t(std::trunc(finished)), score);
  EXPECT_EQ(credited, gm->CalculateIncomeFromDistance(distance)) << "collected plainly: the reward as it is";
  EXPECT_EQ(logs_.count(fmt::format("run finished: distance {} m, reward ", score)), 1u);
  // After the reward delay the run resets and the start screen returns.
  stepUntil([&] { return UI::BrandingScreen::Instance()->TapZoneActive(); }, 5);
  EXPECT_TRUE(UI::BrandingScreen::Instance()->TapZoneActive());
  EXPECT_EQ(gm->CurrentState(), GameManager::State::Playing);
  EXPECT_EQ(vehicle->CurrentState(), Vehicle::State::Ready);
  EXPECT_NEAR(vehicle->Rigid()->position().z, 0, 1e-3);
  EXPECT_FALSE(gm->trampoline()->activeSelf());
  EXPECT_FALSE(gm->obstaclesAllowed());
  step(2);  // the distance is measured in the physics step
  EXPECT_NEAR(vehicle->Distance(), 0, 1e-3);
  // The popup shown again with no run waiting for it hands over to nobody.
  int reports = 0;
  // This replacement does not forward to the earlier callback, so a wrong hand-over would be
  // counted and have no other effect.
  links.runFinished = [&](float, int64_t) { reports++; };
  UI::RewardPopup::Instance()->Init(0, 5);
  UI::RewardPopup::Instance()->Show();
  press("RewardPopup/Root/Panel/CollectButton");
  stepSeconds(2);
  EXPECT_EQ(reports, 0);
}

// After the reward the flow asks the rate-us prompt and waits: only its window-close resets the run.
TEST_F(RunFlowTest, TheRunResetsAndTheMenuReturnsOnlyWhenTheRateUsWindowCloses) {
  world().destroyImmediate(world().find("RateUsManager"));  // the test answers for the prompt
  auto* listener = make("listener")->addComponent<FlowListener>();
  int shows = 0, resets = 0;
  Ads::RateUsSignals::Show.Subscribe([&] { shows++; }).addTo(listener);
  GameManager::GameReset.Subscribe([&] { resets++; }).addTo(listener);
  UI::BrandingScreen::Instance()->Hide();  // as the start of a run does
  step();
  // Entering the flow where the popup finishes saves the whole ride. The three seconds that follow
  // show that waiting alone does not reset the run.
  gm->RewardPopup_OnShowFinish();
  stepSeconds(3);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(resets, 0);
  EXPECT_FALSE(UI::BrandingScreen::Instance()->TapZoneActive());
  Ads::RateUsSignals::RateUsWindowClose.Fire();
  stepSeconds(1);
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(UI::BrandingScreen::Instance()->TapZoneActive());
  // Closing the window must not ask for the prompt a second time.
  EXPECT_EQ(shows, 1);
}

TEST_F(RunFlowTest, LocalTimeScaleZeroFreezesTheRunAndResumesIt) {
  tap();
  stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::Running; }, 20);
  // Half a second of riding gives the vehicle speed, so an unchanged position during the pause
  // cannot come from a vehicle that was standing still.
  step(30);
  zk::Vector3 p = vehicle->Rigid()->position();
  float timer = vehicle->GetGearBox().GearTimer();
  CustomTime::SetLocalTimeScale(0);
  step(120);
  EXPECT_EQ(vehicle->Rigid()->position(), p);
  EXPECT_FLOAT_EQ(vehicle->GetGearBox().GearTimer(), timer);
  CustomTime::SetLocalTimeScale(1);
  step(30);
  // Thirty frames are half a second, so covering more than 1 m needs over 2 m/s on average: the
  // ride has to go on moving after the freeze, not just tick its timer.
  EXPECT_GT(vehicle->Rigid()->position().z, p.z + 1);
  EXPECT_GT(vehicle->GetGearBox().GearTimer(), timer);
}

TEST_F(RunFlowTest, ARewardedVideoFreezesTheRunAndSilencesItUntilItFinishes) {
  tap();
  stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::Running; }, 20);
  step(30);
  KovixSDK::KovixImplementationBase* sdk = KovixSDK::Kovix::Instance();
  zk::AudioManager& audio = zk::AudioSystem::of(world());
  const zk::Vector3 p = vehicle->Rigid()->position();
  const float timer = vehicle->GetGearBox().GearTimer();
  const float gameTime = CustomTime::time();
  // The ad is simulated by the callbacks the SDK would send, so the freeze and the silence have to
  // come from their handlers; the test does not touch the time scale itself.
  sdk->DispatchCallback("AdStart", "");
  step(120);
  EXPECT_EQ(vehicle->Rigid()->position(), p);
  EXPECT_FLOAT_EQ(vehicle->GetGearBox().GearTimer(), timer);
  EXPECT_FLOAT_EQ(CustomTime::time(), gameTime);
  EXPECT_EQ(audio.listenerVolume(), 0.0f);
  sdk->DispatchCallback("AdFinished", R"({"type":"RewardVideo","reason":"dismiss"})");
  // Checked before the next frame: the sound returns within the callback, and a "dismiss" reason
  // also ends the freeze.
  EXPECT_EQ(audio.listenerVolume(), 1.0f);
  step(30);
  EXPECT_GT(vehicle->Rigid()->position().z, p.z + 1);
  EXPECT_GT(vehicle->GetGearBox().GearTimer(), timer);
}

TEST_F(RunFlowTest, IncomeFollowsTheUpgradeCurve) {
  auto& links = PlayerControl::RunLinks::get();
  struct Case {
    float aL, aC, bL, bC;
    int levels;
    float distance;
    int64_t expected;
  };
  // The coefficient is flat outside the two points and linear between them, and the product is cut
  // to a whole number. Level 5 between (0, 1) and (10, 2) gives 1.5, so 100 m earn 150; level 0
  // below point A keeps 1, level 9 beyond point B keeps 2, and 123.9 m at 1 earn 123. Two points
  // on the same level must not divide by zero: there the result is A's coefficient.
  for (Case c : {Case{0, 1, 10, 1, 0, 123.9f, 123}, Case{5, 1, 5, 3, 20, 100, 100}, Case{2, 1, 4, 2, 0, 100, 100},
                 Case{2, 1, 4, 2, 9, 100, 200}, Case{0, 1, 10, 2, 5, 100, 150}}) {
    links.gameSettingFloat = [c](const std::string& key, float def) {
      if (key == "distanceToIncomeCurvePointALvl") return c.aL;
      if (key == "distanceToIncomeCurvePointACoeff") return c.aC;
      if (key == "distanceToIncomeCurvePointBLvl") return c.bL;
      if (key == "distanceToIncomeCurvePointBCoeff") return c.bC;
      return def;
    };
    // Every other upgrade reports level 0, so a result above the base can come only from the speed
    // upgrade.
    links.upgradeLevel = [c](const std::string& id) { return id == "speed" ? c.levels : 0; };
    EXPECT_EQ(gm->CalculateIncomeFromDistance(c.distance), c.expected) << c.aL << " " << c.bL << " " << c.levels;
  }
}

// Obstacles come on once the ride glides level after its landing: within 4 degrees of straight ahead.
class ObstaclePermission : public RunFlowTest, public ::testing::WithParamInterface<float> {};

TEST_P(ObstaclePermission, ComesOnlyWhenTheGlideIsWithinFourDegreesOfLevel) {
  const float degrees = GetParam();
  bool allowed = false;
  auto* listener = world().createObject("listener")->addComponent<FlowListener>();
  GameManager::ObstaclesAllowed.Subscribe([&](const float&) { allowed = true; }).addTo(listener);
  rideToTakeOff();
  stepUntil([&] { return vehicle->CurrentState() == Vehicle::State::WaitForStop; }, 10);
  ASSERT_EQ(vehicle->CurrentState(), Vehicle::State::WaitForStop);
  zk::Rigidbody* body = vehicle->Rigid();
  // With gravity on, the fall would steepen the direction between setting the velocity and judging
  // it.
  body->setUseGravity(false);
  const float a = degrees * 3.14159265f / 180;
  for (int i = 0; i < 3; i++) {
    body->setPosition({0, 3, gm->DistanceWaitForStop + 50});
    // A speed of 20 tilted down by the angle: 3 degrees give about -1.05 in y and 19.97 in z. It
    // is set anew before each frame so that contacts or drag cannot build up a different angle.
    body->setVelocity(zk::Vector3(0, -std::sin(a), std::cos(a)) * 20);
    step();
  }
  // If the run had ended by now, a missing permission would prove nothing about the angle.
  ASSERT_EQ(vehicle->CurrentState(), Vehicle::State::WaitForStop);
  // Signals are delivered after Fire returns, so one more frame lets a permission from the last
  // step arrive.
  step();
  EXPECT_EQ(allowed, degrees < 4) << degrees << " degrees down";
}

// 3 and 5 lie on either side of the limit; exactly 4 is left untested.
INSTANTIATE_TEST_SUITE_P(Angles, ObstaclePermission, ::testing::Values(1.0f, 3.0f, 5.0f, 15.0f));

}  // namespace
