/*
 * Checks how cameras share one scene: which layers each draws, whether it draws to the screen or
 * into a texture, and in which order they run. Some tests collect for a single camera through
 * drawn(), others render a whole frame through order() and read the renderer's record of it. The
 * remaining tests cover the limits on texture sizes and layer numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_texture.h"
#include "engine/render/world_label.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

// This has to differ from 0 and 3, the layers the mask test gives to its other objects.
constexpr int kPreview = 7;

// A game set and a preview set side by side, both in front of a game camera and a preview camera that
// share a place, so only the masks keep them apart.
class RenderTextureTest : public testing::WorldFixture {
 protected:
  Camera* camera(const std::string& name) {
    GameObject* go = make(name);
    go->transform().setPosition({0, 0, -10});
    return go->addComponent<Camera>();
  }
  MeshRenderer* cube(const std::string& name, int layer, Vector3 pos = {0, 0, 5}) {
    GameObject* go = make(name);
    go->transform().setPosition(pos);
    go->setLayer(layer);
    return go->addComponent<MeshRenderer>(cube_, Material::make(Color::white(), name));
  }
  // Lists opaque items first and labels after them, which is why the label comes last in the
  // expected lists even where distance plays no part.
  std::vector<std::string> drawn(const Camera& cam) {
    RenderFrame f;
    collectVisible(world().system<RenderScene>(), cam, 64, 64, f);
    std::vector<std::string> out;
    for (const DrawItem& i : f.opaque) out.push_back(i.material->name);
    for (const LabelItem& l : f.labels) out.push_back(l.label->text());
    return out;
  }
  // Renders a frame as well as returning its cameras, so the stats and last frame read after it
  // belong to this call.
  std::vector<Camera*> order() {
    renderer_.render(world(), 540, 960);
    return renderer_.camerasDrawn();
  }

  std::shared_ptr<Mesh> cube_ = meshes::box();
  NullRenderer renderer_;
};

TEST_F(RenderTextureTest, CullingMasksKeepThePreviewSetAndTheGameApart) {
  // The objects stand at z = 5, 6 and 7, so near-to-far sorting fixes the order of the expected
  // names.
  cube("game", 0, {0, 0, 5});
  cube("other-layer", 3, {0, 0, 6});
  cube("preview", kPreview, {0, 0, 7});
  GameObject* label = make("Label");
  label->setLayer(kPreview);
  label->transform().setPosition({0, 0, 8});
  label->addComponent<WorldLabel>("preview label", 1.0f);
  Camera* game = camera("Game");
  Camera* preview = camera("Preview");
  struct Case {
    const char* what;
    uint32_t mask;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"everything by default", kEveryLayer, {"game", "other-layer", "preview", "preview label"}},
      {"all but the preview", kEveryLayer & ~layerMask(kPreview), {"game", "other-layer"}},
      {"the preview alone", layerMask(kPreview), {"preview", "preview label"}},
      {"two layers", layerMask(0) | layerMask(3), {"game", "other-layer"}},
      {"nothing", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    preview->setCullingMask(c.mask);
    EXPECT_EQ(drawn(*preview), c.expect);
    EXPECT_EQ(drawn(*game).size(), 4u) << "another camera's mask is its own";
  }
  // The last case left the mask at 0, so everything is masked out here and the culled count must
  // still be 0.
  RenderFrame f;
  collectVisible(world().system<RenderScene>(), *preview, 64, 64, f);
  EXPECT_EQ(f.culled, 0) << "masked out is not culled";
}

TEST_F(RenderTextureTest, TexturedCamerasComeFirstThenTheScreensEachByDepth) {
  Camera* screenLow = camera("screen -1");
  screenLow->setDepth(-1);
  Camera* preview = camera("preview 5");
  preview->setDepth(5);
  Camera* screenHigh = camera("screen 2");
  screenHigh->setDepth(2);
  Camera* icon = camera("icon 0");
  Camera* screenTie = camera("screen 2 later");
  screenTie->setDepth(2);
  const RenderTexturePtr target = RenderTexture::create(128, 64);
  preview->setTargetTexture(target);
  icon->setTargetTexture(RenderTexture::create(32, 32));
  // The textured cameras go first, depth 0 before 5, although the screen camera at -1 is lower
  // than both. Then come the screen's cameras at -1, 2 and 2, where the two equal depths keep the
  // order in which they were made.
  EXPECT_EQ(order(), (std::vector<Camera*>{icon, preview, screenLow, screenHigh, screenTie}));
  EXPECT_EQ(renderer_.stats().cameras, 5);
  EXPECT_EQ(renderer_.stats().targetCameras, 2);

  // A textured camera's picture is its texture's: the screen's size plays no part.
  for (Camera* c : {screenLow, screenHigh, screenTie, icon}) c->setEnabled(false);
  // Only the preview camera is left enabled, so the last frame is its own: 128 by 64 with an
  // aspect of 128 / 64 = 2, not the 540 by 960 passed in.
  renderer_.render(world(), 540, 960);
  EXPECT_EQ(renderer_.lastFrame().width, 128);
  EXPECT_EQ(renderer_.lastFrame().height, 64);
  EXPECT_FLOAT_EQ(renderer_.lastFrame().view.aspect, 2.0f);

  // Without a target the camera draws to the screen again and takes the screen's size.
  preview->setTargetTexture(nullptr);
  EXPECT_EQ(order(), std::vector<Camera*>{preview});
  EXPECT_EQ(renderer_.stats().targetCameras, 0);
  EXPECT_EQ(renderer_.lastFrame().width, 540);
}

TEST_F(RenderTextureTest, ADisabledCameraDrawsNothing) {
  cube("game", 0);
  Camera* main = camera("Main");
  Camera* preview = camera("Preview");
  preview->setTargetTexture(RenderTexture::create(64, 64));
  main->setEnabled(false);
  EXPECT_EQ(order(), std::vector<Camera*>{preview});
  // One cube drawn by one camera; a count of 2 would mean that the disabled camera had drawn it
  // too.
  EXPECT_EQ(renderer_.stats().meshesDrawn, 1);
  preview->gameObject()->setActive(false);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(renderer_.stats().meshesDrawn, 0);
  main->setEnabled(true);
  preview->gameObject()->setActive(true);
  // Both cameras are back at equal depth. The preview still goes first because it draws into a
  // texture, though the main camera was made earlier.
  EXPECT_EQ(order(), (std::vector<Camera*>{preview, main}));
}

TEST_F(RenderTextureTest, SizesOutsideTheLimitsAreRefused) {
  struct Case {
    int width, height;
    bool ok;
  };
  // Each side must lie between 1 and 8192, both included, and one bad side is enough to refuse the
  // whole size.
  const Case cases[] = {{64, 64, true},  {1, 8192, true},  {0, 64, false},
                        {64, -1, false}, {8193, 1, false}, {512, 8193, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    // Cleared for each case, so that a refusal logged by an earlier one cannot satisfy the check
    // below.
    logs_.clear();
    // A refused size still gives a usable texture of 1 by 1, so callers get no null. For 8193 by 1
    // the width becomes 1.
    RenderTexturePtr fresh = RenderTexture::create(c.width, c.height);
    EXPECT_EQ(fresh->width(), c.ok ? c.width : 1);
    EXPECT_EQ(fresh->height(), c.ok ? c.height : 1);
    RenderTexturePtr t = RenderTexture::create(32, 16);
    // A refused resize returns false and keeps both old sides: after 64 by -1 the texture is still
    // 32 by 16, not 64 by 16.
    EXPECT_EQ(t->resize(c.width, c.height), c.ok);
    EXPECT_EQ(t->width(), c.ok ? c.width : 32);
    EXPECT_EQ(t->height(), c.ok ? c.height : 16);
    EXPECT_EQ(logs_.contains("refused size"), !c.ok);
  }
}

TEST_F(RenderTextureTest, LayersOutsideTheRangeAreRefusedAndAHierarchyTakesOne) {
  GameObject* root = make("Model");
  GameObject* child = make("Part");
  GameObject* grandchild = make("Hidden part");
  child->transform().setParent(&root->transform(), false);
  grandchild->transform().setParent(&child->transform(), false);
  // An inactive object must get the layer too, or it would appear in the wrong camera's picture
  // once it is switched on.
  grandchild->setActive(false);
  setLayerInHierarchy(*root, kPreview);
  for (GameObject* go : {root, child, grandchild}) EXPECT_EQ(go->layer(), kPreview) << go->name();
  for (int bad : {-1, 32}) {
    child->setLayer(bad);
    EXPECT_EQ(child->layer(), kPreview);
  }
  EXPECT_EQ(logs_.count("refused layer"), 2u);
  // 31 is the highest layer, as a culling mask has 32 bits, one for each layer from 0.
  child->setLayer(31);
  EXPECT_EQ(child->layer(), 31);
}

}  // namespace
}  // namespace zk
