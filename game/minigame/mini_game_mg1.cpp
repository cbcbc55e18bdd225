/*
 * Runs the drop board as a state machine: SetState does the work of entering a mode, and update
 * does the frame work of the current one. In Start and ReadyToPlay the ball is kinematic and Swing
 * moves it by hand. A tap in ReadyToPlay makes it dynamic, and Running then steps the physics
 * until the ball rests or the time is up. Finish looks up the zone and fires its reward to the
 * daily reward manager. Apart from the mode, the component must be enabled for update to run,
 * which both ClickOnPlay methods see to.
 */
#include "game/minigame/mini_game_mg1.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics2d/world2d.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "game/minigame/ball.h"
#include "game/minigame/zone_drop.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/ui/screens/gui_manager.h"

namespace MiniGame {

namespace {

auto boardLog() { return zk::log::get("daily_reward"); }

constexpr float kStopSpeed = 0.005f;

void ToggleMenuCanvas(bool enable) {
  if (UI::GUIManager* gui = UI::GUIManager::Instance()) gui->ToggleCanvas(enable);
}

}  // namespace

void MiniGameMg1::awake() {
  _instance = this;
  TakeBall();
  setEnabled(false);
  if (rootView) rootView->setActive(false);
}

void MiniGameMg1::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MiniGameMg1::TakeBall() {
  if (!ballBody && ball) ballBody = ball->getComponent<zk::Rigidbody2D>();
  if (!ballBody) {
    boardLog()->error("the drop board has no ball body");
    return;
  }
  if (!board) board = ballBody->root();
  // Kinematic until the drop, so gravity cannot pull the ball down while it swings. The position
  // read next is the one PutBallAtStart returns to before every game.
  ballBody->setBodyType(zk::physics2d::BodyType::Kinematic);
  ballInitPos = ballBody->position();
}

void MiniGameMg1::ClickOnPlay() {
  setEnabled(true);
  SetState(Mode::ReadyToPlay);
  Show();
}

void MiniGameMg1::ClickOnPlayTimePopUp() {
  Show();
  // Start swings the ball just as ReadyToPlay does, but TapClick ignores it, so the board moves
  // behind the time popup without being playable.
  SetState(Mode::Start);
  setEnabled(true);
}

void MiniGameMg1::QuitTheGame() {
  // SetState returns early when the mode is already Undefined, and it does not bring the menu
  // canvas back, so the two calls below are still needed.
  SetState(Mode::Undefined);
  setEnabled(false);
  Hide();
}

void MiniGameMg1::Show() {
  if (rootView) rootView->setActive(true);
  ToggleMenuCanvas(false);
}

void MiniGameMg1::Hide() {
  if (rootView) rootView->setActive(false);
  ToggleMenuCanvas(true);
}

void MiniGameMg1::PutBallAtStart() {
  if (!ballBody) return;
  ballBody->setBodyType(zk::physics2d::BodyType::Kinematic);
  ballBody->setPosition(ballInitPos);
  // Step time left over from the last fall must not leak into the next one.
  if (board) board->resetAccumulator();
}

void MiniGameMg1::SetState(Mode next) {
  if (next == mode) return;
  mode = next;
  switch (next) {
    case Mode::Start:
      PutBallAtStart();
      break;
    case Mode::ReadyToPlay:
      PutBallAtStart();
      if (_tapZone) _tapZone->setActive(true);
      if (ball) ball->EnableCollisionSound = true;
      break;
    case Mode::Running:
      _fallTime = 0;
      if (ballBody) ballBody->setBodyType(zk::physics2d::BodyType::Dynamic);
      break;
    case Mode::Finish:
      if (_tapZone) _tapZone->setActive(false);
      if (ballBody) ballBody->sleep();
      // Has to come before the signal, which carries lastWinZone: the reward amount of the zone,
      // not its index.
      DetermineResult();
      DailyReward::DailyRewardManager::NewRewardAvailable.Fire(lastWinZone);
      if (ball) ball->EnableCollisionSound = false;
      break;
    case Mode::Undefined:
      if (rootView) rootView->setActive(false);
      setEnabled(false);
      break;
  }
}

void MiniGameMg1::TapClick() {
  if (mode == Mode::ReadyToPlay) SetState(Mode::Running);
}

ZoneDrop* MiniGameMg1::ZoneAt(zk::Vector2 p) const {
  for (ZoneDrop* z : zones)
    if (z && z->Contains(p)) return z;
  // Not inside a box (a ball stopped by the time limit may be higher up): the zone whose column holds it.
  ZoneDrop* nearest = nullptr;
  float best = 0;
  for (ZoneDrop* z : zones) {
    if (!z) continue;
    // The sideways distance to the zone's column, zero inside it. With columns -3..-1 and -1..1, a
    // ball at x 1.5 has gaps 2.5 and 0.5, so the second wins. On a tie the zone listed first
    // stays.
    const float gap = p.x < z->MinX() ? z->MinX() - p.x : p.x > z->MaxX() ? p.x - z->MaxX() : 0;
    if (!nearest || gap < best) {
      nearest = z;
      best = gap;
    }
  }
  return nearest;
}

void MiniGameMg1::DetermineResult() {
  if (!ballBody) return;
  if (ZoneDrop* z = ZoneAt(ballBody->position())) lastWinZone = z->BaseReward();
}

void MiniGameMg1::Swing(float dt) {
  if (!ballBody) return;
  zk::Vector2 p = ballBody->position();
  p.x += float(dir) * MovingSpeed * dt;
  // Turns only when moving outward, and clamps first: at speed 3, a 0.1 s frame takes 2.9 to 3.2,
  // which becomes 3 with dir -1, and the next such frame gives 2.7.
  if (dir > 0 && p.x > limitMaxX) {
    p.x = limitMaxX;
    dir = -1;
  } else if (dir < 0 && p.x < limitMinX) {
    p.x = limitMinX;
    dir = 1;
  }
  ballBody->setPosition(p);
}

void MiniGameMg1::update() {
  const float dt = world().time().deltaTime;
  if (mode == Mode::Start || mode == Mode::ReadyToPlay) {
    Swing(dt);
    return;
  }
  if (mode != Mode::Running || !ballBody) return;
  if (board) board->advance(dt);
  _fallTime += dt;
  // Both tests are needed: just after the drop the ball is also nearly still, but high above
  // detectStopY.
  const bool resting = ballBody->position().y < detectStopY && ballBody->velocity().magnitude() < kStopSpeed;
  if (resting || _fallTime >= MaxFallSeconds) SetState(Mode::Finish);
}

}  // namespace MiniGame
