#pragma once
// Builds the game's world and runs its frame loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/ui_script_player.h"
#include "game/content/app_options.h"

namespace zarnok {

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();

  zk::World& world() { return *world_; }
  const AppOptions& options() const { return options_; }

  // Runs frames until the frame budget ends, a quit is requested or `keepRunning` says stop.
  // Returns the process exit code.
  int runHeadless(const std::function<bool()>& keepRunning);
  // Prints the autoplay summary ("runs N, game time G s, wall time W s").
  void printSummary() const;
  int runsFinished() const { return runsFinished_; }

  // Plays a script (loaded and checked by the caller) from frame 0; without --frames the run ends after the
  // frame of its last action.
  void setScript(zk::ui::UiScript script);
  // Before each frame, after the backend's input: the script's taps and keys. False: stop the loop.
  bool beforeFrame(uint64_t frame);
  // Once `frame` is drawn: the file the script writes it to; empty for none.
  std::filesystem::path screenshotAfter(uint64_t frame) const;
  // A tap of the script could not reach its object (the reason is printed): exit status 2.
  bool scriptFailed() const { return script_ && script_->failed(); }
  // The autoplay bot met a popup it could not answer (the reason is logged): exit status 2 as well.
  bool botFailed() const;
  // The paths of the pressable objects on screen, one a line, sorted (--list-ui).
  void printPressables();
  // Delivers the application's pause (the profile saves on it) and writes the preferences.
  void shutdown();

 private:
  AppOptions options_;
  std::unique_ptr<zk::World> world_;
  std::optional<zk::ui::UiScriptPlayer> script_;
  bool shutDown_ = false;
  int runsFinished_ = 0;
  double startWall_ = 0;
};

}  // namespace zarnok
