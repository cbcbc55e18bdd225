/*
 * Draws small scenes with GlRenderer into an offscreen window, then compares pixels with expected
 * colours and the renderer's counters with the work expected of it. A test sets up UI elements or
 * cameras and calls frame(), which runs the world, whose render callback draws, and reads the
 * picture back before the swap. The second fixture adds two cameras and a render texture to the
 * first. Set-up stops early when no window can be made, so each test checks window_ before it
 * touches anything else.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <new>
#include <vector>

#include "engine/backend_sdl/gl_render_targets.h"
#include "engine/backend_sdl/gl_renderer.h"
#include "engine/backend_sdl/gl_texture_cache.h"
#include "engine/backend_sdl/sdl_window.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_object.h"
#include "tests/engine/backend_sdl/offscreen_env.h"
#include "tests/support/device_required.h"

namespace zk::sdl {
namespace {

constexpr int kW = 90, kH = 160;  // a 1080 x 1920 canvas at 1/12

// Channels are ints, so that subtracting a brighter one from a darker one gives a negative number
// and does not wrap.
struct Rgb8 {
  int r, g, b;
  Rgb8(int r_, int g_, int b_) : r(r_), g(g_), b(b_) {}
  // The tolerance is per channel and absorbs rounding: half of 255 is 127.5, which may be stored
  // as 127 or 128.
  bool near(Rgb8 o, int tol = 6) const {
    return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rgb8;
// PrintToString() then shows the channels in failure messages.
void PrintTo(const Rgb8& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

const Rgb8 kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// 4 x 4 texels in quadrants of 2 x 2 (so filtering never mixes them where the test looks), rows from the
// top: red, blue / green, white.
TexturePtr quadrants() {
  auto t = std::make_shared<Texture>();
  uint8_t* p = t->beginWrite(4, 4);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++, p += 4) {
      // Row 0 is the top: x = 3, y = 0 gives blue and x = 0, y = 3 gives green.
      const Rgb8 c = y < 2 ? (x < 2 ? kRed : kBlue) : (x < 2 ? kGreen : kWhite);
      p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
    }
  t->markChanged();
  return t;
}

class RawImageRender : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::useOffscreenDrivers();
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    window_ = SdlWindow::open(o);
    // Returning from SetUp() does not skip the test body, which still runs with renderer_ and
    // canvas_ null.
    if (!window_) return;
    // Made after the window, because it needs the window's GL context.
    renderer_ = std::make_unique<GlRenderer>();
    world_.setScreenSize(kW, kH);
    world_.setRenderCallback([this] { renderer_->render(world_, kW, kH); });
    canvas_ = ui::createCanvas(world_, "Canvas");
  }
  // The callback captures this and uses renderer_, which is destroyed before world_, so it must
  // not outlive the test.
  void TearDown() override { world_.setRenderCallback(nullptr); }

  // With a size delta of zero the element fills exactly the part of the canvas between its
  // anchors, so anchors read as fractions of the window, as in at().
  ui::RectTransform* element(const char* name, Vector2 anchorMin, Vector2 anchorMax) {
    ui::RectTransform* rt = ui::createUiObject(world_, name, &canvas_->transform());
    rt->setAnchors(anchorMin, anchorMax);
    rt->setSizeDelta({0, 0});
    return rt;
  }
  ui::RawImage* rawImage(const char* name, TexturePtr t, Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1}) {
    auto* raw = element(name, anchorMin, anchorMax)->gameObject()->addComponent<ui::RawImage>();
    raw->setTexture(std::move(t));
    return raw;
  }
  // Runs one frame of the world and keeps its picture in pixels_, which at() reads until the next
  // call.
  void frame() {
    world_.runFrame(1.0f / 60);
    pixels_.assign(size_t(kW) * kH * 3, 0);
    // A row is 90 * 3 = 270 bytes. The default alignment of 4 would pad it to 272, shifting each
    // row and writing past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before the swap, since the back buffer's content is undefined after it.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
    window_->swap();
  }
  // Fractions of the window, (0, 0) at its bottom left.
  Rgb8 at(float fx, float fy) const {
    // Rows run from the bottom, as glReadPixels delivers them. For (0.25, 0.75) that is column 22
    // of row 120, so byte (120 * 90 + 22) * 3 = 32466. Both fractions must stay below 1: fx = 1
    // would land in the next row, fy = 1 past the end.
    const size_t i = (size_t(fy * kH) * kW + size_t(fx * kW)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // Bottom left, bottom right, top left, top right quarter centres.
  std::array<Rgb8, 4> corners() const {
    return {at(0.25f, 0.25f), at(0.75f, 0.25f), at(0.25f, 0.75f), at(0.75f, 0.75f)};
  }
  const RenderStats& stats() const { return renderer_->stats(); }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // renderer goes while the window's GL context is still there.
  World world_{WorldOptions{{}, 3}};
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  ui::Canvas* canvas_ = nullptr;
  std::vector<uint8_t> pixels_;
};

TEST_F(RawImageRender, ShowsTheTexturePartItsUvRectPicksTintedByItsColour) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  struct Case {
    const char* what;
    ui::Rect uv;
    Color color;
    std::array<Rgb8, 4> expect;  // bottom left, bottom right, top left, top right
  };
  // The uv rect is x, y, width, height with its origin at the bottom left, so a height of 0.5 from
  // y = 0 picks the green and white row. The two half cases expect the same colours: tinting by
  // 0.5 and blending at 0.5 over black both turn 255 into about 128.
  const Case cases[] = {
      {"whole texture, top row at the top", {0, 0, 1, 1}, Color::white(), {kGreen, kWhite, kRed, kBlue}},
      {"right column stretched", {0.5f, 0, 0.5f, 1}, Color::white(), {kWhite, kWhite, kBlue, kBlue}},
      {"bottom row stretched", {0, 0, 1, 0.5f}, Color::white(), {kGreen, kWhite, kGreen, kWhite}},
      {"tinted half grey",
       {0, 0, 1, 1},
       {0.5f, 0.5f, 0.5f, 1},
       {Rgb8{0, 128, 0}, Rgb8{128, 128, 128}, Rgb8{128, 0, 0}, Rgb8{0, 0, 128}}},
      {"half transparent over black",
       {0, 0, 1, 1},
       {1, 1, 1, 0.5f},
       {Rgb8{0, 128, 0}, Rgb8{128, 128, 128}, Rgb8{128, 0, 0}, Rgb8{0, 0, 128}}},
  };
  // One image serves all the cases, so each also shows that a changed uv rect or colour reaches
  // the next frame.
  ui::RawImage* raw = rawImage("Raw", quadrants());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raw->setUvRect(c.uv);
    raw->setColor(c.color);
    frame();
    const std::array<Rgb8, 4> got = corners();
    for (size_t k = 0; k < 4; k++)
      EXPECT_TRUE(got[k].near(c.expect[k])) << k << ": " << ::testing::PrintToString(got[k]);
  }
}

TEST_F(RawImageRender, WithoutPixelsItDrawsItsColour) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  // Two ways to have no pixels: no texture at all, and a texture that was given none.
  for (TexturePtr t : {TexturePtr(), std::make_shared<Texture>()}) {
    // Removes the image of the previous round at once; otherwise it would still be drawn under the
    // new one and could hide a failure.
    for (auto& go : world_.findObjectsOfType<ui::RawImage>()) world_.destroyImmediate(go->gameObject());
    rawImage("Raw", t, {0, 0}, {0.5f, 1})->setColor({0, 0, 1, 1});
    frame();
    EXPECT_TRUE(at(0.25f, 0.5f).near(kBlue));
    EXPECT_TRUE(at(0.75f, 0.5f).near(kBlack));
  }
}

TEST_F(RawImageRender, IsClippedAndFadedAsImagesAre) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  // A clipping area over the left half, faded to half by a group; the raw image inside spans the window.
  ui::RectTransform* area = element("Area", {0, 0}, {0.5f, 1});
  area->gameObject()->addComponent<ui::ScrollArea>()->setClipContent(true);
  area->gameObject()->addComponent<ui::OpacityGroup>()->setAlpha(0.5f);
  ui::RectTransform* rt = ui::createUiObject(world_, "Raw", area);
  rt->setAnchors({0, 0}, {1, 1});
  // The anchors give it the area's 540 canvas units and the delta adds 1080, so without clipping
  // red would show in the right half, where the second probe expects black.
  rt->setSizeDelta({1080, 0});
  rt->gameObject()->addComponent<ui::RawImage>()->setTexture(std::make_shared<Texture>(2, 2, Color{1, 0, 0, 1}));
  frame();
  EXPECT_TRUE(at(0.25f, 0.5f).near({128, 0, 0})) << ::testing::PrintToString(at(0.25f, 0.5f));
  EXPECT_TRUE(at(0.75f, 0.5f).near(kBlack)) << ::testing::PrintToString(at(0.75f, 0.5f));
}

// The upload counter covers one frame: it is 1 when the texture is first shown, 0 when the same
// picture is drawn again, and 1 after a change.
TEST_F(RawImageRender, UploadsOnlyWhenTheRevisionMoves) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  TexturePtr t = std::make_shared<Texture>(4, 4, Color{1, 0, 0, 1});
  rawImage("Raw", t);
  frame();
  EXPECT_EQ(stats().textureUploads, 1);
  EXPECT_TRUE(at(0.5f, 0.5f).near(kRed));
  frame();
  EXPECT_EQ(stats().textureUploads, 0);
  t->fill(Color{0, 1, 0, 1});
  frame();
  EXPECT_EQ(stats().textureUploads, 1);
  EXPECT_TRUE(at(0.5f, 0.5f).near(kGreen));
  // A new size is a new upload as well.
  std::vector<uint8_t> blue(8 * 2 * 4, 0);
  // Sets blue and alpha of each four-byte texel; red and green stay at zero.
  for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
  t->setPixels(8, 2, blue.data());
  frame();
  EXPECT_EQ(stats().textureUploads, 1);
  EXPECT_TRUE(at(0.5f, 0.5f).near(kBlue));
}

TEST_F(RawImageRender, TheBatchSplitsOnlyForADifferentTexture) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  auto* img = element("Image", {0, 0}, {1, 0.25f})->gameObject()->addComponent<ui::Image>();
  img->setColor(Color::white());
  frame();
  EXPECT_EQ(stats().drawCalls, 1) << "a UI without textures";
  // Plain images can share a batch with a texture. Image, A, Image2 and B therefore take one draw
  // call, though textured and plain elements alternate.
  TexturePtr red = std::make_shared<Texture>(2, 2, Color{1, 0, 0, 1});
  rawImage("A", red, {0, 0.25f}, {1, 0.5f});
  auto* img2 = element("Image2", {0, 0.5f}, {1, 0.75f})->gameObject()->addComponent<ui::Image>();
  img2->setColor(Color::white());
  rawImage("B", red, {0, 0.75f}, {1, 1});
  frame();
  EXPECT_EQ(stats().drawCalls, 1) << "one texture throughout";
  TexturePtr green = std::make_shared<Texture>(2, 2, Color{0, 1, 0, 1});
  // The last element made is drawn last, over the left half of the first image. Its green texture
  // cannot join the batch that uses the red one, hence the second call.
  rawImage("C", green, {0, 0}, {0.5f, 0.25f});
  frame();
  EXPECT_EQ(stats().drawCalls, 2);
  // Drawn in order: C over the first image, the red ones where they stand.
  EXPECT_TRUE(at(0.25f, 0.1f).near(kGreen));
  EXPECT_TRUE(at(0.75f, 0.1f).near(kWhite));
  EXPECT_TRUE(at(0.5f, 0.4f).near(kRed));
  EXPECT_TRUE(at(0.5f, 0.6f).near(kWhite));
  EXPECT_TRUE(at(0.5f, 0.9f).near(kRed));
}

TEST_F(RawImageRender, TheCacheKeysOnTheTextureAndReleasesIdleOnes) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  // A cache of the test's own, apart from the renderer's, so that the test chooses the frame
  // numbers and its entries are the only ones counted.
  GlTextureCache cache;
  // Storage a texture dies in and a new one is made in, at the same address.
  alignas(Texture) unsigned char slot[sizeof(Texture)];
  // Placement new puts two textures one after the other at the same address, so a cache that went
  // by the address would mistake the second for the first.
  Texture* a = new (slot) Texture(2, 2, Color{1, 0, 0, 1});
  const Texture copy = *a;  // same pixels and revision, another texture
  bool uploaded = false;
  const GLuint na = cache.get(*a, 1, GL_TEXTURE1, &uploaded);
  EXPECT_TRUE(uploaded);
  EXPECT_NE(cache.get(copy, 1, GL_TEXTURE1, &uploaded), na);
  EXPECT_TRUE(uploaded);
  a->~Texture();
  a = new (slot) Texture(2, 2, Color{0, 0, 1, 1});
  cache.get(*a, 2, GL_TEXTURE1, &uploaded);
  EXPECT_TRUE(uploaded) << "a new texture where a dead one lay";
  // A texture without pixels gets the name 0 and no entry. The three entries counted next are the
  // dead texture's, the copy's and that of the new one in the slot.
  EXPECT_EQ(cache.get(Texture(), 2, GL_TEXTURE1), 0u);
  EXPECT_EQ(cache.size(), 3u);
  // Assigning other pixels of the same revision is a change all the same.
  Texture b(2, 2, Color{0, 1, 0, 1});
  cache.get(b, 3, GL_TEXTURE1);
  ASSERT_EQ(b.revision(), copy.revision());
  // After this the revision is the same number as before but the pixels are not, so comparing
  // revisions alone would miss the change.
  b = copy;
  cache.get(b, 3, GL_TEXTURE1, &uploaded);
  EXPECT_TRUE(uploaded);
  // Nothing changed, so nothing is uploaded, but the entry now counts as used in frame 100.
  cache.get(*a, 100, GL_TEXTURE1, &uploaded);
  EXPECT_FALSE(uploaded);
  // Frees what has been idle for more than 100 frames. At frame 130 the entries last used in
  // frames 1 and 3 are 129 and 127 frames old and go; the one used in frame 100 is 30 old and
  // stays.
  cache.collect(130, 100);
  EXPECT_EQ(cache.size(), 1u);
  // An object made by placement new has to be destroyed by hand; the slot itself is on the stack
  // and is not freed.
  a->~Texture();
}

// The UI draws most quads with a program that lacks fills and the shapes past the ring; the quads that need
// them must still get them.
TEST_F(RawImageRender, FillsAndTheShapesPastTheRingAreDrawnAsTheyAreHit) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  auto* half = element("Half", {0, 0.25f}, {1.0f / 3, 0.75f})->gameObject()->addComponent<ui::Image>();
  half->setType(ui::ImageType::Filled);
  half->setFillMethod(ui::FillMethod::Horizontal);
  // Half of an element one third wide ends at 1/6 of the window, about 0.167, which lies between
  // the probes at 0.08 and 0.25.
  half->setFillAmount(0.5f);
  auto* plus = element("Plus", {1.0f / 3, 0.25f}, {2.0f / 3, 0.75f})->gameObject()->addComponent<ui::Image>();
  plus->setSprite(ui::sprites::kPlus);
  auto* plain = element("Plain", {2.0f / 3, 0.25f}, {1, 0.75f})->gameObject()->addComponent<ui::Image>();
  for (ui::Image* img : {half, plus, plain}) img->setColor(Color::white());
  frame();
  EXPECT_TRUE(at(0.08f, 0.5f).near(kWhite)) << "the filled half";
  EXPECT_TRUE(at(0.25f, 0.5f).near(kBlack)) << "the empty half";
  EXPECT_TRUE(at(0.5f, 0.5f).near(kWhite)) << "the plus's centre";
  // This point is near the lower left corner of the plus's box, which a plain rect would cover, so
  // black shows that the shape itself was drawn.
  EXPECT_TRUE(at(0.36f, 0.3f).near(kBlack)) << "beside the plus's bars";
  EXPECT_TRUE(at(0.7f, 0.3f).near(kWhite)) << "the plain rect to its corner";
}

// A preview set on a layer of its own, drawn by a camera into a 64 x 64 render texture that a raw image in the
// window's top left shows; the game's camera draws the rest to the screen. Both sets stand in front of both
// cameras: the red cube is the preview's, above the centre; the green one is the game's, below it.
class RenderTextureRender : public RawImageRender {
 protected:
  static constexpr int kPreviewLayer = 9;
  // The two clear colours differ from each other and from both cubes, so a probe tells which
  // camera drew a pixel.
  static constexpr Color kPreviewClear{0, 0, 1, 1}, kGameClear{0.5f, 0.5f, 0.5f, 1};

  void SetUp() override {
    RawImageRender::SetUp();
    // The base set-up's early return comes back here, so the window has to be checked again before
    // canvas_ is used.
    if (!window_) return;
    cube("Preview cube", {0, 1, 0}, {1, 0, 0, 1})->setLayer(kPreviewLayer);
    cube("Game cube", {0, -1.5f, 0}, {0, 1, 0, 1});
    game_ = camera("Game camera", -10, kGameClear);
    // The two masks are complements: the game's camera sees all layers but the preview's, and the
    // preview's camera sees that one alone.
    game_->setCullingMask(kEveryLayer & ~layerMask(kPreviewLayer));
    preview_ = camera("Preview camera", -5, kPreviewClear);
    preview_->setCullingMask(layerMask(kPreviewLayer));
    preview_->setDepth(10);  // above the game's: a textured camera still draws first
    target_ = RenderTexture::create(64, 64);
    preview_->setTargetTexture(target_);
    shown_ = rawImage("Preview", nullptr, {0, 0.8f}, {0.5f, 1});
    shown_->setRenderTexture(target_);
  }
  GameObject* cube(const char* name, Vector3 pos, Color c) {
    GameObject* go = world_.createObject(name);
    go->transform().setPosition(pos);
    go->transform().setLocalScale({2, 2, 2});
    // Unlit and without fog, so the colour on the screen is the one given, whatever the light or
    // the distance.
    auto mat = Material::makeUnlit(c, name);
    mat->fog = false;
    go->addComponent<MeshRenderer>(meshes::box(), mat);
    return go;
  }
  Camera* camera(const char* name, float z, Color clear) {
    GameObject* go = world_.createObject(name);
    go->transform().setPosition({0, 0, z});
    auto* cam = go->addComponent<Camera>();
    cam->setClear(CameraClear::SolidColor);
    cam->setClearColor(clear);
    return cam;
  }
  // Fractions of the preview picture, (0, 0) at its bottom left, where the raw image shows it.
  Rgb8 inPreview(float u, float v) const { return at(u * 0.5f, 0.8f + v * 0.2f); }

  Camera* game_ = nullptr;
  Camera* preview_ = nullptr;
  RenderTexturePtr target_;
  ui::RawImage* shown_ = nullptr;
};

const Rgb8 kGrey{128, 128, 128};

TEST_F(RenderTextureRender, ThePreviewIsShownTheFrameItIsDrawnWithoutTheGame) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  // A single frame is enough: the camera with the target draws before the UI that shows its
  // picture.
  frame();
  EXPECT_EQ(stats().cameras, 2);
  EXPECT_EQ(stats().targetCameras, 1);
  EXPECT_EQ(stats().textureUploads, 0) << "the picture stays on the device";
  struct Probe {
    const char* what;
    Rgb8 got, expect;
  };
  // Each picture is probed for its own cube and for the place where the other's would stand. On
  // the screen, row 59 is below the centre row 80, on the game's cube, and row 94 above it, where
  // the preview's cube would be.
  const Probe probes[] = {
      {"preview cube, upright", inPreview(0.5f, 0.7f), kRed},
      {"the game cube is not in the preview", inPreview(0.5f, 0.25f), kBlue},
      {"the preview's clear colour", inPreview(0.1f, 0.5f), kBlue},
      {"the game cube on the screen", at(0.5f, 59.0f / kH), kGreen},
      {"the preview cube is not on the screen", at(0.5f, 94.0f / kH), kGrey},
  };
  for (const Probe& p : probes) EXPECT_TRUE(p.got.near(p.expect)) << p.what << ": " << ::testing::PrintToString(p.got);
}

TEST_F(RenderTextureRender, ParticlesFollowTheMasksToo) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  // One large still particle of the preview's, in front of both cameras' centres.
  ParticleSettings ps;
  ps.shape = EmitShape::Point;
  ps.rateOverTime = 0;
  ps.bursts = {{0, 1, 1, 0}};
  // A lifetime of 100 and a speed of 0 keep the particle alive and in place over the two frames
  // drawn below.
  ps.startLifetime = {100};
  ps.startSpeed = {0};
  ps.startSize = {1.5f};
  ps.softness = 0;
  ps.maxParticles = 1;
  GameObject* sparkle = world_.createObject("Sparkle");
  sparkle->transform().setPosition({0, 0, -2});
  sparkle->setLayer(kPreviewLayer);
  sparkle->addComponent<ParticleSystem>(ps);
  frame();
  frame();
  EXPECT_TRUE(inPreview(0.5f, 0.5f).near(kWhite)) << ::testing::PrintToString(inPreview(0.5f, 0.5f));
  EXPECT_TRUE(at(0.5f, 0.5f).near(kGrey)) << ::testing::PrintToString(at(0.5f, 0.5f));
}

TEST_F(RenderTextureRender, TheTargetIsMadeOnceRemadeForANewSizeAndFreedWithItsLastOwner) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  // Three frames with the same target must create it once, not once per frame.
  for (int i = 0; i < 3; i++) frame();
  EXPECT_EQ(renderer_->targets().created(), 1u);
  target_->resize(32, 48);
  frame();
  // Two were created in all but one is held, so the resized target replaced the old one.
  EXPECT_EQ(renderer_->targets().created(), 2u);
  EXPECT_EQ(renderer_->targets().size(), 1u);
  EXPECT_TRUE(inPreview(0.5f, 0.7f).near(kRed)) << "drawn at the new size";
  // Unused while it lives, it keeps its picture.
  preview_->setEnabled(false);
  frame();
  EXPECT_EQ(renderer_->targets().created(), 2u);
  EXPECT_TRUE(inPreview(0.5f, 0.7f).near(kRed));
  // The camera, the raw image and the fixture each hold the target, so all three must let go. That
  // the count then falls to 0 shows that the renderer's own record does not keep it alive.
  preview_->setTargetTexture(nullptr);
  shown_->setRenderTexture(nullptr);
  target_.reset();
  frame();
  EXPECT_EQ(renderer_->targets().size(), 0u);
}

TEST_F(RenderTextureRender, AClearEmptiesThePictureWhileNoCameraDrawsIt) {
  if (!window_) ZK_DEVICE_MISSING() << "no OpenGL 3.3 context can be made here";
  game_->setEnabled(false);  // the screen behind the raw image is the frame's black
  frame();
  ASSERT_TRUE(inPreview(0.5f, 0.7f).near(kRed));
  // With its camera off nothing redraws the target, so what the raw image shows next comes from
  // clear() alone.
  preview_->setEnabled(false);
  target_->clear();
  frame();
  EXPECT_TRUE(inPreview(0.5f, 0.7f).near(kBlack)) << ::testing::PrintToString(inPreview(0.5f, 0.7f));
  EXPECT_TRUE(inPreview(0.1f, 0.5f).near(kBlack));
  EXPECT_TRUE(at(0.5f, 0.5f).near(kBlack)) << "the game's camera is off";
  target_->clear({1, 1, 1, 1});
  frame();
  EXPECT_TRUE(inPreview(0.5f, 0.7f).near(kWhite));
}

}  // namespace
}  // namespace zk::sdl
