// Point queries see each shape where its body puts it (turned with the body), sensors included, edges never.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/physics2d/world2d_test_helpers.h"

namespace zk::physics2d {
namespace {

TEST(PointQuery2DTest, ShapesWhereTheirTurnedBodyPutsThem) {
  World2D w;
  BodyDef def;
  def.type = BodyType::Static;
  def.position = {1, 1};
  def.angle = 1.5707964f;  // a quarter turn: body x is world y
  BodyId body = w.createBody(def);
  auto add = [&](Shape s, bool sensor) {
    ColliderDef c;
    c.body = body;
    c.shape = s;
    c.isSensor = sensor;
    return w.createCollider(c);
  };
  ColliderId circle = add(Shape::circle(0.5f), false);
  ColliderId box = add(Shape::box({2, 0.5f}, {2, 0}), false);  // 2 m along body x, so upright in the world
  ColliderId edge = add(Shape::edge({-1, 1}, {1, 1}), false);  // body y = 1 is world x = 0
  ColliderId sensor = add(Shape::circle(1), true);
  struct Case {
    Vector2 point;
    std::vector<ColliderId> hits;
  };
  const Case cases[] = {
      {{1, 1}, {circle, sensor}},
      {{1.8f, 1}, {sensor}},
      {{1.2f, 3.9f}, {box}},
      {{1.9f, 3}, {}},  // inside the box only with its sides swapped
      {{0, 0.5f}, {}},  // on the edge: edges contain no point
      {{5, 5}, {}},
  };
  std::vector<ColliderId> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(w.overlapPoint(c.point, hits), c.hits.size());
    EXPECT_EQ(hits, c.hits);
    for (ColliderId id : {circle, box, edge, sensor}) {
      bool expected = std::find(c.hits.begin(), c.hits.end(), id) != c.hits.end();
      EXPECT_EQ(w.containsPoint(id, c.point), expected);
    }
  }
  w.setEnabled(body, false);
  EXPECT_EQ(w.overlapPoint({1, 1}, hits), 0u) << "a disabled body is out of the world";
}

TEST(PointQuery2DTest, BadShapesAndStaleHandlesAreRefusedWithAMessage) {
  log::LogCapture logs;
  World2D w;
  BodyId body = w.createBody({});
  for (Shape s : {Shape::circle(0), Shape::box({0.001f, 1}), Shape::edge({1, 1}, {1, 1})}) {
    ColliderDef c;
    c.body = body;
    c.shape = s;
    EXPECT_FALSE(w.createCollider(c));
  }
  EXPECT_EQ(logs.count("no collider made"), 3u);
  ColliderDef c;
  c.body = body;
  ColliderId ok = w.createCollider(c);
  w.destroyBody(body);
  EXPECT_FALSE(w.isValid(ok));
  EXPECT_FALSE(w.containsPoint(ok, {0, 0}));
  w.setVelocity(body, {1, 1});
  EXPECT_TRUE(logs.contains("setVelocity: stale body handle"));
  EXPECT_EQ(w.colliderCount(), 0u);
  EXPECT_EQ(w.bodyCount(), 0u);
}

}  // namespace
}  // namespace zk::physics2d
