// Contacts reach the handlers on both bodies' objects with the other side's tag; a handler may destroy either
// side at once and delivery goes on without touching what it destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics2d_components/contact_2d.h"
#include "tests/engine/physics2d_components/board_fixture.h"

namespace zk {
namespace {

// A ball falls onto a pin, and listeners on both objects write down each contact callback they
// get. The lists and the counter of late calls belong to the fixture, so they outlast the
// listeners that fill them. One test follows a contact from begin to end; the other rebuilds the
// scene for each value here and checks who survives.
enum class Breaks { Nothing, BallBreaksThePin, PinBreaksTheBall, BallBreaksItself };

// The tag is an own copy, but the two pointers keep nothing alive: once a handler has destroyed
// the other side they must not be followed.
struct Heard {
  physics2d::ContactPhase phase;
  std::string otherTag;
  GameObject* other;
  Rigidbody2D* otherRigidbody;
  Vector2 normal;
};

struct Listener : Component, ContactHandler2D {
  std::vector<Heard>* heard = nullptr;
  int* callsOnTheDead = nullptr;
  Breaks breaks = Breaks::Nothing;
  void record(const Contact2D& c) {
    if (!isAlive() || !gameObject()->isAlive()) ++*callsOnTheDead;
    heard->push_back({c.phase, std::string(c.otherTag), c.other, c.otherRigidbody, c.normal});
  }
  void onContactBegin2D(const Contact2D& c) override {
    record(c);
    // Recording comes first, so the call that destroys something still leaves an entry.
    if (breaks == Breaks::BallBreaksItself) world().destroyImmediate(gameObject());
    if (breaks == Breaks::BallBreaksThePin || breaks == Breaks::PinBreaksTheBall) world().destroyImmediate(c.other);
  }
  void onContactStay2D(const Contact2D& c) override { record(c); }
  void onContactEnd2D(const Contact2D& c) override { record(c); }
};

class ContactHandlerTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The pin gets no Rigidbody2D, so its circle is static. The centres start 1 m apart with radii
    // of 0.2 m, which leaves 0.6 m to fall.
    pin = place("Pin", {0, 0}, {40, 40}, nullptr, "Pin");
    addCollider<CircleCollider2D>(pin);
    ball = place("Ball", {0, 100}, {40, 40}, nullptr, "Ball");
    ballBody = addBody(ball);
    addCollider<CircleCollider2D>(ball);
    ballListener = ball->gameObject()->addComponent<Listener>();
    laterOnBall = ball->gameObject()->addComponent<Listener>();  // after a handler that may break the ball
    pinListener = pin->gameObject()->addComponent<Listener>();
    // Both listeners on the ball share one list, so a single contact adds two entries.
    for (Listener* l : {ballListener, laterOnBall}) l->heard = &ballHeard;
    pinListener->heard = &pinHeard;
    for (Listener* l : {ballListener, laterOnBall, pinListener}) l->callsOnTheDead = &callsOnTheDead;
  }
  ui::RectTransform* pin = nullptr;
  ui::RectTransform* ball = nullptr;
  Rigidbody2D* ballBody = nullptr;
  Listener *ballListener = nullptr, *laterOnBall = nullptr, *pinListener = nullptr;
  std::vector<Heard> ballHeard, pinHeard;
  int callsOnTheDead = 0;
};

TEST_F(ContactHandlerTest, BothSidesHearBeginStayAndEndWithTheOtherSidesTag) {
  ballBody->wakeUp();
  // The loop ends with the first frame that reports anything, so only begins are in the lists.
  int frames = 0;
  while (ballHeard.empty() && frames++ < 120) frame();
  ASSERT_EQ(ballHeard.size(), 2u) << "one begin for each handler on the ball";
  EXPECT_EQ(ballHeard[0].phase, physics2d::ContactPhase::Begin);
  EXPECT_EQ(ballHeard[0].otherTag, "Pin");
  EXPECT_EQ(ballHeard[0].other, pin->gameObject());
  EXPECT_EQ(ballHeard[0].otherRigidbody, nullptr);
  // Each side gets the normal pointing away from itself, so the pin's has the opposite sign.
  EXPECT_LT(ballHeard[0].normal.y, -0.9f) << "from the ball toward the pin below";
  ASSERT_EQ(pinHeard.size(), 1u);
  EXPECT_EQ(pinHeard[0].otherTag, "Ball");
  EXPECT_EQ(pinHeard[0].otherRigidbody, ballBody);
  EXPECT_GT(pinHeard[0].normal.y, 0.9f);

  // Balanced on the pin's top the ball stays; lifted away, the contact ends.
  ballBody->setVelocity({0, 0});
  frame();
  ASSERT_FALSE(pinHeard.empty());
  EXPECT_EQ(pinHeard.back().phase, physics2d::ContactPhase::Stay);
  ballBody->setPosition({0, 3});
  frame();
  EXPECT_EQ(pinHeard.back().phase, physics2d::ContactPhase::End);
  EXPECT_EQ(pinHeard.back().otherTag, "Ball");
  EXPECT_EQ(ballHeard.back().phase, physics2d::ContactPhase::End);
}

TEST_F(ContactHandlerTest, AHandlerMayDestroyEitherSideAtOnce) {
  for (Breaks breaks :
       {Breaks::Nothing, Breaks::BallBreaksThePin, Breaks::PinBreaksTheBall, Breaks::BallBreaksItself}) {
    SCOPED_TRACE(int(breaks));
    TearDown();
    // SetUp does not reset these members, so entries from the previous case would otherwise count
    // here.
    ballHeard.clear();
    pinHeard.clear();
    callsOnTheDead = 0;
    SetUp();
    (breaks == Breaks::PinBreaksTheBall ? pinListener : ballListener)->breaks = breaks;
    // A Ref reads null once its object is destroyed, where the raw pointers would dangle.
    Ref<GameObject> ballRef(ball->gameObject()), pinRef(pin->gameObject());
    frame(120);
    EXPECT_EQ(callsOnTheDead, 0);
    EXPECT_EQ(ballRef.get() != nullptr, breaks == Breaks::Nothing || breaks == Breaks::BallBreaksThePin);
    EXPECT_EQ(pinRef.get() != nullptr, breaks != Breaks::BallBreaksThePin);
    // Without a contact, the zero count above would prove nothing.
    EXPECT_FALSE((breaks == Breaks::PinBreaksTheBall ? pinHeard : ballHeard).empty());
    if (breaks == Breaks::BallBreaksThePin) {
      // ballBody may be read here because the ball survives this case.
      EXPECT_LT(ballBody->position().y, -1) << "the ball fell on through where the pin was";
    }
  }
}

}  // namespace
}  // namespace zk
