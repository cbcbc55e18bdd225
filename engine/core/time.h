#pragma once
// The engine clock of one world.
#include <cstdint>

namespace zk {

struct Time {
  float deltaTime = 0;          // scaled frame time; reads as fixedDeltaTime inside a fixed step
  float unscaledDeltaTime = 0;  // real frame time
  double time = 0;              // scaled time since start
  double unscaledTime = 0;
  double fixedTime = 0;
  float timeScale = 1;           // the global time scale
  float fixedDeltaTime = 0.02f;  // the physics step
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  float frameDelta_ = 0;  // the scaled frame delta, kept while a fixed step overrides deltaTime
};

}  // namespace zk
