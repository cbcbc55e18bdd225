/*
 * Checks the order and timing of component hooks and what the world does with objects around them:
 * activation, destruction, templates, scene loads, parenting and lookup. Most hook tests attach
 * Recorders that append to one shared trace, advance the world with step() and compare the trace,
 * clearing it between phases so that it holds only the latest events. Hooks tied to adding or
 * activating run inside the call itself, while start, the updates and deferred destruction need a
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

using Trace = std::vector<std::string>;

// Logs each hook as "name.hook" into a trace shared by several recorders, so the order between
// objects can be compared as well as the order within one.
class Recorder : public Component {
 public:
  Recorder(Trace& t, std::string name) : trace_(t), name_(std::move(name)) {}
  void awake() override { trace_.push_back(name_ + ".awake"); }
  void onEnable() override { trace_.push_back(name_ + ".enable"); }
  void start() override { trace_.push_back(name_ + ".start"); }
  void fixedUpdate() override { trace_.push_back(name_ + ".fixed"); }
  void update() override { trace_.push_back(name_ + ".update"); }
  void lateUpdate() override { trace_.push_back(name_ + ".late"); }
  void onDisable() override { trace_.push_back(name_ + ".disable"); }
  void onDestroy() override { trace_.push_back(name_ + ".destroy"); }
  void onApplicationPause(bool p) override { trace_.push_back(name_ + (p ? ".pause" : ".resume")); }

 private:
  Trace& trace_;
  std::string name_;
};

class LifecycleTest : public testing::WorldFixture {
 protected:
  Trace trace;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  make("a")->addComponent<Recorder>(trace, "a");
  EXPECT_EQ(trace, (Trace{"a.awake", "a.enable"}));
  trace.clear();
  // 0.02 s frames: exactly one fixed step each.
  step(1, 0.02f);
  EXPECT_EQ(trace, (Trace{"a.start", "a.update", "a.late"}));  // no fixed step before start
  trace.clear();
  step(1, 0.02f);
  EXPECT_EQ(trace, (Trace{"a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
  make("a")->addComponent<Recorder>(trace, "a");
  // Gets start out of the way first, since a component receives no fixed step before it.
  step(1);
  trace.clear();
  int fixed = 0;
  for (int i = 0; i < 60; i++) {
    step(1, 1.0f / 60.0f);
    fixed += int(std::count(trace.begin(), trace.end(), "a.fixed"));
    trace.clear();
  }
  // A 1/60 s frame is shorter than a step, so some frames run none. The tolerance of 1 covers time
  // left in the accumulator and float rounding.
  EXPECT_NEAR(fixed, 50, 1);  // one second of 0.02 s steps
}

TEST_F(LifecycleTest, InactiveObjectGetsHooksWhenActivated) {
  GameObject* go = make("a");
  go->setActive(false);
  go->addComponent<Recorder>(trace, "a");
  // Not even awake runs on an inactive object; it is held back until the first activation, which
  // then runs both hooks at once.
  EXPECT_TRUE(trace.empty());
  step();
  EXPECT_TRUE(trace.empty());
  go->setActive(true);
  EXPECT_EQ(trace, (Trace{"a.awake", "a.enable"}));
  go->setActive(false);
  EXPECT_EQ(trace.back(), "a.disable");
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
  struct Spawner : Component {
    Trace* t;
    bool done = false;
    void update() override {
      if (done) return;
      // Limits the spawning to one frame; the second frame would otherwise create another "b".
      done = true;
      gameObject()->world().createObject("b")->addComponent<Recorder>(*t, "b");
    }
  };
  auto* s = make("s")->addComponent<Spawner>();
  s->t = &trace;
  step();
  // Created in the middle of a frame, "b" wakes at once but gets neither start nor update in that
  // frame.
  EXPECT_EQ(trace, (Trace{"b.awake", "b.enable"}));
  trace.clear();
  step();
  EXPECT_EQ(trace.front(), "b.start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
  GameObject* parent = make("p");
  parent->addComponent<Recorder>(trace, "p");
  GameObject* child = make("c");
  child->transform().setParent(&parent->transform());
  child->addComponent<Recorder>(trace, "c");
  step();
  Ref<GameObject> handle(child);
  world().destroy(parent);
  EXPECT_TRUE(handle);  // still there until the end of the frame
  // A destroyed object is dead to isAlive at once, while a Ref to it stays set until the object is
  // really removed.
  EXPECT_FALSE(child->isAlive());
  trace.clear();
  step();
  EXPECT_FALSE(handle);
  ASSERT_GE(trace.size(), 4u);
  // The whole tree is disabled before any of it is destroyed, parent first in both rounds. Only
  // the last four entries are compared, so hooks from earlier in the frame do not matter.
  EXPECT_EQ(Trace(trace.end() - 4, trace.end()), (Trace{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateDuringIterationIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void update() override {
      // The Ref empties once the victim is gone, so later frames skip the call.
      if (victim) world().destroyImmediate(victim.get());
    }
  };
  auto* k = make("k")->addComponent<Killer>();
  GameObject* v = make("v");
  v->addComponent<Recorder>(trace, "v");
  k->victim = v;
  step();
  EXPECT_FALSE(k->victim);
  step(3);
  // The killer was made first and updates first, so the victim is removed in the same pass before
  // its own turn comes.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "v.update"), 0);
}

TEST_F(LifecycleTest, PauseReachesActiveComponentsOnly) {
  make("a")->addComponent<Recorder>(trace, "a");
  GameObject* b = make("b");
  b->addComponent<Recorder>(trace, "b");
  b->setActive(false);
  // Drops the hooks from the setup, including the disable of "b", so only the pause is compared.
  trace.clear();
  world().sendApplicationPause(true);
  EXPECT_EQ(trace, (Trace{"a.pause"}));
}

TEST_F(LifecycleTest, TemplateInstantiationRunsHooksAfterTheTreeIsPlaced) {
  // Records what awake can see. Had it run inside addComponent, as it does for an object made
  // directly, it would find no child and not yet the position given to instantiate.
  struct Probe : Component {
    Vector3 seen;
    size_t children = 0;
    void awake() override {
      seen = transform().position();
      children = transform().childCount();
    }
  };
  ObjectTemplate tpl("thing", [](World& w) {
    GameObject* root = w.createObject("thing");
    root->addComponent<Probe>();
    w.createObject("part")->transform().setParent(&root->transform());
    return root;
  });
  GameObject* go = tpl.instantiate(world(), {1, 2, 3});
  auto* probe = go->getComponent<Probe>();
  EXPECT_EQ(probe->seen, Vector3(1, 2, 3));
  EXPECT_EQ(probe->children, 1u);
  EXPECT_EQ(go->name(), "thing");
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
  int built = 0;
  int index = world().addScene({"game", [&](World& w) {
                                  built++;
                                  w.createObject("in-game");
                                }});
  GameObject* keep = make("keep");
  world().dontDestroyOnLoad(keep);
  make("drop");
  auto op = world().loadSceneAsync(index);
  // Asking for the load changes nothing yet; the old objects go and the builder runs during the
  // next frame.
  EXPECT_FALSE(op->isDone());
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(built, 1);
  EXPECT_NE(world().find("keep"), nullptr);
  EXPECT_EQ(world().find("drop"), nullptr);
  EXPECT_NE(world().find("in-game"), nullptr);
  EXPECT_EQ(world().activeScene()->name(), "game");
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
  GameObject* p = make("p");
  p->transform().setPosition({10, 0, 0});
  p->transform().setRotation(Quaternion::euler(0, 90, 0));
  GameObject* c = make("c");
  c->transform().setPosition({10, 0, 5});
  c->transform().setParent(&p->transform());
  // The world position stays, so the local one is recomputed: under a parent turned 90 degrees
  // about y, the offset (0, 0, 5) becomes (-5, 0, 0). Moving the parent to the origin then carries
  // the child to (0, 0, 5).
  EXPECT_EQ(c->transform().position(), Vector3(10, 0, 5));
  EXPECT_EQ(p->transform().find("c"), &c->transform());
  p->transform().setPosition({0, 0, 0});
  EXPECT_EQ(c->transform().position(), Vector3(0, 0, 5));
  EXPECT_EQ(p->transform().forward(), Vector3(1, 0, 0));
}

TEST_F(LifecycleTest, FindsComponentsByType) {
  GameObject* a = make("a");
  auto* r = a->addComponent<Recorder>(trace, "a");
  GameObject* c = make("c");
  c->transform().setParent(&a->transform());
  auto* rc = c->addComponent<Recorder>(trace, "c");
  EXPECT_EQ(world().findObjectOfType<Recorder>(), r);
  // The search upwards starts at the object itself, so it finds the child's own recorder before
  // the parent's. The downward search includes its root too, hence 2 below.
  EXPECT_EQ(c->getComponentInParent<Recorder>(), rc);
  std::vector<Recorder*> all;
  a->getComponentsInChildren(all);
  EXPECT_EQ(all.size(), 2u);
  c->setActive(false);
  // Components on inactive objects are left out of the world-wide search.
  EXPECT_EQ(world().findObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace
}  // namespace zk
