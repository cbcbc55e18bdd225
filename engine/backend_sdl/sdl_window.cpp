/*
 * Owns the SDL window and its OpenGL context. open sets the input hints, starts the subsystems,
 * tries to get a context and then checks the driver's version; if it gives up after the SdlWindow
 * exists, the destructor releases whatever was made. Sizes are asked from SDL on each call, so
 * viewport follows a resize or a full-screen switch without an update step. clearBars belongs
 * before the picture is drawn, since it wipes the whole drawable.
 */
#include "engine/backend_sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"

namespace zk::sdl {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

SDL_Window* createWindow(const WindowOptions& o, int samples) {
  // SDL keeps these attributes globally and reads them when the window is created, so they are
  // reset and set again for each attempt.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  // High-DPI lets the drawable have more pixels than the window has screen units, for example 1080
  // x 1920 for a 540 x 960 window.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 1),
                          std::max(o.height, 1), flags);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& o) {
  auto log = log::get("window");
  // Touch presses come as finger events only; the mouse as mouse events only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    log->error("cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // Controllers are optional: a missing joystick subsystem must not stop the game.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log->info("no game controller support: {}", SDL_GetError());

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->aspect_ = o.aspect;
  w->fullscreen_ = o.fullscreen;
  // With msaaSamples = 4 this tries 4, then 0. With 0 the first failure ends the loop, as a second
  // try would be the same.
  for (int samples : {o.msaaSamples, 0}) {
    w->window_ = createWindow(o, samples);
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) break;
    // The window goes too, because its pixel format, multisampling included, is fixed at creation.
    if (w->window_) SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    if (samples == 0) break;
  }
  if (!w->context_) {
    log->error("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  // epoxy reports 10 * major + minor, so 3.3 is 33. It needs the current context, which
  // SDL_GL_CreateContext has just set.
  if (epoxy_gl_version() < 33) {
    log->error("OpenGL 3.3 is needed; the driver offers {}.{}", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  // True when vsync was both wanted and accepted.
  w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->renderer_ = renderer ? renderer : "unknown";
  log->info("window {}x{} on {} (OpenGL {})", w->drawableWidth(), w->drawableHeight(), w->renderer_,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it draws to. Either can be null after a failed open.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(kSubsystems);
}

int SdlWindow::windowWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlWindow::windowHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

int SdlWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

Viewport SdlWindow::viewport() const { return letterbox(drawableWidth(), drawableHeight(), aspect_); }

void SdlWindow::clearBars() {
  int w = drawableWidth(), h = drawableHeight();
  if (viewport() == Viewport{0, 0, w, h}) return;
  // A scissor rect left enabled would limit the clear and leave parts of the bars uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::toggleFullscreen() {
  // Flipped first to choose the target mode, then flipped back on failure, so fullscreen() keeps
  // telling the real state.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::get("window")->warn("cannot switch full screen: {}", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

}  // namespace zk::sdl
