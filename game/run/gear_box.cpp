/*
 * Turns shift timing into speed through a loop of states: Start goes straight to Cooldown,
 * cooldown leads to Running, and a shift or a missed deadline leads back to Cooldown until the
 * gears run out. Update advances the gear timer only in Running; during cooldown two tweens move
 * the timer and the gear speed. The resulting speed is start speed plus gear speed, capped at
 * MaxSpeed. After Finish or TooSlow, Stop must come before Start, since SwitchGear refuses those
 * states.
 */
#include "game/run/gear_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_facade.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "game/run/vehicle.h"

namespace PlayerControl {

using TimeManagement::CustomTime;

// The window shrinks with each gear: by default 3 s in gear 1, 2.4 in gear 2 and 1.92 in gear 3.
// Gear 0, before the first cooldown ends, counts as gear 1.
float GearBox::SwitchTimeWindowTotal() const {
  return SwitchTimeGood * std::pow(SwitchTimeGoodChangeBySwitching, float(std::max(CurrentGear, 1) - 1));
}

float GearBox::GearTimerNormalized() const { return std::pow(gearTimer / TimeToSwitch, TimePower); }

bool GearBox::PerfectZone() const {
  return state == State::Running && CurrentGear <= TotalGears &&
         gearTimer >= TimeToSwitch - SwitchTimeWindowTotal() * SwitchTimePerfect;
}

void GearBox::SetState(State s) {
  // Observers are told first, so CurrentState() still gives the old state inside their callbacks.
  stateChangeSubject.onNext({state, s});
  state = s;
}

void GearBox::RecalculateSpeed() { currentSpeed = std::min(_currentStartSpeed + _currentGearSpeed, MaxSpeed); }

void GearBox::SetCurrentStartSpeed(float progress) {
  _currentStartSpeed = InitialStartSpeed + (TargetStartSpeed - InitialStartSpeed) * std::clamp(progress, 0.0f, 1.0f);
}

void GearBox::BoostReceived() {
  _totalGearsIncreased = true;
  Vehicle::BoostReceived.Fire();
}

void GearBox::Start() {
  _currentGearSpeed = 0;
  _targetGearSpeed = 0;
  _perfectShiftsAmount = 0;
  CurrentGear = 0;
  gearTimer = 0;
  auto& links = RunLinks::get();
  // BoostReceived only sets the flag; the extra gears are added here, at the next Start, and the
  // flag is dropped when a run reaches Finish.
  TotalGears = UpgradableParsBearingValues.TotalGears + (_totalGearsIncreased ? links.boostCount() : 0);
  TargetStartSpeed =
      UpgradableParsBearingValues.StartSpeed * (1 + float(links.upgradeLevel("speed")) * StartSpeedUpgradeCoef);
  AdditiveSpeed = UpgradableParsBearingValues.AdditiveSpeed *
                  (1 + float(links.upgradeLevel("acceleration")) * AdditiveSpeedUpgradeCoef);
  SwitchGear();  // silent: the state is still Undefined
}

void GearBox::Stop() { SetState(State::Undefined); }

void GearBox::SwitchGear() {
  if (state != State::Running && state != State::Undefined) return;
  if (state != State::Undefined) GameManager::GearboxShifted.Fire(std::clamp(gearTimer / TimeToSwitch, 0.0f, 1.0f));
  OnSwitchGear(true);
  GearSwitched.Fire();
  // A shift at 4.5 s with AdditiveSpeed 40 adds 180, or 36 on the last gear of a boosted run with
  // the default coefficient.
  float gain = gearTimer * AdditiveSpeed;
  if (_totalGearsIncreased && CurrentGear == TotalGears) gain *= AdditiveSpeedWhenBoostCoef;
  _targetGearSpeed += gain;
  cooldownTimer = boosterTime * 0.5f;
  float w = SwitchTimeWindowTotal();
  // With the defaults in gear 1, a tap from 4.4 s is perfect and one from 2 s is good. CurrentGear
  // rises only after the cooldown, so the window is that of the gear being left.
  if (gearTimer >= TimeToSwitch - w * SwitchTimePerfect) {
    GameManager::GearboxShiftedPerfect.Fire();
    _perfectShiftsAmount++;
  } else if (gearTimer >= TimeToSwitch - w) {
    GameManager::GearboxShiftedGood.Fire();
    GameManager::GearboxShiftedNotPerfect.Fire();
  } else if (state != State::Undefined) {
    GameManager::GearboxShiftedNotPerfect.Fire();
  }
  EnterCooldown();
}

void GearBox::EnterCooldown() {
  if (coolDownTween.isAlive()) {
    zk::log::get("gearbox")->error("HEY!!! WE SHOULD NOT ENTER TO COOLDOWN WHILE ACTIVE COOLDOWN TIMER:");
    return;
  }
  // A miss leaves _targetGearSpeed unchanged, so the gain already earned is kept.
  gearSpeedTween = zk::tween::to([this] { return _currentGearSpeed; }, [this](float v) { _currentGearSpeed = v; },
                                 _targetGearSpeed, cooldownTimer)
                       .setTarget(owner_);
  coolDownTween =
      zk::tween::to([this] { return gearTimer; }, [this](float v) { gearTimer = v; }, NextGearTimer, cooldownTimer)
          .setTarget(owner_)
          .onComplete([this] { OnCooldownComplete(); });
  // The first update of a tween comes with the next tween pass; keep the local pause from the start.
  gearSpeedTween.setTimeScale(CustomTime::LocalTimeScale());
  coolDownTween.setTimeScale(CustomTime::LocalTimeScale());
  SetState(State::Cooldown);
}

void GearBox::OnCooldownComplete() {
  GameManager::GearboxCooldownEnded.Fire();
  _isMissingShift = false;
  if (CurrentGear < TotalGears) {
    CurrentGear++;
    gearTimer = NextGearTimer;
    SetState(State::Running);
  } else if (currentSpeed <= TooSlowSpeed) {
    SetState(State::TooSlow);
  } else {
    OnFinished(false);
    _totalGearsIncreased = false;
    // Takes a perfect shift in every gear, boost gears included, as a missed gear adds nothing to
    // the count.
    if (_perfectShiftsAmount == TotalGears && !RunLinks::get().tutorialRunning()) GameManager::GearboxEpicShift.Fire();
    SetState(State::Finish);
  }
  coolDownTween = {};
}

void GearBox::Update(float deltaTime) {
  float scale = CustomTime::LocalTimeScale();
  if (coolDownTween.isAlive()) coolDownTween.setTimeScale(scale);
  if (gearSpeedTween.isAlive()) gearSpeedTween.setTimeScale(scale);

  if (state == State::Cooldown) {
    RecalculateSpeed();
    return;
  }
  if (state != State::Running) return;

  if (CurrentGear <= TotalGears) {
    gearTimer += deltaTime;
    // In the tutorial the first arrival at the deadline in a gear is set back to just before it,
    // 4.99 with the default 5, so OnLastCall still fires and a tap is still perfect. The next
    // arrival in that gear is a miss.
    if (gearTimer >= TimeToSwitch && RunLinks::get().tutorialRunning() &&
        CurrentGear != _lastTutorialPerfectZoneGearNumber) {
      gearTimer = TimeToSwitch - 0.01f;
      _lastTutorialPerfectZoneGearNumber = CurrentGear;
    }
    if (PerfectZone()) OnLastCall();
  }
  RecalculateSpeed();
  if (CheatAutoSwitch && gearTimer >= TimeToSwitch && CurrentGear <= TotalGears) {
    gearTimer = TimeToSwitch;
    SwitchGear();
    return;
  }
  if (gearTimer >= TimeToSwitch) {
    gearTimer = TimeToSwitch;
    // Must be set before EnterCooldown, which reads it: a miss cools down for the full
    // boosterTime, by default 4 s against 2 after a shift.
    cooldownTimer = boosterTime;
    _isMissingShift = true;
    GameManager::MissingShift.Fire();
    RunLinks::get().playSound("badShift");
    EnterCooldown();
    // Both values are cut, 15 to 12 at the default 0.2. With only the current one reduced, the
    // next SetCurrentStartSpeed would bring the lost speed back. Start works the target out anew.
    TargetStartSpeed *= (1 - MissingGearSlowdown);
    _currentStartSpeed *= (1 - MissingGearSlowdown);
  }
}

}  // namespace PlayerControl
