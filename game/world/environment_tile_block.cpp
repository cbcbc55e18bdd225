/*
 * Ties a block's obstacles to the ObstaclesAllowed signal between Init and ResetBlock: the signal
 * switches on those far enough along, and ResetBlock unsubscribes before it hides them and
 * restores their positions.
 */
#include "game/world/environment_tile_block.h"

#include "engine/core/game_object.h"
#include "game/world/obstacle.h"
#include "game/world/obstacle_links.h"

namespace WorldGeneration {

void EnvironmentTileBlock::Init() {
  for (auto* o : _obstacles) o->Init();
  _disposable.dispose();
  zk::Ref<EnvironmentTileBlock> self(this);
  _disposable = ObstacleLinks::ObstaclesAllowed.Subscribe([self](const float& distZ) {
    if (auto* b = self.get()) b->EnableObstaclesFartherThanZ(true, distZ);
  });
}

void EnvironmentTileBlock::ResetBlock() {
  _disposable.dispose();
  EnableObstacles(false);
  for (auto* o : _obstacles) o->Reset();
}

// For distZ 300, an obstacle at z 300 changes and one at 299 keeps its state.
void EnvironmentTileBlock::EnableObstaclesFartherThanZ(bool value, float distZ) {
  for (auto* o : _obstacles)
    if (o->transform().position().z >= distZ) o->Enable(value);
}

void EnvironmentTileBlock::EnableObstacles(bool value) {
  for (auto* o : _obstacles) o->Enable(value);
}

}  // namespace WorldGeneration
