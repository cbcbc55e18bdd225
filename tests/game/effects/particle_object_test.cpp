/*
 * Follows pooled particle effects through their life: handed out by the auto pooler or the plain
 * one, used, returned and handed out again. The tests recognise reuse by getting the same pointer
 * back while the count of template instantiations stays at 1. An auto-pooled effect is collected
 * by a periodic sweep once it reports itself available; Decommission() returns an effect at once.
 * The fixture sets up both poolers before PoolingExt::Cache().
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "game/world/particle_object.h"
#include "game/world/pooling_ext.h"
#include "tests/support/world_fixture.h"

namespace {

using Pooling::ParticleObject;
using Pooling::PoolingExt;

class ParticleObjectTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    make("pooler")->addComponent<Pooling::GenericPooler>();
    make("auto")->addComponent<Pooling::AutoPooler>();
    PoolingExt::Cache();
  }
  // An effect of one system: a one-shot burst of particles living `life` seconds, or a looping spray.
  zk::TemplatePtr effect(bool autoPool, bool looping, float life = 0.5f) {
    return Pooling::makeParticleObjectTemplate("fx", autoPool, [this, looping, life](zk::World& w) {
      // Counts real constructions, so a test can tell a reused effect from a new one. The builder
      // captures the fixture, which must therefore outlive the template's use.
      instantiations++;
      zk::GameObject* root = w.createObject("fx");
      // A rotation other than identity, so that the template's own rotation can be told from a
      // pose the pooler has reset.
      root->transform().setLocalRotation(zk::Quaternion::euler(0, 90, 0));
      auto* po = root->addComponent<ParticleObject>();
      zk::GameObject* child = w.createObject("system");
      child->transform().setParent(&root->transform(), false);
      zk::ParticleSettings s;
      s.looping = looping;
      s.duration = 0.2f;
      s.rateOverTime = looping ? 30 : 0;
      if (!looping) s.bursts = {{0, 10}};
      s.startLifetime = life;
      po->_particleSystems.push_back(child->addComponent<zk::ParticleSystem>(s));
      return root;
    });
  }
  int instantiations = 0;
};

TEST_F(ParticleObjectTest, FinishedOneShotGoesBackToTheAutoPoolAndIsReused) {
  auto t = effect(true, false);
  EXPECT_TRUE(Pooling::templateUsesAutoPooler(t));
  ParticleObject* e = PoolingExt::AutoPool<ParticleObject>(t);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->TemplateRotation, zk::Quaternion::euler(0, 90, 0));  // kept although the pooler reset the pose
  step();
  EXPECT_FALSE(e->IsAvailable());  // its particles live for 0.5 s
  stepSeconds(1);
  EXPECT_TRUE(e->IsAvailable());
  EXPECT_TRUE(e->gameObject()->activeSelf());  // until the sweep, 5 s after the pooler started
  // 1 s and 4.1 s and one frame make just over 5.1 s, which takes the world past the sweep at 5 s.
  stepSeconds(4.1f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(PoolingExt::GetAutoPooler()->handedOutCount(), 0u);
  EXPECT_EQ(PoolingExt::AutoPool<ParticleObject>(t), e);
  EXPECT_EQ(instantiations, 1);
  EXPECT_TRUE(e->gameObject()->activeSelf());
}

TEST_F(ParticleObjectTest, ALoopingEffectStaysOutWhileItRuns) {
  auto t = effect(true, true);
  ParticleObject* e = PoolingExt::AutoPool<ParticleObject>(t);
  e->DisableEmission();  // emission off does not end a looping system
  // Six seconds include the sweep at 5 s, so the effect was looked at and left out, not merely not
  // reached yet.
  stepSeconds(6);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  EXPECT_EQ(PoolingExt::GetAutoPooler()->handedOutCount(), 1u);
}

// The emission switches come back as first recorded: at creation for a plain-pooled effect, at the first reuse
// for an auto-pooled one (it is not commissioned when created).
TEST_F(ParticleObjectTest, ReuseRestoresTheRecordedEmissionSwitches) {
  struct Case {
    bool autoPool;
    bool emissionAfterSecondReuse;
  };
  // Plain-pooled: "on" is recorded at creation, so both reuses restore "on". Auto-pooled: nothing
  // is recorded until the first reuse, when emission is already off; that "off" is then restored
  // at the second reuse, although EnableEmission() was called in between.
  for (Case c : {Case{false, true}, Case{true, false}}) {
    auto t = effect(c.autoPool, true);
    auto obtain = [&] {
      return c.autoPool ? PoolingExt::AutoPool<ParticleObject>(t) : PoolingExt::Pool<ParticleObject>(t);
    };
    ParticleObject* e = obtain();
    e->DisableEmission();
    e->Decommission();
    ASSERT_EQ(obtain(), e);  // first reuse
    e->EnableEmission();
    e->Decommission();
    ASSERT_EQ(obtain(), e);
    EXPECT_EQ(e->_particleSystems[0]->emissionEnabled(), c.emissionAfterSecondReuse) << "auto " << c.autoPool;
  }
}

TEST_F(ParticleObjectTest, AnEffectParentedDuringUseComesBackAsItself) {
  auto t = effect(false, true);
  EXPECT_FALSE(Pooling::templateUsesAutoPooler(t));
  zk::GameObject* holder = make("vehicle");
  holder->transform().setPosition({0, 0, 50});
  ParticleObject* e = PoolingExt::Pool<ParticleObject>(t);
  e->ParentTo(&holder->transform(), {0, 1, 0});
  // The offset is local to the holder: (0, 0, 50) plus (0, 1, 0) gives (0, 1, 50).
  EXPECT_EQ(e->transform().position(), zk::Vector3(0, 1, 50));
  e->Decommission();
  // A returned effect must let go of its holder, or it would go on following an object that no
  // longer uses it.
  EXPECT_EQ(e->transform().parent(), nullptr);
  EXPECT_EQ(PoolingExt::Pool<ParticleObject>(t), e);
  EXPECT_EQ(instantiations, 1);
}

TEST_F(ParticleObjectTest, EmptyEffectIsAlwaysAvailableAndForeignTemplatesCountAsAutoPooled) {
  ParticleObject* bare = make("bare")->addComponent<ParticleObject>();
  // With no systems there is nothing left to wait for.
  EXPECT_TRUE(bare->IsAvailable());
  // Built without makeParticleObjectTemplate, this template carries no pooling choice, and the
  // answer falls back to the auto pooler.
  auto plain = std::make_shared<zk::ObjectTemplate>("plain", [](zk::World& w) { return w.createObject("plain"); });
  EXPECT_TRUE(Pooling::templateUsesAutoPooler(plain));
}

}  // namespace
