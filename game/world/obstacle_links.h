#pragma once
// What the scenery blocks ask of the run: the gate that lets obstacles show. The game manager fires it (as
// GameManager.ObstaclesAllowed) once the run reaches the obstacle distance; it lives here so the world
// hears it without including the run.
#include "game/core/signal.h"

namespace WorldGeneration {

struct ObstacleLinks {
  // The z from which obstacles may show.
  static inline SignalsFramework::Signal<float> ObstaclesAllowed;
};

}  // namespace WorldGeneration
