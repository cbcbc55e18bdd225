/*
 * Drives an Animator step by step and checks its current state, the transforms it writes and the
 * behaviour callbacks it makes. The usual course is to give it a controller with setController(),
 * set parameters, then call advance() with a chosen time, since a parameter shows its effect only
 * in the next advance(). One test lets the world's step() do the advancing instead. Parameters and
 * behaviours are addressed by stringId() of the name used in the JSON, so the two spellings must
 * agree.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/anim/anim_fixture.h"

namespace zk::anim {
namespace {

// These must match the parameter names declared by twoStates() and by the inline controllers
// below.
constexpr StringId kT = stringId("t"), kB = stringId("b"), kI = stringId("i"), kF = stringId("f");

// States A and B, one transition from A to B with the given fields.
std::string twoStates(const std::string& transition) {
  // The argument is pasted in after a comma, so it must be one or more JSON fields without braces
  // around them. No clip is involved, which keeps the tests on transitions independent of
  // sampling.
  return R"({ "parameters": { "t": "trigger", "b": "bool", "i": "int", "f": "float" },
              "entry": "A", "states": { "A": {}, "B": {} },
              "transitions": [ { "from": "A", "to": "B", )" +
         transition + " } ] }";
}

TEST_F(AnimTest, TransitionsWaitForEveryConditionKind) {
  using Step = std::function<void(Animator&)>;
  struct Case {
    const char* name;
    std::string transition;
    Step miss;  // leaves the transition closed
    Step hit;   // opens it
  };
  const Step nothing = [](Animator&) {};
  // The misses sit right on the limit where there is one: int < 2 is tried with 2 and float > 0.5
  // with 0.5, so the comparisons must be strict. The float values are exact in binary, so rounding
  // cannot blur that.
  const Case cases[] = {
      {"trigger", R"("when": [ { "param": "t" } ])", nothing, [](Animator& a) { a.setTrigger(kT); }},
      {"bool true", R"("when": [ { "param": "b" } ])", [](Animator& a) { a.setBool(kB, false); },
       [](Animator& a) { a.setBool(kB, true); }},
      {"bool false", R"("when": [ { "param": "b", "value": false } ])", [](Animator& a) { a.setBool(kB, true); },
       [](Animator& a) { a.setBool(kB, false); }},
      {"int ==", R"("when": [ { "param": "i", "op": "==", "value": 2 } ])", [](Animator& a) { a.setInteger(kI, 1); },
       [](Animator& a) { a.setInteger(kI, 2); }},
      {"int !=", R"("when": [ { "param": "i", "op": "!=", "value": 0 } ])", [](Animator& a) { a.setInteger(kI, 0); },
       [](Animator& a) { a.setInteger(kI, -1); }},
      {"int <", R"("when": [ { "param": "i", "op": "<", "value": 2 } ])", [](Animator& a) { a.setInteger(kI, 2); },
       [](Animator& a) { a.setInteger(kI, 1); }},
      {"int >", R"("when": [ { "param": "i", "op": ">", "value": 2 } ])", [](Animator& a) { a.setInteger(kI, 2); },
       [](Animator& a) { a.setInteger(kI, 3); }},
      {"float <", R"("when": [ { "param": "f", "op": "<", "value": 0.5 } ])", [](Animator& a) { a.setFloat(kF, 0.5f); },
       [](Animator& a) { a.setFloat(kF, 0.25f); }},
      {"float >", R"("when": [ { "param": "f", "op": ">", "value": 0.5 } ])", [](Animator& a) { a.setFloat(kF, 0.5f); },
       [](Animator& a) { a.setFloat(kF, 0.75f); }},
      // A state without a clip counts one second; the test's own frames add 0.1 s each.
      {"exit time", R"("exitTime": 0.5)", nothing, [](Animator& a) { a.advance(0.3f); }},
      {"trigger and bool together", R"("when": [ { "param": "t" }, { "param": "b" } ])",
       [](Animator& a) { a.setTrigger(kT); }, [](Animator& a) { a.setBool(kB, true); }},
  };
  // Two rows lean on both frames. The exit time row plays 0.1 + 0.3 + 0.1 = 0.5 s, so reaching the
  // limit is enough to leave. In the combined row the trigger is set before the first frame and
  // the bool only after it, so a transition that stays closed must not use up the trigger.
  for (const Case& c : cases) {
    auto ctrl = controller(twoStates(c.transition));
    ASSERT_TRUE(ctrl) << c.name;
    // A new controller starts in its entry state; without that, the second row would begin in B,
    // where the first one ended.
    ASSERT_TRUE(animator_->setController(ctrl)) << c.name;
    c.miss(*animator_);
    animator_->advance(0.1f);
    EXPECT_EQ(animator_->currentStateName(), "A") << c.name;
    c.hit(*animator_);
    animator_->advance(0.1f);
    EXPECT_EQ(animator_->currentStateName(), "B") << c.name;
  }
}

TEST_F(AnimTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  // Both transitions wait for the same trigger, so if it outlived the first one, the second
  // advance() would already reach C.
  auto ctrl = controller(R"({ "parameters": { "t": "trigger" }, "entry": "A", "states": { "A": {}, "B": {}, "C": {} },
      "transitions": [ { "from": "A", "to": "B", "when": [ { "param": "t" } ] },
                       { "from": "B", "to": "C", "when": [ { "param": "t" } ] } ] })");
  ASSERT_TRUE(animator_->setController(ctrl));
  animator_->setTrigger(kT);
  EXPECT_TRUE(animator_->isTriggerSet(kT));
  animator_->advance(0.1f);
  EXPECT_EQ(animator_->currentStateName(), "B");
  EXPECT_FALSE(animator_->isTriggerSet(kT));
  animator_->advance(0.1f);
  EXPECT_EQ(animator_->currentStateName(), "B") << "one trigger, one transition";
  animator_->setTrigger(kT);
  animator_->advance(0.1f);
  EXPECT_EQ(animator_->currentStateName(), "C");
}

TEST_F(AnimTest, AnUnusedTriggerWaitsUntilAStateUsesIt) {
  auto ctrl = controller(R"({ "parameters": { "t": "trigger" }, "entry": "A", "states": { "A": {}, "B": {}, "C": {} },
      "transitions": [ { "from": "A", "to": "B", "exitTime": 0.5 },
                       { "from": "B", "to": "C", "when": [ { "param": "t" } ] } ] })");
  ASSERT_TRUE(animator_->setController(ctrl));
  animator_->setTrigger(kT);
  animator_->advance(0.1f);
  EXPECT_TRUE(animator_->isTriggerSet(kT)) << "A has no transition on t";
  // The time in A is now 0.1 + 0.5 = 0.6 s, past the exit time. The trigger is still set, yet the
  // animator stops in B: one advance() takes one transition here, and the step to C needs the next
  // call.
  animator_->advance(0.5f);
  EXPECT_EQ(animator_->currentStateName(), "B");
  animator_->advance(0.1f);
  EXPECT_EQ(animator_->currentStateName(), "C");
  EXPECT_FALSE(animator_->isTriggerSet(kT));
}

// Counts its calls and, like the game's trick, picks the trick on entering the machine.
struct CountingBehaviour : StateBehaviour {
  // Goes into TrickIdx on entering the machine; in the example controller 0 leads to Flip and 1 to
  // Spin.
  int pick = 0;
  int machineEnter = 0, machineExit = 0, stateEnter = 0, stateExit = 0;
  // Called before the machine's entry list is evaluated, so the index written here already decides
  // which state is entered.
  void onMachineEnter(Animator& a) override {
    ++machineEnter;
    a.setInteger(stringId("TrickIdx"), pick);
    a.setBool(stringId("TrickRunning"), true);
  }
  void onMachineExit(Animator&) override { ++machineExit; }
  void onStateEnter(Animator&, int) override { ++stateEnter; }
  // Lowers the flag that onMachineEnter() raised, so TrickRunning is false again once the trick's
  // state has been left, by whichever transition.
  void onStateExit(Animator& a, int) override {
    ++stateExit;
    a.setBool(stringId("TrickRunning"), false);
  }
};

TEST_F(AnimTest, TheTrickMachineCallsItsBehaviourOnceOnEachWayInAndOut) {
  auto ctrl = loadController(example("example.controller.json"));
  ASSERT_TRUE(ctrl);
  struct Case {
    int pick;
    const char* trick;
    float exitAfter;  // Spin plays at double speed
  };
  // The later steps add up to 90% and then 110% of exitAfter: 0.9 and 1.1 s for Flip, 0.45 and
  // 0.55 s for Spin. The 0.1 s of the frame that enters the state must not count towards it, or
  // Spin would be at 0.55 s and gone by the first check.
  for (const Case& c : {Case{0, "Flip", 1.0f}, Case{1, "Spin", 0.5f}}) {
    ASSERT_TRUE(animator_->setController(ctrl));
    CountingBehaviour trick;
    trick.pick = c.pick;
    animator_->setBehaviour(stringId("Trick"), &trick);
    animator_->setTrigger(stringId("DoTrick"));
    animator_->advance(0.1f);
    EXPECT_EQ(animator_->currentStateName(), c.trick) << "the entry reads what the behaviour set on the way in";
    EXPECT_TRUE(animator_->getBool(stringId("TrickRunning")));
    EXPECT_EQ(trick.machineEnter, 1);
    EXPECT_EQ(trick.stateEnter, 1);
    EXPECT_EQ(trick.machineExit, 0);
    animator_->advance(c.exitAfter * 0.9f);
    EXPECT_EQ(animator_->currentStateName(), c.trick);
    animator_->advance(c.exitAfter * 0.2f);
    EXPECT_EQ(animator_->currentStateName(), "Sit") << c.trick;
    EXPECT_FALSE(animator_->getBool(stringId("TrickRunning")));
    EXPECT_EQ(trick.stateExit, 1);
    EXPECT_EQ(trick.machineExit, 1);
    // A further frame in Sit shows that the counts have settled; a repeated call would turn a 1
    // into a 2.
    animator_->advance(0.1f);
    EXPECT_EQ(trick.machineEnter, 1);
    EXPECT_EQ(trick.machineExit, 1);
    // The behaviour is a local of this pass while animator_ goes on to the next, so the pointer
    // has to be withdrawn before the object dies.
    animator_->setBehaviour(stringId("Trick"), nullptr);
  }
}

TEST_F(AnimTest, AnAnyStateTransitionLeavesTheMachineThroughItsBehaviour) {
  ASSERT_TRUE(animator_->setController(loadController(example("example.controller.json"))));
  CountingBehaviour trick;
  animator_->setBehaviour(stringId("Trick"), &trick);
  animator_->setTrigger(stringId("DoTrick"));
  animator_->advance(0.1f);
  // Interrupts Flip before it has finished. The exit callbacks must come just as they do when the
  // trick ends by itself, first for the state's count and then for the machine's, with neither
  // skipped or doubled.
  animator_->setTrigger(stringId("FailedSwitch"));
  animator_->advance(0.1f);
  EXPECT_EQ(animator_->currentStateName(), "Wobble");
  EXPECT_EQ(trick.stateExit, 1);
  EXPECT_EQ(trick.machineExit, 1);
  // Playing already: "*" does not restart the state it leads to.
  animator_->setTrigger(stringId("FailedSwitch"));
  // The two steps give Wobble 0.6 s. Had the waiting trigger restarted it in the first one, only
  // the 0.3 s of the second would count.
  animator_->advance(0.3f);
  animator_->advance(0.3f);
  EXPECT_EQ(animator_->currentStateName(), "Sit");
}

TEST_F(AnimTest, AnOverrideSwapsOnlyTheClipsItNames) {
  auto base = loadController(example("example.controller.json"));
  auto over = loadController(example("example.override.json"));
  ASSERT_TRUE(base);
  ASSERT_TRUE(over);
  struct Case {
    std::shared_ptr<const Controller> ctrl;
    float pelvisAngle;  // the flip turns the pelvis half over at 0.5 s
    float torsoHeight;  // the stretch grows the torso
  };
  for (const Case& c : {Case{base, 180, 1}, Case{over, 0, 1.5f}}) {
    ASSERT_TRUE(animator_->setController(c.ctrl));
    animator_->setTrigger(stringId("DoTrick"));
    // A zero step takes the transition without adding time, so the 0.5 s below falls exactly on
    // the flip's half-way point.
    animator_->advance(0);
    ASSERT_EQ(animator_->currentStateName(), "Flip");
    // The base pass leaves the pelvis turned by 180 degrees. Without this reset, the override
    // pass, which expects 0, could fail on that leftover.
    pelvis_->transform().setLocalRotation(Quaternion::identity());
    torso_->transform().setLocalScale(Vector3::one());
    animator_->advance(0.5f);
    EXPECT_NEAR(Quaternion::angle(pelvis_->transform().localRotation(), Quaternion::identity()), c.pelvisAngle, 0.1f);
    EXPECT_NEAR(torso_->transform().localScale().y, c.torsoHeight, 1e-4f);
  }
  // Spin is not named by the override, so it must come from the same source in both controllers.
  EXPECT_EQ(over->clips[over->findClip("Spin")].clip->source, base->clips[base->findClip("Spin")].clip->source);
}

TEST_F(AnimTest, PlaybackSpeedScalesEveryStatesOwnSpeed) {
  // The length has to be written out: the single key at 0 gives no duration to derive one from.
  clips_["two.clip"] =
      R"({ "length": 2, "tracks": [ { "bone": "pelvis", "scale": [ { "t": 0, "v": [1, 1, 1] } ] } ] })";
  auto ctrl = controller(R"({ "clips": { "Two": "two.clip" }, "entry": "A",
      "states": { "A": { "clip": "Two", "speed": 3 } } })");
  struct Case {
    float speed;
    float expected;  // normalised time after 0.5 s
  };
  // The expected value is 0.5 s times both speeds, divided by the clip's length of 2. At speed 1
  // that is 0.5 * 3 / 2 = 0.75, at 0.5 it is 0.375, and at 0 the clip stands still.
  for (const Case& c : {Case{1, 0.75f}, Case{0.5f, 0.375f}, Case{0, 0}}) {
    ASSERT_TRUE(animator_->setController(ctrl));
    animator_->setSpeed(c.speed);
    animator_->advance(0.25f);
    animator_->advance(0.25f);
    EXPECT_FLOAT_EQ(animator_->normalizedTime(), c.expected) << c.speed;
  }
}

TEST_F(AnimTest, PosesAreWrittenOnlyWhilePosesAreOn) {
  auto ctrl = controller(R"({ "clips": { "One": "one.clip" }, "entry": "A", "parameters": { "t": "trigger" },
      "states": { "A": { "clip": "One" }, "B": {} },
      "transitions": [ { "from": "A", "to": "B", "when": [ { "param": "t" } ] } ] })");
  ASSERT_TRUE(ctrl);
  ASSERT_TRUE(animator_->setController(ctrl));
  animator_->setPosesOn(false);
  animator_->advance(0.5f);
  EXPECT_FLOAT_EQ(pelvis_->transform().localPosition().y, 0) << "headless";
  animator_->setPosesOn(true);
  animator_->advance(0.25f);
  // Time ran on while poses were off: 0.5 + 0.25 = 0.75 s. Had the clip paused, the height would
  // be 0.25.
  EXPECT_FLOAT_EQ(pelvis_->transform().localPosition().y, 0.75f);
  animator_->setPosesOn(false);
  animator_->setTrigger(kT);
  animator_->advance(0.1f);
  EXPECT_EQ(animator_->currentStateName(), "B") << "states still run headless";
}

TEST_F(AnimTest, TheWorldFrameAdvancesTheAnimatorByGameTime) {
  ASSERT_TRUE(animator_->setController(controller(R"({ "clips": { "One": "one.clip" }, "entry": "A",
      "states": { "A": { "clip": "One" } } })")));
  // No advance() is called here; the world's frames must reach the animator themselves. 15 frames
  // of 1/60 s make 0.25 s, and the pelvis rises by 1 per second.
  step(15, 1.0f / 60.0f);
  EXPECT_NEAR(pelvis_->transform().localPosition().y, 0.25f, 1e-4f);
}

TEST_F(AnimTest, AClipNamingABoneTheModelLacksIsRefusedAtBinding) {
  auto good = controller(R"({ "clips": { "One": "one.clip" }, "entry": "A", "states": { "A": { "clip": "One" } } })");
  // Gives the animator something to lose, so the checks at the end can show that a refused
  // controller changes nothing.
  ASSERT_TRUE(animator_->setController(good));
  clips_["tail.clip"] = R"({ "length": 1, "tracks": [ { "bone": "pelvis", "scale": [ { "t": 0, "v": [1, 1, 1] } ] },
      { "bone": "pelvis/tail", "scale": [ { "t": 0, "v": [1, 1, 1] } ] } ] })";
  auto bad = controller(R"({ "clips": { "Tail": "tail.clip" }, "entry": "B", "states": { "B": { "clip": "Tail" } } })");
  // Parsing knows nothing of the model, so the missing bone can only come to light in
  // setController(). The first track is valid, which makes the index in the message matter.
  ASSERT_TRUE(bad) << "the controller alone is sound";
  EXPECT_FALSE(animator_->setController(bad));
  EXPECT_TRUE(logs_.contains("tail.clip: tracks[1].bone \"pelvis/tail\" is not a child of \"rider\""));
  // Both the controller and its state must survive, so binding has to be checked before anything
  // is replaced.
  EXPECT_EQ(animator_->controller(), good.get());
  EXPECT_EQ(animator_->currentStateName(), "A");
}

}  // namespace
}  // namespace zk::anim
