/*
 * Checks the camera's projection both ways, the limits its setters keep and the choice of the main
 * camera. Points go through worldToScreenPoint and, in one test, back through screenPointToRay, so
 * the two must agree on axes, field of view and screen size.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class CameraTest : public testing::WorldFixture {
 protected:
  Camera* camera(Vector3 pos, Vector3 euler = {}) {
    GameObject* go = make("Camera");
    go->transform().setPosition(pos);
    go->transform().setEulerAngles(euler);
    return go->addComponent<Camera>();
  }
};

TEST_F(CameraTest, WorldToScreenFollowsTheEngineAxes) {
  Camera* cam = camera({0, 0, -10});
  struct Case {
    Vector3 world;
    int side, height;  // -1 left/below the centre, 0 on it, +1 right/above
    float depth;
  };
  // The camera sits at z = -10 looking along +z, so depth is world z + 10: z = 5 gives 15, and z =
  // -20 gives -10, behind the camera.
  const Case cases[] = {
      {{0, 0, 0}, 0, 0, 10}, {{3, 0, 0}, 1, 0, 10},   {{-3, 0, 0}, -1, 0, 10},
      {{0, 2, 0}, 0, 1, 10}, {{0, -2, 5}, 0, -1, 15}, {{0, 0, -20}, 0, 0, -10},
  };
  for (const Case& c : cases) {
    Vector3 s = cam->worldToScreenPoint(c.world, 540, 960);
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    EXPECT_NEAR(s.z, c.depth, 1e-3f);
    // Behind the camera only the depth is checked, as a projected side has no useful meaning
    // there.
    if (c.depth < 0) continue;
    // The centre of a 540 by 960 screen is (270, 480), with one pixel of slack on either side.
    EXPECT_EQ(c.side, s.x > 271 ? 1 : (s.x < 269 ? -1 : 0));
    EXPECT_EQ(c.height, s.y > 481 ? 1 : (s.y < 479 ? -1 : 0));
  }
  // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
  float top = 10 * std::tan(30 * mathf::kDeg2Rad);
  // 10 * tan(30) is about 5.77, which lands on the top edge only while a new camera's field of
  // view is 60 degrees.
  EXPECT_NEAR(cam->worldToScreenPoint({0, top, 0}, 540, 960).y, 960, 0.5f);
}

TEST_F(CameraTest, ScreenRayPassesThroughTheProjectedPoint) {
  Camera* cam = camera({4, 6, -12}, {20, 15, 0});
  cam->setFieldOfView(45);
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(5, 2, 8), Vector3(-3, 1, 4)}) {
    Vector3 s = cam->worldToScreenPoint(p, 720, 1280);
    Ray r = cam->screenPointToRay({s.x, s.y}, 720, 1280);
    Vector3 toP = p - r.origin;
    float along = Vector3::dot(toP, r.direction);
    // The tolerance grows with distance; a point behind the ray's origin makes it negative, so
    // that fails too.
    EXPECT_LT((toP - r.direction * along).magnitude(), 1e-3f * along);
  }
}

TEST_F(CameraTest, SettersGuardTheirRanges) {
  Camera* cam = camera({});
  cam->setFieldOfView(500);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179);
  cam->setFieldOfView(std::nanf(""));
  // NaN is ignored, so the 179 from the clamp above stays.
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 179);
  cam->setClipPlanes(5, 2);
  EXPECT_GT(cam->farClip(), cam->nearClip());
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraThenOneDrawingToTheScreen) {
  EXPECT_EQ(Camera::main(world()), nullptr);
  Camera* preview = camera({});
  preview->setTargetTexture(RenderTexture::create(64, 64));
  EXPECT_EQ(Camera::main(world()), nullptr) << "a camera drawing into a texture is never the fallback";
  Camera* first = camera({});
  Camera* tagged = camera({});
  EXPECT_EQ(Camera::main(world()), first);
  tagged->gameObject()->setTag("MainCamera");
  EXPECT_EQ(Camera::main(world()), tagged);
  tagged->gameObject()->setActive(false);
  EXPECT_EQ(Camera::main(world()), first);
}

}  // namespace
}  // namespace zk
