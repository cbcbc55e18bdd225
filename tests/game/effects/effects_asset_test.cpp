/*
 * Runs the shipped effects asset and small hand-made ones through applyEffectsAsset and
 * applySoundsAsset and checks what lands in the public fields of an EffectsManager and a
 * SoundsManager. The fixture makes the anchor objects an effect may name as its target, then adds
 * both managers inside a batch that stays open until TearDown, so a test works on managers that
 * have not woken. The fixture's log is the second result: it must stay empty for the shipped asset
 * and hold an exact message, with the path of the bad value, for a broken one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/particles/particle_system.h"
#include "game/effects/effects_asset.h"
#include "game/effects/effects_manager.h"
#include "game/effects/sounds_manager.h"
#include "game/world/particle_object.h"
#include "tests/support/world_fixture.h"

namespace {

using Effects::EffectsManager;
using nlohmann::json;

json loadAsset() {
  std::ifstream in(std::string(ZK_SOURCE_DIR) + "/assets/effects.json");
  // Exceptions are off and comments are allowed in the JSON. An absent or malformed file therefore
  // gives a discarded value instead of a throw, and the is_object() assertion stops the test.
  return json::parse(in, nullptr, false, true);
}

class EffectsAssetTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The keys are the names an asset can use as a target; one that is not here is logged and
    // leaves the target empty.
    for (const char* name : {"vehicle", "gearDial", "softCurrencyCounter", "screenCenter"}) anchors[name] = make(name);
    world().beginBatch();  // designer values go in before the managers wake
    fx = make("effects")->addComponent<EffectsManager>();
    sounds = make("sounds")->addComponent<Effects::SoundsManager>();
  }
  void TearDown() override {
    world().endBatch();
    WorldFixture::TearDown();
  }
  Effects::EffectAnchors anchors;
  EffectsManager* fx = nullptr;
  Effects::SoundsManager* sounds = nullptr;
};

TEST_F(EffectsAssetTest, TheGamesAssetBuildsEveryEffectWithoutComplaint) {
  json asset = loadAsset();
  ASSERT_TRUE(asset.is_object());
  Effects::applyEffectsAsset(asset, *fx, anchors);
  Effects::applySoundsAsset(asset, *sounds);
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(logs_.records().empty()) << logs_.records().front().text;

  struct World3d {
    const Effects::ParticleSystemEffectPars& pars;
    bool autoPool;
  };
  for (World3d e :
       {World3d{fx->_perfectShiftTrail, true}, World3d{fx->_gearShiftEffect, true}, World3d{fx->_bigWaterSplash, true},
        World3d{fx->_bigWaterSplash2, true}, World3d{fx->_obstacleCollision, true},
        World3d{fx->_softCurrencyPickup, true}, World3d{fx->_hardCurrencyPickup, true},
        World3d{fx->_littleWaterSpray, false}, World3d{fx->_downhillWaterSpray, false}}) {
    ASSERT_NE(e.pars.Effect, nullptr);
    EXPECT_EQ(Pooling::templateUsesAutoPooler(e.pars.Effect), e.autoPool) << e.pars.Effect->name();
    // An effect needs a parent or a reference object to know where to appear. The obstacle hit is
    // let off because its signal carries the position.
    EXPECT_TRUE(e.pars.Parent || e.pars.SpawnPointReference || e.pars.Effect->name() == "_obstacleCollision")
        << e.pars.Effect->name();
  }
  for (const auto* p :
       {&fx->_softCurrencyCollect, &fx->_newSkinPopUpShow, &fx->_newSkinPurchase, &fx->_gearUIGreenTick}) {
    ASSERT_NE(p->UIEffect, nullptr);
    EXPECT_TRUE(p->Target);
  }
  EXPECT_EQ(fx->_gearUIGreenTick.Target.get(), anchors["gearDial"]);
  EXPECT_TRUE(fx->_gearUIGreenTick.ParentToTarget);
  EXPECT_FLOAT_EQ(fx->_minVehicleVelocityForLittleWaterSpray, 20);
  EXPECT_EQ(sounds->_waterTouch, "water_loop");
  EXPECT_FLOAT_EQ(sounds->_waterTouchSoundFadeOutDuration, 0.5f);

  // The template builds its systems as written.
  zk::GameObject* spray = fx->_downhillWaterSpray.Effect->instantiate(world());
  auto* po = spray->getComponent<Pooling::ParticleObject>();
  ASSERT_EQ(po->_particleSystems.size(), 2u);
  EXPECT_TRUE(po->_particleSystems[0]->settings().looping);
  EXPECT_EQ(po->_particleSystems[0]->settings().space, zk::ParticleSpace::World);
}

TEST_F(EffectsAssetTest, BadValuesAreReportedAndTheDefaultsKept) {
  struct Case {
    json system;
    const char* message;
  };
  const Case cases[] = {
      {{{"rate", "many"}}, "effects._obstacleCollision.systems[0].rate is not a number"},
      {{{"shape", "blob"}}, "effects._obstacleCollision.systems[0].shape is not a known name"},
      {{{"lifetime", {1, 2, 3}}}, "effects._obstacleCollision.systems[0].lifetime is not a number or [min, max]"},
      {{{"bursts", {{0}}}}, "effects._obstacleCollision.systems[0].bursts is not [[time, count(, cycles, interval)]"},
      {{{"color", {1, 0, 0}}}, "effects._obstacleCollision.systems[0].color is not [r, g, b, a]"},
  };
  for (const Case& c : cases) {
    logs_.clear();
    // The braces around the system make an array of one element, which is why each expected path
    // says systems[0].
    json asset = {{"effects", {{"_obstacleCollision", {{"systems", {c.system}}}}}}};
    Effects::applyEffectsAsset(asset, *fx, anchors);
    EXPECT_TRUE(logs_.contains(c.message)) << c.message;
    ASSERT_NE(fx->_obstacleCollision.Effect, nullptr);  // still built, with the built-in value
    zk::GameObject* go = fx->_obstacleCollision.Effect->instantiate(world());
    const zk::ParticleSettings& s = go->getComponent<Pooling::ParticleObject>()->_particleSystems[0]->settings();
    // A system sets one field and leaves the rest out, so all five fields below must equal a
    // default-constructed value in every case, whichever of them was bad.
    zk::ParticleSettings defaults;
    EXPECT_EQ(s.rateOverTime, defaults.rateOverTime);
    EXPECT_EQ(s.shape, defaults.shape);
    EXPECT_EQ(s.startLifetime.max, defaults.startLifetime.max);
    EXPECT_EQ(s.bursts.size(), 0u);
    EXPECT_EQ(s.startColor, defaults.startColor);
  }
}

TEST_F(EffectsAssetTest, MissingSystemsOrAnchorsLeaveTheEffectOut) {
  // The first effect has no systems at all; the second has a valid all-default system, so its
  // unknown target is the one thing wrong with it. Effects not named here are reported as missing.
  json asset = {{"effects",
                 {{"_obstacleCollision", {{"systems", json::array()}}},
                  {"_gearUIGreenTick", {{"target", "nowhere"}, {"systems", {json::object()}}}}}}};
  Effects::applyEffectsAsset(asset, *fx, anchors);
  EXPECT_EQ(fx->_obstacleCollision.Effect, nullptr);
  EXPECT_TRUE(logs_.contains("effects._obstacleCollision.systems is missing or empty; the effect is skipped"));
  EXPECT_TRUE(logs_.contains("effects._gearUIGreenTick.target: the scene has no \"nowhere\""));
  EXPECT_FALSE(fx->_gearUIGreenTick.Target);
  EXPECT_TRUE(logs_.contains("effects._perfectShiftTrail is missing; that effect is skipped"));
}

}  // namespace
