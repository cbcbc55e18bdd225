#pragma once
// A generator's designer data: its block set (worlds of zones of tiles) and its placement values, loaded from
// an asset. A world without zones or a zone without tiles is refused with a message naming the asset.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "game/world/environment_generator.h"
#include "game/world/world_generation_set_config.h"

namespace zarnok {

struct BlockSet {
  WorldGeneration::WorldGenerationSetConfigPtr config;
  float spawnPosX = 0, spawnPosY = 0;
  float distanceAhead = 1300, distancePast = 200;
  int maxInstancesAmount = 100;

  void applyTo(WorldGeneration::EnvironmentGenerator& g) const;
};

// Null config (and logged errors) when the asset cannot be used.
BlockSet loadBlockSet(const std::string& assetPath, float waterLevel);
BlockSet loadBlockSetFromJson(const std::string& assetName, const nlohmann::json& data, float waterLevel);

}  // namespace zarnok
