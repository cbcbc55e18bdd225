/*
 * Draws a new gap from the world's random source on each call.
 */
#include "game/world/obstacle_generator.h"

#include "engine/core/world.h"

namespace WorldGeneration {

float ObstacleGenerator::GetDistanceToNextBlock() { return world().random().range(_minSpace, _maxSpace); }

}  // namespace WorldGeneration
