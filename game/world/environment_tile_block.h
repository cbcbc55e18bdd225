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
  zk::rx::Subscription _disposable;
};

}  // namespace WorldGeneration
