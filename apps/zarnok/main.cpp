// zarnok: the game. Without --headless it opens a window; headless it runs the frame loop as fast as it can.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "apps/zarnok/command_line.h"
#include "engine/core/atomic_write.h"
#include "game/content/game_app.h"
#include "platform/url_opener/url_opener.h"
#ifdef ZK_HAVE_DESKTOP
#include "engine/backend_sdl/run_windowed.h"
#include "engine/backend_sdl/sdl_open_url.h"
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
  // Links open in the system browser only when a player sits at a window.
  zk::platform::UrlOpener::setCurrent(std::make_shared<zk::platform::UrlOpener>(zk::sdl::openUrl));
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
  zk::platform::UrlOpener::setCurrent(std::make_shared<zk::platform::UrlOpener>(zk::platform::spawnXdgOpen));
  return app.runHeadless([] { return !gStop.load(); });
#endif
}
}  // namespace

int main(int argc, char** argv) {
  const zarnok::CommandLine cl = zarnok::parseCommandLine(argc, argv);
  std::cout << cl.out;
  std::cerr << cl.err;
  if (!cl.options) return cl.exitCode;
  const zarnok::AppOptions& o = *cl.options;

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  // Counted once the app is gone, so the last writes of the services it tears down count too.
  const int rc = run(o);
  return withSaveStatus(rc);
}
