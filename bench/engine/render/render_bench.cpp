// The cost of drawing one frame of the demo scene (the ride) at 720 x 1280 on this machine's OpenGL (Mesa's
// software rasteriser here), GPU work included; the same for the skins screen over it, and the cost of
// making every sound at start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "engine/audio/default_sounds.h"
#include "engine/backend_sdl/gl_renderer.h"
#include "engine/backend_sdl/sdl_window.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_layers.h"
#include "engine/render/render_texture.h"
#include "engine/render/scenery_meshes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_object.h"
#include "tests/support/demo_scene.h"

namespace {

// A 720 x 1280 offscreen window without vsync; null (the benchmark skipped) where no context can be made.
std::unique_ptr<zk::sdl::SdlWindow> openWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  zk::sdl::WindowOptions o;
  o.width = 720;
  o.height = 1280;
  o.vsync = false;
  auto window = zk::sdl::SdlWindow::open(o);
  if (!window) state.SkipWithError("no OpenGL 3.3 context");
  return window;
}

void BM_DemoFrame720x1280(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  zk::World world(zk::WorldOptions{{}, 3});
  zk::sdl::buildDemoScene(world);
  zk::sdl::GlRenderer renderer;
  zk::sdl::Viewport vp = window->viewport();
  world.setScreenSize(float(vp.width), float(vp.height));
  renderer.setViewport(vp);
  // Warm up: buffers uploaded, glyphs rasterised, the splash in full flow.
  for (int i = 0; i < 30; i++) {
    world.runFrame(1.0f / 60);
    renderer.render(world, vp.width, vp.height);
    window->swap();
  }
  for (auto _ : state) {
    world.runFrame(1.0f / 60);  // simulation, not timed
    auto t0 = std::chrono::steady_clock::now();
    renderer.render(world, vp.width, vp.height);
    renderer.finish();
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    window->swap();
  }
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["particles"] = renderer.stats().particles;
  state.counters["triangles"] = renderer.stats().triangles;
  state.SetLabel("goal: median <= 4.17 ms (25% of a 16.7 ms frame)");
}
BENCHMARK(BM_DemoFrame720x1280)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

// The skins screen: a 512 x 512 live preview of a small model (a ring float and its rider, turning) on a
// layer of its own, shown by a raw image among twelve items (a card, an icon and a label each), over the
// ride's world with its camera off, as the game shows it. Each iteration also draws the ride frame, so
// `vs_ride` compares the two under the same load.
class SkinsScreen {
 public:
  static constexpr int kPreviewLayer = 8;

  explicit SkinsScreen(zk::World& w) {
    zk::sdl::DemoScene demo = zk::sdl::buildDemoScene(w);
    main_ = demo.camera;
    main_->setCullingMask(zk::kEveryLayer & ~zk::layerMask(kPreviewLayer));
    hud_ = w.findObjectsOfType<zk::ui::Canvas>().front();

    // The preview set, far below the slide.
    preview_ = w.createObject("Preview");
    preview_->transform().setPosition({0, -500, 0});
    model_ = w.createObject("Model");
    model_->transform().setParent(&preview_->transform(), false);
    zk::meshes::TorusDesc td;
    td.majorRadius = 1.3f;
    td.minorRadius = 0.45f;
    auto white = zk::Material::make(zk::Color::white(), "Preview");
    model_->addComponent<zk::MeshRenderer>(zk::meshes::torus(td, {0.2f, 0.6f, 0.95f, 1}), white);
    zk::GameObject* rider = w.createObject("Rider");
    rider->transform().setParent(&model_->transform(), false);
    rider->addComponent<zk::MeshRenderer>(zk::meshes::rider(), white);
    zk::GameObject* cam = w.createObject("Preview camera");
    cam->transform().setParent(&preview_->transform(), false);
    cam->transform().setLocalPosition({0, 2.5f, -5});
    cam->transform().lookAt(preview_->transform().position() + zk::Vector3(0, 0.5f, 0));
    auto* camera = cam->addComponent<zk::Camera>();
    camera->setClear(zk::CameraClear::SolidColor);
    camera->setClearColor(zk::Color::clear());
    camera->setCullingMask(zk::layerMask(kPreviewLayer));
    camera->setTargetTexture(target_);
    zk::setLayerInHierarchy(*preview_, kPreviewLayer);

    screen_ = zk::ui::createCanvas(w, "SkinsScreen", 10);
    auto* back = zk::ui::createUiObject(w, "Panel", &screen_->transform());
    back->stretchToParent();
    back->gameObject()->addComponent<zk::ui::Image>()->setColor({0.12f, 0.2f, 0.35f, 1});
    auto* shown = zk::ui::createUiObject(w, "Preview", &screen_->transform());
    shown->setAnchorPoint({0.5f, 1});
    shown->setSize({768, 768});  // 512 window pixels at the 720 x 1280 canvas scale
    shown->setAnchoredPosition({0, -180});
    shown->gameObject()->addComponent<zk::ui::RawImage>()->setRenderTexture(target_);
    for (int i = 0; i < 12; i++) {
      auto* item = zk::ui::createUiObject(w, "Item", &screen_->transform());
      item->setAnchorPoint({0.5f, 0});
      item->setSize({230, 230});
      item->setAnchoredPosition({-375.0f + 250.0f * float(i % 4), 120.0f + 250.0f * float(i / 4)});
      auto* card = item->gameObject()->addComponent<zk::ui::Image>();
      card->setSprite(zk::ui::sprites::kPanel);
      card->setColor({0.9f, 0.93f, 1, 1});
      auto* icon = zk::ui::createUiObject(w, "Icon", item);
      icon->setSize({140, 140});
      icon->setAnchoredPosition({0, 20});
      auto* iconImage = icon->gameObject()->addComponent<zk::ui::Image>();
      iconImage->setSprite(zk::ui::sprites::kRing);
      iconImage->setColor({0.95f, 0.3f + 0.05f * float(i), 0.2f, 1});
      auto* price = zk::ui::createUiObject(w, "Price", item);
      price->setSize({220, 60});
      price->setAnchoredPosition({0, -80});
      auto* label = price->gameObject()->addComponent<zk::ui::Label>();
      label->setText(std::to_string(500 * (i + 1)) + " m");
      label->setFontSize(44);
      label->setColor({0.1f, 0.1f, 0.2f, 1});
    }
    show(false);
  }

  // The skins screen over the ride with its camera off, or the ride as it is.
  void show(bool skins) {
    main_->setEnabled(!skins);
    hud_->setEnabled(!skins);
    preview_->setActive(skins);
    screen_->setEnabled(skins);
  }
  void turn(float degrees) { model_->transform().setLocalEulerAngles({0, degrees, 0}); }

 private:
  zk::RenderTexturePtr target_ = zk::RenderTexture::create(512, 512);
  zk::Camera* main_ = nullptr;
  zk::ui::Canvas* hud_ = nullptr;
  zk::ui::Canvas* screen_ = nullptr;
  zk::GameObject* preview_ = nullptr;
  zk::GameObject* model_ = nullptr;
};

void BM_SkinsScreenFrame720x1280(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  zk::World world(zk::WorldOptions{{}, 3});
  SkinsScreen screen(world);
  zk::sdl::GlRenderer renderer;
  zk::sdl::Viewport vp = window->viewport();
  world.setScreenSize(float(vp.width), float(vp.height));
  renderer.setViewport(vp);
  using Clock = std::chrono::steady_clock;
  auto timedFrame = [&](bool skins, float angle) {
    screen.show(skins);
    screen.turn(angle);
    world.runFrame(1.0f / 60);  // simulation, not timed
    auto t0 = Clock::now();
    renderer.render(world, vp.width, vp.height);
    renderer.finish();
    auto t1 = Clock::now();
    window->swap();
    return std::chrono::duration<double>(t1 - t0).count();
  };
  for (int i = 0; i < 30; i++) {
    timedFrame(true, float(i));
    timedFrame(false, float(i));
  }
  double skinsSeconds = 0, rideSeconds = 0;
  long allocs = 0;
  int frames = 0, uiElements = 0;
  for (auto _ : state) {
    const float angle = float(frames) * 0.5f;
    const long before = zk::bench::allocations();
    const double s = timedFrame(true, angle);
    allocs += zk::bench::allocations() - before;
    uiElements = renderer.stats().uiElements;
    state.SetIterationTime(s);
    skinsSeconds += s;
    rideSeconds += timedFrame(false, angle);
    frames++;
  }
  state.counters["ride_ms"] = rideSeconds * 1e3 / double(frames ? frames : 1);
  state.counters["vs_ride"] = rideSeconds > 0 ? skinsSeconds / rideSeconds : 0;
  state.counters["allocs/frame"] = double(allocs) / double(frames ? frames : 1);
  state.counters["ui_elements"] = uiElements;
  state.SetLabel("goal: no more than the ride frame drawn beside it (vs_ride <= 1)");
}
BENCHMARK(BM_SkinsScreenFrame720x1280)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);

void BM_SynthesiseEverySound(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zk::defaultSoundGroups(44100));
  state.SetLabel("part of start-up: goal for the whole cold start <= 1 s");
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool kGoals[] = {
    zk::bench::timeAtMost("BM_DemoFrame720x1280", "time_ns", 4.17e6),
    zk::bench::timeAtMost("BM_SkinsScreenFrame720x1280", "vs_ride", 1.0),
    zk::bench::countAtMost("BM_SkinsScreenFrame720x1280", "allocs/frame", 0),
};

}  // namespace

ZK_BENCH_MAIN()
