/*
 * Runs particle systems inside a world and checks how many particles live, where they are and when
 * an effect counts as finished. Tests fill in settings, add a system to an object, advance the
 * world by frames or seconds, then read the system's particles and state. Nothing is emitted until
 * the world advances, so a step comes before the first count. The last test builds its own worlds
 * to control the random seed.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

// With the steady rate at 0 the burst is the only source, so a test knows the exact count. The
// burst fires at time 0, once per cycle.
ParticleSettings burstOf(int count, float lifetime = 1.0f) {
  ParticleSettings s;
  s.rateOverTime = 0;
  s.bursts = {{0, count, 1, 0}};
  s.startLifetime = lifetime;
  return s;
}

class ParticleTest : public testing::WorldFixture {
 protected:
  // The object is placed before the component is added, so the system starts out at pos. The
  // settings come in by value, which lets several systems be built from one set.
  ParticleSystem* system(ParticleSettings s, Vector3 pos = {}) {
    GameObject* go = make("Effect");
    go->transform().setPosition(pos);
    return go->addComponent<ParticleSystem>(std::move(s));
  }
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenEnds) {
  ParticleSystem* ps = system(burstOf(30, 0.5f));
  // One frame is needed for the burst at time 0 to fire.
  step();
  EXPECT_EQ(ps->particleCount(), 30u);
  EXPECT_TRUE(ps->isAlive());
  stepSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0u);
  stepSeconds(0.5f);  // past the cycle
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, EmissionCountsFollowRatesBurstsAndBudgets) {
  struct Case {
    const char* name;
    ParticleSettings settings;
    float seconds;
    size_t expected;
  };
  ParticleSettings rate;
  rate.looping = true;
  rate.rateOverTime = 20;
  // The long lifetime means no particle dies during a case, so the live count equals the number
  // emitted: 20 per second for 2 s gives 40.
  rate.startLifetime = 10;
  ParticleSettings repeated = burstOf(5, 10);
  repeated.looping = true;
  repeated.duration = 0.5f;
  // Bursts fall at 0.1 and 0.2 s of each 0.5 s cycle, 10 particles a cycle. By 1.95 s four cycles
  // have fired, giving 40; the next burst is due at 2.1 s.
  repeated.bursts = {{0.1f, 5, 2, 0.1f}};  // two bursts per cycle, every cycle
  ParticleSettings capped = burstOf(100, 10);
  capped.maxParticles = 50;
  ParticleSettings delayed = burstOf(7, 10);
  delayed.startDelay = 0.5f;
  const Case cases[] = {
      {"rate over 2 s", rate, 2.0f, 40},     {"bursts over 4 cycles", repeated, 1.95f, 40},
      {"own budget", capped, 0.1f, 50},      {"before the delay", delayed, 0.4f, 0},
      {"after the delay", delayed, 0.6f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = system(c.settings);
    stepSeconds(c.seconds);
    // The slack of one particle allows for an emission that falls right on the last frame.
    EXPECT_NEAR(double(ps->particleCount()), double(c.expected), 1.0);
    // These particles would live for 10 s, so the object is destroyed at once to keep them out of
    // the next case, which runs in the same world.
    world().destroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleTest, SharedBudgetLimitsAllSystems) {
  world().system<ParticleWorld>().setBudget(60);
  ParticleSystem* a = system(burstOf(50, 10));
  ParticleSystem* b = system(burstOf(50, 10));
  step();
  // The systems ask for 100 together. Only the sum is checked, so the split between them is left
  // open.
  EXPECT_EQ(a->particleCount() + b->particleCount(), 60u);
  EXPECT_EQ(world().system<ParticleWorld>().totalParticles(), 60);
}

TEST_F(ParticleTest, LoopingSprayWithEmissionOffStaysAliveAndResumes) {
  ParticleSettings s;
  s.looping = true;
  s.rateOverTime = 30;
  s.startLifetime = 0.2f;
  s.emissionEnabled = false;
  ParticleSystem* ps = system(s);
  stepSeconds(1);
  EXPECT_EQ(ps->particleCount(), 0u);
  // Switching emission off is not the same as stopping: a looping system that is still playing
  // stays alive with no particles, and can resume without being started again.
  EXPECT_TRUE(ps->isAlive());
  EXPECT_FALSE(ps->isEmitting());
  ps->setEmissionEnabled(true);
  stepSeconds(0.1f);
  EXPECT_GT(ps->particleCount(), 0u);
  ps->stop();
  // Stopping lets the remaining particles run out, and 0.3 s is longer than their 0.2 s lifetime.
  stepSeconds(0.3f);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, LocalParticlesFollowTheObjectWorldParticlesStay) {
  ParticleSettings s = burstOf(5, 10);
  // Without speed, and with a point shape, particles appear exactly at the object's origin, so a
  // later change of position can only come from moving the object.
  s.startSpeed = 0;
  s.shape = EmitShape::Point;
  ParticleSystem* local = system(s, {1, 2, 3});
  s.space = ParticleSpace::World;
  ParticleSystem* world = system(s, {1, 2, 3});
  // Emits both bursts at (1, 2, 3) before the objects move.
  step();
  local->transform().setPosition({10, 0, 0});
  world->transform().setPosition({10, 0, 0});
  step();
  // Local particles store positions relative to the object, so they are taken to world space
  // before comparing.
  for (const Particle& p : local->particles())
    EXPECT_TRUE(local->transform().transformPoint(p.position) == Vector3(10, 0, 0));
  for (const Particle& p : world->particles()) EXPECT_TRUE(p.position == Vector3(1, 2, 3));
  // Switching space keeps particles in place.
  local->setSimulationSpace(ParticleSpace::World);
  // There is no step in between: the switch itself converts the stored positions from local to
  // world coordinates.
  for (const Particle& p : local->particles()) EXPECT_TRUE(p.position == Vector3(10, 0, 0));
}

TEST_F(ParticleTest, GravityDragAndLifetimeCurves) {
  ParticleSettings s = burstOf(1, 2);
  s.startSpeed = 0;
  s.gravityModifier = 1;
  s.sizeOverLifetime = AnimationCurve::linear(0, 1, 1, 0);
  s.colorOverLifetime = {{0, Color::white()}, {1, Color(1, 0, 0, 0)}};
  s.startSize = 2;
  ParticleSystem* ps = system(s);
  step();
  // Together with the frame above this makes one second, half of the particle's 2 s life.
  stepSeconds(1 - 1.0f / 60);
  // Stops the test here if the particle is gone, since the next line reads index 0.
  ASSERT_EQ(ps->particleCount(), 1u);
  const Particle& p = ps->particles()[0];
  // The tolerance covers about one frame of gravity, 9.81 / 60 = 0.16.
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.2f);
  // Start size 2 times the curve's halfway value 0.5.
  EXPECT_NEAR(p.size, 1.0f, 0.05f);  // half its life
  EXPECT_NEAR(p.color.g, 0.5f, 0.05f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.05f);
  // Red is 1 at both ends of the gradient, so unlike green and alpha it does not depend on timing
  // and can be checked tightly.
  EXPECT_NEAR(p.color.r, 1.0f, 1e-4f);
}

TEST_F(ParticleTest, PausedTimeFreezesParticles) {
  ParticleSystem* ps = system(burstOf(3, 1));
  step();
  world().time().timeScale = 0;
  stepSeconds(0);
  // At 60 frames a second this is 2 s, twice the particles' lifetime, yet none may age while the
  // time scale is 0.
  step(120);
  EXPECT_EQ(ps->particleCount(), 3u);
  world().time().timeScale = 1;
  step(70);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleTest, DeactivatingClearsAndReactivatingReplays) {
  ParticleSystem* ps = system(burstOf(10, 5));
  GameObject* child = make("Child");
  child->transform().setParent(&ps->transform());
  ParticleSettings looping;
  looping.looping = true;
  ParticleSystem* inner = child->addComponent<ParticleSystem>(looping);
  step();
  ps->stop(true);
  // The particles had a 5 s lifetime, so stop(true) must have removed them at once. The argument
  // of isAlive chooses whether children count.
  EXPECT_FALSE(ps->isAlive(false));
  EXPECT_TRUE(ps->isAlive(true));  // the looping child keeps the effect alive
  inner->stop(true);
  EXPECT_FALSE(ps->isAlive(true));

  ps->gameObject()->setActive(false);
  ps->gameObject()->setActive(true);
  step();
  // The burst had already fired and been cleared, so 10 particles mean that reactivating restarted
  // the system from the beginning.
  EXPECT_EQ(ps->particleCount(), 10u);
}

// Same seed, same particles; and effects never shift the world's random sequence.
TEST(ParticleDeterminism, SameSeedSameParticles) {
  // Returns the world's next random number after the run, and writes the x of one particle to
  // firstX only when there is an effect.
  auto run = [](uint32_t seed, bool withEffect, float& firstX) {
    World w(WorldOptions{{}, seed});
    if (withEffect) {
      ParticleSettings s = burstOf(20, 5);
      // A sphere shape makes start positions depend on random draws, so a different seed shows up
      // in firstX.
      s.shape = EmitShape::Sphere;
      w.createObject("E")->addComponent<ParticleSystem>(s);
      for (int i = 0; i < 10; i++) w.runFrame(1.0f / 60);
      firstX = w.findObjectOfType<ParticleSystem>()->particles()[7].position.x;
    }
    return w.random().nextUInt();
  };
  float a = 0, b = 0, c = 0, unused = 0;
  uint32_t r1 = run(5, true, a);
  uint32_t r2 = run(5, true, b);
  run(6, true, c);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The run without an effect steps no frames and draws nothing beforehand. An equal number here
  // shows that the effect's draws come from a separate sequence.
  EXPECT_EQ(r1, run(5, false, unused));
  EXPECT_EQ(r1, r2);
}

}  // namespace
}  // namespace zk
