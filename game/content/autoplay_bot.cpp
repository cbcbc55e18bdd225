#include "game/content/autoplay_bot.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_press.h"
#include "game/ads/admob_manager.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/screens/branding_screen.h"

namespace zarnok {

using PlayerControl::GearBox;

AutoplayBot::AutoplayBot(uint32_t seed, float skill, int runsWanted)
    : seed_(seed ? seed : 1),
      random_(seed_),
      skill_(std::clamp(skill, 0.0f, 1.0f)),
      runsWanted_(runsWanted),
      rewardRandom_(seed_ ^ 0x9E3779B9u) {}

AutoplayBot::ShiftChoice AutoplayBot::choose(zk::Random& random, float skill) {
  float perfect = 0.6f * skill;
  float miss = 0.25f * (1 - skill);
  float early = 0.5f * (1 - skill);
  float r = random.value();
  if (r < perfect) return ShiftChoice::Perfect;
  if (r < perfect + miss) return ShiftChoice::Miss;
  if (r < perfect + miss + early) return ShiftChoice::Early;
  return ShiftChoice::Good;
}

void AutoplayBot::tap() {
  zk::World& w = world();
  w.input().feedTap({w.screenWidth() * 0.5f, w.screenHeight() * 0.5f});
}

void AutoplayBot::runFinished(float distance, int64_t reward) {
  runsDone_++;
  if (shopper_) shopper_->newVisit();
  if (onRun) onRun(runsDone_, distance, reward);
  if (runsWanted_ > 0 && runsDone_ >= runsWanted_) world().requestQuit();
}

void AutoplayBot::fail(const std::string& why) {
  zk::log::get("bot")->error("the reward popup cannot be answered: {}", why);
  failed_ = true;
  world().requestQuit();
}

bool AutoplayBot::answerRewardPopup() {
  // A press that changed nothing for this long is a popup nobody can pass.
  constexpr float kUnansweredSeconds = 30;
  constexpr float kVideoShare = 0.4f;
  UI::RewardPopup* popup = UI::RewardPopup::Instance();
  if (failed_) return true;
  if (!popup || !popup->IsShown()) {
    rewardPressed_ = false;
    rewardDelay_ = -1;
    rewardWait_ = 0;
    return false;
  }
  const float dt = world().time().deltaTime;
  rewardWait_ += dt;
  if (rewardPressed_) {
    if (rewardWait_ > kUnansweredSeconds) {
      fail(fmt::format("it is still up {:.0f} s after the press", kUnansweredSeconds));
      return true;
    }
    return false;  // waiting, maybe for a video: whatever plays it may need the bot's presses
  }
  if (rewardDelay_ < 0) rewardDelay_ = rewardRandom_.range(0.3f, 1.0f);
  rewardDelay_ -= dt;
  if (rewardDelay_ > 0) return true;
  // Drawn every time, so the stream does not depend on whether a video was there.
  const bool wantsVideo = rewardRandom_.value() < kVideoShare;
  // A video is worth asking for only when it is ready and something plays it.
  const bool video =
      wantsVideo && AdmobManager::IsVideoAvailable() && AdmobManager::ShowRewardedVideo.subscriberCount() > 0;
  const char* name = video ? "CollectWithVideoButton" : "CollectButton";
  zk::ui::CanvasSystem& ui = world().system<zk::ui::CanvasSystem>();
  zk::Transform* found =
      popup->transform().find(video ? "Root/Panel/CollectWithVideoButton" : "Root/Panel/CollectButton");
  auto* target = found ? dynamic_cast<zk::ui::RectTransform*>(found) : nullptr;
  if (!target) {
    fail(fmt::format("it has no {}", name));
    return true;
  }
  const zk::ui::UiPress press = zk::ui::pressOf(ui, target);
  if (!press) {
    fail(fmt::format("{} cannot be pressed: {}", name, press.refusal));
    return true;
  }
  world().input().feedTap(*press.screen);
  rewardPressed_ = true;
  rewardWait_ = 0;
  if (video) videoRewards_++;
  return true;
}

void AutoplayBot::update() {
  if (answerRewardPopup()) return;
  UI::BrandingScreen* menu = UI::BrandingScreen::Instance();
  if (menu && menu->TapZoneActive()) {
    if (shopper_ && shopper_->update(world())) return;
    // A player takes a moment before tapping the start zone.
    if (menuDelay_ < 0) menuDelay_ = random_.range(0.3f, 1.0f);
    menuDelay_ -= world().time().deltaTime;
    if (menuDelay_ <= 0) {
      menuDelay_ = -1;
      plannedGear_ = -1;
      tap();
    }
    return;
  }
  auto* gm = PlayerControl::GameManager::Instance();
  PlayerControl::Vehicle* v = gm ? gm->Player() : nullptr;
  if (!v) return;
  GearBox& g = v->GetGearBox();
  if (g.CurrentState() != GearBox::State::Running) return;
  if (plannedGear_ != g.CurrentGear) {
    plannedGear_ = g.CurrentGear;
    float T = g.TimeToSwitch;
    float w = g.SwitchTimeWindowTotal();
    float perfectFrom = T - w * g.SwitchTimePerfect;
    float goodFrom = T - w;
    // Aim inside each window with a margin of a frame or two, so the tap lands where it was meant.
    const float margin = 0.05f;
    willMiss_ = false;
    switch (choose(random_, skill_)) {
      case ShiftChoice::Perfect: plannedTimer_ = random_.range(perfectFrom + margin, T - 2 * margin); break;
      case ShiftChoice::Good: plannedTimer_ = random_.range(goodFrom + margin, perfectFrom - margin); break;
      case ShiftChoice::Early:
        plannedTimer_ = random_.range(g.NextGearTimer + 0.3f, std::max(g.NextGearTimer + 0.3f, goodFrom - margin));
        break;
      case ShiftChoice::Miss: willMiss_ = true; break;
    }
  }
  if (!willMiss_ && g.GearTimer() >= plannedTimer_) {
    tap();
    willMiss_ = true;  // one tap per gear
  }
}

}  // namespace zarnok
