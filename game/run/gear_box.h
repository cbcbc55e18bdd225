#pragma once
// The gearbox: the skill mechanic of a run. Each gear's timer runs up to a deadline; a tap shifts, and the later the
// tap the more speed it adds. A tap in the perfect window just before the deadline is perfect, one in the wider good
// window is good; letting the timer reach the deadline is a missed shift that costs speed. After every shift or miss
// the gearbox cools down (the gain blends in, the timer falls back), then the next gear starts.
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/reactive/subject.h"
#include "engine/tween/tween.h"
#include "game/core/event.h"
#include "game/core/signal.h"

namespace PlayerControl {

class GearBox {
 public:
  enum class State : int32_t {
    Undefined = 0,
    Standby = 1,
    Starting = 2,
    PrepareForGear = 3,
    Running = 4,
    Cooldown = 5,
    NitroBoost = 6,
    Destroy = 7,
    TooSlow = 8,
    Finish = 9,
    MissingShift = 10,
  };
  struct StateChange {
    State oldState = State::Undefined;
    State newState = State::Undefined;
    bool operator==(const StateChange&) const = default;
  };
  struct UpgradablePars {
    int TotalGears = 3;
    float StartSpeed = 15;
    float AdditiveSpeed = 40;
  };

  // Every accepted shift, the silent first shift included.
  static inline SignalsFramework::Signal<> GearSwitched;

  // Designer values (defaults of the code; the game's tuned values live in assets/run/vehicle.json).
  UpgradablePars UpgradableParsBearingValues;
  int TotalGears = 0;
  int CurrentGear = 0;
  float TimeToSwitch = 5;
  float TimePower = 3;
  float SwitchTimeGood = 3;
  float SwitchTimePerfect = 0.2f;
  float SwitchTimeGoodChangeBySwitching = 0.8f;
  float MaxSpeed = 15;
  float InitialStartSpeed = 5;
  float TargetStartSpeed = 15;
  float AdditiveSpeed = 40;
  float MissingGearSlowdown = 0.2f;
  float boosterTime = 4;
  bool CheatAutoSwitch = false;
  float TooSlowSpeed = 15;
  float NextGearTimer = 0.5f;
  float StartSpeedUpgradeCoef = 0.05f;
  float AdditiveSpeedUpgradeCoef = 0.05f;
  float AdditiveSpeedWhenBoostCoef = 0.2f;

  // Events.
  Event<bool> OnFinished;  // isDestroyed
  Event<> OnLastCall;
  Event<bool> OnSwitchGear;  // withBoost

  // Tweens of the gearbox stop with this object (the vehicle that owns it).
  void setOwner(const zk::Object* owner) { owner_ = owner; }

  void Update(float deltaTime);
  void Start();
  void Stop();
  void SwitchGear();
  void SetCurrentStartSpeed(float progress);
  void BoostReceived();

  float CurrentSpeed() const { return currentSpeed; }
  State CurrentState() const { return state; }
  bool IsMissingShift() const { return _isMissingShift; }
  bool IsLastGear() const { return TotalGears == CurrentGear; }
  bool PerfectZone() const;
  float GearTimer() const { return gearTimer; }
  float GearTimerNormalized() const;
  float SwitchTimeWindowTotal() const;
  zk::rx::Subject<StateChange>& OnStateChangeAsObservable() { return stateChangeSubject; }
  bool boostTaken() const { return _totalGearsIncreased; }
  int perfectShifts() const { return _perfectShiftsAmount; }

 private:
  void EnterCooldown();
  void OnCooldownComplete();
  void SetState(State s);
  void RecalculateSpeed();

  float currentSpeed = 0;
  float gearTimer = 0;
  float _currentStartSpeed = 0;
  float _currentGearSpeed = 0;
  float _targetGearSpeed = 0;
  int _perfectShiftsAmount = 0;
  bool _isMissingShift = false;
  float cooldownTimer = 1;
  State state = State::Undefined;
  zk::rx::Subject<StateChange> stateChangeSubject;
  zk::tween::Tween coolDownTween, gearSpeedTween;
  bool _totalGearsIncreased = false;
  int _lastTutorialPerfectZoneGearNumber = -1;
  const zk::Object* owner_ = nullptr;
};

}  // namespace PlayerControl
