/*
 * Creates the services used between runs, each component added here on an object of its own, and
 * gives the level unlocker its progression read from JSON.
 */
#include "game/content/upgrade_loop_content.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/admob_manager.h"
#include "game/ads/no_video_available_pop_up.h"
#include "game/content/asset_file.h"
#include "game/pickups/free_ability_generator.h"
#include "game/progression/level_unlocker.h"

namespace zarnok {

// Does not look for objects from an earlier call, so call it once per world.
void addUpgradeLoop(zk::World& w) {
  w.createObject("AdmobManager")->addComponent<AdmobManager>();
  Ads::createNoVideoAvailablePopUp(w);
  w.createObject("FreeAbilityGenerator")->addComponent<Abilities::FreeAbilityGenerator>();
  auto* unlocker = w.createObject("LevelUnlocker")->addComponent<Levelling::LevelUnlocker>();
  unlocker->_levelProgression = std::make_shared<Levelling::LevelProgression>(
      Levelling::LevelProgression::Load(assetsDir() / "progression" / "level_progression.json"));
}

}  // namespace zarnok
