#pragma once
// How the desktop window runs a world.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace zk {
class World;
}

namespace zk::sdl {

struct WindowOptions {
  std::string title = "Zarnok";
  int width = 540;  // window size at start, in screen coordinates
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;  // F11 toggles it while running
  bool vsync = true;
  // Width / height of the picture, kept by letterboxing inside any window shape; <= 0 fills the window.
  float aspect = 9.0f / 16.0f;
  // > 0: run exactly this many frames, each advancing a fixed 1/60 s however long it takes to draw, then
  // return. 0: run until the world or the player quits, on real time.
  uint64_t frames = 0;
  // Frame limit when vsync does not hold the loop back (offscreen, or a driver without it); 0: none.
  // Fixed-frame runs are never limited.
  float maxFps = 60;
  // With frames: the last frame is written here as a PNG.
  std::filesystem::path screenshot;
  bool audio = true;    // open the audio device (SDL_AUDIODRIVER=dummy works without sound hardware)
  int msaaSamples = 0;  // multisampling; falls back to none when the driver refuses
  // The debug panel is open from the first frame (F1 opens and closes it).
  bool debugPanel = false;
  // Before each frame, after its input events were fed; returning false ends the loop.
  std::function<bool(World&, uint64_t frame)> beforeFrame;
  // After each frame is drawn, before it is shown.
  std::function<void(World&, uint64_t frame)> afterFrame;
  // After afterFrame: a file to write that frame to as a PNG; empty for none.
  std::function<std::filesystem::path(World&, uint64_t frame)> screenshotAfter;
};

}  // namespace zk::sdl
