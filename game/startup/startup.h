#pragma once
// How the game starts: the splash scene (build index 0) and the game scene (build index 1) registered on a
// world, the desktop stand-ins of the platform services installed where none is, and the splash scene
// loading. Call once, right after making the world:
//
//   Startup::StartupOptions options;
//   options.offline = offline;
//   Startup::Start(world, options);
//
// The game scene holds the daily allocation and, before the content given in the options, points the
// run's links (best distance, launches, upgrade levels, soft currency) to the profile.
//
// What lives past the splash scene: the profile (it keeps itself), the publisher SDK under the loader's
// object, and the "Services" and "GameServices" objects (settings, remote configuration, connectivity, time
// keeping, sign-in and achievements).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace zk::platform {
class NativeSdk;
}

namespace Startup {

inline constexpr int SplashSceneIndex = 0;
inline constexpr int GameSceneIndex = 1;

// Builds more objects into the game scene; runs after the scene's own objects, in the order given.
using SceneContent = std::function<void(zk::World&)>;

struct StartupOptions {
  std::filesystem::path dataDir;    // empty: the world's data directory
  std::filesystem::path assetsDir;  // empty: $ZARNOK_ASSETS, else the source tree's assets folder
  std::filesystem::path cloudDir;   // the desktop cloud folder; empty: <dataDir>/cloud (may be a synced folder)
  bool offline = false;             // --offline: no network for the SDK, the cloud and reachability
  bool noVideos = false;            // --no-videos: the desktop SDK never has a rewarded video
  bool videoWaitsForClose = false;  // at a window: a watched video stays up until its close is pressed
  // The device's UTC clock in Unix ms (empty: the system clock) and how far the device clock and the desktop
  // SDK's server time run ahead of it (--clock-offset), so a tester comes back "hours later" at once.
  std::function<int64_t()> clock;
  int64_t clockOffsetMs = 0;
  // The clock can also be moved while the game runs (the debug panel's clock control): MoveClock.
  bool movableClock = false;
  // The native SDK under the facade; null: the desktop one.
  std::shared_ptr<zk::platform::NativeSdk> nativeSdk;
  std::vector<SceneContent> gameSceneContent;
};

// Installs the platform services, registers the two scenes and starts loading the splash scene (it is built
// at the end of the next frame).
void Start(zk::World& world, StartupOptions options = {});

// The parts of Start, for tests and tools.
// Moves the device clock and the desktop SDK's server time on by `seconds` from now on, for a launch started
// with movableClock (no effect on a launch that reads the system clock directly).
void MoveClock(int64_t seconds);

void InstallPlatformServices(zk::World& world, const StartupOptions& options);
void RegisterScenes(zk::World& world, const StartupOptions& options);

}  // namespace Startup
