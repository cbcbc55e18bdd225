#include "game/startup/startup.h"

#include <atomic>

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/profile/achievement_processor.h"
#include "game/profile/achievement_reporter.h"
#include "game/profile/auto_login.h"
#include "game/profile/player_profile.h"
#include "game/profile/time_keeper.h"
#include "game/progression/vip_manager.h"
#include "game/publisher_sdk/kovix.h"
#include "game/publisher_sdk/kovix_native_implementation.h"
#include "game/run/run_links.h"
#include "game/settings/firebase_manager.h"
#include "game/settings/internet_connection_manager.h"
#include "game/settings/no_internet_connection_pop_up.h"
#include "game/settings/settings_asset_loader.h"
#include "game/settings/settings_manager.h"
#include "game/skins/skin_catalogue_asset.h"
#include "game/startup/kovix_sdk_loader.h"
#include "game/startup/splash_manager.h"
#include "game/ui/cross_promo_banner.h"
#include "game/ui/save_notice.h"
#include "platform/cloud/desktop_key_value_store.h"
#include "platform/dialogs/desktop_dialogs.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/http/curl_http_client.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"
#include "platform/publisher_sdk/rewarded_video_player.h"
#include "platform/reachability/desktop_reachability.h"
#include "platform/social/desktop_social_sdk.h"

namespace Startup {

namespace {

auto startupLog() { return zk::log::get("startup"); }

constexpr const char* kGameName = "ZARNOK";

struct Paths {
  std::filesystem::path data, assets, cloud;
};

Paths pathsOf(const zk::World& world, const StartupOptions& o) {
  Paths p;
  p.data = o.dataDir.empty() ? world.dataDir() : o.dataDir;
  p.assets = o.assetsDir.empty() ? RuntimeSettings::AssetsDir() : o.assetsDir;
  p.cloud = o.cloudDir.empty() ? p.data / "cloud" : o.cloudDir;
  return p;
}

std::atomic<int64_t> movedClockMs{0};

// The clock as moved by the options; empty when they leave the system clock alone.
std::function<int64_t()> deviceClock(const StartupOptions& o) {
  if (!o.clock && o.clockOffsetMs == 0 && !o.movableClock) return {};
  return [base = o.clock, offset = o.clockOffsetMs] {
    using namespace std::chrono;
    const int64_t t = base ? base() : duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return t + offset + movedClockMs.load();
  };
}

// The SDK object as its template makes it: consent is checked through the native SDK, whose desktop side
// answers "true" at once, so the SDK starts exactly once, on that answer.
zk::TemplatePtr kovixTemplate() {
  return std::make_shared<zk::ObjectTemplate>("KovixSDK", [](zk::World& world) {
    zk::GameObject* go = world.createObject(KovixSDK::Kovix::kObjectName);
    go->addComponent<KovixSDK::Kovix>();
    return go;
  });
}

zk::GameObject* persistent(zk::World& world, const char* name) {
  zk::GameObject* go = world.createObject(name);
  world.dontDestroyOnLoad(go);
  return go;
}

void buildSplashScene(zk::World& world, const Paths& paths) {
  // Services that live for the whole run.
  RuntimeSettings::SettingsAssets assets = RuntimeSettings::LoadSettingsAssets(paths.assets / "settings");
  zk::GameObject* services = persistent(world, "Services");
  auto* settings = services->addComponent<RuntimeSettings::SettingsManager>();
  settings->GameSettings = assets.game;
  settings->UISettings = assets.ui;
  settings->MonetizationSettings = assets.monetization;
  settings->AbilitySettings = assets.abilities;
  settings->PickupSettings = assets.pickups;
  // The skins' keys come from the one catalogue, like everything else about skins.
  if (auto* catalogue = Skins::SkinCatalogueAsset::Installed()) assets.skins->Skins = catalogue->SettingsEntries();
  settings->SkinSettings = assets.skins;
  services->addComponent<RuntimeSettings::FirebaseManager>()->_firebaseSettings = assets.firebase;
  services->addComponent<RuntimeSettings::InternetConnectionManager>();
  services->addComponent<PlayerControl::TimeKeeper>();

  world.createObject("PlayerProfile")->addComponent<PlayerControl::PlayerProfile>();

  // The processor must exist before the profile is ready: it subscribes on ProfileReady.
  zk::GameObject* gameServices = persistent(world, "GameServices");
  gameServices->addComponent<PlayerControl::AutoLogin>();
  gameServices->addComponent<PlayerControl::AchievementReporter>();
  gameServices->addComponent<PlayerControl::AchievementProcessor>();

  world.createObject("KovixSDKLoader")->addComponent<KovixSDKLoader>()->kovixSDKTemplate = kovixTemplate();

  // What the player sees while waiting: the game's name, and the publisher's logo until consent.
  zk::ui::Canvas* canvas = zk::ui::createCanvas(world, "SplashCanvas");
  zk::ui::RectTransform* title = zk::ui::createUiObject(world, "GameTitle", &canvas->transform());
  title->stretchToParent();
  auto* label = title->gameObject()->addComponent<zk::ui::Label>();
  label->setText(kGameName);
  label->setFontSize(140);
  zk::ui::RectTransform* logo = zk::ui::createUiObject(world, "KovixImage", &canvas->transform());
  logo->setAnchorPoint({0.5f, 0.15f});
  logo->setSize({600, 120});
  auto* logoText = logo->gameObject()->addComponent<zk::ui::Label>();
  logoText->setText("KOVIX");
  logoText->setFontSize(56);

  // The connectivity gate's popup serves both scenes (the consent screen asks the gate too).
  world.dontDestroyOnLoad(UI::createNoInternetConnectionPopUp(world)->gameObject());

  auto* splash = world.createObject("SplashManager")->addComponent<SplashManager>();
  splash->loadSceneIndex = GameSceneIndex;
  splash->kovixImage = logo->gameObject();
}

// Points the run's links to the profile; content built after this may point them elsewhere.
void linkRunToProfile() {
  using PlayerControl::PlayerProfile;
  auto& links = PlayerControl::RunLinks::get();
  links.upgradeLevel = [](const std::string& id) { return PlayerProfile::GetUpgradeLevel(id); };
  links.increaseTotalLaunchCount = [] { PlayerProfile::IncreaseTotalLaunchCount(); };
  links.reportNewScore = [](std::int64_t distance) { PlayerProfile::NewScore.Fire(distance); };
}

// The desktop SDK's rewarded videos play on a layer of the game's own UI; another native SDK shows its own.
void buildRewardedVideoPlayer(zk::World& world) {
  auto* native = dynamic_cast<KovixSDK::KovixNativeImplementation*>(KovixSDK::Kovix::Instance());
  if (auto desktop =
          std::dynamic_pointer_cast<zk::platform::DesktopNativeSdk>(native ? native->nativeShared() : nullptr))
    zk::platform::createRewardedVideoPlayer(world, std::move(desktop));
}

void buildGameScene(zk::World& world, const std::vector<SceneContent>& content) {
  linkRunToProfile();
  buildRewardedVideoPlayer(world);
  world.createObject("VIPManager")->addComponent<PlayerControl::VIPManager>();
  for (const auto& build : content)
    if (build) build(world);
  // A save that could not be read is told once per launch, over whatever the content built.
  if (std::string notice = PlayerControl::PlayerProfile::TakeSaveNotice(); !notice.empty())
    UI::createSaveNotice(world, std::move(notice));
}

}  // namespace

void MoveClock(int64_t seconds) {
  movedClockMs += seconds * 1000;
  zk::log::get("startup")->info("the device clock moved on by {} s ({} s in all)", seconds, movedClockMs.load() / 1000);
}

void InstallPlatformServices(zk::World& world, const StartupOptions& options) {
  const Paths paths = pathsOf(world, options);
  const std::function<int64_t()> now = deviceClock(options);
  if (now) {
    // Every reader of the device clock: the time keeper's fallback and the daily allocation's day.
    PlayerControl::TimeKeeper::DeviceClock = now;
    PlayerControl::VIPManager::Clock = [now] {
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(now()));
    };
  }
  auto reachability = zk::platform::Reachability::currentShared();
  if (!reachability) {
    reachability = std::make_shared<zk::platform::DesktopReachability>(!options.offline);
    zk::platform::Reachability::setCurrent(reachability);
  }
  std::shared_ptr<zk::platform::NativeSdk> sdk = options.nativeSdk;
  if (!sdk) {
    zk::platform::DesktopNativeSdkOptions o;
    o.dataDir = paths.data;
    o.offline = options.offline;
    o.reachability = reachability;
    o.noVideos = options.noVideos;
    o.videoWaitsForClose = options.videoWaitsForClose;
    o.watchRemoteConfig = true;  // a designer's edit reaches the running game
    o.serverClock = now;
    sdk = std::make_shared<zk::platform::DesktopNativeSdk>(o);
  }
  KovixSDK::Kovix::UseNativeSdk(std::move(sdk));
  if (!zk::platform::GameServices::current()) {
    zk::platform::DesktopGameServicesOptions o;
    o.folder = paths.data / "game_services";
    o.definitions = zk::platform::loadAchievementDefinitions(paths.assets / "achievements.json");
    o.reachability = reachability;
    auto services = std::make_shared<zk::platform::DesktopGameServices>(std::move(o));
    services->attach(world);  // the achievements view is game UI, so it exists headless too
    zk::platform::GameServices::setCurrent(std::move(services));
  }
  if (!zk::platform::KeyValueStore::installed()) {
    zk::platform::DesktopKeyValueStoreOptions o;
    o.folder = paths.cloud;
    o.account = [] {
      auto* services = zk::platform::GameServices::current();
      return services ? services->playerId() : std::string();
    };
    o.offline = options.offline;
    o.reachability = reachability;
    zk::platform::KeyValueStore::setCurrent(std::make_shared<zk::platform::DesktopKeyValueStore>(std::move(o)));
  }
  if (!zk::platform::SocialSdk::current())
    zk::platform::SocialSdk::setCurrent(
        std::make_shared<zk::platform::DesktopSocialSdk>(paths.data / zk::platform::DesktopNativeSdk::kEventsFile));
  // The dialogs are game UI, so they exist headless too, where the bot answers them.
  if (!zk::platform::NativeDialogs::rateMyApp())
    zk::platform::NativeDialogs::install(std::make_shared<zk::platform::DesktopRateMyApp>(&world),
                                         std::make_shared<zk::platform::DesktopAlert>(&world));
  // The banner's video address test: its own time-out, and room for a whole promotional clip.
  UI::CrossPromoBanner::UseHttpClientFactory([] {
    return std::make_shared<zk::platform::CurlHttpClient>(
        zk::platform::HttpOptions{UI::CrossPromoBanner::VideoTestTimeoutMs, size_t{64} << 20});
  });
  if (!Skins::SkinCatalogue::Current())
    Skins::SkinCatalogue::SetCurrent(Skins::SkinCatalogueAsset::Load(paths.assets / "skins" / "catalogue.json"));
}

void RegisterScenes(zk::World& world, const StartupOptions& options) {
  const Paths paths = pathsOf(world, options);
  int splash = world.addScene({"Splash", [paths](zk::World& w) { buildSplashScene(w, paths); }});
  int game =
      world.addScene({"Game", [content = options.gameSceneContent](zk::World& w) { buildGameScene(w, content); }});
  if (splash != SplashSceneIndex || game != GameSceneIndex)
    startupLog()->error("the start-up scenes got build indices {} and {}, not {} and {}", splash, game,
                        SplashSceneIndex, GameSceneIndex);
}

void Start(zk::World& world, StartupOptions options) {
  InstallPlatformServices(world, options);
  RegisterScenes(world, options);
  world.loadSceneAsync(SplashSceneIndex);
}

}  // namespace Startup
