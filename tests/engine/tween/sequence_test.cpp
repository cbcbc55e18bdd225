/*
 * Tests sequences, which place tweens, gaps and callbacks on one timeline and move a single
 * playhead over it. Each test builds a timeline, advances the world by whole frames and reads the
 * floats that the inner tweens write. The time passed to advance is a step, not an absolute
 * position, so the expected values depend on all the steps before. Later tests cover looping,
 * killing, ownership of inner tweens and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace zk::tween {
namespace {

class SequenceTest : public TweenTest {};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksPlaceItemsOnTheTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<std::pair<std::string, float>> fired;
  Sequence s = tweens().sequence();
  // append and appendInterval start at the current end and push it back. join shares the start of
  // the item appended last, and insert uses an absolute time; neither moves the end here because
  // both items finish before it.
  s.append(linear(a, 1, 1))                // 0 .. 1
      .join(linear(b, 1, 0.5f))            // 0 .. 0.5, with a
      .appendInterval(0.5f)                // 1 .. 1.5
      .append(linear(c, 1, 1))             // 1.5 .. 2.5
      .insert(0.25f, linear(d, 1, 0.25f))  // 0.25 .. 0.5
      .insertCallback(1.25f,
                      [&] {
                        // The callback reads the handle by reference, so s must stay in scope
                        // while the sequence runs.
                        fired.push_back({"mid", s.elapsed()});
                      })
      .appendCallback([&] {
        fired.push_back({"end", s.elapsed()});
      });
  EXPECT_FLOAT_EQ(s.duration(), 2.5f);

  // Expected state once the playhead stands at a given time; fired counts the callbacks run so
  // far. At 0.25 s, b is already at 0.5 because it lasts only half a second, while d is just
  // starting.
  struct Sample {
    float at, a, b, c, d;
    size_t fired;
  };
  const Sample samples[] = {
      {0.25f, 0.25f, 0.5f, 0, 0, 0}, {0.5f, 0.5f, 1, 0, 1, 0}, {1.25f, 1, 1, 0, 1, 1},
      {2.0f, 1, 1, 0.5f, 1, 1},      {2.5f, 1, 1, 1, 1, 2},
  };
  float now = 0;
  for (const Sample& x : samples) {
    SCOPED_TRACE(x.at);
    // Samples hold absolute times in rising order, so only the difference from the previous one is
    // advanced.
    advance(x.at - now);
    now = x.at;
    EXPECT_FLOAT_EQ(a, x.a);
    EXPECT_FLOAT_EQ(b, x.b);
    EXPECT_FLOAT_EQ(c, x.c);
    EXPECT_FLOAT_EQ(d, x.d);
    EXPECT_EQ(fired.size(), x.fired);
  }
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0], (std::pair<std::string, float>{"mid", 1.25f}));
  EXPECT_EQ(fired[1], (std::pair<std::string, float>{"end", 2.5f}));
  EXPECT_FALSE(s.isAlive());
}

TEST_F(SequenceTest, DefaultEaseIsLinearForTheSequenceAndOutQuadForItsTweens) {
  float x = 0;
  Sequence s = tweens().sequence().append(tweens().to([&] { return x; }, [&](float v) { x = v; }, 1, 1));
  advance(0.5f);
  // The playhead is at 0.5 and OutQuad gives 1 - 0.5 * 0.5 = 0.75. If the sequence eased with
  // OutQuad as well, x would be 0.9375.
  EXPECT_FLOAT_EQ(x, 0.75f);
  s.setEase(Ease::InQuad);  // the playhead itself eased: at 0.75 s it stands at 0.5625
  advance(0.25f);
  // OutQuad at the eased playhead is 1 - 0.4375 * 0.4375, about 0.8086.
  EXPECT_FLOAT_EQ(x, evaluate(Ease::OutQuad, 0.5625f));
}

TEST_F(SequenceTest, InnerStartValuesAreCapturedWhenThePlayheadReachesThem) {
  float fov = 60;
  // Leaves the default OutQuad in place, so half the time covers three quarters of the way. The
  // getter supplies the start value, which is why changes to fov between the steps matter.
  auto fovTo = [&](float end, float duration) {
    return tweens().to([&] { return fov; }, [&](float v) { fov = v; }, end, duration);
  };
  // A shift kick: widen, hold, return.
  Sequence kick = tweens().sequence();
  kick.append(fovTo(70, 0.5f).setEase(Ease::Linear)).appendInterval(0.5f).append(fovTo(60, 0.5f));
  advance(0.75f);
  EXPECT_FLOAT_EQ(fov, 70);
  fov = 90;  // moved during the hold: the return starts from here
  advance(0.5f);
  // The playhead is at 1.25 s, halfway through the return that began at 1 s: 90 - 30 * 0.75 =
  // 67.5.
  EXPECT_FLOAT_EQ(fov, 90 - 30 * 0.75f);

  // A missed shift stops the kick where it is and widens from the value reached.
  kick.kill();
  float reached = fov;
  Sequence miss = tweens().sequence().append(fovTo(70, 1)).append(fovTo(60, 1));
  advance(0.5f);
  // From 67.5 towards 70, three quarters of the way is 69.375.
  EXPECT_FLOAT_EQ(fov, reached + (70 - reached) * 0.75f);
  advance(1);
  // 1.5 s in, the second tween is half done and started from the 70 where the first one ended: 70
  // - 7.5 = 62.5.
  EXPECT_FLOAT_EQ(fov, 70 - 10 * 0.75f);
  advance(0.5f);
  EXPECT_FLOAT_EQ(fov, 60);
  EXPECT_FALSE(miss.isAlive());
  EXPECT_FALSE(kick.isAlive());
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndItsCallbacks) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    float valueMidSecondCycle;
    // Yoyo runs 0 to 1 and back, so it meets the callback at 0 twice but the one at its turning
    // point once.
    int starts, ends;  // callbacks at 0 and at 1 s over the whole run
    float finalValue;
  };
  const Case cases[] = {
      {"restart", LoopType::Restart, 3, 0.5f, 3, 3, 1},
      {"yoyo", LoopType::Yoyo, 2, 0.5f, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0;
    int starts = 0, ends = 0, completions = 0;
    Sequence s = tweens()
                     .sequence()
                     .insertCallback(0, [&] { starts++; })
                     .append(linear(x, 1, 1))
                     .appendCallback([&] { ends++; })
                     .setLoops(c.loops, c.type)
                     .onComplete([&] { completions++; });
    advance(1.5f);
    EXPECT_FLOAT_EQ(x, c.valueMidSecondCycle);
    // Runs the remaining cycles: the total is one second per loop, of which 1.5 s are already
    // spent.
    advance(float(c.loops) - 1.5f);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(x, c.finalValue);
    EXPECT_FALSE(s.isAlive());
  }
}

// A plain kill leaves a at 0.5 and b untouched. A completing kill takes both tweens to their ends,
// though b had not started, and runs the pending callback and the completion once each.
TEST_F(SequenceTest, KillCompletesEverythingOrJustStops) {
  struct Case {
    bool complete;
    float a, b;
    int callbacks, completions;
  };
  for (Case c : {Case{false, 0.5f, 0, 0, 0}, Case{true, 1, 1, 1, 1}}) {
    SCOPED_TRACE(c.complete ? "with complete" : "without complete");
    float a = 0, b = 0;
    int callbacks = 0, completions = 0;
    Sequence s = tweens()
                     .sequence()
                     .append(linear(a, 1, 1))
                     .append(linear(b, 1, 1))
                     .appendCallback([&] { callbacks++; })
                     .onComplete([&] { completions++; });
    advance(0.5f);
    s.kill(c.complete);
    // Long enough for the whole timeline to have finished, so anything still running after the
    // kill would show.
    advance(2);
    EXPECT_FLOAT_EQ(a, c.a);
    EXPECT_FLOAT_EQ(b, c.b);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(s.isAlive());
  }
}

TEST_F(SequenceTest, CallbacksOnlySequenceFiresOnItsFirstUpdate) {
  int fired = 0;
  Sequence s = tweens().sequence().appendCallback([&] { fired++; });
  // A timeline of zero length must not fire while it is being built, since the caller may still be
  // adding to it.
  EXPECT_EQ(fired, 0);
  step(1, kDt);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(s.isAlive());
}

// Once appended, a tween is controlled only through its sequence: direct pausing is refused with a
// log message, while pausing or killing the sequence carries over to it.
TEST_F(SequenceTest, TheSequenceOwnsItsTweens) {
  float x = 0, y = 0;
  Tween inner = linear(x, 1, 1);
  Sequence s = tweens().sequence().append(inner);
  inner.pause();  // refused: the sequence drives it
  EXPECT_TRUE(logs_.contains("inside a sequence"));
  advance(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(inner.isPlaying());

  Sequence other = tweens().sequence().append(inner);  // already owned
  // The refused append leaves the second sequence empty, so a tween cannot be driven by two
  // playheads.
  EXPECT_EQ(other.duration(), 0);
  s.append(linear(y, 1, 1));  // too late: s has started
  EXPECT_TRUE(logs_.contains("has started"));
  EXPECT_FLOAT_EQ(s.duration(), 1);

  s.pause();
  EXPECT_FALSE(inner.isPlaying());
  s.kill();
  EXPECT_FALSE(inner.isAlive());
}

// The inner timeline lasts 1.5 s and starts at 1 s in the outer one. At 2 s its own playhead is at
// 1 s, past the 0.5 s gap and halfway through b.
TEST_F(SequenceTest, NestedSequencesPlayInPlace) {
  float a = 0, b = 0;
  Sequence inner = tweens().sequence().appendInterval(0.5f).append(linear(b, 1, 1));
  Sequence outer = tweens().sequence().append(linear(a, 1, 1)).append(inner);
  EXPECT_FLOAT_EQ(outer.duration(), 2.5f);
  advance(2);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  advance(0.5f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_FALSE(outer.isAlive());
}

}  // namespace
}  // namespace zk::tween
