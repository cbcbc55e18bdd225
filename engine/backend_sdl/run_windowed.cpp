/*
 * Drives a World from a desktop window, one loop pass per frame. A pass polls events, asks
 * beforeFrame, runs the world, draws the debug panel over the result, takes screenshots, swaps and
 * then sleeps for as long as the pacer says. The renderer is reached through a callback set on the
 * world, which shares the local vp with the loop, so vp must be refreshed before the frame runs.
 */
#include "engine/backend_sdl/run_windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/backend_sdl/debug_panel.h"
#include "engine/backend_sdl/frame_pacer.h"
#include "engine/backend_sdl/gl_renderer.h"
#include "engine/backend_sdl/input_translator.h"
#include "engine/backend_sdl/sdl_mixer_output.h"
#include "engine/backend_sdl/sdl_window.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace zk::sdl {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

}  // namespace

int runWindowed(World& world, const WindowOptions& o) {
  auto log = log::get("window");
  // Declared before the renderer, input and panel, so the OpenGL context outlives them.
  std::unique_ptr<SdlWindow> window = SdlWindow::open(o);
  if (!window) return kRunNoWindow;
  int result = kRunOk;
  {
    GlRenderer renderer;
    if (!renderer.ok()) return kRunNoWindow;
    world.system<RenderScene>().setDeviceName(std::string(renderer.deviceName()));
    AudioManager& audio = AudioSystem::of(world);
    if (o.audio)
      if (auto out = SdlMixerOutput::open()) audio.setOutput(std::move(out));

    InputTranslator input;
    DebugPanel panel(window->handle(), world, o.debugPanel);
    Viewport vp = window->viewport();
    // Captures locals by reference, so it must be removed before this scope ends.
    world.setRenderCallback([&] { renderer.render(world, vp.width, vp.height); });
    // Fixed-frame runs go as fast as they draw; real-time runs hold 60 frames a second.
    FramePacer pacer(o.frames > 0 ? 0.0 : double(o.maxFps), window->vsyncAccepted());
    const float fixedStep = 1.0f / 60.0f;
    Clock::time_point last = Clock::now();

    for (uint64_t frame = 0;; frame++) {
      if (o.frames > 0 && frame >= o.frames) break;
      vp = window->viewport();
      world.setScreenSize(float(vp.width), float(vp.height));
      input.setGeometry(window->windowWidth(), window->windowHeight(), window->drawableWidth(),
                        window->drawableHeight(), vp);
      SDL_Event e;
      // The panel sees an event first; what it takes does not reach the game.
      while (SDL_PollEvent(&e))
        if (!panel.handle(e) && input.handle(e, world).toggleFullscreen) window->toggleFullscreen();
      if (world.quitRequested()) break;
      if (o.beforeFrame && !o.beforeFrame(world, frame)) break;

      Clock::time_point now = Clock::now();
      float dt = o.frames > 0 ? fixedStep : float(std::chrono::duration<double>(now - last).count());
      last = now;
      window->clearBars();
      renderer.setViewport(vp, window->drawableWidth(), window->drawableHeight());
      panel.frameStarted();
      // Caps the step: after a 3 s stall the world advances 0.25 s rather than jumping.
      world.runFrame(std::clamp(dt, 0.0f, 0.25f));
      panel.frameEnded();
      panel.draw(vp);  // over the picture, so the screenshots below show it
      if (o.afterFrame) o.afterFrame(world, frame);
      // Screenshots come before the swap, because the back buffer's content is undefined
      // afterwards. A failed write changes the result but does not stop the loop.
      if (o.screenshotAfter)
        if (const auto file = o.screenshotAfter(world, frame); !file.empty() && !renderer.saveScreenshot(file))
          result = kRunNoScreenshot;
      // With frames = 10 this is frame 9, the last one run.
      if (o.frames > 0 && frame + 1 == o.frames && !o.screenshot.empty())
        if (!renderer.saveScreenshot(o.screenshot)) result = kRunNoScreenshot;
      window->swap();
      // Read after the swap, so time spent waiting there for vsync counts toward the frame.
      double sleep = pacer.sleepFor(seconds(Clock::now()));
      if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    world.setRenderCallback(nullptr);
    audio.setOutput(nullptr);  // before the device closes
  }
  return result;
}

}  // namespace zk::sdl
