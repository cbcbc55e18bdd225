#pragma once
// A scenery block whose obstacles come on once the game allows obstacles.
#include <vector>

#include "engine/reactive/subscription.h"
#include "game/world/world_tile_block.h"

namespace PlayerControl {
class Obstacle;
}

namespace WorldGeneration {

class EnvironmentTileBlock : public WorldTileBlock {
 public:
  std::vector<PlayerControl::Obstacle*> _obstacles;

  void Init() override;
  void ResetBlock() override;
  void EnableObstaclesFartherThanZ(bool value, float distZ);
  void EnableObstacles(bool value);

 private:
  zk::rx::ScopedSubscription _disposable;  // one per use of the pooled block; ends with the block
};

}  // namespace WorldGeneration
