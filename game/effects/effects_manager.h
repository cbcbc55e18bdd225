#pragma once
// Turns run events into particle effects in the world and on the UI canvas, with their sounds, all through the
// pools. It also keeps a water spray and its looping sound going while the vehicle races over water fast
// enough. It has no operations of its own: it only reacts to signals.
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "game/effects/effect_pars.h"
#include "game/world/particle_object.h"

namespace zk::ui {
class Canvas;
}

namespace Effects {

class EffectsManager : public zk::Component {
 public:
  // Designer values.
  ParticleSystemEffectPars _perfectShiftTrail, _gearShiftEffect;
  ParticleSystemEffectPars _bigWaterSplash, _bigWaterSplash2;
  ParticleSystemEffectPars _obstacleCollision;
  ParticleSystemEffectPars _softCurrencyPickup, _hardCurrencyPickup;
  ParticleSystemEffectPars _littleWaterSpray;
  float _minVehicleVelocityForLittleWaterSpray = 20;
  ParticleSystemEffectPars _downhillWaterSpray;
  zk::ui::Canvas* _uiEffectsCanvas = nullptr;
  UIParticleSystemEffectPars _softCurrencyCollect;
  UIParticleSystemEffectPars _newSkinPopUpShow, _newSkinPurchase;
  UIParticleSystemEffectPars _gearUIGreenTick;

  // Run-time state, readable for the HUD and tests.
  bool waterTouchEffectActive() const { return _waterTouchEffectActive; }
  Pooling::ParticleObject* waterSpray() const { return _waterSpray.get(); }
  Pooling::ParticleObject* downSpray() const { return _downSpray.get(); }
  Pooling::ParticleObject* gearGreenTick() const { return _gearGreenTick.get(); }

  void awake() override;
  void start() override;

 private:
  Pooling::ParticleObject* LaunchEffect(const ParticleSystemEffectPars& pars);
  Pooling::ParticleObject* LaunchEffect(const ParticleSystemEffectPars& pars, zk::Vector3 position);
  Pooling::ParticleObject* LaunchUIEffect(const UIParticleSystemEffectPars& pars);

  void OnGearboxShiftedPerfect();
  void OnGearboxShiftedNotPerfect();
  void OnWaterLanding();
  void OnObstacleCollision(zk::Vector3 point);
  void OnSoftCurrencyPickup();
  void OnHardCurrencyPickup();
  void OnDownhill(bool on);
  void OnSoftCurrencyCollect();
  void OnNewSkinPopUpShow();
  void OnSkinPurchased();
  void OnGearboxCooldownEnded();
  void OnGearShiftedOrMissed();
  void OnWaterTouch(bool touching);
  void OnVehicleCurrentSpeed(float speed);
  void WaterTouchEffectCheck();

  bool _touchToWater = false;
  bool _vehicleSpeedIsEnoughForWaterTouchEffect = false;
  bool _waterTouchEffectActive = true;
  zk::Ref<Pooling::ParticleObject> _downSpray, _waterSpray, _gearGreenTick;
};

}  // namespace Effects
