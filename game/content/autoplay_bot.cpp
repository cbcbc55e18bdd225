#include "game/content/autoplay_bot.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_path.h"
#include "engine/ui/ui_press.h"
#include "game/ads/admob_manager.h"
#include "game/progression/offline_reward_manager.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/vehicle.h"
#include "game/settings/no_internet_connection_pop_up.h"
#include "game/ui/rewards/offline_reward_popup.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "platform/dialogs/native_dialogs.h"

namespace zarnok {
namespace {

constexpr const char* kRateUsLater = "RateUsDialog/Panel/LaterButton";
constexpr int kRateUsThinkFrames = 30;    // a player reads the dialog before pressing
constexpr int kRateUsRetryFrames = 10;    // between presses while the dialog stays open
constexpr int kRateUsGiveUpFrames = 600;  // open this long despite the presses: the bot cannot answer it

}  // namespace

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
  if (skinShopper_) skinShopper_->newVisit();
  if (onRun) onRun(runsDone_, distance, reward);
  if (runsWanted_ > 0 && runsDone_ >= runsWanted_) world().requestQuit();
}

// At a window a watched video waits for its close control; a player reaches for it after a moment.
bool AutoplayBot::closeWatchedVideo() {
  zk::World& w = world();
  auto& ui = w.system<zk::ui::CanvasSystem>();
  // A lookup by path allocates, so it waits for a video to stop the game clock and is kept once found.
  if (!videoClose_ && TimeManagement::CustomTime::LocalTimeScale() <= 0)
    if (zk::ui::UiLookup found = zk::ui::findUiObject(ui, kVideoCloseButton); found.object)
      videoClose_ = found.object->gameObject();
  zk::GameObject* close = videoClose_.get();
  if (!close || !close->activeInHierarchy()) {
    videoCloseDelay_ = kVideoCloseDelay;
    return false;
  }
  videoCloseDelay_ -= w.time().unscaledDeltaTime;
  if (videoCloseDelay_ > 0) return true;
  videoCloseDelay_ = kVideoCloseDelay;
  if (zk::ui::UiPress press = zk::ui::pressOf(ui, close->transformAs<zk::ui::RectTransform>()))
    w.input().feedTap(*press.screen);
  return true;
}

bool AutoplayBot::answerAlert() {
  using zk::platform::NativeDialogs;
  if (!NativeDialogs::alert() || !NativeDialogs::alert()->isOpen()) {
    dialogDelay_ = -1;
    return false;
  }
  // Real time: the game clock may stand still under a dialog.
  if (dialogDelay_ < 0) dialogDelay_ = random_.range(0.3f, 1.0f);
  dialogDelay_ -= world().time().unscaledDeltaTime;
  if (dialogDelay_ > 0) return true;
  dialogDelay_ = -1;
  zk::ui::CanvasSystem& ui = world().system<zk::ui::CanvasSystem>();
  // The negative answer when there is one; a one-button alert has only the positive one.
  for (const char* path : {"AlertDialog/Panel/NegativeButton", "AlertDialog/Panel/PositiveButton"})
    if (zk::ui::UiLookup found = zk::ui::findUiObject(ui, path))
      if (zk::ui::UiPress press = zk::ui::pressOf(ui, found.object)) {
        world().input().feedTap(*press.screen);
        return true;
      }
  return true;
}

// The rate-us dialog is answered "remind me later", pressed through the UI like a player's tap, so a dialog
// the bot cannot reach ends the game with a logged reason instead of holding the run forever.
bool AutoplayBot::answerRateUsDialog() {
  zk::platform::RateMyApp* dialog = zk::platform::NativeDialogs::rateMyApp();
  if (!dialog || !dialog->isOpen()) {
    rateUsFrames_ = 0;
    return false;
  }
  if (!rateUsFailure_.empty()) return true;
  const int open = ++rateUsFrames_;
  if (open >= kRateUsGiveUpFrames) {
    rateUsFailure_ = fmt::format("the rate-us dialog stayed open: {}",
                                 rateUsRefusal_.empty() ? "pressing \"later\" did not close it" : rateUsRefusal_);
    zk::log::get("bot")->error("{}", rateUsFailure_);
    world().requestQuit();
    return true;
  }
  if (open < kRateUsThinkFrames || (open - kRateUsThinkFrames) % kRateUsRetryFrames != 0) return true;
  zk::ui::CanvasSystem& ui = world().system<zk::ui::CanvasSystem>();
  const zk::ui::UiLookup later = zk::ui::findUiObject(ui, kRateUsLater);
  if (!later) {
    rateUsRefusal_ = fmt::format("{} is not on screen", kRateUsLater);
    return true;
  }
  const zk::ui::UiPress press = zk::ui::pressOf(ui, later.object);
  if (!press) {
    rateUsRefusal_ = fmt::format("{} cannot be pressed: {}", kRateUsLater, press.refusal);
    return true;
  }
  world().input().feedTap(*press.screen);
  return true;
}

bool AutoplayBot::answerNoInternetPopUp() {
  UI::NoInternetConnectionPopUp* popUp = UI::NoInternetConnectionPopUp::Instance();
  if (!popUp || !popUp->IsShown()) {
    popUpDelay_ = -1;
    return false;
  }
  if (popUpDelay_ < 0) popUpDelay_ = random_.range(0.3f, 1.0f);
  popUpDelay_ -= world().time().unscaledDeltaTime;
  if (popUpDelay_ > 0) return true;
  popUpDelay_ = -1;
  zk::Transform* ok = popUp->root->transform().find("Panel/OkButton");
  auto* target = ok ? dynamic_cast<zk::ui::RectTransform*>(ok) : nullptr;
  if (zk::ui::UiPress press =
          target ? zk::ui::pressOf(world().system<zk::ui::CanvasSystem>(), target) : zk::ui::UiPress{})
    world().input().feedTap(*press.screen);
  return true;
}

void AutoplayBot::fail(const std::string& why, const char* what) {
  zk::log::get("bot")->error("{}: {}", what, why);
  failed_ = true;
  world().requestQuit();
}

bool AutoplayBot::answerRewardPopup() {
  // A press that changed nothing for this long is a popup nobody can pass.
  constexpr float kUnansweredSeconds = 30;
  constexpr float kVideoShare = 0.4f;
  if (failed_) return true;
  // Both reward popups are answered alike: the end-of-run one, and the offline earnings at a start.
  zk::Component* popup = nullptr;
  if (UI::RewardPopup* run = UI::RewardPopup::Instance(); run && run->IsShown())
    popup = run;
  else if (UI::OfflineRewardPopup* away = UI::OfflineRewardPopup::Instance(); away && away->IsShown())
    popup = away;
  if (!popup) {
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
  // A video is worth asking for only when one is ready.
  const bool video = wantsVideo && AdmobManager::IsVideoAvailable();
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

bool AutoplayBot::followTutorial() {
  Tutorial::TutorialManager* t = Tutorial::TutorialManager::Instance();
  if (!t || !t->Running) return false;
  const Tutorial::TutorialUIRefs& refs = t->_tutorialUIRefs;
  auto shown = [](const zk::GameObject* go) { return go && go->activeInHierarchy(); };
  const bool launch = shown(refs.TapToLaunchTip), shift = shown(refs.SwitchGearTip), upgrade = shown(refs.UpgradeMask);
  auto* gm = PlayerControl::GameManager::Instance();
  const bool riding = gm && gm->Player() && gm->Player()->GetGearBox().CurrentState() == GearBox::State::Running;
  if (!launch && !shift && !upgrade) {
    tutorialDelay_ = -1;
    // Between two gear hints the lesson takes no taps; the menu and the popups are handled as ever.
    return riding;
  }
  // A player reads the hint for a moment; the clock may be stopped, so this counts the engine's time.
  if (tutorialDelay_ < 0) tutorialDelay_ = random_.range(0.3f, 0.8f);
  tutorialDelay_ -= world().time().deltaTime;
  if (tutorialDelay_ > 0) return true;
  tutorialDelay_ = -1;
  if (!upgrade) {
    tap();
    return true;
  }
  zk::ui::CanvasSystem& ui = world().system<zk::ui::CanvasSystem>();
  zk::ui::RectTransform* buy = zk::ui::findUiByName(ui, "BuySoft");
  const zk::ui::UiPress press = buy ? zk::ui::pressOf(ui, buy) : zk::ui::UiPress{};
  if (!press) {
    fail(buy ? press.refusal : "no buy button", "the tutorial's upgrade cannot be bought");
    return true;
  }
  world().input().feedTap(*press.screen);
  return true;
}

void AutoplayBot::update() {
  if (closeWatchedVideo()) return;
  // An alert opened over the rate-us dialog is the one on top.
  if (answerAlert()) return;
  if (answerRateUsDialog()) return;
  if (answerNoInternetPopUp()) return;
  if (answerRewardPopup()) return;
  if (followTutorial()) return;
  UI::BrandingScreen* menu = UI::BrandingScreen::Instance();
  if (playsDaily_ && daily_.update(world(), menu && menu->TapZoneActive() && runsDone_ > 0)) return;
  if (menu && menu->TapZoneActive()) {
    // A run started before the launch's offline check would forfeit the earnings it finds; a check that never
    // ends (no time ever arrives) holds the bot for a while only.
    constexpr float kOfflineCheckPatience = 30;
    if (auto* offline = OfflineReward::OfflineRewardManager::Instance();
        offline && !offline->LaunchCheckDone() && offlineCheckWait_ < kOfflineCheckPatience) {
      offlineCheckWait_ += world().time().deltaTime;
      return;
    }
    if (skinShopper_) skinShopper_->update();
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
      case ShiftChoice::Perfect:
        plannedTimer_ = random_.range(perfectFrom + margin, T - 2 * margin);
        break;
      case ShiftChoice::Good:
        plannedTimer_ = random_.range(goodFrom + margin, perfectFrom - margin);
        break;
      case ShiftChoice::Early:
        plannedTimer_ = random_.range(g.NextGearTimer + 0.3f, std::max(g.NextGearTimer + 0.3f, goodFrom - margin));
        break;
      case ShiftChoice::Miss:
        willMiss_ = true;
        break;
    }
  }
  if (!willMiss_ && g.GearTimer() >= plannedTimer_) {
    tap();
    willMiss_ = true;  // one tap per gear
  }
}

}  // namespace zarnok
