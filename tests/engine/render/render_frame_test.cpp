/*
 * Checks how a world becomes a list of things to draw. Most tests place objects before one camera,
 * call collectVisible through collect() and read back which items were kept, in which order, and
 * how many were culled. The last test runs a whole frame through NullRenderer, which goes over the
 * cameras by depth and adds up their counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_scene.h"
#include "engine/render/scenery_meshes.h"
#include "engine/render/world_label.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class RenderFrameTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first so that the fixture is ready when make() is called below.
    WorldFixture::SetUp();
    GameObject* go = make("Camera");
    go->transform().setPosition({0, 0, -10});
    camera_ = go->addComponent<Camera>();
  }
  MeshRenderer* object(const std::string& name, Vector3 pos, BlendMode blend = BlendMode::Opaque) {
    GameObject* go = make(name);
    go->transform().setPosition(pos);
    // The material takes the object's name because a draw item leads back to its material; names()
    // relies on this. Each object gets a material of its own, so a test can change one without
    // touching the others.
    auto mat = Material::make(Color::white(), name);
    mat->blend = blend;
    return go->addComponent<MeshRenderer>(cube_, mat);
  }
  std::vector<std::string> names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items) out.push_back(i.material->name);
    return out;
  }
  // Starts from a new frame each time, so items and counts from an earlier call never mix with
  // this one.
  RenderFrame collect() {
    RenderFrame f;
    collectVisible(world().system<RenderScene>(), *camera_, 540, 960, f);
    return f;
  }

  Camera* camera_ = nullptr;
  std::shared_ptr<Mesh> cube_ = meshes::box();
};

TEST_F(RenderFrameTest, OnlyWhatTheCameraCanSeeIsCollected) {
  object("ahead", {0, 0, 5});
  object("behind", {0, 0, -30});
  object("far-left", {-200, 0, 5});
  object("beyond-far-plane", {0, 0, 5000});
  object("hidden", {0, 0, 6})->setVisible(false);
  object("inactive", {0, 0, 7})->gameObject()->setActive(false);
  object("disabled", {0, 0, 8})->setEnabled(false);
  object("no-mesh", {0, 0, 9})->setMesh(nullptr);
  RenderFrame f = collect();
  EXPECT_EQ(names(f.opaque), std::vector<std::string>{"ahead"});
  // Only the objects behind, far left and beyond the far plane count as culled. The hidden,
  // inactive, disabled and meshless ones are passed over without being counted.
  EXPECT_EQ(f.culled, 3);
}

TEST_F(RenderFrameTest, OpaqueNearToFarBlendedFarToNear) {
  object("o-far", {0, 0, 30});
  object("o-near", {0, 0, 2});
  object("o-mid", {0, 0, 10});
  object("b-near", {0, 0, 3}, BlendMode::Alpha);
  object("b-far", {0, 0, 40}, BlendMode::Additive);
  RenderFrame f = collect();
  // From the camera at z = -10 the opaque distances are 12, 20 and 40. The blended ones are 50 and
  // 13 and run the other way, so that nearer surfaces blend over farther ones.
  EXPECT_EQ(names(f.opaque), (std::vector<std::string>{"o-near", "o-mid", "o-far"}));
  EXPECT_EQ(names(f.blended), (std::vector<std::string>{"b-far", "b-near"}));
}

// Pieces of one mesh share its distance, and the renderer joins neighbouring pieces into one call only
// while they stay in order.
TEST_F(RenderFrameTest, EqualDistancesKeepTheOrderOfCollection) {
  const char* kNames[] = {"first", "second", "third", "fourth", "fifth"};
  for (const char* n : kNames) object(std::string(n) + "-opaque", {0, 0, 5});
  for (const char* n : kNames) object(std::string(n) + "-blended", {0, 0, 5}, BlendMode::Alpha);
  for (const char* n : kNames) make(n)->addComponent<WorldLabel>(n, 1.0f)->transform().setPosition({0, 0, 5});
  RenderFrame f = collect();
  std::vector<std::string> opaque, blended, labels;
  for (const char* n : kNames) {
    opaque.push_back(std::string(n) + "-opaque");
    blended.push_back(std::string(n) + "-blended");
    labels.push_back(n);
  }
  EXPECT_EQ(names(f.opaque), opaque);
  EXPECT_EQ(names(f.blended), blended);
  std::vector<std::string> got;
  for (const LabelItem& l : f.labels) got.push_back(l.label->text());
  EXPECT_EQ(got, labels);
}

// Past the fog's end a fogged surface is the fog colour; below the horizon that is the sky's own colour, so
// it is left out, while above the horizon, unfogged, or with a sky of another colour it still shows.
TEST_F(RenderFrameTest, SurfacesLostInTheFogBelowTheHorizonAreLeftOut) {
  RenderSettings& s = world().system<RenderScene>().settings();
  // The rest of the test depends on these two colours being equal by default, since surfaces are
  // left out only in that case.
  ASSERT_EQ(s.fogColor, s.skyBottomColor);
  object("near", {0, -20, 100});
  object("fogged-below", {0, -20, 400});
  object("fogged-above", {0, 60, 400});
  object("unfogged-below", {0, -20, 400})->materials()[0]->fog = false;
  // The camera is at height 0, so y = -20 is below the horizon and y = 60 above it. Distances are
  // about 112 for "near", 410.5 for "unfogged-below" and 414.4 for "fogged-above". The last two
  // have the same depth and were made in the opposite order, so this also shows sorting by
  // straight distance.
  EXPECT_EQ(names(collect().opaque), (std::vector<std::string>{"near", "unfogged-below", "fogged-above"}));

  s.skyBottomColor = Color{0.9f, 0.5f, 0.3f, 1};
  EXPECT_EQ(collect().opaque.size(), 4u);
  s.skyBottomColor = s.fogColor;
  s.fog = false;
  EXPECT_EQ(collect().opaque.size(), 4u);
}

// A large water plane: tiles outside the view are culled, near ones drawn detailed, far ones plain, and
// never both versions of one tile.
TEST_F(RenderFrameTest, WaterTilesAreCulledAndPickTheirDetailByDistance) {
  camera_->transform().setPosition({0, 8, -150});
  camera_->transform().setEulerAngles({10, 0, 0});
  auto water = meshes::waterPlane(400, 400, 2.0f, 50);
  make("Water")->addComponent<MeshRenderer>(water, Material::makeWater());
  RenderFrame f = collect();
  ASSERT_FALSE(f.opaque.empty());
  EXPECT_GT(f.culled, 0);
  int detailed = 0, plain = 0;
  std::set<std::pair<float, float>> tiles;
  for (const DrawItem& item : f.opaque) {
    SubMesh sm = water->subMesh(item.subMesh);
    float d = Vector3::distance(camera_->transform().position(), sm.bounds.center);
    // The range includes its lower end and excludes its upper one, so at a distance where one
    // version's range ends and the other's begins, just one of them is drawn.
    EXPECT_GE(d, sm.minDistance);
    EXPECT_LT(d, sm.maxDistance);
    (sm.minDistance > 0 ? plain : detailed)++;
    // Tiles are told apart by the x and z of their centres, so drawing the same place twice, in
    // whichever detail, makes the insert fail.
    EXPECT_TRUE(tiles.insert({sm.bounds.center.x, sm.bounds.center.z}).second) << "a tile drawn twice";
  }
  EXPECT_GT(detailed, 0);
  EXPECT_GT(plain, 0);
}

TEST_F(RenderFrameTest, ModelMatrixComposesParents) {
  MeshRenderer* child = object("child", {});
  GameObject* parent = make("parent");
  parent->transform().setPosition({1, 2, 3});
  parent->transform().setLocalScale({2, 2, 2});
  parent->transform().setEulerAngles({0, 90, 0});
  child->transform().setParent(&parent->transform(), false);
  child->transform().setLocalPosition({0, 0, 1});
  Matrix4 m = localToWorldMatrix(child->transform());
  Vector3 origin = m.multiplyPoint({});
  EXPECT_TRUE(origin == child->transform().position());
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0),
  // then moved by (1, 2, 3) to (3, 2, 3). Another order of these steps would give another point.
  EXPECT_TRUE(origin == Vector3(3, 2, 3));
}

TEST_F(RenderFrameTest, NullRendererCountsEveryCameraInDepthOrder) {
  object("a", {0, 0, 5});
  object("b", {0, 0, 50});
  GameObject* go = make("Overlay");
  go->transform().setPosition({0, 0, 100});
  Camera* overlay = go->addComponent<Camera>();
  // A lower depth draws earlier, so this camera comes first although it was made second.
  overlay->setDepth(-1);
  auto label = make("Marker");
  label->transform().setPosition({0, 0, 20});
  label->addComponent<WorldLabel>("100 m", 2.0f);

  std::vector<Camera*> order;
  camerasInDrawOrder(world().system<RenderScene>(), order);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], overlay);

  NullRenderer r;
  r.render(world(), 540, 960);
  EXPECT_EQ(r.stats().cameras, 2);
  // The overlay camera at z = 100 looks away from everything.
  EXPECT_EQ(r.stats().meshesDrawn, 2);
  // The counts are sums over both cameras; the two meshes and the label all come from the camera
  // at z = -10.
  EXPECT_EQ(r.stats().labels, 1);
  EXPECT_EQ(r.deviceName(), world().system<RenderScene>().deviceName());
}

}  // namespace
}  // namespace zk
