/*
 * Each frame the bot looks at the daily game from the front backwards: the reward popup, then the
 * time popup, then the board's mode, and last the menu button that opens the game. The first of
 * these that applies decides the frame. Presses share one countdown, delay_, which is negative
 * while no press is pending, so update can tell a tap just made from one still waiting.
 */
#include "game/content/daily_game_player.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_press.h"
#include "game/minigame/daily_reward_pop_up.h"
#include "game/minigame/daily_reward_time_pop_up.h"
#include "game/minigame/mini_game_mg1.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/ui/header/daily_bonus.h"
#include "game/ui/screens/branding_screen.h"

namespace zarnok {

namespace {

auto botLog() { return zk::log::get("autoplay"); }

}  // namespace

// The first call draws a delay and later calls count it down by frame time: 0.5 s at 60 frames a
// second takes about 30 calls. True means still waiting or just tapped; false means the wait ended
// on a target that is missing or cannot be pressed, and the next call draws a new delay.
bool DailyGamePlayer::pressAfterDelay(zk::World& w, zk::Transform* target) {
  if (delay_ < 0) delay_ = random_.range(0.3f, 1.2f);  // a player's moment
  delay_ -= w.time().deltaTime;
  if (delay_ > 0) return true;
  delay_ = -1;
  auto* rt = dynamic_cast<zk::ui::RectTransform*>(target);
  const zk::ui::UiPress press = rt ? zk::ui::pressOf(w.system<zk::ui::CanvasSystem>(), rt) : zk::ui::UiPress{};
  if (!press) {
    botLog()->warn("the daily game cannot be pressed at {}: {}", rt ? rt->gameObject()->name() : "nothing",
                   press.refusal);
    return false;
  }
  w.input().feedTap(*press.screen);
  return true;
}

bool DailyGamePlayer::update(zk::World& w, bool menuIdle) {
  using MiniGame::MiniGameMg1;
  MiniGameMg1* board = MiniGameMg1::Instance();
  DailyReward::DailyRewardManager* manager = DailyReward::DailyRewardManager::Instance();
  if (!board || !manager) return false;
  zk::Transform* canvas = board->transform().parent();
  zk::Transform* popUpRoot = canvas ? canvas->find("RewardPopUp") : nullptr;
  auto* popUp = popUpRoot ? popUpRoot->gameObject()->getComponent<MiniGame::DailyRewardPopUp>() : nullptr;
  // The popups come before the board's mode because Running and Finish below only wait; a popup
  // tested after them would stay open.
  if (popUp && popUp->IsShown()) {
    if (popUp->WaitingForVideo()) return true;
    return pressAfterDelay(w, popUpRoot->find("Root/Panel/CollectButton"));
  }
  if (MiniGame::DailyRewardTimePopUp::ActiveNow) {
    zk::Transform* time = canvas ? canvas->find("TimePopUp/Root/Panel/BackButton") : nullptr;
    return pressAfterDelay(w, time);
  }
  switch (board->CurrentMode()) {
    case MiniGameMg1::Mode::ReadyToPlay:
      if (pressAfterDelay(w, board->transform().find("TapZone"))) return true;
      board->TapClick();  // a board the bot cannot press is dropped directly, so the session goes on
      return true;
    case MiniGameMg1::Mode::Running:
    case MiniGameMg1::Mode::Finish:
      return true;
    default:
      break;
  }
  if (!menuIdle || !manager->ReadyNow()) return false;
  UI::BrandingScreen* menu = UI::BrandingScreen::Instance();
  UI::DailyBonus* bonus = menu ? menu->_dailyBonus : nullptr;
  if (!bonus || !bonus->IsShown()) return false;
  if (!pressAfterDelay(w, &bonus->transform())) return false;
  // A pending wait leaves delay_ above zero, so this counts a game once, in the frame of its tap.
  if (delay_ < 0) played_++;  // pressed this frame
  return true;
}

}  // namespace zarnok
