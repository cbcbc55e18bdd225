#pragma once
// A row of random blocks with a random gap of _minSpace to _maxSpace between one block's end and the next
// block's start.
#include "game/world/world_tile_block_generator.h"

namespace WorldGeneration {

class ObstacleGenerator : public WorldTileBlockGenerator {
 public:
  float _minSpace = 5;
  float _maxSpace = 10;

 protected:
  float GetDistanceToNextBlock() override;
};

}  // namespace WorldGeneration
