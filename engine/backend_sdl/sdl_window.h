#pragma once
// The desktop window and its OpenGL 3.3 core context (functions loaded through libepoxy, which works under
// both GLX and EGL, e.g. SDL_VIDEODRIVER=offscreen on Mesa).
#include <memory>
#include <string>

#include "engine/backend_sdl/letterbox.h"
#include "engine/backend_sdl/window_options.h"

struct SDL_Window;

namespace zk::sdl {

class SdlWindow {
 public:
  // Null (with the reason logged) when no window or no OpenGL 3.3 context can be made.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  int windowWidth() const;
  int windowHeight() const;
  int drawableWidth() const;
  int drawableHeight() const;
  // The picture's place in the drawable for the options' aspect.
  Viewport viewport() const;

  // Clears the letterbox bars (the whole drawable) to black when the picture does not fill it.
  void clearBars();
  void swap();
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Whether the driver accepted a swap interval (it may still not wait, see FramePacer).
  bool vsyncAccepted() const { return vsync_; }
  const std::string& rendererName() const { return renderer_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  float aspect_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
  std::string renderer_;
};

}  // namespace zk::sdl
