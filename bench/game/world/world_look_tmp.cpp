// Temporary viewer (removed before hand-off).
#include <cstdlib>
#include <string>

#include "engine/backend_sdl/run_windowed.h"
#include "engine/core/world.h"
#include "game/content/game_scene.h"
#include "game/content/world_content.h"
#include "game/run/custom_time.h"

// Runs the autoplaying game scene through the SDL backend for 300 frames unless the first argument
// gives another count; atoi reads non-numeric text as 0.
int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  std::string out = argc > 2 ? argv[2] : "/tmp/look.png";
  zk::World world(zk::WorldOptions{{}, 7});
  TimeManagement::CustomTime::Init();
  zarnok::GameSceneOptions o;
  o.autoplay = true;
  o.seed = 7;
  // The builder holds its own copy of the options, so it doesn't matter when the load runs it.
  world.loadSceneAsync(world.addScene({"Game", [o](zk::World& w) {
                                         zarnok::buildGameScene(w, o);
                                         zarnok::addWorldContent(w);
                                       }}));
  zk::sdl::WindowOptions wo;
  wo.frames = uint64_t(frames);
  wo.screenshot = out;
  wo.audio = false;
  wo.vsync = false;
  return zk::sdl::runWindowed(world, wo);
}
