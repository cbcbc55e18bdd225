// Bodies and shapes are placed from their objects' rects, in the board's own frame, and movable bodies' objects
// follow them after every step, through turned and scaled parents.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "tests/engine/physics2d_components/board_fixture.h"

namespace zk {
namespace {

constexpr float kPi = 3.14159265f;

class BodyFollowTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The board itself sits turned and off centre on the canvas: that must not matter.
    boardRect_->setAnchoredPosition({120, -40});
    boardRect_->setLocalRotationZ(30);
    board_->physicsWorld().setGravity({0, 0});
    holder = place("Holder", {100, -50}, {300, 300});
    holder->setLocalRotationZ(90);
    holder->setUniformScale(2);
    ball = place("Ball", {20, 10}, {40, 40}, holder);
    body = addBody(ball);
    addCollider<CircleCollider2D>(ball);
    // A bar on a child of the ball joins the ball's body; upright but turned a quarter, it lies across the ball.
    ui::RectTransform* barRect = place("Bar", {0, 40}, {10, 60}, ball);
    barRect->setLocalRotationZ(90);
    bar = addCollider<BoxCollider2D>(barRect);
  }
  ui::RectTransform* holder = nullptr;
  ui::RectTransform* ball = nullptr;
  Rigidbody2D* body = nullptr;
  BoxCollider2D* bar = nullptr;
};

TEST_F(BodyFollowTest, BodiesAndShapesArePlacedFromTheirRects) {
  // Holder: (20, 10) scaled by 2 is (40, 20), a quarter turn makes it (-20, 40), plus (100, -50).
  EXPECT_EQ(body->position(), Vector2(0.8f, -0.1f));
  EXPECT_NEAR(body->angle(), kPi / 2, 1e-5f);
  EXPECT_EQ(bar->attachedRigidbody(), body);
  // The bar: 40 units up the ball, twice as large and turned a quarter: 0.8 m to the left of the ball, 1.2 m by
  // 0.2 m across, and upright.
  struct Case {
    Vector2 point;
    bool inBar;
  };
  const Case cases[] = {{{0.0f, -0.1f}, true},  {{0.0f, 0.45f}, true},   {{0.0f, 0.6f}, false},
                        {{0.08f, -0.1f}, true}, {{0.15f, -0.1f}, false}, {{0.8f, -0.1f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(bar->overlapPoint(c.point), c.inBar);
  }
  // The ball's own circle: radius 20 units, twice as large.
  EXPECT_EQ(board_->overlapPoint({0.8f, 0.25f}), ball->gameObject()->getComponent<CircleCollider2D>());

  // A collider made before its body stands alone until the body comes, then joins it; disabled, it is gone.
  ui::RectTransform* late = place("Late", {-200, 0}, {40, 40});
  auto* lateCircle = addCollider<CircleCollider2D>(late);
  size_t bodies = board_->physicsWorld().bodyCount();
  Rigidbody2D* lateBody = addBody(late);
  EXPECT_EQ(lateCircle->attachedRigidbody(), lateBody);
  EXPECT_EQ(board_->physicsWorld().bodyCount(), bodies) << "its own static body went when it joined";
  EXPECT_EQ(board_->physicsWorld().body(lateCircle->id()), lateBody->id());
  lateCircle->setEnabled(false);
  EXPECT_EQ(board_->overlapPoint({-2, 0}), nullptr);
  lateCircle->setEnabled(true);
  EXPECT_EQ(board_->overlapPoint({-2, 0}), lateCircle);
  // Outliving its body, it stays where it is as a static collider.
  world().destroyImmediate(lateBody);
  EXPECT_EQ(lateCircle->attachedRigidbody(), nullptr);
  EXPECT_EQ(board_->overlapPoint({-2, 0}), lateCircle);
}

TEST_F(BodyFollowTest, AdvanceRunsWholeFixedStepsAndDropsALongBacklog) {
  struct Case {
    float frameDelta;
    int steps;
  };
  // The step is 1/60 s; at most 8 run in one call.
  const Case cases[] = {{1.0f / 60, 1}, {1.0f / 120, 0}, {1.0f / 120, 1}, {0.05f, 3},
                        {1.0f, 8},      {1.0f / 60, 1},  {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameDelta);
    EXPECT_EQ(board_->advance(c.frameDelta), c.steps);
  }
}

TEST_F(BodyFollowTest, ObjectsFollowTheirBodiesAfterEachStep) {
  body->setVelocity({1, 0});
  frame(30);  // half a second
  ASSERT_NEAR(body->position().x, 1.3f, 1e-4f);
  // Back through the holder: (130, -10) less (100, -50) is (30, 40); a quarter turn back and half the size.
  EXPECT_NEAR(ball->localPosition().x, 20, 0.01f);
  EXPECT_NEAR(ball->localPosition().y, -15, 0.01f);
  EXPECT_NEAR(ball->localRotationZ(), 0, 0.01f);

  // Turning, the ball swings about its centre of mass (the bar pulls it aside); object and bar go with it.
  body->setVelocity({0, 0});
  body->setAngularVelocity(1);
  frame(30);
  EXPECT_NEAR(body->angle(), kPi / 2 + 0.5f, 1e-4f);
  EXPECT_NEAR(ball->localRotationZ(), 0.5f * 180 / kPi, 0.01f);
  ui::Affine2 pose;
  ASSERT_TRUE(board_->rootFromLocal(*ball, pose));
  EXPECT_EQ(board_->toWorld(pose.apply({0, 0})), body->position());
  Vector2 arm{-0.8f * std::cos(0.5f), -0.8f * std::sin(0.5f)};
  EXPECT_TRUE(bar->overlapPoint(body->position() + arm));

  body->setPosition({0, 0});
  ASSERT_TRUE(board_->rootFromLocal(*ball, pose));
  EXPECT_EQ(pose.apply({0, 0}), Vector2(0, 0)) << "a teleport moves the object at once";

  // A body enabled again starts from where its object was moved in the meantime.
  body->setEnabled(false);
  ball->setAnchoredPosition({20, 10});
  body->setEnabled(true);
  EXPECT_EQ(body->position(), Vector2(0.8f, -0.1f));
}

}  // namespace
}  // namespace zk
