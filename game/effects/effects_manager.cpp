/*
 * Listens to run, reward and skin signals and answers each with a sound, a pooled particle effect,
 * or both. awake() subscribes the handlers, and three launch helpers take an object from a pool
 * and place it according to the designer record. Most effects are launched and forgotten, but
 * three are held by reference because a later signal must stop or toggle them: the downhill spray,
 * the green gear tick and the water spray. The water spray is launched once in start() and
 * afterwards only has its emission switched, driven by two flags that WaterTouchEffectCheck
 * combines.
 */
#include "game/effects/effects_manager.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/core/boost_signals.h"
#include "game/progression/daily_reward_pop_up.h"
#include "game/progression/offline_reward_popup.h"
#include "game/progression/reward_popup.h"
#include "game/effects/sounds_manager.h"
#include "game/run/game_manager.h"
#include "game/ui/skins/new_skin_pop_up.h"
#include "game/ui/skins/skins_screen.h"
#include "game/world/particle_object.h"
#include "game/world/pooling_ext.h"

namespace Effects {
namespace {

using PlayerControl::GameManager;
using Pooling::ParticleObject;
using Pooling::PoolingExt;

// Lets callers treat an empty reference and an absent anchor alike: both give a null transform.
zk::Transform* transformOf(const zk::Ref<zk::GameObject>& go) { return go ? &go->transform() : nullptr; }

// May be null, so each handler tests it before playing; the particle effects do not depend on the
// sounds being there.
SoundsManager* sounds() { return SoundsManager::Instance(); }

}  // namespace

// Handlers capture a checked reference rather than a bare this, and each subscription is tied to
// this component through addTo.
void EffectsManager::awake() {
  zk::Ref<EffectsManager> self(this);
  // Every handler runs on delivery, so it checks that the manager is still there.
  auto on = [self](void (EffectsManager::*fn)()) {
    return [self, fn] {
      if (EffectsManager* m = self.get()) (m->*fn)();
    };
  };
  GameManager::GearboxShiftedPerfect.Subscribe(on(&EffectsManager::OnGearboxShiftedPerfect)).addTo(this);
  GameManager::GearboxShiftedNotPerfect.Subscribe(on(&EffectsManager::OnGearboxShiftedNotPerfect)).addTo(this);
  GameManager::WaterLanding.Subscribe(on(&EffectsManager::OnWaterLanding)).addTo(this);
  GameManager::ObstacleCollision
      .Subscribe([self](const zk::Vector3& p) {
        if (self) self->OnObstacleCollision(p);
      })
      .addTo(this);
  GameManager::SoftCurrencyPickup.Subscribe(on(&EffectsManager::OnSoftCurrencyPickup)).addTo(this);
  GameManager::HardCurrencyPickup.Subscribe(on(&EffectsManager::OnHardCurrencyPickup)).addTo(this);
  GameManager::Downhill
      .Subscribe([self](const bool& v) {
        if (self) self->OnDownhill(v);
      })
      .addTo(this);
  UI::RewardPopup::SoftCurrencyCollect.Subscribe(on(&EffectsManager::OnSoftCurrencyCollect)).addTo(this);
  UI::OfflineRewardPopup::SoftCurrencyCollect.Subscribe(on(&EffectsManager::OnSoftCurrencyCollect)).addTo(this);
  UI::DailyRewardPopUp::SoftCurrencyCollect.Subscribe(on(&EffectsManager::OnSoftCurrencyCollect)).addTo(this);
  // Collecting a boost looks and sounds like collecting coins; the button in the payload is not
  // used.
  Abilities::BoostSignals::GetBoost
      .Subscribe([self](Abilities::AbilityButton* const&) {
        if (self) self->OnSoftCurrencyCollect();
      })
      .addTo(this);
  UI::Skins::NewSkinPopUp::NewSkinPopUpShow.Subscribe(on(&EffectsManager::OnNewSkinPopUpShow)).addTo(this);
  UI::Skins::SkinsScreen::SkinPurchased.Subscribe(on(&EffectsManager::OnSkinPurchased)).addTo(this);
  GameManager::GearboxCooldownEnded.Subscribe(on(&EffectsManager::OnGearboxCooldownEnded)).addTo(this);
  // A shift and a missed shift both end the chance that the green tick announces, so they share
  // one handler. The float payload is ignored.
  GameManager::GearboxShifted
      .Subscribe([self](const float&) {
        if (self) self->OnGearShiftedOrMissed();
      })
      .addTo(this);
  GameManager::MissingShift.Subscribe(on(&EffectsManager::OnGearShiftedOrMissed)).addTo(this);
  GameManager::WaterTouch
      .Subscribe([self](const bool& v) {
        if (self) self->OnWaterTouch(v);
      })
      .addTo(this);
  GameManager::VehicleCurrentSpeed
      .Subscribe([self](const float& s) {
        if (self) self->OnVehicleCurrentSpeed(s);
      })
      .addTo(this);
}

// The spray exists from the start but emits nothing until the vehicle touches water fast enough.
// Without a template the reference stays empty, and the later checks skip the spray while still
// switching its sound.
void EffectsManager::start() {
  _waterSpray = LaunchEffect(_littleWaterSpray);
  if (_waterSpray) _waterSpray->DisableEmission();
}

// Tries the parent first, then the reference. With a reference at (10, 2, 0) and a shift of (0, 1,
// 0) the effect lands at (10, 3, 0). The template decides which pool serves it, and the template's
// rotation is applied after placement. Null means no template or nothing from the pool.
ParticleObject* EffectsManager::LaunchEffect(const ParticleSystemEffectPars& pars) {
  if (!pars.Effect) return nullptr;
  ParticleObject* e = Pooling::templateUsesAutoPooler(pars.Effect) ? PoolingExt::AutoPool<ParticleObject>(pars.Effect)
                                                                   : PoolingExt::Pool<ParticleObject>(pars.Effect);
  if (!e) return nullptr;
  if (zk::Transform* parent = transformOf(pars.Parent))
    e->ParentTo(parent, pars.LocalPos);
  else if (zk::Transform* ref = transformOf(pars.SpawnPointReference))
    e->SetPosition(ref->position() + pars.SpawnPointShiftFromReference);
  e->SetRotation(e->TemplateRotation);
  return e;
}

// For effects whose place comes with the event. The position is set after parenting, so it decides
// the final place; LocalPos, the reference and its shift are not used.
ParticleObject* EffectsManager::LaunchEffect(const ParticleSystemEffectPars& pars, zk::Vector3 position) {
  if (!pars.Effect) return nullptr;
  ParticleObject* e = PoolingExt::AutoPool<ParticleObject>(pars.Effect);
  if (!e) return nullptr;
  if (zk::Transform* parent = transformOf(pars.Parent)) e->ParentTo(parent);
  e->SetPosition(position);
  return e;
}

// Parented to the target, the effect takes Shift as its local position and gets its template scale
// back as local scale. Otherwise it goes under the effects canvas, if one is set, at the target's
// position plus Shift, or at Shift alone when there is no target.
ParticleObject* EffectsManager::LaunchUIEffect(const UIParticleSystemEffectPars& pars) {
  if (!pars.UIEffect) return nullptr;
  ParticleObject* e = PoolingExt::AutoPool<ParticleObject>(pars.UIEffect);
  if (!e) return nullptr;
  zk::Transform* target = transformOf(pars.Target);
  if (pars.ParentToTarget) {
    if (target) e->ParentTo(target, pars.Shift);
    e->transform().setLocalScale(e->TemplateScale);
  } else {
    if (_uiEffectsCanvas) e->ParentTo(&_uiEffectsCanvas->transform());
    e->SetPosition((target ? target->position() : zk::Vector3{}) + pars.Shift);
  }
  e->SetRotation(e->TemplateRotation);
  return e;
}

void EffectsManager::OnGearboxShiftedPerfect() {
  if (auto* s = sounds()) s->PlaySound_perfectGearShift();
  LaunchEffect(_perfectShiftTrail);
  LaunchEffect(_gearShiftEffect);
}

void EffectsManager::OnGearboxShiftedNotPerfect() {
  if (auto* s = sounds()) s->PlaySound_normalGearShift();
}

void EffectsManager::OnWaterLanding() {
  if (auto* s = sounds()) s->PlaySound_waterLanding();
  // The big splash sits on the water surface under the reference, whatever its height.
  if (ParticleObject* splash = LaunchEffect(_bigWaterSplash))
    if (zk::Transform* ref = transformOf(_bigWaterSplash.SpawnPointReference)) {
      // Replaces the position LaunchEffect just gave. With the reference at (12, 3.5, 0) and a
      // shift of (0, 0.2, 0) the splash moves from height 3.7 to 0.2. The second splash below
      // keeps the height of the reference.
      zk::Vector3 p = ref->position();
      splash->SetPosition(zk::Vector3(p.x, 0, p.z) + _bigWaterSplash.SpawnPointShiftFromReference);
    }
  LaunchEffect(_bigWaterSplash2);
}

void EffectsManager::OnObstacleCollision(zk::Vector3 point) {
  if (auto* s = sounds()) s->PlaySound_obstacleCollision();
  LaunchEffect(_obstacleCollision, point);
}

void EffectsManager::OnSoftCurrencyPickup() {
  if (auto* s = sounds()) s->PlaySound_softCurrencyPickup();
  LaunchEffect(_softCurrencyPickup);
}

void EffectsManager::OnHardCurrencyPickup() {
  if (auto* s = sounds()) s->PlaySound_hardCurrencyPickup();
  LaunchEffect(_hardCurrencyPickup);
}

// The running spray is returned before a new one starts, so a repeated true restarts it instead of
// stacking two, and a false with nothing running does nothing.
void EffectsManager::OnDownhill(bool on) {
  if (ParticleObject* running = _downSpray.get()) {
    running->Decommission();
    _downSpray.reset();
  }
  if (on) _downSpray = LaunchEffect(_downhillWaterSpray);
}

void EffectsManager::OnSoftCurrencyCollect() {
  if (auto* s = sounds()) s->PlaySound_softCurrencyCollect();
  LaunchUIEffect(_softCurrencyCollect);
}

void EffectsManager::OnNewSkinPopUpShow() {
  if (auto* s = sounds()) s->PlaySound_newSkinPopup();
  LaunchUIEffect(_newSkinPopUpShow);
}

// The pressed item is written into the record itself, so it remains the target after this launch
// until another item replaces it.
void EffectsManager::OnSkinPurchased() {
  if (auto* s = sounds()) s->PlaySound_newSkinPurchased();
  // Without a pressed item the effect keeps the target effects.json names.
  if (zk::Component* item = UI::Skins::SkinsScreen::LastClickPurchaseSkin.get())
    _newSkinPurchase.Target = item->gameObject();
  LaunchUIEffect(_newSkinPurchase);
}

// The reference is kept so that the next shift, or a missed one, can remove the tick. It is empty
// if the effect could not be launched.
void EffectsManager::OnGearboxCooldownEnded() { _gearGreenTick = LaunchUIEffect(_gearUIGreenTick); }

void EffectsManager::OnGearShiftedOrMissed() {
  if (ParticleObject* tick = _gearGreenTick.get()) {
    tick->Decommission();
    _gearGreenTick.reset();
  }
}

void EffectsManager::OnWaterTouch(bool touching) {
  _touchToWater = touching;
  WaterTouchEffectCheck();
}

// The threshold itself counts as fast enough: at the default of 20, a speed of exactly 20
// qualifies.
void EffectsManager::OnVehicleCurrentSpeed(float speed) {
  _vehicleSpeedIsEnoughForWaterTouchEffect = speed >= _minVehicleVelocityForLittleWaterSpray;
  WaterTouchEffectCheck();
}

// Acts only on a change of state, so frequent speed updates do not touch the sound or the emission
// again. The active flag starts as true while both inputs start false, and each caller sets just
// one input. The first check therefore always takes the else branch, which mutes the looping
// sound. For example, touching water first mutes it, and a following speed of 25 turns sound and
// spray on.
void EffectsManager::WaterTouchEffectCheck() {
  if (_touchToWater && _vehicleSpeedIsEnoughForWaterTouchEffect) {
    if (_waterTouchEffectActive) return;
    _waterTouchEffectActive = true;
    if (auto* s = sounds()) s->MuteSound_waterTouch(false);
    if (ParticleObject* spray = _waterSpray.get()) spray->EnableEmission();
  } else {
    if (!_waterTouchEffectActive) return;
    _waterTouchEffectActive = false;
    if (auto* s = sounds()) s->MuteSound_waterTouch(true);
    if (ParticleObject* spray = _waterSpray.get()) spray->DisableEmission();
  }
}

}  // namespace Effects
