#pragma once
// Every test here runs without a display or sound hardware: Mesa's offscreen EGL and SDL's dummy audio.
#include <cstdlib>

namespace zk::sdl::testing {

inline void useOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace zk::sdl::testing
