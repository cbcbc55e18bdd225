// One step of a drop board (a ball, 60 pins, walls, dividers and five prize zones), through the components:
// the world step, the ball's image following its body, and the contacts delivered to a handler that nudges the
// ball on every pin, as the mini-game does. Goals: <= 20 us a step, and no allocation in steady steps.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics2d_components/collider_2d.h"
#include "engine/physics2d_components/contact_2d.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_object.h"

namespace {

using namespace zk;
using namespace zk::ui;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kDropSteps = 240;  // the fall through the pins takes about three seconds, then the ball goes back up

struct Nudges : Component, ContactHandler2D {
  Random random{7};
  Rigidbody2D* body = nullptr;
  int contacts = 0;
  void onContactBegin2D(const Contact2D& c) override {
    contacts++;
    if (c.otherTag == "Pin")
      body->addForce({random.range(-0.1f, 0.1f), random.range(0.0f, 0.05f)}, physics2d::ForceMode::Impulse);
  }
};

struct Board {
  World world{WorldOptions{{}, 1}};
  PhysicsRoot2D* root = nullptr;
  Rigidbody2D* ball = nullptr;
  Nudges* nudges = nullptr;

  RectTransform* place(const char* name, Vector2 at, Vector2 size, const char* tag = nullptr) {
    RectTransform* rt = createUiObject(world, name, root->gameObject()->transformAs<RectTransform>());
    rt->setSize(size);
    rt->setAnchoredPosition(at);
    rt->gameObject()->addComponent<Image>();
    if (tag) rt->gameObject()->setTag(tag);
    return rt;
  }
  template <class C>
  void collider(RectTransform* rt, bool sensor = false) {
    world.beginBatch();
    rt->gameObject()->addComponent<C>()->isSensor = sensor;
    world.endBatch();
  }

  Board() {
    Canvas* canvas = createCanvas(world, "MiniGame");
    RectTransform* boardRect = createUiObject(world, "Board", canvas->rectTransform());
    boardRect->setSize({1000, 1500});
    root = boardRect->gameObject()->addComponent<PhysicsRoot2D>();
    for (float x : {-500.0f, 500.0f}) collider<EdgeCollider2D>(place("Wall", {x, 0}, {4, 1500}));
    collider<EdgeCollider2D>(place("Floor", {0, -750}, {1000, 4}));
    for (int i = 0; i < 5; ++i) collider<BoxCollider2D>(place("Zone", {-400 + 200 * float(i), -675}, {200, 150}), true);
    for (int i = 1; i < 5; ++i)
      collider<BoxCollider2D>(place("Divider", {-500 + 200 * float(i), -675}, {10, 150}, "Divider"));
    // Eight staggered rows of 8 and 7: 60 pins.
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < (row % 2 ? 7 : 8); ++col)
        collider<CircleCollider2D>(
            place("Pin", {(row % 2 ? -360.0f : -420.0f) + 120 * float(col), 500 - 130 * float(row)}, {24, 24}, "Pin"));
    RectTransform* ballRect = place("Ball", {3, 680}, {50, 50}, "Ball");
    ball = ballRect->gameObject()->addComponent<Rigidbody2D>();
    world.beginBatch();
    auto* circle = ballRect->gameObject()->addComponent<CircleCollider2D>();
    circle->material = {0.2f, 0.4f, 1};
    world.endBatch();
    nudges = ballRect->gameObject()->addComponent<Nudges>();
    nudges->body = ball;
  }
  void restart() {
    ball->setBodyType(physics2d::BodyType::Kinematic);
    ball->setPosition({0.03f, 6.8f});
    ball->setBodyType(physics2d::BodyType::Dynamic);
  }
};

void BM_BoardStep(benchmark::State& state) {
  Board board;
  for (int i = 0; i < 20 * kDropSteps; ++i) {  // drops to warm up Box2D's pools and our event lists
    if (i % kDropSteps == 0) board.restart();
    board.root->step(kStep);
  }
  int step = 0;
  long allocs = 0, steps = 0;
  for (auto _ : state) {
    if (step++ % kDropSteps == 0) board.restart();
    long before = bench::allocations();
    board.root->step(kStep);
    allocs += bench::allocations() - before;
    steps++;
  }
  state.counters["allocs/step"] = double(allocs) / double(steps);
  state.counters["contacts/drop"] = double(board.nudges->contacts) / (double(step) / kDropSteps + 20);
  state.SetLabel("goal: <= 20 us a step, 0 allocs");
}

BENCHMARK(BM_BoardStep)->Unit(benchmark::kMicrosecond);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_BoardStep", "time_ns", 20000),
    zk::bench::countAtMost("BM_BoardStep", "allocs/step", 0),
};

}  // namespace

ZK_BENCH_MAIN()
