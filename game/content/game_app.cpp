/*
 * Building the app settles its options, creates the world and hands a scene-building callback to
 * the startup sequence, which runs it later from the splash scene. Each headless frame then passes
 * through the script, if there is one, before the world advances. Shutdown delivers a pause and
 * saves the preferences, once only, whether the loop or the destructor asks for it. Run lines from
 * the bot raise the count that the summary prints.
 */
#include "game/content/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_path.h"
#include "game/content/autoplay_bot.h"
#include "game/content/debug_commands.h"
#include "game/content/game_scene.h"
#include "game/run/custom_time.h"
#include "game/startup/startup.h"

namespace zarnok {

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/zarnok; with only HOME=/home/player it is /home/player/.local/share/zarnok; with neither,
// a folder under the working directory.
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zarnok";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zarnok";
  return std::filesystem::current_path() / "zarnok-data";
}

// The order matters: the data directory and the seed must be final before the world is made and
// before the scene options copy the seed. A directory that cannot be created is logged and
// construction goes on.
GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec)
    zk::log::get("app")->error("cannot create the data directory {}: {}", options_.dataDir.string(), ec.message());
  startWall_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (options_.seed == 0) {
    // One seed for the world and the bot, logged so that the run can be played again with --seed.
    options_.seed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    zk::log::get("app")->info("seed {} (drawn from the clock)", options_.seed);
  }
  world_ = std::make_unique<zk::World>(zk::WorldOptions{options_.dataDir, options_.seed});
  TimeManagement::CustomTime::Init();
  GameSceneOptions scene;
  scene.autoplay = options_.autoplay;
  scene.skill = options_.skill;
  scene.seed = options_.seed;
  scene.runs = options_.runs.value_or(0);
  scene.shop = !options_.noShop;
  const bool quiet = options_.quiet;
  scene.shopStrategy = options_.shopStrategy;
  scene.tutorial = !options_.skipTutorial;
  scene.onRun = options_.onRun;
  scene.skins = options_.skins;
  scene.printPurchaseLine = [quiet](const std::string& line) {
    if (quiet) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  // The run is counted before the quiet test, so the total stays right when no lines are printed.
  // The flush makes each line appear at once even when the output goes to a pipe. The callback
  // holds this, so the app must stay at its address while the world can call it.
  scene.printRunLine = [this, quiet](const std::string& line) {
    runsFinished_++;
    if (quiet) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  // The splash scene starts the services one per frame, then loads the game scene with its content.
  Startup::StartupOptions startup;
  startup.offline = options_.offline;
  startup.noVideos = options_.noVideos;
  // Headless there is nobody to close a video, so it must not wait for that.
  startup.videoWaitsForClose = !options_.headless;
  startup.clock = options_.clock;
  // The option is in seconds and startup takes milliseconds: 3600 becomes 3600000.
  startup.clockOffsetMs = options_.clockOffsetSeconds * 1000;
  if (!options_.headless) {
    // The debug panel's clock control; headless there is no panel.
    startup.movableClock = true;
    DebugCommands::ClockOffsetHook() = [](int64_t seconds) { Startup::MoveClock(seconds); };
  }
  if (options_.clockOffsetSeconds != 0)
    zk::log::get("app")->info("the device clock runs {} s ahead", options_.clockOffsetSeconds);
  // The scene options are captured by value because this callback runs after the constructor's
  // locals are gone.
  startup.gameSceneContent.push_back([scene](zk::World& w) { buildGameScene(w, scene); });
  Startup::Start(*world_, startup);
}

void GameApp::printSummary() const {
  double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::printf("runs %d, game time %.1f s, wall time %.1f s\n", runsFinished_, world_->time().time, now - startWall_);
  std::fflush(stdout);
}

GameApp::~GameApp() { shutdown(); }

// No world, or no bot in it yet, counts as not failed.
bool GameApp::botFailed() const {
  const AutoplayBot* bot = world_ ? world_->findObjectOfType<AutoplayBot>(true) : nullptr;
  return bot && bot->failed();
}

// The second argument is true when no frame budget was given, which lets the script end the run.
// Any given budget, even zero, makes it false.
void GameApp::setScript(zk::ui::UiScript script) { script_.emplace(std::move(script), !options_.frames); }

bool GameApp::beforeFrame(uint64_t frame) {
  if (!script_) return true;
  // Comparing the failure state before and after the call prints the error once, in the frame
  // where it first appears.
  const bool failedBefore = script_->failed();
  const bool go = script_->beforeFrame(*world_, frame);
  if (script_->failed() && !failedBefore) std::fprintf(stderr, "zarnok: %s\n", script_->error().c_str());
  return go;
}

std::filesystem::path GameApp::screenshotAfter(uint64_t frame) const {
  return script_ ? script_->screenshotAfter(frame) : std::filesystem::path();
}

void GameApp::printPressables() {
  std::vector<std::string> clashes;
  for (const std::string& path : zk::ui::pressablePaths(world_->system<zk::ui::CanvasSystem>(), &clashes))
    std::printf("%s\n", path.c_str());
  // The list is flushed before the warnings so that the two do not mix when both reach the same
  // terminal.
  std::fflush(stdout);
  for (const std::string& path : clashes)
    zk::log::get("app")->warn("two pressable objects share the path {}: name them apart", path);
}

// Every frame advances the game by the same 1/60 s however long it takes to compute, so a budget
// of 600 runs frames 0 to 599, or 10 s of game time. The budget is tested before the script, which
// therefore never sees a frame beyond it.
int GameApp::runHeadless(const std::function<bool()>& keepRunning) {
  constexpr float kFrame = 1.0f / 60.0f;
  zk::ParticleSystem::setVisualsNeeded(false);   // nothing draws them
  zk::anim::Animator::setDefaultPosesOn(false);  // states still run, so the run is the same as in a window
  uint64_t frame = 0;
  while (!world_->quitRequested() && keepRunning()) {
    if (options_.frames && frame >= *options_.frames) break;
    if (!beforeFrame(frame)) break;
    world_->runFrame(kFrame);
    frame++;
  }
  zk::log::get("app")->info("headless run ended after {} frames ({:.1f} s of game time)", frame, world_->time().time);
  if (options_.autoplay && !options_.quiet) printSummary();
  // The failures are read before shutdown, because the pause it sends can still change the world.
  const bool failed = scriptFailed() || botFailed();
  shutdown();
  return failed ? 2 : 0;
}

void GameApp::shutdown() {
  if (shutDown_ || !world_) return;
  // The flag is set before any work, so the destructor's call after a headless run, or a call made
  // during the pause, does nothing.
  shutDown_ = true;
  // What the run ended on, before the pause can change the screen.
  if (options_.listUi) printPressables();
  // Quitting is a pause on a phone: whatever saves on pause saves now.
  world_->sendApplicationPause(true);
  // This save follows the pause so that preferences written in response to it reach the disk too.
  world_->preferences().save();
}

}  // namespace zarnok
