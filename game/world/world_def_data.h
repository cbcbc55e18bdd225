#pragma once
// Designer data of the free-standing generators: the blocks to choose from and the spawn pool that holds them.
#include <memory>
#include <vector>

#include "engine/core/object_template.h"

namespace WorldGeneration {

struct WorldElement {
  zk::TemplatePtr tileBlock;  // its root carries a WorldTileBlock
  float probability = 1;      // read from the block set but unused: the choice is uniform
};

struct WorldDefData {
  std::vector<WorldElement> Elements;
  zk::TemplatePtr SpawningPool;  // its root carries (or is given) a SpawnPool
};

using WorldDefDataPtr = std::shared_ptr<const WorldDefData>;

}  // namespace WorldGeneration
