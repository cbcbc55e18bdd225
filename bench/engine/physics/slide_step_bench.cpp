// One step of spheres rolling down a half-pipe slide (a triangle mesh): our world against bare Bullet with the
// same bodies. Our step adds the pair filter, drag, inner-edge smoothing and contact events. Goal: <= 1.2x.
//
// The ratio comes from one benchmark that alternates rides of both worlds, so that load on the machine hits
// both alike; the other two give each step time on its own.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/goals.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace zk;
using namespace zk::physics;

constexpr float kDt = 0.02f;
constexpr int kRideSteps = 100;  // the ride down takes about two seconds, then the spheres go back up
constexpr float kRadius = 0.5f;

// A half-pipe of radius 2 running along +z, 30 m long, dropping 20 degrees.
struct Slide {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  Slide() {
    // Gives 17 x 61 = 1037 vertices and 16 x 60 x 2 = 1920 triangles. Both loops below include
    // their upper bound, as a strip of n quads needs n + 1 rows of vertices.
    const int around = 16, along = 60;
    const float pipe = 2, length = 30, drop = std::tan(20 * 3.14159265f / 180);
    for (int j = 0; j <= along; ++j) {
      float z = length * float(j) / float(along);
      for (int i = 0; i <= around; ++i) {
        float a = 3.14159265f * float(i) / float(around);  // 0..pi across the pipe
        // At z = 0, a = 0 gives the rim at (-2, 2) and a = pi/2 the bottom at (0, 0). The slope
        // lowers the far end by 30 * tan(20 deg), about 10.9 m.
        vertices.push_back({-pipe * std::cos(a), pipe - pipe * std::sin(a) - z * drop, z});
      }
    }
    auto at = [&](int i, int j) { return uint32_t(j * (around + 1) + i); };
    // Each quad is split into two triangles wound the same way, with normals pointing into the
    // pipe, towards the spheres. Swapping two indices would turn a face over.
    for (int j = 0; j < along; ++j)
      for (int i = 0; i < around; ++i)
        indices.insert(indices.end(),
                       {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
  }
  // Both scenes place and reset their spheres through this function, so the rides stay comparable.
  // Spheres go in layers of three, 1.2 m apart in height: k = 4 gives column 1 and layer 1, so x =
  // 0 and y = 1.75.
  static Vector3 start(int k) { return {0.3f * float(k % 3) - 0.3f, kRadius + 0.05f + 1.2f * float(k / 3), 1.0f}; }
};

class BareScene {
 public:
  // Bullet keeps pointers to the index and vertex arrays instead of copying them. The indices are
  // copied into a member as int, but the vertices stay in the slide, which must therefore outlive
  // the scene.
  BareScene(const Slide& slide, int spheres)
      : dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_),
        indices_(slide.indices.begin(), slide.indices.end()),
        array_(int(indices_.size() / 3), indices_.data(), 3 * sizeof(int), int(slide.vertices.size()),
               const_cast<float*>(&slide.vertices[0].x), sizeof(Vector3)),
        meshShape_(&array_, true, true),
        sphereShape_(kRadius) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_.setCollisionShape(&meshShape_);
    // The ground collides with everything except other static objects.
    world_.addCollisionObject(&ground_, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btVector3 inertia;
    sphereShape_.calculateLocalInertia(1, inertia);
    for (int k = 0; k < spheres; ++k) {
      motions_.push_back(std::make_unique<btDefaultMotionState>(start(k)));
      bodies_.push_back(std::make_unique<btRigidBody>(1, motions_.back().get(), &sphereShape_, inertia));
      world_.addRigidBody(bodies_.back().get());
    }
  }
  // The world holds raw pointers to these objects, so they are taken out before the members that
  // own them are destroyed.
  ~BareScene() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(&ground_);
  }
  // Velocities are cleared along with the positions; otherwise the next ride would start with the
  // speed of the last one.
  void reset() {
    for (size_t k = 0; k < bodies_.size(); ++k) {
      bodies_[k]->setWorldTransform(start(int(k)));
      motions_[k]->setWorldTransform(start(int(k)));
      bodies_[k]->setLinearVelocity({0, 0, 0});
      bodies_[k]->setAngularVelocity({0, 0, 0});
    }
  }
  // With zero substeps allowed, Bullet takes one step of exactly the time passed in and carries no
  // remainder over, so one call is one step, as in the other scene.
  void step() { world_.stepSimulation(kDt, 0, kDt); }

 private:
  static btTransform start(int k) {
    Vector3 p = Slide::start(k);
    return btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
  }
  // The order of these members matters: each is built from ones above it, and destruction runs in
  // reverse, so bodies go before their motion states and shapes.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<int> indices_;
  btTriangleIndexVertexArray array_;
  btBvhTriangleMeshShape meshShape_;
  btSphereShape sphereShape_;
  btCollisionObject ground_;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

class OurScene {
 public:
  OurScene(const Slide& slide, int spheres) {
    ColliderDef ground;
    ground.shape = ColliderShape::triangleMesh(world_.createMesh(slide.vertices, slide.indices));
    world_.createCollider(ground);
    for (int k = 0; k < spheres; ++k) {
      BodyDef def;
      def.position = Slide::start(k);
      def.angularDrag = 0;  // bare Bullet has none
      bodies_.push_back(world_.createBody(def));
      ColliderDef c;
      c.shape = ColliderShape::sphere(kRadius);
      c.body = bodies_.back();
      world_.createCollider(c);
    }
  }
  void reset() {
    for (size_t k = 0; k < bodies_.size(); ++k) {
      world_.setPosition(bodies_[k], Slide::start(int(k)));
      world_.setVelocity(bodies_[k], {});
      world_.setAngularVelocity(bodies_[k], {});
    }
  }
  void step() {
    world_.step(kDt);
    // Adds up the events of each step, which the comparison reports as events per step.
    events_ += world_.events().size();
  }
  size_t events() const { return events_; }

 private:
  PhysicsWorld world_;
  std::vector<BodyId> bodies_;
  size_t events_ = 0;
};

template <class Scene>
void BM_Step(benchmark::State& state) {
  Slide slide;
  Scene scene(slide, int(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    // The reset falls inside the timed loop, once in 100 steps, so its cost is spread over a ride.
    if (++step % kRideSteps == 0) scene.reset();
    scene.step();
  }
  state.SetLabel("goal: ours <= 1.2x bare, ratio in BM_OursVersusBare");
}

void BM_OursVersusBare(benchmark::State& state) {
  Slide slide;
  BareScene bare(slide, int(state.range(0)));
  OurScene ours(slide, int(state.range(0)));
  double bareNs = 0, ourNs = 0;
  // Runs a full ride and returns its time in nanoseconds. The reset is inside the measured span
  // for both worlds, and leaves the scene ready for the next ride.
  auto ride = [](auto& scene) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRideSteps; ++i) scene.step();
    scene.reset();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  };
  for (auto _ : state) {  // one iteration: a ride in each world
    bareNs += ride(bare);
    ourNs += ride(ours);
  }
  double steps = double(state.iterations()) * kRideSteps;
  state.counters["bare_ns"] = bareNs / steps;
  state.counters["ours_ns"] = ourNs / steps;
  // A ratio of the two totals, not a mean of ratios per ride, so one disturbed short ride weighs
  // little. Totals of 1,000,000 and 1,150,000 ns give 1.15, within the goal.
  state.counters["x_bare"] = ourNs / bareNs;
  state.counters["events/step"] = double(ours.events()) / steps;
  state.SetLabel("goal: x_bare <= 1.2");
}

// The argument is the number of spheres, read through state.range(0).
BENCHMARK_TEMPLATE(BM_Step, BareScene)->Arg(1)->Arg(8);
BENCHMARK_TEMPLATE(BM_Step, OurScene)->Arg(1)->Arg(8);
BENCHMARK(BM_OursVersusBare)->Arg(1)->Arg(8);

// x_bare is a ratio, so the limit of 1.2 is a plain factor and not a time.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_OursVersusBare", "x_bare", 1.2),
};

}  // namespace

ZK_BENCH_MAIN()
