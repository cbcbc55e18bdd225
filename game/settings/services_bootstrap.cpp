/*
 * Assembles the game's services in dependency order: the platform services first, then the
 * settings assets, then the components that use them, and the SDK component at the end. The
 * starter subscribes to the consent status in its awake and, on the first acceptance, runs the
 * start-up steps as a routine.
 */
#include "game/settings/services_bootstrap.h"

#include "engine/core/log.h"
#include "game/profile/time_keeper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/internet_connection_manager.h"
#include "game/settings/settings_asset_loader.h"
#include "game/settings/settings_manager.h"

namespace RuntimeSettings {
namespace {

// Waits for the consent status, then starts the services one per frame.
class ServicesStarter : public zk::Component {
 public:
  void awake() override {
    KovixSDK::Kovix::Instance()
        ->OnPrivacyPolicyStatus
        .subscribe([this](const bool& accepted) {
          // The status may be reported more than once; the flag keeps a second acceptance from
          // starting the services again. A refusal leaves it unset, so a later acceptance still
          // works.
          if (accepted && !started_) {
            started_ = true;
            startRoutine(StartServices());
          }
        })
        .addTo(this);
  }

 private:
  zk::Routine StartServices() {
    FirebaseManager::StartInitialization();
    // Each wait puts the next service's start-up in a later frame, which spreads the work and
    // fixes the order.
    co_await zk::WaitFrame{};
    SettingsManager::StartInitialization();
    co_await zk::WaitFrame{};
    PlayerControl::TimeKeeper::StartInitialization();
  }
  bool started_ = false;
};

}  // namespace

Services CreateServices(zk::World& world, const ServicesOptions& options) {
  Services s;
  const std::filesystem::path dataDir = options.dataDir.empty() ? world.dataDir() : options.dataDir;

  s.reachability = std::make_shared<zk::platform::DesktopReachability>(!options.offline);
  // Installed before any component exists, because InternetConnectionManager looks it up in start
  // and stays offline if there is none.
  zk::platform::Reachability::setCurrent(s.reachability);
  zk::platform::DesktopNativeSdkOptions sdkOptions;
  sdkOptions.dataDir = dataDir;
  sdkOptions.offline = options.offline;
  // The SDK gets the same reachability object as the game, so both see one connection state.
  sdkOptions.reachability = s.reachability;
  sdkOptions.rewardedVideoSeconds = options.rewardedVideoSeconds;
  s.sdk = std::make_shared<zk::platform::DesktopNativeSdk>(sdkOptions);
  KovixSDK::Kovix::UseNativeSdk(s.sdk);

  SettingsAssets assets =
      options.settingsFolder.empty() ? LoadSettingsAssets() : LoadSettingsAssets(options.settingsFolder);

  world.beginBatch();
  s.servicesObject = world.createObject("Services");
  world.dontDestroyOnLoad(s.servicesObject);
  auto* settings = s.servicesObject->addComponent<SettingsManager>();
  // The assets are handed over before the batch ends, so the components have their settings by
  // then.
  settings->GameSettings = assets.game;
  settings->UISettings = assets.ui;
  settings->MonetizationSettings = assets.monetization;
  settings->AbilitySettings = assets.abilities;
  settings->PickupSettings = assets.pickups;
  settings->SkinSettings = assets.skins;
  s.servicesObject->addComponent<FirebaseManager>()->_firebaseSettings = assets.firebase;
  s.servicesObject->addComponent<InternetConnectionManager>();
  s.servicesObject->addComponent<PlayerControl::TimeKeeper>();
  // Without the starter nothing here runs the start-up steps, and the caller has to do it.
  if (options.startOnConsent) s.servicesObject->addComponent<ServicesStarter>();
  world.endBatch();

  // Last: its start-up asks for consent, whose answer the starter above is waiting for.
  world.beginBatch();
  s.kovixObject = world.createObject(KovixSDK::Kovix::kObjectName);
  s.kovixObject->addComponent<KovixSDK::Kovix>();
  world.endBatch();

  zk::log::get("settings")
      ->info("services created ({}; data in {})", options.offline ? "offline" : "online", dataDir.string());
  return s;
}

}  // namespace RuntimeSettings
