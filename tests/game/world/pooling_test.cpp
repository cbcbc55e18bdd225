/*
 * Checks that pooled elements are handed out again instead of being built anew, by a pooler that
 * waits for their return and by one that collects finished ones by itself. Marker and Effect are
 * the same test element with different ways home: on Decommission the first goes to the generic
 * pooler, the second to the auto pooler. Their templates raise instantiations with each object
 * built, and that count tells a reused element from a new one.
 */
#include <gtest/gtest.h>

#include "engine/core/object_template.h"
#include "game/world/pooling_ext.h"
#include "tests/support/world_fixture.h"

namespace {

using namespace Pooling;

// The fields are open so that a test can set them directly, for example available to mark an
// element as finished.
struct Marker : zk::Component, IGenericPoolElement {
  int ref = 0;
  bool available = false;
  int commissions = 0;
  int PoolRef() const override { return ref; }
  void SetPoolRef(int r) override { ref = r; }
  bool IsAvailable() const override { return available; }
  void Commission() override {
    commissions++;
    gameObject()->setActive(true);
  }
  void Decommission() override {
    gameObject()->setActive(false);
    PoolingExt::ReturnToPool(this);
  }
};

struct Effect : Marker {
  void Decommission() override {
    gameObject()->setActive(false);
    PoolingExt::ReturnToAutoPool(this);
  }
};

class PoolingTest : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    make("pooler")->addComponent<GenericPooler>();
    make("auto")->addComponent<AutoPooler>();
    // Runs after both poolers have been added, since the tests reach them from here on through the
    // static calls of PoolingExt.
    PoolingExt::Cache();
  }
  template <class T>
  zk::TemplatePtr tpl(const char* name) {
    return std::make_shared<zk::ObjectTemplate>(name, [this, name](zk::World& w) {
      zk::GameObject* go = w.createObject(name);
      go->addComponent<T>();
      instantiations++;
      return go;
    });
  }
  int instantiations = 0;
};

TEST_F(PoolingTest, ReusesReturnedElementsWithoutInstantiating) {
  auto t = tpl<Marker>("marker");
  Marker* a = PoolingExt::Pool<Marker>(t, {1, 2, 3});
  Marker* b = PoolingExt::Pool<Marker>(t);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), zk::Vector3(1, 2, 3));
  EXPECT_EQ(instantiations, 2);
  a->Decommission();
  a->Decommission();  // twice: still one idle copy
  EXPECT_EQ(PoolingExt::GetGenericPooler()->poolOf(t)->AvailableElements.size(), 1u);
  Marker* c = PoolingExt::Pool<Marker>(t);
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_EQ(instantiations, 2);
}

TEST_F(PoolingTest, TemplateWithoutElementIsReportedAndStillReturned) {
  auto t = std::make_shared<zk::ObjectTemplate>("plain", [](zk::World& w) { return w.createObject("plain"); });
  EXPECT_EQ(PoolingExt::Pool<Marker>(t), nullptr);
  EXPECT_TRUE(logs_.contains("Unable to find component on generic pool element plain"));
}

TEST_F(PoolingTest, AutoPoolerSweepsFinishedElementsEveryFewSeconds) {
  auto t = tpl<Effect>("fx");
  Effect* e = PoolingExt::AutoPool<Effect>(t);
  EXPECT_EQ(e->commissions, 0);  // an auto-pooled element is active as instantiated
  step();
  e->available = true;
  // The first step and 4.9 s stay short of the sweep and 0.2 s more passes it: an element that is
  // ready still waits for the next round.
  stepSeconds(4.9f);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  stepSeconds(0.2f);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(PoolingExt::GetAutoPooler()->handedOutCount(), 0u);
  EXPECT_EQ(PoolingExt::AutoPool<Effect>(t), e);
  EXPECT_EQ(instantiations, 1);
  EXPECT_EQ(PoolingExt::GetAutoPooler()->handedOutCount(), 1u);
}

TEST_F(PoolingTest, ReturnToUnknownPoolIsIgnored) {
  auto t = tpl<Marker>("marker");
  Marker* a = PoolingExt::Pool<Marker>(t);
  // Decommission still switches the element off, but with a PoolRef that matches no pool it ends
  // up in no idle list.
  a->ref = 999;
  a->Decommission();
  EXPECT_TRUE(PoolingExt::GetGenericPooler()->poolOf(t)->AvailableElements.empty());
}

TEST_F(PoolingTest, AnElementReturnedToTheOtherPoolerFindsNoPoolThere) {
  auto markers = tpl<Marker>("marker");
  auto effects = tpl<Effect>("fx");
  Marker* m = PoolingExt::Pool<Marker>(markers);
  Effect* e = PoolingExt::AutoPool<Effect>(effects);
  ASSERT_TRUE(m && e);
  // The numbers differ across the two poolers, so a return to the wrong one finds no match instead
  // of landing in a pool with the same number.
  EXPECT_NE(m->PoolRef(), e->PoolRef());
  PoolingExt::ReturnToAutoPool(m);  // the wrong pooler: ignored
  Effect* next = PoolingExt::AutoPool<Effect>(effects);
  ASSERT_NE(next, nullptr) << "the marker was taken into the effect's pool";
  EXPECT_NE(next, e);
  EXPECT_EQ(instantiations, 3);
}

TEST_F(PoolingTest, ElementsDestroyedWithTheirParentLeaveBothPoolers) {
  auto markers = tpl<Marker>("marker");
  auto effects = tpl<Effect>("fx");
  zk::GameObject* parent = make("block");
  Marker* idle = PoolingExt::Pool<Marker>(markers);
  Marker* survivor = PoolingExt::Pool<Marker>(markers);
  idle->transform().setParent(&parent->transform(), true);
  idle->Decommission();
  // Returned second, so the pool meets the destroyed element first and has to pass over it to
  // reach this one.
  survivor->Decommission();  // idle behind the one that goes
  Effect* handedOut = PoolingExt::AutoPool<Effect>(effects);
  handedOut->transform().setParent(&parent->transform(), true);
  step();
  world().destroy(parent);
  step();
  // Under the sanitizers a pool that kept the freed elements fails here (use after free).
  stepSeconds(5.1f);
  // handedOut was never marked available, so the sweep had no reason to collect it; the count
  // falls to zero because destroyed elements are dropped.
  EXPECT_EQ(PoolingExt::GetAutoPooler()->handedOutCount(), 0u);
  EXPECT_EQ(PoolingExt::Pool<Marker>(markers), survivor) << "the live idle element is reused";
  Marker* fresh = PoolingExt::Pool<Marker>(markers);
  Effect* freshEffect = PoolingExt::AutoPool<Effect>(effects);
  ASSERT_TRUE(fresh && freshEffect);
  EXPECT_NE(fresh, survivor);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
  EXPECT_EQ(fresh->commissions, 1) << "a new instance, commissioned once";
  // Three markers, idle, survivor and fresh, and two effects: neither destroyed element was handed
  // out again.
  EXPECT_EQ(instantiations, 5);
}

}  // namespace
