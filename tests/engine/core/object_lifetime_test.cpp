// A component may destroy its own object (or itself) at once from any hook: the engine must not touch it
// afterwards, the object is dead and unlisted when destroyImmediate returns, and its memory goes in the
// end-of-frame flush (at once outside a frame).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reactive/subscription.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

enum class Hook { Awake, Enable, Start, Fixed, Update, Late };

const char* hookName(Hook h) {
  switch (h) {
    case Hook::Awake:
      return "awake";
    case Hook::Enable:
      return "onEnable";
    case Hook::Start:
      return "start";
    case Hook::Fixed:
      return "fixedUpdate";
    case Hook::Update:
      return "update";
    case Hook::Late:
      return "lateUpdate";
  }
  return "?";
}

// Destroys its object (or only itself) at once the first time `hook` runs. Outside a frame that frees it before
// addComponent returns, so it hands out its life block from the constructor instead.
struct SelfDestroyer : Component {
  Hook hook;
  bool wholeObject;
  int* calls;
  SelfDestroyer(Hook h, bool whole, int* c, std::shared_ptr<ObjectLife>* lifeOut)
      : hook(h), wholeObject(whole), calls(c) {
    *lifeOut = life();
  }
  void fire(Hook h) {
    ++*calls;
    if (h != hook) return;
    if (wholeObject)
      world().destroyImmediate(gameObject());
    else
      world().destroyImmediate(this);
  }
  void awake() override { fire(Hook::Awake); }
  void onEnable() override { fire(Hook::Enable); }
  void start() override { fire(Hook::Start); }
  void fixedUpdate() override { fire(Hook::Fixed); }
  void update() override { fire(Hook::Update); }
  void lateUpdate() override { fire(Hook::Late); }
};

struct UpdateCounter : Component {
  int* updates;
  explicit UpdateCounter(int* u) : updates(u) {}
  void update() override { ++*updates; }
};

class ObjectLifetimeTest : public testing::WorldFixture {
 protected:
  int destructedDummy = 0;
};

TEST_F(ObjectLifetimeTest, AComponentMayDestroyItsObjectOrItselfFromAnyHook) {
  for (Hook hook : {Hook::Awake, Hook::Enable, Hook::Start, Hook::Fixed, Hook::Update, Hook::Late}) {
    for (bool whole : {true, false}) {
      SCOPED_TRACE(std::string(hookName(hook)) + (whole ? " destroys its object" : " destroys itself"));
      world_ = std::make_unique<World>(WorldOptions{{}, 1});
      int calls = 0, siblingUpdates = 0, bystanderUpdates = 0;
      GameObject* go = make("doomed");
      Ref<GameObject> goRef(go);
      std::shared_ptr<ObjectLife> self;
      go->addComponent<SelfDestroyer>(hook, whole, &calls, &self);
      if (goRef) go->addComponent<UpdateCounter>(&siblingUpdates);
      make("bystander")->addComponent<UpdateCounter>(&bystanderUpdates);
      for (int i = 0; i < 3; i++) step(1, 0.02f);  // one fixed step a frame
      EXPECT_EQ(self->object, nullptr);
      EXPECT_EQ(goRef.get() != nullptr, !whole);
      EXPECT_EQ(world().find("doomed") != nullptr, !whole);
      EXPECT_EQ(world().objectCount(), whole ? 1u : 2u);
      EXPECT_EQ(bystanderUpdates, 3);  // the loop went on past the destroyed one
      if (!whole) {
        EXPECT_EQ(siblingUpdates, 3);  // only the component went
      }
      int callsAfter = calls;
      step(2, 0.02f);
      EXPECT_EQ(calls, callsAfter);  // no hook reaches a destroyed component
    }
  }
}

struct FreedCounter : Component {
  int* destructed;
  explicit FreedCounter(int* d) : destructed(d) {}
  ~FreedCounter() override { ++*destructed; }
};

// Destroys `victim` at once in its update, then reports what it sees in its late update.
struct ImmediateKiller : Component {
  Ref<GameObject> victim;
  int* destructed = nullptr;
  int seenInLate = -1;
  bool deadInLate = false;
  void update() override {
    if (victim) world().destroyImmediate(victim.get());
  }
  void lateUpdate() override {
    if (seenInLate >= 0) return;
    seenInLate = *destructed;
    deadInLate = !victim;
  }
};

TEST_F(ObjectLifetimeTest, ImmediateDestructionFreesAtTheEndOfTheFrameOrAtOnceOutsideOne) {
  int destructed = 0;
  GameObject* victim = make("victim");
  victim->addComponent<FreedCounter>(&destructed);
  auto* killer = make("killer")->addComponent<ImmediateKiller>();
  killer->victim = victim;
  killer->destructed = &destructed;
  step();
  EXPECT_TRUE(killer->deadInLate);   // dead and unlisted at once
  EXPECT_EQ(killer->seenInLate, 0);  // still in memory for the rest of the frame
  EXPECT_EQ(destructed, 1);          // freed in the end-of-frame flush

  GameObject* outside = make("outside");
  outside->addComponent<FreedCounter>(&destructed);
  world().destroyImmediate(outside);
  EXPECT_EQ(destructed, 2);
  EXPECT_EQ(world().find("outside"), nullptr);
}

TEST_F(ObjectLifetimeTest, DisposablesEndedEarlyAreDropped) {
  // A pooled block ties a fresh subscription to itself on every reuse and ends it when it goes back.
  GameObject* block = make("block");
  auto* c = block->addComponent<FreedCounter>(&destructedDummy);
  auto live = std::make_shared<rx::SubscriptionState>();
  c->addDisposable(live);
  std::weak_ptr<rx::SubscriptionState> firstReuse;
  for (int reuse = 0; reuse < 1000; reuse++) {
    auto s = std::make_shared<rx::SubscriptionState>();
    if (reuse == 0) firstReuse = s;
    c->addDisposable(s);
    s->dispose();
  }
  EXPECT_TRUE(firstReuse.expired());
  EXPECT_TRUE(live->active);
  world().destroy(block);
  step();
  EXPECT_FALSE(live->active);
}

}  // namespace
}  // namespace zk
