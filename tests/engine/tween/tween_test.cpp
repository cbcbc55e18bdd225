/*
 * Covers single tweens through their whole life: start, easing, delay, looping, pausing,
 * completion and death. A tween reads its start through a getter when it first runs, writes
 * through a setter on each update, then calls its callbacks, and by default is killed on
 * finishing. Handles are ids into a pool with reused slots, so several tests check that an old
 * handle cannot touch a new tween. Others destroy targets or change the pool from inside
 * callbacks. Most tests let tweens write to local variables, which must therefore outlive the
 * tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/tween_facade.h"
#include "tests/engine/tween/tween_fixture.h"

namespace zk::tween {
namespace {

// A component for tweens to target. Its value lives inside the component, so a setter that runs
// after destruction would write to freed memory.
struct Host : Component {
  float v = 0;
};

TEST_F(TweenTest, StartIsCapturedAtFirstUpdateNotAtCreation) {
  float x = 0;
  linear(x, 10, 1);
  x = 4;  // moved after the tween was made, before it first ran
  advance(0.5f);
  // Halfway from 4 to 10 is 7; a start read at creation would have given 5.
  EXPECT_FLOAT_EQ(x, 7);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float x = 0;
  tweens().to([&] { return x; }, [&](float v) { x = v; }, 1, 1);
  advance(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5; a linear tween would give 0.5.
  EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, CompletionAppliesFinalValueThenUpdateThenCompletionThenKill) {
  std::vector<std::string> events;
  float x = 0;
  // Declared before it is assigned because the completion callback captures it by reference and
  // needs the finished handle.
  Tween t;
  t = tweens()
          .to([&] { return x; },
              [&](float v) {
                x = v;
                events.push_back("set " + std::to_string(v));
              },
              2, 0.25f)
          .onUpdate([&] { events.push_back("update"); })
          .onComplete([&] { events.push_back(t.isAlive() ? "complete (alive)" : "complete (dead)"); });
  advance(0.25f);
  ASSERT_GE(events.size(), 3u);
  // Earlier frames push their own set and update events, so only the last three belong to the
  // final update.
  std::vector<std::string> tail(events.end() - 3, events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"set 2.000000", "update", "complete (alive)"}));
  EXPECT_FALSE(t.isAlive());
  EXPECT_FALSE(t.isPlaying());
}

// A plain kill changes nothing more. A completing kill applies the end value and runs one update
// and one completion before the handle dies.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  struct Case {
    bool complete;
    float value;
    int updates, completions;
  };
  for (Case c : {Case{false, 0.5f, 0, 0}, Case{true, 1.0f, 1, 1}}) {
    SCOPED_TRACE(c.complete ? "with complete" : "without complete");
    float x = 0;
    int updates = 0, completions = 0;
    Tween t = linear(x, 1, 1).onComplete([&] { completions++; });
    advance(0.5f);
    // Attached only after the first half second, so the count holds just the updates caused by the
    // kill.
    t.onUpdate([&] { updates++; });
    t.kill(c.complete);
    EXPECT_FALSE(t.isAlive());
    advance(1);
    EXPECT_FLOAT_EQ(x, c.value);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenTest, CompletingBeforeTheFirstUpdateCapturesTheStartThenJumpsToTheEnd) {
  float x = 3;
  int completions = 0;
  Tween t = linear(x, 10, 1).setDelay(5).onComplete([&] { completions++; });
  // The five seconds of delay are skipped and the callback runs inside this call, with no frame
  // needed.
  t.complete();
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.isAlive());  // auto-kill
}

// The time within the current cycle decides the value, and every second yoyo cycle runs backwards:
// 1.25 s gives 0.25 on restart but 0.75 on yoyo. After an even number of yoyo cycles the tween
// rests at its start, not at its end value.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    float at, value;
    bool alive;
  };
  const Case cases[] = {
      {"restart, mid second cycle", LoopType::Restart, 2, 1.25f, 0.25f, true},
      {"restart, done", LoopType::Restart, 2, 2.5f, 1.0f, false},
      {"yoyo, coming back", LoopType::Yoyo, 2, 1.25f, 0.75f, true},
      {"yoyo, done at the start", LoopType::Yoyo, 2, 2.5f, 0.0f, false},
      {"yoyo forever, third cycle", LoopType::Yoyo, -1, 2.25f, 0.25f, true},
      {"yoyo forever, fourth cycle", LoopType::Yoyo, -1, 3.25f, 0.75f, true},
      {"restart forever", LoopType::Restart, -1, 10.5f, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0;
    int completions = 0;
    Tween t = linear(x, 1, 1).setLoops(c.loops, c.type).onComplete([&] { completions++; });
    advance(c.at);
    EXPECT_NEAR(x, c.value, 1e-5f);
    EXPECT_EQ(t.isAlive(), c.alive);
    EXPECT_EQ(completions, c.alive ? 0 : 1);
    // The endless cases are still running and write to x, which goes out of scope with this
    // iteration.
    t.kill();
  }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentCycle) {
  float x = 0;
  int completions = 0;
  Tween t = linear(x, 1, 1).setLoops(-1, LoopType::Yoyo).onComplete([&] { completions++; });
  advance(1.25f);  // second cycle, playing backwards
  t.kill(true);
  // An endless tween has no final cycle to jump to. The current one runs backwards, so its end is
  // the start value 0.
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsThenCapturesTheStart) {
  float x = 0;
  Tween t = linear(x, 10, 0.5f).setDelay(0.5f);
  advance(0.25f);
  EXPECT_EQ(x, 0);
  // Waiting out a delay counts as playing; only pausing or finishing clears it.
  EXPECT_TRUE(t.isPlaying());
  x = 2;  // the start is read when the delay ends
  advance(0.5f);
  // 0.75 s have passed, of which 0.25 s belong to the tween itself. That is half its duration, so
  // x is halfway from 2 to 10.
  EXPECT_FLOAT_EQ(x, 6);
  advance(0.25f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FALSE(t.isAlive());
}

// The clock of a tween is frame time times the world scale times its own scale, and unscaled time
// leaves out only the world scale. With both scales, 0.5 s * 0.5 * 3 = 0.75 s.
TEST_F(TweenTest, TimeScalesAndUnscaledTime) {
  struct Case {
    const char* name;
    float worldScale, ownScale;
    bool unscaled;
    float valueAfterHalfASecond;
  };
  const Case cases[] = {
      {"world scale halves", 0.5f, 1, false, 0.25f},    {"world stopped", 0, 1, false, 0},
      {"unscaled ignores the world", 0, 1, true, 0.5f}, {"own scale doubles", 1, 2, false, 1},
      {"both scales", 0.5f, 3, false, 0.75f},           {"unscaled keeps its own scale", 0, 0.5f, true, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case because the world, and with it the scale, carries over between iterations.
    world().time().timeScale = c.worldScale;
    float x = 0;
    Tween t = linear(x, 1, 1).setTimeScale(c.ownScale).setUnscaledTime(c.unscaled);
    EXPECT_EQ(t.timeScale(), c.ownScale);
    advance(0.5f);
    EXPECT_NEAR(x, c.valueAfterHalfASecond, 1e-5f);
    // Tweens that have not finished would otherwise keep a reference to this iteration's x.
    t.kill();
  }
}

TEST_F(TweenTest, PauseFreezesAndPlayResumes) {
  float x = 0;
  Tween t = linear(x, 1, 1);
  advance(0.25f);
  t.pause();
  EXPECT_TRUE(t.isAlive());
  EXPECT_FALSE(t.isPlaying());
  advance(0.5f);
  // The paused half second is not made up later: after resuming, another 0.25 s brings x to 0.5,
  // not to 1.
  EXPECT_FLOAT_EQ(x, 0.25f);
  t.play();
  EXPECT_TRUE(t.isPlaying());
  advance(0.25f);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

// Turning auto-kill off keeps the handle usable after the end, and the owner then has to kill the
// tween itself.
TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysAliveButStopsPlaying) {
  float x = 0;
  Tween t = linear(x, 1, 0.25f).setAutoKill(false);
  advance(0.5f);
  EXPECT_TRUE(t.isAlive());
  EXPECT_TRUE(t.isComplete());
  EXPECT_FALSE(t.isPlaying());
  t.kill();
  EXPECT_FALSE(t.isAlive());
}

TEST_F(TweenTest, ZeroDurationFinishesOnItsFirstUpdate) {
  float x = 0;
  int completions = 0;
  Tween t = linear(x, 5, 0).onComplete([&] { completions++; });
  // Creation alone applies nothing. One frame must reach the end value without dividing by the
  // zero duration.
  step(1, kDt);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.isAlive());
}

TEST_F(TweenTest, DeadHandlesAreInertEvenWhenTheirSlotIsReused) {
  Tween empty;
  EXPECT_FALSE(empty.isAlive());
  // Calls on a handle that was never bound must do nothing, and its queries return plain defaults.
  empty.kill(true);
  empty.pause();
  EXPECT_EQ(empty.duration(), 0);

  float a = 0, b = 0;
  Tween old = linear(a, 1, 0.25f);
  advance(0.5f);
  ASSERT_FALSE(old.isAlive());
  Tween fresh = linear(b, 1, 1);
  ASSERT_EQ(fresh.id().slot, old.id().slot);  // the pool reused the slot: only the generation tells them apart
  // If the generation were ignored, this would freeze the new tween and b would stay at 0.
  old.setTimeScale(0);
  old.kill();
  EXPECT_TRUE(fresh.isAlive());
  advance(0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);

  // A handle from a world that is gone finds nothing in the next one.
  TweenId stale = fresh.id();
  world_.reset();
  world_ = std::make_unique<World>(WorldOptions{dataDir(), 7});
  Tween other = linear(b, 1, 1);
  EXPECT_EQ(other.id().slot, stale.slot);
  // The new world's pool hands out the same slot number, so generations must not start over with
  // each world.
  EXPECT_FALSE(Tween(stale).isAlive());
  Tween(stale).kill();
  EXPECT_TRUE(other.isAlive());
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenQuietly) {
  auto* host = make("host")->addComponent<Host>();
  int sets = 0, updates = 0, completions = 0;
  Tween t = tweens()
                .to([host] { return host->v; },
                    [host, &sets](float v) {
                      host->v = v;
                      sets++;
                    },
                    1, 1)
                .setTarget(host)
                .onUpdate([&] { updates++; })
                .onComplete([&] { completions++; });
  advance(0.25f);
  EXPECT_TRUE(tweens().isTweening(host));
  world().destroy(host->gameObject());
  step(1, kDt);  // destroyed at the end of this frame
  // Counted after the frame in which destruction takes effect, since the tween may still run
  // during that frame.
  int setsBefore = sets, updatesBefore = updates;
  advance(2);  // the setter would touch freed memory (the sanitizer build catches it)
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.isAlive());
}

// The target dies after the final value is applied but before completion is reported. The system
// must therefore look at the target again after the update callback instead of going straight on
// to completion.
TEST_F(TweenTest, AnUpdateCallbackThatDestroysTheTargetEndsTheTweenThere) {
  GameObject* go = make("target");
  float x = 0;
  int completions = 0;
  Tween t = linear(x, 1, 0.5f)
                .setTarget(go)
                .onUpdate([&x, w = &world(), go] {
                  // destroyImmediate acts at once, unlike destroy, which waits for the end of the
                  // frame. The condition holds only on the last update.
                  if (x >= 1) w->destroyImmediate(go);
                })
                .onComplete([&] { completions++; });
  advance(1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(completions, 0);  // its target went in the update callback of the last update
  EXPECT_FALSE(t.isAlive());
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatTargetsTweens) {
  auto* a = make("a")->addComponent<Host>();
  auto* b = make("b")->addComponent<Host>();
  float x = 0, y = 0, z = 0, w = 0;
  linear(x, 1, 1).setTarget(a);
  linear(y, 1, 1).setTarget(a->gameObject());  // the game object is a different target
  linear(z, 1, 1).setTarget(b);
  Sequence s = tweens().sequence().append(linear(w, 1, 1).setTarget(a)).appendInterval(1);
  // The two are x and the tween of w inside the sequence, so the search also reaches tweens owned
  // by a sequence.
  EXPECT_EQ(tweens().killTweensOf(a), 2);
  EXPECT_FALSE(tweens().isTweening(a));
  EXPECT_TRUE(tweens().isTweening(a->gameObject()));
  advance(0.5f);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(w, 0);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 0.5f);
  // The timeline lasts two seconds including the interval, so at 0.5 s it still has time to run.
  EXPECT_TRUE(s.isAlive());  // the sequence outlives its inner tween
  EXPECT_EQ(killTweensOf(b, true), 1);
  // Passing true completes instead of stopping, which takes z from 0.5 straight to its end.
  EXPECT_FLOAT_EQ(z, 1);
}

TEST_F(TweenTest, ATweenMadeByACallbackFirstRunsNextFrame) {
  float x = 0, y = 0;
  linear(x, 1, 0.25f).onComplete([&] { linear(y, 1, 1); });
  advance(0.25f);
  // The finished tween is already gone, so the one counted is the tween its callback made. Running
  // that one in the same pass would have given it a frame it did not wait for.
  EXPECT_EQ(tweens().aliveCount(), 1);
  EXPECT_EQ(y, 0);
  step(1, kDt);
  EXPECT_FLOAT_EQ(y, kDt);
}

TEST_F(TweenTest, ValueKindsBlendComponentWise) {
  Vector2 v2{0, 0};
  Vector3 v3{1, 1, 1};
  Color col{1, 0, 0, 1};
  float plain = 0;
  // Linear easing makes the halfway value the plain midpoint of each component, which can be
  // checked by eye.
  auto lin = [](Tween t) { return t.setEase(Ease::Linear); };
  lin(tween::to([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, 4}, 1));
  lin(tween::to([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 1, -1}, 1));
  lin(tween::to([&] { return col; }, [&](Color c) { col = c; }, Color{0, 1, 0, 0}, 1));
  // This form is given its start value directly and has no getter, so only the setter touches the
  // variable.
  lin(tween::value(5, 15, 1, [&](float v) { plain = v; }));
  advance(0.5f);
  EXPECT_EQ(v2, (Vector2{1, 2}));
  EXPECT_EQ(v3, (Vector3{2, 1, 0}));
  EXPECT_EQ(col, (Color{0.5f, 0.5f, 0, 0.5f}));
  EXPECT_FLOAT_EQ(plain, 10);
}

TEST_F(TweenTest, AlphaTweenKeepsTheColour) {
  Color col{1, 0, 0, 1};
  // Each update reads the current colour and replaces its alpha alone; blending whole colours
  // would write back the old red.
  alphaTo([&] { return col; }, [&](Color c) { col = c; }, 0, 1).setEase(Ease::Linear);
  advance(0.5f);
  EXPECT_EQ(col, (Color{1, 0, 0, 0.5f}));
  col.r = 0;  // a colour change made meanwhile survives the fade
  col.g = 1;
  advance(0.25f);
  EXPECT_EQ(col, (Color{0, 1, 0, 0.25f}));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheCapturedStart) {
  float x = 0;
  linear(x, 3, 1).setRelative();
  x = 10;
  advance(1);
  // The start 10 is read on the first frame and the offset added to it; read at creation, the
  // result would be 3.
  EXPECT_FLOAT_EQ(x, 13);
}

TEST_F(TweenTest, CustomEaseFunctionsAndCurves) {
  float cubic = 0, curved = 0;
  linear(cubic, 1, 1).setEase([](float t) { return t * t * t; });
  // A curve authored over 0..2 s still spans the whole tween: at a quarter it reads the curve at 0.5.
  linear(curved, 1, 1).setEase(AnimationCurve::easeInOut(0, 0, 2, 1));
  advance(0.25f);
  // The custom function receives the fraction of the duration that has passed, here 0.25, whatever
  // the length of the tween.
  EXPECT_FLOAT_EQ(cubic, 0.25f * 0.25f * 0.25f);
  EXPECT_NEAR(curved, 0.15625f, 1e-5f);  // 3s^2 - 2s^3 at s = 0.25
}

TEST_F(TweenTest, FacadeWithoutAWorldMakesNothing) {
  // Without a world there is no tween system to ask, so the facade logs the problem and returns a
  // dead handle.
  world_.reset();
  ASSERT_EQ(World::current(), nullptr);
  float x = 0;
  Tween t = tween::to([&] { return x; }, [&](float v) { x = v; }, 1, 1);
  EXPECT_FALSE(t.isAlive());
  EXPECT_FALSE(sequence().isAlive());
  EXPECT_TRUE(logs_.contains("no current world"));
}

}  // namespace
}  // namespace zk::tween

namespace zk::tween {
namespace {

// Callbacks run while the pass walks the pool: killing, completing and making tweens from them must be safe
// (the sanitizer build checks the memory side).
TEST_F(TweenTest, CallbacksMayKillCompleteAndMakeTweens) {
  float a = 0, b = 0, c = 0, d = 0;
  int aCompletions = 0, bCompletions = 0, later = 0;
  Tween ta;
  // Killing from the first update leaves the one step already applied and must prevent completion
  // from being reported.
  ta = linear(a, 1, 1).onUpdate([&] { ta.kill(); }).onComplete([&] { aCompletions++; });
  Tween tb;
  // Completing from inside an update callback jumps to the end, and the pass that is still under
  // way must not report a second completion.
  tb = linear(b, 1, 1).onUpdate([&] { tb.complete(); }).onComplete([&] { bCompletions++; });
  std::vector<Tween> made;
  linear(c, 1, 0.25f).onComplete([&] {
    // Growing the pool may move its storage, so the pass cannot rely on references into it across
    // a callback.
    for (int i = 0; i < 200; i++) made.push_back(linear(d, 1, 1));  // grows the pool mid-pass
  });
  Sequence s = tweens().sequence();
  // The first callback sits at time zero and kills its own sequence, so the one at 0.5 s has to be
  // dropped.
  s.appendCallback([&] { s.kill(); }).appendInterval(0.5f).appendCallback([&] { later++; });
  advance(1);
  EXPECT_FLOAT_EQ(a, kDt);  // killed by its own first update
  EXPECT_EQ(aCompletions, 0);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(bCompletions, 1);
  EXPECT_EQ(later, 0);
  ASSERT_EQ(made.size(), 200u);
  // Made at 0.25 s with a duration of one second, these tweens are only three quarters done here.
  EXPECT_TRUE(made.back().isAlive());
  EXPECT_FALSE(s.isAlive());
}

}  // namespace
}  // namespace zk::tween
