/*
 * Turns a block set's JSON into the configuration a generator builds its world from. The placement
 * numbers are read first, then every tile entry becomes an object template kept by name, and the
 * zones of each world look their tiles up in that map. The configuration is attached to the result
 * only after all worlds have passed, so a refused set still carries its placement numbers but has
 * a null config.
 */
#include "game/content/block_set.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/asset_file.h"
#include "game/content/block_templates.h"
#include "game/world/spawn_pool.h"

namespace zarnok {

// Copies the placement numbers only; config is not handed to the generator here.
void BlockSet::applyTo(WorldGeneration::EnvironmentGenerator& g) const {
  g._spawnPosX = spawnPosX;
  g._spawnPosY = spawnPosY;
  g._distanceAhead = distanceAhead;
  g._distancePast = distancePast;
  g._maxInstancesAmount = maxInstancesAmount;
}

BlockSet loadBlockSet(const std::string& assetPath, float waterLevel) {
  AssetFile file(assetPath);
  // An unreadable asset gives the struct's defaults, such as 1300 for distanceAhead, with a null
  // config.
  if (!file.loaded()) return {};
  return loadBlockSetFromJson(assetPath, file.data(), waterLevel);
}

BlockSet loadBlockSetFromJson(const std::string& assetName, const nlohmann::json& data, float waterLevel) {
  auto log = zk::log::get("assets");
  BlockSet set;
  AssetFile a(assetName, data);
  set.spawnPosX = a.getFloat("spawnPosX", 0);
  set.spawnPosY = a.getFloat("spawnPosY", 0);
  set.distanceAhead = a.getFloat("distanceAhead", 1300, 10, 20000);
  set.distancePast = a.getFloat("distancePast", 200, 0, 20000);
  set.maxInstancesAmount = a.getInt("maxInstancesAmount", 100, 1, 100000);

  BlockContext ctx{assetName, waterLevel};
  std::map<std::string, zk::TemplatePtr> templates;
  const auto* tiles = a.find("tiles");
  if (!tiles || !tiles->is_object()) {
    log->error("{}: the block set has no tiles; the generator stays empty", assetName);
    return set;
  }
  // A tile of unknown kind yields null and stays out of the map, so a zone naming it is treated
  // like one naming a tile that was never defined.
  for (auto& [name, tile] : tiles->items())
    if (auto t = makeBlockTemplate(name, tile, ctx)) templates[name] = t;

  auto config = std::make_shared<WorldGeneration::WorldGenerationSetConfig>();
  config->name = assetName;
  const auto* worlds = a.find("worlds");
  if (!worlds || !worlds->is_array() || worlds->empty()) {
    log->error("{}: the block set has no worlds; the generator stays empty", assetName);
    return set;
  }
  for (auto& w : *worlds) {
    WorldGeneration::WorldPars pars;
    pars.WorldName = w.value("name", std::string("World Name"));
    pars.IsUnique = w.value("unique", false);
    const auto zones = w.find("zones");
    if (zones == w.end() || !zones->is_array() || zones->empty()) {
      log->error("{}: world '{}' has no zones; the block set is refused", assetName, pars.WorldName);
      return set;
    }
    for (auto& z : *zones) {
      WorldGeneration::ZonePars zone;
      zone.ZoneName = z.value("name", std::string("Zone Name"));
      const auto tileNames = z.find("tiles");
      if (tileNames != z.end() && tileNames->is_array())
        for (auto& t : *tileNames) {
          // An entry that is not a string takes the same path as an unknown name. Only that entry
          // is skipped: "a", "typo", "a" leaves two entries sharing one template.
          auto it = t.is_string() ? templates.find(t.get<std::string>()) : templates.end();
          if (it == templates.end()) {
            log->error("{}: zone '{}' names an unknown tile {}", assetName, zone.ZoneName, zk::json::dump(t));
            continue;
          }
          zone.Tiles.push_back(it->second);
        }
      // Tested after the lookups, so it also catches a zone whose names were all unknown.
      if (zone.Tiles.empty()) {
        log->error("{}: zone '{}' of world '{}' has no tiles; the block set is refused", assetName, zone.ZoneName,
                   pars.WorldName);
        return set;
      }
      pars.Zones.push_back(std::move(zone));
    }
    config->Worlds.push_back(std::move(pars));
  }
  std::string poolName = assetName + " pool";
  // The lambda runs after this function has returned, so it holds its own copy of the name.
  config->SpawningPoolTemplate = std::make_shared<zk::ObjectTemplate>(poolName, [poolName](zk::World& w) {
    zk::GameObject* go = w.createObject(poolName);
    go->addComponent<WorldGeneration::SpawnPool>();
    return go;
  });
  set.config = config;
  return set;
}

}  // namespace zarnok
