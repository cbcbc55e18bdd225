#pragma once
// The run's flow controller: prepares the world and the vehicle for a run, routes taps, moves the vehicle through
// the trampoline approach and take-off by distance, allows obstacles once the vehicle glides on the water, and after
// the vehicle has stopped turns the distance into soft currency and resets for the next run. Its static signals are
// the run's event catalogue.
#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/math/vector3.h"
#include "engine/reactive/reactive_property.h"
#include "game/core/signal.h"
#include "game/core/skin_unlock_data.h"
#include "game/world/obstacle_links.h"
#include "game/world/world_generation_set_config.h"

namespace zk {
class Rigidbody;
class GameObject;
}  // namespace zk

namespace WorldGeneration {
class EnvironmentGenerator;
class WorldTileBlock;
}  // namespace WorldGeneration

namespace WaterControl {
class FollowingPlatform;
}

namespace PlayerControl {

class Vehicle;
class PlayerCamera;
class InputManager;

class GameManager : public zk::Component {
 public:
  enum class State : int32_t { Undefined = 0, MainMenu = 1, WaitForStart = 2, Tutorial = 3, Playing = 4, GameOver = 5 };

  // In this order.
  static inline SignalsFramework::Signal<> GameReset;
  // z from which obstacles may show; the world's own gate, so the scenery hears it without the run.
  static inline SignalsFramework::Signal<float>& ObstaclesAllowed = WorldGeneration::ObstacleLinks::ObstaclesAllowed;
  static inline SignalsFramework::Signal<float> GearboxShifted;  // gear timer / TimeToSwitch, 0..1
  static inline SignalsFramework::Signal<> GearboxCooldownEnded;
  static inline SignalsFramework::Signal<> GearboxShiftedGood;
  static inline SignalsFramework::Signal<> GearboxShiftedPerfect;
  static inline SignalsFramework::Signal<> GearboxShiftedNotPerfect;
  static inline SignalsFramework::Signal<> GearboxEpicShift;
  static inline SignalsFramework::Signal<float> VehicleCurrentSpeed;
  static inline SignalsFramework::Signal<> MissingShift;
  static inline SignalsFramework::Signal<> WaterLanding;
  static inline SignalsFramework::Signal<bool> WaterTouch;
  static inline SignalsFramework::Signal<bool> Downhill;
  static inline SignalsFramework::Signal<zk::Vector3> ObstacleCollision;  // contact point
  static inline SignalsFramework::Signal<> SoftCurrencyPickup;
  static inline SignalsFramework::Signal<> HardCurrencyPickup;

  static GameManager* Instance() { return _instance.get(); }

  // Designer values.
  Vehicle* _player = nullptr;
  PlayerCamera* _playerCamera = nullptr;
  WorldGeneration::EnvironmentGenerator* _waterTubeGenerator = nullptr;
  WorldGeneration::WorldGenerationSetConfigPtr _waterTubeGeneratorConfig;
  WorldGeneration::EnvironmentGenerator* _cloudsGenerator = nullptr;
  WorldGeneration::WorldGenerationSetConfigPtr _cloudsGeneratorConfig;
  WorldGeneration::EnvironmentGenerator* _environmentGenerator = nullptr;
  WorldGeneration::WorldGenerationSetConfigPtr _environmentConfig;
  WaterControl::FollowingPlatform* _followingPlatform = nullptr;
  zk::TemplatePtr trampolineTemplate;
  float trampolineAhead = 50;
  zk::Vector3 forwardVector{0, 0, 1};
  float endOfRampOffset = 5;
  float beforeRampOffset = 2;
  float _rewardPopupDelay = 1.5f;
  float _obstaclesAhead = 40;

  // Run-time values read by the vehicle.
  float DistancePrepareForJump = 0;
  float DistanceWaitForStop = 0;
  zk::Vector3 TrampolineStartPos;
  float ObstacleStartDistance = std::numeric_limits<float>::max();
  zk::rx::ReactiveProperty<Vehicle*> CurrentPlayer;

  State CurrentState() const { return currentState; }
  Vehicle* Player() const { return _player; }
  void SetPlayer(Vehicle* v) { SetupPlayerCar(v); }
  zk::GameObject* trampoline() const { return _trampolineObj; }
  bool obstaclesAllowed() const { return _obstacleAllowed; }

  void SetState(State newState);
  void Reset();
  void ButtonStart() { InputManager_OnTap(); }
  void InputManager_OnTap();
  void Player_OnCarFinished();
  void PlaceTrampoline();
  void EnvironmentGenerator_BlockGenerated(WorldGeneration::WorldTileBlock* block);
  void RewardPopup_OnShowFinish();
  void OnRateUsWindowClosed();
  // Lets the end-of-run sequence wait for a new-skin popup (false) or go on (true).
  void SetSkinPopUpClosing(bool closing) { _skinPopUpClosing = closing; }
  bool SkinPopUpClosing() const { return _skinPopUpClosing; }
  // A skin unlocked by the new best: the reward popup waits until the new-skin popup fires SkinSelect. Without
  // a popup nothing would fire it, so then nothing waits.
  void OnNewSkinUnlockedPopUpOpen(const SkinUnlockData& data);
  void NewSkinPopUp_SkinSelect();
  int64_t CalculateIncomeFromDistance(float distance) const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void SetupPlayerCar(Vehicle* vehicle);
  void ObstaclePermissionCheck();
  zk::Routine EndOfRun();

  static inline zk::Ref<GameManager> _instance;
  State currentState = State::Undefined;
  bool _obstacleAllowed = false;
  bool _firstLanding = false;
  bool _playerSet = false;
  zk::Rigidbody* _playerRgb = nullptr;
  zk::Transform* _playerTrm = nullptr;
  InputManager* _inputManager = nullptr;
  int32_t _playerState = 0;
  zk::GameObject* _trampolineObj = nullptr;
  bool _skinPopUpClosing = true;
  uint64_t _newSkinPopupSelect = 0;  // our SkinSelect handler while attached
  uint64_t finishedHandler_ = 0, readyToJumpHandler_ = 0;
  bool _environmentListened = false;
};

}  // namespace PlayerControl
