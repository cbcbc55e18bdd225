#pragma once
// The world's audio: owns its AudioManager (null output until a backend installs a device) and advances it
// once per frame with real time, so fades keep going while the game is paused.
#include "engine/audio/audio_manager.h"
#include "engine/core/world_system.h"

namespace zk {

class World;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(&world) {}

  AudioManager& manager() { return manager_; }
  // The manager of a world (made on first use).
  static AudioManager& of(World& world);

  void render() override;

 private:
  World* world_;
  AudioManager manager_;
};

}  // namespace zk
