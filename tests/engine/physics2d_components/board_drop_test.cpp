// A ball dropped through a small board of pins comes to rest in one of the prize zones on its floor, and the
// same seed gives the same zone. The ball is nudged at random on every pin it hits, and every step it leans on
// the top of a divider, so it can balance on neither.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics2d_components/contact_2d.h"
#include "tests/engine/physics2d_components/board_fixture.h"

namespace zk {
namespace {

struct Nudges : Component, ContactHandler2D {
  Random random;
  Rigidbody2D* body = nullptr;
  void nudge() {
    body->addForce({random.range(-0.15f, 0.15f), random.range(0.0f, 0.05f)}, physics2d::ForceMode::Impulse);
  }
  void onContactBegin2D(const Contact2D& c) override {
    if (c.otherTag == "Pin") nudge();
  }
  void onContactStay2D(const Contact2D& c) override {
    if (c.otherTag == "Divider" && c.normal.y < -0.7f) nudge();  // on its top
  }
};

struct ZoneEntries : Component, ContactHandler2D {
  int* lastEntered = nullptr;
  int index = 0;
  void onContactBegin2D(const Contact2D& c) override {
    if (c.sensor && c.otherTag == "Ball") *lastEntered = index;
  }
};

class BoardDropTest : public testing::BoardFixture {
 protected:
  static constexpr int kZones = 5;
  static constexpr float kZoneWidth = 120, kFloorY = -450, kZoneHeight = 100;

  void build(uint32_t seed) {
    for (float x : {-300.0f, 300.0f}) addCollider<EdgeCollider2D>(place("Wall", {x, 0}, {4, 900}));
    addCollider<EdgeCollider2D>(place("Floor", {0, kFloorY}, {600, 4}));
    for (int i = 0; i < kZones; ++i) {
      auto* rt = place("Zone", {-240 + kZoneWidth * float(i), kFloorY + kZoneHeight / 2}, {kZoneWidth, kZoneHeight});
      zones.push_back(addCollider<BoxCollider2D>(rt, true));
      auto* entries = rt->gameObject()->addComponent<ZoneEntries>();
      entries->lastEntered = &lastEntered;
      entries->index = i;
    }
    for (int i = 1; i < kZones; ++i)
      addCollider<BoxCollider2D>(place("Divider", {-300 + kZoneWidth * float(i), kFloorY + kZoneHeight / 2},
                                       {8, kZoneHeight}, nullptr, "Divider"));
    // Staggered rows, far enough from the walls that the ball cannot wedge beside an outer pin.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < (row % 2 ? 3 : 4); ++col) {
        float x = (row % 2 ? -120.0f : -180.0f) + 120 * float(col);
        addCollider<CircleCollider2D>(place("Pin", {x, 250 - 125 * float(row)}, {24, 24}, nullptr, "Pin"), false,
                                      {0.2f, 0.5f, 1});
      }
    ball = place("Ball", {3, 400}, {50, 50}, nullptr, "Ball");
    body = addBody(ball, physics2d::BodyType::Kinematic);
    addCollider<CircleCollider2D>(ball, false, {0.2f, 0.4f, 1});
    auto* nudges = ball->gameObject()->addComponent<Nudges>();
    nudges->random.setSeed(seed);
    nudges->body = body;
  }

  // Drops the ball and runs the board until it sleeps; the index of the one zone that holds it, or -1.
  int drop() {
    frame(10);  // held still while kinematic
    EXPECT_EQ(body->position(), Vector2(0.03f, 4));
    body->setBodyType(physics2d::BodyType::Dynamic);
    for (int i = 0; i < 60 * 30 && body->isAwake(); ++i) frame();
    EXPECT_FALSE(body->isAwake()) << "still moving after 30 s";
    EXPECT_LT(body->velocity().magnitude(), 0.005f);
    int holder = -1, holders = 0;
    for (int i = 0; i < kZones; ++i)
      if (zones[size_t(i)]->overlapPoint(body->position())) {
        holder = i;
        holders++;
      }
    EXPECT_EQ(holders, 1) << "resting at x " << body->position().x;
    EXPECT_EQ(holder, lastEntered) << "the zone last entered holds the ball";
    EXPECT_LT(body->position().y, (kFloorY + kZoneHeight) / 100);
    return holder;
  }

  std::vector<BoxCollider2D*> zones;
  ui::RectTransform* ball = nullptr;
  Rigidbody2D* body = nullptr;
  int lastEntered = -1;
};

TEST_F(BoardDropTest, TheBallComesToRestInAZoneAndTheSameSeedGivesTheSameZone) {
  std::set<int> zonesHit;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    float restingX[2];
    int zone[2];
    for (int run = 0; run < 2; ++run) {
      TearDown();
      SetUp();
      zones.clear();
      lastEntered = -1;
      build(seed);
      zone[run] = drop();
      restingX[run] = body->position().x;
    }
    EXPECT_EQ(zone[0], zone[1]);
    EXPECT_EQ(restingX[0], restingX[1]) << "the same inputs give bit-identical results";
    zonesHit.insert(zone[0]);
  }
  EXPECT_GT(zonesHit.size(), 1u) << "the nudges decide the zone";
}

}  // namespace
}  // namespace zk
