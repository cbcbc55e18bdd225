// One animator frame of a 12-bone rider: with poses written, and headless (states and parameters only).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

using namespace zk;
using namespace zk::anim;

constexpr float kFrame = 1.0f / 60.0f;
// Entry i names the same bone as entry i of kPaths. Rider walks both with one index and takes the
// loop bound from this array, so the two must keep the same length and order.
const char* const kBones[] = {"pelvis", "torso",     "neck",      "head",  "upperArmL", "lowerArmL",
                              "handL",  "upperArmR", "lowerArmR", "handR", "legL",      "legR"};
// Parents stand before their children, because Rider finds each parent by its path while the tree
// is still being built.
const char* const kPaths[] = {"pelvis",
                              "pelvis/torso",
                              "pelvis/torso/neck",
                              "pelvis/torso/neck/head",
                              "pelvis/torso/upperArmL",
                              "pelvis/torso/upperArmL/lowerArmL",
                              "pelvis/torso/upperArmL/lowerArmL/handL",
                              "pelvis/torso/upperArmR",
                              "pelvis/torso/upperArmR/lowerArmR",
                              "pelvis/torso/upperArmR/lowerArmR/handR",
                              "pelvis/legL",
                              "pelvis/legR"};

// Every bone moves and turns through four eased keys, like the riders' clips.
std::shared_ptr<const Clip> riderClip(float length) {
  auto clip = std::make_shared<Clip>();
  clip->length = length;
  clip->loop = true;
  for (const char* path : kPaths) {
    Track t;
    t.bone = path;
    for (int k = 0; k < 4; ++k) {
      // The keys are spread evenly from 0 to the end of the clip: for length 2 they fall at 0,
      // 0.67, 1.33 and 2.
      float at = length * float(k) / 3.0f;
      Quaternion q = Quaternion::euler(10.0f * float(k), 5.0f * float(k), 0);
      t.position.push_back({at, {0, 0.1f * float(k), 0, 1}, tween::Ease::InOutSine});
      t.rotation.push_back({at, {q.x, q.y, q.z, q.w}, tween::Ease::InOutSine});
    }
    clip->tracks.push_back(std::move(t));
  }
  return clip;
}

// Sit and lean on a float, tricks on a trigger, a wobble from anywhere: the checks a rider makes each frame.
std::shared_ptr<const Controller> riderController() {
  auto c = std::make_shared<Controller>();
  c->source = "bench";
  for (const char* name : {"DoTrick", "FailedSwitch"})
    c->parameters.push_back({name, stringId(name), ParamKind::Trigger});
  // The conditions below name parameters by their position in this list: 0 DoTrick, 1
  // FailedSwitch, 2 WaterTouch, 3 Lean. A new parameter belongs at the end, or those numbers must
  // change with it.
  c->parameters.push_back({"WaterTouch", stringId("WaterTouch"), ParamKind::Bool});
  c->parameters.push_back({"Lean", stringId("Lean"), ParamKind::Float});
  c->clips.push_back({"Sit", riderClip(2)});
  c->clips.push_back({"Lean", riderClip(1)});
  // Transitions refer to states by position as well: 0 Sit, 1 Lean, 2 Wobble.
  c->states = {{"Sit", 0, 1, kNoMachine}, {"Lean", 1, 1, kNoMachine}, {"Wobble", 1, 1, kNoMachine}};
  c->anyTransitions.push_back({kAnyState, 2, kNoMachine, {{1, Op::Set, 0}}, -1});
  // One slot per state, made before the indexed pushes below; the slot number equals the first
  // field of the transitions in it.
  c->transitionsFrom.resize(3);
  // Tests Lean above 0.5 and WaterTouch equal to 0. The way back tests Lean below 0.5, so a value
  // of exactly 0.5 meets neither test.
  c->transitionsFrom[0].push_back({0, 1, kNoMachine, {{3, Op::Greater, 0.5f}, {2, Op::Equal, 0}}, -1});
  c->transitionsFrom[0].push_back({0, 2, kNoMachine, {{0, Op::Set, 0}}, -1});
  c->transitionsFrom[1].push_back({1, 0, kNoMachine, {{3, Op::Less, 0.5f}}, 0.5f});
  c->transitionsFrom[2].push_back({2, 0, kNoMachine, {}, 1});
  c->indexBones();
  return c;
}

struct Rider {
  World world{WorldOptions{{}, 1}};
  Animator* animator = nullptr;
  Rider() {
    GameObject* root = world.createObject("rider");
    for (size_t i = 0; i < std::size(kBones); ++i) {
      GameObject* bone = world.createObject(kBones[i]);
      std::string path = kPaths[i];
      size_t slash = path.rfind('/');
      // "pelvis" has no slash and hangs from the rider object itself; "pelvis/torso/neck" looks up
      // "pelvis/torso", which an earlier turn of this loop created.
      Transform* parent =
          slash == std::string::npos ? &root->transform() : root->transform().find(path.substr(0, slash));
      bone->transform().setParent(parent, false);
    }
    animator = root->addComponent<Animator>();
    // A refused controller ends the program, so no times are reported for an animator without one.
    if (!animator->setController(riderController())) std::abort();
    // Warm-up, so that one-time work and allocations of the first frames stay out of the
    // measurement.
    for (int i = 0; i < 10; ++i) animator->advance(kFrame);
  }
};

void runFrames(benchmark::State& state, bool poses) {
  Rider rider;
  rider.animator->setPosesOn(poses);
  // Read after the rider is built, so its setup does not count. The result is an average: one
  // allocation in 1000 frames shows as 0.001, already above the goal of 0.
  long before = zk::bench::allocations();
  long frames = 0;
  for (auto _ : state) {
    rider.animator->advance(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(zk::bench::allocations() - before) / double(frames);
}

void BM_AnimatorFramePoses(benchmark::State& state) {
  runFrames(state, true);
  state.SetLabel("12 bones, position + rotation each; goal <= 5 us");
}
BENCHMARK(BM_AnimatorFramePoses);

void BM_AnimatorFrameHeadless(benchmark::State& state) {
  runFrames(state, false);
  state.SetLabel("states and parameters only; goal <= 1 us");
}
BENCHMARK(BM_AnimatorFrameHeadless);

// The initializers are called for their effect as the program starts. The names are plain strings
// and must follow any renaming of the functions above or of the counter in runFrames; 5e3 ns is
// the 5 us of the label.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_AnimatorFramePoses", "time_ns", 5e3),
    zk::bench::timeAtMost("BM_AnimatorFrameHeadless", "time_ns", 1e3),
    zk::bench::countAtMost("BM_AnimatorFramePoses", "allocs_per_frame", 0),
    zk::bench::countAtMost("BM_AnimatorFrameHeadless", "allocs_per_frame", 0),
};

}  // namespace

ZK_BENCH_MAIN()
