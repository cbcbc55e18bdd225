#pragma once
// Builds the game's world and runs its frame loop.
#include <functional>
#include <memory>

#include "engine/core/world.h"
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
  // Delivers the application's pause (the profile saves on it) and writes the preferences.
  void shutdown();

 private:
  AppOptions options_;
  std::unique_ptr<zk::World> world_;
  bool shutDown_ = false;
  int runsFinished_ = 0;
  double startWall_ = 0;
};

}  // namespace zarnok
