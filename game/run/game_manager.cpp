/*
 * Drives a run from tap to reset as a chain of signals. Vehicle events enter through handlers
 * attached in SetupPlayerCar: one stands the trampoline ahead and sets the two z distances that
 * update compares with the vehicle, the other sets GameOver, which starts the EndOfRun routine.
 * That routine hands a distance read once to the reward popup, whose end fires the rate-us signal;
 * when that window reports closed, Reset loads the world again and play goes on. The signal
 * handlers hold a zk::Ref and test it, since a signal can outlive this component.
 */
#include "game/run/game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "engine/physics_components/rigidbody.h"
#include "game/core/rate_us_signals.h"
#include "game/core/skin_screen_signals.h"
#include "game/core/skin_unlock_signals.h"
#include "game/run/input_manager.h"
#include "game/run/player_camera.h"
#include "game/run/run_links.h"
#include "game/run/vehicle.h"
#include "game/run/water/following_platform.h"
#include "game/world/environment_generator.h"
#include "game/world/environment_tile_block.h"
#include "game/world/pooling_ext.h"

namespace PlayerControl {

namespace {

using NewSkinPopUp = UI::Skins::NewSkinPopUpSignals;

// The popup's handlers belong to its world.
const bool kSkinPopUpEventsReset = (zk::registerStaticReset([] {
                                      NewSkinPopUp::NewSkinAvailable.clear();
                                      NewSkinPopUp::SkinSelect.clear();
                                    }),
                                    true);

}  // namespace

void GameManager::awake() {
  (void)kSkinPopUpEventsReset;
  RunLinks::get().trackCustomEvent("preloaderComplete", false);
  _instance = this;
  Pooling::PoolingExt::Cache();
  _playerSet = _player != nullptr;
  // The run resets only when the rate-us prompt is over, whether it opened or not.
  Ads::RateUsSignals::RateUsWindowClose
      .Subscribe([self = zk::Ref<GameManager>(this)] {
        if (GameManager* gm = self.get()) gm->OnRateUsWindowClosed();
      })
      .addTo(this);
  Skins::SkinUnlockSignals::NewSkinUnlockedByScore
      .Subscribe([self = zk::Ref<GameManager>(this)](const SkinUnlockData& data) {
        if (GameManager* gm = self.get()) gm->OnNewSkinUnlockedPopUpOpen(data);
      })
      .addTo(this);
  currentState = State::Undefined;
}

void GameManager::onDestroy() {
  // SkinSelect is attached with a plain add, not tied to this component like the two subscriptions
  // in awake, so it has to be taken off here by its id.
  if (_newSkinPopupSelect) NewSkinPopUp::SkinSelect.remove(_newSkinPopupSelect);
  _newSkinPopupSelect = 0;
  // A newer manager may already have entered itself in its own awake, so only our own entry is
  // cleared.
  if (_instance.get() == this) _instance.reset();
}

void GameManager::OnNewSkinUnlockedPopUpOpen(const SkinUnlockData& data) {
  if (NewSkinPopUp::NewSkinAvailable.size() == 0) return;
  // Cleared before the signal goes out: an answer inside that call sets it true again, and
  // clearing it afterwards would hold back the reward popup with nothing left to release it.
  _skinPopUpClosing = false;
  // Attached before the popup hears of the skin: it may be done at once (a skin it does not show).
  if (!_newSkinPopupSelect)
    _newSkinPopupSelect = NewSkinPopUp::SkinSelect.add([self = zk::Ref<GameManager>(this)] {
      if (GameManager* gm = self.get()) gm->NewSkinPopUp_SkinSelect();
    });
  NewSkinPopUp::NewSkinAvailable(data);
}

void GameManager::NewSkinPopUp_SkinSelect() {
  if (_newSkinPopupSelect) NewSkinPopUp::SkinSelect.remove(_newSkinPopupSelect);
  // Zero marks the handler as detached, so the next unlocked skin attaches a new one.
  _newSkinPopupSelect = 0;
  _skinPopUpClosing = true;
}

void GameManager::start() {
  _inputManager = InputManager::Instance();
  if (_player) {
    CurrentPlayer.setValue(_player);
    _playerSet = true;
    _playerTrm = &_player->transform();
    _playerRgb = _player->Rigid();
  }
  if (trampolineTemplate) {
    _trampolineObj = trampolineTemplate->instantiate(world(), {}, {});
    if (_trampolineObj) _trampolineObj->setActive(false);
  }
  Reset();
  SetupPlayerCar(_player);
  if (_inputManager) {
    zk::Ref<GameManager> self(this);
    _inputManager->OnTap.add([self] {
      if (self) self->InputManager_OnTap();
    });
  }
  // Not a repeat of the SetState in Reset: with a vehicle, SetupPlayerCar has just put the state
  // back to MainMenu, so this is a real change. Without one the state is still Playing and the
  // call does nothing.
  SetState(State::Playing);
}

void GameManager::SetupPlayerCar(Vehicle* vehicle) {
  // The ids belong to the old vehicle's events, so they are removed before _player changes.
  // Otherwise a vehicle that was swapped out could still end the run or place the trampoline.
  if (_player && finishedHandler_) {
    _player->OnCarFinished.remove(finishedHandler_);
    _player->OnReadyToJump.remove(readyToJumpHandler_);
  }
  _player = vehicle;
  _playerSet = vehicle != nullptr;
  CurrentPlayer.setValue(vehicle);
  if (!vehicle) return;
  _playerTrm = &vehicle->transform();
  _playerRgb = vehicle->Rigid();
  zk::Ref<GameManager> self(this);
  finishedHandler_ = vehicle->OnCarFinished.add([self] {
    if (self) self->Player_OnCarFinished();
  });
  readyToJumpHandler_ = vehicle->OnReadyToJump.add([self] {
    if (self) self->PlaceTrampoline();
  });
  // Written directly, not through SetState, so that the next SetState(Playing), from a tap or from
  // Reset, counts as a change and makes the new vehicle Ready.
  currentState = State::MainMenu;
}

void GameManager::SetState(State newState) {
  // A repeated request is dropped, so a second OnCarFinished during GameOver starts no second
  // EndOfRun.
  if (newState == currentState) return;
  if ((newState == State::Tutorial || newState == State::Playing) && _player) _player->SetState(Vehicle::State::Ready);
  if (newState == State::GameOver) {
    if (_trampolineObj) _trampolineObj->setActive(false);
    startRoutine(EndOfRun());
  }
  currentState = newState;
}

void GameManager::InputManager_OnTap() {
  switch (currentState) {
    case State::MainMenu:
    case State::GameOver:
      SetState(State::Playing);
      break;
    case State::Playing:
      if (_player) _player->TapControl();
      break;
    default:
      break;
  }
}

void GameManager::Reset() {
  // Cleared before LoadWorld below, so blocks announced while the world loads get no obstacles
  // from the last run's ObstacleStartDistance, which Reset leaves at its old value.
  _obstacleAllowed = false;
  _firstLanding = false;
  if (_player) _player->ResetCarPosition();
  if (_playerCamera && _player) {
    _playerCamera->SetTarget(_player);
    _playerCamera->Reset();
  }
  if (_followingPlatform && _player) _followingPlatform->SetTarget(_player->Rigid());
  zk::Transform* playerTr = _player ? &_player->transform() : nullptr;
  if (_waterTubeGenerator) {
    _waterTubeGenerator->LoadWorld(_waterTubeGeneratorConfig, playerTr);
    // Lifts the limit that PlaceTrampoline set in the last run.
    _waterTubeGenerator->SetMaxSpawnZ(std::numeric_limits<float>::max());
  }
  if (_environmentGenerator) {
    _environmentGenerator->LoadWorld(_environmentConfig, playerTr);
    // The handler stays attached across resets; without the flag each run would add one more and
    // blocks would be handled several times.
    if (!_environmentListened) {
      zk::Ref<GameManager> self(this);
      _environmentGenerator->BlockGenerated.add([self](WorldGeneration::WorldTileBlock* b) {
        if (self) self->EnvironmentGenerator_BlockGenerated(b);
      });
      _environmentListened = true;
    }
  }
  if (_cloudsGenerator) _cloudsGenerator->LoadWorld(_cloudsGeneratorConfig, playerTr);
  RunLinks::get().resetDistanceMarkers();
  RunLinks::get().showAbilityButton();
  // Listeners that read CurrentState here still see the old state, GameOver after a finished run,
  // because SetState comes after them.
  GameReset.Fire();
  SetState(State::Playing);
}

void GameManager::update() {
  if (!_playerSet || !_player) return;
  Vehicle::State playerState = _player->CurrentState();
  _playerState = int32_t(playerState);
  ObstaclePermissionCheck();
  if (currentState != State::Playing) return;
  float z = _playerTrm->position().z;
  if (z >= DistanceWaitForStop &&
      (playerState == Vehicle::State::PrepareForJump || playerState == Vehicle::State::WaitForJump))
    _player->SetState(Vehicle::State::WaitForStop);
  if (z >= DistancePrepareForJump && playerState == Vehicle::State::WaitForJump)
    _player->SetState(Vehicle::State::PrepareForJump);
}

void GameManager::PlaceTrampoline() {
  if (!_playerRgb) return;
  zk::Vector3 p = _playerRgb->position() + forwardVector * trampolineAhead;
  // Starts as the wanted z, but SetMaxSpawnZ may replace it, so the start position and both
  // distances are worked out only from the final value.
  float e = p.z;
  if (_waterTubeGenerator) {
    _waterTubeGenerator->SetMaxSpawnZ(p.z, e);
    if (!std::isfinite(e)) e = p.z;  // no tube block left: stand the trampoline where it was wanted
  }
  TrampolineStartPos = {p.x, 0, e};
  // With the trampoline at z 150 and the default offsets, update moves the vehicle to
  // PrepareForJump from 148 and to WaitForStop from 155.
  DistanceWaitForStop = e + endOfRampOffset;
  DistancePrepareForJump = e - beforeRampOffset;
  if (_trampolineObj) {
    _trampolineObj->transform().setPosition(TrampolineStartPos);
    _trampolineObj->setActive(true);
  }
}

void GameManager::ObstaclePermissionCheck() {
  if (_player->CurrentState() != Vehicle::State::WaitForStop || !_playerRgb) return;
  zk::Vector3 pos = _playerRgb->position();
  zk::Vector3 v = _playerRgb->velocity();
  // Low, clear of the ramp and moving almost straight along z is taken as gliding after the
  // landing. With DistanceWaitForStop at 155, z must pass 165. The negated form also turns away a
  // NaN angle.
  if (!(pos.y < 5 && pos.z > DistanceWaitForStop + 10 &&
        zk::Vector3::angle(v.normalized(), zk::Vector3::forward()) < 4))
    return;
  // This latch and the next are cleared in Reset, so each block runs once per run. At z 170 with
  // the default 40 ahead, obstacles start from 210.
  if (!_obstacleAllowed) {
    _obstacleAllowed = true;
    ObstacleStartDistance = pos.z + _obstaclesAhead;
    ObstaclesAllowed.Fire(ObstacleStartDistance);
  }
  if (!_firstLanding) {
    _firstLanding = true;
    if (_playerCamera) _playerCamera->SetState(PlayerCamera::State::AfterFirstLanding, false);
  }
}

void GameManager::EnvironmentGenerator_BlockGenerated(WorldGeneration::WorldTileBlock* block) {
  auto* envBlock = dynamic_cast<WorldGeneration::EnvironmentTileBlock*>(block);
  // Serves blocks made after permission was given. The cast is null for a block of another kind,
  // which is left alone.
  if (envBlock && _obstacleAllowed) envBlock->EnableObstaclesFartherThanZ(true, ObstacleStartDistance);
}

void GameManager::Player_OnCarFinished() {
  SetState(State::GameOver);
  world().time().timeScale = 1;
}

zk::Routine GameManager::EndOfRun() {
  // Set before the score is reported, so that a skin unlocked by that score can set it false again
  // and hold the wait further down.
  _skinPopUpClosing = true;
  if (auto* input = InputManager::Instance()) input->Activate(false);
  // Read once: the resting vehicle still drifts, and the score, the reward and every label must agree.
  const float d = _player ? _player->Distance() : 0;
  RunLinks::get().reportNewScore(int64_t(std::trunc(d)));
  // The delay counts the engine's frame time, so it runs while the game world is paused.
  float timer = _rewardPopupDelay;
  // Time is taken off before the test, so a delay of 0 goes on without waiting a frame. The skin
  // popup flag is checked only afterwards, so a popup closed during the delay adds no wait.
  while (true) {
    timer -= world().time().deltaTime;
    if (timer <= 0) break;
    co_await zk::WaitFrame{};
  }
  while (!_skinPopUpClosing) co_await zk::WaitFrame{};
  int64_t reward = CalculateIncomeFromDistance(d);
  auto& links = RunLinks::get();
  const float distanceNow = _player ? _player->Distance() : d;  // the popup does not show it
  // Captures only the distance, so handing it over allocates nothing.
  const bool shown = links.showRewardPopup(distanceNow, reward, [d](int64_t credited) {
    RunLinks::get().runFinished(d, credited);
    if (GameManager* gm = Instance()) gm->RewardPopup_OnShowFinish();
  });
  // The callback's steps are done here with a credit of 0. Leaving them out would skip the rate-us
  // step and with it the Reset.
  if (!shown) {
    zk::log::get("run")->warn("no reward popup: the run's reward of {} is not credited", reward);
    links.runFinished(d, 0);
    RewardPopup_OnShowFinish();
  }
}

void GameManager::RewardPopup_OnShowFinish() { Ads::RateUsSignals::Show.Fire(); }

void GameManager::OnRateUsWindowClosed() {
  Reset();
  RunLinks::get().showMainMenu();
}

// Pays the distance times a coefficient that runs in a straight line from point A to point B over
// the summed upgrade levels and stays flat outside them. With A at level 0 and coefficient 1, B at
// level 10 and coefficient 2, 5 levels give 1.5, so a distance of 101 pays 151.
int64_t GameManager::CalculateIncomeFromDistance(float distance) const {
  auto& links = RunLinks::get();
  // Made once: a key this long would be allocated on every run's last frame.
  static const std::string kALvl = "distanceToIncomeCurvePointALvl", kACoeff = "distanceToIncomeCurvePointACoeff",
                           kBLvl = "distanceToIncomeCurvePointBLvl", kBCoeff = "distanceToIncomeCurvePointBCoeff";
  float aL = links.gameSettingFloat(kALvl, 0);
  float aC = links.gameSettingFloat(kACoeff, 1);
  float bL = links.gameSettingFloat(kBLvl, 10);
  float bC = links.gameSettingFloat(kBCoeff, 1);
  float L = float(links.upgradeLevel("speed") + links.upgradeLevel("acceleration"));
  // Two points at the same level would divide by zero, so A's coefficient is used then.
  float t = aL == bL ? 0.0f : std::clamp((L - aL) / (bL - aL), 0.0f, 1.0f);
  float coefficient = aC + (bC - aC) * t;
  return int64_t(std::trunc(coefficient * distance));
}

}  // namespace PlayerControl
