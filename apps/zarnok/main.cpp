// zarnok: the game. Without --headless it opens a window; headless it runs the frame loop as fast as it can.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <tuple>

#include "apps/zarnok/command_line.h"
#include "engine/core/atomic_write.h"
#include "engine/ui/ui_script.h"
#include "engine/video/ffmpeg_video_source.h"
#include "engine/video/video_player.h"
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

int run(const zarnok::AppOptions& o, std::optional<zk::ui::UiScript> script) {
#ifdef ZK_HAVE_DESKTOP
  const bool decodeFrames = !o.headless;
#else
  const bool decodeFrames = false;
#endif
  // Without a window a clip is only opened and probed: its clock and events run, nothing is decoded.
  zk::video::VideoPlayer::setSourceFactory(zk::video::ffmpegSourceFactory(), decodeFrames);
  zarnok::GameApp app(o);
  if (script) app.setScript(std::move(*script));
  if (o.headless) return app.runHeadless([] { return !gStop.load(); });
#ifdef ZK_HAVE_DESKTOP
  // Links open in the system browser only when a player sits at a window.
  zk::platform::UrlOpener::setCurrent(std::make_shared<zk::platform::UrlOpener>(zk::sdl::openUrl));
  zk::sdl::WindowOptions window;
  window.frames = o.frames.value_or(0);
  window.screenshot = o.screenshot;
  window.debugPanel = o.debugPanel;
  if (o.windowSize) std::tie(window.width, window.height) = *o.windowSize;
  window.beforeFrame = [&app](zk::World&, uint64_t frame) { return !gStop.load() && app.beforeFrame(frame); };
  window.screenshotAfter = [&app](zk::World&, uint64_t frame) { return app.screenshotAfter(frame); };
  int rc = zk::sdl::runWindowed(app.world(), window);
  if (app.scriptFailed() || app.botFailed()) rc = 2;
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

  // A script is checked whole before anything starts: a bad line costs one message, not a half-played run.
  std::optional<zk::ui::UiScript> script;
  if (!o.script.empty()) {
    zk::ui::UiScriptRules rules;
    if (o.headless) rules.noScreenshots = "--headless draws nothing";
    rules.frames = o.frames;
    zk::ui::UiScriptParse loaded = zk::ui::loadUiScript(o.script, rules);
    if (!loaded.script) {
      std::cerr << "zarnok: " << loaded.error << "\n";
      return 2;
    }
    script = std::move(loaded.script);
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  // Counted once the app is gone, so the last writes of the services it tears down count too.
  const int rc = run(o, std::move(script));
  return withSaveStatus(rc);
}
