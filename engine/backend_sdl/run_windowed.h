#pragma once
// The desktop entry point: opens the window, the renderer and the audio device, and runs the world's frames
// until it quits, the player closes the window, or a fixed frame count is reached.
#include "engine/backend_sdl/window_options.h"

namespace zk::sdl {

enum RunResult : int {
  kRunOk = 0,
  kRunNoWindow = 1,      // no window or no OpenGL 3.3 context (the log says why)
  kRunNoScreenshot = 2,  // ran, but the screenshot could not be written
};

// Returns a RunResult. While it runs, the world's render callback, screen size and audio output belong to
// the window; they are handed back (no callback, the null output) when it returns.
int runWindowed(World& world, const WindowOptions& options);

}  // namespace zk::sdl
