#pragma once
// Creates the game's persistent service objects in a world, until the start-up scene does it:
//   "Services"  - settings (assets loaded from assets/settings), remote configuration, connectivity and
//                 time keeping, kept across scene loads;
//   "KovixSDK"  - the publisher SDK component over the desktop SDK, kept across scene loads.
// The desktop SDK and reachability are installed as the process's services. When the SDK reports consent,
// the services start one per frame: remote configuration, settings, time keeping.
#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/reachability/desktop_reachability.h"

namespace RuntimeSettings {

struct ServicesOptions {
  std::filesystem::path dataDir;         // empty: the world's data directory
  bool offline = false;                  // --offline: no network, for the SDK and reachability alike
  std::filesystem::path settingsFolder;  // empty: AssetsDir()/settings
  bool startOnConsent = true;            // run the start-up steps once consent is reported
  float rewardedVideoSeconds = 3;        // length of a headless rewarded video
};

struct Services {
  zk::GameObject* servicesObject = nullptr;
  zk::GameObject* kovixObject = nullptr;
  std::shared_ptr<zk::platform::DesktopNativeSdk> sdk;
  std::shared_ptr<zk::platform::DesktopReachability> reachability;
};

Services CreateServices(zk::World& world, const ServicesOptions& options = {});

}  // namespace RuntimeSettings
