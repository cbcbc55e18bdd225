// zarnok: the game. Without --headless it opens a window; headless it runs the frame loop as fast as it can.
#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "engine/core/atomic_write.h"
#include "game/content/game_app.h"
#ifdef ZK_HAVE_DESKTOP
#include "engine/backend_sdl/run_windowed.h"
#endif

namespace {
std::atomic<bool> gStop{false};
void onSignal(int) { gStop = true; }

// Exit status 3, after one line naming what failed, when any save of the process failed: a caller (a script,
// a launcher) learns that progress may not have been kept.
int withSaveStatus(int rc) {
  const std::string summary = zk::saveFailureSummary();
  if (summary.empty()) return rc;
  std::fprintf(stderr, "zarnok: %s\n", summary.c_str());
  return rc == 0 ? 3 : rc;
}

int run(const zarnok::AppOptions& o) {
  zarnok::GameApp app(o);
  if (o.headless) return app.runHeadless([] { return !gStop.load(); });
#ifdef ZK_HAVE_DESKTOP
  zk::sdl::WindowOptions window;
  window.frames = o.frames.value_or(0);
  window.screenshot = o.screenshot;
  window.beforeFrame = [](zk::World&, uint64_t) { return !gStop.load(); };
  int rc = zk::sdl::runWindowed(app.world(), window);
  if (o.autoplay) app.printSummary();
  app.shutdown();
  return rc;
#else
  std::cerr << "this build has no window; running headless\n";
  return app.runHeadless([] { return !gStop.load(); });
#endif
}
}  // namespace

int main(int argc, char** argv) {
  zarnok::AppOptions o;
  CLI::App cli{"Zarnok: ride the slide, shift the gears, fly."};
  std::string dataDir;
  uint64_t frames = 0;
  int runs = 0;
  std::string screenshot;
  cli.add_flag("--headless", o.headless, "Run without a window (no rendering, no sound)");
  auto* framesOpt = cli.add_option("--frames", frames, "Advance a fixed 1/60 s per frame and exit after N frames")
                        ->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's random source (0: from the clock)");
  cli.add_option("--data-dir", dataDir, "Folder for saves, preferences and logs (default $XDG_DATA_HOME/zarnok)");
  cli.add_flag("--offline", o.offline, "Behave as if the network were unreachable");
  cli.add_flag("--autoplay", o.autoplay, "Let a bot play, tapping like a player");
  auto* runsOpt = cli.add_option("--runs", runs, "With --autoplay: play N whole runs, then exit")->check(CLI::PositiveNumber);
  cli.add_option("--skill", o.skill, "With --autoplay: how well the bot shifts, 0..1")->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--screenshot", screenshot, "With --frames: write the last frame as a PNG");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n\n" << cli.help();
    return 2;
  }
  if (*framesOpt) o.frames = frames;
  if (*runsOpt) o.runs = runs;
  o.dataDir = dataDir;
  o.screenshot = screenshot;

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  // Counted once the app is gone, so the last writes of the services it tears down count too.
  const int rc = run(o);
  return withSaveStatus(rc);
}
