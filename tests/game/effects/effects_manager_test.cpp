/*
 * Fires the game's static signals and checks which sounds start, which particle effects appear and
 * where they are placed. SetUp builds both poolers, a fake audio output that records started clip
 * names, a vehicle and two UI elements as anchors, and gives every effect slot a small template of
 * its own name. A signal is followed by step(), because its listeners react in the next frame; the
 * tests then look effects up by object name or through the manager's accessors. Sounds are read
 * from the shared record, which is cleared once the managers have started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/effects/effects_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/pickups/free_ability_generator.h"
#include "game/progression/daily_reward_pop_up.h"
#include "game/run/game_manager.h"
#include "game/ui/rewards/offline_reward_popup.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/skins/new_skin_pop_up.h"
#include "game/ui/skins/skins_screen.h"
#include "game/world/particle_object.h"
#include "game/world/pooling_ext.h"
#include "tests/game/effects/fake_audio_output.h"
#include "tests/support/world_fixture.h"

namespace {

using Effects::EffectsManager;
using PlayerControl::GameManager;
using Pooling::ParticleObject;
using zk::Vector3;

// Has no behaviour: the purchase test needs some component on the pressed item, and it is the
// item's position that counts.
struct SkinItemStub : zk::Component {};

class EffectsManagerTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    make("pooler")->addComponent<Pooling::GenericPooler>();
    make("auto")->addComponent<Pooling::AutoPooler>();
    Pooling::PoolingExt::Cache();
    // Each group holds one clip of the same name, so the names in the record can be compared
    // directly with the group names set below. Only the water group loops.
    record = zk::testing::FakeAudioOutput::install(
        zk::AudioSystem::of(world()),
        {"perfect", "normal", "splash", "thud", "coin", "gem", "collect", "skinPopup", "skinBought", "water"},
        {"water"});
    // This is static and outlives the world of one test. Without the reset, an item pressed in an
    // earlier test could still decide where the purchase effect starts.
    UI::Skins::SkinsScreen::LastClickPurchaseSkin.reset();

    // The batch holds back the managers' waking until their fields are filled in.
    world().beginBatch();
    auto* s = make("sounds")->addComponent<Effects::SoundsManager>();
    s->_mainTheme = "none";
    s->_perfectGearShift = "perfect";
    s->_normalGearShift = "normal";
    s->_waterLanding = "splash";
    s->_obstacleCollision = "thud";
    s->_softCurrencyPickup = "coin";
    s->_hardCurrencyPickup = "gem";
    s->_softCurrencyCollect = "collect";
    s->_newSkinPopup = "skinPopup";
    s->_newSkinPurchased = "skinBought";
    s->_waterTouch = "water";

    vehicle = make("vehicle");
    vehicle->transform().setPosition({1, 5, 30});
    canvas = zk::ui::createCanvas(world(), "canvas");
    dial = zk::ui::createUiObject(world(), "dial", &canvas->transform());
    dial->setAnchoredPosition({100, -400});
    counter = zk::ui::createUiObject(world(), "counter", &canvas->transform());
    counter->setAnchoredPosition({0, 700});

    fx = make("effects")->addComponent<EffectsManager>();
    fx->_uiEffectsCanvas = canvas;
    // Covers the two ways to place a world effect: hung on the vehicle at a local offset, or left
    // unparented and spawned at a shift from the vehicle. The defaults suit the one-shots; the two
    // sprays pass false and true to get a plain-pooled, looping effect.
    auto world3d = [&](const char* name, bool parented, Vector3 offset, bool autoPool = true, bool looping = false) {
      Effects::ParticleSystemEffectPars p;
      p.Effect = effect(name, autoPool, looping);
      if (parented) {
        p.Parent = vehicle;
        p.LocalPos = offset;
      } else {
        p.SpawnPointReference = vehicle;
        p.SpawnPointShiftFromReference = offset;
      }
      return p;
    };
    fx->_perfectShiftTrail = world3d("trail", true, {0, 0, -1});
    fx->_gearShiftEffect = world3d("sparks", true, {0, 1, 0});
    fx->_bigWaterSplash = world3d("splash", false, {0, 0.5f, 0});
    fx->_bigWaterSplash2 = world3d("foam", false, {0, 0.2f, 0});
    fx->_obstacleCollision = world3d("hit", false, {});
    fx->_softCurrencyPickup = world3d("coinFx", false, {0, 1, 0});
    fx->_hardCurrencyPickup = world3d("gemFx", false, {0, 1, 0});
    fx->_littleWaterSpray = world3d("spray", true, {0, -0.3f, 0}, false, true);
    fx->_downhillWaterSpray = world3d("downSpray", true, {}, false, true);
    auto ui = [&](const char* name, zk::ui::RectTransform* target, bool parentToTarget, Vector3 shift, bool looping) {
      Effects::UIParticleSystemEffectPars p;
      p.UIEffect = effect(name, true, looping);
      p.Target = target ? target->gameObject() : nullptr;
      p.ParentToTarget = parentToTarget;
      p.Shift = shift;
      return p;
    };
    fx->_softCurrencyCollect = ui("coins", counter, false, {0, -50, 0}, false);
    fx->_newSkinPopUpShow = ui("confetti", counter, false, {}, false);
    fx->_newSkinPurchase = ui("bought", counter, false, {0, 10, 0}, false);
    fx->_gearUIGreenTick = ui("tick", dial, true, {0, 20, 0}, true);
    world().endBatch();
    // Lets the managers start, then forgets whatever sounds that caused, so that a test sees only
    // its own.
    step();
    record->started.clear();
  }

  // Makes a template whose builder captures the name and the looping flag by value, as it runs
  // later, after this call has returned. A one-shot emits 5 particles at time 0 that live 0.3 s; a
  // looping one emits 30 a second without end. The scale of 2 lets a test tell whether the
  // template's scale survives being parented.
  zk::TemplatePtr effect(const std::string& name, bool autoPool, bool looping) {
    return Pooling::makeParticleObjectTemplate(name, autoPool, [name, looping](zk::World& w) {
      zk::GameObject* root = w.createObject(name);
      root->transform().setLocalScale({2, 2, 2});
      auto* po = root->addComponent<ParticleObject>();
      zk::ParticleSettings s;
      s.looping = looping;
      s.duration = 0.2f;
      s.rateOverTime = looping ? 30 : 0;
      if (!looping) s.bursts = {{0, 5}};
      s.startLifetime = 0.3f;
      po->_particleSystems.push_back(root->addComponent<zk::ParticleSystem>(s));
      return root;
    });
  }
  // Relies on the search passing over switched-off objects: an effect that went back to its pool
  // still exists but does not count here.
  std::vector<ParticleObject*> active(const std::string& name) {
    std::vector<ParticleObject*> out;
    for (ParticleObject* p : world().findObjectsOfType<ParticleObject>())
      if (p->gameObject()->name() == name) out.push_back(p);
    return out;
  }
  // A wrong count is recorded as a failure without ending the test. With none found the result is
  // null, with several it is the first.
  ParticleObject* one(const std::string& name) {
    auto all = active(name);
    EXPECT_EQ(all.size(), 1u) << name;
    return all.empty() ? nullptr : all[0];
  }

  zk::GameObject* vehicle = nullptr;
  zk::ui::Canvas* canvas = nullptr;
  zk::ui::RectTransform* dial = nullptr;
  zk::ui::RectTransform* counter = nullptr;
  EffectsManager* fx = nullptr;
  std::shared_ptr<zk::testing::FakeAudioOutput::Record> record;
};

TEST_F(EffectsManagerTest, EachSignalPlaysItsSoundAndEffects) {
  // The sounds must match the whole record in order, so an extra sound fails too. The effects are
  // the names whose active count must grow by one.
  struct Case {
    const char* what;
    std::function<void()> fire;
    std::vector<std::string> sounds;
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {"perfect shift", [] { GameManager::GearboxShiftedPerfect.Fire(); }, {"perfect"}, {"trail", "sparks"}},
      {"other shift", [] { GameManager::GearboxShiftedNotPerfect.Fire(); }, {"normal"}, {}},
      {"landing", [] { GameManager::WaterLanding.Fire(); }, {"splash"}, {"splash", "foam"}},
      {"obstacle",
       [] {
         GameManager::ObstacleCollision.Fire({3, 1, 40});
       },
       {"thud"},
       {"hit"}},
      {"coin", [] { GameManager::SoftCurrencyPickup.Fire(); }, {"coin"}, {"coinFx"}},
      {"gem", [] { GameManager::HardCurrencyPickup.Fire(); }, {"gem"}, {"gemFx"}},
      {"reward collect", [] { UI::RewardPopup::SoftCurrencyCollect.Fire(); }, {"collect"}, {"coins"}},
      {"offline collect", [] { UI::OfflineRewardPopup::SoftCurrencyCollect.Fire(); }, {"collect"}, {"coins"}},
      {"daily collect", [] { UI::DailyRewardPopUp::SoftCurrencyCollect.Fire(); }, {"collect"}, {"coins"}},
      {"free boost", [] { Abilities::FreeAbilityGenerator::GetBoost.Fire(nullptr); }, {"collect"}, {"coins"}},
      {"new skin", [] { UI::Skins::NewSkinPopUp::NewSkinPopUpShow.Fire(); }, {"skinPopup"}, {"confetti"}},
      {"skin bought", [] { UI::Skins::SkinsScreen::SkinPurchased.Fire(); }, {"skinBought"}, {"bought"}},
      {"cooldown ended", [] { GameManager::GearboxCooldownEnded.Fire(); }, {}, {"tick"}},
  };
  const char* all[] = {"trail", "sparks", "splash",   "foam",   "hit", "coinFx",
                       "gemFx", "coins",  "confetti", "bought", "tick"};
  for (const Case& c : cases) {
    // Earlier one-shots are still out when the next case runs, so growth is compared and not
    // totals: "coins" rises once in each of four cases. Thirteen cases at 0.1 s plus a frame each
    // take about 1.5 s, well before the auto pooler's sweep at 5 s could lower a count.
    std::map<std::string, size_t> before;
    for (const char* n : all) before[n] = active(n).size();
    record->started.clear();
    c.fire();
    step();
    EXPECT_EQ(record->started, c.sounds) << c.what;
    for (const char* n : all) {
      // std::count gives 1 for a listed effect and 0 for the others, so an effect that should not
      // react is checked as well.
      size_t expected = before[n] + size_t(std::count(c.effects.begin(), c.effects.end(), std::string(n)));
      EXPECT_EQ(active(n).size(), expected) << c.what << ": " << n;
    }
    stepSeconds(0.1f);
  }
}

TEST_F(EffectsManagerTest, EffectsArePlacedAsTheirParametersSay) {
  GameManager::GearboxShiftedPerfect.Fire();
  GameManager::WaterLanding.Fire();
  GameManager::ObstacleCollision.Fire({3, 1, 40});
  UI::RewardPopup::SoftCurrencyCollect.Fire();
  GameManager::GearboxCooldownEnded.Fire();
  step();
  ParticleObject* trail = one("trail");
  EXPECT_EQ(trail->transform().parent(), &vehicle->transform());
  // For a parented effect the configured offset is the local position and does not depend on where
  // the vehicle stands.
  EXPECT_EQ(trail->transform().localPosition(), Vector3(0, 0, -1));
  // The big splash sits on the water under the reference, the second one at the reference.
  EXPECT_EQ(one("splash")->transform().position(), Vector3(1, 0.5f, 30));
  // The vehicle is at y 5, so the foam lies at 5 + 0.2 = 5.2, while the big splash drops the 5 and
  // keeps its own 0.5.
  EXPECT_EQ(one("foam")->transform().position(), Vector3(1, 5.2f, 30));
  // The position carried by the signal wins over the configured reference, which would have given
  // (1, 5, 30).
  EXPECT_EQ(one("hit")->transform().position(), Vector3(3, 1, 40));
  ParticleObject* coins = one("coins");
  EXPECT_EQ(coins->transform().parent(), &canvas->transform());
  // Parented to the canvas and not to the counter, the effect takes the counter's position plus
  // the shift once, at the start.
  EXPECT_EQ(coins->transform().position(), counter->position() + Vector3(0, -50, 0));
  // The tick hangs on the dial, at the template's scale.
  ParticleObject* tick = one("tick");
  EXPECT_EQ(tick->transform().parent(), dial);
  EXPECT_EQ(tick->transform().localPosition(), Vector3(0, 20, 0));
  EXPECT_EQ(tick->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(EffectsManagerTest, PurchaseEffectStartsAtTheLastPressedItem) {
  zk::ui::RectTransform* item = zk::ui::createUiObject(world(), "item", &canvas->transform());
  item->setAnchoredPosition({-200, 300});
  UI::Skins::SkinsScreen::LastClickPurchaseSkin = item->gameObject()->addComponent<SkinItemStub>();
  UI::Skins::SkinsScreen::SkinPurchased.Fire();
  step();
  // The template's configured target is the counter; the pressed item takes its place, and the
  // configured shift of 10 is still added.
  EXPECT_EQ(one("bought")->transform().position(), item->position() + Vector3(0, 10, 0));
}

TEST_F(EffectsManagerTest, GearTickLivesFromCooldownEndToTheNextShiftOrMiss) {
  // Either signal must end the tick. The second round also shows that a new tick can start after
  // the first was returned.
  for (auto end : {std::function<void()>([] { GameManager::GearboxShifted.Fire(0.9f); }),
                   std::function<void()>([] { GameManager::MissingShift.Fire(); })}) {
    GameManager::GearboxCooldownEnded.Fire();
    step();
    ParticleObject* tick = fx->gearGreenTick();
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->gameObject()->activeInHierarchy());
    end();
    step();
    EXPECT_EQ(fx->gearGreenTick(), nullptr);
    // The pointer stays usable because the tick is returned to its pool, switched off and taken
    // off the dial, not destroyed.
    EXPECT_FALSE(tick->gameObject()->activeSelf());
    EXPECT_EQ(tick->transform().parent(), nullptr);
  }
}

TEST_F(EffectsManagerTest, DownhillSprayRunsFromTrueToTheNextValue) {
  GameManager::Downhill.Fire(false);  // nothing running: nothing happens
  step();
  EXPECT_TRUE(active("downSpray").empty());
  GameManager::Downhill.Fire(true);
  step();
  ParticleObject* spray = one("downSpray");
  EXPECT_EQ(fx->downSpray(), spray);
  EXPECT_EQ(spray->transform().parent(), &vehicle->transform());
  GameManager::Downhill.Fire(true);  // a new one replaces it, reusing the returned element
  step();
  // Getting the same object back shows that the running spray is returned before the new one is
  // requested; the other order would have needed a second instance.
  EXPECT_EQ(one("downSpray"), spray);
  GameManager::Downhill.Fire(false);
  step();
  EXPECT_TRUE(active("downSpray").empty());
  EXPECT_EQ(fx->downSpray(), nullptr);
}

TEST_F(EffectsManagerTest, WaterSprayNeedsWaterAndSpeed) {
  // Unlike the downhill spray, this one is out from the start and stays out; contact and speed
  // only switch its emission.
  ParticleObject* spray = fx->waterSpray();
  ASSERT_NE(spray, nullptr);
  auto emitting = [&] { return spray->_particleSystems[0]->emissionEnabled(); };
  auto& audio = zk::AudioSystem::of(world());
  // The first check turns the spray off (it starts on).
  GameManager::VehicleCurrentSpeed.Fire(5);
  step();
  EXPECT_FALSE(fx->waterTouchEffectActive());
  EXPECT_FALSE(emitting());

  struct Case {
    bool touching;
    float speed;
    bool spray;
  };
  // The fixture leaves the speed limit at its default. 20 still sprays and 19.9 does not, so the
  // limit is 20 and inclusive. The first four cases flip the state each time; the last repeats
  // "off" to show that nothing toggles by itself.
  for (Case c : {Case{true, 25, true}, Case{false, 25, false}, Case{true, 20, true}, Case{true, 19.9f, false},
                 Case{false, 19.9f, false}}) {
    GameManager::WaterTouch.Fire(c.touching);
    GameManager::VehicleCurrentSpeed.Fire(c.speed);
    step();
    EXPECT_EQ(emitting(), c.spray) << c.touching << " " << c.speed;
    EXPECT_EQ(fx->waterTouchEffectActive(), c.spray) << c.touching << " " << c.speed;
  }
  // The loop started with the first spray and was faded out (not stopped) since.
  EXPECT_EQ(std::count(record->started.begin(), record->started.end(), "water"), 1);
  // A clip lasts 0.5 s, so after 0.6 s a voice that did not loop would have ended. The group still
  // playing means the loop runs on, silent.
  stepSeconds(0.6f);
  EXPECT_TRUE(audio.isGroupPlaying("water"));
  GameManager::WaterTouch.Fire(true);
  GameManager::VehicleCurrentSpeed.Fire(30);
  step();
  EXPECT_TRUE(emitting());
  // Coming back to the water fades the same voice in again; a second start would raise the count
  // to 2.
  EXPECT_EQ(std::count(record->started.begin(), record->started.end(), "water"), 1);
}

TEST_F(EffectsManagerTest, EffectWithoutTemplateIsSkippedButItsSoundPlays) {
  // Cleared after the managers have started, so the template is looked at when the signal arrives.
  // A missing one drops the effect alone, and the sound of the same signal must still be played.
  fx->_obstacleCollision.Effect = nullptr;
  fx->_gearUIGreenTick.UIEffect = nullptr;
  GameManager::ObstacleCollision.Fire({0, 0, 0});
  GameManager::GearboxCooldownEnded.Fire();
  step();
  EXPECT_EQ(record->started, std::vector<std::string>{"thud"});
  EXPECT_TRUE(active("hit").empty());
  EXPECT_EQ(fx->gearGreenTick(), nullptr);
}

}  // namespace
