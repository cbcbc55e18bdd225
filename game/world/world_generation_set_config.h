#pragma once
// Designer data of one generator: worlds of zones of tile templates, and the spawn-pool template.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_template.h"

namespace WorldGeneration {

struct ZonePars {
  std::string ZoneName = "Zone Name";
  std::vector<zk::TemplatePtr> Tiles;  // each template's root carries a WorldTileBlock
};

struct WorldPars {
  std::string WorldName = "World Name";
  bool IsUnique = false;
  std::vector<ZonePars> Zones;
};

struct WorldGenerationSetConfig {
  std::string name;
  std::vector<WorldPars> Worlds;
  zk::TemplatePtr SpawningPoolTemplate;
};

using WorldGenerationSetConfigPtr = std::shared_ptr<const WorldGenerationSetConfig>;

}  // namespace WorldGeneration
