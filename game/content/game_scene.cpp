#include "game/content/game_scene.h"
#include "game/minigame/daily_game_layout.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "engine/core/log.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/scenery_meshes.h"
#include "engine/render/slide_meshes.h"
#include "game/ads/rate_us_manager.h"
#include "game/content/asset_file.h"
#include "game/content/autoplay_bot.h"
#include "game/content/block_set.h"
#include "game/content/debug_commands.h"
#include "game/content/main_menu_look.h"
#include "game/content/pickup_templates.h"
#include "game/content/play_screen_layout.h"
#include "game/content/reward_popup_content.h"
#include "game/content/run_tuning.h"
#include "game/content/run_watchdog.h"
#include "game/content/scene_building.h"
#include "game/content/settings_content.h"
#include "game/content/skin_content.h"
#include "game/content/upgrade_loop_content.h"
#include "game/content/word_asset_loader.h"
#include "game/content/world_content.h"
#include "game/effects/sounds_manager.h"
#include "game/pickups/pickup_bonus_spawner.h"
#include "game/pickups/pickup_collector.h"
#include "game/profile/player_profile.h"
#include "game/progression/level_unlocker.h"
#include "game/publisher_sdk/kovix_tracking.h"
#include "game/rider/player_skin_setter.h"
#include "game/rider/vehicle_animator.h"
#include "game/rider/vehicle_animator_controller_linker.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/input_manager.h"
#include "game/run/player_camera.h"
#include "game/run/run_links.h"
#include "game/run/vehicle.h"
#include "game/run/water/floating_object.h"
#include "game/run/water/following_platform.h"
#include "game/run/water/water.h"
#include "game/settings/ability_data.h"
#include "game/settings/settings.h"
#include "game/settings/settings_manager.h"
#include "game/ui/hud_content.h"
#include "game/ui/pause/escape_button_manager.h"
#include "game/ui/pause/pause_overlay.h"
#include "game/ui/pause/pause_screen.h"
#include "game/ui/progress_bar.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/tutorial/tutorial_layout.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/world/auto_pooler.h"
#include "game/world/environment_generator.h"
#include "game/world/generic_pooler.h"

namespace zarnok {
namespace {

using zk::Color;
using zk::GameObject;
using zk::Vector3;

// The downhill is a fixed piece: a chain of short sections following the height the vehicle's direction rule
// gives: the floor drops downhillLength x (curve(0) - curve(1)) over its length. Each section is sheared, not
// turned, along its slope, so every cross-section stands upright: neighbours meet without a seam, and the mouth
// at z = 0 rises straight from the edge of the launch pad instead of leaning back into it.
void buildDownhill(zk::World& w, const PlayerControl::Vehicle& v) {
  GameObject* root = w.createObject("Downhill");
  const int pieces = 16;
  const float L = v.downhillLength;
  auto floorY = [&](float z) { return L * (v._downhillCurve.evaluate(z / L) - v._downhillCurve.evaluate(1)); };
  zk::MeshBuilder b;
  for (int i = 0; i < pieces; i++) {
    float z0 = L * float(i) / pieces, z1 = L * float(i + 1) / pieces;
    zk::meshes::SlideDesc desc;
    desc.length = z1 - z0;
    desc.radius = 2.0f;
    desc.arcDegrees = 200;
    desc.lengthSegments = 2;
    desc.stripes = 4;
    // Local (x, y, z) to world: the centre line from (0, floor + radius, z0), y lifted by the slope times z.
    zk::Matrix4 shear;
    shear(1, 2) = (floorY(z1) - floorY(z0)) / desc.length;
    shear(1, 3) = floorY(z0) + desc.radius;
    shear(2, 3) = z0;
    b.setTransform(shear);
    zk::meshes::addSlide(b, desc);
  }
  auto material = zk::Material::make(Color::white(), "Slide");
  material->specular = 0.3f;
  createChild(w, root, "Slide", {})->addComponent<zk::MeshRenderer>(b.buildShared("Downhill"), material);

  // The launch pad the ride starts from: a tower with a plank deck, its far face just behind the slide's mouth.
  // Mid tones with a sheen, so the sun shades the faces apart and the deck shows its planks.
  const float top = floorY(0), deck = 0.12f, width = 6, depth = 6, back = -0.02f;
  zk::MeshBuilder pad;
  pad.setColor({0.62f, 0.6f, 0.58f, 1});
  pad.setTransform(
      zk::Matrix4::trs({0, (top - deck) / 2 - 0.5f, back - depth / 2}, zk::Quaternion::identity(), Vector3::one()));
  zk::meshes::addBox(pad, {width, top - deck + 1, depth});
  const int planks = 8;
  for (int i = 0; i < planks; i++) {
    pad.setColor(i % 2 ? Color{0.66f, 0.47f, 0.3f, 1} : Color{0.6f, 0.42f, 0.26f, 1});
    float x = -width / 2 + width * (float(i) + 0.5f) / planks;
    pad.setTransform(
        zk::Matrix4::trs({x, top - deck / 2, back - depth / 2}, zk::Quaternion::identity(), Vector3::one()));
    zk::meshes::addBox(pad, {width / planks - 0.04f, deck, depth});
  }
  auto padMaterial = zk::Material::make(Color::white(), "LaunchPad");
  padMaterial->specular = 0.25f;
  createChild(w, root, "Tower", {})->addComponent<zk::MeshRenderer>(pad.buildShared("LaunchPad"), padMaterial);
}

zk::TemplatePtr trampolineTemplate(float beforeRamp, float endOfRamp, float rise) {
  zk::meshes::TrampolineDesc d;
  d.length = beforeRamp + endOfRamp;
  d.height = std::max(0.5f, rise);
  d.width = 5;
  auto mesh = zk::meshes::trampoline(d);
  auto material = zk::Material::make(Color::white(), "Trampoline");
  return std::make_shared<zk::ObjectTemplate>("Trampoline", [=](zk::World& w) {
    GameObject* root = w.createObject("Trampoline");
    // The approach begins `beforeRamp` before the trampoline's position.
    createChild(w, root, "Ramp", {0, 0, -beforeRamp})->addComponent<zk::MeshRenderer>(mesh, material);
    return root;
  });
}

// The first-launch tutorial over the menu and the ride (assets/ui/tutorial.json); it switches itself off once
// the profile says it was completed.
void addTutorial(zk::World& w) {
  AssetFile a("ui/tutorial.json");
  Tutorial::TutorialLook look;
  const std::string ability = a.getString("upgradeAbility", "speed");
  if (auto type = Abilities::AbilityTypeOfId(ability); type && *type != Abilities::AbilityType::Boost)
    look.upgradeAbility = *type;
  else
    zk::log::get("assets")->error("{}: upgradeAbility '{}' is not an upgradable ability; teaching speed", a.name(),
                                  ability);
  look.tapToLaunch = a.getString("tapToLaunch", look.tapToLaunch);
  look.switchGear = a.getString("switchGear", look.switchGear);
  look.buyUpgrade = a.getString("buyUpgrade", look.buyUpgrade);
  look.fontSize = a.getFloat("fontSize", look.fontSize, 10, 300);
  Tutorial::buildTutorial(w, look);
  PlayerControl::RunLinks::get().tutorialRunning = [] {
    auto* t = Tutorial::TutorialManager::Instance();
    return t && t->Running;
  };
}

void wireRunLinks() {
  auto& links = PlayerControl::RunLinks::get();
  // Tuning values by key from the settings assets, with their remote overrides.
  links.gameSettingFloat = [](const std::string& key, float def) {
    auto* m = RuntimeSettings::SettingsManager::Instance();
    return m && m->GameSettings ? m->GameSettings->GetFloat(key) : def;
  };
  links.boostCount = [] {
    auto* m = RuntimeSettings::SettingsManager::Instance();
    return m && m->AbilitySettings ? m->AbilitySettings->GetInt("boostCount") : 1;
  };
  links.trackCustomEvent = [](const std::string& name, bool testConnectivity) {
    KovixSDK::KovixTracking::CustomEvent(name).Track(testConnectivity);
  };
  links.showMainMenu = [] {
    if (UI::BrandingScreen* m = UI::BrandingScreen::Instance()) m->Show();
  };
  links.showAbilityButton = [] {
    if (UI::GUIManager* gui = UI::GUIManager::Instance()) gui->ShowAbilityButton(Abilities::AbilityType::Boost);
  };
}

// The pause overlay (taps of the game wait for its count-in) and the back key on the menu's root.
void addPauseAndBackKey(zk::World& w, const UI::MainMenuWidgets& menu, const UI::MenuLook& look) {
  UI::PauseLook pauseLook;
  pauseLook.veil = {look.palette.veil.r, look.palette.veil.g, look.palette.veil.b, 0.72f};
  pauseLook.sign = pauseLook.ready = look.palette.text;
  pauseLook.go = look.palette.accent;
  UI::PauseScreen* pause = UI::createPauseScreen(w, pauseLook);
  // While the tutorial holds the clock for a lesson, looking away does not pause.
  pause->tutorialPausedTime = [] {
    auto* t = Tutorial::TutorialManager::Instance();
    return t && t->Running && t->Paused;
  };
  PlayerControl::RunLinks::get().gamePaused = &UI::PauseScreen::IsPaused;
  if (menu.gui) menu.gui->gameObject()->addComponent<UI::EscapeButtonManager>()->_guiManager = menu.gui;
}

}  // namespace

void buildGameScene(zk::World& w, const GameSceneOptions& options) {
  AssetFile vehicleAsset("run/vehicle.json");
  AssetFile cameraAsset("run/camera.json");
  AssetFile flowAsset("run/flow.json");
  float waterLevel = flowAsset.getFloat("waterLevel", 0.35f, -100, 100);

  w.createObject("GenericPooler")->addComponent<Pooling::GenericPooler>();
  w.createObject("AutoPooler")->addComponent<Pooling::AutoPooler>();
  w.createObject("InputManager")->addComponent<PlayerControl::InputManager>();
  addSkinServices(w);

  GameObject* water = w.createObject("Water");
  water->transform().setPosition({0, waterLevel, 0});
  water->addComponent<WaterControl::Water>();

  // The vehicle: a tube with its rider, starting at z = 0 on top of the downhill.
  VehicleBody bodyValues = vehicleBody(vehicleAsset);
  GameObject* vehicleGo = w.createObject("Vehicle");
  vehicleGo->setTag("Player");
  // Components wake at the end of the scene build in the order added: the body and its collider first.
  auto* rb = vehicleGo->addComponent<zk::Rigidbody>();
  rb->def.mass = bodyValues.mass;
  rb->def.drag = bodyValues.drag;
  rb->def.angularDrag = bodyValues.angularDrag;
  rb->def.useGravity = false;
  rb->def.continuousCollision = true;
  rb->def.constraints = zk::physics::Freeze::Rotation;  // the code steers it on the slide
  auto* sphere = vehicleGo->addComponent<zk::SphereCollider>();
  sphere->radius = bodyValues.radius;
  auto* floating = vehicleGo->addComponent<WaterControl::FloatingObject>();
  floating->setEnabled(false);
  auto* flightRotator = vehicleGo->addComponent<PlayerControl::VehicleFlightRotator>();
  flightRotator->setEnabled(false);  // on for the flight only
  applyFlightRotationTuning(vehicleAsset, *flightRotator);
  auto* vehicle = vehicleGo->addComponent<PlayerControl::Vehicle>();
  vehicleGo->addComponent<Pickups::PickupCollector>();  // hears the pickups' triggers touching the tube
  applyVehicleTuning(vehicleAsset, *vehicle);
  applyGearBoxTuning(vehicleAsset, vehicle->GetGearBox());
  sphere->initialMaterial = vehicle->_physicsMaterialPars.InitialMaterial;
  vehicle->_collider = sphere;
  float startY = bodyValues.radius +
                 vehicle->downhillLength * (vehicle->_downhillCurve.evaluate(0) - vehicle->_downhillCurve.evaluate(1));
  vehicleGo->transform().setPosition({0, startY, 0});
  GameObject* model = createChild(w, vehicleGo, "Model", {0, 0, 0});
  vehicle->_model = model;
  // The rider's controller per rider and skin family; the setter below links it for every model it puts on.
  auto* linker = vehicleGo->addComponent<PlayerControl::VehicleAnimatorControllerLinker>();
  if (auto config = PlayerControl::loadLinkerConfig(assetsDir() / "anim" / "rider_linker.json"))
    linker->_config = std::make_shared<const PlayerControl::VehicleAnimatorControllerLinkerConfig>(std::move(*config));
  addSkinSetter(w, vehicleGo, model);  // the selected tube and rider, put on at every run reset
  auto* vehicleAnimator = vehicleGo->addComponent<PlayerControl::VehicleAnimator>();
  PlayerControl::RunLinks::get().tryToLaunchTrick = [animatorRef =
                                                         zk::Ref<PlayerControl::VehicleAnimator>(vehicleAnimator)] {
    if (animatorRef) animatorRef->TryToLaunchTrick();
  };

  buildDownhill(w, *vehicle);

  // Camera: a kinematic body eased after the vehicle.
  GameObject* camGo = w.createObject("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform().setPosition({0, startY + 4, -10});
  auto* cam = camGo->addComponent<zk::Camera>();
  cam->setFieldOfView(cameraAsset.getFloat("fieldOfView", 60, 10, 150));
  cam->setClipPlanes(0.3f, cameraAsset.getFloat("farClip", 2500, 10, 100000));
  auto* camBody = camGo->addComponent<zk::Rigidbody>();
  camBody->def.kinematic = true;
  camBody->def.useGravity = false;
  auto* playerCamera = camGo->addComponent<PlayerControl::PlayerCamera>();
  playerCamera->_config = cameraConfig(cameraAsset);

  // The following platform: a box 1 m deep under the tube, its top where the asset puts it.
  float platformSize = flowAsset.getFloat("platformSize", 12, 1, 1000);
  float platformTop = flowAsset.getFloat("platformTop", 0.01f, -10, 10);
  GameObject* platformGo = w.createObject("FollowingPlatform");
  platformGo->setTag("FollowingPlatform");
  platformGo->transform().setPosition({0, platformTop - 0.5f, 0});
  auto* platformBody = platformGo->addComponent<zk::Rigidbody>();
  platformBody->def.kinematic = true;
  platformBody->def.useGravity = false;
  auto* platformBox = platformGo->addComponent<zk::BoxCollider>();
  platformBox->size = {platformSize, 1, platformSize};
  auto* platform = platformGo->addComponent<WaterControl::FollowingPlatform>();

  // Generators and their block sets.
  BlockSet slide = loadBlockSet("world/slide.json", waterLevel);
  BlockSet scenery = loadBlockSet("world/scenery.json", waterLevel);
  BlockSet clouds = loadBlockSet("world/clouds.json", waterLevel);
  auto makeGenerator = [&](const char* name, const BlockSet& set) {
    auto* g = w.createObject(name)->addComponent<WorldGeneration::EnvironmentGenerator>();
    set.applyTo(*g);
    return g;
  };
  auto* slideGen = makeGenerator("WaterTubeGenerator", slide);
  slideGen->_startSpawnOffsetZ = slideGen->_distancePast + vehicle->downhillLength;
  auto* sceneryGen = makeGenerator("EnvironmentGenerator", scenery);
  auto* cloudGen = makeGenerator("CloudsGenerator", clouds);

  GameObject* gmGo = w.createObject("GameManager");
  auto* gm = gmGo->addComponent<PlayerControl::GameManager>();
  gm->_player = vehicle;
  gm->_playerCamera = playerCamera;
  gm->_waterTubeGenerator = slideGen;
  gm->_waterTubeGeneratorConfig = slide.config;
  gm->_environmentGenerator = sceneryGen;
  gm->_environmentConfig = scenery.config;
  gm->_cloudsGenerator = cloudGen;
  gm->_cloudsGeneratorConfig = clouds.config;
  gm->_followingPlatform = platform;
  gm->trampolineAhead = flowAsset.getFloat("trampolineAhead", 50, 1, 10000);
  gm->endOfRampOffset = flowAsset.getFloat("endOfRampOffset", 5, 0.1f, 1000);
  gm->beforeRampOffset = flowAsset.getFloat("beforeRampOffset", 2, 0, 1000);
  gm->_rewardPopupDelay = flowAsset.getFloat("rewardPopupDelay", 1.5f, 0, 100);
  gm->_obstaclesAhead = flowAsset.getFloat("obstaclesAhead", 40, 0, 10000);
  float span = gm->beforeRampOffset + gm->endOfRampOffset;
  float rise = span * (vehicle->_trampolineCurve.evaluate(1) - vehicle->_trampolineCurve.evaluate(0));
  gm->trampolineTemplate = trampolineTemplate(gm->beforeRampOffset, gm->endOfRampOffset, rise);

  if (RuntimeSettings::PickupSettings* pickups = RuntimeSettings::Settings::PickupSettings) {
    AssetFile pickupAsset("world/pickups.json");
    pickups->_hardCurrencyTemplate = makePickupTemplate(pickupAsset, Pickups::PickupType::HardCurrency);
    pickups->_softCurrencyTemplate = makePickupTemplate(pickupAsset, Pickups::PickupType::SoftCurrency);
  }
  w.createObject("PickupBonusSpawner")->addComponent<Pickups::PickupBonusSpawner>();

  w.createObject("RateUsManager")->addComponent<Ads::RateUsManager>();
  w.createObject("DebugCommands")->addComponent<DebugCommands>();

  auto* watchdog = w.createObject("RunWatchdog")->addComponent<RunWatchdog>();
  watchdog->maxFlightSeconds = flowAsset.getFloat("runWatchdog.maxFlightSeconds", 40, 1, 10000);
  watchdog->maxTubeSeconds = flowAsset.getFloat("runWatchdog.maxTubeSeconds", 120, 1, 10000);

  wireRunLinks();
  addUpgradeLoop(w);

  // The play screen with the gear dial, the main menu with its header, and the effects and sounds of the run.
  UI::HudContentOptions hud;
  hud.vehicle = vehicle;
  hud.effects = AssetFile("effects.json").data();
  hud.menu = mainMenuLook(AssetFile("ui/main_menu.json"));
  hud.soundMuted = &PlayerControl::PlayerProfile::SoundMuted;
  hud.dial = playScreenLayout(AssetFile("ui/play_screen.json")).dial;
  hud.words = loadWordAsset(AssetFile("ui/cheerful_words.json"));
  UI::HudContent content = UI::addHudAndEffects(w, hud);
  addRewardPopup(content.menu, hud.menu);
  if (options.tutorial) addTutorial(w);
  addOfflineReward(content.menu, hud.menu);
  addSettingsContent(content.menu.gui ? content.menu.gui->SettingsScreen : nullptr);
  MiniGame::buildDailyGame(w, hud.menu);
  zk::Ref<UI::ProgressBar> bar(content.menu.progressBar);
  PlayerControl::RunLinks::get().setProgressBarValue = [bar](float distance) {
    if (UI::ProgressBar* b = bar.get()) b->SetCurrentValue(distance);
  };
  // The bar ends where the current level completes.
  UI::ProgressBar::ScoreByLevel = &Levelling::LevelUnlocker::GetScoreByLevel;

  addPauseAndBackKey(w, content.menu, hud.menu);

  // The distance markers on the slide: the best distance and this run's.
  WorldContentLinks wl;
  if (PlayerControl::PlayerProfile::Instance()) {
    wl.highScore = [] { return PlayerControl::PlayerProfile::HighScore(); };
    wl.newScore = &PlayerControl::PlayerProfile::NewScore;
    wl.highScoreChanged = &PlayerControl::PlayerProfile::HighScoreChanged;
  }
  wl.playHighscoreResultAppear = [] {
    if (auto* s = Effects::SoundsManager::Instance()) s->PlaySound_highscoreResultAppear();
  };
  wl.playScoreResultAppear = [] {
    if (auto* s = Effects::SoundsManager::Instance()) s->PlaySound_scoreResultAppear();
  };
  addWorldContent(w, wl);

  AutoplayBot* bot = nullptr;
  if (options.autoplay) {
    bot = w.createObject("AutoplayBot")->addComponent<AutoplayBot>(options.seed, options.skill, options.runs);
    auto print = options.printRunLine;
    // The line is built in a buffer kept across runs: the report comes in an ordinary frame of the menu.
    bot->onRun = [print, onRun = options.onRun, line = std::string()](int run, float distance, int64_t reward) mutable {
      if (onRun) onRun(run, distance, reward);
      if (!print) return;
      line.clear();
      fmt::format_to(std::back_inserter(line), "run {}: distance {} m, reward {}", run, int64_t(std::trunc(distance)),
                     reward);
      print(line);
    };
    if (options.shop) bot->enableShopping(options.printPurchaseLine, options.shopStrategy);
    if (!options.dailyGame) bot->skipDailyGame();
    if (options.skins) bot->enableSkins(options.printPurchaseLine);
  }
  zk::Ref<AutoplayBot> botRef(bot);
  auto& links = PlayerControl::RunLinks::get();
  auto previous = links.runFinished;
  links.runFinished = [botRef, previous](float d, int64_t r) {
    if (previous) previous(d, r);
    zk::log::get("run")->info("run finished: distance {} m, reward {}", int64_t(std::trunc(d)), r);
    if (auto* b = botRef.get()) b->runFinished(d, r);
  };
}

}  // namespace zarnok
